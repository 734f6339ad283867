/*
 * Paints a texture over one target image, walking a 16.16 position through the texture for the
 * target's pixels. The three fill entry points differ in texture depth and share one template,
 * which gets the mapping from computeMapping, builds a job per target tile with its own start
 * position and hands the jobs to the parallel for-each. A job takes a pixel through selection
 * coverage, texel lookup, optional hue shift and the blend for its pair of depths. Jobs write to
 * separate tiles and only read what they share, so they need no order among themselves.
 */
#include "engine/edit/texture_fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/pixel/bilinear_mix.h"
#include "engine/pixel/colour_model.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

// Turns pixel coordinates into tile columns and rows, so it has to agree with the tile side of
// CImageTile.
constexpr int32_t textureTileSide = 128;
// Texel count from which no shifted copy is made: 255 x 257 = 65535 texels are copied, 256 x 256 =
// 65536 are shifted during the fill. needsPerPixelHueShift states the same border as above 65535,
// so the two must change together.
constexpr int64_t textureHueCopyLimit = 65536;

// One target tile's share of a texture fill. Positions are kept in 64 bits so that large
// canvases, offsets and zooms cannot wrap them around.
struct TTextureFillJob {
    int64_t duDx = 0;
    int64_t dvDx = 0;
    // Texture position of the tile's first pixel, before the whole-texel offsets are added.
    int64_t u = 0;
    int64_t v = 0;
    int64_t duDy = 0;
    int64_t dvDy = 0;
    int32_t texOffsetX = 0;
    int32_t texOffsetY = 0;
    // One of the three tile pointers is set, and it decides how texturePaint writes.
    CImage32* tile32 = nullptr;
    CImage8* tile8 = nullptr;
    CImage1* tile1 = nullptr;
    const CImageTile<CImage8>* mask = nullptr;
    // At least 1 in both directions, because wrapping divides by them.
    int32_t textureW = 1;
    int32_t textureH = 1;
    // Target pixel of the tile's top left corner.
    int32_t tileX = 0;
    int32_t tileY = 0;
    // The part of the tile inside the target image.
    int32_t columns = textureTileSide;
    int32_t rows = textureTileSide;
    // Borrowed, like the texture, mask and parameters: they have to outlive the run.
    const TDither* dither = nullptr;
    const TTextureFillParam* param = nullptr;
    const void* texture = nullptr;
    bool hueEachPixel = false;
};

// a x b / 255 rounded the engine's way; a scaling by 255 is exact.
inline uint32_t textureMul(uint32_t a, uint32_t b)
{
    if (a == 255)
        return b;
    // The shifts give the quotient rounded down without a division: 128 and 200 give 100, a
    // product of 254 gives 0 and one of 255 gives 1.
    const uint32_t p = a * b + 1;
    return (p + (p >> 8)) >> 8;
}

inline int64_t textureWrapIndex(int64_t n, int64_t size)
{
    // The remainder keeps the sign of n, so negative positions are lifted by one size: -1 in a
    // width of 10 becomes 9. The size must be positive.
    const int64_t r = n % size;
    return r < 0 ? r + size : r;
}

int32_t textureTrunc(double v)
{
    // Converting a double outside the int32 range is undefined, so such values saturate. The
    // negated test also catches NaN, which ends up as INT32_MIN.
    if (!(v > -2147483648.0 && v < 2147483648.0))
        return v > 0 ? INT32_MAX : INT32_MIN;
    return int32_t(v);
}

uint32_t textureShiftHue(uint32_t texel, double shift)
{
    double hue = 0.0;
    double lightness = 0.0;
    double saturation = 0.0;
    pixelToHsl(texel, hue, lightness, saturation);
    uint32_t out = 0;
    hslToPixel(hue + shift, lightness, saturation, &out);
    // Only the colour bytes come from the conversion; the texel keeps its own alpha.
    return (out & 0x00ffffffu) | (texel & 0xff000000u);
}

