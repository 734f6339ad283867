#pragma once

#include <cstdint>

#include "engine/geometry/point2.h"
#include "engine/material/material_placement.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/tile/image_tile.h"

namespace tolv {

// One material placed on a layer: a picture (type 0) or a comic panel frame drawn as a
// rectangle (type 1) or a polygon (type 2). The layer's material list creates and deletes it.
//
// An image material's picture is centred at (x, y), scaled by (scaleX, scaleY) and turned by
// the angle: a picture point (X, Y) from the picture's centre lies at
// (X scaleX cos - Y scaleY sin + x, X scaleX sin + Y scaleY cos + y).
class CMangaMaterial {
public:
    enum : uint32_t { typeImage = 0, typeRectFrame = 1, typePolygonFrame = 2 };

    CMangaMaterial() = default;
    CMangaMaterial(const CMangaMaterial&) = delete;
    CMangaMaterial& operator=(const CMangaMaterial&) = delete;

    void setImagePlacement(double x, double y, double scaleX, double scaleY, double angle);
    void setRect(double x0, double y0, double x1, double y1, int32_t width);
    void setPolygon(const TPointList& points, int32_t width);

    // A rectangle frame gets its corners ordered (x0 <= x1, y0 <= y1); the coordinates of a
    // frame are rounded to whole pixels, halves away from zero. Image materials stay.
    void normalize();
    bool isUntransformed() const;

    // Four corners: an image material's picture top-left, top-right, bottom-right, bottom-left
    // as placed; a rectangle frame's (x0, y0), (x1, y0), (x1, y1), (x0, y1); four (0, 0) else.
    void corners(TPoint2 out[4]) const;
    // The eight drag handles top-left, top-centre, top-right, right-middle, bottom-right,
    // bottom-centre, bottom-left, left-middle of an image material or a rectangle frame;
    // empty for a polygon frame.
    TPointList handlePoints() const;
    // The lowest point on the canvas (largest y) of the corners or the polygon; the earlier
    // point on a tie; (0, 0) when there is none.
    TPoint2 bottomPoint() const;
    // Mean of the corners or of the polygon's points; (0, 0) for an empty polygon.
    TPoint2 center() const;
    // The scale that puts the picture's corner on (x, y): the point's distances from the centre
    // over the picture's half width and height. A picture side of 0 gives a factor of 1.
    void stretchFactors(double x, double y, double& fx, double& fy) const;

    // The picture's pixel under the layer point (the slot's fill where no tile is allocated);
    // 0 off the picture, for frames and for a zero scale.
    uint32_t pickColor(double x, double y) const;
    // Whether the layer point lies inside the corners (types 0 and 1) or the polygon (type 2),
    // each tested as a convex outline.
    bool hitTest(double x, double y) const;
    // Bytes of the allocated tiles of the picture and its reduced levels.
    int64_t tileMemory() const;

    // The picture of an image material; empty for frames.
    CImageTile<CImage32> image;
    // Level 0 is image.
    CMipmapTile pyramid{&image};
    uint32_t type = typeImage;
    TMaterialPlacement placement;
};

} // namespace tolv
