#pragma once

#include <cstdint>

#include "engine/image/image32.h"

namespace tolv {

// Every pattern painter starts the same way: the tile at its size (1 x 1 when that fails), all
// background.
inline void startPatternTile(CImage32& tile, int32_t w, int32_t h, uint32_t background)
{
    tile.resize(w, h);
    tile.fill(background);
}

} // namespace tolv
