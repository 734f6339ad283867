/*
 * Checks matrices, vectors, object placement and ray helpers on small inputs whose results can be
 * worked out by hand. Points go through mathsApply, and the results are compared with a 1e-12
 * tolerance because the sine and cosine of a rounded pi / 2 are not exact. EXPECT_EQ is kept for
 * results that come out exact in binary. Several tests reuse one matrix or vector from step to
 * step, so their statements depend on the order they stand in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/vector/matrix4.h"
#include "engine/vector/placement3d.h"
#include "engine/vector/vector3.h"

namespace {

constexpr double kMathsPi = 3.14159265358979323846;

void mathsExpectNear(const tolv::TVector3& v, double x, double y, double z)
{
    EXPECT_NEAR(v.x, x, 1e-12);
    EXPECT_NEAR(v.y, y, 1e-12);
    EXPECT_NEAR(v.z, z, 1e-12);
}

void mathsExpectSameMatrix(const tolv::TMatrix4& a, const tolv::TMatrix4& b)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.m[i], b.m[i], 1e-12) << "element " << i;
}

tolv::TVector3 mathsApply(const tolv::TMatrix4& m, const tolv::TVector3& p)
{
    tolv::TVector3 out;
    m.transform(p, out);
    return out;
}

TEST(Maths3d, RotationSensesOfMatricesAndVectors)
{
    tolv::TMatrix4 m;
    // A quarter turn about x takes +z to +y, about y takes +z to -x, and about z takes +x to +y.
    // The vector methods below must turn the same way, or points turned by either route would
    // disagree.
    m.setRotationX(kMathsPi / 2);
    mathsExpectNear(mathsApply(m, {0, 0, 1}), 0, 1, 0);
    m.setRotationY(kMathsPi / 2);
    mathsExpectNear(mathsApply(m, {0, 0, 1}), -1, 0, 0);
    m.setRotationZ(kMathsPi / 2);
    mathsExpectNear(mathsApply(m, {1, 0, 0}), 0, 1, 0);

    tolv::TVector3 v(0, 0, 1);
    v.rotateX(kMathsPi / 2);
    mathsExpectNear(v, 0, 1, 0);
    v.set(0, 0, 1);
    v.rotateY(kMathsPi / 2);
    mathsExpectNear(v, -1, 0, 0);
    v.set(1, 0, 0);
    v.rotateZ(kMathsPi / 2);
    mathsExpectNear(v, 0, 1, 0);
}

TEST(Maths3d, AxisRotationIsTheTransposedRightHandRotation)
{
    for (const double a : {0.3, -1.2, 2.5}) {
        tolv::TMatrix4 axis;
        tolv::TMatrix4 plain;
        // Only z needs the opposite sign: the axis form by a equals setRotationZ(-a), while about
        // x and y both take the same angle.
        axis.setRotationAxis({0, 0, 1}, a);
        plain.setRotationZ(-a);
        mathsExpectSameMatrix(axis, plain);
        axis.setRotationAxis({1, 0, 0}, a);
        plain.setRotationX(a);
        mathsExpectSameMatrix(axis, plain);
        axis.setRotationAxis({0, 1, 0}, a);
        plain.setRotationY(a);
        mathsExpectSameMatrix(axis, plain);
    }
}

TEST(Maths3d, ProductAppliesTheFirstMatrixFirst)
{
    tolv::TMatrix4 move;
    move.setTranslation(1, 0, 0);
    tolv::TMatrix4 turn;
    turn.setRotationZ(kMathsPi / 2);
    tolv::TMatrix4 out;
    // Moving first puts the origin at (1, 0, 0), and the turn then carries it to (0, 1, 0). In the
    // other order the turn leaves the origin where it is and only the move shows.
    tolv::TMatrix4::multiply(out, move, turn);
    mathsExpectNear(mathsApply(out, {0, 0, 0}), 0, 1, 0);
    tolv::TMatrix4::multiply(out, turn, move);
    mathsExpectNear(mathsApply(out, {0, 0, 0}), 1, 0, 0);
    // Written into one of its own inputs.
    tolv::TMatrix4::multiply(move, move, turn);
    mathsExpectNear(mathsApply(move, {0, 0, 0}), 0, 1, 0);

    tolv::TVector3 d;
    // A direction ignores the translation: (2, 0, 0) only turns, to (0, 2, 0). As a point it would
    // land at (0, 3, 0).
    move.transformDirection({2, 0, 0}, d);
    mathsExpectNear(d, 0, 2, 0);

    tolv::TMatrix4 flat;
    flat.setFlattenY();
    mathsExpectNear(mathsApply(flat, {1, 5, 2}), 1, 0, 2);
    flat.setMirrorY();
    mathsExpectNear(mathsApply(flat, {1, 5, 2}), 1, -5, 2);
    // setScale replaces the mirror left in the matrix, so y comes out as 1 x 3 + 1 = 4.
    flat.setScale(2, 3, 4);
    flat.setTranslationPart(1, 1, 1);
    mathsExpectNear(mathsApply(flat, {1, 1, 1}), 3, 4, 5);
}

TEST(Maths3d, NormalizeRowsSquaredSkipsZeroRows)
{
    tolv::TMatrix4 m;
    m.setScale(2, 0, 4);
    m.m[4] = 2; // row 0: (2, 2, 0), squares 8
    // Each row is divided by the sum of its squares, not by its length: 2 / 8 and 4 / 16 both give
    // 0.25. Row 1 is all zero and stays so, as there is nothing to divide by.
    m.normalizeRowsSquared();
    EXPECT_EQ(m.m[0], 0.25);
    EXPECT_EQ(m.m[4], 0.25);
    EXPECT_EQ(m.m[5], 0.0);
    EXPECT_EQ(m.m[10], 0.25);
}

TEST(Maths3d, ObjectPlacement)
{
    // No turn about x or y: the forward axis is z and the object turns about it by -rz.
    tolv::TMatrix4 m;
    tolv::makeObjectMatrix(m, {5, 6, 7}, 0, 0, kMathsPi / 2);
    mathsExpectNear(mathsApply(m, {1, 0, 0}), 5, 5, 7);

    // rx turns +z to +y; the roll about that axis then takes +x to +z; then the move.
    tolv::makeObjectMatrix(m, {0, 0, 0}, kMathsPi / 2, 0, kMathsPi / 2);
    mathsExpectNear(mathsApply(m, {0, 0, 1}), 0, 1, 0);
    mathsExpectNear(mathsApply(m, {1, 0, 0}), 0, 0, 1);

    // Scale comes first, then the turn, then the move: (0, 0, 1) becomes (0, 0, 4), then (-4, 0,
    // 0), then (-3, 0, 0).
    tolv::makeScaledObjectMatrix(m, {1, 0, 0}, 0, kMathsPi / 2, 0, 2, 3, 4);
    mathsExpectNear(mathsApply(m, {0, 0, 1}), -3, 0, 0);
    mathsExpectNear(mathsApply(m, {0, 1, 0}), 1, 3, 0);
}

TEST(Maths3d, VectorOperations)
{
    tolv::TVector3 v(3, 4, 0);
    // setLength returns the length from before the change, here 5, and 0 for a zero vector, which
    // has no direction to stretch.
    EXPECT_EQ(v.setLength(10), 5.0);
    EXPECT_EQ(v.x, 6.0);
    EXPECT_EQ(v.y, 8.0);
    tolv::TVector3 zero;
    EXPECT_EQ(zero.setLength(5), 0.0);
    mathsExpectNear(zero, 0, 0, 0);
    EXPECT_EQ(zero.length(), 0.0);
    zero.negate();
    // -0.0 compares equal to 0.0, so only the sign bit shows that the zero was negated.
    EXPECT_TRUE(std::signbit(zero.x));

    tolv::TVector3 out;
    tolv::TVector3::cross(out, {1, 0, 0}, {0, 1, 0});
    mathsExpectNear(out, 0, 0, 1);
    // The normal is not scaled to unit length: its 6 is twice the triangle's area of 3.
    tolv::TVector3::triangleNormal(out, {0, 0, 0}, {2, 0, 0}, {2, 3, 0});
    mathsExpectNear(out, 0, 0, 6);
    EXPECT_EQ(tolv::TVector3::distance({1, 1, 1}, {4, 5, 1}), 5.0);
    tolv::TVector3::reflect(out, {1, -1, 0}, {0, 1, 0});
    mathsExpectNear(out, 1, 1, 0);
    EXPECT_EQ(tolv::TVector3(1, 2, 3).dot({4, -5, 6}), 12.0);
}

TEST(Maths3d, RaysPlanesAndTriangles)
{
    tolv::TVector3 hit;
    // The arguments are a plane point, its normal, the ray's start and its direction, which need
    // not be unit length: 5 - 2 t = 0 at t = 2.5. The misses are a ray pointing away, one parallel
    // to the plane, and one that starts on it.
    EXPECT_TRUE(tolv::intersectRayPlane(hit, {0, 0, 0}, {0, 1, 0}, {1, 5, 2}, {0, -2, 0}));
    mathsExpectNear(hit, 1, 0, 2);
    EXPECT_FALSE(tolv::intersectRayPlane(hit, {0, 0, 0}, {0, 1, 0}, {1, 5, 2}, {0, 2, 0}));
    EXPECT_FALSE(tolv::intersectRayPlane(hit, {0, 0, 0}, {0, 1, 0}, {1, 5, 2}, {1, 0, 0}));
    EXPECT_FALSE(tolv::intersectRayPlane(hit, {0, 0, 0}, {0, 1, 0}, {1, 0, 2}, {0, -1, 0}));

    EXPECT_TRUE(tolv::intersectRayTriangle({0, 0, 3}, {4, 0, 3}, {0, 4, 3}, hit, {1, 1, 0}, {0, 0, 7}));
    mathsExpectNear(hit, 1, 1, 3);

    EXPECT_TRUE(tolv::isInsideTriangle({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {1, 1, 0}));
    // A point on an edge counts as inside. (3, 3, 0) fails because 3 + 3 passes the long side x +
    // y = 4.
    EXPECT_TRUE(tolv::isInsideTriangle({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {2, 0, 0}));
    EXPECT_FALSE(tolv::isInsideTriangle({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {3, 3, 0}));
    EXPECT_FALSE(tolv::isInsideTriangle({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {-1, 1, 0}));

    // Solves s (1, 0) + t (1, 1) = (3, 2), giving s = 1 and t = 2. Parallel axes have no single
    // solution, and both outputs are then set to 0 rather than left at their old values.
    double s = 9;
    double t = 9;
    EXPECT_TRUE(tolv::decompose2D(s, t, {1, 0}, {1, 1}, {3, 2}));
    EXPECT_EQ(s, 1.0);
    EXPECT_EQ(t, 2.0);
    EXPECT_FALSE(tolv::decompose2D(s, t, {1, 1}, {2, 2}, {3, 2}));
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(t, 0.0);
}

} // namespace
