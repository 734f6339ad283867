#pragma once

#include <string>

namespace tolv {

// The character set the native engine lists the family under, or 0 for a name it does not list.
// Styles stored with another charset take this one again before they are edited.
int fontCharsetForName(const std::u16string& familyName);

} // namespace tolv
