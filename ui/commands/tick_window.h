#pragma once

#include <cstdint>

class QLabel;
class QStatusBar;

// What the window's ticks need of the main window beyond ICommandWindow: their clock, the canvas area and
// the status bar they keep in step, and the start-up work.
class ITickWindow {
public:
    virtual ~ITickWindow() = default;

    // The clock of the ticks in milliseconds; tests replace it.
    virtual int64_t now() const = 0;
    // The status bar and the label in it that shows the status text.
    virtual QStatusBar* tickStatusBar() const = 0;
    virtual QLabel* statusLabel() const = 0;
    // The Edit menu's state handler.
    virtual void onEditMenu() = 0;
    // The option bars' values into the paint state.
    virtual void applyToolOptions() = 0;
    // The one-shot start-up work.
    virtual void startupTick() = 0;
};
