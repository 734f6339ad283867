#pragma once

#include "ui/canvas/widget_child.h"

class CanvasCursors;
class CanvasScrollBar;
class ICanvasHost;
class WidgetChildInput;

// The canvas window's engine bundle (document, view, event controller, history) and private parts for the
// window's collaborators in this folder (its input handler, the bars over the canvas, the auto-save, the
// keyboardless bar) and for tests. Code outside ui/canvas reaches the document through the window's
// commands, which say what to refresh, and its const faces; scripts/check-layers keeps it so.
struct TWidgetChildParts {
    tolv::CMangaCanvas& canvas;
    ICanvasHost* host;
    CanvasScrollBar* horizontalBar;
    CanvasScrollBar* verticalBar;
    WidgetChildInput& input;
};

struct TWidgetChildConstParts {
    const tolv::CMangaCanvas& canvas;
    const CanvasCursors& cursors;
};

inline tolv::CMangaCanvas& canvasEngine(WidgetChild& window)
{
    return window.parts().canvas;
}
inline const tolv::CMangaCanvas& canvasEngine(const WidgetChild& window)
{
    return window.parts().canvas;
}
