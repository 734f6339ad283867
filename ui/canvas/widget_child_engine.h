#pragma once

#include "ui/canvas/widget_child.h"

// The canvas window's engine bundle (document, view, event controller, history) for the window's
// collaborators in this folder (the bars over the canvas, the auto-save, the keyboardless bar) and for
// tests. Code outside ui/canvas reaches the document through the window's commands, which say what to
// refresh, and its const faces; scripts/check-layers keeps it so.
inline tolv::CMangaCanvas& canvasEngine(WidgetChild& window)
{
    return window.canvas;
}
inline const tolv::CMangaCanvas& canvasEngine(const WidgetChild& window)
{
    return window.canvas;
}
