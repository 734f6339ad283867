#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/point2.h"

namespace tolv {

// Thin previews of a tool drag (lines, ellipse boxes, single pixels) in view pixels, collected
// by the tools and painted over the view by the overlay stage, which then empties the lists.
// Lines and ellipses come in two tones, a black one beside a white one, so that they show on
// any picture. GUI thread only.
struct TOverlayPoint {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t colour = 0;
};

struct TOverlayLine {
    int32_t x0 = 0;
    int32_t y0 = 0;
    int32_t x1 = 0;
    int32_t y1 = 0;
    uint32_t colour = 0;
};

// The ellipse inscribed in the box.
struct TOverlayEllipse {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    uint32_t colour = 0;
};

struct TOverlayLists {
    std::vector<TOverlayPoint> points;
    std::vector<TOverlayLine> lines;
    std::vector<TOverlayEllipse> ellipses;
};

// The process-wide lists.
TOverlayLists& overlayLists();
// Empties the three lists, keeping their storage.
void clearOverlay();
// A black line, then a white one a pixel below it (mostly horizontal lines) or to its right.
void addOverlayLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The box of the two corners as a white ellipse and a black one a pixel down and right; nothing
// for a box without width or height.
void addOverlayEllipse(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// The four sides as lines: top, bottom, left, right.
void addOverlayRect(int32_t x, int32_t y, int32_t w, int32_t h);
// Every segment as lines shifted a pixel right and down, then every segment again in place;
// nothing for fewer than two points.
void addOverlayPolyline(const TPointList& path);
void addOverlayPoint(int32_t x, int32_t y, uint32_t colour);

} // namespace tolv
