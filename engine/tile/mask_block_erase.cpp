/*
 * Erases a 32-bit image through an 8-bit mask one mask tile at a time, so that tiles of a single
 * value need no per-pixel blending. The area is clipped in mask coordinates, then a block that
 * erases nothing is passed over, one that erases everything is filled with zero, and the others go
 * to blendRect8To32.
 */
#include "engine/tile/mask_block_erase.h"

#include "engine/pixel/paste_op.h"
#include "engine/tile/tiled_depth_blend.h"

namespace tolv {

namespace {

// The value every pixel of the mask slot holds; false for a tile of mixed values.
bool maskBlockUniform(const CImageTile<CImage8>& mask, int32_t col, int32_t row, uint8_t& value)
{
    uint8_t fill = 0;
    const CImage8* tile = mask.tileAndFill(col, row, fill);
    if (!tile) {
        value = fill;
        return true;
    }
    return tile->isUniform(value);
}

} // namespace

bool eraseByMaskBlocks32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                         CImageTile<CImage8>& mask, const TRect& area, TRect* touched)
{
    // Everything below in mask pixels.
    TRect clipped(area.x - dx, area.y - dy, area.w, area.h);
    // A destination pixel is the mask pixel plus dx, dy: with dx = 10, an area starting at x 30
    // starts at mask x 20.
    intersectRect(clipped, clipped, TRect(0, 0, mask.width(), mask.height()));
    intersectRect(clipped, clipped, TRect(-dx, -dy, dst.width(), dst.height()));
    if (clipped.w <= 0 || clipped.h <= 0)
        return false;
    const bool outside = blend.op == PASTE_ERASE_ALPHA_OUTSIDE;
    const int32_t bits = mask.tileBits();
    const int32_t side = mask.tileWidth();
    for (int32_t row = clipped.y >> bits; row <= (clipped.y + clipped.h - 1) >> bits; ++row)
        for (int32_t col = clipped.x >> bits; col <= (clipped.x + clipped.w - 1) >> bits; ++col) {
            TRect block(col * side, row * side, side, side);
            intersectRect(block, block, clipped);
            uint8_t value = 0;
            const bool uniform = maskBlockUniform(mask, col, row, value);
            // Used only for a uniform block. In the outside mode a uniform 255 gives 0, so the
            // block is skipped and touched does not grow.
            const uint32_t erase = outside ? 255u - value : value;
            if (uniform && erase == 0)
                continue;
            const TRect target(block.x + dx, block.y + dy, block.w, block.h);
            if (touched)
                touched->unite(target);
            // Below full opacity even a fully erasing block has to be blended.
            if (uniform && erase == 255 && blend.opacity == 255)
                dst.fillRect(target.x, target.y, target.w, target.h, 0u);
            else
                blendRect8To32(blend, dst, target.x, target.y, mask, block.x, block.y, block.w, block.h);
        }
    return true;
}

} // namespace tolv
