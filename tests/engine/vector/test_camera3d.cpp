#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/image/image32.h"
#include "engine/pixel/blend_pixel.h"
#include "engine/vector/manga_camera3d.h"
#include "engine/vector/manga_scene3d.h"

using tolv::CImage32;
using tolv::CMangaCamera3D;
using tolv::CMangaObject3D;
using tolv::CMangaScene3D;
using tolv::TRect;
using tolv::TVector2;
using tolv::TVector3;

namespace {

constexpr double pi = std::numbers::pi;
constexpr uint32_t white = 0xffffffffu;
constexpr uint32_t green = 0xff40ff40u;

// A camera 10 above the origin looking straight down. With the viewport (0, 0, 60, 80) the scale
// is the diagonal 100 and the focal factor 1, so a ground point (X, 0, Z) lands at
// (30 + 10 X, 40 - 10 Z): one world unit is ten pixels.
CMangaCamera3D lookingDown()
{
    CMangaCamera3D camera;
    camera.rx = -pi / 2;
    camera.distance = 10;
    camera.updateEye();
    return camera;
}

const TRect smallViewport(0, 0, 60, 80);

CImage32 filled(int32_t w, int32_t h, uint32_t colour)
{
    CImage32 image(w, h);
    image.fill(colour);
    return image;
}

} // namespace

TEST(Camera3D, ViewportScaleAndFocalFollowTheAngle)
{
    CMangaCamera3D camera;
    struct Case {
        double angle;
        double focal;
    };
    const Case cases[] = {{90, 1.0}, {60, std::sqrt(3.0)}, {0, 1.0}, {180, 1.0}, {200, 1.0}};
    for (const Case& c : cases) {
        camera.angle = c.angle;
        camera.rz = 0.25;
        camera.setViewport(TRect(0, 0, 640, 480));
        EXPECT_NEAR(camera.viewScale, 800.0, 1e-9); // sqrt(64^2 + 48^2) x 10
        EXPECT_NEAR(camera.focal, c.focal, 1e-12) << c.angle;
        EXPECT_EQ(camera.roll, 0.25);
    }
    camera.setViewport(TRect(5, 5, 0, 0));
    EXPECT_EQ(camera.viewScale, 0.0);
}

TEST(Camera3D, DefaultCameraProjectsTheOriginToTheCentre)
{
    // Eye (0, 300, -300 sqrt 3) looking down 30 degrees at the origin.
    CMangaCamera3D camera;
    EXPECT_NEAR(camera.eye.y, 300.0, 1e-9);
    EXPECT_NEAR(camera.eye.z, -300.0 * std::sqrt(3.0), 1e-9);
    tolv::TMatrix4 view;
    camera.viewMatrix(view);
    TVector3 seen;
    view.transform(TVector3(), seen);
    EXPECT_NEAR(seen.x, 0.0, 1e-9);
    EXPECT_NEAR(seen.y, 0.0, 1e-9);
    EXPECT_NEAR(seen.z, 600.0, 1e-9);

    camera.setViewport(TRect(0, 0, 640, 480));
    struct Case {
        TVector3 world;
        double x;
        double y;
    };
    // (0, 100, 0) is seen at view (0, 50 sqrt 3, 550); (100, 0, 0) at (100, 0, 600).
    const Case cases[] = {
        {{0, 0, 0}, 320, 240},
        {{0, 100, 0}, 320, 240 - 800 * std::sqrt(3.0) / 11},
        {{100, 0, 0}, 320 + 800.0 / 6, 240},
    };
    for (const Case& c : cases) {
        view.transform(c.world, seen);
        TVector2 p;
        camera.project(seen, p);
        EXPECT_NEAR(p.x, c.x, 1e-6);
        EXPECT_NEAR(p.y, c.y, 1e-6);
    }

    // A roll turns the projected point about the centre: right of it becomes above it.
    camera.rz = pi / 2;
    camera.setViewport(TRect(0, 0, 640, 480));
    view.transform(TVector3(100, 0, 0), seen);
    TVector2 p;
    camera.project(seen, p);
    EXPECT_NEAR(p.x, 320, 1e-6);
    EXPECT_NEAR(p.y, 240 - 800.0 / 6, 1e-6);
    // z = 0 has no perspective: the centre of a moved viewport.
    camera.setViewport(TRect(100, 50, 40, 20));
    camera.project(TVector3(7, 8, 0), p);
    EXPECT_EQ(p.x, 120);
    EXPECT_EQ(p.y, 60);
}

