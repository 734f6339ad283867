/*
 * Triggers the snap menu's actions on a fresh window and follows two pieces of state: the current
 * guide, which belongs to the engine singleton, and the list of saved guides in the open document.
 * Saving copies the current guide to the front of that list, and loading moves a saved one to the
 * front and makes it current. The menu entries' texts and states are brought up to date when the
 * menu opens, so cases that change the guide directly call onSnapMenu or emit aboutToShow before
 * they rely on an entry.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/history/manga_undo.h"
#include "engine/page/snap_ruler.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/snap_commands.h"
#include "ui/dialogs/dialog_snap.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

class SnapCommandsTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        // The guide outlives the window, so it is copied here and reset before the window shows.
        // Otherwise a mode or remembered points from an earlier test would leak in.
        tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
        kept = snap;
        snap = tolv::CMangaSnap();
        window->show();
        window->startupTick();
        ASSERT_NE(window->currentChild(), nullptr);
        window->setTool(0);
    }
    void TearDown() override
    {
        // The window is torn down first, so whatever closing does to the guide is overwritten when
        // the kept copy goes back.
        FreshMainWindowTest::TearDown();
        *tolv::CMangaEngine::instance().snap() = kept;
    }
    QAction* action(const QString& name) { return window->ui->action(name); }
    void trigger(const char* name) { action(QString::fromLatin1(name))->trigger(); }
    tolv::CMangaSnap& snap() { return *tolv::CMangaEngine::instance().snap(); }
    // Refers to the live list of the current canvas, newest guide first, so cases can also put
    // entries in directly.
    std::vector<tolv::TSnapRuler>& saved() { return canvasEngine(*window->currentChild()).document->snaps; }
    // Saves the current guide under the name through the Snap menu.
    void saveAs(const QString& name)
    {
        // The name is captured by value because the hook stays installed after this function
        // returns. The lambda also checks the suggested name before replacing it, and answers OK.
        window->hooks().dialogRunner = [name](QDialog& dialog) {
            auto& named = dynamic_cast<DialogSnap&>(dialog);
            EXPECT_EQ(named.name(), QStringLiteral("Untitled"));
            named.nameEdit->setText(name);
            return true;
        };
        trigger("action_SnapSave");
    }

    tolv::CMangaSnap kept;
};

TEST_F(SnapCommandsTest, SavedGuidesAreListedNewestFirstAndTheEleventhDropsTheOldest)
{
    trigger("action_SnapParallel");
    // An editing value of 1 means that the guide is still being placed, when there is nothing to
    // save. Setting 0 ends the placing without mouse input.
    snap().editing = 0;
    snap().angle = 0.5;
    saveAs(QStringLiteral("A & B"));
    ASSERT_EQ(saved().size(), 1u);
    EXPECT_EQ(saved()[0].type, tolv::TSnapRuler::typeParallel);
    EXPECT_DOUBLE_EQ(saved()[0].angle, 0.5);

    trigger("action_SnapRadial");
    snap().editing = 0;
    snap().centerX = 40;
    snap().centerY = 70;
    // An empty name is accepted, and the menu then shows the type and colon alone.
    saveAs(QString());
    window->groups().snap.onSnapMenu();
    // A document's name is shown as written: its "&" is no mnemonic.
    EXPECT_EQ(action(QStringLiteral("action_Snap0"))->text(), QStringLiteral("Radial: "));
    EXPECT_EQ(action(QStringLiteral("action_Snap1"))->text(), QStringLiteral("Parallel: A && B"));
    EXPECT_TRUE(action(QStringLiteral("action_Snap1"))->isVisible());
    EXPECT_FALSE(action(QStringLiteral("action_Snap2"))->isVisible());

    // Nine more saves, named 2 to 10, make eleven with the two above. The list holds ten, so one
    // has to drop off the end.
    for (int i = 2; i < 11; ++i)
        saveAs(QString::number(i));
    ASSERT_EQ(saved().size(), 10u);
    EXPECT_EQ(saved().front().name, u"10");
    // The first parallel guide was the oldest: gone; the radial one is the last kept.
    EXPECT_EQ(saved().back().type, tolv::TSnapRuler::typeRadial);
    window->groups().snap.onSnapMenu();
    EXPECT_TRUE(action(QStringLiteral("action_Snap9"))->isVisible());

    // Cancelled: nothing kept.
    window->hooks().dialogRunner = [](QDialog&) { return false; };
    trigger("action_SnapSave");
    EXPECT_EQ(saved().front().name, u"10");

    // While a guide is being placed, and in the grid mode, there is nothing to keep.
    snap().editing = 1;
    window->groups().snap.onSnapMenu();
    EXPECT_FALSE(action(QStringLiteral("action_SnapSave"))->isEnabled());
    snap().editing = 0;
    trigger("action_SnapCrisscross");
    window->groups().snap.onSnapMenu();
    EXPECT_FALSE(action(QStringLiteral("action_SnapSave"))->isEnabled());
}

TEST_F(SnapCommandsTest, LoadingASavedGuideMovesItToTheFrontAndAppliesIt)
{
    // Each guide is appended, so at first its name equals its index, and its point (10 * i, 20 *
    // i) shows later which one was loaded.
    for (int i = 0; i < 5; ++i) {
        tolv::TSnapRuler ruler;
        ruler.name = QString::number(i).toStdU16String();
        ruler.type = tolv::TSnapRuler::typeRadial;
        ruler.points.push_back({10.0 * i, 20.0 * i});
        saved().push_back(ruler);
    }
    // Pretends that a guide is being placed, so the 0 checked below proves that loading ends it.
    snap().editing = 1;
    // Index 3 has the point (30, 60). It is taken out and put in front, not swapped: 0 1 2 3 4
    // becomes 3 0 1 2 4.
    window->groups().snap.loadSnap(3);
    ASSERT_EQ(saved().size(), 5u);
    const char16_t* order[] = {u"3", u"0", u"1", u"2", u"4"};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(saved()[i].name, order[i]) << i;
    EXPECT_EQ(snap().getMode(), tolv::CMangaSnap::modeRadial);
    EXPECT_EQ(snap().centerX, 30);
    EXPECT_EQ(snap().centerY, 60);
    EXPECT_EQ(snap().editing, 0);
    EXPECT_TRUE(window->groups().optionBars.snapActions[4]->isChecked());

    // Outside the list nothing moves.
    for (int index : {5, -1}) {
        window->groups().snap.loadSnap(index);
        EXPECT_EQ(saved()[0].name, u"3") << index;
        EXPECT_EQ(snap().centerX, 30) << index;
    }
    // The menu's entry loads its own.
    window->groups().snap.onSnapMenu();
    // The guide named 4 was last before the first load and still is, so this entry brings the
    // centre x of 40.
    trigger("action_Snap4");
    EXPECT_EQ(saved()[0].name, u"4");
    EXPECT_EQ(snap().centerX, 40);

    // A saved ellipse comes back as the ellipse.
    tolv::TSnapRuler ellipse;
    ellipse.type = tolv::TSnapRuler::typeCurve;
    // The saved type is the same for each curve form; this flag is what makes it come back as an
    // ellipse.
    ellipse.ellipse = 1;
    ellipse.points = {{0, 0}, {10, 0}, {10, 10}};
    saved().insert(saved().begin() + 1, ellipse);
    window->groups().snap.loadSnap(1);
    EXPECT_EQ(snap().getMode(), tolv::CMangaSnap::modeCurve);
    EXPECT_EQ(snap().curveForm, tolv::CMangaSnap::formEllipse);
    EXPECT_TRUE(window->groups().optionBars.snapActions[7]->isChecked());
}

TEST_F(SnapCommandsTest, DrawCurveStrokesTheCurveAsOneShapeEntry)
{
    trigger("action_SnapCurve");
    window->groups().snap.onSnapMenu();
    // No points placed: nothing to draw.
    EXPECT_FALSE(action(QStringLiteral("action_SnapDraw"))->isEnabled());
    // The points are set behind the menu's back, so the draw entry is still disabled, and trigger
    // does nothing on a disabled action until the menu updates it.
    snap().editing = 0;
    snap().controlPoints = {{100, 100}, {300, 200}, {500, 120}};
    tolv::CMangaUndo& history = *canvasEngine(*window->currentChild()).history;
    // The menu opens: the entries follow the placed points.
    emit window->ui->menu(QStringLiteral("menu_Snap"))->aboutToShow();
    for (const char* entry : {"action_SnapDraw", "action_SnapDrawFade"}) {
        // The count has to grow by exactly one, so a single undo takes back the whole curve. The
        // newest entry sits just below the head.
        const int32_t before = history.getUndoCount();
        trigger(entry);
        EXPECT_EQ(history.getUndoCount(), before + 1) << entry;
        EXPECT_EQ(history.entryAt(history.getHead() - 1).name, "Brush (Shape)") << entry;
    }

    // Not in the middle of a stroke.
    const int32_t before = history.getUndoCount();
    // The flag is set by hand and cleared straight after the trigger, so that the window is not
    // left in a stroke that nobody ends.
    canvasEngine(*window->currentChild()).event->strokeHandler().strokeActive = 1;
    trigger("action_SnapDraw");
    canvasEngine(*window->currentChild()).event->strokeHandler().strokeActive = 0;
    EXPECT_EQ(history.getUndoCount(), before);
}

TEST_F(SnapCommandsTest, AGuideWithoutItsPointsIsPlacedAtOnce)
{
    // A kept curve of two points is no curve yet; with three it is.
    snap().hasCurveMemory = 1;
    snap().curveMemory.points = {{0, 0}, {50, 50}};
    trigger("action_SnapCurve");
    EXPECT_EQ(snap().editing, 1);
    // Leaves the mode first, so that the next trigger enters it anew and looks at the changed
    // memory.
    trigger("action_SnapOff");
    snap().curveMemory.points = {{0, 0}, {50, 50}, {90, 10}};
    trigger("action_SnapCurve");
    EXPECT_EQ(snap().editing, 0);
    EXPECT_EQ(snap().controlPoints.size(), 3u);

    // Vanishing points kept before all four were placed are placed again.
    snap().hasFourPointMemory = 1;
    // Two of four points are not carried on from: placing starts over, with the count back at 0.
    snap().fourPointMemoryCount = 2;
    trigger("action_SnapFour");
    EXPECT_EQ(snap().editing, 1);
    EXPECT_EQ(snap().pointCount, 0);

    // Parallel lines never set point at 45 degrees and are placed.
    snap().hasParallelMemory = 0;
    trigger("action_SnapParallel");
    // The angle is held in radians: 45 degrees is pi / 4.
    EXPECT_DOUBLE_EQ(snap().angle, 0.78539816339744830962);
    EXPECT_EQ(snap().editing, 1);

    // No mode changes in the middle of a stroke.
    canvasEngine(*window->currentChild()).event->strokeHandler().strokeActive = 1;
    trigger("action_SnapOff");
    canvasEngine(*window->currentChild()).event->strokeHandler().strokeActive = 0;
    EXPECT_EQ(snap().getMode(), tolv::CMangaSnap::modeParallel);
}

} // namespace
