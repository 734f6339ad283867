#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tolv {

// TinyXml steps over a UTF-8 sequence by its lead byte alone, up to four bytes at once, without
// looking for the end of the text, so text that ends inside a sequence is read past its end.
// Outside text (files, archive entries, server replies) therefore reaches the parser only as
// this copy: its bytes, which need no terminator of their own, followed by four NULs, so that
// the farthest step from the last byte still lands on a NUL. Parse it with data().
inline constexpr size_t xmlParserTextPadding = 4;

std::vector<char> xmlParserText(std::string_view text);

} // namespace tolv
