#pragma once

#include <cstdint>

#include "engine/vector/manga_scene3d.h"
#include "engine/vector/vector3.h"

namespace tolv {

// The camera of a 3D layer: it looks at target from distance, turned by rx about x and then ry
// about y (radians), rolled by rz, with a field of view of angle degrees. eye follows from those
// through updateEye after every change.
class CMangaCamera3D {
public:
    CMangaCamera3D() { initParams(); }

    // eye and target at the origin, then the defaults.
    void initParams();
    // Looking at the origin from 600 away, tilted down by 30 degrees, with a 90-degree view.
    void setDefaults();
    void updateEye();
    void setParams(const TCamera3DParams& view);
    TCamera3DParams params() const;
    // The view and the culling and shadowing flags of the other.
    void copyFrom(const CMangaCamera3D& other);

    TVector3 eye;
    TVector3 target;
    double distance = 600.0;
    double rx = 0.0;
    double ry = 0.0;
    double rz = 0.0;
    double angle = 90.0;
    // Back faces of boxes, roofs and meshes are skipped.
    uint8_t culling = 0;
    // Ground shadows are drawn.
    uint8_t shadowing = 1;
};

} // namespace tolv
