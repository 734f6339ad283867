#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "app/settings/options.h"

struct CommandBars;
class DockVisibility;
class ICommandWindow;
class IHostInput;
class IOptionsWindow;
class ToolCommands;
class ViewCommands;
class WindowPanels;
enum class TransformChoice;
struct OptionBars;

// How pen input reaches the canvases ("env/brushCoord", "env/IgnoreTabletEvent", "env/huion").
struct TPenOptions {
    // 0 the pen's own coordinates, 1 the mouse coordinates Qt makes from them.
    int brushCoordinateMode = 0;
    // The canvas leaves Qt's tablet events alone, pen proximity included.
    bool ignoreTabletEvent = false;
    // The pen's eraser end chooses no tool (some tablets report it wrongly).
    bool penTailIgnored = false;
};

// The window's options from run to run: Config.ini read into the window, its bars and docks and the engine
// once at start-up and written back once in the close sequence, with the values that have no other home
// (the transform bars' choices, the pen options, the installation's identifier, which docks the user left
// hidden). It reaches the window through ICommandWindow and IOptionsWindow, and its docks and panels.
class WindowOptions {
public:
    WindowOptions(ICommandWindow& window, IHostInput& input, WindowPanels& panels, IOptionsWindow& options,
                  ViewCommands& view, ToolCommands& tools, const OptionBars& bars, const CommandBars& commandBars)
        : window_(window), input_(input), panels_(panels), options_(options), view_(view), tools_(tools), bars_(bars),
          commandBars_(commandBars)
    {
    }
    WindowOptions(const WindowOptions&) = delete;
    WindowOptions& operator=(const WindowOptions&) = delete;

    // Config.ini into the window, its bars and docks and the engine, once, after they are built; the layout
    // as built goes to Initialize.ini first.
    void readSettings();
    // The window, its bars and docks and the engine into Config.ini and the language into Language.ini,
    // once, in the close sequence; a file that cannot be written is reported once.
    void writeSettings();

    // The installation's braced identifier, from Config.ini or made at the first run.
    const QString& installationUuid() const { return installationUuid_; }
    // The nine docks' visibility watchers, in the order of OptionDock; made by readSettings.
    const std::array<DockVisibility*, optionDockCount>& dockStates() const { return dockStates_; }
    // The transform bars' choices ("etc/transformFilter", "etc/meshFilter", "etc/transformAnchor").
    int transformChoice(TransformChoice which) const;
    void storeTransformChoice(TransformChoice which, int value);
    TPenOptions& penOptions() { return pen_; }
    const TPenOptions& penOptions() const { return pen_; }
    // The window back from maximised or full screen takes the place and size it had before (earlier; its
    // present geometry when that is not known), made smaller and moved only as far as its frame needs to
    // fit the working area of the screen it comes back to (a first run's normal size is that area itself,
    // which the title bar then overhangs), so that the status bar is on the screen. False when the window
    // is there already.
    bool fitRestoredWindow(const QRect& earlier);

private:
    // The layout as built goes to Initialize.ini, for Window > Initialize.
    void storeInitialLayout();
    // readSettings' steps, in the order the window takes the values: the status and keyboard support
    // bars, the colours and palette, the view aids, the tool-option bars and transform choices, the
    // environment (engine, pen and anti-aliasing at start-up), the bucket and wand leak controls.
    void restoreWindowBars(const TOptions& o);
    void restoreColours(const TOptions& o);
    void restoreView(const TOptions& o);
    void restoreToolBars(const TOptions& o);
    void restoreEnvironment(const TOptions& o);
    void restoreLeakOptions(const TOptions& o);
    // What follows once the values are in: the navigator's rotation, the tool options, the first tool
    // and the hidden annotation bar.
    void settleAfterReading();
    // writeSettings' steps, each filling its part of the options from the window as it is now: the
    // layout, docks and bars, the colours and palette, the view aids, the tool-option bars (the engine's
    // stabiliser level held in range) and transform choices, the environment.
    void collectLayout(TOptions& o) const;
    void collectColours(TOptions& o) const;
    void collectView(TOptions& o) const;
    void collectToolBars(TOptions& o);
    void collectEnvironment(TOptions& o) const;
    // The docks' watchers made, the layout restored (a first run fills the primary screen) and the
    // docks shown as the user left them.
    void restoreLayout(const TOptions& o);
    // A settings file that could not be written: the user hears that this run's settings are lost.
    void reportWriteFailure();

    ICommandWindow& window_;
    // The keyboard-substitute bar whose place and state the options keep.
    IHostInput& input_;
    WindowPanels& panels_;
    IOptionsWindow& options_;
    ViewCommands& view_;
    ToolCommands& tools_;
    const OptionBars& bars_;
    const CommandBars& commandBars_;
    QString installationUuid_;
    std::array<DockVisibility*, optionDockCount> dockStates_{};
    int32_t transformFilter_ = 2;
    int32_t meshFilter_ = 2;
    int32_t transformAnchor_ = 0;
    TPenOptions pen_;
};
