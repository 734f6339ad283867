/*
 * Holds the camera's mathematics: setViewport derives scale, focal length and roll, viewMatrix and
 * objectMatrix bring points into eye space, and project takes them to the screen. setViewport must
 * run before project, which reads what it stored. The two axis helpers classify edges for the grid
 * drawing.
 */
#include <cmath>
#include <numbers>

#include "engine/base/unit_conversion.h"
#include "engine/vector/manga_camera3d.h"
#include "engine/vector/placement3d.h"

namespace tolv {

void CMangaCamera3D::setViewport(const TRect& r)
{
    viewport = r;
    const double w = r.w;
    const double h = r.h;
    // The scale is the viewport's diagonal: 300 x 400 gives 900 + 1600 = 2500, root 50, times 10 =
    // 500. An empty viewport gives 0.
    const double sum = (h / 10.0) * (h / 10.0) + (w / 10.0) * (w / 10.0);
    viewScale = sum > 0.0 ? std::sqrt(sum) * 10.0 : sum;
    focal = 1.0;
    if (angle > 0.0 && angle < 180.0)
        focal = std::tan(std::numbers::pi / 2.0 - degToRad(angle / 2.0));
    roll = rz;
}

void CMangaCamera3D::viewMatrix(TMatrix4& out) const
{
    TMatrix4 move;
    move.setTranslation(-eye.x, -eye.y, -eye.z);
    TMatrix4 turnY;
    turnY.setRotationY(-ry);
    TMatrix4 turnX;
    turnX.setRotationX(-rx);
    // The inverse of the camera's placement: eye to the origin first, then the turns undone. Roll
    // is left out because project applies it on the flat image.
    TMatrix4::multiply(out, move, turnY);
    TMatrix4::multiply(out, out, turnX);
}

void CMangaCamera3D::objectMatrix(const CMangaObject3D& object, TMatrix4& out) const
{
    // A billboard takes the camera's own turn about y, so it keeps facing along with the view.
    const double turn = object.billboard ? ry : object.ry;
    if (object.kind == CMangaObject3D::kindMesh)
        makeScaledObjectMatrix(out, object.position, object.rx, turn, object.rz, object.meshScale.x, object.meshScale.y,
                               object.meshScale.z);
    else
        makeObjectMatrix(out, object.position, object.rx, turn, object.rz);
}

void CMangaCamera3D::project(const TVector3& p, TVector2& out) const
{
    double u = 0.0;
    double v = 0.0;
    // A zero depth or focal length lands the point at the viewport's centre. Negative depths are
    // not refused here, so callers clip or test against nearZ.
    if (focal != 0.0 && p.z != 0.0) {
        u = p.x * focal / p.z;
        v = p.y * focal / p.z;
    }
    if (roll != 0.0) {
        const double c = std::cos(roll);
        const double s = std::sin(roll);
        const double turnedU = u * c - v * s;
        v = u * s + v * c;
        u = turnedU;
    }
    out.x = viewport.x + viewport.w * 0.5 + u * viewScale;
    out.y = viewport.y + viewport.h * 0.5 - v * viewScale;
}

bool CMangaCamera3D::clipToNear(TVector3& a, TVector3& b) const
{
    if (a.z < nearZ && b.z < nearZ)
        return false;
    if (a.z >= nearZ && b.z >= nearZ)
        return true;
    TVector3& behind = a.z <= b.z ? a : b;
    const TVector3& front = a.z <= b.z ? b : a;
    if (behind.z != front.z) {
        // The share of the way from the hidden end to the visible one: 1 short of nearZ and 3 past
        // it gives 1 / 4. The caller's own point is moved.
        const double t = (nearZ - behind.z) / (front.z - behind.z);
        behind = TVector3(behind.x + (front.x - behind.x) * t, behind.y + (front.y - behind.y) * t, nearZ);
    }
    return true;
}

int32_t CMangaCamera3D::dominantAxis(const TVector3& p, const TVector3& q)
{
    const double dx = std::fabs(p.x - q.x);
    const double dy = std::fabs(p.y - q.y);
    const double dz = std::fabs(p.z - q.z);
    if (dx > dy && dx > dz)
        return 0;
    if (dy > dx && dy > dz)
        return 1;
    // Ties, a zero-length edge among them, count as z.
    return 2;
}

int32_t CMangaCamera3D::thirdAxis(int32_t a, int32_t b)
{
    if ((a == 0 && b == 1) || (a == 1 && b == 0))
        return 2;
    if ((a == 0 && b == 2) || (a == 2 && b == 0))
        return 1;
    if ((a == 1 && b == 2) || (a == 2 && b == 1))
        return 0;
    // Two equal axes have no single third one; they give 1.
    return 1;
}

} // namespace tolv
