#pragma once

#include <cstdint>
#include <memory>

#include "engine/paint/brush_tip.h"

namespace tolv {

// Up to 32 tip images of a brush. Slot 0 always holds a tip (an empty one until an image is
// set), so every lookup has something to return. The brush list owns the sets; brush records
// only point to them.
class TBrushTipSet {
public:
    static constexpr int32_t kSlots = 32;

    TBrushTipSet();
    TBrushTipSet(const TBrushTipSet&) = delete;
    TBrushTipSet& operator=(const TBrushTipSet&) = delete;

    // Empties slots 1..31.
    void clearExtraTips();
    // A new tip built from the image in slot 0..31; other indices change nothing. An image that
    // cannot be a tip (TBrushTip::build) leaves an empty tip in the slot and returns false.
    bool setTip(const CImage32* image, int32_t index);

    // Slots that hold a tip, wherever they are.
    int32_t tipCount() const;
    // The larger side of the tip over the largest larger side of the set; 1 for an empty slot
    // or another index.
    double tipScale(int32_t index) const;
    // The tip of the slot (indices outside 0..31 read slot 0, an empty slot falls back to slot
    // 0) and the scale of the slot used.
    const TBrushTip* getTip(int32_t index, double& scale) const;
    // getTip of the index modulo tipCount.
    const TBrushTip* tipAt(int32_t index, double& scale) const;
    // Steps through the tips in turn.
    const TBrushTip* nextTip(double& scale);
    // A tip chosen by the engine's random sequence.
    const TBrushTip* randomTip(double& scale) const;

private:
    std::unique_ptr<TBrushTip> slots_[kSlots];
    int32_t sequence_ = 0;
};

} // namespace tolv
