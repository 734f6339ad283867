/*
 * Blends tiled sources of three depths into a plain 32-bit image while stretching them, taking the
 * nearest source pixel. The three entry points share one template and differ only in the row
 * kernel their lambda calls. The template clips both rectangles, turns the result into 16.16 fixed
 * point, then reads one source row per destination row into the slot buffer of the blend record
 * and lets the kernel step across it. Rows that are drawn extend the record's touchedRect.
 */
#include <algorithm>
#include <cstdint>

#include "engine/geometry/clip.h"
#include "engine/image/image32.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/paste_op_source.h"
#include "engine/rows/bit_rows32.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/blend_row_by_mode.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/tiled_row_blend.h"

namespace tolv {

namespace {

// The row kernels take 16.16 positions in unsigned 32-bit arithmetic: sources up to 65536 wide.
constexpr int64_t scaledBlendMaxSource = 65536;
// In 16.16 units this is 512 / 65536, or 1/128 of a source pixel, added to the vertical start when
// samplingOffset is set.
constexpr int64_t scaledBlendSubPixel = 512;

// The scaled blend of every depth: the rectangles clipped together, then per destination row the
// nearest source row read through the slot's buffer (whole tile spans, indexed by source x) and
// combined by kernel(buffer, destination row, first column, count, 16.16 start, 16.16 step).
template <class SourceTile, class Kernel>
bool blendScaledRows(TLayerBlend& blend, CImage32& dst, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                     CImageTile<SourceTile>& src, int32_t sx, int32_t sy, int32_t sw, int32_t sh, Kernel kernel)
{
    // The clip works on this struct in place, so everything below must read s and not the dx, sx
    // or dw arguments, which still hold the unclipped values.
    TStretchRect s{double(sx), double(sy), double(sw), double(sh), double(dx), double(dy), double(dw), double(dh)};
    if (!clipStretch(src.width(), src.height(), dst.width, dst.height, s))
        return false;
    if (src.width() > scaledBlendMaxSource || src.height() > scaledBlendMaxSource)
        return false;
    auto* in = blendSlotBuffer(src, blend.rowSlot);
    if (!in)
        return true;
    // Steps are source pixels per destination pixel, truncated to 16.16: a step of 1.5 becomes
    // 98304, so columns 0, 1, 2 sample source columns 0, 1, 3.
    const auto stepX = int64_t(s.stepX * 65536);
    const auto stepY = int64_t(s.stepY * 65536);
    const auto startX = int64_t(s.sx * 65536);
    int64_t posY = int64_t(s.sy * 65536) + (blend.samplingOffset ? scaledBlendSubPixel : 0);
    const auto column = int32_t(s.dx);
    auto count = int32_t(std::min<double>(s.dw, dst.width - column));
    // The clip rounds the destination up: drop the columns whose sample would fall past the source.
    while (count > 0 && ((startX + int64_t(count - 1) * stepX) >> 16) >= src.width())
        --count;
    if (count <= 0)
        return true;
    // The span covers the first to the last sampled column inclusive. With startX 0, stepX 32768
    // and count 5, the last sample is 131072 >> 16 = 2, so spanX is 3.
    const auto firstX = int32_t(startX >> 16);
    const auto spanX = int32_t(((startX + int64_t(count - 1) * stepX) >> 16) - firstX + 1);
    const bool skipEmpty = opSkipsEmptySource(blend.op);
    const auto rowEnd = int32_t(std::min<double>(s.dy + s.dh, dst.height));
    // posY advances in the loop header, so rows left by continue still move the source position
    // on.
    for (auto y = int32_t(s.dy); y < rowEnd; ++y, posY += stepY) {
        // Rounding and the sub-pixel offset can carry the position past the last source row, hence
        // the clamp.
        const auto row = int32_t(std::min<int64_t>(posY >> 16, src.height() - 1));
        if (skipEmpty && !src.rowHasContent(firstX, row, spanX))
            continue;
        uint32_t* out = dst.rowWrite(y);
        if (!out || !src.readRow(in, firstX, row, spanX))
            continue;
        // A start column of 32768 or more exceeds a signed 32-bit value in 16.16; the cast through
        // uint32_t keeps the bits for the kernel's unsigned arithmetic.
        kernel(in, out, column, count, int32_t(uint32_t(startX)), int32_t(stepX));
        blend.touchedRect.unitePoint(column, y);
        blend.touchedRect.unitePoint(column + count + 1, y);
    }
    return true;
}

} // namespace

bool TLayerBlend::blendScaled32(CImage32& dst, int32_t dx, int32_t dy, int32_t dw, int32_t dh,
                                CImageTile<CImage32>& src, int32_t sx, int32_t sy, int32_t sw, int32_t sh)
{
    return blendScaledRows(*this, dst, dx, dy, dw, dh, src, sx, sy, sw, sh,
                           [this](const uint32_t* in, uint32_t* out, int32_t to, int32_t n, int32_t start,
                                  int32_t step) { blendRowScaled32(*this, in, out, to, n, start, step); });
}

bool TLayerBlend::blendScaled8(CImage32& dst, int32_t dx, int32_t dy, int32_t dw, int32_t dh, CImageTile<CImage8>& src,
                               int32_t sx, int32_t sy, int32_t sw, int32_t sh)
{
    return blendScaledRows(*this, dst, dx, dy, dw, dh, src, sx, sy, sw, sh,
                           [this](const uint8_t* in, uint32_t* out, int32_t to, int32_t n, int32_t start,
                                  int32_t step) { blendRowByModeScaled(*this, in, out, to, n, start, step); });
}

bool TLayerBlend::blendScaled1(CImage32& dst, int32_t dx, int32_t dy, int32_t dw, int32_t dh, CImageTile<CImage1>& src,
                               int32_t sx, int32_t sy, int32_t sw, int32_t sh)
{
    return blendScaledRows(*this, dst, dx, dy, dw, dh, src, sx, sy, sw, sh,
                           [this](const uint8_t* in, uint32_t* out, int32_t to, int32_t n, int32_t start,
                                  int32_t step) { blendRow1To32Scaled(*this, in, out, to, n, start, step); });
}

} // namespace tolv
