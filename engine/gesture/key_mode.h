#pragma once

#include <cstdint>

namespace tolv {

// What the keys held on a canvas ask of the next click or drag. The controller derives it from
// the exact set of held keys whenever a key goes down or up; none lets the tool act alone.
enum class KeyMode : int32_t {
    none = 0,
    scroll = 1,        // Space: drag the view
    rotateView = 2,    // the rotate chord: turn the view by dragging
    brushSize = 3,     // Alt+Ctrl: size the brush by dragging
    zoomIn = 6,        // Space+Ctrl: zoom in by click or drag
    zoomOut = 7,       // Space+Ctrl+Alt: zoom out by click or drag
    eyedropper = 8,    // Alt alone, any tool but the clone brush
    cloneSource = 9,   // Alt alone with the clone brush: set its source
    straightLine = 10, // Shift alone over the canvas: a line from the end of the last stroke
    pickLayer = 11,    // A: pick the layer under a click
};

} // namespace tolv
