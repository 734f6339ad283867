#pragma once

class ICanvasHost;
class WidgetChild;

// The main window as the panels see it: the host of the canvases, null until it is built.
ICanvasHost* panelHost();
// The main window's current canvas, or null.
WidgetChild* panelCanvas();
// Brings what the refresh flags name up to date through the main window; nothing without one.
void panelRefreshViews(unsigned flags);
