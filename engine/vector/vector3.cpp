/*
 * Vector arithmetic for 3D points and directions. Members change the vector itself, while the
 * static functions build their result from copies or temporaries, so an output may also be an
 * input. Lengths, normalizing and distances all rest on the dot product.
 */
#include "engine/vector/vector3.h"

#include <cmath>

namespace tolv {

void TVector3::add(const TVector3& v)
{
    x += v.x;
    y += v.y;
    z += v.z;
}

void TVector3::subtract(const TVector3& v)
{
    x -= v.x;
    y -= v.y;
    z -= v.z;
}

void TVector3::scale(double f)
{
    x *= f;
    y *= f;
    z *= f;
}

void TVector3::negate()
{
    x = -x;
    y = -y;
    z = -z;
}

double TVector3::length() const
{
    const double sum = lengthSquared();
    return sum == 0 ? 0.0 : std::sqrt(sum);
}

// (3, 0, 4) set to length 10 is scaled by 10 / 5 to (6, 0, 8) and 5 is returned; a zero vector
// stays zero and returns 0.
double TVector3::setLength(double l)
{
    const double old = length();
    if (old != 0)
        scale(l / old);
    return old;
}

void TVector3::rotateX(double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Held aside because the z line still needs the old y.
    const double ny = c * y + s * z;
    z = -s * y + c * z;
    y = ny;
}

void TVector3::rotateY(double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double nx = c * x - s * z;
    z = s * x + c * z;
    x = nx;
}

void TVector3::rotateZ(double a)
{
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double nx = c * x - s * y;
    y = s * x + c * y;
    x = nx;
}

void TVector3::cross(TVector3& out, const TVector3& a, const TVector3& b)
{
    out = TVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// The length is twice the triangle's area, zero when the points are collinear. Swapping two points
// flips the direction.
void TVector3::triangleNormal(TVector3& out, const TVector3& p0, const TVector3& p1, const TVector3& p2)
{
    TVector3 e0 = p1;
    e0.subtract(p0);
    TVector3 e1 = p2;
    e1.subtract(p1);
    cross(out, e0, e1);
}

double TVector3::distance(const TVector3& p, const TVector3& q)
{
    TVector3 d = q;
    d.subtract(p);
    return d.length();
}

void TVector3::reflect(TVector3& out, const TVector3& v, const TVector3& n)
{
    // For v = (1, -1, 0) and n = (0, 1, 0), k is -2 and the result (1, 1, 0).
    const double k = 2 * v.dot(n);
    out = TVector3(v.x - k * n.x, v.y - k * n.y, v.z - k * n.z);
}

} // namespace tolv
