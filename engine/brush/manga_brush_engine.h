#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/brush/dab_state.h"
#include "engine/brush/script_stroke_state.h"
#include "engine/curve/curve_path.h"
#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"
#include "engine/geometry/row_spans.h"
#include "engine/geometry/tile_marks.h"
#include "engine/image/image1.h"
#include "engine/image/image16.h"
#include "engine/image/image32.h"
#include "engine/image/image64.h"
#include "engine/image/image8.h"
#include "engine/paint/redud_mix.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_point.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/dab_params.h"
#include "engine/pixel/disc_widths.h"
#include "engine/script/lua_sandbox.h"
#include "engine/tile/image_tile.h"
#include "engine/tileops/committed_dab.h"

namespace tolv {

class CMangaStrokeBuffers;
class TBrushTip;
class CMangaTool;
class StrokeSmoother;
struct TBrushInfo;

// Draws a brush stroke segment by segment: walks the smoothed stroke, places dabs at a spacing
// that follows the dab radius, lets the dab method of the current dab mode stamp each one into
// the stroke buffers or the target, and commits the buffers into the bound layer against its
// copy from before the stroke. The stroke handler binds it to the layer (or the selection mask)
// before every segment.
class CMangaBrushEngine {
public:
    // Dab modes beyond the brush kinds 0..15.
    enum : int32_t {
        modeOffsetCopy = 16, // the clone brush copying from its source point
        modeSquareLine = 17, // the dot pen
        modeSquareErase = 18,
        modeNone = 19, // after construction: no dab method
    };

    explicit CMangaBrushEngine(CMangaTool* tool);
    ~CMangaBrushEngine();
    CMangaBrushEngine(const CMangaBrushEngine&) = delete;
    CMangaBrushEngine& operator=(const CMangaBrushEngine&) = delete;

    // Each unbinds first, then stores the target, its undo copy, the selection mask (may be
    // null) and the stroke buffers the depth needs.
    void bindTarget32(CImageTile<CImage32>* target, CImageTile<CImage32>* undoCopy, CMangaStrokeBuffers* buffers,
                      CImageTile<CImage8>* selection);
    void bindTarget8(CImageTile<CImage8>* target, CImageTile<CImage8>* undoCopy, CMangaStrokeBuffers* buffers,
                     CImageTile<CImage8>* selection);
    void bindTarget1(CImageTile<CImage1>* target, CImageTile<CImage1>* undoCopy, CMangaStrokeBuffers* buffers,
                     CImageTile<CImage8>* selection);
    void resetBinding();
    int32_t targetDepth() const { return depth_; }

    // The tool state the pattern commits ask whether a stroke tool paints; not owned.
    void setTool(CMangaTool* tool) { tool_ = tool; }
    void setKind(int32_t mode) { mode_ = mode; }
    int32_t getKind() const { return mode_; }
    // Stroke points, the target and its undo copy are in layer coordinates; the stroke buffers
    // and the selection mask in document coordinates, the layer's plus this offset.
    void setBufferOffset(int32_t x, int32_t y);
    void setProtectAlpha(bool on) { protectAlpha_ = on; }
    void setErase(bool on) { erase_ = on; }
    bool erase() const { return erase_; }
    void setPatternImages(CImageTile<CImage32>* a, CImageTile<CImage8>* b, CImageTile<CImage1>* c);
    void setCanvasInfo(int32_t width, int32_t height, double resolution, double angle);
    // Stores the clock's time as the stroke's start.
    void markStrokeStart();
    uint64_t strokeStartTime() const { return strokeStart_; }
    bool firstDab() const { return firstDab_; }
    // The next dab starts a stroke (and a script brush loads its script again).
    void setFirstDab()
    {
        firstDab_ = true;
        scriptTried_ = false;
    }
    double lastDabX() const { return lastDabX_; }
    double lastDabY() const { return lastDabY_; }
    const TRect& lastSegmentRect() const { return lastSegmentRect_; }
    // How many dabs the walk has laid since the engine was made.
    int64_t dabsLaid() const { return dabsLaid_; }
    double patternOffsetX() const { return patternOffsetX_; }
    double patternOffsetY() const { return patternOffsetY_; }
    const std::vector<int32_t>& randomTable() const { return randomTable_; }

    // The smoother's segments start .. end - 1 from t = 0 of start; out gets the committed
    // rectangle. True when at least one dab was drawn.
    bool drawSegment(StrokeSmoother& smoother, TRect& out, const TStrokeParam& param, int32_t start, int32_t end);
    // drawSegment with each dab of a new point index spaced from the point itself.
    bool drawSegmentAligned(StrokeSmoother& smoother, TRect& out, const TStrokeParam& param, int32_t start,
                            int32_t end);
    // The segment that the newest point has made ready.
    bool drawNextSegment(StrokeSmoother& smoother, TRect& out, const TStrokeParam& param, bool smooth);

