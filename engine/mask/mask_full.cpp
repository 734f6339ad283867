/*
 * Tests tile by tile whether a mask is 255 throughout, judging a slot without a tile by its fill
 * alone and leaving at the first value that differs.
 */
#include "engine/mask/mask_full.h"

namespace tolv {

bool isMaskFull(const CImageTile<CImage8>& mask)
{
    // Without this test the loops would not run for an empty mask and the answer would be true.
    if (mask.width() <= 0 || mask.height() <= 0)
        return false;
    for (int32_t row = 0; row < mask.tilesY(); ++row) {
        for (int32_t col = 0; col < mask.tilesX(); ++col) {
            uint8_t fill = 0;
            const CImage8* tile = mask.tileAndFill(col, row, fill);
            if (!tile) {
                if (fill != 255)
                    return false;
                continue;
            }
            // Only the part of an edge tile that lies inside the image counts.
            const int32_t w = mask.width() - col * tileSide < tileSide ? mask.width() - col * tileSide : tileSide;
            // With tiles of 128, a mask 300 high has 300 - 256 = 44 rows to check in tile row 2.
            const int32_t h = mask.height() - row * tileSide < tileSide ? mask.height() - row * tileSide : tileSide;
            for (int32_t y = 0; y < h; ++y) {
                const uint8_t* line = tile->rowRead(y);
                for (int32_t x = 0; x < w; ++x)
                    if (line[x] != 255)
                        return false;
            }
        }
    }
    return true;
}

} // namespace tolv
