/*
 * Tests the brush editing dialog by handing it a brush, then comparing its controls with its own
 * working brush. Apart from the last test, the dialog is built directly, filled through setBrush
 * and never shown, and signals that a user's edit would send are emitted by hand. The last test
 * runs it modally through runBrushEditDialog and answers from a timer. The delay before an option
 * applies is measured with a hand-moved clock, which the fixture uninstalls after each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cstring>

#include "engine/base/elapsed_clock.h"
#include "engine/paint/brush_info.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/panels/dialog_brush_edit.h"
#include "ui/panels/widget_brush_edit.h"
#include "ui/panels/widget_trackbar_simple.h"

namespace {

// In milliseconds. The value outlives a test, so one that installs the clock sets its own start
// before building a dialog.
int64_t brushEditNow = 0;
int64_t brushEditClock()
{
    return brushEditNow;
}

tolv::TBrushInfo brushOfKind(uint32_t kind)
{
    tolv::TBrushInfo brush;
    brush.setKind(kind);
    return brush;
}

// Rows shown in the options group.
int shownOptionRows(const DialogBrushEdit& dialog)
{
    // isVisibleTo tells whether a label would show if the dialog did. Plain isVisible would give 0
    // here, because these dialogs are never shown.
    int rows = 0;
    for (const QLabel* name : dialog.optionNames)
        rows += name->isVisibleTo(&dialog) ? 1 : 0;
    return rows;
}

class DialogBrushEditTest : public ::testing::Test {
protected:
    // Runs even when an assertion has ended the test early, so brushEditClock does not stay
    // installed for the next test.
    void TearDown() override { tolv::setMsecClock(nullptr); }

    // Initialised with the fixture, before a test body builds its first widget; Qt needs the
    // application object to exist by then.
    QApplication& application = uiTestApplication();
};

// Opening takes the width from the slider: whole pixels from 15 on, both sizes alike.
TEST_F(DialogBrushEditTest, OpeningSetsBothSizesFromTheWidth)
{
    // Stored sizes mostly differ from the size, to show which one counts: size 7 with stored 30
    // opens at 7 and overwrites the 30. Around the limit, 14.6 keeps its fraction while 15.5
    // becomes 16.
    const struct {
        double size;
        double stored;
        double width;
        const char* shown;
    } cases[] = {{37.4, 50, 37, "37"},
                 {12.5, 12.5, 12.5, "12.5"},
                 {7, 30, 7, "7"},
                 {14.6, 14.6, 14.6, "14.6"},
                 {15.5, 10, 16, "16"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        tolv::TBrushInfo brush;
        brush.size = c.size;
        brush.storedSize = c.stored;
        brush.minR = 0.25;
        DialogBrushEdit dialog;
        dialog.setBrush(brush, true);
        EXPECT_EQ(dialog.brush.size, c.width);
        EXPECT_EQ(dialog.brush.storedSize, c.width);
        EXPECT_EQ(dialog.widthEdit->text(), QString(c.shown));
        EXPECT_EQ(dialog.minWidthLabel->text(), QString("25 %"));
        // The whole default name is selected, so typing replaces it.
        EXPECT_EQ(dialog.nameEdit->selectedText(), QString("NONAME"));
    }
}

TEST_F(DialogBrushEditTest, TypedWidthsAreHeldTo1To1000)
{
    DialogBrushEdit dialog;
    dialog.setBrush(tolv::TBrushInfo(), false);
    // One dialog takes all the rows in order, so each starts from the state the previous one left.
    // Too large a width is rewritten in the field (1500 becomes 1000), but a small or unreadable
    // one stays as typed while the brush gets 1, so that typing can go on.
    const struct {
        const char* typed;
        double size;
        const char* shown;
    } cases[] = {{"1500", 1000, "1000"}, {"250.5", 250.5, "250.5"}, {"0.5", 1, "0.5"}, {"abc", 1, "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialog.widthEdit->setText(c.typed);
        // setText does not send textEdited, which Qt keeps for edits by the user.
        emit dialog.widthEdit->textEdited(dialog.widthEdit->text());
        EXPECT_EQ(dialog.brush.size, c.size);
        EXPECT_EQ(dialog.brush.storedSize, c.size);
        EXPECT_EQ(dialog.widthSlider->view.value(0), c.size);
        EXPECT_EQ(dialog.widthEdit->text(), QString(c.shown));
    }
}

// Which of the check boxes, the options group and how many option rows each kind shows.
TEST_F(DialogBrushEditTest, EachKindShowsItsControls)
{
    // An entry of -1 means the type box has no current item: the mix and ribbon kinds are not
    // offered in their lists. The list itself depends on the kind, with 7, 5 or 1 entries.
    const struct {
        uint32_t kind;
        bool fade;
        bool soft;
        bool options;
        int rows;
        int entry;
        int entries;
        const char* firstRow;
    } cases[] = {
        {tolv::kBrushPen, true, false, false, 0, 0, 7, nullptr},
        {tolv::kBrushEraser, false, true, false, 0, 2, 7, nullptr},
        {tolv::kBrushWaterColor, false, true, true, 2, 3, 7, "Color Mixing Level"},
        {tolv::kBrushEdge, false, false, true, 1, 6, 7, "Edge Width"},
        {tolv::kBrushMix, false, false, false, 0, -1, 7, nullptr},
        {tolv::kBrushPattern, false, true, true, 4, 4, 5, "Apply Foreground Color"},
        {tolv::kBrushBitmap, false, false, true, 7, 0, 5, "Brush Spacing"},
        {tolv::kBrushRibbon, false, false, true, 6, -1, 5, "Apply Foreground Color"},
        {tolv::kBrushScript, false, false, true, 0, 0, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        DialogBrushEdit dialog;
        dialog.setBrush(brushOfKind(c.kind), false);
        EXPECT_EQ(dialog.fadeInOut->isVisibleTo(&dialog), c.fade);
        EXPECT_EQ(dialog.softEdge->isVisibleTo(&dialog), c.soft);
        EXPECT_EQ(dialog.optionsGroup->isVisibleTo(&dialog), c.options);
        EXPECT_EQ(dialog.typeBox->currentIndex(), c.entry);
        EXPECT_EQ(dialog.typeBox->count(), c.entries);
        EXPECT_EQ(dialog.opacityByPressure->isEnabled(), c.kind != tolv::kBrushScript);
        // Rows are counted just for kinds that show the group; the script kind shows it with no
        // rows.
        if (c.options) {
            EXPECT_EQ(shownOptionRows(dialog), c.rows);
        }
        if (c.firstRow) {
            EXPECT_EQ(dialog.optionNames[0]->text(), QString(c.firstRow));
        }
    }
}

TEST_F(DialogBrushEditTest, SwitchingTypesStoresTheTypesValues)
{
    DialogBrushEdit dialog;
    tolv::TBrushInfo pen;
    pen.size = 12;
    pen.alpha = 0.4;
    pen.softEdge = 1;
    dialog.setBrush(pen, false);
    dialog.typeBox->setCurrentIndex(3);
    // Changing the index from code does not send activated, so the user's choice is imitated in
    // two steps. Index 3 is the watercolour entry.
    emit dialog.typeBox->activated(3);
    // A reference to the dialog's live brush, not a copy; a later setBrush changes what it reads.
    const tolv::TBrushInfo& wc = dialog.brush;
    EXPECT_EQ(wc.kind, uint32_t(tolv::kBrushWaterColor));
    // The pen was given other values (alpha 0.4, size 12, soft edge 1), so anything carried over
    // from it would show up here.
    EXPECT_EQ(wc.alpha, 0.7);
    EXPECT_EQ(wc.minR, 0.5);
    EXPECT_EQ(wc.size, 80);
    EXPECT_EQ(wc.storedSize, 80);
    EXPECT_EQ(wc.pressWidth, 1);
    EXPECT_EQ(wc.pressTrans, 1);
    EXPECT_EQ(wc.softEdge, 0);
    EXPECT_EQ(wc.params.value[0], 70);
    EXPECT_EQ(wc.params.value[1], 30);
    EXPECT_EQ(dialog.widthEdit->text(), QString("80"));
    EXPECT_EQ(shownOptionRows(dialog), 2);

    // A ribbon shows no entry; picking "Bitmap" makes it a bitmap brush with its seven rows and
    // leaves the opacity alone.
    tolv::TBrushInfo ribbon = brushOfKind(tolv::kBrushRibbon);
    ribbon.alpha = 0.6;
    dialog.setBrush(ribbon, false);
    EXPECT_EQ(dialog.typeBox->currentIndex(), -1);
    dialog.typeBox->setCurrentIndex(0);
    emit dialog.typeBox->activated(0);
    EXPECT_EQ(dialog.brush.kind, uint32_t(tolv::kBrushBitmap));
    EXPECT_EQ(dialog.brush.alpha, 0.6);
    EXPECT_EQ(shownOptionRows(dialog), 7);

    // The script brush's single entry changes nothing.
    tolv::TBrushInfo script = brushOfKind(tolv::kBrushScript);
    dialog.setBrush(script, false);
    emit dialog.typeBox->activated(0);
    EXPECT_EQ(dialog.brush.kind, uint32_t(tolv::kBrushScript));
}

// An option slider applies itself once it has rested more than 500 ms, released or not.
TEST_F(DialogBrushEditTest, ARestingOptionSliderApplies)
{
    // Installed before the dialog exists, so the slider's time of change is read from this clock
    // too.
    tolv::setMsecClock(brushEditClock);
    brushEditNow = 1000;
    DialogBrushEdit dialog;
    dialog.setBrush(brushOfKind(tolv::kBrushEdge), false);
    const tolv::CImage32 before = dialog.canvas->image;
    const int first = dialog.brush.params.value[0];
    const int moved = dialog.optionSliders[0]->maximum();
    // A slider already at its maximum would not change value, and nothing would become pending.
    ASSERT_NE(first, moved);
    EXPECT_FALSE(dialog.isOptionPending());
    dialog.optionSliders[0]->setValue(moved);
    EXPECT_TRUE(dialog.isOptionPending());
    // The label follows the slider at once, while the brush keeps the old value until the option
    // applies.
    EXPECT_EQ(dialog.optionValues[0]->text(), QString::number(moved));
    // The clock moves only when the test moves it: the tick at 500 ms of rest applies nothing, the
    // tick a millisecond later applies the option.
    brushEditNow += 500;
    dialog.optionTick();
    EXPECT_TRUE(dialog.isOptionPending());
    EXPECT_EQ(dialog.brush.params.value[0], first);
    // The slider moved at 1000 and the clock now reads 1501: 501 ms of rest, the first whole
    // millisecond past the limit.
    brushEditNow += 1;
    dialog.optionTick();
    EXPECT_FALSE(dialog.isOptionPending());
    EXPECT_EQ(dialog.brush.params.value[0], moved);
    // Applying the option also redraws the preview. The comparison covers the whole image at 4
    // bytes a pixel, so it counts on both images having the same size.
    EXPECT_NE(std::memcmp(before.pixelPtr(0, 0), dialog.canvas->image.pixelPtr(0, 0),
                          size_t(before.width) * size_t(before.height) * 4),
              0);
}

// An accepted run hands back the edited copy with the controls applied; an empty name keeps the
// old one; a cancelled run changes nothing.
TEST_F(DialogBrushEditTest, RunningTheDialogReturnsTheEditedCopy)
{
    tolv::TBrushInfo brush;
    brush.name = u"Old";
    brush.size = 20;
    auto answer = [](const char* name, bool accept) {
        // The run call blocks in its own event loop, so the answer is queued beforehand and fires
        // once the dialog is up. The captures are copies because answer has returned by then.
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<DialogBrushEdit*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->nameEdit->setText(name);
            // Unchecking this box is what brings pressWidth to 0 in an accepted brush.
            dialog->sizeByPressure->setChecked(false);
            accept ? dialog->accept() : dialog->reject();
        });
    };
    answer("", true);
    ASSERT_TRUE(runBrushEditDialog(brush, nullptr));
    EXPECT_EQ(brush.name, u"Old");
    EXPECT_EQ(brush.pressWidth, 0);
    // Both the new name and the unchecked box are dropped on reject; the brush still carries the
    // result of the first run.
    answer("New", false);
    EXPECT_FALSE(runBrushEditDialog(brush, nullptr));
    EXPECT_EQ(brush.name, u"Old");
    answer("New", true);
    ASSERT_TRUE(runBrushEditDialog(brush, nullptr));
    EXPECT_EQ(brush.name, u"New");
}

} // namespace
