/*
 * Sharpens a layer by pushing each value away from a blurred copy of itself. Both depths first
 * blur a private copy, then rewrite the layer's tiles in place through the same channel formula.
 * The 32-bit path hands its tiles to the shared tile runner, while the 8-bit path loops over them
 * here.
 */
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_tile_jobs.h"

#include <algorithm>
#include <cstdint>

namespace tolv {

namespace {

struct TUnsharpParam {
    const CImageTile<CImage32>* blurred = nullptr;
    int32_t amount = 0;
};

// o pushed away from its blurred value b by amount percent, truncated toward zero, held to a byte.
uint32_t unsharpChannel(int32_t o, int32_t b, int32_t amount)
{
    // With o 200, b 180 and amount 150 the push is 20 * 150 / 100 = 30, giving 230. The product is
    // 64-bit because a large amount times the difference can pass 32 bits.
    return uint32_t(std::clamp(o + int32_t(int64_t(amount) * (o - b) / 100), 0, 255));
}

void unsharpMaskTileJob32(const TFilterTileJob<TUnsharpParam>& job)
{
    uint32_t fill = 0;
    // A null copy means the blurred tile has no pixels of its own, and fill stands for all of
    // them.
    const CImage32* copy = job.params->blurred->tileAndFill(job.originX / tileSide, job.originY / tileSide, fill);
    for (int32_t y = 0; y < tileSide; ++y) {
        uint32_t* row = job.tile->pixelPtr(0, y);
        const uint32_t* blurredRow = copy ? copy->pixelPtr(0, y) : nullptr;
        for (int32_t x = 0; x < tileSide; ++x) {
            const uint32_t o = row[x];
            const uint32_t b = blurredRow ? blurredRow[x] : fill;
            if (o == b)
                continue;
            // Alpha stays the layer's own; only the three colour channels are sharpened.
            uint32_t out = o & 0xFF000000u;
            for (int32_t shift = 0; shift < 24; shift += 8)
                out |= unsharpChannel(int32_t((o >> shift) & 0xFF), int32_t((b >> shift) & 0xFF), job.params->amount)
                    << shift;
            row[x] = out;
        }
    }
}

} // namespace

void CFilterApplier::unsharpMask32(CImageTile<CImage32>& layer, double radius, int32_t amount) const
{
    CImageTile<CImage32> blurred;
    // The blur needs its own image, as the layer is overwritten while it is compared. If the copy
    // or blur fails, the layer is still untouched.
    if (!blurred.copyFrom(layer) || !gaussianBlur32(blurred, radius))
        return;
    const TUnsharpParam param{&blurred, amount};
    runFilterTiles(*this, layer, param, EFilterTileVisit::painted, unsharpMaskTileJob32);
}

void CFilterApplier::unsharpMask8(CImageTile<CImage8>& layer, double radius, int32_t amount) const
{
    CImageTile<CImage8> blurred;
    if (!blurred.copyFrom(layer) || !gaussianBlur8(blurred, radius))
        return;
    const TRect span = tileSpan(workArea(layer.width(), layer.height()));
    for (int32_t row = span.y; row < span.y + span.h; ++row)
        for (int32_t col = span.x; col < span.x + span.w; ++col) {
            // Tiles without their own pixels are skipped and keep their fill.
            CImage8* tile = layer.ownTileAt(col, row);
            if (!tile)
                continue;
            uint8_t fill = 0;
            const CImage8* copy = blurred.tileAndFill(col, row, fill);
            for (int32_t y = 0; y < tileSide; ++y) {
                uint8_t* values = tile->pixelPtr(0, y);
                const uint8_t* blurredRow = copy ? copy->rowRead(y) : nullptr;
                for (int32_t x = 0; x < tileSide; ++x) {
                    const int32_t b = blurredRow ? blurredRow[x] : fill;
                    if (values[x] != b)
                        values[x] = uint8_t(unsharpChannel(values[x], b, amount));
                }
            }
        }
}

} // namespace tolv
