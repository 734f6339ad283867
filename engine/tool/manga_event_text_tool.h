#pragma once

#include <cstdint>

#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// The text tool's finders and the object move of the text and path tools. Both finders answer
// only for the text tool with no free transform and neither Space nor the input-method key held:
// the shown, unlocked text layer whose text box holds the pointer (the active layer first, then
// from the bottom), and the topmost visible text-image object of a shown, unlocked vector layer
// whose box holds it (with select its layer becomes active).
class CMangaEventTextTool {
public:
    CMangaEventTextTool(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventTextTool(const CMangaEventTextTool&) = delete;
    CMangaEventTextTool& operator=(const CMangaEventTextTool&) = delete;

    bool findTextLayerAt(int32_t& index) const;
    bool findImageObjectAt(int32_t& layerIndex, int32_t& objectIndex, bool select);
    bool imageObjectAt(int32_t& layerIndex, int32_t& objectIndex) const;
    // Whether the text tool may edit the active layer (noTextHit) or the layer at index, under
    // the same rules as canEditActiveLayer.
    bool canEditLayerForText(bool noTextHit, int32_t index) const;
    // A click of the text tool at the canvas point would start a new text: no key held, the
    // active layer editable, no text object or text layer under it.
    bool canPlaceText(double x, double y);
    // A press that grabbed a whole vector object, a text layer or a text object moves the active
    // layer's content with the drag; the release commits it ("Move Text", "Move Vector").
    RefreshFlags objectMovePress();
    void objectMoveDrag(TPaintContext* target, double dx, double dy);
    RefreshFlags objectMoveRelease(double x, double y);

private:
    bool textToolMayPick() const;

    CMangaEvent& owner_;
    TMangaEventState& state_;
};

} // namespace tolv
