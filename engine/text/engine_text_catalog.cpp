/*
 * Answers four ids with fixed English names and others with an empty text, whatever the language.
 */
#include "engine/text/engine_text_catalog.h"

namespace tolv {

std::u16string engineText(int32_t id, int32_t)
{
    switch (id) {
    case 0:
        return u"Layer";
    case 2:
        return u"Folder";
    case 3:
        return u"Mask";
    case 4:
        return u"Stencil";
    default:
        return {};
    }
}

} // namespace tolv
