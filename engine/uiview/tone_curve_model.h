#pragma once

#include <array>
#include <cstdint>

#include "engine/curve/curve_path.h"
#include "engine/geometry/point2.h"

namespace tolv {

class CImage32;

// One tone curve: its control points in ascending x (the first and last are end points that move but
// are never removed; at least two), the 256-entry table of output levels it gives, and the smooth
// path through the points that pointer tests measure against. Curve space is 0..255 both ways, y up.
struct ToneCurveChannel {
    static constexpr int32_t kLevels = 256;

    TPointList points;
    std::array<double, kLevels> table{};
    TCurvePath path;

    ToneCurveChannel() { reset(); }
    // (0, 0) and (255, 255): the identity.
    void reset();
    // The table and path from the points. Points from outside (presets) are first brought into the
    // square and into order; fewer than two make the identity.
    void rebuildTable();
    void assign(const ToneCurveChannel& other) { *this = other; }
};

// The tone curve editor's model: four curves (0 the composite "RGB", 1 red, 2 green, 3 blue), the
// mouse rules that add, move and remove points of the current one, and the 256 x 256 editor image.
class ToneCurveModel {
public:
    static constexpr int32_t kChannels = 4;
    // How near (in levels) a press must come to a point or the curve to catch it.
    static constexpr double kHitDistance = 7.0;
    static constexpr int32_t primaryButton = 1;
    static constexpr int32_t secondaryButton = 2;

    ToneCurveModel() = default;

    // Channel 0 resets all four; another channel becomes a copy of the composite.
    void reset(int32_t c);
    void copyCompositeToColours();
    void mousePress(int32_t x, int32_t y, int32_t button);
    void mouseDrag(int32_t x, int32_t y);
    void mouseRelease();
    bool hitPoint(int32_t x, int32_t y) const;
    bool hitCurve(int32_t x, int32_t y) const;
    // White, the faint centre cross, the four curves (the current one strong) and the current
    // curve's points; the image is 256 x 256.
    void render(CImage32& image) const;

    const std::array<double, ToneCurveChannel::kLevels>& table(int32_t c) const
    {
        return channels_[clampChannel(c)].table;
    }
    double tableValue(int32_t c, int32_t i) const;
    int32_t currentChannel() const { return current_; }
    void setCurrentChannel(int32_t c) { current_ = clampChannel(c); }
    ToneCurveChannel& channel(int32_t c) { return channels_[clampChannel(c)]; }
    const ToneCurveChannel& channel(int32_t c) const { return channels_[clampChannel(c)]; }
    bool isDragging() const { return dragging_; }

private:
    static int32_t clampChannel(int32_t c) { return c < 0 ? 0 : (c >= kChannels ? kChannels - 1 : c); }

    std::array<ToneCurveChannel, kChannels> channels_;
    bool dragging_ = false;
    int32_t dragIndex_ = 0;
    int32_t current_ = 0;
};

} // namespace tolv
