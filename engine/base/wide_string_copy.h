#pragma once

#include <string>

namespace tolv {

// The string's UTF-16 units and a terminating 0 in a new malloc'd buffer that the caller frees;
// null when the buffer cannot be had.
char16_t* copyWideString(const std::u16string& text);

} // namespace tolv
