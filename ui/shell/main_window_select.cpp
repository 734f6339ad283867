/*
 * Carries out the selection commands and keeps their menu entries in step with the canvas. A
 * typical handler opens a command scope, has isCommandAllowed check the action through
 * onSelectMenu, gets the canvas from selectCommandCanvas, and then calls the canvas's event object
 * under a wait cursor before refreshing views and title. Commands with options run their dialog
 * between getting the canvas and changing it. The highlight toggle stands apart: it edits a
 * setting of the shared engine and works without a canvas.
 */
#include "ui/shell/main_window.h"

#include "engine/base/begin_wait_cursor.h"
#include "engine/base/edit_busy.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/manga_selection.h"
#include "engine/page/manga_settings.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "app/app_context.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_guard.h"
#include "ui/dialogs/dialog_border.h"
#include "ui/dialogs/dialog_expand.h"
#include "ui/shell/main_window_ui.h"

#include <QAction>

namespace {

// The selection display's bit that tints what lies outside the selection.
constexpr uint32_t selectHighlightBit = 0x2;

// Layer and navigator-thumbnail refresh after a selection grow or shrink.
constexpr tolv::RefreshFlags selectExpandRefresh = tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI_R;
// Layer and navigator refresh after a border fill.
constexpr tolv::RefreshFlags selectBorderRefresh = tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI;

} // namespace

bool MainWindow::runCommandDialog(QDialog& dialog)
{
    // A dialogRunner that is set answers in place of exec(), so command code has to come through
    // here rather than call exec() itself.
    return dialogRunner ? dialogRunner(dialog) : dialog.exec() == QDialog::Accepted;
}

WidgetChild* MainWindow::selectCommandCanvas()
{
    // A floating edit is finished first; a floating bar or a busy canvas stops the command.
    WidgetChild* child = nullptr;
    // Folds the success flag and the canvas into one value, so callers need to test only for null.
    return editTargetCanvas(*this, child) ? child : nullptr;
}

void MainWindow::onSelectMenu()
{
    const TCommandScope command(*this, __func__);
    // Everything is switched off first, so the return without a canvas below cannot leave entries
    // enabled from an earlier canvas.
    for (ActionId name : {ActionId::SelectAll, ActionId::SelectDeselect, ActionId::SelectInverse, ActionId::SelectExpand,
                             ActionId::SelectContract, ActionId::SelectFromOpacity, ActionId::SelectFromBrightness,
                             ActionId::SelectTransform, ActionId::SelectMesh, ActionId::SelectBorder})
        ui->action(name)->setEnabled(false);
    // The highlight belongs to the engine's settings, not to a document, so it stays available
    // with no canvas open. Its mark is read afresh from the setting each time.
    QAction* highlight = ui->action(ActionId::SelectHighlight);
    highlight->setEnabled(true);
    highlight->setChecked((tolv::CMangaEngine::instance().settings()->selectionDisplay & selectHighlightBit) != 0);
    const WidgetChild* child = currentChild();
    if (!child)
        return;
    const tolv::CMangaDocument& document = *child->canvas.document;
    // A whole-canvas selection is held as fill values without tiles: any tile or fill counts.
    const bool selected = document.activeSelectionMask()->mask.hasContent();
    ui->action(ActionId::SelectAll)->setEnabled(true);
    for (ActionId name : {ActionId::SelectDeselect, ActionId::SelectInverse, ActionId::SelectExpand, ActionId::SelectContract})
        ui->action(name)->setEnabled(selected);
    const tolv::CMangaLayer* active = document.getActiveLayer();
    const bool pixel = active && active->isPixelKind();
    // A selection is taken from pixels there are, or from a folder's merged content.
    const bool fromLayer = pixel ? active->hasContent() : active && active->isFolder();
    // An empty pixel layer gives false, a folder gives true whatever it holds, and no active layer
    // gives false.
    ui->action(ActionId::SelectFromOpacity)->setEnabled(fromLayer);
    ui->action(ActionId::SelectFromBrightness)->setEnabled(fromLayer);
    ui->action(ActionId::SelectBorder)->setEnabled(pixel && selected);
    const bool transformable = document.canTransformActive();
    ui->action(ActionId::SelectTransform)->setEnabled(transformable);
    ui->action(ActionId::SelectMesh)->setEnabled(transformable);
}

// Shared path of the commands that need no options: select all, deselect and inverse. The caller
// supplies only the call on the event object.
void MainWindow::runSelectCommand(ActionId action, const std::function<void(tolv::CMangaEvent&)>& command)
{
    if (!isCommandAllowed(action, &MainWindow::onSelectMenu))
        return;
    // Fetched only once the command is allowed, because this step may finish a floating edit,
    // which a refused command should not do.
    WidgetChild* child = selectCommandCanvas();
    if (!child)
        return;
    {
        const tolv::CWaitCursorScope wait;
        command(*child->canvas.event);
        // The repaint and the action update follow the command, as both reflect the selection it
        // leaves behind.
        child->repaintAll();
        updateSelectionActions();
    }
    child->updateWindowTitle();
    updateStatusBar();
}

