#include "engine/filter/bilateral_grid.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_target_rect.h"

#include <algorithm>
#include <vector>

namespace tolv {

namespace {

// The dialog's largest number of passes; a script's larger count is held to it.
constexpr int32_t bilateralIterationsMax = 16;

// The region filtered: the target grown by twice the cell side so its pixels see their neighbours.
TRect bilateralRegion(const TRect& target, int32_t spatialSigma, int32_t width, int32_t height)
{
    const int64_t margin = std::min<int64_t>(2 * int64_t(spatialSigma), std::max(width, height));
    TRect region = target;
    region.inflate(int32_t(margin), int32_t(margin));
    region.clipToSize(width, height);
    return region;
}

int32_t bilateralPasses(const TBilateralParam& param)
{
    return std::min(param.iterations, bilateralIterationsMax);
}

struct TChannelPlanes {
    CImage8 planes[4];
    bool resize(int32_t w, int32_t h)
    {
        for (CImage8& plane : planes)
            if (!plane.resize(w, h))
                return false;
        return true;
    }
};

uint8_t bilateralClampByte(int32_t v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

void bilateralSplit(uint32_t p, bool ycrcb, uint8_t out[4])
{
    const int32_t a = int32_t(p >> 24);
    const int32_t r = int32_t((p >> 16) & 0xFF);
    const int32_t g = int32_t((p >> 8) & 0xFF);
    const int32_t b = int32_t(p & 0xFF);
    out[0] = uint8_t(a);
    if (!ycrcb) {
        out[1] = a ? uint8_t(r) : 0;
        out[2] = a ? uint8_t(g) : 0;
        out[3] = a ? uint8_t(b) : 0;
        return;
    }
    if (a == 0) {
        out[1] = 0;
        out[2] = 128;
        out[3] = 128;
        return;
    }
    out[1] = uint8_t(std::min((r * 19595 + g * 38470 + b * 7471) >> 16, 255));
    out[2] = uint8_t(std::clamp((r * 32768 - g * 27439 - b * 5329) >> 16, -128, 127) + 128);
    out[3] = uint8_t(std::clamp((b * 32768 - r * 11058 - g * 21710) >> 16, -128, 127) + 128);
}

uint32_t bilateralMerge(const uint8_t in[4], bool ycrcb)
{
    if (in[0] == 0)
        return 0;
    uint32_t r = in[1];
    uint32_t g = in[2];
    uint32_t b = in[3];
    if (ycrcb) {
        const int32_t y = in[1];
        const int32_t cr = in[2] - 128;
        const int32_t cb = in[3] - 128;
        r = bilateralClampByte((y * 65536 + cr * 91881) >> 16);
        g = bilateralClampByte((y * 65536 - cr * 46802 - cb * 22554) >> 16);
        b = bilateralClampByte((y * 65536 + cb * 116130) >> 16);
    }
    return uint32_t(in[0]) << 24 | r << 16 | g << 8 | b;
}

bool bilateralPlanes(const CFilterApplier& applier, CImageTile<CImage32>& layer, const TRect& target,
                     const TRect& region, const TBilateralParam& param, bool ycrcb)
{
    TChannelPlanes split;
    if (!split.resize(region.w, region.h))
        return false;
    std::vector<uint32_t> row(size_t(layer.tilesX()) * tileSide);
    if (row.empty())
        return false;
    for (int32_t j = 0; j < region.h; ++j) {
        const uint32_t* pixels = layer.readRow(row.data(), region.x, region.y + j, region.w);
        for (int32_t i = 0; i < region.w; ++i) {
            uint8_t bytes[4] = {0, 0, 128, 128};
            if (pixels)
                bilateralSplit(pixels[region.x + i], ycrcb, bytes);
            for (int32_t c = 0; c < 4; ++c)
                split.planes[c].rowWrite(j)[i] = bytes[c];
        }
    }
    for (CImage8& plane : split.planes)
        for (int32_t pass = 0; pass < bilateralPasses(param); ++pass)
            if (!bilateralPass8(plane, param, applier.cancel))
                return false;
    for (int32_t y = target.y; y < target.y + target.h; ++y) {
        uint32_t* pixels = layer.readRow(row.data(), target.x, y, target.w);
        if (!pixels)
            continue;
        for (int32_t x = target.x; x < target.x + target.w; ++x) {
            if (applier.selectionByte(x, y) == 0)
                continue;
            uint8_t bytes[4];
            for (int32_t c = 0; c < 4; ++c)
                bytes[c] = split.planes[c].rowRead(y - region.y)[x - region.x];
            pixels[x] = bilateralMerge(bytes, ycrcb);
        }
        layer.writeRow(row.data(), target.x, y, target.w);
    }
    return true;
}

} // namespace

bool CFilterApplier::bilateral32(CImageTile<CImage32>& layer, const TBilateralParam& param) const
{
    if (param.iterations <= 0 || param.spatialSigma <= 0 || param.rangeSigma <= 0)
        return false;
    const TRect target = filterTargetRect(*this, layer, false);
    if (!target.isNull()) {
        const TRect region = bilateralRegion(target, param.spatialSigma, layer.width(), layer.height());
        if (param.channelMode == 0 || param.channelMode == 1) {
            if (!bilateralPlanes(*this, layer, target, region, param, param.channelMode == 0))
                return false;
        } else {
            CImage32 work;
            if (!work.resize(region.w, region.h))
                return false;
            readTiledRect32(work, 0, 0, layer, region.x, region.y, region.w, region.h);
            for (int32_t pass = 0; pass < bilateralPasses(param); ++pass)
                if (!(param.channelMode == 2 ? bilateralPassLuma(work, param, cancel)
                                             : bilateralPassAverage(work, param, cancel)))
                    return false;
            writeBack32(layer, work, target, region.x, region.y);
        }
    }
    layer.collapseUniformTiles();
    return true;
}

bool CFilterApplier::bilateral8(CImageTile<CImage8>& layer, const TBilateralParam& param) const
{
    if (param.iterations <= 0 || param.spatialSigma <= 0 || param.rangeSigma <= 0)
        return false;
    const TRect target = filterTargetRect8(*this, layer, false);
    if (!target.isNull()) {
        const TRect region = bilateralRegion(target, param.spatialSigma, layer.width(), layer.height());
        CImage8 work;
        if (!work.resize(region.w, region.h))
            return false;
        readTiledRect8(work, 0, 0, layer, region.x, region.y, region.w, region.h);
        for (int32_t pass = 0; pass < bilateralPasses(param); ++pass)
            if (!bilateralPass8(work, param, cancel))
                return false;
        writeBack8(layer, work, target, region.x, region.y);
    }
    layer.collapseUniformTiles();
    return true;
}

} // namespace tolv
