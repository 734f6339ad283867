#pragma once

#include "engine/page/refresh_flag.h"

class ICanvasHost;
class WidgetChild;

namespace tolv {
struct TBrushInfo;
}

// The main window as the panels see it: the host of the canvases, null until it is built.
ICanvasHost* panelHost();
// The main window's current canvas, or null.
WidgetChild* panelCanvas();
// Brings what the refresh flags name up to date through the main window; nothing without one.
void panelRefreshViews(tolv::RefreshFlags flags);
// The brush record the brush panels show and change: the brush list's current brush (the eraser's
// record under the eraser tool), or the engine's brush without a brush list; null when the list has
// no active entry.
tolv::TBrushInfo* panelActiveBrush();
// The brush list repaints; nothing without one.
void panelRepaintBrushList();