void MainWindow::onSelectAll()
{
    const TCommandScope command(*this, __func__);
    runSelectCommand(ActionId::SelectAll, [](tolv::CMangaEvent& e) { e.selectAll(); });
}

void MainWindow::onSelectDeselect()
{
    const TCommandScope command(*this, __func__);
    runSelectCommand(ActionId::SelectDeselect, [](tolv::CMangaEvent& e) { e.selectClear(); });
}

void MainWindow::onSelectInverse()
{
    const TCommandScope command(*this, __func__);
    runSelectCommand(ActionId::SelectInverse, [](tolv::CMangaEvent& e) { e.selectInverse(); });
}

// The source number goes straight to selectPixels, together with the active layer's index: 0 takes
// the selection from opacity, 1 from brightness.
void MainWindow::runSelectFromLayer(ActionId action, int source)
{
    if (!isCommandAllowed(action, &MainWindow::onSelectMenu))
        return;
    WidgetChild* child = selectCommandCanvas();
    if (!child)
        return;
    {
        const tolv::CWaitCursorScope wait;
        tolv::CMangaEvent& event = *child->canvas.event;
        event.selectPixels(event.getDocument()->getActiveIndex(), source, false);
        child->clearCacheAndRepaint();
        refreshViews(selectExpandRefresh);
    }
    child->updateWindowTitle();
}

void MainWindow::onSelectFromLayerOpacity()
{
    const TCommandScope command(*this, __func__);
    runSelectFromLayer(ActionId::SelectFromOpacity, 0);
}

void MainWindow::onSelectFromLayerBrightness()
{
    const TCommandScope command(*this, __func__);
    runSelectFromLayer(ActionId::SelectFromBrightness, 1);
}

void MainWindow::onSelectExpand()
{
    const TCommandScope command(*this, __func__);
    runSelectExpand(ActionId::SelectExpand, 0);
}

void MainWindow::onSelectContract()
{
    const TCommandScope command(*this, __func__);
    runSelectExpand(ActionId::SelectContract, 1);
}

// Mode 0 grows the selection and 1 shrinks it. The same number picks the dialog title, text 60 or
// 61, and the engine call, so the two must stay matched.
void MainWindow::runSelectExpand(ActionId action, int mode)
{
    if (!isCommandAllowed(action, &MainWindow::onSelectMenu))
        return;
    WidgetChild* child = selectCommandCanvas();
    if (!child)
        return;
    DialogExpand dialog;
    dialog.setWindowTitle(AppContext::instance().uiText(mode == 0 ? 60 : 61));
    // Cancelling leaves the selection alone, but a floating edit has already been finished by
    // then.
    if (!runCommandDialog(dialog))
        return;
    {
        const tolv::CWaitCursorScope wait;
        if (mode == 0)
            child->canvas.event->selectExtend(dialog.width(), dialog.roundCorners(), nullptr);
        else
            child->canvas.event->selectShrink(dialog.width(), dialog.roundCorners(), nullptr);
        child->clearCacheAndRepaint();
        refreshViews(selectExpandRefresh);
    }
    child->updateWindowTitle();
}

void MainWindow::onSelectBorder()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed(ActionId::SelectBorder, &MainWindow::onSelectMenu))
        return;
    WidgetChild* child = selectCommandCanvas();
    if (!child)
        return;
    DialogBorder dialog;
    if (!runCommandDialog(dialog))
        return;
    // Begun and ended by hand rather than by a scope object, so a return added before
    // endWaitCursor would leave the wait cursor on.
    tolv::beginWaitCursor();
    // Forces the alpha byte to full: a foreground of 0x00336699 becomes 0xff336699.
    const uint32_t colour = tolv::CMangaEngine::instance().redudState()->getForeColor() | 0xff000000u;
    child->canvas.event->fillBorder(colour, dialog.position(), dialog.width(), dialog.roundCorners(), nullptr);
    // Reached only after the dialog was accepted, so cancelled values are not stored.
    dialog.storeValues();
    child->clearCacheAndRepaint();
    refreshViews(selectBorderRefresh);
    tolv::endWaitCursor();
    child->updateWindowTitle();
}

void MainWindow::onSelectHighlight()
{
    const TCommandScope command(*this, __func__);
    QAction* highlight = ui->action(ActionId::SelectHighlight);
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    // Under a stroke the display stays as it is, and so does the entry's mark.
    if (isMenuForbidden()) {
        // Qt has already flipped a checkable action when its handler runs, so refusing the change
        // means putting the mark back from the setting.
        highlight->setChecked((settings.selectionDisplay & selectHighlightBit) != 0);
        return;
    }
    // Only this bit changes: 0x5 becomes 0x7 when switched on, and 0x7 becomes 0x5 when switched
    // off.
    if (highlight->isChecked())
        settings.selectionDisplay |= selectHighlightBit;
    else
        settings.selectionDisplay &= ~selectHighlightBit;
    // The setting has changed even when there is no canvas to repaint.
    if (WidgetChild* child = currentChild())
        child->clearCacheAndRepaint();
}
