#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/image/image8.h"

namespace tolv {

// One tip image of a bitmap-stamping brush: the colour image itself (level 0), its ink mask
// (255 minus the luminance over white, so dark ink is high), and seven successively halved
// copies of both for small dabs. Level k is (int)(w / 2^k) wide, plus 1 when odd, at least 1;
// the height likewise.
class TBrushTip : public CImage32 {
public:
    static constexpr int32_t kLevels = 8;
    // Larger tips are refused: their levels and masks would take more memory than any brush
    // can use.
    static constexpr int32_t kMaxSide = 4096;

    TBrushTip();
    TBrushTip(const TBrushTip&) = delete;
    TBrushTip& operator=(const TBrushTip&) = delete;

    // Replaces the tip by the image and rebuilds mask and levels. False, leaving the empty 1 x 1
    // tip, for a null image, one without pixels or above kMaxSide, or when memory runs out.
    bool build(const CImage32* image);

    // Level 0 is the tip itself and its ink mask.
    const CImage32& colourLevel(int32_t k) const;
    const CImage8& maskLevel(int32_t k) const;
    const CImage8& inkMask() const { return inkMask_; }
    bool hasTransparency() const { return hasTransparency_ != 0; }

    // Scratch images the dab methods fill with the turned and scaled tip.
    CImage32 workImage;
    CImage8 workMask;

private:
    // Sizes levels 1..7 from level 0 and clears them; false when one cannot be allocated.
    bool sizeLevels();
    void clearToEmpty();

    CImage32 colourLevels_[kLevels - 1];
    CImage8 inkMask_;
    CImage8 maskLevels_[kLevels - 1];
    uint8_t hasTransparency_ = 0;
};

} // namespace tolv
