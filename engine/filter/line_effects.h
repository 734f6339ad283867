#pragma once

#include <cstdint>

#include "engine/base/progress.h"
#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// What the speed, focus and urchin line generators share: where to draw and how. Lines are
// polygons filled anti-aliased into every target that is set, in its colour or value. Each line
// takes its random numbers (randomUnit) in a fixed order, so one seed gives one picture.
struct TLineEffectParam {
    // A line whose two ends lie beyond the same side is not drawn; null draws every line.
    TRect cull;
    // In target pixels: when not null and anti-aliased, only the pixels inside it are drawn, each
    // as the whole drawing leaves it (a preview draws only what its view shows).
    TRect clip;
    // Coverage quality 4 instead of 1 (the preview's).
    uint8_t highQuality = 0;
    CImageTile<CImage32>* target32 = nullptr;
    CImageTile<CImage8>* target8 = nullptr;
    CImageTile<CImage1>* target1 = nullptr;
    uint32_t colour = 0;
    uint8_t value8 = 0;
    uint8_t value1 = 0;
    // When set, its content bounds replace the extent.
    const CImageTile<CImage8>* selection = nullptr;
    // Subtracted from the centre and a non-null cull rectangle: document to target pixels.
    int32_t offsetX = 0;
    int32_t offsetY = 0;
    ProgressCallback progress = nullptr;
    uint8_t antialias = 1;
    double length = 0.5;
    double lineWidth = 10.0;
    double density = 0.5;
    double lengthRandom = 0.1;
    double densityRandom = 0.2;
    double widthRandom = 0.0;
};

struct TSpeedLineParam : TLineEffectParam {
    // Radians; 0 runs left to right.
    double direction = 0.0;
};

struct TFocusLineParam : TLineEffectParam {
    // -0.75..0.75: below 0 narrows the ellipse across, above 0 along y.
    double aspect = 0.0;
};

struct TUrchinLineParam : TLineEffectParam {
    // Where along each spike (0 the outer end, 1 the inner) it is widest.
    double fadePos = 0.5;
    double offsetRandom = 0.0;
};

// The target pixels a view shows of a drawing at scale: the visible document rectangle moved by the
// target's offset, scaled, and grown by lineEffectViewPad pixels for the view's sampling between
// pixels.
inline constexpr int32_t lineEffectViewPad = 2;
TRect lineEffectViewClip(const TRect& visible, int32_t offsetX, int32_t offsetY, double scale);

// Largest distance from (x, y) to the four corners of the rectangle.
double maxCornerDistance(double x, double y, const TRect& rect);

// Parallel wedges across the extent along the direction, wide end first.
void drawSpeedLines(TSpeedLineParam& param, TRect extent, double scale);
void drawSpeedLines32(TSpeedLineParam& param, CImageTile<CImage32>& target, const TRect& extent, double scale,
                      uint32_t colour);
void drawSpeedLines8(TSpeedLineParam& param, CImageTile<CImage8>& target, const TRect& extent, double scale,
                     uint8_t value);
void drawSpeedLines1(TSpeedLineParam& param, CImageTile<CImage1>& target, const TRect& extent, double scale,
                     uint8_t value);
// Wedges from an outer ellipse toward the centre.
void drawFocusLines(TFocusLineParam& param, TRect extent, double scale, double cx, double cy);
void drawFocusLines32(TFocusLineParam& param, CImageTile<CImage32>& target, const TRect& extent, double scale,
                      double cx, double cy, uint32_t colour);
void drawFocusLines8(TFocusLineParam& param, CImageTile<CImage8>& target, const TRect& extent, double scale, double cx,
                     double cy, uint8_t value);
void drawFocusLines1(TFocusLineParam& param, CImageTile<CImage1>& target, const TRect& extent, double scale, double cx,
                     double cy, uint8_t value);
// Spindles radiating along an elliptic ring about the centre.
void drawUrchinLines(TUrchinLineParam& param, TRect extent, double scale, double cx, double cy);
void drawUrchinLines32(TUrchinLineParam& param, CImageTile<CImage32>& target, const TRect& extent, double scale,
                       double cx, double cy, uint32_t colour);
void drawUrchinLines8(TUrchinLineParam& param, CImageTile<CImage8>& target, const TRect& extent, double scale,
                      double cx, double cy, uint8_t value);
void drawUrchinLines1(TUrchinLineParam& param, CImageTile<CImage1>& target, const TRect& extent, double scale,
                      double cx, double cy, uint8_t value);

} // namespace tolv
