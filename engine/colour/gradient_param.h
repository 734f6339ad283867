#pragma once

#include <cstdint>

namespace tolv {

// Where and how a gradient is drawn: start and end points in image pixels, the shape (0 linear,
// 1 radial) and the repeat mode (0 clamp, 1 repeat, 2 mirror).
struct TGradientParam {
    double startX = 100;
    double startY = 100;
    double endX = 200;
    double endY = 150;
    int32_t shape = 0;
    int32_t repeat = 0;
    uint8_t flag = 0;
    uint8_t keepAlpha = 0; // blend colour channels only, keeping the destination alpha

    TGradientParam() = default;
    // The flag bytes keep their values.
    void set(double sx, double sy, double ex, double ey, int32_t shapeValue, int32_t repeatValue)
    {
        startX = sx;
        startY = sy;
        endX = ex;
        endY = ey;
        shape = shapeValue;
        repeat = repeatValue;
    }
};

// The table index of every pixel of a drawing. The start and end points are taken as whole
// pixels; the raw index runs from 0 at the start to 65535 one length L further, along the
// start-to-end direction (linear) or at that distance (radial), and the repeat mode folds it
// into the table.
class CGradientGeometry {
public:
    // False when the start and end points coincide (or are not finite): nothing is drawn.
    bool prepare(const TGradientParam& param);
    int64_t rawIndex(int32_t x, int32_t y) const;
    uint16_t indexAt(int32_t x, int32_t y) const { return foldIndex(rawIndex(x, y), repeat_); }

    // 0 clamp, 1 the low 16 bits (two's complement), 2 mirror; any other mode clamps.
    static uint16_t foldIndex(int64_t raw, int32_t repeat);

private:
    double startX_ = 0;
    double startY_ = 0;
    double unitX_ = 0;
    double unitY_ = 0;
    double length_ = 0;
    int32_t shape_ = 0;
    int32_t repeat_ = 0;
};

} // namespace tolv
