/*
 * Exercises a canvas window from the outside, with real Qt events and its public commands, and
 * then reads the engine behind it through canvasEngine to see what arrived. The fake host stands
 * in for the surrounding program: it keeps the wheel accumulator and tablet sample, counts panel
 * updates and saves, and decides whether a save succeeds. Most tests share a fixture that shows
 * one canvas with an empty list of pending repaints. Interface scale, the wheel setting, the
 * message box handler and the colour profile path outlive a single canvas, so whatever a test
 * changes there is put back.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <lcms2.h>

#include <memory>

#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/files/color_profile_path.h"
#include "engine/geometry/display_scale.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "engine/view/manga_view_overlay.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/shown_canvas.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/canvas/widget_child_probe.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"

// Gives each test its own host and shown canvas. A fatal failure in SetUp skips the test body but
// not TearDown, so TearDown touches only the shared state and never the canvas.
class WidgetChildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = showCanvas(host);
        ASSERT_TRUE(canvas);
        // Showing the canvas may queue repaints of its own; tests that count or union pending
        // rectangles need to start from none.
        canvasEngine(*canvas).view->presentList.clear();
    }
    void TearDown() override
    {
        // A handler set by a test captures that test's locals by reference, so it must not stay
        // installed once the body has returned.
        setCanvasBox({});
        tolv::CMangaEngine::instance().settings()->invertWheelZoom = 0;
    }

    void wheel(int delta)
    {
        // Only the vertical angle delta is filled in and the pixel delta stays null. Qt counts 120
        // units for one notch of an ordinary wheel.
        QWheelEvent event(QPointF(50, 50), canvas->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas.get(), &event);
    }

    // A close request as the sub-window sends it; true when the canvas accepted it.
    bool requestClose()
    {
        // A close event starts out accepted, and a widget that wants to stay open ignores it, so
        // the flag after delivery is the canvas's answer.
        QCloseEvent event;
        QCoreApplication::sendEvent(canvas.get(), &event);
        return event.isAccepted();
    }

    // The canvas is built on a pointer to the host. Members are destroyed in reverse order, so the
    // host must stay declared first to outlive it.
    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
};

TEST_F(WidgetChildTest, ViewTakesTheWidgetLessTheScrollBars)
{
    EXPECT_EQ(canvasEngine(*canvas).viewWidth(), 400);
    EXPECT_EQ(canvasEngine(*canvas).viewHeight(), 300);
    // Too small to leave room beside the scroll bars, so the subtraction alone would not give a
    // usable size and the lower bound of 1 applies.
    canvas->resize(15, 12);
    canvas->rebuildView();
    // Never zero, however small the widget.
    EXPECT_EQ(canvasEngine(*canvas).viewWidth(), 1);
    EXPECT_EQ(canvasEngine(*canvas).viewHeight(), 1);
}

TEST_F(WidgetChildTest, MousePositionsReachTheEngineInViewPixels)
{
    for (const double ratio : {1.0, 2.0}) {
        // The ratio is taken from the screen image when an event arrives, so changing it here is
        // enough: at 2.0 a press at (30, 40) reaches the engine as (60, 80). Each round ends with
        // no pointer down, which lets the next one start afresh.
        canvasEngine(*canvas).view->screenImage.setDevicePixelRatio(ratio);
        QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(30, 40));
        EXPECT_DOUBLE_EQ(canvasEngine(*canvas).event->lastPointerX(), 30 * ratio);
        EXPECT_DOUBLE_EQ(canvasEngine(*canvas).event->lastPointerY(), 40 * ratio);
        QTest::mouseMove(canvas.get(), QPoint(70, 45));
        EXPECT_DOUBLE_EQ(canvasEngine(*canvas).event->lastPointerX(), 70 * ratio);
        QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(80, 50));
        EXPECT_DOUBLE_EQ(canvasEngine(*canvas).event->lastPointerX(), 80 * ratio);
        EXPECT_DOUBLE_EQ(canvasEngine(*canvas).event->lastPointerY(), 50 * ratio);
        EXPECT_EQ(canvasEngine(*canvas).pointerCount(), 0);
    }
    EXPECT_FALSE(host.refreshes.empty());
    EXPECT_GT(host.statusUpdates, 0);
}

TEST_F(WidgetChildTest, RightDragIgnoresLeftReleaseAndNewPress)
{
    QTest::mousePress(canvas.get(), Qt::RightButton, {}, QPoint(10, 10));
    EXPECT_TRUE(canvas->input().isRightButtonDown());
    EXPECT_EQ(canvasEngine(*canvas).pointerCount(), 1);
    // While the right button holds the drag, a left press adds no pointer and does not move the
    // last position, which stays at 10. Only the right release ends the drag.
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(90, 90));
    EXPECT_DOUBLE_EQ(canvasEngine(*canvas).event->lastPointerX(), 10.0);
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(90, 90));
    EXPECT_TRUE(canvas->input().isRightButtonDown());
    EXPECT_EQ(canvasEngine(*canvas).pointerCount(), 1);
    QTest::mouseRelease(canvas.get(), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_FALSE(canvas->input().isRightButtonDown());
    EXPECT_EQ(canvasEngine(*canvas).pointerCount(), 0);
}

TEST_F(WidgetChildTest, UndoAndRedoGoThroughTheHistory)
{
    tolv::CMangaDocument& doc = *canvasEngine(*canvas).document;
    ASSERT_EQ(doc.layers.count(), 1);
    // A new document has nothing to undo, and undo reports that with false rather than changing
    // the single layer.
    EXPECT_FALSE(canvas->undo());
    canvasEngine(*canvas).event->addLayer(32);
    ASSERT_EQ(doc.layers.count(), 2);
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    EXPECT_TRUE(canvas->undo());
    EXPECT_EQ(doc.layers.count(), 1);
    // Back at the save point of the new document: clean again.
    EXPECT_FALSE(canvas->hasUnsavedChanges());
    EXPECT_TRUE(canvas->redo());
    EXPECT_EQ(doc.layers.count(), 2);
    EXPECT_FALSE(canvas->redo());
}

TEST_F(WidgetChildTest, UndoPastTheSavePointIsUnsaved)
{
    canvasEngine(*canvas).event->addLayer(32);
    canvasEngine(*canvas).history->markSaved();
    EXPECT_FALSE(canvas->hasUnsavedChanges());
    // Paint, save, undo: the file holds the layer, the canvas no longer does.
    ASSERT_TRUE(canvas->undo());
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    ASSERT_TRUE(canvas->redo());
    EXPECT_FALSE(canvas->hasUnsavedChanges());
}

TEST_F(WidgetChildTest, WheelStepsZoomAfterAFullNotch)
{
    const double start = canvasEngine(*canvas).view->transform.zoom;
    // Half a notch is only stored. The second 60 brings the sum to 120, which makes one zoom step
    // and leaves 0 in the accumulator.
    wheel(60);
    EXPECT_DOUBLE_EQ(canvasEngine(*canvas).view->transform.zoom, start);
    EXPECT_EQ(host.gesture.wheelAccumulator, 60);
    wheel(60);
    EXPECT_EQ(host.gesture.wheelAccumulator, 0);
    // Towards the user (positive) is a step out by default.
    const double out = canvasEngine(*canvas).view->transform.zoom;
    EXPECT_LT(out, start);
    wheel(119);
    EXPECT_DOUBLE_EQ(canvasEngine(*canvas).view->transform.zoom, out);
    // The 119 just sent is still stored. Without this reset, -120 would bring the sum to -1 and no
    // step would follow.
    host.gesture.wheelAccumulator = 0;
    wheel(-120);
    EXPECT_GT(canvasEngine(*canvas).view->transform.zoom, out);
    const double in = canvasEngine(*canvas).view->transform.zoom;
    // The same -120 that zoomed in a moment ago now zooms out.
    tolv::CMangaEngine::instance().settings()->invertWheelZoom = 1;
    wheel(-120);
    EXPECT_LT(canvasEngine(*canvas).view->transform.zoom, in);
}

TEST_F(WidgetChildTest, CloseAsksOnlyWithUnsavedChanges)
{
    int asked = 0;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // The handler reads answer when the box is asked for, so assigning it between requests changes
    // the next reply without installing a new handler.
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        ++asked;
        EXPECT_EQ(request.text, QStringLiteral("Save data before closing?\n\nUntitled"));
        EXPECT_EQ(request.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        return answer;
    });
    int closedSignals = 0;
    QObject::connect(canvas.get(), &WidgetChild::closed, [&](WidgetChild*) { ++closedSignals; });

    // Clean: closes without a question.
    EXPECT_TRUE(requestClose());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(closedSignals, 1);

    // The accepted close left the canvas marked as closed; clearing the mark lets the same window
    // go through another close. The changed colour settings alone count as unsaved, with no edit
    // in the history.
    canvas->closedFlag = false;
    canvas->colourSettingsChanged = true;
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(requestClose());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(canvas->closedFlag);

    // Yes with a failing save keeps the window.
    answer = QMessageBox::Yes;
    host.saveResult = false;
    EXPECT_FALSE(requestClose());
    EXPECT_EQ(host.saves, 1);

    answer = QMessageBox::Yes;
    host.saveResult = true;
    EXPECT_TRUE(requestClose());
    EXPECT_EQ(host.saves, 2);

    // The fake save leaves the colour settings marked as changed, so this close asks again. That
    // makes four questions (Cancel, Yes, Yes, No) and three closed signals: the clean close, the
    // successful save and No.
    canvas->closedFlag = false;
    answer = QMessageBox::No;
    EXPECT_TRUE(requestClose());
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(closedSignals, 3);
}

TEST_F(WidgetChildTest, RepaintDirtyReportsTheDeviceUnion)
{
    EXPECT_FALSE(canvas->repaintDirty());
    tolv::CMangaView& view = *canvasEngine(*canvas).view;
    // The union runs from 10 to 101 on both axes, since the second rectangle covers the single
    // pixel at 100. That gives a width and height of 91, and the list is emptied once reported.
    view.presentList.push_back({&view.screenImage, 10, 10, 5, 5});
    view.presentList.push_back({&view.screenImage, 100, 100, 1, 1});
    EXPECT_TRUE(canvas->repaintDirty());
    EXPECT_EQ(host.debug.value(1), QStringLiteral("repaint ( 10, 10, 91, 91 )"));
    EXPECT_TRUE(view.presentList.empty());
}

TEST_F(WidgetChildTest, NothingIsPaintedBeforeReady)
{
    tolv::CMangaView& view = *canvasEngine(*canvas).view;
    // QWidget::repaint paints at once rather than through the event loop, so the list can be
    // checked right after it. The entry left over from the refused paint is taken by the first
    // paint after the flag is set.
    canvas->readyToRedud = false;
    view.presentList.push_back({&view.screenImage, 0, 0, 4, 4});
    canvas->repaint();
    // The paint event returned before it looked at the pending list.
    EXPECT_EQ(view.presentList.size(), 1u);
    canvas->readyToRedud = true;
    canvas->repaint();
    EXPECT_TRUE(view.presentList.empty());
}

TEST_F(WidgetChildTest, EscapeEndsAStrokeAndAutoRepeatIsIgnored)
{
    // The stroke and the right button are set directly, without a press, so that only the key
    // handling is under test. The last argument of the first event marks it as an auto-repeat,
    // which must leave the stroke running.
    canvasEngine(*canvas).event->strokeHandler().strokeActive = 1;
    TWidgetChildTestProbe::setRightButtonDown(*canvas, true);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
    canvas->input().keyPress(&repeated);
    EXPECT_EQ(canvasEngine(*canvas).event->strokeHandler().strokeActive, 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    canvas->input().keyPress(&escape);
    EXPECT_EQ(canvasEngine(*canvas).event->strokeHandler().strokeActive, 0);
    EXPECT_FALSE(canvas->input().isRightButtonDown());
}

TEST_F(WidgetChildTest, TabletEventsRecordTheSampleAndPassZeroAtTheEdges)
{
    const QPointingDevice* pen = QPointingDevice::primaryPointingDevice();
    QTabletEvent move(QEvent::TabletMove, pen, QPointF(12, 14), canvas->mapToGlobal(QPointF(12, 14)), 0.7, 0, 0, 0, 0,
                      0, Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::sendEvent(canvas.get(), &move);
    EXPECT_DOUBLE_EQ(host.sample.x, 12.0);
    EXPECT_DOUBLE_EQ(host.sample.y, 14.0);
    EXPECT_NEAR(host.sample.pressure, 0.7, 1e-6);
    // Qt follows a tablet event that is left unaccepted with a mouse event, so the canvas records
    // the sample here and leaves the drawing to the mouse path.
    EXPECT_FALSE(move.isAccepted());
    QTabletEvent press(QEvent::TabletPress, pen, QPointF(12, 14), canvas->mapToGlobal(QPointF(12, 14)), 0.9, 0, 0, 0, 0,
                       0, Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::sendEvent(canvas.get(), &press);
    // The press carried 0.9, but the stored pressure is 0: the pen's contact does not start a
    // stroke at full strength.
    EXPECT_DOUBLE_EQ(host.sample.pressure, 0.0);
}

// The material bar's buttons and the annotation marks are drawn at 30 and 16 pixels times the
// interface scale, from the best drawing of the icon for that scale.
TEST_F(WidgetChildTest, OnCanvasIconsFollowTheInterfaceScale)
{
    const tolv::CMangaViewOverlay& overlay = *canvasEngine(*canvas).view->overlay;
    for (const double scale : {1.0, 2.0}) {
        tolv::setUiScale(scale);
        // Setting the scale does not redraw icons already made; this call does. At 2.0 they become
        // 60 and 32 pixels wide.
        canvas->onUiPixelRatioChanged();
        const int32_t material = int32_t(30 * scale);
        const int32_t annotation = int32_t(16 * scale);
        for (const tolv::CImage32& icon : overlay.materialIcons) {
            EXPECT_EQ(icon.width, material) << scale;
            EXPECT_EQ(icon.height, material) << scale;
        }
        // Something is drawn: not every pixel transparent.
        uint32_t alpha = 0;
        // The top byte of a pixel is its alpha. Combining all of them with OR leaves zero only if
        // the whole icon is transparent.
        for (int32_t y = 0; y < material; ++y)
            for (int32_t x = 0; x < material; ++x)
                alpha |= overlay.materialIcons[0].getPixel(x, y) >> 24;
        EXPECT_NE(alpha, 0u) << scale;
        ASSERT_EQ(overlay.annotations->icons.size(), 5u);
        for (const auto& icon : overlay.annotations->icons)
            EXPECT_EQ(icon->width, annotation) << scale;
    }
    tolv::setUiScale(1.0);
}

// Keys reach the layer list's key state; zooms, fits and releases reach the navigator.
TEST_F(WidgetChildTest, KeysAndViewChangesReachThePanels)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    canvas->input().keyPress(&press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    canvas->input().keyRelease(&release);
    EXPECT_EQ(host.layerKeyUpdates, 2);
    // Counted from here so that syncs caused by showing the canvas or by the keys do not matter.
    // The wheel notch, the fit and the button release then add one each.
    const int before = host.navigatorSyncs;
    wheel(-120);
    canvas->viewCommands().zoomToFit();
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(30, 30), canvas->mapToGlobal(QPointF(30, 30)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas.get(), &up);
    EXPECT_EQ(host.navigatorSyncs - before, 3);
}

// A new canvas takes the user's colour profile as its monitor profile and the switch from the settings.
TEST(WidgetChildMonitorProfile, TheUsersProfileAndSwitchReachTheDocument)
{
    uiTestApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString profilePath = folder.filePath(QStringLiteral("monitor.icc"));
    {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        ASSERT_TRUE(cmsSaveProfileToFile(srgb, profilePath.toLocal8Bit().constData()));
        cmsCloseProfile(srgb);
    }
    struct TCase {
        QString path;
        QVariant use;
        bool hasProfile;
        bool chosen;
    };
    // An unset switch counts as on. Switching it off still loads the profile, and a missing file
    // leaves the profile empty without turning the switch off.
    const TCase cases[] = {
        {QString(), QVariant(), false, true},
        {profilePath, QVariant(), true, true},
        {profilePath, QVariant(false), true, false},
        {folder.filePath(QStringLiteral("missing.icc")), QVariant(true), false, true},
    };
    for (const TCase& c : cases) {
        // The path is shared by the whole process and has to be in place before initDocument, as
        // does the host's setting. An unset QVariant is not inserted, so the default is what gets
        // tested.
        tolv::setColorProfilePath(c.path.toStdU16String());
        FakeCanvasHost host;
        if (c.use.isValid())
            host.settings.insert(QStringLiteral("env/useMonitorProfile"), c.use);
        WidgetChild canvas(&host);
        ASSERT_TRUE(canvas.initDocument(64, 48, 350, 2));
        tolv::CColorManagement& colour = canvasEngine(canvas).document->getColorManagement();
        EXPECT_EQ(!colour.chosenMonitorProfileBytes().empty(), c.hasProfile) << c.path.toStdString();
        EXPECT_EQ(colour.getUseChosenMonitorProfile(), c.chosen) << c.path.toStdString();
    }
    tolv::setColorProfilePath(std::u16string());
}