// Collects the four texels around a position in the order upper left, upper right, lower left,
// lower right, which the bilinear mix is given as is.
template <class Texture>
void textureBlock2x2(const Texture& texture, int64_t u, int64_t v, typename Texture::Pixel* p)
{
    const int64_t w = std::max(1, texture.width());
    const int64_t h = std::max(1, texture.height());
    // One remainder per axis: the right and lower neighbours wrap to 0 past the last texel.
    const int32_t x0 = int32_t(textureWrapIndex(u >> 16, w));
    // In a width of 4, texel 7 wraps to 3 and its right neighbour is 0. In a width of 1 both are
    // 0.
    const int32_t x1 = x0 + 1 == w ? 0 : x0 + 1;
    const int32_t y0 = int32_t(textureWrapIndex(v >> 16, h));
    const int32_t y1 = y0 + 1 == h ? 0 : y0 + 1;
    if constexpr (Texture::isDepth32) {
        p[0] = texture.getPixel32(x0, y0);
        p[1] = texture.getPixel32(x1, y0);
        p[2] = texture.getPixel32(x0, y1);
        p[3] = texture.getPixel32(x1, y1);
    } else {
        p[0] = texture.getPixel8(x0, y0);
        p[1] = texture.getPixel8(x1, y0);
        p[2] = texture.getPixel8(x0, y1);
        p[3] = texture.getPixel8(x1, y1);
    }
}

bool textureFits32(int64_t v)
{
    // sampleBilinear takes 32-bit positions; a larger one cut down to that would land somewhere
    // else in the texture.
    return v >= INT32_MIN && v <= INT32_MAX;
}

// The texel under the 16.16 position, false when the pixel is to be left alone.
template <class Texture>
bool textureTexel(const TTextureFillJob& job, const Texture& texture, int64_t u, int64_t v, uint32_t& texel)
{
    const TTextureFillParam& param = *job.param;
    // 1-bit textures have no smooth branch and use the nearest texel even when smooth is set.
    if constexpr (!Texture::isDepth1) {
        if (param.smooth) {
            // The offset is in whole texels, so it is brought to 16.16 first: position 98304 (1.5)
            // with offset 2 becomes 229376 (3.5).
            const int64_t su = u + int64_t(job.texOffsetX) * 65536;
            const int64_t sv = v + int64_t(job.texOffsetY) * 65536;
            if (param.wrap) {
                texel = sampleBilinearWrap(texture, su, sv);
                return true;
            }
            if (!textureFits32(su) || !textureFits32(sv))
                return false;
            typename Texture::Pixel sample = 0;
            if (!texture.sampleBilinear(int32_t(su), int32_t(sv), sample))
                return false;
            texel = sample;
            return true;
        }
    }
    // The shift rounds down, so a position just below 0 belongs to texel -1 and not to texel 0.
    // Without wrapping it is then rejected as outside.
    int64_t tx = job.texOffsetX + (u >> 16);
    int64_t ty = job.texOffsetY + (v >> 16);
    if (param.wrap) {
        tx = textureWrapIndex(tx, job.textureW);
        ty = textureWrapIndex(ty, job.textureH);
    } else if (tx < 0 || ty < 0 || tx >= job.textureW || ty >= job.textureH) {
        return false;
    }
    if constexpr (Texture::isDepth32)
        texel = texture.getPixel32(int32_t(tx), int32_t(ty));
    else if constexpr (Texture::isDepth8)
        texel = texture.getPixel8(int32_t(tx), int32_t(ty));
    else
        texel = texture.getPixel1(int32_t(tx), int32_t(ty));
    return true;
}

uint32_t textureThreshold(uint32_t k)
{
    return k >= 128 ? 255 : 0;
}

