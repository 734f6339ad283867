#pragma once

#include "engine/vector/vector3.h"

namespace tolv {

// A 4 x 4 matrix acting on column vectors, stored column by column: row r, column c is
// m[4c + r], the translation in m[12..14]. The rotations are not all of one sense; each is fixed
// by its formula (c = cos a, s = sin a):
//   setRotationX: y' = c y + s z, z' = -s y + c z   (+z turns toward +y)
//   setRotationY: x' = c x - s z, z' = s x + c z    (+z turns toward -x)
//   setRotationZ: x' = c x - s y, y' = s x + c y    (+x turns toward +y)
//   setRotationAxis: the transpose of the usual right-hand rotation about the axis, which is
//   used as given (callers pass unit vectors).
struct TMatrix4 {
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    void setIdentity();
    void setTranslation(double tx, double ty, double tz);
    void setTranslationPart(double tx, double ty, double tz);
    void setScale(double sx, double sy, double sz);
    void setRotationX(double a);
    void setRotationY(double a);
    void setRotationZ(double a);
    void setRotationAxis(const TVector3& axis, double a);
    // Drops every point straight onto y = 0.
    void setFlattenY();
    void setMirrorY();
    void copy(const TMatrix4& other) { *this = other; }
    // Each row of the 3 x 3 part divided by the sum of its squares, unless that sum is 0.
    void normalizeRowsSquared();

    // out = b a: the result applies a first, then b. out may be a or b.
    static void multiply(TMatrix4& out, const TMatrix4& a, const TMatrix4& b);
    void transform(const TVector3& p, TVector3& out) const;
    // The same without the translation.
    void transformDirection(const TVector3& p, TVector3& out) const;
};

} // namespace tolv
