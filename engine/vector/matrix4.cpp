/*
 * Fills 4 x 4 matrices with basic moves, then combines and applies them. Setters other than
 * setTranslationPart start from the identity, so two in a row keep only the second; effects are
 * chained through multiply. Neither transform nor transformDirection reads the bottom row, so
 * there is no perspective divide.
 */
#include "engine/vector/matrix4.h"

#include <cmath>

namespace tolv {

void TMatrix4::setIdentity()
{
    *this = TMatrix4();
}

void TMatrix4::setTranslation(double tx, double ty, double tz)
{
    setIdentity();
    setTranslationPart(tx, ty, tz);
}

void TMatrix4::setTranslationPart(double tx, double ty, double tz)
{
    m[12] = tx;
    m[13] = ty;
    m[14] = tz;
}

void TMatrix4::setScale(double sx, double sy, double sz)
{
    setIdentity();
    m[0] = sx;
    m[5] = sy;
    m[10] = sz;
}

void TMatrix4::setRotationX(double a)
{
    setIdentity();
    const double c = std::cos(a);
    const double s = std::sin(a);
    m[5] = c;
    m[9] = s;
    m[6] = -s;
    m[10] = c;
}

void TMatrix4::setRotationY(double a)
{
    setIdentity();
    const double c = std::cos(a);
    const double s = std::sin(a);
    m[0] = c;
    m[8] = -s;
    m[2] = s;
    m[10] = c;
}

void TMatrix4::setRotationZ(double a)
{
    setIdentity();
    const double c = std::cos(a);
    const double s = std::sin(a);
    m[0] = c;
    m[4] = -s;
    m[1] = s;
    m[5] = c;
}

// About (0, 0, 1) this gives m[4] = s and m[1] = -s, the opposite sense to setRotationZ; about the
// x and y axes it agrees with setRotationX and setRotationY.
void TMatrix4::setRotationAxis(const TVector3& axis, double a)
{
    setIdentity();
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double g = 1 - c;
    const double u = axis.x;
    const double v = axis.y;
    const double w = axis.z;
    m[0] = u * u * g + c;
    m[4] = u * v * g + w * s;
    m[8] = u * w * g - v * s;
    m[1] = u * v * g - w * s;
    m[5] = v * v * g + c;
    m[9] = v * w * g + u * s;
    m[2] = u * w * g + v * s;
    m[6] = v * w * g - u * s;
    m[10] = w * w * g + c;
}

void TMatrix4::setFlattenY()
{
    setIdentity();
    m[5] = 0;
}

void TMatrix4::setMirrorY()
{
    setIdentity();
    m[5] = -1;
}

// A row of length L ends with length 1 / L: (2, 0, 0) has sum 4 and becomes (0.5, 0, 0). The
// translation is left alone.
void TMatrix4::normalizeRowsSquared()
{
    for (int r = 0; r < 3; ++r) {
        const double sum = m[r] * m[r] + m[4 + r] * m[4 + r] + m[8 + r] * m[8 + r];
        if (sum == 0)
            continue;
        m[r] /= sum;
        m[4 + r] /= sum;
        m[8 + r] /= sum;
    }
}

void TMatrix4::multiply(TMatrix4& out, const TMatrix4& a, const TMatrix4& b)
{
    // Gathered apart from out, since later sums still need entries of a and b that out may share.
    TMatrix4 result;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += b.m[4 * k + r] * a.m[4 * c + k];
            result.m[4 * c + r] = sum;
        }
    out = result;
}

void TMatrix4::transform(const TVector3& p, TVector3& out) const
{
    transformDirection(p, out);
    out.add(TVector3(m[12], m[13], m[14]));
}

void TMatrix4::transformDirection(const TVector3& p, TVector3& out) const
{
    // Built in full before the assignment, so p and out may be the same vector.
    out = TVector3(m[0] * p.x + m[4] * p.y + m[8] * p.z, m[1] * p.x + m[5] * p.y + m[9] * p.z,
                   m[2] * p.x + m[6] * p.y + m[10] * p.z);
}

} // namespace tolv