// One texel painted at tile pixel (j, i), target pixel (x, y), with coverage g.
template <class Texture>
void texturePaint(const TTextureFillJob& job, uint32_t texel, uint32_t g, int32_t j, int32_t i, int32_t x, int32_t y)
{
    const TTextureFillParam& param = *job.param;
    const uint32_t op = uint32_t(std::clamp(param.opacity, 0, 255));
    if constexpr (Texture::isDepth32) {
        const uint32_t alpha = texel >> 24;
        const uint32_t ink = 255 - uint32_t(luminance(&texel));
        // The texel goes to the blend with its own alpha, so k holds only opacity and selection
        // coverage.
        if (job.tile32) {
            const uint8_t k = uint8_t(textureMul(op, g));
            if (param.keepAlpha)
                job.tile32->blendPixelNormal(j, i, texel, k);
            else
                job.tile32->blendPixel(j, i, texel, k);
        } else if (job.tile8) {
            uint32_t value = ink;
            // An 8-bit tile receives just an ink byte, so the texel's alpha has to enter the
            // coverage here.
            uint32_t k = textureMul(op, textureMul(alpha, g));
            if (param.threshold) {
                value = textureThreshold(value);
                // Value and coverage are cut separately: at full opacity and selection, a dark
                // texel of alpha 100 gets coverage 0 and leaves the pixel as it was.
                k = textureThreshold(k);
            }
            job.tile8->blendPixel(j, i, uint8_t(value), uint8_t(k));
        } else if (textureMul(op, textureMul(alpha, g)) >= 128) {
            // Coverage decides whether the pixel is written, the dither which bit. Light texels
            // can therefore clear pixels that were set.
            job.tile1->setPixel(j, i, job.dither->isSet(x, y, int32_t(ink)) ? 1 : 0);
        }
        return;
    }
    // 8-bit textures cover by their value, 1-bit ones fully.
    const uint32_t cover = Texture::isDepth8 ? textureMul(texel, textureMul(op, g)) : textureMul(op, g);
    // Ink textures have no colour of their own and paint opaque black at the coverage. An 8-bit
    // texel of 200 at opacity 128 and full selection covers with 100.
    if (job.tile32) {
        job.tile32->blendPixel(j, i, 0xff000000u, uint8_t(cover));
    } else if (job.tile8) {
        job.tile8->blendPixel(j, i, 255, uint8_t(param.threshold ? textureThreshold(cover) : cover));
    } else if (job.dither->isSet(x, y, int32_t(cover))) {
        // Here the dither judges the coverage and can only set: where it declines, the old bit
        // stays.
        job.tile1->setPixel(j, i, 1);
    }
}

// Job body for one tile; the item handed out by the for-each is the TTextureFillJob itself.
template <class Texture>
void textureFillTile(TParallelFuncParam* p)
{
    int32_t slot = 0;
    int32_t batch = 0;
    int32_t id = 0;
    TTextureFillJob& job = *static_cast<TTextureFillJob*>(p->get(slot, batch, id));
    const Texture& texture = *static_cast<const Texture*>(job.texture);
    const TTextureFillParam& param = *job.param;
    int64_t rowU = job.u;
    int64_t rowV = job.v;
    // The row start advances separately from the pixel position, so each row begins from the exact
    // down steps and not from where the previous row ended.
    for (int32_t i = 0; i < job.rows; ++i, rowU += job.duDy, rowV += job.dvDy) {
        int64_t u = rowU;
        int64_t v = rowV;
        const int32_t y = job.tileY + i;
        for (int32_t j = 0; j < job.columns; ++j, u += job.duDx, v += job.dvDx) {
            const int32_t x = job.tileX + j;
            uint32_t g = 255;
            if (job.mask) {
                // The mask lies in canvas space: with a layer offset of 30, target column 5 reads
                // mask column 35.
                g = job.mask->getPixel8(x + param.layerOffsetX, y + param.layerOffsetY);
                if (g == 0)
                    continue;
            }
            uint32_t texel = 0;
            if (!textureTexel(job, texture, u, v, texel))
                continue;
            if constexpr (Texture::isDepth32) {
                // Fully transparent texels paint nothing, and leaving early also spares them the
                // costly hue conversion.
                if ((texel >> 24) == 0)
                    continue;
                if (job.hueEachPixel)
                    texel = textureShiftHue(texel, param.hueShift);
            } else if (texel == 0) {
                // In an ink texture 0 means no coverage, so the pixel is left alone and not
                // whitened.
                continue;
            }
            texturePaint<Texture>(job, texel, g, j, i, x, y);
        }
    }
}

