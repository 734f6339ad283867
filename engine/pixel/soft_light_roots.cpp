/*
 * Fills the soft-light square-root table with truncated values: entry 64 holds 127, from 127.75.
 * Other static initialisers must not rely on it.
 */
#include "engine/pixel/soft_light_roots.h"

#include <cmath>

namespace tolv {

namespace {

std::array<uint8_t, 256> softLightRootsBuild()
{
    std::array<uint8_t, 256> table{};
    for (int i = 1; i < 256; ++i)
        table[i] = static_cast<uint8_t>(std::sqrt(i / 255.0) * 255.0);
    return table;
}

} // namespace

const std::array<uint8_t, 256> softLightRoots = softLightRootsBuild();

} // namespace tolv
