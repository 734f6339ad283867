/*
 * Runs four filter dialogs on a one-row layer and compares the resulting pixels with values worked
 * out by hand. Each test fills the layer, builds a dialog on the current canvas, sets its controls
 * and then accepts or rejects it. The dialogs hand their last value on to the next one of their
 * kind, so a test that changes a value sets the starting one again before it ends.
 */
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

#include "tests/ui/filters/filter_test_support.h"
#include "ui/filters/dialog_filter_opacity.h"

namespace {

using filter_test::FilterDialogTest;

class OpacityDialogTest : public FilterDialogTest {
protected:
    // A 4 x 1 layer of the kind whose pixels are the given ones (32-bit) or their alphas (8-bit).
    void openPixels(const std::vector<uint32_t>& row, int32_t kind = tolv::CMangaLayer::kind32)
    {
        // The width is the number of pixels given, so a row of two or three works as well.
        open(int32_t(row.size()), 1, kind);
        for (size_t x = 0; x < row.size(); ++x) {
            if (kind == tolv::CMangaLayer::kind32)
                layer().image32.setPixel(int32_t(x), 0, row[x]);
            else
                layer().image8.setPixel(int32_t(x), 0, uint8_t(row[x] >> 24));
        }
    }
    std::vector<uint32_t> row32() { return pixels(layer().image32); }
    // Bytes are widened to 32 bits so that both layer kinds compare as the same vector type.
    // 0x80000000 given to openPixels comes back as 0x80.
    std::vector<uint32_t> row8()
    {
        std::vector<uint32_t> out;
        for (int32_t x = 0; x < layer().image8.width(); ++x)
            out.push_back(layer().image8.getPixel8(x, 0));
        return out;
    }
};

TEST_F(OpacityDialogTest, TwoPosterizationLevelsGiveZeroOr255AsOneEntry)
{
    // 0x7F, 0x80 and 0x01 fall to 0, 255 and 0, which makes the first pixel pure green. The alpha
    // 0x40 of the last would become 0 if alpha were posterized too.
    openPixels({0xFF7F8001u, 0xFF00FFFEu, 0x40808080u});
    const int32_t before = undoCount();
    DialogFilterColorPosterization dialog(window->current);
    EXPECT_EQ(dialog.levels()->value(), 4); // the run's start value
    dialog.levels()->setValue(2);
    dialog.accept();
    // 255 / 2 = 127.5 per level: 0..127 -> 0, 128..255 -> 255 (x 255 / 1), alpha kept.
    EXPECT_EQ(row32(), (std::vector<uint32_t>{0xFF00FF00u, 0xFF00FFFFu, 0x40FFFFFFu}));
    EXPECT_EQ(undoCount(), before + 1);
    // The next dialog of its kind offers the last value.
    DialogFilterColorPosterization again(window->current);
    // The first dialog still exists here, so the value cannot have been handed on by its
    // destructor.
    EXPECT_EQ(again.levels()->value(), 2);
    // Without this, the check for 4 at the top would fail when the tests are repeated in one
    // process.
    again.levels()->setValue(4);
    again.reject();
}

TEST_F(OpacityDialogTest, PosterizationLeavesEightBitLayersAlone)
{
    openPixels({0x80000000u, 0x10000000u}, tolv::CMangaLayer::kind8);
    const int32_t before = undoCount();
    DialogFilterColorPosterization dialog(window->current);
    dialog.accept();
    EXPECT_EQ(row8(), (std::vector<uint32_t>{0x80, 0x10}));
    // A layer the filter does not handle must not gain an undo entry, or the user would have a
    // step that undoes nothing.
    EXPECT_EQ(undoCount(), before);
}

TEST_F(OpacityDialogTest, GradingRaisesOpacityToTheNextStep)
{
    openPixels({0x01102030u, 0x33102030u, 0x00102030u, 0xFE102030u});
    DialogFilterOpacityGrading dialog(window->current);
    EXPECT_EQ(dialog.step()->value(), 20);
    dialog.accept();
    // 20 %: s = 51; 1 -> 51, 51 -> 102, 0 stays, 254 -> 255.
    EXPECT_EQ(row32(), (std::vector<uint32_t>{0x33102030u, 0x66102030u, 0x00102030u, 0xFF102030u}));

    // At 100 % the step is 255, so each alpha above 0 goes straight to 255 and only 0 stays.
    // Unlike posterization, this filter works on 8-bit layers.
    openPixels({0x01000000u, 0x80000000u, 0x00000000u}, tolv::CMangaLayer::kind8);
    DialogFilterOpacityGrading full(window->current);
    full.step()->setValue(100);
    full.accept();
    EXPECT_EQ(row8(), (std::vector<uint32_t>{255, 255, 0}));
    DialogFilterOpacityGrading again(window->current);
    EXPECT_EQ(again.step()->value(), 100);
    again.step()->setValue(20);
    again.reject();
}

TEST_F(OpacityDialogTest, LowCutClearsFaintPixelsAndShowsThePercent)
{
    // The third pixel is already transparent but still holds a colour. Its alpha 0 is below 16 as
    // well, so the colour is cleared with it.
    openPixels({0x0F102030u, 0x10102030u, 0x00102030u, 0x80102030u});
    DialogFilterOpacityLowCut dialog(window->current);
    EXPECT_EQ(dialog.threshold()->value(), 16);
    // 16 x 100 / 255 = 6.27, shown without its fraction.
    EXPECT_EQ(dialog.percent()->text(), QStringLiteral("6%"));
    dialog.accept();
    // Alpha 0..15 clears the whole pixel, colour included; 16 stays.
    EXPECT_EQ(row32(), (std::vector<uint32_t>{0u, 0x10102030u, 0u, 0x80102030u}));
    DialogFilterOpacityLowCut other(window->current);
    other.threshold()->setValue(255);
    EXPECT_EQ(other.percent()->text(), QStringLiteral("100%"));
    other.threshold()->setValue(16);
    other.reject();
}

TEST_F(OpacityDialogTest, UniformOpacityFieldsFollowEachOther)
{
    openPixels({0x01102030u, 0x00102030u, 0xFF102030u});
    DialogFilterOpacityUniform dialog(window->current);
    EXPECT_EQ(dialog.slider()->value(), 128);
    EXPECT_EQ(dialog.opacity()->text(), QStringLiteral("128"));
    // 128 x 100 / 255 = 50.2 shows as 50, yet 50 % leads back to 127. The conversion loses one, so
    // filling in this field at opening must not move the slider.
    EXPECT_EQ(dialog.percent()->text(), QStringLiteral("50"));
    // 50 % is 50 x 255 / 100 = 127.
    dialog.percent()->clear();
    EXPECT_EQ(dialog.slider()->value(), 1); // not a number counts as 0, which the slider raises
    // setText and clear emit textChanged but not textEdited, so the dialog has to react to changes
    // made by code too.
    dialog.percent()->setText(QStringLiteral("50"));
    EXPECT_EQ(dialog.slider()->value(), 127);
    EXPECT_EQ(dialog.opacity()->text(), QStringLiteral("127"));
    dialog.opacity()->setText(QStringLiteral("200"));
    EXPECT_EQ(dialog.slider()->value(), 200);
    // 200 x 100 / 255 = 78.4, shown as 78.
    EXPECT_EQ(dialog.percent()->text(), QStringLiteral("78"));
    dialog.slider()->setValue(127);
    EXPECT_EQ(dialog.opacity()->text(), QStringLiteral("127"));
    dialog.accept();
    // Transparent pixels stay transparent.
    EXPECT_EQ(row32(), (std::vector<uint32_t>{0x7F102030u, 0x00102030u, 0x7F102030u}));
    DialogFilterOpacityUniform again(window->current);
    EXPECT_EQ(again.slider()->value(), 127);
    again.slider()->setValue(128);
    again.reject();
}

TEST_F(OpacityDialogTest, PreviewRunsOnTheCaptureAfterTheShortDelay)
{
    openPixels({0x01102030u, 0x33102030u});
    const std::vector<uint32_t> before = row32();
    DialogFilterOpacityGrading dialog(window->current);
    dialog.show();
    // The test clock is moved by hand and the timer event sent directly, so no real time has to
    // pass. The clock goes first, because the tick is judged by the time it finds.
    filter_test::clockNow() += 101;
    QTimerEvent tick(dialog.previewTimerId());
    QApplication::sendEvent(&dialog, &tick);
    EXPECT_FALSE(dialog.isPreviewPending());
    EXPECT_EQ(view().preview.image32.getPixel32(0, 0), 0x33102030u);
    dialog.reject();
    // Grading raised alpha 1 to 51 (0x33) in the preview only; the layer must come out of a
    // cancelled dialog as it went in.
    EXPECT_EQ(row32(), before);
}

} // namespace
