#pragma once

#include <array>
#include <cstdint>

namespace tolv {

// Entry i is int(255 × √(i / 255)): the square-root curve that the soft-light blend mode
// applies to the destination channel where the source is light. Filled once during static
// initialisation and read-only afterwards, so worker threads read it without locks.
extern const std::array<uint8_t, 256> softLightRoots;

} // namespace tolv
