#pragma once

#include <string>
#include <vector>

namespace tolv {

// The pieces between occurrences of delimiter, in order: "a,b," gives a and b, ",a" gives "" and a, and
// an empty text gives nothing. An empty delimiter gives the whole text as one piece.
std::vector<std::string> splitString(const std::string& text, const std::string& delimiter);

// Change the case of the ASCII letters in place, as the C library does in the classic locale.
void toUpperW(std::u16string& text);
void toLowerW(std::u16string& text);

} // namespace tolv
