/*
 * Holds the view as a target, a distance and turns, and derives eye from them. setDefaults and
 * setParams both end in updateEye; code that writes the fields directly has to call it afterwards,
 * or eye keeps its old place.
 */
#include "engine/vector/manga_camera3d.h"

#include <numbers>

namespace tolv {

void CMangaCamera3D::initParams()
{
    eye = TVector3();
    target = TVector3();
    setDefaults();
}

void CMangaCamera3D::setDefaults()
{
    ry = 0.0;
    rx = -30.0 * std::numbers::pi / 180.0;
    angle = 90.0;
    rz = 0.0;
    target = TVector3();
    distance = 600.0;
    updateEye();
}

void CMangaCamera3D::updateEye()
{
    // The view direction is tilted about x before it is turned about y, then followed backwards
    // from the target. With the defaults it is about (0, -0.5, 0.866), so eye lands near (0, 300,
    // -520).
    TVector3 direction(0.0, 0.0, 1.0);
    direction.rotateX(rx);
    direction.rotateY(ry);
    eye = TVector3(target.x - distance * direction.x, target.y - distance * direction.y,
                   target.z - distance * direction.z);
}

void CMangaCamera3D::setParams(const TCamera3DParams& view)
{
    target = view.target;
    distance = view.distance;
    rx = view.rx;
    ry = view.ry;
    rz = view.rz;
    angle = view.angle;
    updateEye();
}

TCamera3DParams CMangaCamera3D::params() const
{
    TCamera3DParams view;
    view.target = target;
    view.distance = distance;
    view.rx = rx;
    view.ry = ry;
    view.rz = rz;
    view.angle = angle;
    return view;
}

bool CMangaCamera3D::matches(const TCamera3DParams& view) const
{
    // eye is left out because it follows from the values compared here.
    return distance == view.distance && rx == view.rx && ry == view.ry && rz == view.rz && angle == view.angle
        && target.x == view.target.x && target.y == view.target.y && target.z == view.target.z;
}

void CMangaCamera3D::copyParams(const CMangaCamera3D& other)
{
    eye = other.eye;
    setParams(other.params());
}

void CMangaCamera3D::copyFrom(const CMangaCamera3D& other)
{
    copyParams(other);
    culling = other.culling;
    shadowing = other.shadowing;
}

} // namespace tolv