    // Whether a brush kind can paint a layer of the depth (1, 8 or 32).
    static bool canRedudDepth(int32_t kind, int32_t depth);

    TCurvePath& curvePath() { return curvePath_; }
    const std::string& errorText() const { return errorText_; }

    // The brush script's runtime. loadScript closes any open script, then loads the brush's
    // script into a new sandbox; success shows in scriptLoaded, failure in errorText. The
    // queries load, call their global and close again. A stroke loads once, at its first dab or
    // at its end: a script that failed to load is not loaded again before the next stroke. All
    // loads and calls of a stroke, and of a test run, share the total of the script limits;
    // beyond it the script is stopped with the sandbox's message as the error text.
    void loadScript(StrokeSmoother& smoother);
    void closeScript();
    bool scriptLoaded() const { return scriptLoaded_; }
    // A test run of main(0, 0, 1).
    bool callScriptMain(StrokeSmoother& smoother);
    // default_size(): the size held to 1..1000 and the ratio to 0..1; both keep the caller's
    // values when the call fails. Always false.
    bool callScriptDefaultSize(StrokeSmoother& smoother, double& size, double& ratio);
    // use_base(), by Lua's truth.
    bool callScriptUseBase(StrokeSmoother& smoother, bool& flag);
    // param1 .. param10 for index 0..9 (any other index: param1): the label and the range held to
    // 0..100 (swapped when reversed); the default as given.
    bool callScriptParam(StrokeSmoother& smoother, int32_t index, std::u16string& label, int32_t& minimum,
                         int32_t& maximum, int32_t& defaultValue);
    // The end of a script stroke: last(x, y, p) when the script has it, then the commit of a
    // script drawing into the stroke buffers.
    void callScriptLast(StrokeSmoother& smoother, const TStrokeParam& param, double x, double y, double p);
    TScriptStrokeState& scriptState() { return script_; }
    const TRect& scriptRect() const { return scriptRect_; }
    bool largeScriptArea() const { return largeScriptArea_; }
    // For the drawing primitives: the pixel or rectangle joins the script rectangle and marks.
    void markScriptPixel(int32_t x, int32_t y);
    void markScriptRect(const TRect& rect);
    CLuaSandbox& sandbox() { return sandbox_; }
    int32_t canvasWidth() const { return canvasWidth_; }
    int32_t canvasHeight() const { return canvasHeight_; }
    double canvasResolution() const { return canvasResolution_; }
    double canvasAngle() const { return canvasAngle_; }
    // The polygon a script builds point by point before it fills it.
    TPointList& scriptPoints() { return scriptPoints_; }

    // Script drawing primitives into the bound target, in layer coordinates (the selection mask
    // and stroke buffer 0 are read at the position plus the offset). In script mode 0 they draw
    // into the layer, honouring the selection, protected alpha and erasing; in mode 1 they draw
    // coverage into stroke buffer 0, the larger coverage winning. Each marks what it touched.
    // Non-finite or far-off geometry (beyond +-1e6) draws nothing.
    static int32_t scriptCircleSubSamples(double radius);
    void scriptCircle(double x, double y, double radius, uint32_t colour, uint8_t opacity, bool falloffOff,
                      double hardness);
    void scriptPixelWrite(int32_t x, int32_t y, int32_t r, int32_t g, int32_t b, int32_t opacity);
    uint32_t scriptPixelRead(int32_t x, int32_t y) const;
    uint8_t scriptAlphaRead(int32_t x, int32_t y) const;
    // One outline by the non-zero rule; several together by the even-odd rule.
    void scriptFillPolygon(const TPointList& points, uint32_t colour, uint8_t opacity);
    void scriptFillPolygons(const std::vector<TPointList>& polygons, uint32_t colour, uint8_t opacity);
    void scriptFillRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, uint8_t opacity);
    // The target back as it was before the stroke; in mode 1 the coverage goes too.
    void scriptReset();
    // The memory cap and time budget of the scripts this engine loads.
    void setScriptLimits(const CLuaSandbox::TLimits& limits) { scriptLimits_ = limits; }

private:
    // The soft-dab ratio enlarges the radius of soft strokes.
    static constexpr double kSoftDabRatio = 1.4;
    // The most round coverage dabs queued before they are drawn: a long segment of tiny dabs
    // holds no more than this in memory, and a batch this large already keeps every thread busy.
    static constexpr size_t kMaxQueuedDabs = 256;

