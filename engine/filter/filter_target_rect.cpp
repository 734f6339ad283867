/*
 * Narrows the area a filter works on, turns pixel rectangles into ranges of 128-pixel tiles, and
 * copies part of a tiled layer into a plain working image. The 32-bit and 8-bit entry points
 * forward to shared templates, so both depths follow the same rules. The copy's bands may run side
 * by side; each fills its own working rows, and they share a stop flag.
 */
#include "engine/filter/filter_target_rect.h"

#include "engine/filter/filter_applier.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace tolv {

namespace {

template <class Tile>
TRect filterTargetRectAny(const CFilterApplier& applier, const Tile& layer, bool wholeLayer)
{
    TRect target = wholeLayer ? TRect(0, 0, layer.width(), layer.height()) : layer.getContentBounds();
    if (target.isNull())
        return {};
    if (!applier.rect.isNull()) {
        intersectRect(target, target, applier.rect);
        if (target.isNull())
            return {};
    }
    if (applier.selection) {
        TRect selected = applier.selection->getContentBounds();
        if (selected.isNull())
            return {};
        // The selection has its own origin: with offsetX 20, selected column 50 is layer column
        // 30. The shift must come before the intersection, which is in layer pixels.
        selected.x -= applier.offsetX;
        selected.y -= applier.offsetY;
        intersectRect(target, target, selected);
        if (target.isNull())
            return {};
    }
    target.clipToSize(layer.width(), layer.height());
    return target;
}

template <class Work, class Tile>
bool readTiledRectAny(Work& work, int32_t dx, int32_t dy, Tile& image, int32_t x, int32_t y, int32_t w, int32_t h,
                      CWorkCancel* cancel)
{
    // The columns i whose layer x + i and working dx + i both lie inside their images.
    const int64_t first = std::max<int64_t>({0, -int64_t(x), -int64_t(dx)});
    // 64-bit, so the differences cannot overflow. With x = -10, dx = 5, w = 100, a layer 50 wide
    // and a working image 64 wide, first is 10 and end is min(100, 60, 59) = 59.
    const int64_t end = std::min<int64_t>({w, int64_t(image.width()) - x, int64_t(work.width) - dx});
    // No overlap counts as a finished copy, since false is kept for cancelling.
    if (first >= end || image.tilesX() == 0)
        return true;
    std::atomic<bool> stopped{false};
    forEachTileRowBand(y, h, image.tileWidth(), [&](int32_t top, int32_t bottom) {
        // Polled once per band, so a band already under way finishes its rows. Relaxed order is
        // enough because the flag publishes no other data.
        if (stopped.load(std::memory_order_relaxed) || workCancelled(cancel)) {
            stopped.store(true, std::memory_order_relaxed);
            return;
        }
        // The tiled image's rows are read whole tile spans at a time, indexed by the layer's own x.
        std::vector<typename Tile::Store> row(size_t(image.tilesX()) * size_t(image.tileWidth()));
        // j counts from the rectangle's top, so one j names layer row y + j and working row dy +
        // j.
        for (int32_t j = top - y; j < bottom - y; ++j) {
            auto* target = work.rowWrite(dy + j);
            if (!target || !image.readRow(row.data(), x, y + j, w))
                continue;
            std::copy_n(row.data() + (x + first), end - first, target + (dx + first));
        }
    });
    return !stopped.load();
}

} // namespace

TRect filterTargetRect(const CFilterApplier& applier, const CImageTile<CImage32>& layer, bool wholeLayer)
{
    return filterTargetRectAny(applier, layer, wholeLayer);
}

TRect filterTargetRect8(const CFilterApplier& applier, const CImageTile<CImage8>& layer, bool wholeLayer)
{
    return filterTargetRectAny(applier, layer, wholeLayer);
}

TRect tileSpan(const TRect& rect)
{
    // The 2 extra tiles allow for a start inside a tile: x = 127, w = 130 touches columns 0 to 2,
    // while rounding the width up gives just 2.
    return TRect(rect.x / 128, rect.y / 128, (rect.w + 127) / 128 + 2, (rect.h + 127) / 128 + 2);
}

TRect tileRangeOfRect(const TRect& rect)
{
    const int32_t first = rect.x / 128;
    const int32_t top = rect.y / 128;
    const int32_t right = rect.x + rect.w;
    const int32_t bottom = rect.y + rect.h;
    // The right and bottom edges are exclusive: 256 ends with tile 1, 257 takes in tile 2.
    return TRect(first, top, right / 128 + (right % 128 > 0 ? 1 : 0) - first,
                 bottom / 128 + (bottom % 128 > 0 ? 1 : 0) - top);
}

bool readTiledRect32(CImage32& work, int32_t dx, int32_t dy, CImageTile<CImage32>& image, int32_t x, int32_t y,
                     int32_t w, int32_t h, CWorkCancel* cancel)
{
    return readTiledRectAny(work, dx, dy, image, x, y, w, h, cancel);
}

bool readTiledRect8(CImage8& work, int32_t dx, int32_t dy, CImageTile<CImage8>& image, int32_t x, int32_t y, int32_t w,
                    int32_t h, CWorkCancel* cancel)
{
    return readTiledRectAny(work, dx, dy, image, x, y, w, h, cancel);
}

} // namespace tolv
