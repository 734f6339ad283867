#include "engine/filter/noise_param.h"
#include "engine/filter/pixel_op_walk.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/div255.h"
#include "engine/pixel/pixel_bytes.h"
#include "engine/pixel/pixel_density.h"
#include "engine/pixel/tone_table.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tolv {

namespace {

constexpr int32_t noiseMinimumThreads = 2;

// The write types on one pixel at level t.
void noiseWrite(uint32_t& p, uint32_t t, const TNoiseParam& param)
{
    const uint32_t a = p >> 24;
    switch (param.writeType) {
    case 0: {
        uint32_t fore = param.foreColor;
        p = param.backColor;
        blendPixelNormal(pixelBytes(&p), pixelBytes(&fore), uint8_t(t));
        return;
    }
    case 1: {
        uint32_t fore = param.foreColor;
        if (t == 0)
            return;
        if (a == 0)
            p = (fore & 0x00FFFFFFu) | t << 24;
        else if (t == 255)
            p = fore;
        else if (a == 255)
            blendPixelNormal(pixelBytes(&p), pixelBytes(&fore), uint8_t(t));
        else
            blendPixelNormalAlpha(pixelBytes(&p), pixelBytes(&fore), uint8_t(t));
        return;
    }
    case 2:
    case 3: {
        if (a == 0)
            return;
        uint32_t out = p & 0xFF000000u;
        for (int32_t shift = 0; shift < 24; shift += 8) {
            const int32_t c = int32_t((p >> shift) & 0xFF);
            out |= uint32_t(std::clamp(param.writeType == 2 ? c + int32_t(t) : c - int32_t(t), 0, 255)) << shift;
        }
        p = out;
        return;
    }
    case 4:
        p = (p & 0x00FFFFFFu) | t << 24;
        return;
    default: {
        const uint32_t left = a > t ? a - t : 0;
        p = left == 0 ? 0 : (p & 0x00FFFFFFu) | left << 24;
        return;
    }
    }
}

void noiseWrite(uint8_t& v, uint32_t t, const TNoiseParam& param)
{
    switch (param.writeType) {
    case 0:
    case 4:
        v = uint8_t(t);
        return;
    case 1:
        v = uint8_t(div255Round(uint32_t(v) * t));
        return;
    case 2:
        v = uint8_t(std::min<uint32_t>(255, v + t));
        return;
    default:
        v = uint8_t(v > t ? v - t : 0);
        return;
    }
}

uint8_t noiseDensity(const uint32_t& p)
{
    return pixelDensity(&p);
}

uint8_t noiseDensity(const uint8_t& v)
{
    return v;
}

// The tile at its origin: every pixel, or with a mask tile those whose byte is not 0, each fully.
template <class TileImage>
void noiseWriteTile(const TPixelOpTileItem<TileImage>& item, const TNoiseParam& param, int32_t scale)
{
    auto* pixels = reinterpret_cast<typename CImageTile<TileImage>::Pixel*>(item.tile->pixels);
    const uint8_t* mask = item.selectionTile ? item.selectionTile->pixels : nullptr;
    for (int32_t y = 0; y < tileSide; ++y)
        for (int32_t x = 0; x < tileSide; ++x) {
            const int32_t j = y * tileSide + x;
            if (mask && mask[j] == 0)
                continue;
            auto& p = pixels[j];
            noiseWrite(p, param.level(item.x + x, item.y + y, noiseDensity(p), scale), param);
        }
}

template <class TileImage>
struct TNoiseTileJobOf {
    std::vector<TPixelOpTileItem<TileImage>> items;
    const TNoiseParam* param = nullptr;
    int32_t scale = 1;

    static void run(void* record)
    {
        const auto* job = static_cast<const TNoiseTileJobOf*>(record);
        for (const auto& item : job->items)
            noiseWriteTile(item, *job->param, job->scale);
    }
};

// The tiles of the target in rows: present layer tiles (absent ones of a non-zero fill created),
// each with its mask tile; a mask slot absent with the mask's default fill selects nothing there,
// with another fill everything.
template <class TileImage>
std::vector<TPixelOpTileItem<TileImage>> noiseItems(CImageTile<TileImage>& layer, const TRect& target,
                                                    CImageTile<CImage8>* mask)
{
    std::vector<TPixelOpTileItem<TileImage>> items;
    const TRect tiles = tileRangeOfRect(target);
    for (int32_t row = tiles.y; row < tiles.y + tiles.h; ++row)
        for (int32_t col = tiles.x; col < tiles.x + tiles.w; ++col) {
            if (!layer.containsTile(col, row))
                continue;
            typename CImageTile<TileImage>::Pixel fill = 0;
            TileImage* tile = layer.tileAndFill(col, row, fill);
            if (!tile && fill != 0)
                tile = layer.tileForWrite(col, row);
            if (!tile)
                continue;
            CImage8* maskTile = nullptr;
            if (mask) {
                if (!mask->containsTile(col, row))
                    continue;
                uint8_t maskFill = 0;
                maskTile = mask->tileAndFill(col, row, maskFill);
                if (!maskTile && maskFill == mask->defaultFill())
                    continue;
            }
            items.push_back({tile, maskTile, col * tileSide, row * tileSide});
        }
    return items;
}

template <class TileImage>
void noiseRun(const CFilterApplier& applier, CImageTile<TileImage>& layer, const TNoiseParam& given)
{
    if (given.writeType < 0 || given.writeType > 5 || !std::isfinite(given.gamma) || given.gamma <= 0.0)
        return;
    TNoiseParam param = given;
    makeGammaTable(param.toneTable, param.gamma);
    TRect target;
    if constexpr (std::is_same_v<TileImage, CImage32>)
        target = filterTargetRect(applier, layer, true);
    else
        target = filterTargetRect8(applier, layer, true);
    if (target.isNull())
        return;
    layer.allocateTiles(target);
    CImageTile<CImage8>* mask = applier.selection;
    std::unique_ptr<CImageTile<CImage8>> shifted;
    if (mask && (applier.offsetX != 0 || applier.offsetY != 0)) {
        // The selection moved onto the layer's grid; without it nothing may be written.
        shifted = std::make_unique<CImageTile<CImage8>>();
        if (!shifted->resize(layer.width(), layer.height()))
            return;
        shifted->copyRect(target.x, target.y, *mask, target.x + applier.offsetX, target.y + applier.offsetY,
                          target.w, target.h);
        mask = shifted.get();
    }
    const int32_t n = filterThreadCount();
    const int32_t scale = applier.scale;
    if (n < noiseMinimumThreads) {
        for (const auto& item : noiseItems(layer, target, mask))
            noiseWriteTile(item, param, scale);
        return;
    }
    std::vector<TNoiseTileJobOf<TileImage>> jobs(static_cast<size_t>(n));
    int32_t next = 0;
    for (const auto& item : noiseItems(layer, target, mask)) {
        jobs[size_t(next)].items.push_back(item);
        next = (next + 1) % n;
    }
    std::vector<void*> records;
    for (auto& job : jobs) {
        job.param = &param;
        job.scale = scale;
        records.push_back(&job);
    }
    runParallel(n, &TNoiseTileJobOf<TileImage>::run, records);
}

} // namespace

void CFilterApplier::perlinNoise32(CImageTile<CImage32>& layer, const TNoiseParam& param) const
{
    noiseRun(*this, layer, param);
}

void CFilterApplier::perlinNoise8(CImageTile<CImage8>& layer, const TNoiseParam& param) const
{
    noiseRun(*this, layer, param);
}

} // namespace tolv