    void resetStrokeState();
    void startStroke(StrokeSmoother& smoother, const TStrokeParam& param);
    // The sub-sample grid of a dab that moved by (dx, dy) from the last one.
    static void chooseSubSamples(TDabState& dab, double dx, double dy, double radius);
    // The one dispatch from the dab mode to its dab method, while a target is bound; d is the
    // normalised distance.
    void stampDab(TDabState& dab, double d, int32_t index, double position, bool& drawn);
    // The script's call of a global function with the arguments, for exactly nresults results
    // left on the sandbox's stack; an overrun stops the script for the rest of the stroke.
    bool callScriptGlobal(const char* name, std::initializer_list<double> args, int nresults,
                          bool skipUnlessFunction = false);
    // The stroke's first script load: the stroke's script task starts with it.
    void loadStrokeScript(StrokeSmoother& smoother);
    void commitSegment(const TBrushInfo& brush, const TStrokeParam& param, const TRect& rect);

    // Dab methods, one per dab mode (stampDab picks it); those with no 1-bit form return at once
    // on a 1-bit target.
    void dabKind0(TDabState& dab, double d, bool& drawn);
    void dabKind1(TDabState& dab, double d, bool& drawn);
    void dabKind2(TDabState& dab, double d, bool& drawn);
    void dabKind6(TDabState& dab, double d, bool& drawn);
    void dabKind7(TDabState& dab, double d, bool& drawn);
    void dabKind9(TDabState& dab, double d, int32_t index, double position, bool& drawn);
    void dabKind14(TDabState& dab, double d, bool& drawn);
    // Bitmap (10) and scatter (12): tip images turned along the stroke, scaled and stamped into
    // the target; scatter stamps several particles around the centre.
    void dabKind10(TDabState& dab, double d, int32_t index, double position, bool& drawn);
    void dabKind11(TDabState& dab, double d, int32_t index, double position, bool& drawn);
    void dabKind12(TDabState& dab, double d, int32_t index, double position, bool& drawn);
    void dabKind13(TDabState& dab, double d, int32_t index, double position, bool& drawn);
    // The paint of the watercolour tip kinds at this dab, from the mixing parameters at index.
    void tipPaint(TDabState& dab, TBrushInfo& brush, int32_t mixParam);
    // Watercolour tips: the ink mask in the paint's colour into the colour buffer (32-bit) or
    // the paint's ink straight into the layer (8-bit).
    void stampTipPaint(TDabState& dab, const CImage8& mask, int32_t left, int32_t top, const TRedudMix& paint,
                       bool colourFirst);
    // One tip stamp of diameter size at (cx, cy); first the parameter index of the rotation
    // group (1 for bitmap, 3 for scatter), of the ink-mask switch and of the two jitters.
    // jitterParam < 0: a watercolour tip, always the ink mask, painted with the brush's paint
    // (colourFirst: through a 32-bit image first).
    void stampTip(TDabState& dab, const TBrushTip& tip, double tipScale, double size, double cx, double cy,
                  double strokeAngle, int32_t rotationParam, int32_t inkParam, int32_t jitterParam,
                  bool colourFirst = false);
    // The curve's direction at the walk position: from the point at the fraction of p to the
    // point 0.01 further (on the next segment when that wraps); 0 when they coincide.
    double directionAngle(StrokeSmoother& smoother, int32_t index, double position) const;
    void dabKind15(TDabState& dab, double d, bool& drawn);
    // The ribbon's tip at step k: in order or from the random table, held at the last tip
    // unless the brush repeats.
    const TBrushTip* ribbonTip(int32_t k, int32_t last, const TBrushInfo& brush, double& scale) const;
    // Colours the tip image in place: black takes the foreground and white the background, and
    // coloured pixels turn by the hue and its jitter.
    void tintRibbonTip(int32_t k, CImage32& image, const TDabState& dab) const;
    void dabKind16(TDabState& dab, double d, bool& drawn);
    // The pattern kind fills its coverage with a tiled pattern: the brush's first tip for stroke
    // tools and brush samples, else the three secondary images, read wrapped and shifted by the
    // engine's pattern offset when the brush asks for it.
    const TBrushTip* patternTip(const TBrushInfo& brush) const;
    void patternDisplacement(const TBrushInfo& brush, const TBrushTip* tip, int32_t& dx, int32_t& dy) const;
    void patternCommit32(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r);
    void patternCommit8(const TBrushInfo& brush, const TRect& r);
    void patternCommit1(const TBrushInfo& brush, const TRect& r);
    // Restored pixels under the coverage take the undo copy's pixel the brush's source offset
    // away, blended at the coverage.
    void copyThroughCoverage(const TRect& r, int32_t sourceX, int32_t sourceY);
    void dabKind8(TDabState& dab, double d, bool& drawn);
    // The square around the last dab that smudge and mix dabs read, in buffer coordinates, its
    // tiles filled from the layer where this stroke has not filled them yet.
    TRect prepareColourArea(const TDabState& dab);
    // Marks the rectangle's tiles (document coordinates) and copies the layer into the colour
    // buffer (32-bit targets: buffer 3; 8-bit targets: buffer 1, as value x 256) for every tile
    // not filled before in this stroke.
    void fillColourBuffer64(const TRect& rect);
    void fillColourBuffer16(const TRect& rect);
    void dabKind3(TDabState& dab, double d, bool& drawn);
    void dabKind4(TDabState& dab, double d, bool& drawn);
    // Modes 17 and 18: the straight line from point index to index + 1.
    void dabKind17(TDabState& dab, double d, int32_t index, bool& drawn);
    // Picks paint up around the dab centre at distance a: four layer pixels with the colour
    // buffer composed over them, mixed in at the two ratios.
    void pickUp32(const TDabState& dab, TRedudMix& mix, double a, double mixing, double refill);
    // The paint of a watercolour stroke from the layer under a grid around its first point.
    void startMix(TBrushInfo& brush, const TStrokeParam& param, const TStrokePoint& first);
    // The 8-bit coverage record of the pen family for this dab; inline, as the walk makes one a dab.
    TDabParam8 coverageRecord(const TDabState& dab) const
    {
        TDabParam8 record;
        record.value = 255;
        record.opacity = uint8_t(dab.opacity);
        record.maximumMode = 1;
        record.antialias = dab.param->antialias;
        record.subSamples = dab.subSamples;
        record.subStepX = dab.stepX;
        record.subStepY = dab.stepY;
        record.unionMode = 1;
        record.falloff = 0;
        record.hardness = 1.0;
        record.dither = dab.param->dither;
        record.widths = &coverageWidths_;
        return record;
    }
    // A pen or eraser dab into buffer 0: the hard disc, or the round dab through the selection
    // mask. While the segment's coverage changes are kept, the rows the dab can reach are made
    // ready and its changed columns marked (the whole disc's square for the hard disc), and a
    // round dab is queued with the segment's others: drawQueuedDabs draws them together, those
    // drawn in bands on the pool committing their rows onto the layer in the same run.
    void stampCoverage(TDabParam8 record, const TStrokeParam& param, double cx, double cy, double radius,
                       bool hardDisc);
    // The queued round dabs drawn in order (before anything else touches buffer 0), the queue
    // emptied.
    void drawQueuedDabs(const TStrokeParam& param);
    // The record by which 32-bit commits blend the pen family's coverage onto the layer.
    TLayerBlend coverageBlend32(const TStrokeParam& param) const;
    // The ink of the foreground: 255 minus its grey on 8-bit targets, the bit on 1-bit ones
    // (0 when erasing).
    uint8_t inkValue8(uint32_t colour) const;
    uint8_t inkBit(uint32_t colour) const;
    // Dab-mode and depth phases of the commits.
    void commit32(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r);
    void commit8(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r);
    void commit1(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r);
    // The blur brush's sigma R / 32 + (R / 6 - R / 32) x parameter 0 / 100 of the full radius R,
    // and the margin int(3 sigma + 2) blurred around each part.
    static void blurSettings(const TBrushInfo& brush, double fullRadius, double& sigma, int32_t& pad);
    // Blurs the parts of r the previous segment did not cover from the undo copy into the
    // layer-sized blurred buffer, then mixes blurred and undo copy by the coverage over all of r.
    void commitBlur32(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r);
    void commitBlur8(const TBrushInfo& brush, const TStrokeParam& param, const TRect& r);
    // Per pixel of r: (blurred x h + undo x (255 - h)) / 255 with the coverage h at the buffer
    // position; the alpha stays when protected, a transparent undo pixel takes the blurred colour.
    void mixByCoverage32(const TRect& r);
    void mixByCoverage8(const TRect& r);
    // Script mode 1: the script paints (or, erasing, erases) coverage that the commits put in.
    bool scriptPaint() const;
    bool scriptErase() const;
    // The commit works tile by tile through the script marks when a script's marked area is wider
    // or higher than 1000 pixels.
    std::vector<TRect> commitParts(const TRect& r) const;
    // The target's rectangle copied back from the undo copy.
    void restore32(const TRect& r);
    void restore8(const TRect& r);
    void restore1(const TRect& r);
    // The shape primitives' common plan over the shape's box: raster(image, value, opacity)
    // rasterises the shape into a tiled image of the bound depth.
    template <class Raster>
    void scriptDrawShape(const TRect& box, uint32_t colour, uint8_t opacity, Raster&& raster);
    void clearScriptWork(const TRect& box);
    // The bound target's size; false while none is bound.
    bool targetSize(int32_t& width, int32_t& height) const;

