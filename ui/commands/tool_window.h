#pragma once

class QAction;

// What the tool commands need of the main window beyond ICommandWindow: the tool bar's buttons, the
// brush list whose active brush the brush-like tools take, and the listeners of a tool change.
class IToolWindow {
public:
    virtual ~IToolWindow() = default;

    // The tool bar's checkable action of the tool index, or null.
    virtual QAction* toolActionOf(int toolIndex) const = 0;
    // The brush list's active brush becomes the brush the tools paint with.
    virtual void applyActiveBrush() = 0;
    // A tool command has run; previous is the tool index before it.
    virtual void toolSelected(int previous) = 0;
};
