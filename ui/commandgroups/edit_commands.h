#pragma once

#include <vector>

#include "ui/commands/command_group.h"

class ICommandWindow;
class CanvasEditCommands;
class WidgetChild;

// The Edit menu's canvas commands: undo and redo, the clipboard, trimming to the selection, the
// resolution and size of the canvas, turning and mirroring it. Each runs on the current canvas behind
// the Edit menu's states, after what floats over the canvas was finished and only while the canvas is
// not busy; they reach the window through ICommandWindow.
class EditCommands {
public:
    explicit EditCommands(ICommandWindow& window) : window_(window) {}
    EditCommands(const EditCommands&) = delete;
    EditCommands& operator=(const EditCommands&) = delete;

    // The form's Edit actions, each with its command.
    static const std::vector<TGroupCommand<EditCommands>>& formCommands();

    // The menu's state handler: each entry enabled by the current canvas, its history and selection.
    void onEditMenu();
    // The first Undo takes back what is not in the history yet: a material being pasted, a floating
    // transform.
    void onEditUndo();
    void onEditRedo();
    void onEditCut();
    void onEditCopy();
    void onEditPaste();
    void onEditTrimming();
    void onEditResolution();
    void onEditResize();
    void onEditRotateLeft();
    void onEditRotateRight();
    void onEditMirror();

private:
    // An Edit command behind its guard and the edit preamble, on the current canvas.
    void runEditCommand(ActionId action, void (CanvasEditCommands::*command)());
    // The command's guard with the Edit menu's state handler as its pre-step.
    bool allowed(ActionId action);

    ICommandWindow& window_;
};
