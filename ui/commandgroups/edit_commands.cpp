/*
 * Runs the Edit menu's commands on the canvas that is current when they are called. Most handlers
 * are one line: they pass an action and a member of CanvasEditCommands to runEditCommand, which
 * asks the guard, runs the preamble and only then calls the canvas. Undo takes its own path
 * because it has to see a floating edit before anything finishes it. The menu state handler
 * derives the enabled entries from the canvas and the clipboard, and it also serves as the guard's
 * pre-step.
 */
#include "ui/commandgroups/edit_commands.h"

#include <QAction>

#include "engine/document/manga_document.h"
#include "engine/io/clipboard_image.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"

const std::vector<TGroupCommand<EditCommands>>& EditCommands::formCommands()
{
    static const std::vector<TGroupCommand<EditCommands>> commands = {
        {ActionId::EditUndo, "onEditUndo", &EditCommands::onEditUndo},
        {ActionId::EditRedo, "onEditRedo", &EditCommands::onEditRedo},
        {ActionId::EditCut, "onEditCut", &EditCommands::onEditCut},
        {ActionId::EditCopy, "onEditCopy", &EditCommands::onEditCopy},
        {ActionId::EditPaste, "onEditPaste", &EditCommands::onEditPaste},
        {ActionId::EditTrimming, "onEditTrimming", &EditCommands::onEditTrimming},
        {ActionId::EditResolution, "onEditResolution", &EditCommands::onEditResolution},
        {ActionId::EditResize, "onEditResize", &EditCommands::onEditResize},
        {ActionId::EditRotateLeft, "onEditRotateLeft", &EditCommands::onEditRotateLeft},
        {ActionId::EditRotateRight, "onEditRotateRight", &EditCommands::onEditRotateRight},
        {ActionId::EditMirror, "onEditMirror", &EditCommands::onEditMirror},
    };
    return commands;
}

bool EditCommands::allowed(ActionId action)
{
    // Passing the state handler along lets the entry be judged on the canvas as it is now, not as
    // it was when the menu was last shown.
    return window_.commandAllowed(action, [this] { onEditMenu(); });
}

void EditCommands::runEditCommand(ActionId action, void (CanvasEditCommands::*command)())
{
    if (!allowed(action) || !runEditPreamble(window_))
        return;
    // The canvas is looked up after the preamble, so no pointer is carried across it, and without
    // a canvas the command does nothing.
    if (WidgetChild* child = window_.currentChild())
        (child->edit().*command)();
}

void EditCommands::onEditUndo()
{
    // The guard runs here without runEditPreamble: the preamble finishes what floats over the
    // canvas, and the two cases below would then have nothing left to handle.
    if (!allowed(ActionId::EditUndo))
        return;
    WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    // The first Undo takes back what is not in the history yet.
    if (child->edit().isMaterialPasteTarget()) {
        window_.cancelMaterialPaste();
        // Returning here keeps one Undo to one step; the history stays untouched until the next
        // one.
        return;
    }
    if (child->transform().isTransformFloating()) {
        window_.commitCurrentCanvasEdit();
        return;
    }
    // This check comes after the two floating cases, so those are still handled while other menu
    // commands are forbidden.
    if (isMenuForbidden(window_))
        return;
    child->undo();
    // The step just taken changes what canUndo and canRedo answer, so the entries are set again at
    // once.
    onEditMenu();
}

void EditCommands::onEditRedo()
{
    if (!allowed(ActionId::EditRedo) || !runEditPreamble(window_))
        return;
    if (WidgetChild* child = window_.currentChild()) {
        child->redo();
        onEditMenu();
    }
}

void EditCommands::onEditMenu()
{
    static const ActionId editActions[] = {
        ActionId::EditUndo,       ActionId::EditRedo,        ActionId::EditCut,        ActionId::EditCopy,
        ActionId::EditPaste,      ActionId::EditTrimming,    ActionId::EditResolution, ActionId::EditResize,
        ActionId::EditRotateLeft, ActionId::EditRotateRight, ActionId::EditMirror,
    };
    // Everything is switched off first, so the early return without a canvas leaves no entry
    // enabled from an earlier one.
    for (ActionId name : editActions)
        window_.action(name)->setEnabled(false);
    const WidgetChild* child = window_.currentChild();
    if (!child)
        return;
    const tolv::CMangaSelection* selection = child->document().activeSelectionMask();
    // A mask can exist with nothing selected in it, so both tests are needed before Cut and
    // Trimming are offered.
    const bool selected = selection && selection->isPresent();
    window_.action(ActionId::EditUndo)->setEnabled(child->canUndo());
    window_.action(ActionId::EditRedo)->setEnabled(child->canRedo());
    window_.action(ActionId::EditCut)->setEnabled(selected);
    // Copy needs no selection, unlike Cut.
    window_.action(ActionId::EditCopy)->setEnabled(true);
    window_.action(ActionId::EditPaste)->setEnabled(tolv::clipboardHasImage());
    window_.action(ActionId::EditTrimming)->setEnabled(selected);
    for (ActionId name : {ActionId::EditResolution, ActionId::EditResize, ActionId::EditRotateLeft,
                          ActionId::EditRotateRight, ActionId::EditMirror})
        window_.action(name)->setEnabled(true);
}

void EditCommands::onEditCut()
{
    runEditCommand(ActionId::EditCut, &CanvasEditCommands::cut);
}

void EditCommands::onEditCopy()
{
    runEditCommand(ActionId::EditCopy, &CanvasEditCommands::copy);
}

void EditCommands::onEditPaste()
{
    runEditCommand(ActionId::EditPaste, &CanvasEditCommands::paste);
}

void EditCommands::onEditTrimming()
{
    runEditCommand(ActionId::EditTrimming, &CanvasEditCommands::trimToSelection);
}

void EditCommands::onEditResolution()
{
    runEditCommand(ActionId::EditResolution, &CanvasEditCommands::changeResolution);
}

void EditCommands::onEditResize()
{
    runEditCommand(ActionId::EditResize, &CanvasEditCommands::resizeCanvas);
}

void EditCommands::onEditRotateLeft()
{
    runEditCommand(ActionId::EditRotateLeft, &CanvasEditCommands::rotateCanvasLeft);
}

void EditCommands::onEditRotateRight()
{
    runEditCommand(ActionId::EditRotateRight, &CanvasEditCommands::rotateCanvasRight);
}

void EditCommands::onEditMirror()
{
    runEditCommand(ActionId::EditMirror, &CanvasEditCommands::mirrorCanvas);
}
