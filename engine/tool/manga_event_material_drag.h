#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// Placed materials by pointer on the active pixel layer: the material bar's rotate ("Rot
// Material", pictures only), flip ("Flip Material": the picture mirrored, the angle negated) and
// properties buttons; a handle of the current material stretches it ("Stretch Material");
// elsewhere the topmost material under the press becomes the only selected one and moves ("Move
// Material"). One entry is recorded at the press. The drag moves, turns or stretches the current
// material; the release normalises it and renders the layer's materials (0x20).
class CMangaEventMaterialDrag {
public:
    CMangaEventMaterialDrag(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventMaterialDrag(const CMangaEventMaterialDrag&) = delete;
    CMangaEventMaterialDrag& operator=(const CMangaEventMaterialDrag&) = delete;

    RefreshFlags materialPress(TPaintContext* target);
    void materialDrag(TPaintContext* target, double dx, double dy, double previousX, double previousY);
    RefreshFlags materialRelease(TPaintContext* target);
    // Run by the material bar's properties button.
    void setPropertiesHook(std::function<void()> hook) { materialPropertiesHook = std::move(hook); }
    // A stretch of the handle in progress, as a press on it would leave it.
    void beginStretch(int32_t handle)
    {
        materialStretch = 1;
        materialHandle = handle;
    }

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
    // The stretch of a material handle in progress and its handle index.
    uint8_t materialStretch = 0;
    int32_t materialHandle = -1;
    std::function<void()> materialPropertiesHook;
};

} // namespace tolv