template <class Texture>
void textureFillRun(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, CImageTile<CImage1>* target1,
                    const TRect& rect, const CImageTile<CImage8>* mask, const Texture& texture,
                    const TTextureFillParam& param, const TDither& dither, bool hueEachPixel)
{
    const int32_t w = std::max(1, texture.width());
    const int32_t h = std::max(1, texture.height());
    int32_t uOrigin = 0;
    int32_t vOrigin = 0;
    int32_t duDx = 0;
    int32_t dvDx = 0;
    int32_t duDy = 0;
    int32_t dvDy = 0;
    int32_t texOffsetX = 0;
    int32_t texOffsetY = 0;
    param.computeMapping(w, h, uOrigin, vOrigin, duDx, dvDx, duDy, dvDy, texOffsetX, texOffsetY);
    if (rect.w <= 0 || rect.h <= 0)
        return;
    const int32_t targetW = target32 ? target32->width() : target8 ? target8->width() : target1 ? target1->width() : 0;
    const int32_t targetH = target32 ? target32->height()
        : target8                    ? target8->height()
        : target1                    ? target1->height()
                                     : 0;
    const auto floorTile = [](int64_t v) {
        // Rounds down for negatives too: -1 and -128 give tile -1, -129 gives -2. Plain division
        // would put -1 in tile 0 and let a rectangle wholly left of the image touch its first
        // column.
        return int32_t(v >= 0 ? v / textureTileSide : -((-v + textureTileSide - 1) / textureTileSide));
    };
    // Only the low end is clamped; tiles past the right or lower edge are turned away by
    // containsTile below.
    const int32_t col0 = std::max(0, floorTile(rect.x));
    const int32_t row0 = std::max(0, floorTile(rect.y));
    // Taken from the last pixel inside: x 100 with width 28 ends at 127 and stays in column 0,
    // width 29 reaches column 1.
    const int32_t col1 = floorTile(int64_t(rect.x) + rect.w - 1);
    const int32_t row1 = floorTile(int64_t(rect.y) + rect.h - 1);
    std::vector<TTextureFillJob> jobs;
    for (int32_t row = row0; row <= row1; ++row)
        for (int32_t col = col0; col <= col1; ++col) {
            TTextureFillJob job;
            if (target32 && target32->containsTile(col, row))
                job.tile32 = target32->tileForWrite(col, row);
            else if (target8 && target8->containsTile(col, row))
                job.tile8 = target8->tileForWrite(col, row);
            else if (target1 && target1->containsTile(col, row))
                job.tile1 = target1->tileForWrite(col, row);
            if (!job.tile32 && !job.tile8 && !job.tile1)
                continue;
            job.tileX = col * textureTileSide;
            job.tileY = row * textureTileSide;
            // Cuts the tile at the image edge, not at the rectangle: a target 300 wide leaves 44
            // columns in tile column 2. Finer limits inside a tile come from the mask.
            job.columns = std::min(textureTileSide, targetW - job.tileX);
            job.rows = std::min(textureTileSide, targetH - job.tileY);
            job.duDx = duDx;
            job.dvDx = dvDx;
            job.duDy = duDy;
            job.dvDy = dvDy;
            // Computed straight from the origin, so neighbouring tiles join without a seam. At
            // zoom 2, unturned, the step is 32768 and tile column 1 starts 128 x 32768 = 4194304
            // further, which is 64 texels.
            job.u = int64_t(uOrigin) + int64_t(duDx) * job.tileX + int64_t(duDy) * job.tileY;
            job.v = int64_t(vOrigin) + int64_t(dvDx) * job.tileX + int64_t(dvDy) * job.tileY;
            job.texOffsetX = texOffsetX;
            job.texOffsetY = texOffsetY;
            job.mask = mask;
            job.textureW = w;
            job.textureH = h;
            job.dither = &dither;
            job.param = &param;
            job.texture = &texture;
            job.hueEachPixel = hueEachPixel;
            jobs.push_back(job);
        }
    std::vector<void*> items;
    items.reserve(jobs.size());
    // Addresses are taken only once the vector is complete, since push_back may move its elements.
    for (TTextureFillJob& job : jobs)
        items.push_back(&job);
    runParallelForEach(&textureFillTile<Texture>, items, param.progress);
}

} // namespace

