#include <QComboBox>
#include <QDialogButtonBox>
#include <QMouseEvent>
#include <QPushButton>

#include <functional>

#include "engine/view/manga_preview.h"
#include "tests/ui/filters/filter_test_support.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/filters/dialog_tone_curve.h"

using namespace filter_test;

namespace {

void toneCurveMouse(QWidget& widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Drags the current curve's top end point (255, 255) down to the output level y, in the editor's
// pixels (y up in curve space is 255 - py on screen).
void dragTopEnd(WidgetToneCurve& editor, int y)
{
    toneCurveMouse(editor, QEvent::MouseButtonPress, QPoint(255, 0));
    toneCurveMouse(editor, QEvent::MouseMove, QPoint(255, 255 - y));
    toneCurveMouse(editor, QEvent::MouseButtonRelease, QPoint(255, 255 - y));
}

} // namespace

class ToneCurveDialogTest : public FilterDialogTest {
protected:
    void acceptWith(const std::function<void(DialogToneCurve&)>& step, bool accept = true)
    {
        whenModal([step, accept] {
            auto* dialog = qobject_cast<DialogToneCurve*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
            dialog->findChild<QDialogButtonBox*>()
                ->button(accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)
                ->click();
        });
        runFilterDialog<DialogToneCurve>(*canvas);
    }
};

// Seen at a half and at a quarter a grey layer's curve preview is the grey level the layer shows after OK:
// the curve to (255, 128) truncates each pixel's half, and the average of four truncated halves is not the
// truncated half of their average.
TEST_F(ToneCurveDialogTest, AGreyLayersPreviewBelowFullSizeIsTheResultsLevel)
{
    for (const auto& [zoom, level] : {std::pair{0.5, 1}, std::pair{0.25, 2}}) {
        open(512, 384, tolv::CMangaLayer::kind8);
        view().control.setZoomKeepCenter(zoom);
        std::vector<uint8_t> shown;
        tolv::TRect captured;
        acceptWith([&](DialogToneCurve& d) {
            dragTopEnd(*d.editor, 128);
            d.updatePreview();
            const tolv::CMangaPreview& preview = view().preview;
            ASSERT_EQ(preview.capturedLevel, level) << zoom;
            captured = preview.capturedRect;
            shown = greyLevelPixels(preview.image8, captured, level, 512, 384);
        });
        layer().rebuildPyramid();
        const std::vector<uint8_t> result =
            greyLevelPixels(*layer().pyramid8.levelAt(level), captured, level, 512, 384);
        ASSERT_FALSE(shown.empty()) << zoom;
        ASSERT_EQ(shown.size(), result.size()) << zoom;
        EXPECT_EQ(differingPixels(shown, result), 0) << "at " << zoom << " of " << shown.size();
    }
}

// A straight curve to (255, y) maps level v to the curve's highest value within half a level of it,
// (v + 0.4 .. v + 0.5) x y / 255, truncated by the filter.
TEST_F(ToneCurveDialogTest, GreyLayersFollowTheCompositeCurve)
{
    open(16, 16, tolv::CMangaLayer::kind8);
    acceptWith([](DialogToneCurve& d) {
        EXPECT_FALSE(d.channelBox->isEnabled());
        dragTopEnd(*d.editor, 128);
    });
    EXPECT_EQ(undoCount(), 1);
    // The pattern's grey is (x y) & 255: 0 -> 0, (15 x 15) 225 -> 113, (10 x 4) 40 -> 20.
    EXPECT_EQ(layer().image8.getPixel8(0, 0), 0);
    EXPECT_EQ(layer().image8.getPixel8(15, 15), 113);
    EXPECT_EQ(layer().image8.getPixel8(10, 4), 20);
}

TEST_F(ToneCurveDialogTest, ColourLayersFollowTheColourCurves)
{
    open(16, 16);
    // Red alone: pattern (10, 4) is red 90, green 52, blue 40.
    acceptWith([](DialogToneCurve& d) {
        EXPECT_TRUE(d.channelBox->isEnabled());
        d.channelBox->setCurrentIndex(1);
        emit d.channelBox->activated(1);
        dragTopEnd(*d.editor, 128);
    });
    EXPECT_EQ(layer().image32.getPixel32(10, 4), 0xFF000000u | 45u << 16 | 52u << 8 | 40u);
    // The curves come back from the last OK; an edited composite replaces red, green and blue.
    acceptWith([](DialogToneCurve& d) {
        EXPECT_EQ(d.editor->model.channel(1).points.back().y, 128.0);
        EXPECT_EQ(d.channelBox->currentIndex(), 0);
        dragTopEnd(*d.editor, 64);
        EXPECT_EQ(d.editor->model.channel(1).points.back().y, 64.0);
    });
    // 45 -> 11, 52 -> 13, 40 -> 10.
    EXPECT_EQ(layer().image32.getPixel32(10, 4), 0xFF000000u | 11u << 16 | 13u << 8 | 10u);
    EXPECT_EQ(undoCount(), 2);
}

TEST_F(ToneCurveDialogTest, CancelKeepsTheLastAcceptedCurvesAndOneBitLayersStay)
{
    open(16, 16);
    acceptWith([](DialogToneCurve& d) { dragTopEnd(*d.editor, 200); });
    acceptWith([](DialogToneCurve& d) { dragTopEnd(*d.editor, 50); }, false);
    DialogToneCurve again(window->current);
    again.show();
    EXPECT_EQ(again.editor->model.channel(0).points.back().y, 200.0);
    EXPECT_EQ(again.editor->model.channel(3).points.back().y, 200.0);
    // Reset of the composite makes all four the identity.
    again.resetButton->click();
    EXPECT_EQ(again.editor->model.channel(2).points.back().y, 255.0);
    again.reject();
    EXPECT_EQ(undoCount(), 1);

    open(16, 16, tolv::CMangaLayer::kind1);
    acceptWith([](DialogToneCurve& d) { dragTopEnd(*d.editor, 10); });
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), 0);
}

// The preview follows the release, not the drag.
TEST_F(ToneCurveDialogTest, APointPreviewsOnlyWhenReleased)
{
    open(16, 16);
    DialogToneCurve dialog(window->current);
    dialog.show();
    const std::vector<uint32_t> before = pixels(view().preview.image32);
    toneCurveMouse(*dialog.editor, QEvent::MouseButtonPress, QPoint(255, 0));
    toneCurveMouse(*dialog.editor, QEvent::MouseMove, QPoint(255, 200));
    EXPECT_EQ(pixels(view().preview.image32), before);
    toneCurveMouse(*dialog.editor, QEvent::MouseButtonRelease, QPoint(255, 200));
    EXPECT_NE(pixels(view().preview.image32), before);
    dialog.reject();
}
