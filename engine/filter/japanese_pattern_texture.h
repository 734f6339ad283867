#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// The Japanese patterns in the order the pattern dialog lists them.
enum class EJapanesePattern : int32_t {
    seigaiha,
    hishiSeigaiha,
    sippou,
    sippou2,
    sankiKuzushi,
    yagasuri,
    yagasuri2,
    uroko,
    houndsTooth,
    polkaDot,
    suriBitta,
    kikkou,
    checkerBoard,
    asanoha,
    tatewaku,
    hundouTsunagi,
    sayagata,
};
inline constexpr int32_t japanesePatternCount = 17;

// One repeat unit of the pattern at the size the user chose (the arrows and the turtle shell take
// half of it) in the pattern colour over the background (0 for a transparent one), smoothed; the
// density sizes the polka dots only. An index outside the list paints nothing.
void drawJapanesePattern(CImage32& tile, int32_t pattern, int32_t size, uint32_t colour, uint32_t background,
                         int32_t density);

// The repeat unit as a tiled image to fill with: target is sized to it, cleared and given its pixels.
// False when the target cannot be sized.
bool makeJapanesePatternTexture(CImageTile<CImage32>& target, int32_t pattern, int32_t size, uint32_t colour,
                                uint32_t background, int32_t density);

} // namespace tolv
