/*
 * Turns an image into a brush tip with an ink mask and halved copies of both. The image is checked
 * and copied first, since mask and levels take their sizes from it; then each level is averaged
 * from the one before. The mask chain waits until the full-size mask is filled. A failed check or
 * allocation ends in the empty tip, so no half-built one remains.
 */
#include "engine/paint/brush_tip.h"

#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/pixel_value.h"

namespace tolv {

namespace {

int32_t brushTipLevelSide(int32_t side0, int32_t k)
{
    // A side of 70 gives 36, 18, 8, 4, 2, 2 and 1 for levels 1 to 7: 35 is odd and becomes 36,
    // while 0.54 truncates to 0 and is raised to 1.
    int32_t s = int32_t(side0 * (1.0 / double(1 << k)));
    if (s & 1)
        ++s;
    return s < 1 ? 1 : s;
}

// Every 2 x 2 block of the finer level whose right and lower neighbours exist goes to its
// half-position; zero averages leave the cleared target alone.
template <class Image>
void brushTipHalve(const Image& fine, Image& coarse)
{
    // An odd last row or column is left out. The coarse side may be one larger than half: from 70
    // to 36, columns 0..34 are visited and column 35 stays clear.
    for (int32_t y = 0; y + 1 < fine.height; y += 2) {
        for (int32_t x = 0; x + 1 < fine.width; x += 2) {
            const auto v = fine.average2x2Unchecked(x, y);
            if (v != 0)
                coarse.setPixel(x / 2, y / 2, v);
        }
    }
}

} // namespace

TBrushTip::TBrushTip()
{
    sizeLevels();
}

const CImage32& TBrushTip::colourLevel(int32_t k) const
{
    // Level k sits at index k - 1, because level 0 is the object itself. An index outside 1..7
    // gives the full-size image.
    return k <= 0 || k >= kLevels ? *this : colourLevels_[k - 1];
}

const CImage8& TBrushTip::maskLevel(int32_t k) const
{
    return k <= 0 || k >= kLevels ? inkMask_ : maskLevels_[k - 1];
}

bool TBrushTip::sizeLevels()
{
    bool ok = true;
    for (int32_t k = 1; k < kLevels; ++k) {
        const int32_t w = brushTipLevelSide(width, k);
        const int32_t h = brushTipLevelSide(height, k);
        // resize stands before ok so that the remaining levels are still sized after one fails.
        ok = colourLevels_[k - 1].resize(w, h) && ok;
        ok = maskLevels_[k - 1].resize(w, h) && ok;
        // Clearing is required: brushTipHalve skips zero averages and would leave old pixels
        // showing.
        colourLevels_[k - 1].fill(0);
        maskLevels_[k - 1].fill(0);
    }
    return ok;
}

void TBrushTip::clearToEmpty()
{
    hasTransparency_ = 0;
    resize(1, 1);
    fill(0);
    inkMask_.resize(1, 1);
    inkMask_.fill(0);
    sizeLevels();
}

bool TBrushTip::build(const CImage32* image)
{
    hasTransparency_ = 0;
    if (!image || !image->pixels || image->width < 1 || image->height < 1 || image->width > kMaxSide
        || image->height > kMaxSide) {
        clearToEmpty();
        return false;
    }
    // The order matters: sizeLevels reads the width and height that copyFrom has just set.
    if (!copyFrom(*image) || width != image->width || height != image->height
        || !inkMask_.resize(image->width, image->height) || inkMask_.width != image->width || !sizeLevels()) {
        clearToEmpty();
        return false;
    }
    for (int32_t k = 0; k + 1 < kLevels; ++k)
        brushTipHalve(colourLevel(k), colourLevels_[k]);

    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* row = rowRead(y);
        uint8_t* mask = inkMask_.rowWrite(y);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            if ((p >> 24) != 0xff)
                hasTransparency_ = 1;
            // Blending over opaque white folds alpha into darkness: opaque black gives 255, a
            // fully transparent pixel 0.
            uint32_t over = 0xffffffffu;
            blendPixelNormalAlpha(reinterpret_cast<uint8_t*>(&over), reinterpret_cast<const uint8_t*>(&p), 255);
            mask[x] = uint8_t(255 - luminance(&over));
        }
    }
    for (int32_t k = 0; k + 1 < kLevels; ++k)
        brushTipHalve(maskLevel(k), maskLevels_[k]);
    return true;
}

} // namespace tolv
