#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolv {

// UTF-16 to UTF-8 and back. Malformed input never fails: unpaired surrogates, broken sequences and
// stray bytes are dropped.
std::string utf16ToUtf8(std::u16string_view text);
std::u16string utf8ToUtf16(std::string_view text);

// For formats that store UTF-16 in network (big-endian) order.
std::u16string utf16FromBigEndian(std::u16string_view text);
std::u16string utf16ToBigEndian(std::u16string_view text);
void utf16FromBigEndian(char16_t* units, size_t count);
void utf16ToBigEndian(char16_t* units, size_t count);
char16_t utf16FromBigEndian(char16_t unit);
char16_t utf16ToBigEndian(char16_t unit);
std::string utf8FromBigEndianUtf16(std::u16string_view text);
std::u16string bigEndianUtf16FromUtf8(std::string_view text);

} // namespace tolv
