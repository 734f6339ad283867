/*
 * Turns the Edit actions into calls on the current canvas. The plain commands pass a WidgetChild
 * method to runEditCommand, which checks the action, runs the preamble and then calls the method;
 * Undo does its own checks, because it has to deal with a pending edit itself. onEditMenu works
 * out which actions are enabled and is also the refresh handed to each permission check, so its
 * rules decide what a shortcut may do as well as what the menu shows.
 */
#include "ui/shell/main_window.h"

#include "engine/document/manga_document.h"
#include "engine/document/manga_selection.h"
#include "engine/io/clipboard_image.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

// The Edit menu's canvas commands: each runs on the current canvas, behind the Edit menu's states,
// after what floats over the canvas was finished and only while the canvas is not busy.

void MainWindow::runEditCommand(ActionId action, void (WidgetChild::*command)())
{
    // The order matters: a refused action stops before the preamble, so it does not finish a
    // floating edit as a side effect. The canvas is looked up last, and without one nothing runs.
    if (!isCommandAllowed(action, &MainWindow::onEditMenu) || !runEditPreamble())
        return;
    if (WidgetChild* child = currentChild())
        (child->*command)();
}

void MainWindow::onEditUndo()
{
    if (!isCommandAllowed(ActionId::EditUndo, &MainWindow::onEditMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child)
        return;
    // The first Undo takes back what is not in the history yet.
    if (child->isMaterialPasteTarget()) {
        // A pending paste uses up this Undo: the return leaves the history untouched, and a
        // further Undo can reach child->undo().
        cancelMaterialPaste();
        return;
    }
    if (child->canvas.view->floatingTransform.isActive()) {
        commitCurrentCanvasEdit();
        return;
    }
    // Tested after the pending cases above, so a forbidden menu blocks the history step but not
    // those.
    if (isMenuForbidden())
        return;
    child->undo();
    // The step may have changed canUndo() and canRedo(), so the states are worked out again.
    onEditMenu();
}

void MainWindow::onEditRedo()
{
    if (!isCommandAllowed(ActionId::EditRedo, &MainWindow::onEditMenu) || !runEditPreamble())
        return;
    if (WidgetChild* child = currentChild()) {
        child->redo();
        onEditMenu();
    }
}

void MainWindow::onEditMenu()
{
    static const ActionId editActions[] = {
        ActionId::EditUndo,       ActionId::EditRedo,   ActionId::EditCut,        ActionId::EditCopy,
        ActionId::EditPaste,      ActionId::EditTrimming, ActionId::EditResolution, ActionId::EditResize,
        ActionId::EditRotateLeft, ActionId::EditRotateRight, ActionId::EditMirror,
    };
    // Everything goes off first, so the early return without a canvas leaves no action enabled.
    for (ActionId name : editActions)
        ui->action(name)->setEnabled(false);
    const WidgetChild* child = currentChild();
    if (!child)
        return;
    // The mask may be null or hold no selection; both count as unselected and keep Cut and
    // Trimming off, while Copy needs no selection.
    const tolv::CMangaSelection* selection = child->canvas.document->activeSelectionMask();
    const bool selected = selection && selection->isPresent();
    ui->action(ActionId::EditUndo)->setEnabled(child->canvas.canUndo());
    ui->action(ActionId::EditRedo)->setEnabled(child->canvas.canRedo());
    ui->action(ActionId::EditCut)->setEnabled(selected);
    ui->action(ActionId::EditCopy)->setEnabled(true);
    ui->action(ActionId::EditPaste)->setEnabled(tolv::clipboardHasImage());
    ui->action(ActionId::EditTrimming)->setEnabled(selected);
    for (ActionId name : {ActionId::EditResolution, ActionId::EditResize, ActionId::EditRotateLeft,
                             ActionId::EditRotateRight, ActionId::EditMirror})
        ui->action(name)->setEnabled(true);
}

void MainWindow::onEditCut()
{
    runEditCommand(ActionId::EditCut, &WidgetChild::cut);
}

void MainWindow::onEditCopy()
{
    runEditCommand(ActionId::EditCopy, &WidgetChild::copy);
}

void MainWindow::onEditPaste()
{
    runEditCommand(ActionId::EditPaste, &WidgetChild::paste);
}

void MainWindow::onEditTrimming()
{
    runEditCommand(ActionId::EditTrimming, &WidgetChild::trimToSelection);
}

void MainWindow::onEditResolution()
{
    runEditCommand(ActionId::EditResolution, &WidgetChild::changeResolution);
    // runEditCommand reports no result, so the status bar is updated even when the command was
    // refused.
    updateStatusBar();
}

void MainWindow::onEditResize()
{
    runEditCommand(ActionId::EditResize, &WidgetChild::resizeCanvas);
}

void MainWindow::onEditRotateLeft()
{
    runEditCommand(ActionId::EditRotateLeft, &WidgetChild::rotateCanvasLeft);
}

void MainWindow::onEditRotateRight()
{
    runEditCommand(ActionId::EditRotateRight, &WidgetChild::rotateCanvasRight);
}

void MainWindow::onEditMirror()
{
    runEditCommand(ActionId::EditMirror, &WidgetChild::mirrorCanvas);
}
