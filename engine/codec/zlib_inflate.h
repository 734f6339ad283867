#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolv {

// Inflates a zlib stream into out (replacing its content). False when the stream is broken or
// ends early, when it would inflate to more than maxBytes, or when the result is empty.
bool zlibInflate(const uint8_t* data, size_t length, std::vector<uint8_t>& out, size_t maxBytes);

} // namespace tolv
