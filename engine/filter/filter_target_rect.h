#pragma once

#include "engine/base/parallel_for_each.h"
#include "engine/base/progress.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tolv {

class CFilterApplier;

// The rectangle a filter works on, in layer pixels: the whole layer or its content bounds, cut to the
// applier's rectangle and to the selection's non-zero bytes, then to the layer. Null when there is
// nothing to do.
TRect filterTargetRect(const CFilterApplier& applier, const CImageTile<CImage32>& layer, bool wholeLayer);
TRect filterTargetRect8(const CFilterApplier& applier, const CImageTile<CImage8>& layer, bool wholeLayer);

// The tiles tile-based filters visit for a rectangle: first column x / 128 and first row y / 128, then
// (w + 127) / 128 + 2 columns and (h + 127) / 128 + 2 rows; visitors skip tiles outside the grid.
TRect tileSpan(const TRect& rect);
// The exact tiles a pixel rectangle touches, in tile units.
TRect tileRangeOfRect(const TRect& rect);

// Copies the rectangle (x, y, w, h) of a tiled image into a working image at (dx, dy); pixels outside
// either image are left alone. A copy of a whole large layer takes a while: each tile row polls the cancel
// flag first, and false means it was raised (the working image then holds only part of the rectangle).
bool readTiledRect32(CImage32& work, int32_t dx, int32_t dy, CImageTile<CImage32>& image, int32_t x, int32_t y,
                     int32_t w, int32_t h, CWorkCancel* cancel = nullptr);
bool readTiledRect8(CImage8& work, int32_t dx, int32_t dy, CImageTile<CImage8>& image, int32_t x, int32_t y, int32_t w,
                    int32_t h, CWorkCancel* cancel = nullptr);

// One tile row's part of forEachTileRowBand.
template <class Rows>
struct TTileRowBand {
    const Rows* rows = nullptr;
    int32_t first = 0;
    int32_t end = 0;
};

// Calls rows(first, end) for the rows y .. y + h - 1 of an image of tileWidth tiles, cut where its tile rows
// meet, the parts side by side on the workers (one after another with the multi-thread switch off): a
// part touches only the slots of its own tile row, and a copy in or out of a whole layer keeps every
// core busy instead of leaving the kernels' bands waiting for one thread.
template <class Rows>
void forEachTileRowBand(int32_t y, int32_t h, int32_t tileWidth, const Rows& rows)
{
    if (h <= 0 || tileWidth <= 0)
        return;
    std::vector<TTileRowBand<Rows>> bands;
    const int64_t end = int64_t(y) + h;
    for (int64_t first = y; first < end;) {
        // The next multiple of the tile side above first, for rows above the image too.
        const int64_t next =
            std::min(end, (first >= 0 ? first / tileWidth + 1 : -((-first - 1) / tileWidth)) * tileWidth);
        bands.push_back({&rows, int32_t(first), int32_t(next)});
        first = next;
    }
    std::vector<void*> items;
    items.reserve(bands.size());
    for (TTileRowBand<Rows>& band : bands)
        items.push_back(&band);
    runParallelForEach(
        [](TParallelFuncParam* param) {
            const auto* band = static_cast<const TTileRowBand<Rows>*>(param->item);
            (*band->rows)(band->first, band->end);
        },
        items, nullptr);
}

} // namespace tolv
