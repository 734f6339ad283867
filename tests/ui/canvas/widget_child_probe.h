#pragma once

#include "ui/canvas/canvas_cursors.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_child_handlers.h"

// What tests of the canvas window set or read that no caller of the window does: the pointer state
// a press would leave, the annotation mode without a cloud round trip, the cursor table.
struct TWidgetChildTestProbe {
    static void setRightButtonDown(WidgetChild& canvas, bool down) { canvas.parts().input.rightButtonDown = down; }
    static void setAnnotationMode(WidgetChild& canvas, bool on) { canvas.annotations().setAnnotationMode(on); }
    static const CanvasCursors& cursors(const WidgetChild& canvas) { return canvas.parts().cursors; }
};
