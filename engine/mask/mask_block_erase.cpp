/*
 * Erases destination alpha under a mask one mask tile at a time, taking the cheapest route each
 * tile allows. The rectangle is first moved into mask pixels and clipped to both images, then each
 * mask tile is classed as uniform or mixed. Uniform tiles are skipped or cleared outright where
 * the result is already known; the rest go to the per-pixel blend.
 */
#include "engine/mask/mask_block_erase.h"

#include "engine/pixel/paste_op.h"
#include "engine/tileops/tiled_depth_blend.h"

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

// The rectangle emptied: destination tiles it covers whole become fill-only slots of 0 (their
// pixels freed, so that their levels reduce without reading them), the rest is filled with 0.
void maskBlockClear32(CImageTile<CImage32>& dst, const TRect& rect)
{
    const int32_t bits = dst.tileBits();
    const int32_t side = dst.tileWidth();
    // First column rounds up, end column rounds down: with side 128, x 100 and w 300 give columns
    // 1 and 2, leaving strips 100..127 and 384..399.
    const int32_t col0 = (rect.x + side - 1) >> bits;
    const int32_t row0 = (rect.y + side - 1) >> bits;
    const int32_t col1 = (rect.x + rect.w) >> bits;
    const int32_t row1 = (rect.y + rect.h) >> bits;
    if (col0 >= col1 || row0 >= row1) {
        dst.fillRect(rect.x, rect.y, rect.w, rect.h, 0u);
        return;
    }
    for (int32_t row = row0; row < row1; ++row)
        for (int32_t col = col0; col < col1; ++col)
            dst.setTileFill(col, row, 0u);
    const int32_t innerX = col0 << bits;
    const int32_t innerY = row0 << bits;
    const int32_t innerRight = col1 << bits;
    const int32_t innerBottom = row1 << bits;
    const int32_t right = rect.x + rect.w;
    const int32_t bottom = rect.y + rect.h;
    // Top and bottom strips span the full width, so the side strips cover only the rows between
    // them and nothing is filled twice.
    dst.fillRect(rect.x, rect.y, rect.w, innerY - rect.y, 0u);
    dst.fillRect(rect.x, innerBottom, rect.w, bottom - innerBottom, 0u);
    dst.fillRect(rect.x, innerY, innerX - rect.x, innerBottom - innerY, 0u);
    dst.fillRect(innerRight, innerY, right - innerRight, innerBottom - innerY, 0u);
}

} // namespace

bool eraseByMaskBlocks32(const TLayerBlend& blend, CImageTile<CImage32>& dst, int32_t dx, int32_t dy,
                         CImageTile<CImage8>& mask, const TRect& area, TRect* touched,
                         const std::function<void(const TRect&)>& beforeChange)
{
    // Everything below in mask pixels.
    TRect clipped(area.x - dx, area.y - dy, area.w, area.h);
    intersectRect(clipped, clipped, TRect(0, 0, mask.width(), mask.height()));
    // The destination's origin is (-dx, -dy) in mask pixels; after both clips, tile indices and
    // target blocks stay within their images.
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
            // Meaningful only when uniform is true: outside the mask, value 0 gives 255 (full
            // erase) and 255 gives 0 (skip).
            const uint32_t erase = outside ? 255u - value : value;
            if (uniform && erase == 0)
                continue;
            const TRect target(block.x + dx, block.y + dy, block.w, block.h);
            if (touched)
                touched->unite(target);
            if (beforeChange)
                beforeChange(target);
            // At lower opacity even a mask of 255 leaves some alpha, so it must be blended.
            if (uniform && erase == 255 && blend.opacity == 255)
                maskBlockClear32(dst, target);
            else
                blendRect8To32(blend, dst, target.x, target.y, mask, block.x, block.y, block.w, block.h);
        }
    // True even when every block was skipped.
    return true;
}

} // namespace tolv
