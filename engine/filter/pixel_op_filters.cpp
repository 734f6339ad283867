/*
 * Changes the opacity of a tiled layer pixel by pixel, where a 32-bit pixel holds it in its top
 * byte and an 8-bit pixel is nothing but that value. Each filter packs its settings into a small
 * operator and hands it to applyPixelOp, which picks the tiles or rows, looks up the selection
 * byte m and calls the operator. The masking operator scales by m; the others take any m but 0 as
 * fully selected, so a soft selection edge does not soften their result.
 */
#include "engine/filter/pixel_op_walk.h"
#include "engine/pixel/div255.h"
#include "engine/pixel/tone_table.h"
#include "engine/pixel/white_to_alpha.h"

#include <algorithm>
#include <cmath>

namespace tolv {

namespace {

// Every instance is spread over jobs from two filter threads on.
constexpr int32_t pixelOpJobThreshold = 2;

// Borrows its table from the calling filter's stack, so the array must outlive the walk. An 8-bit
// index cannot leave the 256 entries.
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

// The comparison is strict: threshold 10 clears 9 and keeps 10, and threshold 0 clears nothing.
// The 32-bit form drops the colour along with the alpha.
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

// Zero opacity stays zero, so empty areas are not filled. value must fit a byte, or the shift
// would lose its upper bits.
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
        // For a = 128 and m = 128 the product 16384 gives alpha 64. m = 0 also wipes the colour,
        // while a small product that rounds to 0 keeps it.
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
        // The colour bytes under zero alpha are ignored: the pixel becomes plain white.
        if (a == 0) {
            p = 0xFFFFFFFFu;
            return;
        }
        uint32_t out = 0xFF000000u;
        for (int32_t shift = 0; shift < 24; shift += 8)
            out |= overWhite((p >> shift) & 0xFF, a) << shift;
        p = out;
    }
};

// Turns the white part of a colour into transparency: composited back over white it shows as before.
struct TPixelOpTransparent {
    void operator()(uint32_t& p, uint32_t m) const
    {
        if (m != 0)
            p = whitePartToAlpha(p);
    }
};

// Pixels outside the selection must be cleared, yet the tile walk skips absent selection tiles of
// fill 0; preparing the selection makes them present.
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
    // Empty pixels turn white here, so the whole layer is walked and its absent tiles are created
    // first.
    applyPixelOp(*this, layer, TPixelOpOpaque{}, true, false, pixelOpJobThreshold);
}

void CFilterApplier::transparent32(CImageTile<CImage32>& layer) const
{
    applyPixelOp(*this, layer, TPixelOpTransparent{}, false, false, pixelOpJobThreshold);
}

} // namespace tolv