TEST(Camera3D, NearPlaneClipAndAxisChoice)
{
    CMangaCamera3D camera; // nearZ 2
    TVector3 a(0, 0, 0);
    TVector3 b(10, 20, 4);
    ASSERT_TRUE(camera.clipToNear(a, b));
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 10);
    EXPECT_EQ(a.z, 2);
    EXPECT_EQ(b.z, 4);
    TVector3 c(0, 0, 8);
    TVector3 d(6, 0, -4); // the second end is the one moved: t = 6 / 12
    ASSERT_TRUE(camera.clipToNear(c, d));
    EXPECT_EQ(d.x, 3);
    EXPECT_EQ(d.z, 2);
    TVector3 e(0, 0, 1);
    TVector3 f(0, 0, 1.5);
    EXPECT_FALSE(camera.clipToNear(e, f));
    TVector3 g(1, 1, 2);
    TVector3 h(3, 3, 9);
    EXPECT_TRUE(camera.clipToNear(g, h));
    EXPECT_EQ(g.x, 1);

    EXPECT_EQ(CMangaCamera3D::dominantAxis({0, 0, 0}, {-5, 1, 2}), 0);
    EXPECT_EQ(CMangaCamera3D::dominantAxis({0, 0, 0}, {1, -5, 2}), 1);
    EXPECT_EQ(CMangaCamera3D::dominantAxis({0, 0, 0}, {1, 2, 5}), 2);
    EXPECT_EQ(CMangaCamera3D::dominantAxis({0, 0, 0}, {5, 5, 1}), 2); // a tie
    const int32_t third[3][3] = {{1, 2, 1}, {2, 1, 0}, {1, 0, 1}};
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j)
            EXPECT_EQ(CMangaCamera3D::thirdAxis(i, j), third[i][j]) << i << j;
}

TEST(Camera3D, ShadowOfATriangleFillsItsProjectedPixels)
{
    // A triangle 5 above the ground drops onto it: corners (-1, 1), (1, 1), (-1, 0) in x and z
    // land on the pixels (20, 30), (40, 30), (20, 40). Each row is sampled just below its top
    // edge, where the long side is at x = 100 - 2 y - 0.0025; the span ends are rounded, so row y
    // holds x = 20 .. 99 - 2 y: 20 pixels in row 30 down to 2 in row 39, 110 in all.
    CMangaScene3D scene;
    int32_t index = -1;
    CMangaObject3D* triangle = scene.addObject(index);
    triangle->setMesh({{-1, 5, 1}, {1, 5, 1}, {-1, 5, 0}}, {{3, {0, 1, 2, 0}}}, 2, 0, 1);
    CMangaCamera3D camera = lookingDown();
    camera.setScene(&scene);
    CImage32 shadows = filled(60, 80, 0xffff0000u);
    camera.drawShadow(shadows, smallViewport, *triangle, true);
    int32_t black = 0;
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 60; ++x) {
            const bool inside = y >= 30 && y <= 39 && x >= 20 && x <= 99 - 2 * y;
            EXPECT_EQ(shadows.getPixel(x, y), inside ? 0xff000000u : 0xffff0000u) << x << "," << y;
            black += inside ? 1 : 0;
        }
    EXPECT_EQ(black, 110);

    // Not the current object while dimming: white at 128 over black, the alpha kept.
    camera.dimUnselected = 1;
    camera.drawShadow(shadows, smallViewport, *triangle, false);
    EXPECT_EQ(shadows.getPixel(20, 30), 0xff808080u);

    // Stages, cameras, hidden objects and faces behind the near plane cast nothing.
    CImage32 untouched = filled(60, 80, 0xffff0000u);
    triangle->visible = 0;
    camera.drawShadow(untouched, smallViewport, *triangle, true);
    triangle->visible = 1;
    camera.nearZ = 11;
    camera.drawShadow(untouched, smallViewport, *triangle, true);
    EXPECT_TRUE(untouched.isUniformValue(0xffff0000u));
}

