#pragma once

#include <array>

#include "ui/commandgroups/tool_commands.h"
#include "ui/commands/command_group.h"

struct CommandBars;
class ICommandWindow;
class QAction;
class QMainWindow;
class QPushButton;
class QToolBar;
class SelectCommands;
class ToolBarKeyboardlessSupport;
struct OptionBars;

// The window's bars, built once by its constructor in a fixed order: the tool actions and the vertical
// tool bar that holds them, the option bars of the tools with the snap actions they share, the cloud,
// undo and annotation bars, and the keyboard-substitute bar. Bars, actions and controls are children of
// the window; a control that runs a command is bound to it through the window's command scope, and the
// brush and shape-brush bars keep each other in step.
class WindowBars {
public:
    WindowBars(QMainWindow& window, TCommandBinder bind, ICommandWindow& commands, OptionBars& bars,
               CommandBars& commandBars, ToolCommands& tools, SelectCommands& select)
        : window_(window), bind_(std::move(bind)), commands_(commands), bars_(bars), commandBars_(commandBars),
          tools_(tools), select_(select)
    {
    }
    WindowBars(const WindowBars&) = delete;
    WindowBars& operator=(const WindowBars&) = delete;

    // The checkable tool actions, the brush's checked, each selecting its tool.
    void buildToolActions();
    // The tool bar's action of a tool index, or null.
    QAction* toolActionOf(int toolIndex) const;
    // The vertical "ToolBar" at the left edge with the tool actions in groups.
    void buildToolBar();
    // The cloud, undo and annotation bars, the snap actions, then the option bars of every tool and the
    // empty bar, all hidden but the brush and shape-brush bars; the Deselect buttons, the gap levels and
    // the snap-settings action start in step with the window.
    void buildOptionBars();
    // The keyboard-substitute bar, hidden at the top.
    ToolBarKeyboardlessSupport* buildKeyboardSupportBar();
    // Each bar of the window, once moved between a horizontal and a vertical edge, takes the theme's rules
    // for its new orientation again, its button for the tools it has no room for among them.
    void followTurnsInTheme();

    // The brush and shape-brush bars mirror each other's anti-aliasing and stabilization, each with the
    // other's signals blocked; the shape-brush side also hands its options to the paint state.
    void brushToShapeBrush();
    void shapeBrushToBrush();
    // The gradient bar's type, shape and edge into the paint state.
    void updateGradPreview();

private:
    void buildCommandBars();
    void buildSnapActions();
    // The label "Snap" and the shared snap actions, then a separator.
    void addSnapActions(QToolBar* bar);
    // The brush, shape-brush and dot bars.
    void buildBrushBars();
    // The remaining option bars, one each; buildOptionBars makes them in this order.
    void buildFillBar();
    void buildBucketBar();
    void buildWandBar();
    void buildLassoEraserBar();
    void buildGradBar();
    void buildMoveBar();
    void buildDivideBar();
    void buildSelectBar();
    void buildSelectPenBar();
    void buildTextBar();
    void buildSpoitBar();
    void buildNullBar();
    // A Deselect button of a selection bar.
    void addDeselectButton(QToolBar* bar, QPushButton*& button);

    QMainWindow& window_;
    TCommandBinder bind_;
    ICommandWindow& commands_;
    OptionBars& bars_;
    CommandBars& commandBars_;
    ToolCommands& tools_;
    SelectCommands& select_;
    // The tool bar's checkable tool actions, in their fixed order.
    std::array<QAction*, ToolCommands::toolCount> toolActions_{};
};
