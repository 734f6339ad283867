/*
 * Copies a UTF-16 string, embedded zeros included, into a malloc'd buffer one unit longer, so an
 * empty text still yields a buffer.
 */
#include "engine/base/wide_string_copy.h"

#include <cstdlib>
#include <cstring>

namespace tolv {

char16_t* copyWideString(const std::u16string& text)
{
    auto* copy = static_cast<char16_t*>(std::malloc((text.size() + 1) * sizeof(char16_t)));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
    copy[text.size()] = 0;
    return copy;
}

} // namespace tolv