TEST(Camera3D, PlaneOutlineAndGridLinesLandOnTheirPixels)
{
    // A 4 x 2 plane with the stage's divisions 4 and 3: corners at x 10 and 50, y 30 and 50.
    CMangaScene3D scene;
    int32_t index = -1;
    CMangaObject3D* plane = scene.addObject(index);
    plane->setPlane(4, 2, 1, 1);
    plane->color = green;
    plane->divLong = 4;
    plane->divShort = 3;
    CMangaCamera3D camera = lookingDown();
    camera.setScene(&scene);
    CImage32 edges = filled(60, 80, white);
    camera.drawObject(edges, smallViewport, *plane, false);

    // Doubled outline: the near edge on rows 50 and 51, the right edge on columns 50 and 51.
    EXPECT_EQ(edges.getPixel(15, 50), green);
    EXPECT_EQ(edges.getPixel(15, 51), green);
    EXPECT_EQ(edges.getPixel(15, 49), white);
    EXPECT_EQ(edges.getPixel(50, 35), green);
    EXPECT_EQ(edges.getPixel(51, 35), green);
    // The 4-long sides in four parts: one-pixel lines at x 20, 30, 40.
    for (const int32_t x : {20, 30, 40}) {
        EXPECT_EQ(edges.getPixel(x, 45), green) << x;
        EXPECT_EQ(edges.getPixel(x + 1, 45), white) << x;
    }
    // The 2-long sides in three parts: lines at y 50 - 20/3 and 50 - 40/3.
    for (const int32_t y : {43, 37}) {
        EXPECT_EQ(edges.getPixel(25, y), green) << y;
        EXPECT_EQ(edges.getPixel(25, y + 1), white) << y;
        EXPECT_EQ(edges.getPixel(25, y - 1), white) << y;
    }
    EXPECT_EQ(edges.getPixel(15, 45), white);

    // Hidden objects and cameras draw nothing.
    CImage32 blank = filled(60, 80, white);
    plane->visible = 0;
    camera.drawObject(blank, smallViewport, *plane, false);
    plane->visible = 1;
    plane->kind = CMangaObject3D::kindCamera;
    camera.drawObject(blank, smallViewport, *plane, false);
    EXPECT_TRUE(blank.isUniformValue(white));
}

TEST(Camera3D, EveryTenthGridLineIsDarker)
{
    // 25 parts between x 5 and 55: line i at x = 5 + 2 i.
    CMangaCamera3D camera = lookingDown();
    camera.setViewport(smallViewport);
    CImage32 image = filled(60, 80, white);
    camera.drawGridLines(image, {-2.5, -1, 10}, {2.5, -1, 10}, {-2.5, 1, 10}, {2.5, 1, 10}, green, 25);
    // Black blended over the colour at 32 by the pixel kernel.
    uint32_t darker = green;
    const uint32_t black = 0xff000000u;
    tolv::blendPixelNormal(reinterpret_cast<uint8_t*>(&darker), reinterpret_cast<const uint8_t*>(&black), 32);
    ASSERT_NE(darker, green);
    for (int32_t i = 1; i < 25; ++i)
        EXPECT_EQ(image.getPixel(5 + 2 * i, 40), i % 10 == 0 ? darker : green) << i;
    EXPECT_EQ(image.getPixel(5, 40), white);
    EXPECT_EQ(image.getPixel(55, 40), white);
    EXPECT_EQ(image.getPixel(8, 40), white);
}

TEST(Camera3D, SelectedObjectsCarryTheirAxisHandles)
{
    // The x handle sits on the middle of the plane's first edge, (0, 0, -1) at pixel (30, 50);
    // the z handle on the middle of the second, (2, 0, 0) at (50, 40). Key-blue pixels stay out.
    CMangaScene3D scene;
    int32_t index = -1;
    CMangaObject3D* plane = scene.addObject(index);
    plane->setPlane(4, 2, 1, 1);
    plane->color = green;
    CImage32 xHandle(2, 1);
    xHandle.setPixel(0, 0, 0xffff00ffu);
    xHandle.setPixel(1, 0, CMangaCamera3D::handleKeyColour);
    CImage32 zHandle(1, 1);
    zHandle.setPixel(0, 0, 0xff123456u);
    CMangaCamera3D camera = lookingDown();
    camera.setScene(&scene);
    camera.handleImages = {&xHandle, nullptr, &zHandle};
    CImage32 edges = filled(60, 80, white);
    camera.drawObject(edges, smallViewport, *plane, true);
    EXPECT_EQ(edges.getPixel(30, 50), 0xffff00ffu);
    EXPECT_EQ(edges.getPixel(31, 50), green);
    EXPECT_EQ(edges.getPixel(50, 40), 0xff123456u);

    CImage32 unselected = filled(60, 80, white);
    camera.drawObject(unselected, smallViewport, *plane, false);
    EXPECT_EQ(unselected.getPixel(30, 50), green);
}

