/*
 * Exercises the View menu against an open canvas: rotation, zoom, grid, background, onion frames
 * and comic guide. Entries are mostly run through choose, which announces the menu before
 * triggering the action, so enabled and checked states are current. Dialogs are answered by the
 * window's dialogRunner hook: a lambda receives the dialog, fills it in and returns true to accept
 * or false to cancel. Results are read from the current child's view, document and undo history
 * and from the engine's shared settings, which the fixture copies at the start and restores at the
 * end.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/view_commands.h"
#include "ui/dialogs/dialog_comic_guide.h"
#include "ui/dialogs/dialog_grid.h"
#include "ui/features/onionplay/dialog_onion_play.h"
#include "ui/panels/dialog_bg_color.h"
#include "ui/panels/widget_color_base.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"
#include <QCheckBox>
#include <QDoubleSpinBox>

namespace {

class ViewCommandsTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        // A copy by value of the whole settings struct, taken before a test writes rotateStep or
        // the grid into the shared one.
        kept = *tolv::CMangaEngine::instance().settings();
        window->show();
        window->startupTick();
        ASSERT_NE(window->currentChild(), nullptr);
    }
    void TearDown() override
    {
        // The base teardown runs first and the settings are restored after it, so anything written
        // to them during that teardown is undone as well.
        FreshMainWindowTest::TearDown();
        *tolv::CMangaEngine::instance().settings() = kept;
    }
    QAction* action(const char* name) { return window->ui->action(QString::fromLatin1(name)); }
    // The View menu as it opens, then the entry.
    void choose(const char* name)
    {
        // A disabled QAction ignores trigger(). The tests change the view and the document behind
        // the menu's back, so its entries have to be refreshed first; otherwise Zoom 100, disabled
        // at zoom 1.0, could still be disabled after the zoom was set to 0.99.
        emit window->ui->menu(QStringLiteral("menu_View"))->aboutToShow();
        action(name)->trigger();
    }
    // These three accessors look up the current child on each call and dereference it, so they
    // need the open canvas that SetUp asserts.
    tolv::CMangaView& view() { return *canvasEngine(*window->currentChild()).view; }
    tolv::CMangaDocument& document() { return *canvasEngine(*window->currentChild()).document; }
    tolv::CMangaUndo& history() { return *canvasEngine(*window->currentChild()).history; }
    // The transform keeps its angle in radians; the rotation cases are written in degrees.
    double degrees() { return view().transform.angle * 180.0 / M_PI; }

    tolv::TMangaSettings kept;
};

TEST_F(ViewCommandsTest, RotationStepsTurnLeftUpAndRightDown)
{
    tolv::CMangaEngine::instance().settings()->rotateStep = 30;
    // The entries move to the next multiple of the step instead of adding it: with 30, left from
    // 45 gives 60 and right gives 30. Right from 0 wraps to 330. A mirrored view swaps the
    // directions, so left from 0 gives 330 and right from 45 gives 60.
    const struct {
        double from;
        bool mirrored;
        const char* entry;
        double to;
    } cases[] = {
        {0, false, "action_ViewLeft", 30},   {0, false, "action_ViewRight", 330}, {45, false, "action_ViewLeft", 60},
        {45, false, "action_ViewRight", 30}, {0, true, "action_ViewLeft", 330},   {45, true, "action_ViewRight", 60},
    };
    for (const auto& c : cases) {
        // The mirror state outlives a pass, so each case starts from the initial orientation and
        // flips at most once.
        choose("action_ViewFlipInit");
        if (c.mirrored)
            choose("action_ViewFlip");
        ASSERT_EQ(view().transform.isMirrored(), c.mirrored);
        // The start angle is set after the flip, so nothing the flip does to the rotation can
        // shift it.
        view().transform.setRotation(c.from * M_PI / 180.0);
        choose(c.entry);
        // The angle goes from degrees to radians and back, so it is compared with a tolerance and
        // not for equality.
        EXPECT_NEAR(degrees(), c.to, 1e-9) << c.from << " " << c.entry << (c.mirrored ? " mirrored" : "");
    }
}

TEST_F(ViewCommandsTest, ZoomEntriesAreOfferedUnlessTheZoomIsAlreadyThere)
{
    view().transform.zoom = 1.0;
    window->groups().view.onViewMenu();
    EXPECT_FALSE(action("action_ViewZoom100")->isEnabled());
    EXPECT_TRUE(action("action_ViewZoom200")->isEnabled());
    // Only an exact match counts as being there: 0.99 is near 100 percent, yet the entry has to be
    // offered.
    view().transform.zoom = 0.99;
    window->groups().view.onViewMenu();
    EXPECT_TRUE(action("action_ViewZoom100")->isEnabled());
    // Nothing turns or zooms under a stroke.
    canvasEngine(*window->currentChild()).event->strokeHandler().strokeActive = 1;
    // The same entry is tried at the same zoom with the stroke flag set and then cleared, so the
    // flag alone decides between staying at 0.99 and reaching 1.0.
    choose("action_ViewZoom100");
    canvasEngine(*window->currentChild()).event->strokeHandler().strokeActive = 0;
    EXPECT_DOUBLE_EQ(view().transform.zoom, 0.99);
    choose("action_ViewZoom100");
    EXPECT_DOUBLE_EQ(view().transform.zoom, 1.0);
}

TEST_F(ViewCommandsTest, GridSpacingsAreBroughtIntoRange)
{
    tolv::TGridSetting& grid = tolv::CMangaEngine::instance().settings()->grid;
    // The rows share one stored grid, so each expects the other unit's values as earlier rows left
    // them: the centimetre rows still see 250 and 5 from the second row. Pixel spacings are held
    // to 5 to 1000, so 3 becomes 5 and 5000 becomes 1000. Centimetres are held to 0.1 to 100, so 0
    // becomes 0.1 and 1000 becomes 100. Text that is no number gives the lower limit.
    const struct {
        int tab;
        const char* x;
        const char* y;
        // The index counts from 0 and the stored divisions from 1, so index 3 stores 4. The
        // centimetre rows select index 0 and divisions stays at 10, so this choice counts on the
        // pixel tab only.
        int subdivisionIndex;
        int32_t unit;
        int32_t pixelX, pixelY, divisions;
        double cmX, cmY;
    } cases[] = {
        {0, "3", "5000", 3, 0, 5, 1000, 4, 1.0, 1.0},
        {0, "250", "x", 9, 0, 250, 5, 10, 1.0, 1.0},
        {1, "0", "2.5", 0, 1, 250, 5, 10, 0.1, 2.5},
        {1, "1000", "junk", 0, 1, 250, 5, 10, 100.0, 0.1},
    };
    for (const auto& c : cases) {
        // The hook holds a reference to this pass's row, so it is replaced on each pass and again
        // after the loop before another dialog opens.
        window->hooks().dialogRunner = [&c](QDialog& dialog) {
            auto& asked = dynamic_cast<DialogGrid&>(dialog);
            // The tab showing at acceptance decides the stored unit: 0 for pixels, 1 for
            // centimetres.
            asked.tabs->setCurrentIndex(c.tab);
            (c.tab == 0 ? asked.pixelX : asked.cmX)->setText(QString::fromLatin1(c.x));
            (c.tab == 0 ? asked.pixelY : asked.cmY)->setText(QString::fromLatin1(c.y));
            asked.subdivisions->setCurrentIndex(c.subdivisionIndex);
            return true;
        };
        choose("action_ViewGridSettings");
        EXPECT_EQ(grid.unit, c.unit) << c.x;
        EXPECT_EQ(grid.spacingX, c.pixelX) << c.x;
        EXPECT_EQ(grid.spacingY, c.pixelY) << c.x;
        EXPECT_EQ(grid.divisions, c.divisions) << c.x;
        EXPECT_DOUBLE_EQ(grid.cmX, c.cmX) << c.x;
        EXPECT_DOUBLE_EQ(grid.cmY, c.cmY) << c.x;
    }
    // The dialog opens on the unit in force with the values as stored.
    window->hooks().dialogRunner = [](QDialog& dialog) {
        auto& asked = dynamic_cast<DialogGrid&>(dialog);
        EXPECT_EQ(asked.tabs->currentIndex(), 1);
        EXPECT_EQ(asked.cmX->text(), QStringLiteral("100"));
        EXPECT_EQ(asked.pixelX->text(), QStringLiteral("250"));
        EXPECT_EQ(asked.subdivisions->currentIndex(), 9);
        return false;
    };
    choose("action_ViewGridSettings");
    EXPECT_DOUBLE_EQ(grid.cmX, 100.0);

    // 1.25 cm is kept as typed and shown so again; OK on the pixel tab keeps it.
    window->hooks().dialogRunner = [](QDialog& dialog) {
        // No tab is chosen here: the unit in force is still 1, so the dialog opens on centimetres
        // and the typed text is the one taken.
        dynamic_cast<DialogGrid&>(dialog).cmX->setText(QStringLiteral("1.25"));
        return true;
    };
    choose("action_ViewGridSettings");
    EXPECT_DOUBLE_EQ(grid.cmX, 1.25);
    window->hooks().dialogRunner = [](QDialog& dialog) {
        auto& asked = dynamic_cast<DialogGrid&>(dialog);
        EXPECT_EQ(asked.cmX->text(), QStringLiteral("1.25"));
        asked.setUnitTab(0);
        return true;
    };
    choose("action_ViewGridSettings");
    EXPECT_EQ(grid.unit, 0);
    EXPECT_DOUBLE_EQ(grid.cmX, 1.25);
}

TEST_F(ViewCommandsTest, BackgroundChangesAreUndoStepsOnlyWhenTheyChangeSomething)
{
    // With the checker background on, the colour entry is disabled, as the end of this test shows,
    // and choose would then trigger nothing.
    document().checkerBG = 0;
    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    // The foreground colour belongs to the engine's shared state, not to the document, so Undo
    // does not cover it and the test puts it back by hand.
    const uint32_t foreBefore = state.getForeColor();
    const int32_t before = history().getUndoCount();
    // Picks the foreground colour in the open dialog; the document keeps its colour meanwhile.
    uint32_t picked = 0;
    const auto pickForeground = [this, &state, &picked](QDialog& dialog, uint32_t colour, bool accept) {
        auto& asked = dynamic_cast<DialogBgColor&>(dialog);
        asked.show();
        EXPECT_EQ(asked.windowTitle(), QStringLiteral("Background Color"));
        // White holds as the opening colour in all three runs, because the first changes nothing
        // and the second is cancelled.
        EXPECT_EQ(asked.pickedColour(), 0xffffffffu);
        // The foreground must be set before the button handler runs, since the handler takes its
        // colour from there.
        state.setForeColor(colour);
        asked.colorBG->onApplyFGClicked();
        picked = asked.pickedColour();
        EXPECT_EQ(document().background.value(), 0xffffffffu);
        asked.hide();
        return accept;
    };
    // The colour the dialog opened with, accepted: nothing recorded.
    window->hooks().dialogRunner = [&](QDialog& dialog) { return pickForeground(dialog, 0xffffffffu, true); };
    choose("action_ViewBG");
    EXPECT_EQ(history().getUndoCount(), before);
    EXPECT_EQ(document().background.value(), 0xffffffffu);
    // Another colour cancelled: nothing changes.
    window->hooks().dialogRunner = [&](QDialog& dialog) { return pickForeground(dialog, 0xff0a141eu, false); };
    choose("action_ViewBG");
    EXPECT_EQ(history().getUndoCount(), before);
    EXPECT_EQ(document().background.value(), 0xffffffffu);
    // Accepted: one step, which Undo takes back.
    window->hooks().dialogRunner = [&](QDialog& dialog) { return pickForeground(dialog, 0xff0a141eu, true); };
    choose("action_ViewBG");
    state.setForeColor(foreBefore);
    // Had the selector landed on white again, accepting would record no step and the checks below
    // would fail for the wrong reason.
    ASSERT_NE(picked, 0xffffffffu);
    // The selector finds the colour on its own grid: each channel within a few steps, and opaque.
    for (int shift : {0, 8, 16})
        EXPECT_LE(std::abs(int((picked >> shift) & 0xff) - int((0xff0a141eu >> shift) & 0xff)), 4)
            << std::hex << picked;
    EXPECT_EQ(picked >> 24, 0xffu);
    EXPECT_EQ(history().getUndoCount(), before + 1);
    // Compared with what the dialog reported, not with the requested colour, because the selector
    // may move a channel by up to 4.
    EXPECT_EQ(document().background.value(), picked);
    // The head lies one past the newest applied step, so the entry just recorded is at head minus
    // 1.
    EXPECT_EQ(history().entryAt(history().getHead() - 1).name, "Change Background Color");
    action("action_EditUndo")->trigger();
    EXPECT_EQ(document().background.value(), 0xffffffffu);

    // The transparent background: a step too; the colour entry waits while it is on.
    choose("action_ViewTrans");
    EXPECT_EQ(document().checkerBG, 1);
    // The menu is refreshed again because choose had updated it before the entry switched the
    // background.
    window->groups().view.onViewMenu();
    EXPECT_TRUE(action("action_ViewTrans")->isChecked());
    EXPECT_FALSE(action("action_ViewBG")->isEnabled());
}

TEST_F(ViewCommandsTest, OnionFramesWrapRound)
{
    tolv::CMangaEvent& events = *canvasEngine(*window->currentChild()).event;
    events.addLayer(32);
    events.addLayer(32);
    // A new document has one layer, so two additions give indices 0 to 2, the range the wrapping
    // below works in.
    ASSERT_EQ(document().layers.count(), 3);
    window->groups().view.onViewMenu();
    // Three layers are not enough for the frame entries: they stay disabled until the onion view
    // is switched on.
    EXPECT_FALSE(action("action_ViewOnionUpper")->isEnabled());
    choose("action_ViewOnion");
    EXPECT_EQ(document().animation.enabled, 1);
    window->groups().view.onViewMenu();
    EXPECT_TRUE(action("action_ViewOnion")->isChecked());
    EXPECT_TRUE(action("action_ViewOnionUpper")->isEnabled());
    // From the top layer, Upper wraps from 2 to 0, Lower wraps back from 0 to 2, and a second
    // Lower steps to 1 without wrapping. Ending on 1 leaves a neighbour on both sides for the last
    // check.
    document().setActiveLayer(2);
    choose("action_ViewOnionUpper");
    EXPECT_EQ(document().getActiveIndex(), 0);
    choose("action_ViewOnionLower");
    EXPECT_EQ(document().getActiveIndex(), 2);
    choose("action_ViewOnionLower");
    EXPECT_EQ(document().getActiveIndex(), 1);

    // The playback rate follows the combo whether the dialog is accepted or not.
    window->hooks().dialogRunner = [](QDialog& dialog) {
        auto& play = dynamic_cast<DialogOnionPlay&>(dialog);
        EXPECT_EQ(play.rate->currentIndex(), 4);
        EXPECT_EQ(play.rate->count(), 10);
        play.rate->setCurrentIndex(7);
        return false;
    };
    choose("action_ViewOnionPlay");
    EXPECT_EQ(window->groups().view.onionRateIndex(), 7);

    // With one frame nothing moves.
    choose("action_ViewOnion");
    EXPECT_EQ(document().animation.enabled, 0);
    // The slot is called directly because the entry is disabled while the onion view is off, and
    // triggering it would not reach the slot. The active index has to stay at 1 although three
    // layers exist.
    window->groups().view.onViewOnionUpper();
    EXPECT_EQ(document().getActiveIndex(), 1);
}

TEST_F(ViewCommandsTest, ComicGuideSettingsOfferToFitTheCanvas)
{
    const int32_t width = document().width;
    const int32_t height = document().height;
    std::vector<QString> asked;
    // The box handler captures this and the list of texts by reference, so later steps change the
    // reply by assignment without installing a new handler.
    QMessageBox::StandardButton answer = QMessageBox::No;
    setCanvasBox([&](const TCanvasBoxRequest& request) {
        asked.push_back(request.text);
        EXPECT_TRUE(request.informativeText.contains(QStringLiteral("[Edit]->[Canvas Size...]")))
            << request.informativeText.toStdString();
        return answer;
    });
    window->hooks().dialogRunner = [](QDialog& dialog) {
        auto& guide = dynamic_cast<DialogComicGuide&>(dialog);
        // Sizes are in centimetres and the bleed in millimetres: 10 by 14 with 5 mm on each side
        // makes a page of 11 by 15 cm.
        guide.finishedWidth->setText(QStringLiteral("10"));
        guide.finishedHeight->setText(QStringLiteral("14"));
        guide.bleed->setText(QStringLiteral("5"));
        return true;
    };
    // No: the guide is kept, the canvas too.
    choose("action_ViewComicSettings");
    EXPECT_EQ(asked, std::vector<QString>{QStringLiteral("The canvas size and comic guide size are different")});
    EXPECT_EQ(document().width, width);
    EXPECT_EQ(document().height, height);
    EXPECT_EQ(document().comicGuide.present, 1);
    EXPECT_EQ(document().comicGuide.visible, 1);
    // outerWidth keeps the finished width as typed, without the bleed.
    EXPECT_DOUBLE_EQ(document().comicGuide.outerWidth, 10.0);
    EXPECT_EQ(history().entryAt(history().getHead() - 1).name, "Change ComicGuide");
    window->groups().view.onViewMenu();
    EXPECT_TRUE(action("action_ViewComicShow")->isEnabled());
    EXPECT_TRUE(action("action_ViewComicShow")->isChecked());

    // Yes: the canvas becomes the page, 11 x 15 cm at the document's resolution, rounded up.
    answer = QMessageBox::Yes;
    asked.clear();
    choose("action_ViewComicSettings");
    ASSERT_EQ(asked.size(), 1u);
    const double dpi = document().getDpi();
    // One inch is 2.54 cm. At 300 dpi, for example, 11 cm is 1299.2 pixels and becomes 1300;
    // rounding down would make the canvas smaller than the page.
    EXPECT_EQ(document().width, int32_t(std::ceil(11.0 * dpi / 2.54)));
    EXPECT_EQ(document().height, int32_t(std::ceil(15.0 * dpi / 2.54)));
    // Now the page and the canvas agree: nothing to ask.
    asked.clear();
    // The same guide is accepted again on a canvas that was rounded up, so the size check has to
    // round the same way; comparing with the unrounded size would ask every time.
    choose("action_ViewComicSettings");
    EXPECT_TRUE(asked.empty());
    // Cancelled: nothing recorded.
    const int32_t before = history().getUndoCount();
    window->hooks().dialogRunner = [](QDialog&) { return false; };
    choose("action_ViewComicSettings");
    EXPECT_EQ(history().getUndoCount(), before);
}

} // namespace
