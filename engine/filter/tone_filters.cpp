#include "engine/base/parallel_for_each.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"
#include "engine/pixel/pixel_value.h"
#include "engine/pixel/tone_table.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace tolv {

namespace {

// Tiles one parallel run of a tone walk takes: enough that starting the run costs little against the
// work, few enough that progress still goes out often on a large layer.
constexpr size_t toneRunTiles = 128;

// One used tile of a tone walk, with the progress due before it and the walk's per-tile work.
template <class TileImage, class Fn>
struct TToneTileJob {
    TileImage* tile = nullptr;
    int32_t originX = 0;
    int32_t originY = 0;
    double percent = 0.0;
    Fn* fn = nullptr;
    CWorkCancel* cancel = nullptr;

    // A raised flag leaves the tile as it is: a stopped run puts its layer back from its own record.
    static void run(TParallelFuncParam* param)
    {
        const auto* job = static_cast<const TToneTileJob*>(param->item);
        if (!workCancelled(job->cancel))
            (*job->fn)(*job->tile, job->originX, job->originY);
    }
};

// Walks the tile span of the applier's rectangle (the whole layer when it is null) row by row and
// calls fn(tile, originX, originY) for each tile it uses: present tiles, and absent ones created from
// their fill when that fill is not 0 or createAll is set. With report, progress goes out before each
// used tile, as the share of span positions walked. fn changes only its own tile and reads the
// selection, so the tiles run in parallel runs of the pool unless the selection is the layer itself. Each
// tile polls the applier's cancel flag first.
template <class TileImage, class Fn>
void toneWalkTiles(const CFilterApplier& applier, CImageTile<TileImage>& layer, bool createAll, bool report, Fn&& fn)
{
    using Job = TToneTileJob<TileImage, std::remove_reference_t<Fn>>;
    const TRect area = applier.workArea(layer.width(), layer.height());
    const TRect span = tileSpan(area);
    const double positions = double(span.w) * span.h;
    int64_t walked = 0;
    std::vector<Job> jobs;
    for (int32_t row = span.y; row < span.y + span.h; ++row)
        for (int32_t col = span.x; col < span.x + span.w; ++col, ++walked) {
            if (!layer.containsTile(col, row))
                continue;
            typename CImageTile<TileImage>::Pixel fill = 0;
            TileImage* tile = layer.ownTileAndFill(col, row, fill);
            if (!tile && (fill != 0 || createAll))
                tile = layer.tileForWrite(col, row);
            if (tile)
                jobs.push_back(
                    {tile, col * tileSide, row * tileSide, double(walked) / positions * 100.0, &fn, applier.cancel});
        }
    const bool parallel = static_cast<const void*>(applier.selection) != static_cast<const void*>(&layer);
    std::vector<void*> items;
    for (size_t first = 0; first < jobs.size() && !workCancelled(applier.cancel); first += toneRunTiles) {
        const size_t last = std::min(jobs.size(), first + toneRunTiles);
        items.clear();
        for (size_t i = first; i < last; ++i) {
            if (report && applier.progress)
                reportProgressPercent(applier.progress, jobs[i].percent);
            items.push_back(&jobs[i]);
        }
        if (parallel)
            runParallelForEach(&Job::run, items, noProgressCallback());
        else
            runSerialForEach(&Job::run, items, noProgressCallback());
    }
}

// Calls fn(pixel, x, y) for the tile's pixels that lie inside the layer, with layer coordinates.
template <class TileImage, class Fn>
void toneForLayerPixels(TileImage& tile, const CImageTile<TileImage>& layer, int32_t originX, int32_t originY, Fn&& fn)
{
    const int32_t w = std::min(tileSide, layer.width() - originX);
    const int32_t h = std::min(tileSide, layer.height() - originY);
    for (int32_t y = 0; y < h; ++y) {
        auto* row = tile.pixelPtr(0, y);
        for (int32_t x = 0; x < w; ++x)
            fn(row[x], originX + x, originY + y);
    }
}

bool toneDirect(const CFilterApplier& applier)
{
    return !applier.selection && applier.offsetX == 0 && applier.offsetY == 0;
}

uint32_t toneMapped(uint32_t p, const uint8_t* red, const uint8_t* green, const uint8_t* blue)
{
    return (p & 0xFF000000u) | uint32_t(red[(p >> 16) & 0xFF]) << 16 | uint32_t(green[(p >> 8) & 0xFF]) << 8
        | blue[p & 0xFF];
}

template <int (*Grey)(const uint32_t*)>
void toneGrey(const CFilterApplier& applier, CImageTile<CImage32>& layer)
{
    const bool direct = !applier.selection;
    toneWalkTiles(applier, layer, false, true, [&](CImage32& tile, int32_t originX, int32_t originY) {
        toneForLayerPixels(tile, layer, originX, originY, [&](uint32_t& p, int32_t x, int32_t y) {
            const uint32_t m = direct ? 255 : applier.selectionByte(x, y);
            if (m == 0 || (p >> 24) == 0)
                return;
            const uint32_t k = uint32_t(Grey(&p));
            uint32_t out = p & 0xFF000000u;
            for (int32_t shift = 0; shift < 24; shift += 8) {
                const uint32_t c = (p >> shift) & 0xFF;
                out |= (m == 255 ? k : (k * m + c * (255 - m)) / 255) << shift;
            }
            p = out;
        });
    });
}

} // namespace