TEST(Camera3D, CullingHidesTheBackOfABox)
{
    // The default box seen by the default camera: its far bottom edge, (+-50, 0, 50), belongs only
    // to the bottom and the back face. Its middle, 300 below and 50 + 300 sqrt 3 ahead of the
    // eye, is seen at view (0, 25, 600 + 25 sqrt 3) = (0, 25, 643.30), on row
    // 240 - 800 x 25 / 643.30 = 208.9.
    // The near top edge (y 100, z -50) is seen at (0, 61.6, 506.7), row 142.7.
    CMangaScene3D scene;
    CMangaObject3D* box = scene.addBox(green);
    ASSERT_NE(box, nullptr);
    CMangaCamera3D camera;
    camera.setScene(&scene);
    const TRect window(0, 0, 640, 480);
    CImage32 all = filled(640, 480, white);
    camera.drawObject(all, window, *box, true);
    EXPECT_EQ(all.getPixel(320, 209), green);
    EXPECT_EQ(all.getPixel(320, 143), green);

    camera.culling = 1;
    CImage32 front = filled(640, 480, white);
    camera.drawObject(front, window, *box, true);
    EXPECT_EQ(front.getPixel(320, 209), white);
    EXPECT_EQ(front.getPixel(320, 210), white);
    EXPECT_EQ(front.getPixel(320, 143), green);
}

TEST(Camera3D, CurrentBoxGivesParallelAnglesAndVanishingPoints)
{
    // x edges stay horizontal on screen (angle 0 or pi); z edges meet where the view direction
    // of +z lands, 800 tan 30 degrees above the centre; vertical edges meet where -y does,
    // 800 tan 60 degrees below it.
    CMangaScene3D scene;
    scene.addBox(green);
    CMangaCamera3D camera;
    camera.setScene(&scene);
    CImage32 edges = filled(640, 480, white);
    CImage32 shadows = filled(640, 480, 0xffff0000u);
    camera.render(edges, shadows, TRect(0, 0, 640, 480));
    ASSERT_EQ(camera.parallelAngles.size(), 4u);
    for (const double a : camera.parallelAngles)
        EXPECT_NEAR(std::fabs(a) < 1 ? a : std::fabs(a) - pi, 0.0, 1e-9);
    ASSERT_EQ(camera.vanishingPoints.size(), 8u);
    int32_t up = 0;
    int32_t down = 0;
    for (const TVector2& p : camera.vanishingPoints) {
        EXPECT_NEAR(p.x, 320, 1e-6);
        if (std::fabs(p.y - (240 - 800 / std::sqrt(3.0))) < 1e-6)
            ++up;
        if (std::fabs(p.y - (240 + 800 * std::sqrt(3.0))) < 1e-6)
            ++down;
    }
    EXPECT_EQ(up, 4);
    EXPECT_EQ(down, 4);
    // The shadow of the box lies under it, at the centre of the window.
    EXPECT_EQ(shadows.getPixel(320, 240), 0xff000000u);

    // A render without guide collection leaves the lists of the last one.
    camera.collectGuides = 0;
    camera.render(edges, shadows, TRect(0, 0, 640, 480));
    EXPECT_EQ(camera.vanishingPoints.size(), 8u);
}

