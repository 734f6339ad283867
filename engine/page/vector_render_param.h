#pragma once

#include <cstdint>
#include <vector>

#include "engine/geometry/point2.h"

namespace tolv {

// How one vector object is drawn into a target image: target = offset + document point x scale.
struct TVectorRenderParam {
    double offsetX = 0.0;
    double offsetY = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    // The layer's anti-aliasing: 0 each object's own, 1 on, 2 off.
    int32_t aa = 0;
    // Set for the finished picture: non-printing guide marks are left out.
    uint8_t finalOutput = 1;
    // Set to leave text objects out.
    uint8_t excludeText = 0;
    // The selected point of the object, -1 for none.
    int32_t index = -1;
    // Set while the overlay shows handles: a 3D scene then collects its snapping guides.
    uint8_t showHandles = 0;
    // A pending move in document pixels that the offset does not hold yet; only the 3D scene's
    // window takes it, so that its origin in the document includes the move.
    double dragX = 0.0;
    double dragY = 0.0;
    // Show the spacing that neighbouring frames keep around this frame object, gapX and gapY
    // target pixels wide; index then names the inner outline's vertex to mark.
    uint8_t frameGuide = 0;
    int32_t gapX = 0;
    int32_t gapY = 0;
};

// The object's outline in the target's pixels, made by prepareRender for one target: the polygon
// a shape or polyline fills, or the frame of the first tile of image and text content.
struct TVectorRenderCache {
    TPointList outline;
    // The outline of a frame and the outline its line width inside it; the band between them is
    // filled.
    std::vector<TPointList> outlines;
};

// How renderToImage draws an object: image position = origin + (document point + move) x scale.
struct TVectorImageParam {
    double scaleX = 1.0;
    double scaleY = 1.0;
    double originX = 0.0;
    double originY = 0.0;
    // The layer's anti-aliasing, as in TVectorRenderParam.
    int32_t aa = 0;
    // Draw the non-printing marks (guides, handles) as well.
    uint8_t marks = 0;
    double moveX = 0.0;
    double moveY = 0.0;
    // Gaps between the frames of a comic frame set, in image pixels.
    double frameGapX = 0.0;
    double frameGapY = 0.0;
    int32_t selectedPoint = -1;
    uint8_t selected = 0;
};

} // namespace tolv
