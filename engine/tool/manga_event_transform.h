#pragma once

#include <functional>
#include <utility>

#include "engine/gesture/transform_hit.h"
#include "engine/page/paint_context.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// The free transform by pointer: a press of a handle, the body or outside starts its drag (Ctrl
// on a handle switches to the four-corner mode), which the hit record then carries.
class CMangaEventTransform {
public:
    CMangaEventTransform(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventTransform(const CMangaEventTransform&) = delete;
    CMangaEventTransform& operator=(const CMangaEventTransform&) = delete;

    void transformPress(TPaintContext* target);
    // The free transform's handle under the pointer as the last press or hover found it.
    TTransformHit& hit() { return transformHit; }
    const TTransformHit& hit() const { return transformHit; }
    // The hook tells the window that the free transform's state changed (runs when set, and
    // after a handle press).
    void setStateHook(std::function<void()> hook) { transformStateHook = std::move(hook); }
    void noteTransformStateChanged();

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
    TTransformHit transformHit;
    std::function<void()> transformStateHook;
};

} // namespace tolv