TEST(Camera3D, HitTestTakesTheNearestCoveringFace)
{
    // Seen from 10 above: the top of the 2-high box A is 8 away, the top of the 1-high box B 9.
    // The centre is covered by both; (49, 40) only by B's top (x 30 +- 200 / 9).
    CMangaScene3D scene;
    int32_t index = -1;
    scene.addObject(index)->setPlane(364, 273, 1, 1);
    scene.objectAt(0)->stage = 1;
    scene.addObject(index)->setBox(4, 1, 4);
    scene.addObject(index)->setBox(2, 2, 2);
    scene.addObject(index)->setCamera(tolv::TCamera3DParams());
    CMangaCamera3D camera = lookingDown();
    camera.setScene(&scene);
    EXPECT_EQ(camera.hitTest(smallViewport, 30, 40), 2);
    EXPECT_EQ(camera.hitTest(smallViewport, 49, 40), 1);
    EXPECT_EQ(camera.hitTest(smallViewport, 2, 2), 0); // nothing there but the stage
    scene.objectAt(2)->visible = 0;
    EXPECT_EQ(camera.hitTest(smallViewport, 30, 40), 1);
    scene.objectAt(2)->visible = 1;
    // Faces closer than the near plane cannot be hit.
    camera.nearZ = 8.5;
    EXPECT_EQ(camera.hitTest(smallViewport, 30, 40), 1);
    camera.nearZ = 2;
    // Two boxes at the same depth: the earlier keeps the point.
    scene.objectAt(1)->setBox(2, 2, 2);
    EXPECT_EQ(camera.hitTest(smallViewport, 30, 40), 1);
    scene.objectAt(0)->setCamera(tolv::TCamera3DParams());
    EXPECT_EQ(camera.hitTest(smallViewport, 2, 2), -1);
    CMangaCamera3D alone;
    EXPECT_EQ(alone.hitTest(smallViewport, 30, 40), -1);
}

TEST(Camera3D, FacesNamingMissingVerticesAreSkipped)
{
    // A mesh whose faces were changed after reading: the quad naming vertex 7 of 3 is neither
    // drawn, shadowed nor hit; the good triangle still is.
    CMangaScene3D scene;
    int32_t index = -1;
    CMangaObject3D* mesh = scene.addObject(index);
    mesh->setMesh({{-1, 0, 1}, {1, 0, 1}, {-1, 0, 0}}, {{3, {0, 1, 2, 0}}}, 2, 0, 1);
    mesh->faces.addQuad(0, 1, 7, 2);
    mesh->faces.addTriangle(0, 1, 2).count = 5;
    CMangaCamera3D camera = lookingDown();
    camera.setScene(&scene);
    CImage32 edges = filled(60, 80, white);
    CImage32 shadows = filled(60, 80, white);
    camera.render(edges, shadows, smallViewport);
    EXPECT_EQ(shadows.getPixel(22, 32), 0xff000000u);
    EXPECT_EQ(shadows.getPixel(38, 38), white);
    EXPECT_EQ(camera.hitTest(smallViewport, 22, 32), 0);
    EXPECT_EQ(camera.hitTest(smallViewport, 38, 38), -1);
}

TEST(Camera3D, ParamsCopyAndMatchExactly)
{
    CMangaCamera3D a;
    a.rx = 0.1;
    a.ry = 0.2;
    a.distance = 50;
    a.culling = 1;
    a.shadowing = 0;
    a.updateEye();
    CMangaCamera3D b;
    b.copyParams(a);
    EXPECT_TRUE(b.matches(a.params()));
    EXPECT_EQ(b.culling, 0);
    EXPECT_EQ(b.eye.z, a.eye.z);
    b.copyFrom(a);
    EXPECT_EQ(b.culling, 1);
    EXPECT_EQ(b.shadowing, 0);
    tolv::TCamera3DParams moved = a.params();
    moved.target.y += 1e-9;
    EXPECT_FALSE(b.matches(moved));
}

TEST(Camera3D, PlaceOnGroundTurnsTheObjectFirst)
{
    // A 100 cube turned a quarter about x: its lowest corner is 50 below its origin.
    CMangaObject3D box;
    box.setBox(100, 100, 100);
    box.rx = pi / 2;
    box.placeOnGround(0);
    EXPECT_NEAR(box.position.y, 50, 1e-9);
    box.rx = 0;
    box.rz = pi / 4; // turned in the xy plane: the corner (50, 0) drops to -50 / sqrt 2
    box.placeOnGround(10);
    EXPECT_NEAR(box.position.y, 10 + 50 * std::sqrt(0.5), 1e-9);
}