    CMangaTool* tool_;
    int32_t mode_ = modeNone;
    int32_t depth_ = 0;
    bool aligned_ = false;

    // Bindings of the three depths.
    CImageTile<CImage32>* target32_ = nullptr;
    CImageTile<CImage32>* undo32_ = nullptr;
    CImageTile<CImage8>* target8_ = nullptr;
    CImageTile<CImage8>* undo8_ = nullptr;
    CImageTile<CImage1>* target1_ = nullptr;
    CImageTile<CImage1>* undo1_ = nullptr;
    CImageTile<CImage8>* selection_ = nullptr;
    CImageTile<CImage8>* coverage8_ = nullptr;   // buffer 0
    CImageTile<CImage16>* coverage16_ = nullptr; // buffer 1
    CImageTile<CImage32>* ribbon32_ = nullptr;   // buffer 2
    CImageTile<CImage64>* colour64_ = nullptr;   // buffer 3
    CImageTile<CImage8>* innerMask_ = nullptr;   // buffer 4
    CImageTile<CImage8>* outerMask_ = nullptr;   // buffer 5
    CImageTile<CImage32>* blurred32_ = nullptr;  // buffer 6
    CImageTile<CImage8>* blurred8_ = nullptr;    // buffer 7

    bool protectAlpha_ = false;
    int32_t offsetX_ = 0;
    int32_t offsetY_ = 0;
    uint64_t strokeStart_ = 0;
    bool erase_ = false;
    CImageTile<CImage32>* pattern32_ = nullptr;
    CImageTile<CImage8>* pattern8_ = nullptr;
    CImageTile<CImage1>* pattern1_ = nullptr;
    double patternOffsetX_ = 0;
    double patternOffsetY_ = 0;
    double lastDabX_ = 0;
    double lastDabY_ = 0;
    TRect lastSegmentRect_;
    // The columns of buffer 0 that this segment's dabs changed, row by row, kept for pen and
    // eraser strokes on 32-bit layers: their commit rebuilds only those pixels, since every other
    // pixel of the segment's rectangle already shows its coverage over the copy from before.
    TRowSpans coverageChanges_;
    bool coverageTracked_ = false;
    // The round coverage dabs of the segment not drawn yet: a pen whose size follows the pressure
    // lays many small dabs a segment, each too little work to hand out alone but worth it together.
    std::vector<TQueuedDab> queuedDabs_;
    // The disc widths of the coverage dabs, kept from dab to dab (a cache the records point to,
    // filled as the dabs are drawn).
    mutable TDabWidths coverageWidths_;
    std::vector<double> ribbonPoints_;
    double ribbonLength_ = 0;
    std::vector<int32_t> randomTable_;
    TTileMarks filledTiles_;
    int32_t lastEndIndex_ = 0;
    int64_t dabsLaid_ = 0;
    bool firstDab_ = true;
    bool patternOffsetChosen_ = false;

