#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/vector/manga_scene3d.h"
#include "engine/vector/matrix4.h"
#include "engine/vector/vector3.h"

namespace tolv {

class CImage32;

// A snapping guide line in viewport pixels; weight is carried for the snapping tools.
struct TGuideLine3D {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    double weight = 0.0;
};

// The camera of a 3D layer and the software renderer that draws its scene: it looks at target
// from distance, turned by rx about x and then ry about y (radians), rolled by rz, with a field of
// view of angle degrees. eye follows from those through updateEye after every change.
//
// Three frames meet here. World: the scene's, y up. View: the camera at the origin looking along
// +z, x right, y up; a point is in front of the camera when its z is at least nearZ. Viewport:
// pixels of the target image, y down, the viewport's centre the projection centre.
class CMangaCamera3D {
public:
    // Depth that stands for "infinitely far": the stage's drawing key and the hit test's start.
    static constexpr double farDepth = 999999999.9;
    // Paste key of the handle icons: pixels of this colour are not copied.
    static constexpr uint32_t handleKeyColour = 0xff0000ffu;

    CMangaCamera3D() { initParams(); }

    // eye and target at the origin, then the defaults.
    void initParams();
    // Looking at the origin from 600 away, tilted down by 30 degrees, with a 90-degree view.
    void setDefaults();
    void updateEye();
    void setParams(const TCamera3DParams& view);
    TCamera3DParams params() const;
    // Exact comparison of the view.
    bool matches(const TCamera3DParams& view) const;
    // The view of the other.
    void copyParams(const CMangaCamera3D& other);
    // The view and the culling and shadowing flags of the other.
    void copyFrom(const CMangaCamera3D& other);
    void setScene(CMangaScene3D* drawn) { scene = drawn; }

    // The viewport with its diagonal as scale, the focal factor cot(angle / 2) (1 outside
    // 0 < angle < 180) and the roll taken from rz.
    void setViewport(const TRect& r);
    // World to view: the move by -eye, then the turn by -ry about y, then by -rx about x.
    void viewMatrix(TMatrix4& out) const;
    // Object to world; a billboard takes the camera's ry in place of its own.
    void objectMatrix(const CMangaObject3D& object, TMatrix4& out) const;
    // View space to viewport pixels; a point at z = 0 lands on the viewport's centre. The sign of
    // z is not checked: callers clip against nearZ first.
    void project(const TVector3& p, TVector2& out) const;

    // The whole scene: the horizon, every object's outlines and grids in depth order (the stage
    // first), and their ground shadows into the second image. Collects the current object's
    // vanishing points and parallel angles when collectGuides is set.
    void render(CImage32& edges, CImage32& shadows, const TRect& r);
    void drawObject(CImage32& image, const TRect& r, const CMangaObject3D& object, bool selected);
    void drawShadow(CImage32& image, const TRect& r, const CMangaObject3D& object, bool selected);
    // Index of the nearest visible solid whose face covers the viewport point (x, y), else the
    // stage's index, else -1.
    int32_t hitTest(const TRect& r, double x, double y);

    // The segment a-b of view space, cut at the near plane, in the colour at full opacity as
    // line kind 1 (one pixel) or 2 (doubled).
    void drawEdge(CImage32& image, TVector3 a, TVector3 b, uint32_t colour, int32_t lineKind) const;
    void drawSegment(CImage32& image, const TVector2& a, const TVector2& b, uint32_t colour, int32_t lineKind) const;
    // count - 1 lines from a-b to c-d dividing the quad into count parts; every tenth is darker.
    void drawGridLines(CImage32& image, const TVector3& a, const TVector3& b, const TVector3& c, const TVector3& d,
                       uint32_t colour, int32_t count) const;
    // The axis's handle icon at the projected midpoint of a and b.
    void drawHandle(CImage32& image, const TVector3& a, const TVector3& b, int32_t axis) const;
    // The projected polygon filled at full opacity; nothing when a point lies behind the near plane.
    void fillFace(CImage32& image, const TVector3* points, int32_t count, uint32_t colour) const;
    // Moves the end of a-b that lies behind the near plane onto it; false when both do.
    bool clipToNear(TVector3& a, TVector3& b) const;
    // Axis of the largest absolute coordinate difference (ties go to the later axis).
    static int32_t dominantAxis(const TVector3& p, const TVector3& q);
    // The axis that is neither a nor b; 1 for equal axes.
    static int32_t thirdAxis(int32_t a, int32_t b);

    TVector3 eye;
    double ry = 0.0;
    double rx = 0.0;
    double rz = 0.0;
    double angle = 90.0;
    TVector3 target;
    double distance = 600.0;
    // Not owned.
    CMangaScene3D* scene = nullptr;
    // Handle icons of the x, y and z axis; not owned, set by the editor only.
    std::array<const CImage32*, 3> handleImages{};
    std::vector<TGuideLine3D> guideLines;
    std::vector<TVector2> vanishingPoints;
    std::vector<double> parallelAngles;
    uint8_t collectGuides = 1;
    uint8_t dimUnselected = 0;
    double nearZ = 2.0;
    // Back faces of boxes, roofs and meshes are skipped.
    uint8_t culling = 0;
    // Ground shadows are drawn.
    uint8_t shadowing = 1;
    TRect viewport{0, 0, 640, 480};
    double viewScale = 0.0;
    double focal = 1.0;
    double roll = 0.0;
};

} // namespace tolv
