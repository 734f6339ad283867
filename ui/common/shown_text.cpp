#include "ui/common/shown_text.h"

#include <string_view>

QString shownUiText(const QString& text, size_t maxUnits)
{
    const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    const size_t length = tolv::shownTextLength(units, maxUnits);
    if (length == units.size())
        return text;
    return text.left(qsizetype(length)) + QChar(0x2026);
}
