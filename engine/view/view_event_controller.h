#pragma once

#include <cstdint>

#include "engine/view/shape_input.h"

namespace tolv {

class CMangaRedudState;
class CMangaTool;

// What the view reads of its canvas's event controller while it draws the tool overlays: the
// engine's tool and paint state, the shape being entered click by click and whether the held keys
// leave the previews on. The controller lives above the view and implements this, so that the
// view reaches it without depending on it, as the document reaches the view through
// CMangaLayerRefresh.
class IViewEventController {
public:
    // The engine's tool and paint state the controller is attached to; null before attach.
    virtual const CMangaTool* viewTool() const = 0;
    virtual const CMangaRedudState* viewPaintState() const = 0;
    // The points of the shape being entered; the preview may empty them on a mode change.
    virtual TShapeInput& viewShapeInput() = 0;
    // Whether the held keys leave the shape previews on: none, Shift, Ctrl, or Shift with Ctrl.
    virtual bool keysAllowPreview() const = 0;
    // The paint state's curve option as the preview last read it.
    virtual void noteCurveOption(int32_t option) = 0;

protected:
    ~IViewEventController() = default;
};

} // namespace tolv
