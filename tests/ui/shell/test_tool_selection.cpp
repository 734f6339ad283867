/*
 * Drives a freshly built main window through its tool, transparent-colour and snap switches and
 * checks that engine state, check marks and signals agree. Input goes in through the window, by
 * setTool or by a triggered action, and results are read back from the engine singleton, the
 * actions and the canvas's selection mask. The engine is shared between tests, so what a test
 * changes there is put back in TearDown or at the end of the test body. Tests that need a canvas
 * call show and startupTick first.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/snap_commands.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

class ToolSelectionTest : public FreshMainWindowTest {
protected:
    void TearDown() override
    {
        // The brush, the shape-brush flag and the two selection-pen settings live in the engine
        // singleton. Without this reset a test that ended on tool 11 would hand selection painting
        // to the next one.
        tolv::CMangaEngine::instance().tool()->setBrushTool();
        tolv::CMangaEngine::instance().tool()->setShapeBrush(0);
        tolv::CMangaEngine::instance().settings()->selectionPenMode = 0;
        tolv::CMangaEngine::instance().settings()->selectionPenErase = 0;
        FreshMainWindowTest::TearDown();
    }
    // Counts over the whole table instead of stopping at the first hit, so a button left checked
    // by the previous selection shows up as 2.
    int checkedToolActions() const
    {
        int checked = 0;
        for (int tool = 0; tool < ToolCommands::toolCount; ++tool)
            checked += window->toolActionOf(tool)->isChecked() ? 1 : 0;
        return checked;
    }
};

TEST_F(ToolSelectionTest, EveryIndexSelectsItsEngineToolAndOneButton)
{
    using Tool = tolv::CMangaTool;
    // Indices 0 and 17 share the brush tool and differ only in the shape-brush flag. Indices 10
    // and 11 pass the same predicate and the same painting flag, so the erase flag that separates
    // them is checked after the loop.
    const struct {
        int index;
        bool (*isEngineTool)(const Tool&);
        uint8_t selectionPainting;
    } rows[] = {
        {0, [](const Tool& t) { return t.isBrushTool() && !t.isShapeBrush(); }, 0},
        {1, [](const Tool& t) { return t.isDotTool(); }, 0},
        {2, [](const Tool& t) { return t.isEraserTool(); }, 0},
        {3, [](const Tool& t) { return t.isMoveTool(); }, 0},
        {4, [](const Tool& t) { return t.isBucketTool(); }, 0},
        {5, [](const Tool& t) { return t.isGradationTool(); }, 0},
        {6, [](const Tool& t) { return t.isFillRectTool(); }, 0},
        {7, [](const Tool& t) { return t.isSelectRectTool(); }, 0},
        {8, [](const Tool& t) { return t.isLassoTool(); }, 0},
        {9, [](const Tool& t) { return t.isWandTool(); }, 0},
        {10, [](const Tool& t) { return t.isSelectPenTool(); }, 1},
        {11, [](const Tool& t) { return t.isSelectPenTool(); }, 1},
        {12, [](const Tool& t) { return t.isTextTool(); }, 0},
        {13, [](const Tool& t) { return t.isPathTool(); }, 0},
        {14, [](const Tool& t) { return t.isDivTool(); }, 0},
        {15, [](const Tool& t) { return t.isSpoitTool(); }, 0},
        {16, [](const Tool& t) { return t.isHandTool(); }, 0},
        {17, [](const Tool& t) { return t.isBrushTool() && t.isShapeBrush(); }, 0},
        {18, [](const Tool& t) { return t.isLassoEraserTool(); }, 0},
    };
    const tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    for (const auto& row : rows) {
        // The rows run on one window, so each selection also tests leaving the one before: row 12
        // expects selectionPenMode back at 0 after row 11 had it at 1.
        window->setTool(row.index);
        EXPECT_TRUE(row.isEngineTool(*tolv::CMangaEngine::instance().tool())) << row.index;
        EXPECT_EQ(window->currentToolIndex(), row.index);
        EXPECT_EQ(checkedToolActions(), 1) << row.index;
        EXPECT_TRUE(window->toolActionOf(row.index)->isChecked()) << row.index;
        EXPECT_EQ(settings.selectionPenMode, row.selectionPainting) << row.index;
    }
    // The selection pen draws the selection, its eraser removes it.
    window->setTool(10);
    EXPECT_EQ(settings.selectionPenErase, 0u);
    window->setTool(11);
    EXPECT_EQ(settings.selectionPenErase, 1u);
}

TEST_F(ToolSelectionTest, IndicesOutsideTheTableDoNothingAndChangesNameThePreviousTool)
{
    // The spy must be connected before the first selection, or setTool(2) would not be counted.
    QSignalSpy selected(window.get(), &MainWindow::afterToolSelected);
    window->setTool(2);
    ASSERT_EQ(selected.count(), 1);
    // The table ends at 18, so 19 and -1 are the nearest indices outside it on either side.
    window->setTool(19);
    window->setTool(-1);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(window->currentToolIndex(), 2);
    window->setTool(4);
    ASSERT_EQ(selected.count(), 2);
    // The signal's first argument is the index being left: going from 2 to 4 reports 2, and the
    // later change from 4 to 11 reports 4.
    EXPECT_EQ(selected.at(1).at(0).toInt(), 2);
    // The menu action runs the same slot.
    window->ui->action(QStringLiteral("action_ToolSelectErase"))->trigger();
    EXPECT_EQ(window->currentToolIndex(), 11);
    EXPECT_EQ(selected.last().at(0).toInt(), 4);
}

TEST_F(ToolSelectionTest, LeavingSelectionPaintingFoldsUniformSelectionTilesOnce)
{
    window->show();
    window->startupTick();
    WidgetChild* child = window->currentChild();
    ASSERT_NE(child, nullptr);
    tolv::CMangaSelection& selection = *canvasEngine(*child).document->activeSelectionMask();
    // A painted tile whose pixels all came out the same, as the selection pen leaves them.
    const auto paintUniformTile = [&selection] {
        tolv::CImage8* tile = selection.mask.tileForWrite(0, 0);
        // A failed ASSERT here returns from the lambda only, not from the test, so the caller
        // checks hasTileAt for itself.
        ASSERT_NE(tile, nullptr);
        tile->fill(255);
    };
    window->setTool(10);
    paintUniformTile();
    ASSERT_TRUE(selection.mask.hasTileAt(0, 0));
    // Between the pen and its eraser the selection stays painted: nothing is folded.
    window->setTool(11);
    EXPECT_TRUE(selection.mask.hasTileAt(0, 0));
    window->setTool(0);
    // Folding drops the tile but keeps its value: the pixel at 5,5 still reads 255 with no tile
    // behind it.
    EXPECT_FALSE(selection.mask.hasTileAt(0, 0));
    EXPECT_EQ(selection.mask.getPixel8(5, 5), 255);
    EXPECT_EQ(tolv::CMangaEngine::instance().settings()->selectionPenMode, 0);
    // Leaving another tool leaves the mask alone.
    paintUniformTile();
    // Painting mode was already 0 before this change, so the new uniform tile stays. The fold
    // belongs to the step out of selection painting, not to every setTool call.
    window->setTool(4);
    EXPECT_TRUE(selection.mask.hasTileAt(0, 0));
}

TEST_F(ToolSelectionTest, TransparentColourAndSnapGuideSwitches)
{
    window->setTransparentColor(true);
    EXPECT_EQ(tolv::CMangaEngine::instance().redudState()->transparentColorSelected, 1);
    EXPECT_TRUE(window->ui->action(QStringLiteral("action_ColorTrans"))->isChecked());
    window->setTransparentColor(false);
    EXPECT_EQ(tolv::CMangaEngine::instance().redudState()->transparentColorSelected, 0);
    EXPECT_FALSE(window->ui->action(QStringLiteral("action_ColorTrans"))->isChecked());

    tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // The mode is saved because the snap object belongs to the engine and would carry the last
    // row's curve mode into later tests.
    const int32_t mode = snap.getMode();
    snap.setMode(tolv::CMangaSnap::modeRadial);
    // Radial is allowed once a canvas is open, as the first row below shows, so the refusal here
    // comes from the missing canvas and not from the mode.
    EXPECT_FALSE(window->groups().snap.canChangeSnapSetting()); // no canvas
    window->show();
    window->startupTick();
    const struct {
        int32_t mode;
        uint8_t editing;
        bool allowed;
    } cases[] = {
        {tolv::CMangaSnap::modeRadial, 0, true},
        {tolv::CMangaSnap::modeOff, 0, true},
        {tolv::CMangaSnap::modeVerticalHorizontal, 0, false},
        {tolv::CMangaSnap::modeCurve, 1, false},
    };
    for (const auto& c : cases) {
        snap.setMode(c.mode);
        snap.editing = c.editing;
        EXPECT_EQ(window->groups().snap.canChangeSnapSetting(), c.allowed) << c.mode;
    }
    snap.editing = 0;
    snap.setMode(mode);
}

} // namespace
