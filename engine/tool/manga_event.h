#pragma once

#include <cstdint>

#include "engine/view/shape_input.h"

namespace tolv {

class CMangaRedudState;
class CMangaTool;
class CMangaUndo;
class CMangaView;

// The event controller's brush-stroke handler, as far as the canvas bundle looks at it.
struct CMangaEventBrush {
    // Set while a brush stroke is in progress.
    uint8_t strokeActive = 0;
};

// The canvas event controller: tool dispatch of pointer presses, moves and releases in view
// pixels, brush strokes and the zoom steps. This form does what the canvas bundle needs of it:
// the tool handlers change nothing and ask for no refresh, and the zoom steps go to the view.
class CMangaEvent {
public:
    static constexpr uint32_t zoomStepFlags = 0x200014;

    CMangaEvent() = default;
    CMangaEvent(const CMangaEvent&) = delete;
    CMangaEvent& operator=(const CMangaEvent&) = delete;
    virtual ~CMangaEvent() = default;

    // Wires the controller to its canvas's view and undo history and to the engine's tool and
    // paint state; none is owned.
    void attach(CMangaView* view, CMangaTool* tool, CMangaUndo* undo, CMangaRedudState* state);
    // Lets go of everything attached; a stroke in progress is dropped.
    void release();

    // Ends a brush stroke in progress without a pointer release.
    virtual void endStroke(void* context);

    // Tool dispatch; each returns the main window's refresh flags. Button 1 primary, 2
    // secondary, 4, or 0.
    virtual uint32_t toolPointerDown(void* context, int32_t button, double x, double y, double pressure);
    virtual uint32_t toolPointerMove(void* context, int32_t button, double x, double y, double pressure);
    virtual uint32_t toolPointerUp(void* context, int32_t button, double x, double y, double pressure);

    // One zoom step in or out about the last tool pointer position.
    uint32_t zoomInStep(void* context);
    uint32_t zoomOutStep(void* context);

    CMangaView* view = nullptr;
    CMangaTool* tool = nullptr;
    CMangaUndo* undo = nullptr;
    CMangaRedudState* redudState = nullptr;
    CMangaEventBrush brush;
    // Points of the shape being entered click by click.
    TShapeInput shapeInput;
    // The paint state's curve option as the shape input last read it.
    int32_t curveOption = 1;
    // Held keys by Windows virtual-key number, set from the canvas's key presses and releases.
    uint8_t keyTable[256] = {};

    void setKeyHeld(int32_t key, bool held);
    // Whether the held keys leave the shape previews on: none, Shift, Ctrl, or Shift with Ctrl.
    bool keysAllowPreview() const;
    // The material bar button (0..5, left to right) under a press at the view point; -1 off the
    // bar or without a view.
    int32_t materialBarButtonAt(int32_t x, int32_t y) const;
    // The last position the tool dispatch saw, in view pixels.
    double lastX = 0.0;
    double lastY = 0.0;

private:
    void notePointer(double x, double y);
};

} // namespace tolv
