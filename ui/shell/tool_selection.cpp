/*
 * Carries out the steps shared by changes of tool, and handles the transparent colour switch and
 * the test for changing snap settings. applyToolChange first ends work left open on the canvas,
 * then switches selection painting, then clears the tool buttons and tells its listeners. As it
 * unchecks all tool actions, the new tool's action has to be checked after that step.
 */
#include "ui/shell/main_window.h"

#include <QAction>

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

namespace {

// The panel editor's tool: leaving it lays the canvas out again.
constexpr int toolSelectionPathTool = 13;

} // namespace

void MainWindow::applyToolChange(bool selectionPainting, int previousIndex, bool relayout)
{
    cancelMaterialPaste();
    WidgetChild* child = currentChild();
    if (child) {
        child->finishTransform(false);
        updateStatusBar();
        // With snapping off, the view is rebuilt only when the panel editor's tool is left or the
        // caller asks for it.
        if (tolv::CMangaEngine::instance().snap()->getMode() != tolv::CMangaSnap::modeOff
            || previousIndex == toolSelectionPathTool || relayout)
            child->rebuildView();
    }
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    // Read before the next line overwrites it; the comparison below needs the old mode. The new
    // mode is stored even when no canvas is open.
    const bool wasPainting = settings.selectionPenMode != 0;
    settings.selectionPenMode = selectionPainting ? 1 : 0;
    if (wasPainting != selectionPainting && child) {
        if (!selectionPainting) {
            // Painting the selection leaves whole tiles of one value; they go back to fills.
            const tolv::CWaitCursorScope wait;
            tolv::CMangaSelection* selection = child->canvas.document->activeSelectionMask();
            selection->mask.collapseUniformTiles();
            // The outline is derived from the mask, so it is built after the tiles have been
            // collapsed.
            selection->outline.build(selection->mask);
        }
        child->clearCacheAndRepaint();
    }
    // The list may hold null entries, which are skipped.
    for (QAction* action : toolActions)
        if (action)
            action->setChecked(false);
    showOptionBarOf(-1);
    // Sent last, when the mode and buttons are already changed. The index is that of the tool
    // being left, not of the new one.
    emit afterToolSelected(previousIndex);
}

void MainWindow::setTransparentColor(bool on)
{
    // The engine's flag and the action's check mark are set together, so that the button shows
    // what painting uses.
    tolv::CMangaEngine::instance().redudState()->transparentColorSelected = on ? 1 : 0;
    ui->action(ActionId::ColorTrans)->setChecked(on);
}

bool MainWindow::canChangeSnapSetting() const
{
    // The snap belongs to the engine, not to a canvas, yet without an open canvas the answer is
    // false. It is also false in the vertical-horizontal mode and while the snap is being edited.
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    return currentChild() && snap.getMode() != tolv::CMangaSnap::modeVerticalHorizontal && !snap.editing;
}
