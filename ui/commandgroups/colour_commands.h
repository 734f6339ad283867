#pragma once

#include <vector>

#include "ui/commands/action_id.h"
#include "ui/commands/command_group.h"

class ICommandWindow;
class IColourWindow;
class ToolCommands;
struct OptionBars;

// The Colour menu's commands: the transparent colour, swapping and resetting the two colours, the palette's
// lock and the colour selector's four layouts. They reach the window through ICommandWindow and
// IColourWindow, and read the current tool and the shape brush's shape to repaint a shape being entered.
class ColourCommands {
public:
    ColourCommands(ICommandWindow& window, IColourWindow& panels, const ToolCommands& tools, const OptionBars& bars)
        : window_(window), panels_(panels), tools_(tools), bars_(bars)
    {
    }
    ColourCommands(const ColourCommands&) = delete;
    ColourCommands& operator=(const ColourCommands&) = delete;

    // The form's actions of this group, each with its command.
    static const std::vector<TGroupCommand<ColourCommands>>& formCommands();

    // The menu's state handler: the transparent colour's check, Swap greyed while it is on, the
    // selector's layout and the palette's lock checked.
    void onColorMenu();
    // Strokes erase and fills write transparency while the entry is checked.
    void onColorTrans();
    // The foreground and background colours: swapped, or back to black and white.
    void onColorSwap();
    void onColorInitialize();
    // The palette's entries can be reordered by dragging, or no longer.
    void onColorLockPalette();
    // The selector's layouts: bar, wheel, bar and triangle, wheel and triangle; the colour is kept.
    void onColorBar();
    void onColorWheel();
    void onColorBarTriangle();
    void onColorWheelTriangle();

    // Sets the transparent-colour switch and the check of its action.
    void setTransparentColor(bool on);
    // With the shape brush entering a polyline, polygon or curve, the canvas and the brush preview
    // show the shape in the new colour.
    void refreshAfterColorChange();

private:
    // A command runs when its action allows it and the canvas is not busy.
    bool commandAllowed(ActionId action);
    void runSelectorLayout(ActionId action, int mode);

    ICommandWindow& window_;
    IColourWindow& panels_;
    const ToolCommands& tools_;
    const OptionBars& bars_;
};