void CFilterApplier::applyTables32(CImageTile<CImage32>& layer, const uint8_t* red, const uint8_t* green,
                                   const uint8_t* blue) const
{
    if (!red || !green || !blue)
        return;
    const bool direct = toneDirect(*this);
    toneWalkTiles(*this, layer, false, true, [&](CImage32& tile, int32_t originX, int32_t originY) {
        if (direct) {
            tile.applyTables(red, green, blue);
            return;
        }
        toneForLayerPixels(tile, layer, originX, originY, [&](uint32_t& p, int32_t x, int32_t y) {
            const uint32_t m = selectionByte(x, y);
            if (m != 0 && (p >> 24) != 0)
                tile.blendPixelNormal(x - originX, y - originY, toneMapped(p, red, green, blue), uint8_t(m));
        });
    });
}

void CFilterApplier::applyTable8(CImageTile<CImage8>& layer, const uint8_t* table) const
{
    if (!table)
        return;
    const bool direct = toneDirect(*this);
    toneWalkTiles(*this, layer, true, true, [&](CImage8& tile, int32_t originX, int32_t originY) {
        if (direct) {
            tile.applyTable(table);
            return;
        }
        toneForLayerPixels(tile, layer, originX, originY, [&](uint8_t& d, int32_t x, int32_t y) {
            const uint32_t m = selectionByte(x, y);
            if (m != 0)
                d = m == 255 ? table[d] : uint8_t(((255 - m) * d + table[d] * m) / 255);
        });
    });
    layer.collapseUniformTiles();
}

void CFilterApplier::toneCurve32(CImageTile<CImage32>& layer, const double* red, const double* green,
                                 const double* blue) const
{
    if (!red || !green || !blue)
        return;
    uint8_t tables[3][256];
    tableFromDoubles(tables[0], red);
    tableFromDoubles(tables[1], green);
    tableFromDoubles(tables[2], blue);
    applyTables32(layer, tables[0], tables[1], tables[2]);
}

void CFilterApplier::toneCurve8(CImageTile<CImage8>& layer, const double* curve) const
{
    if (!curve)
        return;
    uint8_t table[256];
    tableFromDoubles(table, curve);
    applyTable8(layer, table);
}

void CFilterApplier::level32(CImageTile<CImage32>& layer, const TLevelsParam& param) const
{
    uint8_t table[256];
    if (makeLevelsTable(table, param))
        applyTables32(layer, table, table, table);
}

void CFilterApplier::level8(CImageTile<CImage8>& layer, const TLevelsParam& param) const
{
    uint8_t table[256];
    if (makeLevelsTable(table, param))
        applyTable8(layer, table);
}

void CFilterApplier::invert32(CImageTile<CImage32>& layer) const
{
    uint8_t table[256];
    makeInvertTable(table);
    applyTables32(layer, table, table, table);
}

void CFilterApplier::invert8(CImageTile<CImage8>& layer) const
{
    uint8_t table[256];
    makeInvertTable(table);
    applyTable8(layer, table);
}

void CFilterApplier::posterize32(CImageTile<CImage32>& layer, int32_t levels) const
{
    uint8_t table[256];
    if (makePosterizeTable(table, levels))
        applyTables32(layer, table, table, table);
}

void CFilterApplier::posterize8(CImageTile<CImage8>& layer, int32_t levels) const
{
    uint8_t table[256];
    if (makePosterizeTable(table, levels))
        applyTable8(layer, table);
}

void CFilterApplier::brightness32(CImageTile<CImage32>& layer, int32_t red, int32_t green, int32_t blue) const
{
    uint8_t tables[3][256];
    makeScaleTable(tables[0], red);
    makeScaleTable(tables[1], green);
    makeScaleTable(tables[2], blue);
    applyTables32(layer, tables[0], tables[1], tables[2]);
}

void CFilterApplier::homogenize8(CImageTile<CImage8>& layer, uint8_t value) const
{
    uint8_t table[256];
    table[0] = 0;
    for (int32_t i = 1; i < 256; ++i)
        table[i] = value;
    applyTable8(layer, table);
}

void CFilterApplier::extractLine(CImageTile<CImage32>& layer, const TLevelsParam& param) const
{
    uint8_t table[256];
    if (!makeLevelsTable(table, param))
        return;
    toneWalkTiles(*this, layer, false, false, [&](CImage32& tile, int32_t originX, int32_t originY) {
        toneForLayerPixels(tile, layer, originX, originY, [&](uint32_t& p, int32_t x, int32_t y) {
            // The selection switches pixels on or off here; it does not weight them.
            if ((p >> 24) != 255 || (selection && selectionByte(x, y) < 128))
                return;
            const uint32_t mapped = toneMapped(p, table, table, table);
            p = uint32_t(255 - luminanceOf(&mapped)) << 24;
        });
    });
}

void CFilterApplier::grayscaleAverage(CImageTile<CImage32>& layer) const
{
    toneGrey<averageRGB>(*this, layer);
}

void CFilterApplier::grayscaleLuminance(CImageTile<CImage32>& layer) const
{
    toneGrey<luminanceOf>(*this, layer);
}

} // namespace tolv
