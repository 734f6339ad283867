/*
 * Checks a dialog that draws a small two-colour pattern and repeats it over the layer, or over the
 * preview capture while the dialog is open. The fixture puts two known colours into the engine's
 * shared state, and dialogs built afterwards start with them. The pixel tests choose a checker
 * board, whose colour at a point is easy to compute, and then fill the layer or update the
 * preview. Pattern, size and density last beyond one dialog, so the tests affect each other's
 * starting values.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

#include "engine/document/manga_engine.h"
#include "engine/filter/japanese_patterns.h"
#include "engine/paint/redud_state.h"
#include "tests/ui/filters/filter_test_support.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/filters/dialog_wagara.h"

namespace {

using filter_test::FilterDialogTest;

// The six colour channels of ink and paper all differ, so swapped channels or swapped colours
// cannot pass unnoticed.
constexpr uint32_t wagaraInk = 0xFF204060u;
constexpr uint32_t wagaraPaper = 0xFFF0E0D0u;
constexpr int checkerIndex = 12;

class WagaraDialogTest : public FilterDialogTest {
protected:
    void SetUp() override
    {
        FilterDialogTest::SetUp();
        // The state belongs to the engine singleton and outlives a test, so the colours are set
        // anew for each one, before its dialog is built.
        tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
        state.setForeColor(wagaraInk);
        state.setBackColor(wagaraPaper);
    }
    // A shown dialog on the checker board of size 8: 16 x 16 texels, ink where the two 8-pixel cells
    // have the same parity.
    static void chooseChecker(DialogWagara& dialog)
    {
        dialog.show();
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // handler is called by hand with the same index.
        dialog.patterns()->setCurrentIndex(checkerIndex);
        dialog.onComboType(checkerIndex);
        // After this the dialog has a preview waiting, which the half-second test counts on.
        dialog.sizeSlider()->setValue(8);
    }
    // Integer division gives the cell: (9, 9) is 1 + 1 = 2, ink; (9, 1) is 1 + 0 = 1, paper.
    static bool checkerInk(int32_t x, int32_t y) { return (x / 8 + y / 8) % 2 == 0; }
};

TEST_F(WagaraDialogTest, DensityIsOnlyForPolkaDots)
{
    open(8, 8);
    DialogWagara dialog(window->current);
    EXPECT_EQ(dialog.patterns()->count(), 17);
    EXPECT_EQ(dialog.patterns()->itemText(9), QStringLiteral("Polka Dot"));
    EXPECT_EQ(dialog.patterns()->itemText(16), QStringLiteral("Sayagata"));
    for (int index = 0; index < 17; ++index) {
        // The combo box itself is not moved, so the handler has to go by its argument and not by
        // the box.
        dialog.onComboType(index);
        EXPECT_EQ(dialog.densitySlider()->isEnabled(), index == 9) << index;
        EXPECT_EQ(dialog.densityLabel()->isEnabled(), index == 9) << index;
        EXPECT_EQ(dialog.densityText()->isEnabled(), index == 9) << index;
    }
    // 32 here and the density 40 below are the values of a first opening. Both are kept for the
    // run, so this test needs to come before those that change them.
    EXPECT_EQ(dialog.sizeText()->text(), QStringLiteral("32"));
    EXPECT_EQ(dialog.angleText()->text(), QStringLiteral("0 deg"));
    dialog.angleSlider()->setValue(-45);
    EXPECT_EQ(dialog.angleText()->text(), QStringLiteral("-45 deg"));
    // The loop ended on index 16, so the density controls are disabled, but they still show their
    // value.
    EXPECT_EQ(dialog.densityText()->text(), QStringLiteral("40"));
}

// The arrows take a = 9 / 2 = 4: 4a + 2 (a / 5) = 16 wide, 2 (a + 2a) = 24 high. The turtle shell
// takes int(9 x 0.5) = 4: 2 int(4 sqrt 3) = 12 wide, 6a = 24 high.
TEST_F(WagaraDialogTest, ArrowAndTurtleUseHalfTheSize)
{
    open(8, 8);
    DialogWagara dialog(window->current);
    dialog.show();
    // An odd size shows the truncation: half of 9 counts as 4, not 4.5.
    dialog.sizeSlider()->setValue(9);
    struct Case {
        int index;
        int32_t width;
        int32_t height;
    };
    for (const Case& c : {Case{5, 16, 24}, Case{11, 12, 24}}) {
        dialog.patterns()->setCurrentIndex(c.index);
        tolv::CImageTile<tolv::CImage32> texture;
        dialog.makePatternTexture(texture);
        EXPECT_EQ(texture.width(), c.width) << c.index;
        EXPECT_EQ(texture.height(), c.height) << c.index;
    }
    tolv::CImage32 direct;
    // The box still stands on index 11 from the last pass of the loop, so the dialog's texture
    // must equal a turtle shell drawn directly with the halved size 4. A case added after it would
    // break this comparison.
    tolv::drawKikkou(direct, 4, wagaraInk, wagaraPaper, 1);
    tolv::CImageTile<tolv::CImage32> texture;
    dialog.makePatternTexture(texture);
    for (int32_t y = 0; y < direct.height; ++y)
        for (int32_t x = 0; x < direct.width; ++x)
            ASSERT_EQ(texture.getPixel32(x, y), direct.getPixel(x, y)) << x << ", " << y;
    dialog.reject();
}

TEST_F(WagaraDialogTest, OkFillsTheLayerAndOneUndoRestoresIt)
{
    // 32 pixels are two whole 16-pixel tiles each way, so the repeat is checked as well as the
    // tile.
    open(32, 32);
    const std::vector<uint32_t> before = pixels(layer().image32);
    const int32_t entries = undoCount();
    DialogWagara dialog(window->current);
    chooseChecker(dialog);
    dialog.applyToLayer();
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(layer().image32.getPixel32(x, y), checkerInk(x, y) ? wagaraInk : wagaraPaper) << x << ", " << y;
    // One OK records two entries, the filter and then the fill, yet a single undo below has to
    // take back both. The assertion stops the test before head - 2 could reach past the start of
    // the history.
    ASSERT_EQ(undoCount(), entries + 2);
    const tolv::CMangaUndo& history = *canvasEngine(*canvas).history;
    EXPECT_EQ(history.entryAt(history.getHead() - 2).name, "Filter (Japanese Pattern)");
    EXPECT_EQ(history.entryAt(history.getHead() - 1).name, "Fill (Texture)");
    ASSERT_TRUE(canvas->undo());
    EXPECT_EQ(pixels(layer().image32), before);
    dialog.reject();
}

TEST_F(WagaraDialogTest, TransparentBackgroundLeavesTheGapsTransparent)
{
    open(32, 32);
    // Cleared before the dialog is built, so the capture and the layer both have 0 under the gaps.
    layer().image32.clear();
    DialogWagara dialog(window->current);
    chooseChecker(dialog);
    dialog.transparent()->setChecked(true);
    // The handler redraws the preview at once, without the wait that slider moves have.
    dialog.onCheckTransparent(true);
    // The preview shows the same on the capture.
    EXPECT_EQ(view().preview.image32.getPixel32(8, 0), 0u);
    EXPECT_EQ(view().preview.image32.getPixel32(0, 0), wagaraInk);
    dialog.applyToLayer();
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x)
            ASSERT_EQ(layer().image32.getPixel32(x, y), checkerInk(x, y) ? wagaraInk : 0u) << x << ", " << y;
    dialog.reject();
}

TEST_F(WagaraDialogTest, ExchangeAndRandomColours)
{
    open(8, 8);
    DialogWagara dialog(window->current);
    dialog.show();
    EXPECT_EQ(dialog.patternColor(), wagaraInk);
    EXPECT_EQ(dialog.backgroundColor(), wagaraPaper);
    dialog.onButtonExchange(false);
    EXPECT_EQ(dialog.patternColor(), wagaraPaper);
    EXPECT_EQ(dialog.backgroundColor(), wagaraInk);
    // 300 rounds of two colours with three channels are 1800 draws. If 255 were as likely as the
    // other 255 values, the chance of never meeting it would be below one in a thousand.
    for (int i = 0; i < 300; ++i) {
        dialog.onButtonRandom(false);
        for (const uint32_t colour : {dialog.patternColor(), dialog.backgroundColor()}) {
            ASSERT_EQ(colour >> 24, 0xFFu);
            for (const int shift : {16, 8, 0})
                ASSERT_LT((colour >> shift) & 0xFF, 255u);
        }
    }
    dialog.reject();
}

TEST_F(WagaraDialogTest, ReopeningKeepsPatternSizeAndDensityOnly)
{
    open(8, 8);
    {
        DialogWagara dialog(window->current);
        dialog.patterns()->setCurrentIndex(9);
        dialog.onComboType(9);
        dialog.sizeSlider()->setValue(40);
        dialog.densitySlider()->setValue(70);
        dialog.angleSlider()->setValue(30);
        dialog.transparent()->setChecked(true);
        // The dialog is cancelled, so pattern, size and density are kept without an OK.
        dialog.reject();
    }
    DialogWagara again(window->current);
    EXPECT_EQ(again.patterns()->currentIndex(), 9);
    // Nothing calls onComboType on this second dialog, so opening it must itself enable the
    // density controls for the restored pattern.
    EXPECT_TRUE(again.densitySlider()->isEnabled());
    EXPECT_EQ(again.sizeSlider()->value(), 40);
    EXPECT_EQ(again.sizeText()->text(), QStringLiteral("40"));
    EXPECT_EQ(again.densitySlider()->value(), 70);
    EXPECT_EQ(again.angleSlider()->value(), 0);
    EXPECT_FALSE(again.transparent()->isChecked());
}

// A hidden or locked layer refuses the fill: nothing changes and no entry is left behind.
TEST_F(WagaraDialogTest, ARefusedFillRecordsNothing)
{
    open(16, 16);
    const std::vector<uint32_t> before = pixels(layer().image32);
    const int32_t entries = undoCount();
    DialogWagara dialog(window->current);
    chooseChecker(dialog);
    // The lock is set after the dialog is built, so the refusal has to be decided when the fill is
    // applied and not at opening.
    layer().attributes.locked = 1;
    dialog.applyToLayer();
    // A fill that works leaves two entries, so neither the filter's nor the fill's may remain
    // here.
    EXPECT_EQ(undoCount(), entries);
    // Unlocked again so that the hidden state alone causes the second refusal.
    layer().attributes.locked = 0;
    layer().attributes.visible = 0;
    dialog.applyToLayer();
    EXPECT_EQ(undoCount(), entries);
    EXPECT_EQ(pixels(layer().image32), before);
    dialog.reject();
}

// Slider moves wait for the quiet time; the preview then draws on the capture only.
TEST_F(WagaraDialogTest, SlidersPreviewAfterHalfASecond)
{
    open(32, 32);
    const std::vector<uint32_t> before = pixels(layer().image32);
    DialogWagara dialog(window->current);
    chooseChecker(dialog);
    EXPECT_TRUE(dialog.isPreviewPending());
    // Exactly 500 is not enough: the tick leaves the preview waiting, and one more millisecond
    // lets the next tick draw it.
    filter_test::clockNow() += 500;
    QTimerEvent early(dialog.previewTimerId());
    QApplication::sendEvent(&dialog, &early);
    EXPECT_TRUE(dialog.isPreviewPending());
    filter_test::clockNow() += 1;
    QTimerEvent due(dialog.previewTimerId());
    QApplication::sendEvent(&dialog, &due);
    EXPECT_FALSE(dialog.isPreviewPending());
    EXPECT_EQ(view().preview.image32.getPixel32(9, 9), wagaraInk);
    EXPECT_EQ(view().preview.image32.getPixel32(9, 1), wagaraPaper);
    // Only OK writes to the layer; the preview has changed nothing but its capture.
    EXPECT_EQ(pixels(layer().image32), before);
    dialog.reject();
}

} // namespace

namespace {

// At zoom 25 % the preview is the layer filled at full size, reduced to the quarter capture: the
// checker's 8-pixel cells become 2-pixel cells of the same pure colours.
TEST_F(WagaraDialogTest, ReducedZoomsPreviewTheFillsLevel)
{
    open(64, 64);
    // Zoomed before the dialog exists, so that its capture is made at the reduced scale.
    view().control.setZoomKeepCenter(0.25);
    DialogWagara dialog(window->current);
    chooseChecker(dialog);
    dialog.updatePreview();
    ASSERT_EQ(view().preview.scale, 0.25);
    // 64 x 0.25 = 16 pixels each way. Preview pixel (2, 0) stands for the full-size block from x =
    // 8 to 11, which lies wholly in a paper cell. As 8 is a multiple of 4, no block crosses a cell
    // edge and averaging mixes no colours.
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x)
            ASSERT_EQ(view().preview.image32.getPixel32(x, y), (x / 2 + y / 2) % 2 == 0 ? wagaraInk : wagaraPaper)
                << x << ", " << y;
    dialog.reject();
}

} // namespace
