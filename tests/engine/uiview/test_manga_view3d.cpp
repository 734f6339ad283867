#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/base/key_state.h"
#include "engine/uiview/manga_view3d.h"
#include "engine/vector/manga_camera3d.h"
#include "engine/vector/manga_scene3d.h"
#include "tests/engine/uiview/uiview_test_support.h"

namespace {

using tolv::CMangaObject3D;
using tolv::CMangaView3D;

constexpr double view3dPi = std::numbers::pi;
constexpr int view3dKeyCtrl = 17;
constexpr int view3dKeyAltTest = 18;
constexpr int view3dKeySpaceTest = 32;
constexpr uint32_t view3dMarkerRed = 0xffff0000u;

// Keys are process-wide: every test lets go of them again.
struct HeldKeys {
    HeldKeys(std::initializer_list<int> keys)
    {
        for (int key : keys)
            tolv::setPhysicalKeyHeld(key, true);
    }
    ~HeldKeys() { tolv::clearPhysicalKeys(); }
};

// A stage and a 100 cube at the origin, the cube current; the camera looks level at (0, 50, 0)
// from 600 away with a 90-degree view, so that the cube's front face (z = -50, 550 from the eye)
// spans 50 / 550 of the viewport's diagonal either side of the centre.
struct View3DFixture {
    View3DFixture(int32_t w = 640, int32_t h = 480)
    {
        ensureViewTestApplication();
        int32_t index = -1;
        CMangaObject3D* stage = scene.addObject(index);
        stage->setPlane(364, 273, 1, 1);
        stage->stage = 1;
        box = scene.addBox(0xff40ff40u);
        camera.setScene(&scene);
        camera.target.set(0, 50, 0);
        camera.rx = 0;
        camera.ry = 0;
        camera.distance = 600;
        camera.angle = 90;
        view.resize(w, h, 1.0);
    }
    ~View3DFixture() { tolv::clearPhysicalKeys(); }

    tolv::CMangaScene3D scene;
    tolv::CMangaCamera3D camera;
    CMangaView3D view{&camera};
    CMangaObject3D* box = nullptr;
};

TEST(MangaView3D, StepsFollowTheDistanceWithExclusiveThresholds)
{
    struct Row {
        double distance, zoom, pan, move;
    };
    const Row rows[] = {
        {0, 1, 0.1, 0.25},  {9.99, 1, 0.1, 0.25}, {10, 2, 0.25, 0.25}, {30, 5, 0.5, 0.25},
        {100, 10, 1, 0.25}, {299, 10, 1, 0.25},   {300, 10, 1, 1},     {400, 15, 1, 1},
        {500, 15, 2, 1},    {599, 15, 2, 1},      {600, 20, 2, 1},     {800, 40, 2, 1},
        {1000, 40, 5, 2},   {2000, 100, 5, 2},    {3000, 100, 5, 5},   {-650, 20, 2, 1},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CMangaView3D::zoomStep(row.distance), row.zoom) << row.distance;
        EXPECT_EQ(CMangaView3D::panStep(row.distance), row.pan) << row.distance;
        EXPECT_EQ(CMangaView3D::moveStep(row.distance), row.move) << row.distance;
    }
}

TEST(MangaView3D, ZoomStepsAndTheDistanceStaysPositive)
{
    View3DFixture f;
    f.view.zoomIn();
    EXPECT_EQ(f.camera.distance, 580);
    EXPECT_TRUE(f.view.sceneModified);
    f.camera.distance = 600;
    f.view.zoomOut();
    EXPECT_EQ(f.camera.distance, 620);
    f.camera.distance = 599;
    f.view.zoomIn();
    EXPECT_EQ(f.camera.distance, 584);
    // Close in, the step would reach 0 and then go negative: the distance stops at the minimum.
    f.camera.distance = 1.5;
    f.view.zoomIn();
    EXPECT_EQ(f.camera.distance, CMangaView3D::minimumDistance);
    f.view.zoomIn();
    EXPECT_EQ(f.camera.distance, CMangaView3D::minimumDistance);
}

TEST(MangaView3D, GaugesSitAtTheViewCornersInDevicePixels)
{
    View3DFixture f(900, 600);
    EXPECT_EQ(f.view.gaugeRectY(), tolv::TRect(690, 10, 180, 20));
    EXPECT_EQ(f.view.gaugeRectX(), tolv::TRect(870, 30, 20, 180));
    EXPECT_EQ(f.view.gaugeRectZ(), tolv::TRect(10, 570, 180, 20));
}

