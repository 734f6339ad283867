/*
 * Drives the Select menu of a freshly started main window and checks which entries it enables,
 * what each chosen command records in the undo history, and that a running stroke blocks a change.
 * The fixture opens a window with a canvas, and its accessors reach the document, history and
 * event objects through the window's current child. Commands go through the real QAction objects,
 * so menu state and handler are exercised together. The accessors need an open canvas and must not
 * be called once it is closed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/select_commands.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

class SelectCommandsTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        window->show();
        window->startupTick();
        // A fatal failure in SetUp() keeps the test body from running, so the accessors below may
        // dereference currentChild() without a check.
        ASSERT_NE(window->currentChild(), nullptr);
    }
    QAction* action(const char* name) { return window->ui->action(QString::fromLatin1(name)); }
    // The Select menu as it opens, then the command through its entry.
    void choose(const char* name)
    {
        // trigger() does nothing on a disabled QAction, so whatever the menu refreshes on opening
        // has to happen before it.
        emit window->ui->menu(QStringLiteral("menu_Select"))->aboutToShow();
        action(name)->trigger();
    }
    tolv::CMangaDocument& document() { return *canvasEngine(*window->currentChild()).document; }
    tolv::CMangaUndo& history() { return *canvasEngine(*window->currentChild()).history; }
    // getHead() is one past the newest entry. With an empty history the index would be -1, so call
    // this after something was recorded.
    std::string newestEntry() { return history().entryAt(history().getHead() - 1).name; }
    bool selected() { return document().activeSelectionMask()->mask.hasContent(); }
};

TEST_F(SelectCommandsTest, TheMenuOffersWhatTheSelectionAndTheLayerAllow)
{
    struct Expect {
        const char* action;
        bool enabled;
    };
    const auto check = [this](const char* state, std::initializer_list<Expect> rows) {
        window->groups().select.onSelectMenu();
        for (const Expect& row : rows)
            EXPECT_EQ(action(row.action)->isEnabled(), row.enabled) << state << ": " << row.action;
    };
    // An empty pixel layer and no selection.
    check("empty",
          {{"action_SelectAll", true},
           {"action_SelectDeselect", false},
           {"action_SelectInverse", false},
           {"action_SelectExpand", false},
           {"action_SelectContract", false},
           {"action_SelectBorder", false},
           {"action_SelectFromOpacity", false},
           {"action_SelectFromBrightness", false},
           {"action_SelectHighlight", true}});
    // The selection enables the entries that modify one, and a single opaque pixel is enough for
    // the two entries that build a selection from the layer's content.
    canvasEngine(*window->currentChild()).event->selectRect(10, 10, 40, 40, 40, 40, 0);
    document().getActiveLayer()->image32.fillRect(20, 20, 1, 1, 0xff000000u);
    check("selected",
          {{"action_SelectAll", true},
           {"action_SelectDeselect", true},
           {"action_SelectInverse", true},
           {"action_SelectExpand", true},
           {"action_SelectContract", true},
           {"action_SelectBorder", true},
           {"action_SelectFromOpacity", true},
           {"action_SelectFromBrightness", true}});
    // A folder gives its selection from its content, but takes no border line.
    canvasEngine(*window->currentChild()).event->addLayer(0);
    ASSERT_TRUE(document().getActiveLayer()->isFolder());
    check("folder", {{"action_SelectFromOpacity", true}, {"action_SelectBorder", false}});
    // Without a canvas nothing but the highlight switch.
    action("action_FileClose")->trigger();
    // From here on document() and history() would dereference null; check() stays usable because
    // it needs just the window and its actions.
    ASSERT_EQ(window->currentChild(), nullptr);
    check("no canvas",
          {{"action_SelectAll", false},
           {"action_SelectDeselect", false},
           {"action_SelectFromOpacity", false},
           {"action_SelectTransform", false},
           {"action_SelectHighlight", true}});
}

TEST_F(SelectCommandsTest, EachCommandRecordsItsOwnEntry)
{
    // Select Pixels needs something opaque on the layer, otherwise its row would end without a
    // selection.
    document().getActiveLayer()->image32.fillRect(20, 20, 1, 1, 0xff000000u);
    const struct {
        const char* action;
        const char* entry;
        bool selectedAfter;
    } rows[] = {
        {"action_SelectAll", "Select (All)", true},
        {"action_SelectDeselect", "Select (Clear)", false},
        {"action_SelectFromOpacity", "Select Pixels", true},
        {"action_SelectInverse", "Select (Inverse)", true},
    };
    // The rows depend on their order: Clear needs the selection made by All, and Inverse needs the
    // one taken from the pixel. Inverting a one-pixel selection leaves the rest of the canvas
    // selected, hence true.
    for (const auto& row : rows) {
        const int32_t before = history().getUndoCount();
        choose(row.action);
        // Exactly one more entry: a command that records nothing fails here, and so does one that
        // records twice.
        EXPECT_EQ(history().getUndoCount(), before + 1) << row.action;
        EXPECT_EQ(newestEntry(), row.entry) << row.action;
        EXPECT_EQ(selected(), row.selectedAfter) << row.action;
    }
}

TEST_F(SelectCommandsTest, NothingChangesInTheMiddleOfAStroke)
{
    choose("action_SelectAll");
    ASSERT_TRUE(selected());
    const int32_t before = history().getUndoCount();
    // The flag is set by hand to stand for a stroke in progress, without sending pen events.
    canvasEngine(*window->currentChild()).event->strokeHandler().strokeActive = 1;
    choose("action_SelectDeselect");
    // The direct call bypasses the action's enabled state, so the handler itself has to refuse as
    // well.
    window->groups().select.onSelectDeselect();
    canvasEngine(*window->currentChild()).event->strokeHandler().strokeActive = 0;
    EXPECT_TRUE(selected());
    EXPECT_EQ(history().getUndoCount(), before);
}

} // namespace
