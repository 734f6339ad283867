/*
 * Refuses the empty and dot names first, then looks for a separator, colon or NUL.
 */
#include "ui/brush/brush_file_name.h"

bool isBareBrushFileName(const std::u16string& name)
{
    if (name.empty() || name == u"." || name == u"..")
        return false;
    for (const char16_t c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'\0')
            return false;
    }
    return true;
}