    int32_t canvasWidth_ = 1;
    int32_t canvasHeight_ = 1;
    double canvasResolution_ = 600;
    double canvasAngle_ = 0;
    TCurvePath curvePath_;
    std::string errorText_;

    CLuaSandbox sandbox_;
    CLuaSandbox::TLimits scriptLimits_;
    std::string lastCallError_;
    bool scriptLoaded_ = false;
    // This stroke has loaded its script (or tried to).
    bool scriptTried_ = false;
    TScriptStrokeState script_;
    TPointList scriptPoints_;
    TRect scriptRect_;
    bool largeScriptArea_ = false;
    TTileMarks scriptMarks_;
    // Scratch images of the target's size for the script drawing primitives.
    std::unique_ptr<CImageTile<CImage32>> scriptWork32_;
    std::unique_ptr<CImageTile<CImage8>> scriptWork8_;
    std::unique_ptr<CImageTile<CImage1>> scriptWork1_;
};

// Brings a script brush's parameters, base-point use and (with applyDefaults) size and ratio in
// line with its script; returns the script's error text (empty for other kinds).
// The script runs under the given limits, all its loads and calls within their total.
std::string refreshScriptBrush(TBrushInfo& brush, bool applyDefaults,
                               const CLuaSandbox::TLimits& limits = CLuaSandbox::TLimits());

} // namespace tolv
