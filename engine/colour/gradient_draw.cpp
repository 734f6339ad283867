/*
 * Paints a two-colour gradient pixel by pixel into a 32-bit image. drawGradient first has
 * CGradientLevels turn the start and end points into fixed terms; then, for each pixel the mask
 * lets through, levelAt gives the level that sets the colour mix or the opacity. prepare must
 * succeed before levelAt is used. Rows are finished in order, so a stop asked for by the progress
 * callback leaves the rows before it painted.
 */
#include "engine/colour/gradient_draw.h"

#include <cmath>

#include "engine/pixel/blend_pixel.h"
#include "engine/pixel/pixel_bytes.h"

namespace tolv {

namespace {

// Folds a level by the repeat mode: 0 clamp, 1 repeat, 2 mirror (every other period runs back).
int32_t gradientFoldLevel(int64_t level, int32_t repeat)
{
    // The masking holds for negative levels too: -1 gives 255.
    if (repeat == 1)
        return int32_t(level & 255);
    if (repeat == 2) {
        // Negative levels mirror around zero. Level 300 is 44 into the second period and gives
        // 211.
        const int64_t n = level < 0 ? -level : level;
        const int32_t v = int32_t(n & 255);
        return ((n / 256) & 1) ? 255 - v : v;
    }
    return level < 0 ? 0 : level > 255 ? 255 : int32_t(level);
}

// The level of every pixel: along the start-to-end direction in 16.16 fixed point (linear), or
// by the distance from the start point (radial); one length R from the start is level 256.
class CGradientLevels {
public:
    bool prepare(const TGradientParam& param)
    {
        // Points far beyond any canvas would overflow the fixed-point terms.
        constexpr double kFar = 1.0e9;
        // A negated test, so that a coordinate that is not a number fails as well.
        if (!(std::fabs(param.startX) <= kFar && std::fabs(param.startY) <= kFar && std::fabs(param.endX) <= kFar
              && std::fabs(param.endY) <= kFar))
            return false;
        const double dx = param.endX - param.startX;
        const double dy = param.endY - param.startY;
        const double sum = dx * dx + dy * dy;
        if (sum < 1.0)
            return false;
        // At least 1 after the check above, so the divisions by it and by radius_ are defined.
        radiusSq_ = int64_t(sum);
        radius_ = std::sqrt(double(radiusSq_));
        startX_ = param.startX;
        startY_ = param.startY;
        shape_ = param.shape;
        repeat_ = param.repeat;
        // Start point to the origin, the direction onto the x axis, one length R to 1.0.
        const double angle = std::atan2(dy, dx);
        const double c = std::cos(angle) / radius_;
        const double s = std::sin(angle) / radius_;
        a_ = int64_t(c * 65536.0);
        b_ = int64_t(s * 65536.0);
        // Moves the start point to level 0. From (0, 0) to (100, 0) a_ is 655, and x = 50 gives
        // 32750 >> 8 = 127.
        t_ = int64_t(-(startX_ * c + startY_ * s) * 65536.0);
        return true;
    }

    int32_t levelAt(int32_t x, int32_t y) const
    {
        if (shape_ != 1)
            return gradientFoldLevel((a_ * x + b_ * y + t_) >> 8, repeat_);
        const int64_t dx = int64_t(x - startX_);
        const int64_t dy = int64_t(y - startY_);
        const int64_t distSq = dx * dx + dy * dy;
        // Clamping works on whole squares, so the level grows with the squared distance: with a
        // radius of 100, distance 50 gives 63, where the repeating modes give 127.
        if (repeat_ != 1 && repeat_ != 2)
            return distSq >= radiusSq_ ? 255 : int32_t(255 * distSq / radiusSq_);
        return gradientFoldLevel(int64_t(std::sqrt(double(distSq)) * 255.0 / radius_), repeat_);
    }

private:
    double startX_ = 0;
    double startY_ = 0;
    int64_t radiusSq_ = 1;
    double radius_ = 1;
    int32_t shape_ = 0;
    int32_t repeat_ = 0;
    int64_t a_ = 0;
    int64_t b_ = 0;
    int64_t t_ = 0;
};

} // namespace

bool drawGradient(CImage32& image, const CImageTile<CImage8>* mask, const TRect& rect, int32_t maskX, int32_t maskY,
                  const TGradientParam& param, uint32_t colour1, uint32_t colour2, int32_t colourKind,
                  ProgressCallback progress)
{
    TRect area = rect;
    if (param.flag)
        intersectRect(area, rect, TRect(0, 0, image.width, image.height));
    CGradientLevels levels;
    if (!levels.prepare(param))
        return false;
    for (int32_t row = 0; row < area.h; ++row) {
        const int32_t y = area.y + row;
        for (int32_t x = area.x; x < area.x + area.w; ++x) {
            const int32_t cover = mask ? mask->getPixel8(x + maskX, y + maskY) : 255;
            if (cover == 0)
                continue;
            const int32_t level = levels.levelAt(x, y);
            // Set anew for each pixel, since the blend below writes into it.
            uint32_t colour = colour1;
            int32_t opacity = cover;
            // Kinds 1 and 2 scale the mask value instead: level 55 under cover 128 gives 200 * 128
            // / 255 = 100 for kind 1.
            if (colourKind == 0)
                blendPixelNormal(pixelBytes(&colour), pixelBytes(&colour2), uint8_t(level));
            else if (colourKind == 1)
                opacity = (255 - level) * cover / 255;
            else
                opacity = level * cover / 255;
            if (opacity == 0)
                continue;
            if (param.flag)
                image.blendPixelNormal(x, y, colour, uint8_t(opacity));
            else
                image.blendPixel(x, y, colour, uint8_t(opacity));
        }
        if (!reportProgress(progress, row + 1, area.h))
            return false;
    }
    return true;
}

} // namespace tolv
