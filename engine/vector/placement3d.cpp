/*
 * Builds object matrices from a position and three angles, and answers ray, triangle and 2D basis
 * questions. Both matrix builders share one helper and differ only in the matrix applied first,
 * identity or scale. The triangle hit reduces to the plane hit, so a caller who needs a hit within
 * the borders passes the point on to isInsideTriangle.
 */
#include "engine/vector/placement3d.h"

namespace tolv {

namespace {

void placementTurnAndMove(TMatrix4& out, const TMatrix4& first, const TVector3& position, double rx, double ry,
                          double rz)
{
    TMatrix4 turnX;
    turnX.setRotationX(rx);
    TMatrix4 turnY;
    turnY.setRotationY(ry);
    TMatrix4 turn;
    TMatrix4::multiply(turn, turnX, turnY);
    TVector3 forward;
    // Taken before the roll, because rz turns about this direction. Two rotations keep (0, 0, 1)
    // at unit length, as setRotationAxis needs.
    turn.transformDirection(TVector3(0, 0, 1), forward);
    TMatrix4 roll;
    roll.setRotationAxis(forward, rz);
    TMatrix4 move;
    move.setTranslation(position.x, position.y, position.z);
    TMatrix4::multiply(out, first, turn);
    TMatrix4::multiply(out, out, roll);
    TMatrix4::multiply(out, out, move);
}

} // namespace

void makeObjectMatrix(TMatrix4& out, const TVector3& position, double rx, double ry, double rz)
{
    placementTurnAndMove(out, TMatrix4(), position, rx, ry, rz);
}

void makeScaledObjectMatrix(TMatrix4& out, const TVector3& position, double rx, double ry, double rz, double sx,
                            double sy, double sz)
{
    TMatrix4 scale;
    scale.setScale(sx, sy, sz);
    placementTurnAndMove(out, scale, position, rx, ry, rz);
}

bool intersectRayPlane(TVector3& out, const TVector3& p, const TVector3& n, const TVector3& o, const TVector3& d)
{
    const double nd = n.dot(d);
    if (nd == 0)
        return false;
    TVector3 op = o;
    op.subtract(p);
    // With n = (0, 1, 0), p at the origin, o = (0, 10, 0) and d = (0, -2, 0), t is -10 / -2 = 5.
    // An origin on the plane gives t = 0 and counts as no hit; out then stays untouched.
    const double t = -n.dot(op) / nd;
    if (!(t > 0))
        return false;
    out = d;
    out.scale(t);
    out.add(o);
    return true;
}

bool intersectRayTriangle(const TVector3& t0, const TVector3& t1, const TVector3& t2, TVector3& out, const TVector3& o,
                          const TVector3& d)
{
    TVector3 n;
    TVector3::triangleNormal(n, t0, t1, t2);
    // A triangle with zero normal stays zero here, so the plane test sees nd = 0 and returns
    // false.
    n.normalize();
    TVector3 unit = d;
    unit.normalize();
    return intersectRayPlane(out, t0, n, o, unit);
}

bool isInsideTriangle(const TVector3& t0, const TVector3& t1, const TVector3& t2, const TVector3& q)
{
    TVector3 e0;
    TVector3 e1;
    TVector3 e2;
    TVector3::triangleNormal(e0, t0, t1, q);
    TVector3::triangleNormal(e1, t1, t2, q);
    TVector3::triangleNormal(e2, t2, t0, q);
    // Strictly inside, the three normals point the same way and the dots are positive. Beyond one
    // edge its normal flips, turning two dots negative and a mixed product with them.
    const double a = e0.dot(e1);
    const double b = e1.dot(e2);
    const double c = e2.dot(e0);
    return a * b >= 0 && a * c >= 0 && b * c >= 0 && a * b * c >= 0;
}

bool decompose2D(double& s, double& t, const TVector2& a, const TVector2& b, const TVector2& c)
{
    // Cramer's rule: a = (2, 0), b = (0, 4), c = (6, 4) give k = 8, s = 24 / 8 = 3 and t = 8 / 8 =
    // 1.
    const double k = a.x * b.y - a.y * b.x;
    if (k == 0) {
        s = t = 0;
        return false;
    }
    s = (c.x * b.y - c.y * b.x) / k;
    t = (a.x * c.y - a.y * c.x) / k;
    return true;
}

} // namespace tolv
