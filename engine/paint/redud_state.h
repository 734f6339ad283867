#pragma once

#include <cstdint>

#include "engine/colour/gradient_table.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/paint/taper.h"

namespace tolv {

class CImage1;
class CImage8;
class CImage32;
template <class TileImage>
class CImageTile;

// The paint state shared by every canvas: what decides how the next stroke, fill or selection
// comes out apart from the tool: the brush, the stroke input, the colours and the options of
// every tool's option bar. Colours are 0xAARRGGBB and always opaque.
class CMangaRedudState {
public:
    // The stroke input is bound to the default brush, which is current; the eraser brush is an
    // eraser without minimum width and the clone brush a pattern brush of size 30.
    CMangaRedudState();
    CMangaRedudState(const CMangaRedudState&) = delete;
    CMangaRedudState& operator=(const CMangaRedudState&) = delete;

    // The brush the brush and selection-pen tools draw with; never freed here.
    TBrushInfo* getBrush() const { return brush_; }
    void setBrush(TBrushInfo* brush) { brush_ = brush; }

    uint32_t getForeColor() const { return foreColor_; }
    uint32_t getBackColor() const { return backColor_; }
    void setForeColor(uint32_t argb);
    void setBackColor(uint32_t argb);
    void swapColors();
    // Opaque black and white.
    void resetColors();
    // The foreground as an 8-bit layer value: 255 minus the plain mean of blue, green and red,
    // so black is full ink.
    uint8_t getForeColor8() const;
    // The foreground as a 1-bit layer value: set when getForeColor8 is at least 128.
    uint8_t getForeColor1() const;
    bool isTaperOn() const { return taperFlag == 1; }

    StrokeSmoother strokeInput;
    TBrushInfo defaultBrush;
    TBrushInfo eraserBrush;
    TBrushInfo cloneBrush;

    // Strokes erase and fills write colour 0.
    uint8_t transparentColorSelected = 0;
    uint8_t brushAntialias = 1;
    // Dither of brush and eraser strokes; pen-up then reseeds the dither texture.
    uint8_t brushDither = 0;
    uint8_t eraserDither = 0;
    // How far the eraser's soft edge fades: 0.5 while the brush bar's soft edge is on, 0 while it is
    // off. The dab kernels fade a soft edge by the eraser brush's soft-edge flag alone.
    double softEdgeAmount = 0.0;
    // The pen's eraser end touches the tablet.
    uint8_t penEraser = 0;
    // Rectangles and ellipses of the shape brush keep a 1:1 aspect.
    uint8_t shapeAspect = 0;
    // Tablet input with sub-pixel positions is smoothed all the same.
    uint8_t tabletSmoothingAlways = 0;
    // Brush shape of the shape brush: 0 freehand, 1 line, 2 polyline, 3 polygon, 4 rectangle,
    // 5 ellipse, 6 curve.
    int32_t shapeMode = 0;
    // Exponent of the pen pressure curve, 0.2..4.
    double pressureGamma = 1.0;
    // Set by the first pressure of the platform's own pen messages; then nativePressure is used.
    uint8_t nativePressureSeen = 0;
    double nativePressure = 1.0;
    // 0 strokes follow straight segments, 1 spline segments.
    int32_t curveOption = 1;
    // 1 when the coming stroke tapers its start and end.
    int32_t taperFlag = 0;
    TTaper taper;
    // Correction level of the stroke input, 0..40; a brush's own level takes precedence.
    int32_t strokeCorrection = 0;
    // Strokes come from the mouse events rather than the tablet's.
    uint8_t mouseStrokes = 0;
    int32_t dotSize = 1;
    // 0: the clone brush copies from a source point; 1: it paints the pattern images below.
    int32_t cloneMode = 0;
    // 2: clone strokes dither.
    int64_t cloneOption = 0;
    // What the clone brush paints in mode 1, read wrapped; each may be null. Not owned.
    CImageTile<CImage32>* clonePattern32 = nullptr;
    CImageTile<CImage8>* clonePattern8 = nullptr;
    CImageTile<CImage1>* clonePattern1 = nullptr;

    // Shape fills.
    uint8_t shapeAntialias = 0;
    uint8_t fillFromCenter = 0;
    double shapeLineWidth = 10.0; // line, frame and rectangle-frame fills
    uint32_t shapeOpacity = 255;
    uint8_t fillSquare = 0;
    uint8_t shapeRoundCorners = 0;
    double shapeCornerRatio = 1.0;

    // Bucket fill: reference 0 the canvas, 1 the current layer; extend grows (> 0) or shrinks the
    // fill by pixels; the gap level closes gaps, 0 off.
    uint8_t bucketAntialias = 0;
    uint32_t bucketReference = 0;
    int32_t bucketExtend = 0;
    uint32_t bucketGapLevel = 0;
    // While set, the bucket cursor shows where the fill would be refused.
    uint8_t bucketRefusal = 1;
    uint32_t bucketTolerance = 64;

    // Gradient tool: colours 0 foreground to background, 1 foreground to transparent,
    // 2 transparent to foreground, 3 the multi-anchor gradient drawn through gradientTable;
    // shape 0 linear, 1 circular; edge 0 clamp, 1 repeat, 2 mirror.
    int32_t gradientColorMode = 1;
    int32_t gradientShape = 0;
    int32_t gradientEdgeMode = 0;
    TGradientTable gradientTable;

    // Selections.
    uint8_t selectionAntialias = 0;
    uint8_t selectFromCenter = 0;
    uint32_t wandReference = 0;
    int32_t wandExtend = 0;
    uint32_t wandGapLevel = 0;
    // The wand with leak check does not cross the current selection.
    uint8_t wandMarkSelection = 1;
    uint32_t wandTolerance = 64;
    uint8_t wandAntialias = 0;
    uint8_t selectSquare = 0;
    uint8_t lassoEraseAllLayers = 0;
    uint8_t selectionRoundCorners = 0;
    double selectionCornerRatio = 1.0;
    uint8_t selectPenAntialias = 1;

    // A plain press of the move tool first picks the layer under the pointer.
    uint8_t movePicksLayer = 0;
    // Frame division counts and their units.
    int32_t divideX = 4;
    int32_t divideY = 8;
    uint32_t divideUnitX = 0;
    uint32_t divideUnitY = 0;
    // Eyedropper: 0 all layers, 1 the current layer.
    uint32_t spoitTarget = 0;
    // The curve of the shape brush is closed.
    uint8_t closedCurve = 0;

private:
    TBrushInfo* brush_ = nullptr; // not owned
    uint32_t foreColor_ = 0xff000000;
    uint32_t backColor_ = 0xffffffff;
};

} // namespace tolv
