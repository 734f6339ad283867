#include "engine/filter/pixel_op_walk.h"
#include "engine/pixel/div255.h"
#include "engine/pixel/tone_table.h"

#include <algorithm>
#include <cmath>

namespace tolv {

namespace {

// Every instance is spread over jobs from two filter threads on.
constexpr int32_t pixelOpJobThreshold = 2;

uint32_t pixelOpOverWhite(uint32_t c, uint32_t a)
{
    return div255Round(c * a) + 255 - a;
}

struct TPixelOpOpacityTable {
    const uint8_t* table;
    void operator()(uint32_t& p, uint32_t m) const
    {
        if (m != 0)
            p = (p & 0x00FFFFFFu) | uint32_t(table[p >> 24]) << 24;
    }
    void operator()(uint8_t& v, uint32_t m) const
    {
        if (m != 0)
            v = table[v];
    }
};

struct TPixelOpLowCut {
    uint32_t threshold;
    void operator()(uint32_t& p, uint32_t m) const
    {
        if (m != 0 && (p >> 24) < threshold)
            p = 0;
    }
    void operator()(uint8_t& v, uint32_t m) const
    {
        if (m != 0 && v < threshold)
            v = 0;
    }
};

struct TPixelOpUniform {
    uint32_t value;
    void operator()(uint32_t& p, uint32_t m) const
    {
        if (m != 0 && (p >> 24) != 0)
            p = (p & 0x00FFFFFFu) | value << 24;
    }
    void operator()(uint8_t& v, uint32_t m) const
    {
        if (m != 0 && v != 0)
            v = uint8_t(value);
    }
};

struct TPixelOpMask {
    void operator()(uint32_t& p, uint32_t m) const
    {
        const uint32_t a = p >> 24;
        if (a == 0 || m == 255)
            return;
        p = m == 0 ? 0 : (p & 0x00FFFFFFu) | div255Round(a * m) << 24;
    }
    void operator()(uint8_t& v, uint32_t m) const
    {
        if (v != 0 && m != 255)
            v = m == 0 ? 0 : uint8_t(div255Round(uint32_t(v) * m));
    }
};

struct TPixelOpOpaque {
    void operator()(uint32_t& p, uint32_t m) const
    {
        const uint32_t a = p >> 24;
        if (m == 0 || a == 255)
            return;
        if (a == 0) {
            p = 0xFFFFFFFFu;
            return;
        }
        uint32_t out = 0xFF000000u;
        for (int32_t shift = 0; shift < 24; shift += 8)
            out |= pixelOpOverWhite((p >> shift) & 0xFF, a) << shift;
        p = out;
    }
};

// Turns the white part of a colour into transparency: composited back over white it shows as before.
struct TPixelOpTransparent {
    void operator()(uint32_t& p, uint32_t m) const
    {
        const uint32_t a = p >> 24;
        if (m == 0 || a == 0)
            return;
        uint32_t c[3] = {p & 0xFF, (p >> 8) & 0xFF, (p >> 16) & 0xFF};
        if (a != 255)
            for (uint32_t& channel : c)
                channel = pixelOpOverWhite(channel, a);
        const uint32_t k = std::min({c[0], c[1], c[2]});
        if (k == 0) {
            p = 0xFF000000u | c[2] << 16 | c[1] << 8 | c[0];
            return;
        }
        if (k == 255) {
            p = 0;
            return;
        }
        uint32_t out = (255 - k) << 24;
        const double scale = (255.0 - k) / 255.0;
        for (int32_t i = 0; i < 3; ++i)
            out |= uint32_t(std::clamp(std::round((double(c[i]) - k) / scale), 0.0, 255.0)) << (8 * i);
        p = out;
    }
};

template <class TileImage>
void pixelOpMaskLayer(const CFilterApplier& applier, CImageTile<TileImage>& layer)
{
    // Without a selection the walk keeps every pixel; either way equal tiles fold into fills.
    applyPixelOp(applier, layer, TPixelOpMask{}, true, true, pixelOpJobThreshold);
    layer.collapseUniformTiles();
}

} // namespace

void CFilterApplier::opacityGrading32(CImageTile<CImage32>& layer, double fraction) const
{
    uint8_t table[256];
    makeStepTable(table, fraction);
    applyPixelOp(*this, layer, TPixelOpOpacityTable{table}, false, false, pixelOpJobThreshold);
}

void CFilterApplier::opacityGrading8(CImageTile<CImage8>& layer, double fraction) const
{
    uint8_t table[256];
    makeStepTable(table, fraction);
    applyPixelOp(*this, layer, TPixelOpOpacityTable{table}, false, false, pixelOpJobThreshold);
}

void CFilterApplier::opacityLowCut32(CImageTile<CImage32>& layer, uint8_t threshold) const
{
    applyPixelOp(*this, layer, TPixelOpLowCut{threshold}, false, false, pixelOpJobThreshold);
}

void CFilterApplier::opacityLowCut8(CImageTile<CImage8>& layer, uint8_t threshold) const
{
    applyPixelOp(*this, layer, TPixelOpLowCut{threshold}, false, false, pixelOpJobThreshold);
}

void CFilterApplier::opacityUniform32(CImageTile<CImage32>& layer, uint8_t value) const
{
    applyPixelOp(*this, layer, TPixelOpUniform{value}, false, false, pixelOpJobThreshold);
}

void CFilterApplier::opacityUniform8(CImageTile<CImage8>& layer, uint8_t value) const
{
    applyPixelOp(*this, layer, TPixelOpUniform{value}, false, false, pixelOpJobThreshold);
}

void CFilterApplier::mask32(CImageTile<CImage32>& layer) const
{
    pixelOpMaskLayer(*this, layer);
}

void CFilterApplier::mask8(CImageTile<CImage8>& layer) const
{
    pixelOpMaskLayer(*this, layer);
}

void CFilterApplier::opaque32(CImageTile<CImage32>& layer) const
{
    applyPixelOp(*this, layer, TPixelOpOpaque{}, true, false, pixelOpJobThreshold);
}

void CFilterApplier::transparent32(CImageTile<CImage32>& layer) const
{
    applyPixelOp(*this, layer, TPixelOpTransparent{}, false, false, pixelOpJobThreshold);
}

} // namespace tolv