void TTextureFillParam::computeMapping(int32_t w, int32_t h, int32_t& uOrigin, int32_t& vOrigin, int32_t& duDx,
                                       int32_t& dvDx, int32_t& duDy, int32_t& dvDy, int32_t& texOffsetX,
                                       int32_t& texOffsetY) const
{
    // The mapping leads from target to texture, so it uses the inverse turn and the inverse zoom.
    const double c = std::cos(-angle);
    const double s = std::sin(-angle);
    const double k = 1.0 / zoom;
    double ax = c * anchorX - s * anchorY;
    double ay = s * anchorX + c * anchorY;
    if (scale < 1.0) {
        ax *= scale;
        ay *= scale;
    }
    // Puts the texture's centre under the anchor. Unturned at zoom 2, with width 100 and anchor
    // 20, the origin is 50 - 10 = 40 texels; 20 pixels of half a texel then reach 50, the centre.
    uOrigin = textureTrunc((w * 0.5 - textureTrunc(ax * k)) * 65536);
    vOrigin = textureTrunc((h * 0.5 - textureTrunc(ay * k)) * 65536);
    texOffsetX = textureTrunc((c * offsetX - s * offsetY) * scale);
    texOffsetY = textureTrunc((c * offsetY + s * offsetX) * scale);
    const double stepC = c * k;
    const double stepS = s * k;
    duDx = textureTrunc(stepC * 65536);
    dvDx = textureTrunc(stepS * 65536);
    const double quarter = M_PI / 2;
    // The step down is the step right turned by a quarter, which keeps the texture square at any
    // angle.
    duDy = textureTrunc((stepC * std::cos(quarter) - stepS * std::sin(quarter)) * 65536);
    dvDy = textureTrunc((stepC * std::sin(quarter) + stepS * std::cos(quarter)) * 65536);
}

bool needsPerPixelHueShift(const CImageTile<CImage32>& texture, const TTextureFillParam& param)
{
    return param.hueShift != 0.0 && int64_t(texture.width()) * texture.height() > 65535;
}

bool makeHueShifted(CImageTile<CImage32>& out, const CImageTile<CImage32>& texture, const TTextureFillParam& param)
{
    // The product is formed in 64 bits, as two int32 sides could overflow.
    if (param.hueShift == 0.0 || int64_t(texture.width()) * texture.height() >= textureHueCopyLimit)
        return false;
    if (!out.resize(texture.width(), texture.height()))
        return false;
    for (int32_t y = 0; y < texture.height(); ++y)
        for (int32_t x = 0; x < texture.width(); ++x)
            out.setPixel(x, y, textureShiftHue(texture.getPixel32(x, y), param.hueShift));
    return true;
}

uint32_t sampleBilinearWrap(const CImageTile<CImage32>& texture, int64_t u, int64_t v)
{
    uint32_t p[4];
    textureBlock2x2(texture, u, v, p);
    return bilinearMixPixels(p, u, v);
}

uint8_t sampleBilinearWrap(const CImageTile<CImage8>& texture, int64_t u, int64_t v)
{
    uint8_t p[4];
    textureBlock2x2(texture, u, v, p);
    return bilinearMixBytes(p, u, v);
}

void fillWithTexture(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, CImageTile<CImage1>* target1,
                     const TRect& rect, const CImageTile<CImage8>* mask, const CImageTile<CImage32>& texture,
                     const TTextureFillParam& param, const TDither& dither)
{
    CImageTile<CImage32> shifted;
    if (makeHueShifted(shifted, texture, param)) {
        // The copy is already shifted, so the flag is false; otherwise the hue would turn twice.
        textureFillRun(target32, target8, target1, rect, mask, shifted, param, dither, false);
        return;
    }
    // Also reached when the copy could not be allocated. Testing the shift itself, not the texture
    // size, keeps the colours right in that case.
    textureFillRun(target32, target8, target1, rect, mask, texture, param, dither, param.hueShift != 0.0);
}

void fillWithTexture8(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, CImageTile<CImage1>* target1,
                      const TRect& rect, const CImageTile<CImage8>* mask, const CImageTile<CImage8>& texture,
                      const TTextureFillParam& param, const TDither& dither)
{
    textureFillRun(target32, target8, target1, rect, mask, texture, param, dither, false);
}

void fillWithTexture1(CImageTile<CImage32>* target32, CImageTile<CImage8>* target8, CImageTile<CImage1>* target1,
                      const TRect& rect, const CImageTile<CImage8>* mask, const CImageTile<CImage1>& texture,
                      const TTextureFillParam& param, const TDither& dither)
{
    textureFillRun(target32, target8, target1, rect, mask, texture, param, dither, false);
}

} // namespace tolv
