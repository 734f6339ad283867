/*
 * Drives filter dialogs through showing, delayed previewing, hiding, OK and Cancel on a test
 * window, then checks run counters, positions, pixels and the undo history. Time is a variable the
 * tests move by hand and timer ticks are events they send themselves, so the preview delay is
 * tested to the millisecond without waiting. Tests that need a document open it first, since the
 * dialogs are built on the window's current canvas.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTimerEvent>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/smalldialogs/small_dialog_test_window.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/dialogs/dialog_position.h"
#include "ui/filters/filter_dialog_frame.h"

namespace {

// Kept outside the fixture because filterClock takes no arguments and so has no other way to reach
// it.
int64_t filterNow = 0;
int64_t filterClock()
{
    return filterNow;
}

// A filter dialog that inverts the layer and counts its runs.
class InvertTestDialog : public DialogFilterFrame {
public:
    explicit InvertTestDialog(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::inverse, canvas)
    {
        auto* panel = new QWidget(this);
        panel->setMinimumSize(120, 40);
        setContent(panel);
    }
    // Stands in for a change of a control. It only asks for a preview; the preview itself runs in
    // a later tick, once the delay is over.
    void changed() { requestPreview(); }

    int previews = 0;
    int filters = 0;
    // The record the real run was given.
    tolv::CFilterApplier seen;

protected:
    // Counts without touching a pixel, so a changed layer in these tests comes from the real run.
    void applyPreview(tolv::CFilterApplier&) override { ++previews; }
    void applyFilter(tolv::CFilterApplier& applier) override
    {
        ++filters;
        // Copied because the tests read the rectangle and the selection after the dialog has
        // finished its run.
        seen = applier;
        // On a layer of another kind the run is still counted, but no pixel changes.
        if (targetLayer()->kind == tolv::CMangaLayer::kind32)
            applier.invert32(targetLayer()->image32);
    }
};

// Another kind of filter dialog, which changes nothing.
class IdleTestDialog : public DialogFilterFrame {
public:
    // Differs from InvertTestDialog in both its class and its filter id, and sets no content of
    // its own.
    explicit IdleTestDialog(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::radialBlur, canvas) {}

protected:
    void applyPreview(tolv::CFilterApplier&) override {}
    void applyFilter(tolv::CFilterApplier&) override {}
};

class DialogFilterFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Remembered positions outlive their dialogs, so one left by an earlier test would
        // otherwise decide where the next dialog opens.
        forgetDialogPositions();
        tolv::setMsecClock(filterClock);
        filterNow = 100000;
    }
    // Takes the test clock out again, so that code running after this fixture does not read a
    // frozen time.
    void TearDown() override { tolv::setMsecClock(nullptr); }

    // Plays one timeout of the dialog's own timer. sendEvent delivers before it returns, so the
    // counters can be checked straight after, and the event may live on the stack.
    static void tick(DialogFilterFrame& dialog)
    {
        QTimerEvent event(dialog.previewTimerId());
        QApplication::sendEvent(&dialog, &event);
    }
    // Looks the history up anew on each call, as a test may open more than one canvas. It
    // dereferences the window's child, so call it only after window.open.
    tolv::CMangaUndo& history() { return *canvasEngine(*window.child).history; }

    SmallDialogTestWindow window;
};

TEST_F(DialogFilterFrameTest, ABurstOfChangesPreviewsOnceOnTheFirstTickAfterTheQuietDelay)
{
    window.open(64, 64);
    InvertTestDialog dialog(window.currentChild());
    dialog.show();
    // The first show previews at once, without a tick.
    EXPECT_EQ(dialog.previews, 1);
    // The changes fall at +0, +50 and +100, each with a tick at the same moment. The tick at +300
    // comes 300 ms after the first change but only 200 ms after the last, so a delay counted from
    // the first change would already have previewed there.
    for (int i = 0; i < 3; ++i) {
        dialog.changed();
        tick(dialog);
        filterNow += 50;
    }
    // Last change at +100; ticks at +200, +300 (exactly 200 ms: not yet) and +301.
    EXPECT_EQ(dialog.previews, 1);
    filterNow = 100000 + 200;
    tick(dialog);
    filterNow = 100000 + 300;
    tick(dialog);
    EXPECT_EQ(dialog.previews, 1);
    EXPECT_TRUE(dialog.isPreviewPending());
    filterNow = 100000 + 301;
    tick(dialog);
    EXPECT_EQ(dialog.previews, 2);
    EXPECT_FALSE(dialog.isPreviewPending());
    // With nothing pending, a tick does not preview again, however late it comes.
    filterNow += 1000;
    tick(dialog);
    EXPECT_EQ(dialog.previews, 2);
    // A foreign timer's event is not a tick.
    dialog.changed();
    // The delay is well over by now, so only the timer id can hold the preview back.
    filterNow += 1000;
    QTimerEvent foreign(dialog.previewTimerId() + 1000);
    QApplication::sendEvent(&dialog, &foreign);
    EXPECT_EQ(dialog.previews, 2);
    // The preview filled the view's capture.
    EXPECT_TRUE(canvasEngine(*window.child).view->preview.isCaptured());
}

TEST_F(DialogFilterFrameTest, EachKindOfDialogReopensWhereItWasLastHidden)
{
    window.open(64, 64);
    const QPoint left(137, 91);
    {
        // The scope destroys this dialog before the next one is made, so the position has to come
        // from outside the dialog object.
        InvertTestDialog first(window.currentChild());
        first.show();
        // The first of its kind is centred on the main window.
        EXPECT_EQ(first.pos(), window.geometry().center() - first.rect().center());
        first.move(left);
        first.hide();
    }
    InvertTestDialog again(window.currentChild());
    again.show();
    EXPECT_EQ(again.pos(), left);
    IdleTestDialog other(window.currentChild());
    other.show();
    // Centred too, as far as the screen lets the whole dialog show.
    const QRect area = other.screen()->availableGeometry();
    const QPoint centred = window.geometry().center() - other.rect().center();
    // The frame includes the window's decoration, which rect() leaves out.
    const QSize frame = other.frameGeometry().size();
    // For an area from 0 to 800 and a frame 200 wide, x is kept within 0 to 600, so a centred x of
    // -30 becomes 0. The sum is used because QRect::right() is one less than left plus width.
    // std::clamp needs its lower bound not above its upper one, so the frame must fit the screen.
    const QPoint expected(std::clamp(centred.x(), area.left(), area.left() + area.width() - frame.width()),
                          std::clamp(centred.y(), area.top(), area.top() + area.height() - frame.height()));
    EXPECT_EQ(other.pos(), expected);
}

TEST_F(DialogFilterFrameTest, ASecondShowBuildsNothingTwice)
{
    window.open(64, 64);
    InvertTestDialog dialog(window.currentChild());
    dialog.show();
    dialog.hide();
    dialog.show();
    // The search covers nested children too, so a second box built anywhere in the dialog would be
    // counted.
    const QList<QDialogButtonBox*> boxes = dialog.findChildren<QDialogButtonBox*>();
    ASSERT_EQ(boxes.size(), 1);
    // The preset buttons sit beside the box.
    EXPECT_EQ(dialog.saveSettingsButton()->parentWidget(), boxes[0]->parentWidget());
    EXPECT_EQ(dialog.restoreSettingsButton()->parentWidget(), boxes[0]->parentWidget());
    // Clicking the real button also tests its connection to the accepting path, which calling
    // accept() would skip.
    boxes[0]->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.filters, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Every filter dialog of its own shares one preset folder, and none keeps last settings.
    EXPECT_EQ(dialog.settingsDirectory(), QStringLiteral("dialogSettings/DialogFilterBase/"));
    EXPECT_FALSE(QFile::exists(window.dataPath + QStringLiteral("dialogSettings/DialogFilterBase/default.json")));
}

TEST_F(DialogFilterFrameTest, CancelLeavesTheLayerAndTheHistory)
{
    WidgetChild& canvas = window.open(64, 64);
    tolv::CMangaLayer& layer = *canvasEngine(canvas).document->getActiveLayer();
    layer.image32.fillRect(0, 0, 64, 64, 0xFF102030u);
    const int32_t entries = history().getUndoCount();
    InvertTestDialog dialog(window.currentChild());
    dialog.show();
    dialog.changed();
    // 500 ms is past the delay, so Cancel is tested after a delayed preview and not merely after a
    // request for one.
    filterNow += 500;
    tick(dialog);
    dialog.reject();
    EXPECT_EQ(dialog.filters, 0);
    EXPECT_EQ(history().getUndoCount(), entries);
    EXPECT_EQ(layer.image32.getPixel32(5, 5), 0xFF102030u);
}

TEST_F(DialogFilterFrameTest, OkFiltersInsideTheSelectionAsOneUnnamedStep)
{
    WidgetChild& canvas = window.open(300, 200);
    tolv::CMangaLayer& layer = *canvasEngine(canvas).document->getActiveLayer();
    layer.image32.fillRect(0, 0, 300, 200, 0xFF102030u);
    canvasEngine(canvas).event->selectRect(10, 10, 20, 20, 20, 20, 0);
    const int32_t entries = history().getUndoCount();
    InvertTestDialog dialog(window.currentChild());
    dialog.show();
    dialog.accept();
    ASSERT_EQ(dialog.filters, 1);
    // The whole layer is the target; the selection masks it.
    EXPECT_EQ(dialog.seen.rect.w, 300);
    EXPECT_EQ(dialog.seen.rect.h, 200);
    EXPECT_NE(dialog.seen.selection, nullptr);
    // Each colour byte becomes 255 minus itself while alpha stays: 10, 20 and 30 turn into EF, DF
    // and CF. The next two points lie outside the selection and keep the fill.
    EXPECT_EQ(layer.image32.getPixel32(15, 15), 0xFFEFDFCFu);
    EXPECT_EQ(layer.image32.getPixel32(40, 40), 0xFF102030u);
    EXPECT_EQ(layer.image32.getPixel32(250, 150), 0xFF102030u);
    // An assertion that stops the test, because the next check reads the entry just before the
    // head.
    ASSERT_EQ(history().getUndoCount(), entries + 1);
    EXPECT_EQ(history().entryAt(history().getHead() - 1).name, "");
    EXPECT_TRUE(history().canUndo());
}

TEST_F(DialogFilterFrameTest, AFilterThatChangesNothingLeavesNoStepToUndo)
{
    struct TCase {
        const char* what;
        uint32_t fill;
        bool selected;
    };
    // An inversion of transparent pixels changes nothing, nor does a filter that does nothing.
    const TCase cases[] = {{"empty layer", 0u, false}, {"empty layer in a selection", 0u, true}};
    for (const TCase& c : cases) {
        WidgetChild& canvas = window.open(300, 200);
        if (c.selected)
            canvasEngine(canvas).event->selectRect(10, 10, 20, 20, 20, 20, 0);
        // Taken after the selection is made, so that whatever selecting does to the history is not
        // put down to the dialogs.
        const int32_t entries = history().getUndoCount();
        const bool unsavedBefore = history().hasUnsavedChanges();
        {
            InvertTestDialog dialog(window.currentChild());
            dialog.show();
            dialog.accept();
            // Shows that the filter did run, so the missing step is due to the unchanged pixels
            // and not to a skipped run.
            EXPECT_EQ(dialog.filters, 1) << c.what;
        }
        {
            IdleTestDialog idle(window.currentChild());
            idle.show();
            idle.accept();
        }
        EXPECT_EQ(history().getUndoCount(), entries) << c.what;
        EXPECT_EQ(history().hasUnsavedChanges(), unsavedBefore) << c.what;
    }
}

TEST_F(DialogFilterFrameTest, WithoutADocumentTheDialogOpensAndClosesCleanly)
{
    // No window.open comes before this, so the dialog gets no canvas to work on.
    InvertTestDialog dialog(window.currentChild());
    EXPECT_EQ(dialog.canvas(), nullptr);
    EXPECT_EQ(dialog.targetLayer(), nullptr);
    dialog.show();
    dialog.changed();
    filterNow += 500;
    tick(dialog);
    dialog.accept();
    // Neither the first show, which previews at once when there is a document, nor the tick after
    // the delay has counted a preview.
    EXPECT_EQ(dialog.previews, 0);
    EXPECT_EQ(dialog.filters, 0);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
