/*
 * Settles where a filter run may work and carries pixels between layer and working image under
 * that limit. setup fixes the selection, the offset and the rectangle; the histograms,
 * selectionByte and the write-back then read these shared fields, so it has to run before them
 * whenever a selection is to count. The rectangle is just a bound made of whole tiles, and the
 * selection byte decides for the single pixel.
 */
#include "engine/filter/filter_applier.h"

#include "engine/filter/filter_target_rect.h"
#include "engine/mask/mask_full.h"
#include "engine/tileops/histogram.h"

#include <algorithm>
#include <vector>

namespace tolv {

// The layer lends only its size. scale, workMemory and cancel are not touched here, so a caller
// sets them itself and they survive a second setup.
template <class Tile>
void CFilterApplier::setupAny(const Tile& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
                              ProgressCallback callback)
{
    progress = callback;
    offsetX = x;
    offsetY = y;
    // Dropping a selection that limits nothing lets the later null tests take the shorter paths
    // for whole layers.
    const bool limiting = selectionImage && selectionImage->hasContent() && !isMaskFull(*selectionImage);
    selection = limiting ? selectionImage : nullptr;
    rect.set(0, 0, layer.width(), layer.height());
    if (selection) {
        // From selection to layer pixels: bounds starting at x = 128 with offsetX 28 start at
        // layer x = 100. The offsets must already be stored, and the result may be negative or
        // pass the layer's edge.
        rect = selection->getTileBounds();
        rect.x -= offsetX;
        rect.y -= offsetY;
    }
}

void CFilterApplier::setup(const CImageTile<CImage32>& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
                           ProgressCallback callback)
{
    setupAny(layer, x, y, selectionImage, callback);
}

void CFilterApplier::setup(const CImageTile<CImage8>& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
                           ProgressCallback callback)
{
    setupAny(layer, x, y, selectionImage, callback);
}

void CFilterApplier::setup(const CImageTile<CImage1>& layer, int32_t x, int32_t y, CImageTile<CImage8>* selectionImage,
                           ProgressCallback callback)
{
    setupAny(layer, x, y, selectionImage, callback);
}

// A null rect means the whole layer, not an empty area. A rect that is set comes back unclipped,
// so callers that index pixels by it clip or test first.
TRect CFilterApplier::workArea(int32_t width, int32_t height) const
{
    return rect.isNull() ? TRect(0, 0, width, height) : rect;
}

void CFilterApplier::countRgbHistograms(const CImageTile<CImage32>& layer, int32_t* red, int32_t* green,
                                        int32_t* blue) const
{
    if (!selection) {
        countRgbHistogramsOfTiles(red, green, blue, layer);
        return;
    }
    // A displaced selection can hang over the layer's edges, so the area is clipped before any
    // pixel is read.
    TRect area = workArea(layer.width(), layer.height());
    area.clipToSize(layer.width(), layer.height());
    for (int32_t y = area.y; y < area.y + area.h; ++y)
        for (int32_t x = area.x; x < area.x + area.w; ++x) {
            const uint32_t pixel = layer.getPixel32(x, y);
            // The selection does not weight the count: a byte of 1 adds a full pixel, just as 255
            // does.
            if ((pixel >> 24) == 0 || selectionByte(x, y) == 0)
                continue;
            ++red[(pixel >> 16) & 0xFFu];
            ++green[(pixel >> 8) & 0xFFu];
            ++blue[pixel & 0xFFu];
        }
}

// There is no alpha to leave out here, so selected zeros are counted in bin 0.
void CFilterApplier::countHistogram8(const CImageTile<CImage8>& layer, int32_t* bins) const
{
    if (!selection) {
        countHistogram8Tiled(bins, layer);
        return;
    }
    TRect area = workArea(layer.width(), layer.height());
    area.clipToSize(layer.width(), layer.height());
    for (int32_t y = area.y; y < area.y + area.h; ++y)
        for (int32_t x = area.x; x < area.x + area.w; ++x)
            if (selectionByte(x, y) != 0)
                ++bins[layer.getPixel8(x, y)];
}

uint8_t CFilterApplier::selectionByte(int32_t x, int32_t y) const
{
    if (!selection)
        return 255;
    // Added in 64 bits, so that a large coordinate and offset cannot overflow. With offsetX -10,
    // layer x = 4 falls on -6, outside the selection, and weighs 0.
    const int64_t sx = int64_t(x) + offsetX;
    const int64_t sy = int64_t(y) + offsetY;
    if (sx < 0 || sy < 0 || sx >= selection->width() || sy >= selection->height())
        return 0;
    return selection->getPixel8(int32_t(sx), int32_t(sy));
}

template <class Tile, class Work>
void CFilterApplier::writeBackAny(Tile& layer, const Work& work, const TRect& target, int32_t originX,
                                  int32_t originY) const
{
    TRect span = target;
    span.clipToSize(layer.width(), layer.height());
    // Only the pixels the working image covers can be put back.
    TRect covered;
    // Keeps source[x - originX] inside the working image: with origin 90 and width 50, a target
    // from 100 to 179 shrinks to 100 to 139, read from working columns 10 to 49.
    intersectRect(covered, span, TRect(originX, originY, work.width, work.height));
    if (covered.w <= 0 || covered.h <= 0)
        return;
    forEachTileRowBand(covered.y, covered.h, layer.tileWidth(), [&](int32_t top, int32_t bottom) {
        // A stopped run puts its layer back from its own record, so the bands left need not be written.
        if (workCancelled(cancel))
            return;
        // As wide as the layer's whole tile columns because the row is indexed by layer x, not
        // from covered.x. Each band has its own, so no scratch row is shared between bands.
        std::vector<typename Tile::Store> buffer(size_t(layer.tilesX()) * size_t(layer.tileWidth()));
        for (int32_t y = top; y < bottom; ++y) {
            // The row is read first because writeRow puts the whole span back, and unselected
            // pixels in it must return with their old values.
            auto* row = layer.readRow(buffer.data(), covered.x, y, covered.w);
            const auto* source = work.rowRead(y - originY);
            if (!row || !source)
                continue;
            if (selection) {
                for (int32_t x = covered.x; x < covered.x + covered.w; ++x)
                    if (selectionByte(x, y) != 0)
                        row[x] = source[x - originX];
            } else {
                // Without a selection every pixel goes back.
                std::copy_n(source + (covered.x - originX), covered.w, row + covered.x);
            }
            layer.writeRow(row, covered.x, y, covered.w);
        }
    });
}

// The origin must be the layer position the working image was read from, or the picture shifts.
// The target may be narrower than the image: the box blur passes just its strip, so the margin
// columns stay out of the layer.
void CFilterApplier::writeBack32(CImageTile<CImage32>& layer, const CImage32& work, const TRect& target,
                                 int32_t originX, int32_t originY) const
{
    writeBackAny(layer, work, target, originX, originY);
}

void CFilterApplier::writeBack8(CImageTile<CImage8>& layer, const CImage8& work, const TRect& target, int32_t originX,
                                int32_t originY) const
{
    writeBackAny(layer, work, target, originX, originY);
}

} // namespace tolv
