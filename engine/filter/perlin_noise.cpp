#include "engine/filter/noise_divisor.h"
#include "engine/filter/noise_param.h"
#include "engine/filter/noise_row.h"
#include "engine/filter/positional_tile_walk.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/div255.h"
#include "engine/pixel/pixel_bytes.h"
#include "engine/pixel/pixel_density.h"
#include "engine/pixel/tone_table.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace tolv {

namespace {

constexpr int32_t noiseMinimumThreads = 2;

constexpr int32_t noiseLevels = 256;

// The settings of a run, the level of each contrast step, and for the copy write the colour of
// each level: the back colour with the fore colour over it, which depends on nothing else.
struct TNoiseWriter {
    const TNoiseParam& param;
    uint8_t levels[noiseLevels] = {};
    uint32_t copyColours[noiseLevels] = {};

    explicit TNoiseWriter(const TNoiseParam& given) : param(given)
    {
        for (int32_t step = 0; step < noiseLevels; ++step)
            levels[step] = param.levelOfStep(step);
        if (param.writeType != 0)
            return;
        for (int32_t t = 0; t < noiseLevels; ++t) {
            uint32_t fore = param.foreColor;
            copyColours[t] = param.backColor;
            blendPixelNormal(pixelBytes(&copyColours[t]), pixelBytes(&fore), uint8_t(t));
        }
    }
};

// The copy write on one pixel at level t; it does not read the pixel.
void noiseCopy(uint32_t& p, uint32_t t, const TNoiseWriter& writer)
{
    p = writer.copyColours[t];
}

void noiseCopy(uint8_t& v, uint32_t t, const TNoiseWriter&)
{
    v = uint8_t(t);
}

// The write types on one pixel at level t.
void noiseWrite(uint32_t& p, uint32_t t, const TNoiseWriter& writer)
{
    const TNoiseParam& param = writer.param;
    if (param.writeType == 0) {
        noiseCopy(p, t, writer);
        return;
    }
    const uint32_t a = p >> 24;
    switch (param.writeType) {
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

void noiseWrite(uint8_t& v, uint32_t t, const TNoiseWriter& writer)
{
    switch (writer.param.writeType) {
    case 0:
    case 4:
        noiseCopy(v, t, writer);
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

// Points the whole-row noise takes at once: a run of this many pixels shares the work on each
// octave's y and z.
constexpr int32_t noiseRowPoints = noiseRowSharedPoints;
static_assert(noiseRowPoints % tileSide == 0);

// The writes on a piece of a row at the contrast steps given. The copy write on a whole piece, the
// dialog's usual one, has a loop of its own: as far as the compiler knows a pixel store could change
// the write type, which would hold every write to reading it again.
template <class Pixel>
void noiseWritePiece(const TPositionalPiece<Pixel>& piece, const int32_t* steps, const TNoiseWriter& writer)
{
    Pixel* pixels = piece.pixels;
    const uint8_t* mask = piece.mask;
    if (writer.param.writeType == 0 && !mask) {
        for (int32_t i = 0; i < tileSide; ++i)
            noiseCopy(pixels[i], writer.levels[steps[i]], writer);
        return;
    }
    for (int32_t i = 0; i < tileSide; ++i)
        if (!mask || mask[i] != 0)
            noiseWrite(pixels[i], writer.levels[steps[i]], writer);
}

// A layer row through the whole-row noise, in runs of adjoining pieces: the positions as level()
// computes them, turned when the settings turn.
template <class Pixel>
void noiseRow(const TNoiseWriter& writer, const TNoiseParam::TTurn& turn, int32_t scale,
              std::span<const TPositionalPiece<Pixel>> pieces, int32_t y)
{
    const TNoiseParam& param = writer.param;
    const CNoiseDivisor denomX(param.denomX);
    const CNoiseDivisor denomY(param.denomY);
    double xs[noiseRowPoints];
    double ys[noiseRowPoints];
    double noise[noiseRowPoints];
    int32_t steps[noiseRowPoints];
    for (size_t first = 0; first < pieces.size();) {
        size_t last = first + 1;
        while (last < pieces.size() && pieces[last].x == pieces[last - 1].x + tileSide
               && int32_t(last - first) * tileSide < noiseRowPoints)
            ++last;
        const int32_t x0 = pieces[first].x;
        const int32_t count = int32_t(last - first) * tileSide;
        if (turn.turned) {
            const double py = double(int64_t(scale) * y);
            // The product of two doubles holding integers rounds as the converted 64-bit product
            // does; the loop on doubles is one the compiler vectorises.
            for (int32_t i = 0; i < count; ++i) {
                const double px = double(scale) * double(x0 + i);
                xs[i] = denomX.of(std::fabs(px * turn.c - py * turn.s));
                ys[i] = denomY.of(std::fabs(px * turn.s + py * turn.c));
            }
            fractalNoisePoints(xs, ys, count, param.zValue, param.octaves, param.persistence, noise);
        } else {
            // The same product of doubles as above, so that the divisions run several to a step.
            for (int32_t i = 0; i < count; ++i)
                xs[i] = denomX.of(double(scale) * double(x0 + i));
            fractalNoiseRow(xs, count, denomY.of(double(int64_t(scale) * y)), param.zValue, param.octaves,
                            param.persistence, noise);
        }
        // The steps of the run first, in a loop of their own that no pixel store holds up.
        for (int32_t i = 0; i < count; ++i)
            steps[i] = param.stepOfNoise(noise[i]);
        for (size_t k = first; k < last; ++k)
            noiseWritePiece(pieces[k], steps + (pieces[k].x - x0), writer);
        first = last;
    }
}

template <class TileImage>
void noiseRun(const CFilterApplier& applier, CImageTile<TileImage>& layer, const TNoiseParam& given)
{
    if (given.writeType < 0 || given.writeType > 5 || !std::isfinite(given.gamma) || given.gamma <= 0.0)
        return;
    TNoiseParam param = given;
    makeGammaTable(param.toneTable, param.gamma);
    const int32_t scale = applier.scale;
    // The rotation and whether the density is needed are the same for every pixel.
    const TNoiseParam::TTurn turn = param.turn();
    const bool density = param.readsDensity();
    const TNoiseWriter writer(param);
    // Without the selection moved onto the layer nothing may be written.
    if (param.rowsShareZ()) {
        runPositionalWideRows(
            applier, layer, noiseMinimumThreads, EShiftedSelectionFailure::stop,
            [&writer, &turn, scale](auto pieces, int32_t y) { noiseRow(writer, turn, scale, pieces, y); });
        return;
    }
    runPositionalTiles(applier, layer, noiseMinimumThreads, EShiftedSelectionFailure::stop,
                       [&param, &writer, &turn, scale, density](auto& p, int32_t x, int32_t y) {
                           noiseWrite(p, param.level(x, y, density ? noiseDensity(p) : 0, scale, turn), writer);
                       });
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
