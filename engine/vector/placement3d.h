#pragma once

#include "engine/vector/matrix4.h"
#include "engine/vector/vector3.h"

namespace tolv {

// An object turned about x by rx, then about y by ry, then about its own turned forward axis
// (the turned (0, 0, 1)) by rz, then moved to position.
void makeObjectMatrix(TMatrix4& out, const TVector3& position, double rx, double ry, double rz);
// The same with the scale applied first.
void makeScaledObjectMatrix(TMatrix4& out, const TVector3& position, double rx, double ry, double rz, double sx,
                            double sy, double sz);

// Where the ray o + t d, t > 0, meets the plane through p with normal n; false when it runs
// parallel to the plane or points away from it.
bool intersectRayPlane(TVector3& out, const TVector3& p, const TVector3& n, const TVector3& o, const TVector3& d);
// Where the ray meets the plane of the triangle (whether inside the triangle is not tested).
bool intersectRayTriangle(const TVector3& t0, const TVector3& t1, const TVector3& t2, TVector3& out, const TVector3& o,
                          const TVector3& d);
// Whether q, taken to lie in the triangle's plane, is inside it or on its border.
bool isInsideTriangle(const TVector3& t0, const TVector3& t1, const TVector3& t2, const TVector3& q);
// s and t with c = s a + t b; false, with both 0, when a and b are parallel.
bool decompose2D(double& s, double& t, const TVector2& a, const TVector2& b, const TVector2& c);

} // namespace tolv
