#pragma once

#include <cstdint>

class ICommandWindow;
class IToolWindow;
struct OptionBars;

namespace tolv {
class CMangaTool;
}

// The Tool menu's commands: the engine's tool switches, a floating transform is finished, the tool's
// entry and button are checked, its option bar shows and the canvas takes the tool's cursor. Tools are
// named by index: 0 brush, 1 dot, 2 eraser, 3 move, 4 bucket, 5 gradient, 6 fill, 7 select, 8 lasso,
// 9 wand, 10 selection pen, 11 selection eraser, 12 text, 13 panel editor, 14 divide, 15 eyedropper,
// 16 hand, 17 shape brush, 18 lasso eraser. They reach the window through ICommandWindow and
// IToolWindow and read the tools' shapes from the option bars.
class ToolCommands {
public:
    static constexpr int toolCount = 19;

    ToolCommands(ICommandWindow& window, IToolWindow& tools, OptionBars& bars)
        : window_(window), tools_(tools), bars_(bars)
    {
    }
    ToolCommands(const ToolCommands&) = delete;
    ToolCommands& operator=(const ToolCommands&) = delete;

    // The menu's state handler: each entry checked while its tool is the engine's.
    void onToolMenu();
    // Runs the command of the tool index, behind the guard with the menu's state handler as its
    // pre-step; nothing for an index out of range or while the canvas is busy.
    void setTool(int index);
    // The tool index of the engine's current tool; 0 when none matches.
    int currentToolIndex() const;
    // The option bar of the tool index shown, the other option bars hidden; -1 hides them all.
    void showOptionBarOf(int toolIndex);

    // The shape kind from the shape-brush bar into the paint state while that tool is current, else
    // none; a changed kind drops the points placed for the old one, and leaving a multi-click shape
    // gives Delete, undo and redo back.
    void applyShapeKind();
    // The shape kind applyShapeKind last saw while the shape brush was current; -1 none.
    int64_t lastShapeKind() const { return lastShapeKind_; }

    // A tool command is under way: the window's ticks hold off until it ends.
    bool isSwitching() const { return switching_; }
    void setSwitching(bool switching) { switching_ = switching; }

    // The pen's ends: the eraser end chooses the eraser (the selection eraser from the selection pen)
    // and the writing end the tool before it; nothing while ignored.
    void penEraserSwitch(bool eraser, bool ignored);
    // A switch by the eraser end is forgotten: the writing end switches nothing back.
    void forgetPenTail() { penTailActive_ = false; }

private:
    // The step every tool change shares after the engine tool was set: the floating edit is
    // finished, the canvas relaid out when asked (or when snapping or coming from the panel
    // editor), the selection-painting switch stored (leaving it compacts the selection mask),
    // the buttons unchecked and the window told the tool before.
    void applyToolChange(bool selectionPainting, int previousIndex, bool relayout);
    // The fill and select tools take their shape from their bar: rectangle, ellipse or polygon.
    void applyShapeChoice(int index, tolv::CMangaTool& tool) const;

    ICommandWindow& window_;
    IToolWindow& tools_;
    OptionBars& bars_;
    bool switching_ = false;
    int64_t lastShapeKind_ = -1;
    // The pen's eraser end has switched the tool, and the tool it goes back to.
    bool penTailActive_ = false;
    int toolBeforePenTail_ = 0;
};
