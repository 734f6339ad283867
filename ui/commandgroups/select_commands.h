#pragma once

#include <vector>

#include "ui/commands/command_group.h"

class ICommandWindow;
class CanvasSelectionCommands;
class WidgetChild;

// The Select menu's commands on the current canvas's selection: all, none, inverse, from the active
// layer, grown, shrunk, its border filled, and the highlight of what lies outside it. Each runs behind
// the guard with the menu's state handler as its pre-step; they reach the window through
// ICommandWindow.
class SelectCommands {
public:
    explicit SelectCommands(ICommandWindow& window) : window_(window) {}
    SelectCommands(const SelectCommands&) = delete;
    SelectCommands& operator=(const SelectCommands&) = delete;

    // The form's Select actions that the group owns, each with its command.
    static const std::vector<TGroupCommand<SelectCommands>>& formCommands();

    // The menu's state handler: each entry enabled by the selection and the active layer.
    void onSelectMenu();
    void onSelectAll();
    void onSelectDeselect();
    void onSelectInverse();
    // The selection from the active layer's opacity or brightness.
    void onSelectFromLayerOpacity();
    void onSelectFromLayerBrightness();
    // Grows or shrinks the selection by the width asked in DialogExpand.
    void onSelectExpand();
    void onSelectContract();
    // The selection's border filled with the foreground colour, as DialogBorder asks.
    void onSelectBorder();
    // The area outside the selection tinted after the entry's check mark.
    void onSelectHighlight();

private:
    void runSelectCommand(ActionId action, void (CanvasSelectionCommands::*command)());
    // The selection from the active layer's opacity (source 0) or brightness (1).
    void runSelectFromLayer(ActionId action, int source);
    // Grows (mode 0) or shrinks (mode 1) the selection by the width asked in DialogExpand.
    void runSelectExpand(ActionId action, int mode);
    // The canvas the command may work on: null when its guard refuses, or while there is none or it is
    // busy.
    WidgetChild* selectCommandCanvas(ActionId action);

    ICommandWindow& window_;
};
