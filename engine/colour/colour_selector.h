#pragma once

#include <cstdint>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/image/image_view.h"

namespace tolv {

// Model and renderer of the colour panel's picker. Two colour slots, one active, each with its
// markers; four layouts: 0 a saturation/value square with a hue strip at the right, 1 the square
// inside a hue ring, 2 a triangle with the strip, 3 the triangle inside the ring. The owner feeds
// pointer positions in view pixels (press, drag on every move, release) and paints the view.
class CColorSelector {
public:
    CColorSelector();
    CColorSelector(const CColorSelector&) = delete;
    CColorSelector& operator=(const CColorSelector&) = delete;

    void reset();
    // Slot 0 on black, slot 1 on white, slot 0 active.
    void resetMarkers();
    // Lays the picker out for a view of w x h pixels; ignored for an empty view or a ratio
    // outside 0.1..10.
    void resize(int32_t w, int32_t h, double ratio);
    void setMode(int32_t value);
    int32_t mode() const { return mode_; }
    // The user-interface scale by which the strip, the marker and the hit areas grow; the owner
    // sets it before resize. Held to 0.1..3.
    void setScale(double value);
    double scale() const { return scale_; }
    void swapActive();
    int32_t activeSlot() const { return active_; }

    void press(double x, double y);
    void drag(double x, double y);
    void release();
    bool draggingSv() const { return draggingSv_; }
    bool draggingHue() const { return draggingHue_; }

    void updateMarkers(bool hueChanged);
    void render(uint32_t background);
    // Places the active slot's markers on the nearest colour the picker can show.
    void locateColor(uint32_t colour);
    // The colour under the active slot's marker, opaque.
    uint32_t pickedColor() const;
    int32_t activeHueRow() const { return hueRow_[active_]; }
    double activeHueAngle() const { return hueAngle_[active_]; }
    // The active slot's marker in the square (modes 0 and 1) or the triangle (modes 2 and 3).
    void activeMarker(int32_t& x, int32_t& y) const;
    bool isLocated() const { return located_; }

    int32_t ringWidth() const;
    uint32_t hueColorAt(int32_t dx, int32_t dy) const;
    uint32_t hueColorAtAngle(double angle) const;
    double angleAt(double x, double y) const;
    bool insideSv(double x, double y) const;
    void nearestInside(double& x, double& y) const;

    const CImage32& svBitmap() const { return sv_; }
    const TRect& svRect() const { return svRect_; }
    const CImage32& svMarked() const { return svMarked_; }
    const TRect& hueRect() const { return hueRect_; }
    const CImage32& hueStrip() const { return hueStrip_; }
    const CImage32& hueStripMarked() const { return hueStripMarked_; }
    const CImage8& ringMask() const { return ringMask_; }
    const CImage32& ring() const { return ring_; }
    CImageView& view() { return view_; }

private:
    int32_t viewSide() const;
    // Where the triangle bitmap of mode 3 lies in the view; press and drag use it too, so the
    // marker sits under the pointer.
    int32_t triangleOffset() const { return ringWidth(); }
    bool inRing(double x, double y) const;
    void renderSv();
    uint32_t svHue() const;

    int32_t active_ = 0;
    int32_t mode_ = 0;
    CImageView view_;
    CImage32 hueStrip_;
    CImage32 sv_;
    CImage32 hueStripMarked_;
    CImage32 svMarked_;
    CImage8 ringMask_;
    CImage32 ring_;
    bool located_ = false;
    TRect hueRect_;
    TRect svRect_;
    int32_t hueRow_[2] = {0, 0};
    int32_t svX_[2] = {0, 0};
    int32_t svY_[2] = {0, 0};
    double hueAngle_[2] = {0, 0};
    bool draggingSv_ = false;
    bool draggingHue_ = false;
    int32_t triX_[2] = {0, 0};
    int32_t triY_[2] = {0, 0};
    double scale_ = 1.0;
};

} // namespace tolv
