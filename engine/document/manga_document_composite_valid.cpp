/*
 * Calls the composite cache valid when it is on and every flag is set, or none exist.
 */
#include "engine/document/manga_document.h"

namespace tolv {

bool CMangaDocument::isCompositeCacheValid() const
{
    if (!compositeCacheOn)
        return false;
    for (int32_t i = 0; i < compositeValid.count(); ++i)
        if (!compositeValid.test(i))
            return false;
    return true;
}

} // namespace tolv
