#include "ui/shell/main_window.h"

#include "engine/document/manga_document.h"
#include "engine/document/manga_selection.h"
#include "engine/io/clipboard_image.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window_ui.h"

// The Edit menu's canvas commands: each runs on the current canvas, behind the Edit menu's states,
// after what floats over the canvas was finished and only while the canvas is not busy.

void MainWindow::runEditCommand(const char* action, void (WidgetChild::*command)())
{
    if (!isCommandAllowed(action, &MainWindow::onEditMenu) || !runEditPreamble())
        return;
    if (WidgetChild* child = currentChild())
        (child->*command)();
}

void MainWindow::onEditUndo()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed("action_EditUndo", &MainWindow::onEditMenu))
        return;
    WidgetChild* child = currentChild();
    if (!child)
        return;
    // The first Undo takes back what is not in the history yet.
    if (child->isMaterialPasteTarget()) {
        cancelMaterialPaste();
        return;
    }
    if (child->canvas.view->floatingTransform.isActive()) {
        commitCurrentCanvasEdit();
        return;
    }
    if (isMenuForbidden())
        return;
    child->undo();
    onEditMenu();
}

void MainWindow::onEditRedo()
{
    const TCommandScope command(*this, __func__);
    if (!isCommandAllowed("action_EditRedo", &MainWindow::onEditMenu) || !runEditPreamble())
        return;
    if (WidgetChild* child = currentChild()) {
        child->redo();
        onEditMenu();
    }
}

void MainWindow::onEditMenu()
{
    const TCommandScope command(*this, __func__);
    static const char* const editActions[] = {
        "action_EditUndo",       "action_EditRedo",   "action_EditCut",        "action_EditCopy",
        "action_EditPaste",      "action_EditTrimming", "action_EditResolution", "action_EditResize",
        "action_EditRotateLeft", "action_EditRotateRight", "action_EditMirror",
    };
    for (const char* name : editActions)
        ui->action(QString::fromLatin1(name))->setEnabled(false);
    const WidgetChild* child = currentChild();
    if (!child)
        return;
    const tolv::CMangaSelection* selection = child->canvas.document->activeSelectionMask();
    const bool selected = selection && selection->isPresent();
    ui->action(QStringLiteral("action_EditUndo"))->setEnabled(child->canvas.canUndo());
    ui->action(QStringLiteral("action_EditRedo"))->setEnabled(child->canvas.canRedo());
    ui->action(QStringLiteral("action_EditCut"))->setEnabled(selected);
    ui->action(QStringLiteral("action_EditCopy"))->setEnabled(true);
    ui->action(QStringLiteral("action_EditPaste"))->setEnabled(tolv::clipboardHasImage());
    ui->action(QStringLiteral("action_EditTrimming"))->setEnabled(selected);
    for (const char* name : {"action_EditResolution", "action_EditResize", "action_EditRotateLeft",
                             "action_EditRotateRight", "action_EditMirror"})
        ui->action(QString::fromLatin1(name))->setEnabled(true);
}

void MainWindow::onEditCut()
{
    const TCommandScope command(*this, __func__);
    runEditCommand("action_EditCut", &WidgetChild::cut);
}

void MainWindow::onEditCopy()
{
    const TCommandScope command(*this, __func__);
    runEditCommand("action_EditCopy", &WidgetChild::copy);
}

void MainWindow::onEditPaste()
{
    const TCommandScope command(*this, __func__);
    runEditCommand("action_EditPaste", &WidgetChild::paste);
}

void MainWindow::onEditTrimming()
{
    const TCommandScope command(*this, __func__);
    runEditCommand("action_EditTrimming", &WidgetChild::trimToSelection);
}

void MainWindow::onEditResolution()
{
    const TCommandScope command(*this, __func__);
    runEditCommand("action_EditResolution", &WidgetChild::changeResolution);
    updateStatusBar();
}

void MainWindow::onEditResize()
{
    const TCommandScope command(*this, __func__);
    runEditCommand("action_EditResize", &WidgetChild::resizeCanvas);
}

void MainWindow::onEditRotateLeft()
{
    const TCommandScope command(*this, __func__);
    runEditCommand("action_EditRotateLeft", &WidgetChild::rotateCanvasLeft);
}

void MainWindow::onEditRotateRight()
{
    const TCommandScope command(*this, __func__);
    runEditCommand("action_EditRotateRight", &WidgetChild::rotateCanvasRight);
}

void MainWindow::onEditMirror()
{
    const TCommandScope command(*this, __func__);
    runEditCommand("action_EditMirror", &WidgetChild::mirrorCanvas);
}
