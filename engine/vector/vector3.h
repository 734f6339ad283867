#pragma once

#include "engine/geometry/point2.h"

namespace tolv {

// Projected points and vanishing points in viewport pixels.
using TVector2 = TPoint2;

// A point or direction of the 3D scene. Operations work in place unless they name an output.
struct TVector3 {
    double x = 0;
    double y = 0;
    double z = 0;

    TVector3() = default;
    TVector3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

    void set(double x_, double y_, double z_)
    {
        x = x_;
        y = y_;
        z = z_;
    }
    void copy(const TVector3& v) { *this = v; }
    void add(const TVector3& v);
    void subtract(const TVector3& v);
    void scale(double f);
    void negate();
    double dot(const TVector3& v) const { return x * v.x + y * v.y + z * v.z; }
    double length() const;
    double lengthSquared() const { return dot(*this); }
    // Scales a vector of non-zero length to length l; returns the length it had.
    double setLength(double l);
    void normalize() { setLength(1.0); }
    // The point turned as TMatrix4::setRotationX, Y or Z turn it.
    void rotateX(double a);
    void rotateY(double a);
    void rotateZ(double a);

    static void cross(TVector3& out, const TVector3& a, const TVector3& b);
    // (p1 - p0) x (p2 - p1), not made unit.
    static void triangleNormal(TVector3& out, const TVector3& p0, const TVector3& p1, const TVector3& p2);
    static double distance(const TVector3& p, const TVector3& q);
    // v mirrored at the plane of the unit normal n.
    static void reflect(TVector3& out, const TVector3& v, const TVector3& n);
};

} // namespace tolv