TEST(MangaView3D, GaugePressesTurnTheCurrentObjectAndClampAtTheEnds)
{
    View3DFixture f(900, 600);
    f.view.tool = CMangaView3D::Tool::rotate;
    f.box->ry = 1.0;
    // The middle of the Y gauge is 0; its left end +180 degrees, its right end almost -180.
    f.view.pointerDown(780, 20, CMangaView3D::buttonLeft);
    EXPECT_EQ(f.box->ry, 0.0);
    EXPECT_TRUE(f.view.sceneModified);
    f.view.pointerMove(690, 20);
    EXPECT_DOUBLE_EQ(f.box->ry, view3dPi);
    f.view.pointerMove(869, 20);
    EXPECT_DOUBLE_EQ(f.box->ry, -89.0 / 90.0 * view3dPi);
    f.view.pointerMove(2000, 300);
    EXPECT_DOUBLE_EQ(f.box->ry, -view3dPi);
    EXPECT_EQ(f.box->rx, 0.0);
    f.view.pointerUp();

    // X downwards: the top end is -180; Z to the right: a quarter of the gauge right of the middle is +90.
    f.view.pointerDown(880, 30, CMangaView3D::buttonLeft);
    EXPECT_DOUBLE_EQ(f.box->rx, -view3dPi);
    f.view.pointerUp();
    f.view.pointerDown(145, 580, CMangaView3D::buttonLeft);
    EXPECT_DOUBLE_EQ(f.box->rz, view3dPi / 2);
    f.view.pointerUp();
    EXPECT_EQ(f.view.gaugeDrag, (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST(MangaView3D, RightPressResetsAGaugeWithoutDragOrChange)
{
    View3DFixture f(900, 600);
    f.view.tool = CMangaView3D::Tool::rotate;
    f.box->rz = 0.7;
    f.view.pointerDown(100, 580, CMangaView3D::buttonRight);
    EXPECT_EQ(f.box->rz, 0.0);
    EXPECT_FALSE(f.view.sceneModified);
    f.view.pointerMove(50, 580);
    EXPECT_EQ(f.box->rz, 0.0);
    // The stage cannot be turned, not even back to 0.
    f.view.pointerUp();
    f.scene.objects.setCurrentAndSelectOnly(0);
    f.scene.objectAt(0)->rz = 0.3;
    f.view.pointerDown(100, 580, CMangaView3D::buttonRight);
    f.view.pointerDown(100, 580, CMangaView3D::buttonLeft);
    EXPECT_EQ(f.scene.objectAt(0)->rz, 0.3);
    EXPECT_FALSE(f.view.sceneModified);
}

TEST(MangaView3D, GaugesDrawTheirMarkersByTheAngles)
{
    View3DFixture f(900, 600);
    f.view.tool = CMangaView3D::Tool::rotate;
    f.box->ry = view3dPi / 2; // 90 degrees: a quarter of the gauge left of the middle
    f.box->rx = view3dPi / 4; // 45 degrees: int(22.5) below the middle
    f.box->rz = -view3dPi / 2;
    f.view.render();
    EXPECT_EQ(f.view.view.getPixel(735, 15), view3dMarkerRed);
    EXPECT_NE(f.view.view.getPixel(780, 15), view3dMarkerRed);
    EXPECT_EQ(f.view.view.getPixel(875, 142), view3dMarkerRed);
    EXPECT_EQ(f.view.view.getPixel(55, 575), view3dMarkerRed);
    EXPECT_EQ(f.view.view.getPixel(690, 10), 0xff000000u); // the outline
    EXPECT_EQ(f.view.view.getPixel(700, 25), 0xffffffffu);

    // Facing the camera: no Y marker and the gauge darkened; a Y drag changes nothing.
    f.box->billboard = 1;
    f.view.render();
    EXPECT_NE(f.view.view.getPixel(735, 15), view3dMarkerRed);
    EXPECT_LT(f.view.view.getPixel(700, 25) & 0xffu, 0xffu);
    f.view.pointerDown(700, 20, CMangaView3D::buttonLeft);
    EXPECT_EQ(f.box->ry, view3dPi / 2);

    // Not drawn for the select tool.
    f.view.tool = CMangaView3D::Tool::select;
    f.view.render();
    EXPECT_NE(f.view.view.getPixel(875, 142), view3dMarkerRed);
}

TEST(MangaView3D, PickingFindsTheCubeOrFallsBackToTheStage)
{
    // A view 700 wide shows the 640 x 480 scene from x = 30. The cube's front face reaches
    // 50 / 550 x 800 = 72.7 pixels right of the scene's centre 320.
    View3DFixture f(700, 480);
    EXPECT_EQ(f.view.sceneLeft(), 30);
    EXPECT_EQ(f.view.hitTest(30 + 390, 240), 1);
    EXPECT_EQ(f.view.hitTest(30 + 395, 240), 0);
    EXPECT_EQ(f.view.hitTest(30 + 320, 240 - 70), 1);
    EXPECT_EQ(f.view.hitTest(30 + 320, 240 - 75), 0);

    // An empty click makes the stage current, a click on the cube the cube.
    f.view.pointerDown(5, 5, CMangaView3D::buttonLeft);
    f.view.pointerUp();
    EXPECT_EQ(f.scene.objects.currentIndex(), 0);
    EXPECT_FALSE(f.view.sceneModified);
    f.view.pointerDown(350, 240, CMangaView3D::buttonLeft);
    f.view.pointerUp();
    EXPECT_EQ(f.scene.objects.currentIndex(), 1);
    EXPECT_TRUE(f.scene.objects.isSelected(1));
    EXPECT_FALSE(f.scene.objects.isSelected(0));

    // Moved right by 100 the front face spans 50..150 / 550 of the diagonal, 392.7 to 538.2, and
    // the left face shows from 50 / 650 of it, 381.5.
    f.box->position.x = 100;
    EXPECT_EQ(f.view.hitTest(30 + 380, 240), 0);
    EXPECT_EQ(f.view.hitTest(30 + 383, 240), 1);
    EXPECT_EQ(f.view.hitTest(30 + 395, 240), 1);
    EXPECT_EQ(f.view.hitTest(30 + 536, 240), 1);
    EXPECT_EQ(f.view.hitTest(30 + 540, 240), 0);
}

TEST(MangaView3D, SpaceOrbitsInsteadOfPicking)
{
    View3DFixture f;
    f.scene.objects.setCurrentAndSelectOnly(0);
    HeldKeys keys{view3dKeySpaceTest};
    f.view.pointerDown(320, 240, CMangaView3D::buttonLeft);
    EXPECT_EQ(f.scene.objects.currentIndex(), 0);
    f.view.pointerMove(330, 235);
    EXPECT_DOUBLE_EQ(f.camera.ry, -0.1);
    EXPECT_DOUBLE_EQ(f.camera.rx, 0.05);
    EXPECT_TRUE(f.view.sceneModified);
}

TEST(MangaView3D, RightDragPansAlongTheTurnedAxes)
{
    View3DFixture f;
    f.view.cameraMode = 1;
    f.camera.rx = -view3dPi / 6;
    f.view.pointerDown(100, 100, CMangaView3D::buttonRight);
    // At 600 the pan step is 2: x moves by 10 x 2 along (-1, 0, 0).
    f.view.pointerMove(110, 100);
    EXPECT_DOUBLE_EQ(f.camera.target.x, -20);
    EXPECT_DOUBLE_EQ(f.camera.target.y, 50);
    // Up, turned about X by -30 degrees, is (0, cos 30, sin 30): 4 x 2 along it.
    f.view.pointerMove(110, 104);
    EXPECT_NEAR(f.camera.target.y, 50 + 8 * std::sqrt(3.0) / 2, 1e-9);
    EXPECT_NEAR(f.camera.target.z, 4, 1e-9);
}

TEST(MangaView3D, CtrlSpaceDragZoomsByHalfStepsPerMove)
{
    View3DFixture f;
    HeldKeys keys{view3dKeyCtrl, view3dKeySpaceTest};
    EXPECT_TRUE(CMangaView3D::isZoomDrag());
    EXPECT_FALSE(f.view.isCameraNavigation());
    f.view.pointerDown(100, 100, CMangaView3D::buttonLeft);
    EXPECT_EQ(f.camera.distance, 600);
    f.view.pointerMove(100, 130);
    EXPECT_EQ(f.camera.distance, 590);
    f.view.pointerMove(100, 131);
    EXPECT_EQ(f.camera.distance, 582.5);
    f.view.pointerMove(100, 120);
    EXPECT_EQ(f.camera.distance, 590);
}

TEST(MangaView3D, CtrlAltIsAZoomDragAndAltAloneNavigates)
{
    View3DFixture f;
    {
        HeldKeys keys{view3dKeyAltTest};
        EXPECT_TRUE(f.view.isCameraNavigation());
        EXPECT_FALSE(CMangaView3D::isPlainClick());
    }
    HeldKeys keys{view3dKeyAltTest, view3dKeyCtrl};
    EXPECT_TRUE(CMangaView3D::isZoomDrag());
    f.view.cameraMode = 1;
    EXPECT_FALSE(f.view.isCameraNavigation());
}

TEST(MangaView3D, MoveToolMovesAlongTheViewOnTheGround)
{
    View3DFixture f;
    f.view.tool = CMangaView3D::Tool::move;
    const double y0 = f.box->position.y;
    // Yaw 0, distance 600: one unit per pixel; right is +x and up the screen is +z.
    f.view.pointerDown(100, 100, CMangaView3D::buttonLeft);
    f.view.pointerMove(110, 105);
    EXPECT_DOUBLE_EQ(f.box->position.x, 10);
    EXPECT_DOUBLE_EQ(f.box->position.z, -5);
    f.view.pointerUp();
    f.view.pointerDown(100, 100, CMangaView3D::buttonRight);
    f.view.pointerMove(100, 95);
    EXPECT_DOUBLE_EQ(f.box->position.y, y0 + 5);
    f.view.pointerUp();

    // Turned by a quarter, a drag to the right moves along +z.
    f.camera.ry = view3dPi / 2;
    f.view.pointerDown(100, 100, CMangaView3D::buttonLeft);
    f.view.pointerMove(104, 100);
    EXPECT_NEAR(f.box->position.x, 10, 1e-9);
    EXPECT_NEAR(f.box->position.z, -1, 1e-9);
    f.view.pointerUp();

    // The stage stays.
    f.view.sceneModified = 0;
    f.scene.objects.setCurrentAndSelectOnly(0);
    f.view.pointerDown(100, 100, CMangaView3D::buttonLeft);
    f.view.pointerMove(150, 150);
    EXPECT_EQ(f.scene.objectAt(0)->position.x, 0);
    EXPECT_FALSE(f.view.sceneModified);
}

TEST(MangaView3D, RenderingShowsTheSceneCentredOverTheChecker)
{
    View3DFixture f(700, 480);
    const tolv::CImageView& image = f.view.view;
    EXPECT_EQ(image.getPixel(0, 0), 0xffd0d0d0u);
    EXPECT_EQ(image.getPixel(4, 0), 0xffe8e8e8u);
    EXPECT_EQ(image.getPixel(4, 4), 0xffd0d0d0u);
    // The scene's outline at half opacity over white, and white inside.
    EXPECT_EQ(image.getPixel(30, 100) & 0xffu, image.getPixel(30, 100) >> 8 & 0xffu);
    EXPECT_LT(image.getPixel(30, 100) & 0xffu, 0xc0u);
    EXPECT_GT(image.getPixel(30, 100) & 0xffu, 0x70u);
    EXPECT_EQ(image.getPixel(40, 10), 0xffffffffu);

    // Without a current object the view keeps its picture.
    f.scene.objects.clear();
    f.view.view.fill(0xff123456u);
    f.view.render();
    EXPECT_EQ(image.getPixel(40, 10), 0xff123456u);
    f.view.pointerDown(40, 10, CMangaView3D::buttonLeft);
    f.view.pointerMove(50, 10);
    EXPECT_EQ(image.getPixel(40, 10), 0xff123456u);
}

bool view3dEyeFinite(const tolv::CMangaCamera3D& camera)
{
    return std::isfinite(camera.eye.x) && std::isfinite(camera.eye.y) && std::isfinite(camera.eye.z);
}

TEST(MangaView3D, ZeroSizesAndAFullSceneRender)
{
    View3DFixture f(320, 240);
    f.box->setBox(0, 0, 0);
    f.box->placeOnGround(0);
    CMangaObject3D* plane = f.scene.addPlane(0xff0000ffu);
    plane->setPlane(0, 0, 1, 1);
    f.view.render();
    EXPECT_TRUE(view3dEyeFinite(f.camera));
    while (f.scene.addBox(0xff102030u)) {}
    EXPECT_EQ(f.scene.objectCount(), tolv::CMangaScene3D::maxObjects);
    f.view.render();
    f.view.resize(0, 0, 1.0);
    f.view.resize(3, 1, 2.0);
    EXPECT_TRUE(view3dEyeFinite(f.camera));
}

} // namespace
