#pragma once

#include <QString>

#include <cstdint>

class ICommandWindow;
class ITickWindow;
class ToolCommands;
class WidgetChild;
class WindowPanels;

// The window's timers, each a tick.
enum class WindowTick { canvasIdle, sync, selection, autoScroll, startup };

// The ticks that keep the window in step: the current canvas's render cache and hover (50 ms), the panels
// in step with a changed canvas (200 ms), the status text and the marching ants (100 ms), scrolling while
// a drag touches the view's edge (80 ms), and the one-shot start-up work (500 ms). The timers are the
// window's; it hands their events here. They reach the window through ICommandWindow and ITickWindow, keep
// the panels in step, and read whether a tool switch is under way.
class WindowTicks {
public:
    WindowTicks(ICommandWindow& window, ITickWindow& ticks, const ToolCommands& tools, WindowPanels& panels)
        : window_(window), ticks_(ticks), tools_(tools), panels_(panels)
    {
    }
    WindowTicks(const WindowTicks&) = delete;
    WindowTicks& operator=(const WindowTicks&) = delete;

    void start();
    void stop();
    // The tick of the timer, unless a tool switch or an edit is under way; other timers are left alone.
    void run(int timerId);
    // The timer of the tick; -1 while it does not run.
    int timerId(WindowTick tick) const;
    // The start-up tick stopped before it ran.
    void cancelStartup();

    void syncCanvasState();
    void animateSelectionOutline();
    void autoScroll();

    // The status text reaches the status bar at the next selection tick when it changed.
    const QString& statusText() const { return statusText_; }
    void setStatusText(const QString& text);
    bool statusPending() const { return statusPending_; }
    void setStatusPending(bool pending) { statusPending_ = pending; }
    // When the marching ants last moved, on the ticks' clock.
    int64_t lastSelectionAnimation() const { return lastSelectionAnimation_; }
    // The next sync tick takes the current canvas as a changed one.
    void forgetSyncedCanvas() { lastSyncedCanvas_ = nullptr; }

private:
    ICommandWindow& window_;
    ITickWindow& ticks_;
    const ToolCommands& tools_;
    WindowPanels& panels_;
    int canvasIdleTimerId_ = -1;
    int syncTimerId_ = -1;
    int selectionTimerId_ = -1;
    int autoScrollTimerId_ = -1;
    int startupTimerId_ = -1;
    QString statusText_;
    bool statusPending_ = false;
    int64_t lastSelectionAnimation_ = 0;
    // The marching ants' step in milliseconds.
    int64_t selectionAnimationInterval_ = 150;
    WidgetChild* lastSyncedCanvas_ = reinterpret_cast<WidgetChild*>(-1);
};
