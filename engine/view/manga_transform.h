#pragma once

#include <cstdint>
#include <vector>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_pyramid.h"
#include "engine/tile/image_tile.h"
#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"

namespace tolv {

class CMangaLayer;

// The floating selection or layer transform of the move and transform tools, as the view reads
// it: the lifted pixels with their reduced levels and where the tool currently puts them. The
// tools fill it; the view only draws it.
class CMangaTransform {
public:
    static constexpr int32_t modeNormal = 0;
    static constexpr int32_t modeFree = 1;
    static constexpr int32_t modeMesh = 2;

    CMangaTransform() = default;
    CMangaTransform(const CMangaTransform&) = delete;
    CMangaTransform& operator=(const CMangaTransform&) = delete;

    // A free transform is in progress.
    bool isActive() const { return active != 0; }
    // A floating move is in progress.
    bool isMoving() const { return moving != 0; }
    bool isNormalMode() const { return mode == modeNormal; }
    bool isFreeMode() const { return mode == modeFree; }
    bool isMeshMode() const { return mode == modeMesh; }
    bool getFlip() const { return flip != 0; }
    double getAngle() const { return angle; }
    // The translation, in whole pixels (floor(t + 0.5)) when the scale is exactly 1 x 1 or
    // snapping is on, else as stored.
    void getTranslation(double& x, double& y) const;
    // Corner i (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left; clamped) in document
    // coordinates.
    TPoint2 getCorner(int32_t i) const;
    // The eight frame points in order round the frame: each corner followed by the middle of the
    // edge to the next corner. The list is replaced.
    void getFramePoints(TPointList& out) const;
    // Mesh point (column, row), indices clamped into the mesh; (0, 0) without a mesh.
    TPoint2 getMeshPoint(int32_t column, int32_t row) const;
    // The move offset; with Shift held the smaller of the two reads as 0.
    void getMoveOffset(bool shiftHeld, double& dx, double& dy) const;
    // Whether the user changed the lifted pixels' geometry: false only in the normal mode with
    // no translation, no turn, scale 1 x 1 and no flip; always true in the other modes.
    bool isChanged() const;

    // Lifts the content of a pixel layer for a free transform: its content bounds grown by one
    // pixel become the floating image and the saved copy, and are cleared in the layer. False,
    // with nothing lifted, for other kinds and for an empty layer.
    bool beginTransform(CMangaLayer& layer);
    // Puts the pixels saved when the transform began back into the layer and refreshes its
    // levels there; other kinds, or nothing saved, are left alone.
    void restoreOriginal(CMangaLayer& layer);
    // Releases the floating and saved pixels; nothing floats any more.
    void finish();

    uint8_t moving = 0;
    uint8_t active = 0;
    int32_t mode = modeNormal;
    uint8_t flip = 0;
    uint8_t snap = 0;
    uint8_t perspective = 0;
    // The lifted rectangle in document pixels.
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
    double translateX = 0.0;
    double translateY = 0.0;
    double angle = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    TPoint2 corners[4];
    int32_t meshColumns = 0;
    int32_t meshRows = 0;
    // Row by row, meshRows x meshColumns points.
    std::vector<TPoint2> meshPoints;
    double moveOriginX = 0.0;
    double moveOriginY = 0.0;
    double moveOffsetX = 0.0;
    double moveOffsetY = 0.0;
    // The lifted pixels of each depth with their levels; the 1-bit image's levels are 8-bit.
    CImageTile<CImage32> image32;
    CMipmapTile pyramid32 {&image32};
    CImageTile<CImage8> image8;
    CImagePyramid<CImage8> pyramid8 {&image8};
    CImageTile<CImage1> image1;
    CImagePyramid<CImage1> pyramid1 {&image1};
    // The layer's pixels under the lifted rectangle as they were, and where that rectangle lies
    // in the layer's image.
    CImageTile<CImage32> saved32;
    CImageTile<CImage8> saved8;
    CImageTile<CImage1> saved1;
    int32_t layerX = 0;
    int32_t layerY = 0;

private:
    void restoreOriginalRect(CMangaLayer& layer, const TRect& r);
};

} // namespace tolv
