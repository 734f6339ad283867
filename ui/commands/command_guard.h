#pragma once

#include <functional>

class ICommandWindow;
class QAction;
class QObject;
class WidgetChild;

// Whether a command slot may run. Anything that is not an action (no sender, a call from code, a
// timer, a plain button) may; an action may when the command's own action is enabled after its
// menu's update routine (the pre-step) ran, so that a shortcut obeys the same rules as the menu.
bool isCommandAllowed(const QObject* sender, const QAction* expected, const std::function<void()>& preStep);

// True while the current canvas is busy: a stroke, a tool drag, a document-wide or engine-wide
// operation, or the gradation-map bar. False without a canvas.
bool isMenuForbidden(const ICommandWindow& window);

// The edit preamble: the floating edit finished (or kept by the user's answer), an open material paste
// stopped. False, and the command stops, while a floating bar stays open or the canvas is busy.
bool runEditPreamble(ICommandWindow& window);

// Opens a command that edits the current document: finishes the floating edit, refuses with a floating
// bar or a busy canvas, stops a material paste; the canvas goes to the out parameter, false without one.
bool editTargetCanvas(ICommandWindow& window, WidgetChild*& canvas);

// Opens a filter command: as editTargetCanvas, and refuses as well while the active layer is locked,
// whose pixels no filter may change.
bool filterTargetCanvas(ICommandWindow& window, WidgetChild*& canvas);

// Closes a filter command: the preview capture dropped, the canvas drawn afresh, and every key the
// dialog held virtually released.
void endFilterPreview(WidgetChild* canvas);
