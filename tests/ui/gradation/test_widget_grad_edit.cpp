#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

#include "engine/colour/gradient.h"
#include "engine/colour/gradient_anchor.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "tests/support/ui_test_application.h"
#include "ui/gradation/widget_grad_edit.h"

// A bar 220 x 60 with black at 0, grey at 0.5 and white at 1. At ratio 1: margins of 10, a strip of
// 200, markers at x = 10 + int(200 x position) on the middle row y = 30.
class GradEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        edit = std::make_unique<WidgetGradEdit>();
        edit->resize(220, 60);
        edit->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
        tolv::TGradient source;
        source.addColorAnchor(0xff000000u, 1.0, 1, 0.0);
        source.addColorAnchor(0xff808080u, 1.0, 1, 0.5);
        source.addColorAnchor(0xffffffffu, 1.0, 1, 1.0);
        edit->setGradient(source);
    }

    tolv::TGradientAnchor* anchor(int i) const { return edit->gradient()->anchorAt(i); }

    void press(int x) { QTest::mousePress(edit.get(), Qt::LeftButton, {}, QPoint(x, 30)); }
    void move(int x) { QTest::mouseMove(edit.get(), QPoint(x, 30)); }
    void release(int x) { QTest::mouseRelease(edit.get(), Qt::LeftButton, {}, QPoint(x, 30)); }

    std::unique_ptr<WidgetGradEdit> edit;
};

TEST_F(GradEditTest, APressPicksTheMarkerWithinReachAndDragsOnlyInnerAnchors)
{
    edit->resizeAt(1.0);
    QSignalSpy changed(edit.get(), &WidgetGradEdit::anchorChanged);
    QSignalSpy active(edit.get(), &WidgetGradEdit::activeAnchorChanged);
    tolv::TGradientAnchor* middle = anchor(1);
    press(115);
    EXPECT_EQ(edit->activeAnchor(), middle);
    EXPECT_EQ(active.count(), 1);
    move(160);
    EXPECT_DOUBLE_EQ(middle->pos, 0.75);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(edit->cursor().shape(), Qt::SizeHorCursor);
    release(160);
    EXPECT_EQ(edit->activeAnchor(), middle);

    // Halfway between the first marker (10) and the moved one (160) the first is tested: out of reach.
    press(85);
    EXPECT_EQ(edit->activeAnchor(), nullptr);
    release(85);

    // An end anchor is selected but never dragged, and shows no drag cursor.
    press(10);
    EXPECT_EQ(edit->activeAnchor(), anchor(0));
    move(40);
    EXPECT_EQ(anchor(0)->pos, 0.0);
    release(40);
    move(12);
    EXPECT_EQ(edit->cursor().shape(), Qt::ArrowCursor);
    // At or right of the last marker nothing is in reach.
    press(210);
    EXPECT_EQ(edit->activeAnchor(), nullptr);
}

TEST_F(GradEditTest, AnInnerAnchorDraggedPastAnEndStaysThere)
{
    edit->resizeAt(1.0);
    tolv::TGradientAnchor* middle = anchor(1);
    press(110);
    move(300);
    EXPECT_EQ(middle->pos, 1.0);
    move(150);
    EXPECT_EQ(middle->pos, 1.0);
    release(150);
    press(0);
    move(-50);
    EXPECT_EQ(middle->pos, 1.0);
}

TEST_F(GradEditTest, ADoubleClickAddsTheStripColourOrATransparentAnchorInAMargin)
{
    edit->resizeAt(1.0);
    QSignalSpy changed(edit.get(), &WidgetGradEdit::anchorChanged);
    edit->grab();
    const uint32_t under = edit->bar.getStrip().getPixel(50, 30);
    QTest::mouseDClick(edit.get(), Qt::LeftButton, {}, QPoint(60, 30));
    ASSERT_EQ(edit->gradient()->anchorCount(), 4);
    tolv::TGradientAnchor* added = edit->activeAnchor();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->pos, 0.25);
    EXPECT_EQ(added->color, under);
    EXPECT_EQ(added->color >> 24, 0xffu);
    EXPECT_EQ(added->colorType, 2);
    EXPECT_EQ(added->alpha, 1.0);
    EXPECT_EQ(added->type, 1);
    EXPECT_GE(changed.count(), 1);

    struct Case {
        int x;
        double pos;
    };
    for (const Case c : {Case{4, 0.0001}, Case{216, 0.9999}}) {
        QTest::mouseDClick(edit.get(), Qt::LeftButton, {}, QPoint(c.x, 30));
        tolv::TGradientAnchor* margin = edit->activeAnchor();
        ASSERT_NE(margin, nullptr);
        EXPECT_EQ(margin->color, 0u) << c.x;
        EXPECT_EQ(margin->pos, c.pos) << c.x;
    }
}

TEST_F(GradEditTest, PositionsAreTakenInDevicePixels)
{
    // Logical x 105: device 105 at ratio 1 (5 from the middle marker at 110), 210 at ratio 2 (10 from
    // the marker at 20 + 200 = 220), 131 at ratio 1.25 (6 from the marker at 12 + int(251 x 0.5) = 137).
    struct Case {
        double ratio;
        int x;
        bool reached;
    };
    for (const Case c : {Case{1.0, 105, true}, Case{2.0, 105, false}, Case{2.0, 109, true}, Case{1.25, 105, true},
                         Case{1.25, 103, false}}) {
        edit->resizeAt(c.ratio);
        press(c.x);
        EXPECT_EQ(edit->activeAnchor() == anchor(1), c.reached) << c.ratio << " " << c.x;
        release(c.x);
    }
}

TEST_F(GradEditTest, FewerThanTwoAnchorsPaintBlackToWhite)
{
    edit->resizeAt(1.0);
    edit->setGradient(tolv::TGradient());
    EXPECT_EQ(edit->activeAnchor(), nullptr);
    edit->grab();
    const tolv::CImage32& strip = edit->bar.getStrip();
    EXPECT_EQ(strip.getPixel(0, 30), 0xff000000u);
    const uint32_t right = strip.getPixel(199, 30);
    EXPECT_GT(right & 0xffu, 0xf0u);
    EXPECT_EQ(right & 0xffu, (right >> 16) & 0xffu);
    // The margins show the widget's window colour.
    EXPECT_EQ(edit->bar.getPixel(5, 30), edit->palette().color(QPalette::Window).rgba());
}

// Run again at the screen ratios 1.25 and 2 (see CMakeLists.txt): the bar takes the widget's own
// ratio, and its markers lie where the logical coordinates put them.
TEST_F(GradEditTest, TheBarFollowsTheScreenRatio)
{
    const double ratio = edit->devicePixelRatioF();
    EXPECT_EQ(edit->bar.devicePixelRatio(), ratio);
    EXPECT_EQ(edit->bar.width, int(std::ceil(220 * ratio)));
    EXPECT_EQ(edit->bar.getStrip().width, int(std::ceil(220 * ratio)) - 2 * int(10 * ratio));
    press(110);
    EXPECT_EQ(edit->activeAnchor(), anchor(1));
    release(110);
    press(60);
    EXPECT_EQ(edit->activeAnchor(), nullptr);
}
