#pragma once

#include <QByteArray>

#include <vector>

#include "ui/commands/command_group.h"

class AnnotationCommands;
struct CommandBars;
class ICommandWindow;
class IOptionsWindow;
class QDockWidget;
class SettingsSyncCommands;
class ToolCommands;
class WindowOptions;
class WindowPanels;

// The window's docks and the Window menu's show and hide commands: the nine side docks and the
// annotation detail built once in a fixed order, the material, gradation-map list and palette
// generator docks made on first opening, one dock or bar shown when hidden and hidden when shown, all
// nine docks away at once and back as they were, and the layout of this run's start put back. It
// reaches the window through ICommandWindow and IOptionsWindow, and the docks through their panels.
class WindowDocks {
public:
    WindowDocks(ICommandWindow& window, IOptionsWindow& options, WindowPanels& panels, WindowOptions& windowOptions,
                ToolCommands& tools, SettingsSyncCommands& sync, const CommandBars& commandBars,
                AnnotationCommands& annotations)
        : window_(window), options_(options), panels_(panels), windowOptions_(windowOptions), tools_(tools),
          sync_(sync), commandBars_(commandBars), annotations_(annotations)
    {
    }
    WindowDocks(const WindowDocks&) = delete;
    WindowDocks& operator=(const WindowDocks&) = delete;

    // The form's Window menu actions that show and hide, each with its command.
    static const std::vector<TGroupCommand<WindowDocks>>& formCommands();

    // The ten docks of the constructor, after the tool bars: colour, palette, brush preview, brush
    // control and brush on the left, navigator, layer, reference and brush size on the right, and the
    // floating annotation detail, hidden. The on-demand docks are not made yet.
    void buildDocks();
    // The on-demand docks: made on first opening (floating, docking nowhere), then shown or hidden.
    // The gradation-map list hands its first preset to the bar as it is made; the palette generator
    // shows whatever is asked at its making.
    void showGradMapListDock(bool visible);
    void showMaterialDock(bool visible);
    void showPaletteGeneratorDock(bool visible);
    // Shown when hidden or not made yet, hidden when shown.
    void toggleMaterialDock();
    void togglePaletteGeneratorDock();

    // The Window menu's state handler: the status bar's, the keyboard bar's and each dock's entry
    // checked while it shows; all but Show/Hide disabled while every panel is away.
    void onWindowMenu();
    // All nine panels hidden at once, or brought back as they were.
    void onWindowShowHide();
    bool allPanelsHidden() const { return allPanelsHidden_; }
    // A panel's dock shown when hidden and hidden when shown.
    void onWindowColor();
    void onWindowPalette();
    void onWindowBrushPreview();
    void onWindowBrushControl();
    void onWindowBrush();
    void onWindowNavigator();
    void onWindowLayer();
    void onWindowReference();
    void onWindowBrushSize();
    // The keyboard-substitute bar and the status bar shown when hidden and hidden when shown.
    void onWindowKeyboardSupport();
    void onWindowStatus();
    // The material dock shown, from the Window menu or the cloud bar's button.
    void onShowMaterialDialog();
    void onMaterialClicked(bool show);
    // Window > Initialize: asks, then restoreWindowState.
    void onWindowInitialize();
    // The layout of this run's start (Initialize.ini) back, every dock shown, the status bar too, and
    // the brush tool chosen.
    void restoreWindowState();

    // The nine docks shown or hidden together.
    void showAllDocks(bool visible);
    // While set, the docks' own show and hide events leave the user's choice alone.
    void setDocksClosing(bool closing);
    // At the first show: the docks' own events count from now on, and those left hidden are hidden.
    void applyInitialDockState();

private:
    // Shows the dock when hidden, hides it when shown, and marks its entry. The dock's own state
    // decides, not the mark: a shortcut may come before the menu ever opened.
    void runDockCommand(ActionId action, QDockWidget* dock);
    // The command's guard with the Window menu's state handler as its pre-step.
    bool allowed(ActionId action);

    ICommandWindow& window_;
    IOptionsWindow& options_;
    WindowPanels& panels_;
    WindowOptions& windowOptions_;
    ToolCommands& tools_;
    SettingsSyncCommands& sync_;
    const CommandBars& commandBars_;
    AnnotationCommands& annotations_;
    bool allPanelsHidden_ = false;
    // The docks' layout kept while every panel is hidden at once.
    QByteArray panelsState_;
};
