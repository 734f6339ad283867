/*
 * Smudges by blending a shifted copy of a source image into the destination under a round dab. For
 * each pixel, smudgeDabRows builds a weight from the opacity or falloff table, then the mask, then
 * the edge cover, and passes it with both pixels to a mix function for the depth. Rows are
 * fetched, changed in the row buffer and written back one at a time.
 */
#include "engine/tileops/smudge_dab.h"

#include <algorithm>
#include <cstdlib>

#include "engine/pixel/radial_falloff.h"
#include "engine/tileops/dab_sub_samples.h"

namespace tolv {

namespace {

int64_t smudgeSquare(int64_t v)
{
    return v * v;
}

// The rounding of a 16-bit product back to 16 bits.
uint64_t smudgeRound16(uint64_t x)
{
    return (x + (x >> 16) + 1) >> 16;
}

// Positions outside the source take its nearest edge pixel. The clamp needs a source of at least 1
// x 1, which smudgeDabRows checks first; where there is no stored pixel, the fill value stands in.
template <class TileImage>
typename CImageTile<TileImage>::Pixel smudgeSource(const CImageTile<TileImage>& src, int64_t x, int64_t y)
{
    const int32_t cx = int32_t(std::clamp<int64_t>(x, 0, src.width() - 1));
    const int32_t cy = int32_t(std::clamp<int64_t>(y, 0, src.height() - 1));
    typename CImageTile<TileImage>::Pixel fill{};
    const auto* p = src.pixelAndFill(cx, cy, fill);
    return p ? *p : fill;
}

// The weight must not exceed 65535, or 65535 - weight would wrap; the caller caps it. Weight 0
// gives d back exactly and 65535 gives s. The unused flag only matches the signature of
// smudgeMix64.
uint16_t smudgeMix16(uint16_t d, uint16_t s, uint32_t weight, bool)
{
    const uint64_t a = uint64_t(65535 - weight) * d + uint64_t(weight) * s;
    return uint16_t((a + (a >> 16) + 1) >> 16);
}

// Alpha sits in the top 16 bits, and the three channels below it are mixed by alpha-over. With
// both alphas 65535 and weight 32768, as is 32768 and ao 65535, so a channel going from 0 to 65535
// becomes 32768.
uint64_t smudgeMix64(uint64_t d, uint64_t s, uint32_t weight, bool protectAlpha)
{
    const uint64_t sa = s >> 48;
    const uint64_t da = d >> 48;
    const uint64_t as = smudgeRound16(sa * weight);
    const uint64_t ao = as + da - as * da / 65535;
    // ao is 0 only when both alphas contribute nothing; leaving here also keeps the division below
    // from dividing by zero.
    if (ao == 0)
        return d;
    uint64_t out = 0;
    for (int32_t shift = 0; shift < 48; shift += 16) {
        const uint64_t sc = (s >> shift) & 0xffff;
        const uint64_t dc = (d >> shift) & 0xffff;
        // Equal channels are passed through, so the truncating divisions cannot darken a flat
        // colour over repeated dabs.
        const uint64_t c = sc == dc ? dc : (sc * as + dc * da * (65535 - as) / 65535) / ao;
        out |= std::min<uint64_t>(c, 0xffff) << shift;
    }
    uint64_t alpha = da;
    if (!protectAlpha)
        alpha = smudgeRound16((65535 - weight) * da + uint64_t(weight) * sa);
    return out | std::min<uint64_t>(alpha, 0xffff) << 48;
}

template <class TileImage, class Record, class Mix>
bool smudgeDabRows(CImageTile<TileImage>& dst, const CImageTile<CImage8>* mask, const CImageTile<TileImage>& src,
                   int32_t sx, int32_t sy, int32_t maskDx, int32_t maskDy, double cx, double cy, double r,
                   const Record& param, bool protectAlpha, Mix mix)
{
    TRect square;
    if (!clipDabSquare(cx, cy, r, dst.width(), dst.height(), square) || src.width() <= 0 || src.height() <= 0)
        return false;

    // Distances are compared as squares in eighths of a pixel: r = 10 gives c = 80 * 80 = 6400 and
    // inner = 64 * 64 = 4096.
    const int64_t c = smudgeSquare(int64_t(8 * r));
    const int64_t inner = r > 2 ? smudgeSquare(int64_t(8 * (r - 2))) : 0;
    const bool small = r <= 3.0;
    const int64_t scale = int64_t(4 * r);
    const int64_t c8x = int64_t(8 * cx);
    const int64_t c8y = int64_t(8 * cy);
    const TDabSubSamples samples(param, cx, cy, r);
    const uint32_t strength = param.opacity;
    int32_t* table = param.falloff ? makeRadialFalloff(r, int32_t(strength), param.hardness) : nullptr;
    const int64_t icx = int64_t(cx);
    const int64_t icy = int64_t(cy);

    for (int32_t y = square.y; y < square.y + square.h; ++y) {
        if (mask && (int64_t(y) + maskDy < 0 || int64_t(y) + maskDy >= mask->height()))
            continue;
        auto* row = dst.readRow(square.x, y, square.w);
        if (!row)
            continue;
        for (int32_t x = square.x; x < square.x + square.w; ++x) {
            int64_t weight = strength;
            bool needCover = false;
            if (!table) {
                if (small) {
                    needCover = true;
                } else {
                    const int64_t tx = int64_t(x) * 8 - c8x;
                    const int64_t ty = int64_t(y) * 8 - c8y;
                    // A top-left corner nearer than r - 2 puts the whole pixel inside the disc,
                    // its diagonal being under 1.5 pixels, so the corner tests are skipped.
                    // Otherwise four corners inside mean full weight, none means no change, and
                    // anything between needs the edge cover.
                    if (smudgeSquare(tx) + smudgeSquare(ty) >= inner) {
                        const int32_t corners = (smudgeSquare(tx) + smudgeSquare(ty) < c)
                            + (smudgeSquare(tx + 8) + smudgeSquare(ty) < c)
                            + (smudgeSquare(tx) + smudgeSquare(ty + 8) < c)
                            + (smudgeSquare(tx + 8) + smudgeSquare(ty + 8) < c);
                        if (corners == 0)
                            continue;
                        needCover = corners != 4;
                    }
                }
            } else {
                // The falloff is measured from the pixel centre, hence the 4 eighths. c >> 8 is 0
                // for radii below 2, and the test keeps it from becoming a divisor.
                const int64_t d = smudgeSquare(c8x - int64_t(x) * 8 - 4) + smudgeSquare(c8y - int64_t(y) * 8 - 4);
                if (d >= c || (c >> 8) == 0)
                    continue;
                // Maps the squared distance to 0 .. scale: for r = 10, d = 3200 gives 12 * 40 / 25
                // = 19.
                weight = table[(d >> 8) * scale / (c >> 8)];
                if (weight == 0)
                    continue;
                needCover = small;
            }
            if (mask) {
                const int64_t mx = int64_t(x) + maskDx;
                if (mx < 0 || mx >= mask->width())
                    continue;
                const uint32_t m = mask->getPixel8(int32_t(mx), y + maskDy);
                if (m == 0)
                    continue;
                weight = (m * (weight + 1)) >> 8;
            }
            // The destination pixel at the truncated centre reads (sx, sy): with cx = 100.7 and sx
            // = 90, x = 103 reads column 93.
            const auto source = smudgeSource(src, sx + x - icx, sy + y - icy);
            if (needCover) {
                // A negative cover skips the pixel; otherwise 255 keeps the weight whole.
                const int64_t cover = samples.edgeCover(x, y, param.antialias);
                if (cover < 0)
                    continue;
                weight = weight * cover / 255;
            }
            // The row buffer holds every pixel at its own x.
            row[x] = mix(row[x], source, uint32_t(std::min<int64_t>(weight, 65535)), protectAlpha);
        }
        dst.writeRow(square.x, y, square.w);
    }
    // The table belongs to this function; without falloff it is null, which free accepts.
    std::free(table);
    return true;
}

} // namespace

bool smudgeDab(CImageTile<CImage16>& dst, const CImageTile<CImage8>* mask, const CImageTile<CImage16>& src, int32_t sx,
               int32_t sy, int32_t maskDx, int32_t maskDy, double cx, double cy, double r, const TDabParam16& param)
{
    return smudgeDabRows(dst, mask, src, sx, sy, maskDx, maskDy, cx, cy, r, param, false, smudgeMix16);
}

bool smudgeDab(CImageTile<CImage64>& dst, const CImageTile<CImage8>* mask, const CImageTile<CImage64>& src, int32_t sx,
               int32_t sy, int32_t maskDx, int32_t maskDy, double cx, double cy, double r, const TDabParam64& param,
               bool protectAlpha)
{
    // Without inlineOver nothing is drawn, yet the result is true, so true does not prove that
    // pixels changed.
    if (!param.inlineOver)
        return true;
    return smudgeDabRows(dst, mask, src, sx, sy, maskDx, maskDy, cx, cy, r, param, protectAlpha, smudgeMix64);
}

} // namespace tolv
