#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolv {

// The pieces between occurrences of delimiter, in order: "a,b," gives a and b, ",a" gives "" and a, and
// an empty text gives nothing. An empty delimiter gives the whole text as one piece.
std::vector<std::string> splitString(const std::string& text, const std::string& delimiter);

// Change the case of the ASCII letters in place, as the C library does in the classic locale.
void toUpperW(std::u16string& text);
void toLowerW(std::u16string& text);

// What the user interface shows of a text that comes from outside (a script's error, parameter label
// or log line; a layer, brush or material name from a file or the service): its first units, up to
// the bound of its kind in UTF-16 units, and an ellipsis when it was cut, never half a character. A
// widget laying out megabytes of text would freeze the window for minutes.
inline constexpr size_t kShownNameUnits = 256;
inline constexpr size_t kShownMessageUnits = 2048;
// How many of the text's units stay (a surrogate pair is kept whole or left out whole).
size_t shownTextLength(std::u16string_view text, size_t maxUnits);
std::u16string shownText(std::u16string_view text, size_t maxUnits);
// The same rule for UTF-8 text: bytes of a character stay together, and a stray byte counts as one unit.
std::string shownTextUtf8(std::string_view text, size_t maxUnits);

} // namespace tolv
