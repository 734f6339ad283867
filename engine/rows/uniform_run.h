#pragma once

#include <cstddef>
#include <cstdint>

namespace tolv {

// Whether n bytes all equal v; compared a 32-bit word at a time when n is a multiple of 4.
bool uniformBytes(const uint8_t* p, size_t n, uint8_t v);
// Whether n bytes, taken as 32-bit words, all equal v.
bool uniformWords(const uint32_t* p, size_t bytes, uint32_t v);

} // namespace tolv
