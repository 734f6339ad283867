/*
 * Checks how a floating transform ends: thrown away, written to the layer as one undo entry, or
 * left floating, and which interpolation the commit uses. The fixture lifts a block and shifts it;
 * each test then ends the transform through the canvas and reads back layer pixels, undo count,
 * host refreshes and recorded boxes. Questions never open a window, since setCanvasBox routes them
 * to a lambda that returns `answer`, so a test sets `answer` before it ends the transform.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>

#include <memory>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_transform.h"
#include "ui/canvas/widget_transform_mesh.h"

#include <QComboBox>

namespace {

constexpr uint32_t transformInk = 0xFF204080u;

// A 200 x 150 canvas whose layer holds a block at x 40..59, y 30..49, lifted into a free transform
// and moved 10 pixels right. Boxes are answered by `answer` and recorded.
class CanvasTransformTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        canvas = std::make_unique<WidgetChild>(&host);
        host.follow(*canvas);
        ASSERT_TRUE(canvas->initDocument(200, 150, 600, 2));
        canvas->resize(220, 170);
        tolv::CMangaLayer& layer = *canvasEngine(*canvas).document->getActiveLayer();
        // Emptied first so that the block is the only ink and every pixel it leaves reads 0.
        layer.image32.fillRect(0, 0, layer.getWidth(), layer.getHeight(), 0u);
        layer.image32.fillRect(40, 30, 20, 20, transformInk);
        // The pixels were written straight into image32, so the pyramid is rebuilt to match them
        // before the transform starts.
        layer.rebuildPyramid();
        transform().beginTransform();
        ASSERT_TRUE(transform().isActive());
        // Set after beginTransform, this makes the transform a changed one: columns 40..59 now
        // float at 50..69.
        transform().translateX = 10.0;
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    // The lambda captures the fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { setCanvasBox({}); }

    // This is the floating state held by the view. canvas->transform() is a different object, the
    // one that finishes or applies that state.
    tolv::CMangaTransform& transform() { return canvasEngine(*canvas).view->floatingTransform; }
    uint32_t pixel(int32_t x, int32_t y) const
    {
        return canvasEngine(*canvas).document->getActiveLayer()->image32.getPixel32(x, y);
    }
    int32_t entries() const { return canvasEngine(*canvas).history->getUndoCount(); }

    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
    std::vector<TCanvasBoxRequest> boxes;
    // With Cancel as the default, a question nobody expected leaves the transform active, and the
    // test fails on that as well.
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
};

TEST_F(CanvasTransformTest, UnaskedFinishDiscardsWithoutAQuestion)
{
    canvas->transform().finishTransform(false);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(transform().isActive());
    EXPECT_EQ(pixel(40, 30), transformInk);
    EXPECT_EQ(pixel(50, 30), transformInk);
    // Column 50 belongs to both the old and the moved block, so only column 60, inside the moved
    // one alone, shows that the shift was dropped.
    EXPECT_EQ(pixel(60, 30), 0u);
    EXPECT_EQ(entries(), 0);
    ASSERT_FALSE(host.refreshes.empty());
    EXPECT_EQ(host.refreshes.back(), 0x21u);
}

TEST_F(CanvasTransformTest, AskedFinishOffersApplyDiscardAndCancel)
{
    canvas->transform().finishTransform(true);
    ASSERT_EQ(boxes.size(), 1u);
    const TCanvasBoxRequest& box = boxes.front();
    EXPECT_EQ(box.icon, QMessageBox::Question);
    EXPECT_EQ(box.text, QStringLiteral("Apply transformation?"));
    EXPECT_EQ(box.buttons, QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel);
    EXPECT_EQ(box.defaultButton, QMessageBox::Cancel);
    const std::vector<std::pair<QMessageBox::StandardButton, QString>> labels = {
        {QMessageBox::Apply, QStringLiteral("Apply")},
        {QMessageBox::Discard, QStringLiteral("Don't Apply")},
        {QMessageBox::Cancel, QStringLiteral("Cancel")}};
    EXPECT_EQ(box.buttonTexts, labels);
    // Cancel leaves it floating, the layer still lifted.
    EXPECT_TRUE(transform().isActive());
    // Lifting took the block out of the layer, so its old place stays empty for as long as the
    // transform floats.
    EXPECT_EQ(pixel(40, 30), 0u);

    // The lambda reads `answer` at each question, so a new value is enough to answer the second
    // one differently.
    answer = QMessageBox::Discard;
    canvas->transform().finishTransform(true);
    EXPECT_FALSE(transform().isActive());
    EXPECT_EQ(pixel(40, 30), transformInk);
    EXPECT_EQ(entries(), 0);
}

TEST_F(CanvasTransformTest, ApplyWritesTheMoveAsOneUndoEntry)
{
    answer = QMessageBox::Apply;
    canvas->transform().finishTransform(true);
    EXPECT_FALSE(transform().isActive());
    EXPECT_EQ(pixel(40, 30), 0u);
    EXPECT_EQ(pixel(50, 30), transformInk);
    // The far corner of the moved block: 59 + 10 = 69 across, and row 49 as before.
    EXPECT_EQ(pixel(69, 49), transformInk);
    EXPECT_EQ(entries(), 1);
    ASSERT_FALSE(host.refreshes.empty());
    EXPECT_EQ(host.refreshes.back(), 0x123u);
    EXPECT_TRUE(canvas->undo());
    EXPECT_EQ(pixel(40, 30), transformInk);
    EXPECT_EQ(pixel(69, 49), 0u);
}

TEST_F(CanvasTransformTest, AnUnchangedTransformIsDiscardedUnasked)
{
    // Back to no shift at all, so although finishTransform is told to ask, there is nothing to ask
    // about.
    transform().translateX = 0.0;
    canvas->transform().finishTransform(true);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(transform().isActive());
    EXPECT_EQ(pixel(40, 30), transformInk);
}

TEST_F(CanvasTransformTest, EscapeDiscardsUnasked)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    canvas->input().keyPress(&escape);
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(transform().isActive());
    EXPECT_EQ(pixel(40, 30), transformInk);
}

// The commit resamples with the interpolation of the bar that shows: the edges of a block
// scaled by 1.5 stay hard with the nearest neighbour and are blended with the bilinear filter.
TEST_F(CanvasTransformTest, CommitTakesTheInterpolationOfTheBarShown)
{
    WidgetCentral central(&host, nullptr);
    host.area = &central;
    // Counts partly transparent pixels. The ink is opaque and its surroundings are empty, so an
    // alpha between 0 and 255 can only come from blending at the edges.
    const auto softEdges = [this] {
        int soft = 0;
        for (int32_t y = 0; y < 150; ++y)
            for (int32_t x = 0; x < 200; ++x) {
                const uint32_t alpha = pixel(x, y) >> 24;
                soft += alpha != 0 && alpha != 255 ? 1 : 0;
            }
        return soft;
    };
    const auto scaleAndApply = [this] {
        transform().setCentreScaling(false);
        transform().scaleX = 1.5;
        transform().scaleY = 1.5;
        canvas->transform().applyTransform();
    };
    // No bar shows yet, and the interpolation falls back to 0.
    EXPECT_EQ(canvas->transform().transformInterpolation(), 0);
    central.transformBar->show();
    central.transformBar->filterBox->setCurrentIndex(0);
    scaleAndApply();
    EXPECT_EQ(softEdges(), 0);
    // isHidden reads the bar's own state; isVisible would also depend on its ancestors, and
    // `central` is never shown.
    EXPECT_TRUE(central.transformBar->isHidden());
    // Brings the unscaled block back, so the second commit starts from the same pixels as the
    // first.
    ASSERT_TRUE(canvas->undo());

    transform().beginTransform();
    central.transformBar->show();
    central.transformBar->filterBox->setCurrentIndex(1);
    EXPECT_EQ(canvas->transform().transformInterpolation(), 1);
    // The mesh bar wins while it shows.
    central.meshBar->show();
    central.meshBar->filterBox->setCurrentIndex(2);
    EXPECT_EQ(canvas->transform().transformInterpolation(), 2);
    // Once the mesh bar is hidden, the commit below takes index 1 from the transform bar again.
    central.meshBar->hide();
    scaleAndApply();
    EXPECT_GT(softEdges(), 0);
    EXPECT_FALSE(central.hasFloatingBar());
    // `central` is a local and dies with this scope, while the host lives on in the fixture and
    // must not keep pointing to it.
    host.area = nullptr;
}

} // namespace
