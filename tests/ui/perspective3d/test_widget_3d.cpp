/*
 * Drives the 3D view inside a shown editor dialog with synthetic mouse and wheel events, then
 * reads back the camera, the scene's objects, the cursor and the engine's sceneModified flag. The
 * tool is chosen through the dialog's actions, while Space and Control come from a key state kept
 * outside the dialog, so a test sets them before the press. Events take logical widget points but
 * the engine's gauge rectangles are in device pixels, so points taken from the engine are
 * converted first. The last test builds its own dialog because the pixel ratio itself is what it
 * checks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/base/key_state.h"
#include "tests/ui/perspective3d/perspective3d_test_support.h"
#include "ui/perspective3d/dialog_3d.h"
#include "ui/perspective3d/widget_3d.h"
#include "ui/perspective3d/widget_3d_panel.h"
#include "ui/perspective3d/widget_3d_panel_prop.h"

namespace {

using tolv::CMangaView3D;

constexpr int widgetKeySpace = 32;
constexpr int widgetKeyControl = 17;

// An editor shown at 700 x 400 on a new 3D layer's scene.
struct Widget3DFixture : ::testing::Test {
    void SetUp() override
    {
        content = newScene3DContent();
        dialog = std::make_unique<Dialog3D>();
        dialog->loadScene(*content);
        dialog->resize(700, 400);
        dialog->show();
        // Lets the show and the resize reach the child widgets, since tests compute points from
        // the view's size.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Held keys outlive the dialog; a Space left down would turn the next test's plain click
        // into an orbit.
        tolv::clearPhysicalKeys();
        dialog->hide();
    }

    Widget3D& view() { return *dialog->view; }
    CMangaView3D& engineView() { return *dialog->view->view; }
    void wheel(int delta)
    {
        // Only the angle delta is filled in, 120 being one notch of a common wheel. sendEvent
        // delivers directly, so the view has handled the event when this returns.
        const QPointF at(50, 50);
        QWheelEvent event(at, view().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &event);
    }
    // A logical point of the view for a device point of its image.
    QPoint logical(int x, int y) const
    {
        // At a ratio of 2 the device point (2, 2) becomes the logical point (1, 1).
        const double r = dialog->view->view->view.devicePixelRatio();
        return QPoint(int(std::lround(x / r)), int(std::lround(y / r)));
    }

    // Declared before the dialog, so it is destroyed after it and the loaded content outlasts its
    // editor.
    std::unique_ptr<tolv::CMangaVector> content;
    std::unique_ptr<Dialog3D> dialog;
};

TEST_F(Widget3DFixture, TheWheelZoomsOnePerHundredTwentyUnitsInCameraModeOnly)
{
    ASSERT_EQ(view().camera.distance, 600);
    // A whole notch, but the camera tool is not chosen yet, so the distance must stay.
    wheel(-120);
    EXPECT_EQ(view().camera.distance, 600);
    dialog->actionCamera->trigger();
    // Half a notch is only summed up. The second half brings the sum to -120, which moves 600 by
    // one step of 20 to 580 and leaves a sum of 0.
    wheel(-60);
    EXPECT_EQ(view().camera.distance, 600);
    EXPECT_EQ(Widget3D::wheelAccumulator, -60);
    wheel(-60);
    EXPECT_EQ(view().camera.distance, 580);
    EXPECT_EQ(Widget3D::wheelAccumulator, 0);
    // However far past 120, one step: 580 is below 600, so the step is 15.
    wheel(240);
    EXPECT_EQ(view().camera.distance, 595);
    // The step is chosen from the distance before the move: 599 is still below 600, so it grows by
    // 15 to 614.
    view().camera.distance = 599;
    wheel(120);
    EXPECT_EQ(view().camera.distance, 614);
    EXPECT_TRUE(engineView().sceneModified);
    // A show starts the sum afresh.
    wheel(-100);
    dialog->hide();
    dialog->show();
    EXPECT_EQ(Widget3D::wheelAccumulator, 0);
    // The same showing clears the modified flag that the zooms had set.
    EXPECT_FALSE(engineView().sceneModified);
}

TEST_F(Widget3DFixture, AnEmptyClickPicksTheStageAndSpaceOrbitsInstead)
{
    // Two device pixels in from the corner lies beside the cube; a click that hits nothing selects
    // object 0, the stage, and a mere pick is no change.
    const QPoint corner = logical(2, 2);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, corner);
    EXPECT_EQ(view().scene.objects.currentIndex(), 0);
    EXPECT_FALSE(engineView().sceneModified);
    // The panel follows the pick: the stage shows its X and Z rows and cannot be deleted.
    EXPECT_FALSE(dialog->panel->actionDelete->isEnabled());
    EXPECT_EQ(dialog->panel->prop->shownKind, tolv::CMangaObject3D::kindPlane);

    tolv::setPhysicalKeyHeld(widgetKeySpace, true);
    // Ten pixels below the middle is still on the cube, as the last click of this test proves.
    const QPoint centre(view().width() / 2, view().height() / 2 + 10);
    QTest::mousePress(&view(), Qt::LeftButton, {}, centre);
    QTest::mouseMove(&view(), centre + QPoint(0, 20));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, centre + QPoint(0, 20));
    // The press was over the cube, yet the stage stays current: with Space held the drag goes to
    // the camera and never picks.
    EXPECT_EQ(view().scene.objects.currentIndex(), 0);
    EXPECT_NE(view().camera.rx, -std::numbers::pi / 6);
    EXPECT_TRUE(engineView().sceneModified);

    // Without keys the cube under the centre is picked.
    tolv::clearPhysicalKeys();
    // The orbit has moved the cube on screen, so the starting tilt is put back and drawn before
    // the point is used again.
    view().camera.rx = -std::numbers::pi / 6;
    view().redraw();
    QTest::mouseClick(&view(), Qt::LeftButton, {}, centre);
    EXPECT_EQ(view().scene.objects.currentIndex(), 1);
}

TEST_F(Widget3DFixture, CtrlSpaceDragDownHalvesAZoomStepPerMove)
{
    tolv::setPhysicalKeyHeld(widgetKeySpace, true);
    tolv::setPhysicalKeyHeld(widgetKeyControl, true);
    const QPoint at(100, 100);
    QTest::mousePress(&view(), Qt::LeftButton, {}, at);
    QTest::mouseMove(&view(), at + QPoint(0, 30));
    // Half of the step of 20 that applies at 600.
    EXPECT_EQ(view().camera.distance, 590);
    QTest::mouseMove(&view(), at + QPoint(0, 31));
    // One pixel further still counts as a whole move: below 600 the step is 15, and half of it
    // takes 590 to 582.5.
    EXPECT_EQ(view().camera.distance, 582.5);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, at + QPoint(0, 31));
}

TEST_F(Widget3DFixture, RightPressOnAGaugeResetsWithoutChangeAndCursorsFollowTheTool)
{
    dialog->actionRotate->trigger();
    // Written straight into the object, which leaves sceneModified alone, so the check below sees
    // only what the press does.
    view().scene.objectAt(1)->ry = 1.0;
    const tolv::TRect gauge = engineView().gaugeRectY();
    const QPoint onGauge = logical(gauge.x + 40, gauge.y + 10);
    QTest::mousePress(&view(), Qt::RightButton, {}, onGauge);
    // With the right button a drag along the gauge must not turn the cube: the angle stays at the
    // 0 set by the press.
    QTest::mouseMove(&view(), onGauge + QPoint(30, 0));
    QTest::mouseRelease(&view(), Qt::RightButton, {}, onGauge + QPoint(30, 0));
    EXPECT_EQ(view().scene.objectAt(1)->ry, 0.0);
    EXPECT_FALSE(engineView().sceneModified);
    EXPECT_EQ(view().cursor().shape(), Qt::ArrowCursor);

    dialog->actionMove->trigger();
    // The cursor is refreshed by hand here and after the direct change of selection below;
    // choosing the camera tool needs no such call.
    view().updateCursor();
    EXPECT_EQ(view().cursor().shape(), Qt::SizeAllCursor);
    view().scene.objects.setCurrentAndSelectOnly(0);
    view().updateCursor();
    EXPECT_EQ(view().cursor().shape(), Qt::ForbiddenCursor);
    dialog->actionCamera->trigger();
    EXPECT_EQ(view().cursor().shape(), Qt::OpenHandCursor);
    // The hand closes on the press itself, before any move.
    QTest::mousePress(&view(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(view().cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(100, 100));
}

TEST_F(Widget3DFixture, OrbitingEnablesUpdateOnACameraTheListMovedTheViewTo)
{
    // The camera takes over the present view, so there is nothing to store yet and Update is
    // disabled. It becomes object 2, after the stage and the cube.
    dialog->panel->actionAddCamera->trigger();
    Widget3DPanelProp& prop = *dialog->panel->prop;
    EXPECT_FALSE(prop.buttonUpdate->isEnabled());
    tolv::setPhysicalKeyHeld(widgetKeySpace, true);
    QTest::mousePress(&view(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&view(), QPoint(110, 100));
    QTest::mouseRelease(&view(), Qt::LeftButton, {}, QPoint(110, 100));
    // Orbiting keeps the camera selected; the view now differs from what it stores, which is what
    // enables Update.
    EXPECT_EQ(view().scene.objects.currentIndex(), 2);
    EXPECT_TRUE(prop.buttonUpdate->isEnabled());
}

// Run again at a screen ratio of 2 (QT_SCALE_FACTOR=2): the image and the gauges are in device pixels.
TEST(Widget3DRatio, TheViewAndTheGaugesAreInDevicePixels)
{
    auto content = newScene3DContent();
    Dialog3D dialog;
    dialog.loadScene(*content);
    dialog.resize(700, 400);
    dialog.show();
    QApplication::processEvents();
    Widget3D& view = *dialog.view;
    const double ratio = view.devicePixelRatioF();
    const tolv::CImageView& image = view.view->view;
    EXPECT_EQ(image.devicePixelRatio(), ratio);
    // Part pixels are rounded up: 501 logical pixels at a ratio of 1.5 make 751.5, hence an image
    // of 752.
    EXPECT_EQ(image.width, int32_t(std::ceil(view.width() * ratio)));
    EXPECT_EQ(image.height, int32_t(std::ceil(view.height() * ratio)));
    const tolv::TRect gauge = view.view->gaugeRectY();
    // The gauge keeps its 180 device pixels at any ratio, and starting 210 from the right edge
    // leaves a margin of 30.
    EXPECT_EQ(gauge.w, 180);
    EXPECT_EQ(gauge.x, image.width - 210);

    // A press a quarter of the gauge from its left end turns the cube by about +90 degrees.
    dialog.actionRotate->trigger();
    // 45 of 180 pixels is the quarter. Going back to whole logical pixels drops the fraction, so
    // the press may land slightly to the left.
    const QPoint quarter(int((gauge.x + 45) / ratio), int((gauge.y + 10) / ratio));
    QTest::mousePress(&view, Qt::LeftButton, {}, quarter);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, quarter);
    // A full turn over 180 pixels is 2 degrees, or pi / 90, per device pixel; the tolerance is
    // therefore three logical pixels, 6 degrees at a ratio of 1.
    EXPECT_NEAR(view.scene.objectAt(1)->ry, std::numbers::pi / 2, 3 * ratio * std::numbers::pi / 90);
    dialog.hide();
}

} // namespace
