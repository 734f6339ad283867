#pragma once

#include <cstdint>

#include "engine/paint/brush_info.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/colour/gradient_table.h"

namespace tolv {

// The paint state shared by every canvas: what decides how the next stroke or fill comes out apart from
// the tool. Colours are 0xAARRGGBB and always opaque.
class CMangaRedudState {
public:
    uint32_t getForeColor() const { return foreColor_; }
    uint32_t getBackColor() const { return backColor_; }
    void setForeColor(uint32_t argb);
    void setBackColor(uint32_t argb);
    // The foreground as an 8-bit layer value: 255 minus the plain mean of blue, green and red, so black
    // is full ink.
    uint8_t getForeColor8() const;

    // The gradient tool: kind 0 foreground to background, 1 foreground to transparent,
    // 2 transparent to foreground, 3 the multi-anchor gradient drawn through gradientTable;
    // shape 0 linear, 1 radial; repeat 0 clamp, 1 repeat, 2 mirror.
    int32_t gradientKind = 0;
    int32_t gradientShape = 0;
    int32_t gradientRepeat = 0;
    TGradientTable gradientTable;

    // Brush shape of the shape brush: 0 freehand, 1 line, 2 polyline, 3 polygon, 4 rectangle,
    // 5 ellipse, 6 curve.
    int32_t shapeMode = 0;
    // How strokes join their points: 0 straight segments, 1 spline segments (a check box of the
    // main window).
    int32_t curveOption = 1;
    // The current brush and the two further records the tools switch to.
    TBrushInfo brushes[3];
    // Bound to the current brush.
    StrokeSmoother strokeInput {&brushes[0]};

private:
    uint32_t foreColor_ = 0xff000000;
    uint32_t backColor_ = 0xffffffff;
};

} // namespace tolv
