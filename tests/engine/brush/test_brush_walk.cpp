#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/elapsed_clock.h"
#include "engine/base/thread_count.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/brush_tip_set.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/pixel/paste_op.h"
#include "engine/tileops/tiled_depth_blend.h"
#include "tests/engine/base/global_pool_guard.h"

namespace {

using tolv::CMangaBrushEngine;
using tolv::StrokeSmoother;
using tolv::TBrushInfo;
using tolv::TRect;
using tolv::TStrokeParam;
using tolv::TStrokePoint;

int64_t walkClockValue = 1000;
int64_t walkClock()
{
    return walkClockValue;
}

// Puts the injected clock back when a test ends.
struct WalkClockScope {
    explicit WalkClockScope(int64_t value)
    {
        walkClockValue = value;
        tolv::setMsecClock(&walkClock);
    }
    ~WalkClockScope() { tolv::setMsecClock(nullptr); }
};

// A smoother holding the points as given: no averaging, no thinning, straight segments.
void walkStroke(StrokeSmoother& smoother, TBrushInfo& brush, const std::vector<TStrokePoint>& points)
{
    smoother.reset();
    smoother.setBrush(&brush);
    smoother.curveMode = StrokeSmoother::curveStraight;
    smoother.keepDuplicates = true;
    smoother.thinningDistance = 0;
    for (TStrokePoint p : points)
        smoother.addPoint(p, 1.0, true, false);
}

TStrokePoint walkPoint(double x, double y, double pressure = 1.0)
{
    TStrokePoint p;
    p.x = x;
    p.y = y;
    p.pressure = pressure;
    return p;
}

// Every kind paints 8- and 32-bit layers; the kinds that mix the colour with what lies under the
// brush have no meaning on a layer of bits, and are the only ones that refuse it.
TEST(BrushWalk, DepthsEachKindCanPaint)
{
    const struct {
        uint32_t kind;
        bool mixesColour;
    } kinds[] = {
        {tolv::kBrushPen, false},       {tolv::kBrushAir, false},
        {tolv::kBrushWaterColor, true}, {tolv::kBrushEraser, false},
        {tolv::kBrushEdge, false},      {tolv::kBrushEdgePixels, false},
        {tolv::kBrushBlur, true},       {tolv::kBrushSmudge, true},
        {tolv::kBrushMix, true},        {tolv::kBrushScript, false},
        {tolv::kBrushBitmap, false},    {tolv::kBrushBitmapWaterColor, true},
        {tolv::kBrushScatter, false},   {tolv::kBrushScatterWaterColor, true},
        {tolv::kBrushPattern, false},   {tolv::kBrushRibbon, false},
    };
    for (const auto& k : kinds) {
        const int32_t kind = int32_t(k.kind);
        EXPECT_TRUE(CMangaBrushEngine::canRedudDepth(kind, 32)) << kind;
        EXPECT_TRUE(CMangaBrushEngine::canRedudDepth(kind, 8)) << kind;
        EXPECT_EQ(CMangaBrushEngine::canRedudDepth(kind, 1), !k.mixesColour) << kind;
        EXPECT_FALSE(CMangaBrushEngine::canRedudDepth(kind, 16)) << kind;
        EXPECT_FALSE(CMangaBrushEngine::canRedudDepth(kind, 0)) << kind;
    }
}

// The spacing shows in the dirty rectangle of the document stroke flag: every dab position
// unites the square (x - H - 2, y - H - 2) of side 2H + 4, H = full radius + 8, and the result
// is inflated by 2. The engine is unbound, so the positions are walked but nothing is stamped.
TEST(BrushWalk, SpacingFollowsRadiusKindAndWholeStroke)
{
    struct Case {
        const char* what;
        uint32_t kind;
        double size;
        uint8_t wholeStroke;
        TRect expected;
    };
    const Case cases[] = {
        // r 14.9: 20 % = 2.98 px; last position 33 x 2.98 = 98.34. H 22.9, side 49:
        // x from int(-24.9) = -24 to int(73.44) + 49 = 122; y -24 .. 25.
        {"radius 14.9", tolv::kBrushPen, 29.8, 0, TRect(-26, -26, 150, 53)},
        // r 15: 2 % = 0.3 px; last 333 x 0.3 = 99.9. H 23, side 50: x -25 .. int(74.9) + 50.
        {"radius 15", tolv::kBrushPen, 30.0, 0, TRect(-27, -27, 153, 54)},
        // Whole stroke, r 14.9: 1 % = 0.149 px; last 671 x 0.149 = 99.979: x -24 .. 75 + 49.
        {"whole stroke", tolv::kBrushPen, 29.8, 1, TRect(-26, -26, 152, 53)},
        // Air brush, size 10: r 5 x 1.4 = 7 at 2 % = 0.14 px; last 714 x 0.14 = 99.96. H 13
        // (the full radius is not enlarged), side 30: x -15 .. int(84.96) + 30.
        {"air brush", tolv::kBrushAir, 10.0, 0, TRect(-17, -17, 133, 34)},
    };
    for (const Case& c : cases) {
        TBrushInfo brush;
        brush.setKind(c.kind);
        StrokeSmoother smoother;
        walkStroke(smoother, brush, {walkPoint(0, 0), walkPoint(100, 0)});
        CMangaBrushEngine engine(nullptr);
        engine.setKind(int32_t(c.kind));
        TStrokeParam param;
        param.size = c.size;
        param.documentStroke = 1;
        param.wholeStroke = c.wholeStroke;
        TRect out;
        EXPECT_FALSE(engine.drawSegment(smoother, out, param, 0, 1)) << c.what;
        EXPECT_EQ(out, c.expected) << c.what << ": " << out.x << "," << out.y << " " << out.w << "x" << out.h;
    }
}

struct WalkLayer32 {
    tolv::CImageTile<tolv::CImage32> target;
    tolv::CImageTile<tolv::CImage32> undo;
    tolv::CMangaStrokeBuffers buffers;
    WalkLayer32(int32_t w, int32_t h)
    {
        target.resize(w, h);
        undo.resize(w, h);
        buffers.resize(w, h);
    }
};

TEST(BrushWalk, PenStrokeCommitsOnePassOfCoverage)
{
    WalkClockScope clock(1000);
    TBrushInfo brush;
    brush.alpha = 0.5;
    TStrokeParam param;
    param.size = 10;
    param.foreground = 0xffff0000u;

    // One pass from (10, 32) to (50, 32), and the same line walked there and back.
    WalkLayer32 once(64, 64);
    WalkLayer32 twice(64, 64);
    StrokeSmoother smoother;
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushPen);

    walkStroke(smoother, brush, {walkPoint(10, 32), walkPoint(50, 32)});
    engine.bindTarget32(&once.target, &once.undo, &once.buffers, nullptr);
    TRect out;
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));

    walkStroke(smoother, brush, {walkPoint(10, 32), walkPoint(50, 32), walkPoint(10, 32)});
    engine.bindTarget32(&twice.target, &twice.undo, &twice.buffers, nullptr);
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 1, 2));

    // Inside the line the coverage is the dab opacity int(0.5 x 255 + 0.45) = 127: red at alpha
    // 127 over transparency, however often the pixel was covered, and nowhere more than that.
    EXPECT_EQ(once.buffers.coverage8().getPixel8(30, 32), 127);
    for (int32_t y = 29; y <= 35; ++y) {
        for (int32_t x = 12; x <= 48; ++x) {
            ASSERT_EQ(once.target.getPixel32(x, y), 0x7fff0000u) << x << "," << y;
            ASSERT_EQ(twice.target.getPixel32(x, y), 0x7fff0000u) << x << "," << y;
        }
    }
    for (int32_t y = 0; y < 64; ++y) {
        for (int32_t x = 0; x < 64; ++x)
            ASSERT_LE(twice.target.getPixel32(x, y) >> 24, 127u) << x << "," << y;
    }
    // Outside the dabs (radius 5 around the line) nothing changed.
    EXPECT_EQ(once.target.getPixel32(30, 20), 0u);
    EXPECT_EQ(once.target.getPixel32(60, 32), 0u);
    EXPECT_EQ(smoother.dirtyRect().isNull(), false);
}

// A stroke committed segment by segment, as the stroke handler draws it, leaves the layer exactly
// as one rebuild of the whole layer from the copy before the stroke and the coverage the stroke
// ends with: every pixel whose coverage changed in a segment was rebuilt by that segment's commit.
// The stroke crosses itself and runs back over its own dabs, with small soft dabs, hard discs,
// dabs large enough to be drawn in bands, erasing, protected alpha, a buffer offset and a
// selection mask.
TEST(BrushWalk, SegmentCommitsAddUpToOneRebuildOfTheWholeStroke)
{
    WalkClockScope clock(1000);
    constexpr int32_t width = 420;
    constexpr int32_t height = 320;
    const struct {
        uint32_t kind;
        double size;
        bool antialias;
        bool softEdge;
        bool protectAlpha;
        int32_t offset;
        bool masked;
    } cases[] = {
        {tolv::kBrushPen, 9, true, false, false, 0, false},    {tolv::kBrushPen, 40, false, false, false, 0, false},
        {tolv::kBrushPen, 240, true, false, false, 0, false},  {tolv::kBrushPen, 30, true, false, true, 0, false},
        {tolv::kBrushPen, 24, true, false, false, 20, false},  {tolv::kBrushPen, 24, true, false, false, 0, true},
        {tolv::kBrushEraser, 30, true, true, false, 0, false}, {tolv::kBrushEraser, 36, false, false, false, 0, false},
    };
    const std::vector<TStrokePoint> points = {
        walkPoint(60, 60, 0.2),   walkPoint(140, 90, 1.0),  walkPoint(150, 94, 0.9),
        walkPoint(260, 240, 0.6), walkPoint(330, 120, 0.0), walkPoint(120, 200, 0.8),
        walkPoint(90, 70, 1.0),   walkPoint(95, 72, 0.4),   walkPoint(360, 280, 0.7),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " size " << c.size);
        TBrushInfo brush;
        brush.setKind(c.kind);
        brush.alpha = 0.7;
        brush.softEdge = c.softEdge ? 1 : 0;
        TStrokeParam param;
        param.size = c.size;
        param.antialias = c.antialias ? 1 : 0;
        param.foreground = 0xff3070a0u;
        tolv::CImageTile<tolv::CImage32> target;
        tolv::CImageTile<tolv::CImage32> undo;
        target.resize(width, height);
        undo.resize(width, height);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t alpha = x < 100 ? 0 : uint32_t(60 + (x * 3 + y) % 196);
                const uint32_t pixel = (alpha << 24) | uint32_t((x * 7) % 256) << 16 | uint32_t(y % 256) << 8 | 0x40u;
                target.setPixel(x, y, pixel);
                undo.setPixel(x, y, pixel);
            }
        }
        tolv::CMangaStrokeBuffers buffers;
        buffers.resize(width + c.offset, height + c.offset);
        tolv::CImageTile<tolv::CImage8> mask;
        mask.resize(width + c.offset, height + c.offset);
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x)
                mask.setPixel(x, y, uint8_t(x < 200 ? 255 : (x + y) % 256));
        }
        StrokeSmoother smoother;
        walkStroke(smoother, brush, points);
        CMangaBrushEngine engine(nullptr);
        engine.setKind(int32_t(c.kind));
        engine.setProtectAlpha(c.protectAlpha);
        TRect out;
        for (int32_t i = 1; i < int32_t(points.size()); ++i) {
            engine.bindTarget32(&target, &undo, &buffers, c.masked ? &mask : nullptr);
            engine.setBufferOffset(c.offset, c.offset);
            engine.drawSegment(smoother, out, param, i - 1, i);
        }

        tolv::TLayerBlend cover;
        cover.op = c.kind == tolv::kBrushEraser ? tolv::PASTE_ERASE_ALPHA
            : c.protectAlpha                    ? tolv::PASTE_NORMAL
                                                : tolv::PASTE_NORMAL_ALPHA;
        cover.opacity = 255;
        cover.color = param.foreground;
        tolv::CImageTile<tolv::CImage32> whole;
        whole.copyFrom(undo);
        tolv::blendRect8To32(cover, whole, 0, 0, buffers.coverage8(), c.offset, c.offset, width, height);
        int32_t covered = 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                covered += buffers.coverage8().getPixel8(x + c.offset, y + c.offset) != 0 ? 1 : 0;
                ASSERT_EQ(target.getPixel32(x, y), whole.getPixel32(x, y)) << x << "," << y;
            }
        }
        EXPECT_GT(covered, 2000);
    }
}

namespace {

struct TLargeDabCase {
    uint32_t kind;
    bool sizeByPressure;
    bool sharedUndo;
    bool protectAlpha;
    int32_t offset;
    bool masked;
    int32_t depth;
    bool softEdge = false;
};

// Where a layer's tile slot stands after a stroke: no tile, the tile it shares with the copy from
// before the stroke (untouched), or a tile of its own.
enum class TLargeDabTile : uint8_t { none, shared, own };

// What a stroke of large dabs leaves: the layer's pixels and which of its tiles the stroke took,
// the copy from before the stroke, which must not have changed, and the coverage.
struct TLargeDabResult {
    std::vector<uint32_t> layer;
    std::vector<TLargeDabTile> tiles;
    int32_t undoChanged = 0;
    std::vector<uint8_t> coverage;
    bool operator==(const TLargeDabResult&) const = default;
};

template <class TileImage>
uint32_t largeDabPixel(const tolv::CImageTile<TileImage>& image, int32_t x, int32_t y)
{
    if constexpr (tolv::CImageTile<TileImage>::isDepth8)
        return image.getPixel8(x, y);
    else
        return image.getPixel32(x, y);
}

// The stroke on a 400 x 300 layer of 32 or 8 bits painted on its left part only, so that the dabs
// move into slots without tiles; the copy from before the stroke holds the layer's own tiles or
// shares them.
template <class TileImage>
TLargeDabResult largeDabStroke(const TLargeDabCase& c)
{
    using Pixel = typename tolv::CImageTile<TileImage>::Pixel;
    constexpr int32_t width = 400;
    constexpr int32_t height = 300;
    const auto pixelAt = [](int32_t x, int32_t y) {
        return x >= 150 ? 0u : uint32_t(40 + (x + 2 * y) % 216) << 24 | uint32_t(x * 5 % 256) << 16 | 0x3020u;
    };
    // The 8-bit layer takes the top byte: its ink.
    const auto layerPixelAt = [&pixelAt](int32_t x, int32_t y) {
        return tolv::CImageTile<TileImage>::isDepth8 ? pixelAt(x, y) >> 24 : pixelAt(x, y);
    };
    TBrushInfo brush;
    brush.setKind(c.kind);
    brush.alpha = 0.8;
    brush.pressWidth = c.sizeByPressure ? 1 : 0;
    brush.softEdge = c.softEdge ? 1 : 0;
    TStrokeParam param;
    param.size = 224;
    param.foreground = 0xff2050c0u;
    tolv::CImageTile<TileImage> target;
    tolv::CImageTile<TileImage> undo;
    target.resize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < 150; ++x)
            target.setPixel(x, y, Pixel(layerPixelAt(x, y)));
    if (c.sharedUndo)
        undo.shareFrom(target);
    else
        undo.copyFrom(target);
    tolv::CMangaStrokeBuffers buffers;
    buffers.resize(width + c.offset, height + c.offset);
    tolv::CImageTile<tolv::CImage8> mask;
    mask.resize(width + c.offset, height + c.offset);
    for (int32_t y = 0; y < height + c.offset; ++y)
        for (int32_t x = 0; x < width + c.offset; ++x)
            mask.setPixel(x, y, uint8_t(x < 180 ? 255 : (x * 3 + y) % 256));
    // Short and long segments: one dab, or dozens, between two points; light pressure first, so
    // that with the size following it small dabs come before large ones in one segment. With the
    // size following the pressure the first segment lays dozens of small dabs, worth spreading
    // over the threads together though none is alone.
    const std::vector<TStrokePoint> points = {
        walkPoint(20, 40, 0.2),   walkPoint(140, 70, 0.25), walkPoint(70, 150, 0.1), walkPoint(72, 151, 0.3),
        walkPoint(200, 120, 1.0), walkPoint(330, 200, 0.9), walkPoint(150, 240, 1.0)};
    StrokeSmoother smoother;
    walkStroke(smoother, brush, points);
    CMangaBrushEngine engine(nullptr);
    engine.setKind(int32_t(c.kind));
    engine.setProtectAlpha(c.protectAlpha);
    if constexpr (tolv::CImageTile<TileImage>::isDepth8)
        engine.bindTarget8(&target, &undo, &buffers, c.masked ? &mask : nullptr);
    else
        engine.bindTarget32(&target, &undo, &buffers, c.masked ? &mask : nullptr);
    engine.setBufferOffset(c.offset, c.offset);
    TRect out;
    for (int32_t i = 1; i < int32_t(points.size()); ++i)
        engine.drawSegment(smoother, out, param, i - 1, i);
    TLargeDabResult result;
    for (int32_t row = 0; row < target.tilesY(); ++row)
        for (int32_t col = 0; col < target.tilesX(); ++col) {
            const TileImage* tile = target.tileAt(col, row);
            result.tiles.push_back(!tile                               ? TLargeDabTile::none
                                       : tile == undo.tileAt(col, row) ? TLargeDabTile::shared
                                                                       : TLargeDabTile::own);
        }
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            result.layer.push_back(largeDabPixel(target, x, y));
            result.undoChanged += largeDabPixel(undo, x, y) != layerPixelAt(x, y) ? 1 : 0;
            result.coverage.push_back(buffers.coverage8().getPixel8(x + c.offset, y + c.offset));
        }
    return result;
}

TLargeDabResult largeDabStrokeOfDepth(const TLargeDabCase& c)
{
    return c.depth == 8 ? largeDabStroke<tolv::CImage8>(c) : largeDabStroke<tolv::CImage32>(c);
}

} // namespace

// Dabs of radius 100 and more are drawn in bands on the pool; on 32-bit layers the pen's and the
// eraser's bands commit their rows onto the layer in the same run. The layer, the tiles it takes
// (and those it leaves shared with the copy from before the stroke), that untouched copy and the
// coverage are those of the same stroke on one thread, on any number of threads: on 32- and 8-bit
// layers, dabs running into slots without tiles and into tiles the layer shares with the copy,
// small dabs before large ones in a segment, many small dabs drawn together, erasing (with a soft
// edge too), protected alpha, a buffer offset and a selection mask.
TEST(BrushWalk, LargeDabsPaintTheSameLayerOnAnyNumberOfThreads)
{
    WalkClockScope clock(1000);
    GlobalPoolGuard poolGuard;
    const bool savedSwitch = tolv::isMultiThreadEnabled();
    const TLargeDabCase cases[] = {
        {tolv::kBrushPen, true, true, false, 0, false, 32},
        {tolv::kBrushPen, false, false, true, 0, true, 32},
        {tolv::kBrushEraser, false, true, false, 24, false, 32},
        {tolv::kBrushPen, true, true, false, 0, false, 8},
        {tolv::kBrushPen, false, true, false, 24, true, 8},
        {tolv::kBrushEraser, false, true, false, 0, false, 8},
        {tolv::kBrushEraser, true, false, false, 0, true, 32, true},
    };
    for (const TLargeDabCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " offset " << c.offset << " depth " << c.depth);
        tolv::setMultiThreadEnabled(false);
        const TLargeDabResult serial = largeDabStrokeOfDepth(c);
        EXPECT_EQ(serial.undoChanged, 0);
        // The stroke reached the slots without tiles and took tiles of its own there.
        EXPECT_NE(std::count(serial.tiles.begin(), serial.tiles.end(), TLargeDabTile::own), 0);
        tolv::setMultiThreadEnabled(true);
        for (int threads : {1, 2, 8}) {
            poolGuard.pool()->setMaxThreadCount(threads);
            EXPECT_TRUE(largeDabStrokeOfDepth(c) == serial) << threads << " threads";
        }
    }
    tolv::setMultiThreadEnabled(savedSwitch);
}

TEST(BrushWalk, LayerOffsetMovesTheBuffersNotTheLayer)
{
    WalkClockScope clock(1000);
    TBrushInfo brush;
    TStrokeParam param;
    param.size = 6;
    param.foreground = 0xff000000u;
    WalkLayer32 layer(64, 64);
    StrokeSmoother smoother;
    walkStroke(smoother, brush, {walkPoint(20, 20)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushPen);
    engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
    engine.setBufferOffset(16, 8);
    TRect out;
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(layer.buffers.coverage8().getPixel8(36, 28), 255);
    EXPECT_EQ(layer.buffers.coverage8().getPixel8(20, 20), 0);
    EXPECT_EQ(layer.target.getPixel32(20, 20), 0xff000000u);
    EXPECT_EQ(layer.target.getPixel32(36, 28), 0u);
}

// The kinds whose dab is a filled disc paint a dab of size 8 at (16, 16) into a layer of each depth:
// the pixel under the dab's centre takes the ink (erasing, with the eraser or a pen switched to
// erase, clears a full layer), a pixel 10 px away keeps what the layer held.
TEST(BrushWalk, TiplessKindsPaintEveryDepth)
{
    WalkClockScope clock(1000);
    const struct {
        uint32_t kind;
        bool erases;
    } kinds[] = {
        {tolv::kBrushPen, false}, {tolv::kBrushPen, true}, {tolv::kBrushAir, false}, {tolv::kBrushEraser, true}};
    for (const auto& k : kinds) {
        TBrushInfo brush;
        brush.setKind(k.kind);
        TStrokeParam param;
        param.size = 8;
        param.foreground = 0xff000000u;
        const uint8_t before8 = k.erases ? 255 : 0;
        const uint8_t after8 = k.erases ? 0 : 255;
        StrokeSmoother smoother;
        CMangaBrushEngine engine(nullptr);
        engine.setKind(int32_t(k.kind));
        engine.setErase(k.erases);
        TRect out;

        WalkLayer32 layer32(32, 32);
        if (k.erases) {
            layer32.target.fillAllTiles(0xff000000u);
            layer32.undo.fillAllTiles(0xff000000u);
        }
        walkStroke(smoother, brush, {walkPoint(16, 16)});
        engine.bindTarget32(&layer32.target, &layer32.undo, &layer32.buffers, nullptr);
        EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1)) << k.kind;
        EXPECT_EQ(layer32.target.getPixel32(16, 16) >> 24, after8) << k.kind;
        EXPECT_EQ(layer32.target.getPixel32(26, 16) >> 24, before8) << k.kind;

        tolv::CImageTile<tolv::CImage8> target8;
        tolv::CImageTile<tolv::CImage8> undo8;
        tolv::CMangaStrokeBuffers buffers;
        target8.resize(32, 32);
        undo8.resize(32, 32);
        buffers.resize(32, 32);
        target8.fillAllTiles(before8);
        undo8.fillAllTiles(before8);
        walkStroke(smoother, brush, {walkPoint(16, 16)});
        engine.bindTarget8(&target8, &undo8, &buffers, nullptr);
        EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1)) << k.kind;
        EXPECT_EQ(target8.getPixel8(16, 16), after8) << k.kind;
        EXPECT_EQ(target8.getPixel8(26, 16), before8) << k.kind;

        tolv::CImageTile<tolv::CImage1> target1;
        tolv::CImageTile<tolv::CImage1> undo1;
        target1.resize(32, 32);
        undo1.resize(32, 32);
        target1.fillAllTiles(k.erases ? 1 : 0);
        undo1.fillAllTiles(k.erases ? 1 : 0);
        buffers.clear();
        walkStroke(smoother, brush, {walkPoint(16, 16)});
        engine.bindTarget1(&target1, &undo1, &buffers, nullptr);
        EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1)) << k.kind;
        EXPECT_EQ(target1.getPixel1(16, 16), k.erases ? 0 : 1) << k.kind;
        EXPECT_EQ(target1.getPixel1(26, 16), k.erases ? 1 : 0) << k.kind;
    }
}

TEST(BrushWalk, FirstDabAtAnyDistanceLaterOnesBeyondTheMinimum)
{
    WalkClockScope clock(1000);
    TBrushInfo brush;
    TStrokeParam param;
    param.size = 8;
    WalkLayer32 layer(32, 32);
    StrokeSmoother smoother;
    // Two zero-length segments at one place: the first dab of the stroke is drawn, the next
    // segment's dabs are all nearer than the pen's 0.1 radii and are skipped.
    walkStroke(smoother, brush, {walkPoint(16, 16), walkPoint(16, 16), walkPoint(16, 16)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushPen);
    engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
    TRect out;
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    EXPECT_FALSE(engine.firstDab());
    EXPECT_FALSE(engine.drawSegment(smoother, out, param, 1, 2));
    // Going back to start 0 begins a new stroke: drawn again.
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));

    // Modes without a dab method draw nothing: never set (19) and edge in pixels (5).
    for (const int32_t mode : {int32_t(CMangaBrushEngine::modeNone), int32_t(tolv::kBrushEdgePixels)}) {
        CMangaBrushEngine idle(nullptr);
        idle.setKind(mode);
        idle.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
        EXPECT_FALSE(idle.drawSegment(smoother, out, param, 0, 1)) << mode;
    }
    // Unbound: nothing stamped.
    CMangaBrushEngine unbound(nullptr);
    unbound.setKind(tolv::kBrushPen);
    EXPECT_FALSE(unbound.drawSegment(smoother, out, param, 0, 1));
}

TEST(BrushWalk, NextSegmentWaitsForBitmapBrushesOnly)
{
    WalkClockScope clock(1000);
    TBrushInfo brush;
    TStrokeParam param;
    param.size = 8;
    WalkLayer32 layer(32, 32);
    StrokeSmoother smoother;
    walkStroke(smoother, brush, {walkPoint(16, 16)});
    TRect out;
    CMangaBrushEngine bitmap(nullptr);
    bitmap.setKind(tolv::kBrushBitmap);
    bitmap.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
    EXPECT_FALSE(bitmap.drawNextSegment(smoother, out, param, true));
    EXPECT_TRUE(bitmap.firstDab());
    // The pen starts on the first point: index -2 of straight mode clamps onto it.
    CMangaBrushEngine pen(nullptr);
    pen.setKind(tolv::kBrushPen);
    pen.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
    EXPECT_TRUE(pen.drawNextSegment(smoother, out, param, true));
    EXPECT_EQ(layer.target.getPixel32(16, 16), 0xff000000u);
}

// Radius, position and pressure come from pen input, scripts and brush files: values that are
// not finite, or beyond the compositors' range, end the segment instead of looping or
// overflowing, and a step too small to move the position is held to the minimum.
TEST(BrushWalk, DamagedInputEndsTheSegment)
{
    WalkClockScope clock(1000);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<TStrokePoint> points;
        double size;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"NaN position", {walkPoint(16, 16), walkPoint(nan, 16)}, 8, false},
        {"infinite position", {walkPoint(16, 16), walkPoint(16, inf)}, 8, false},
        {"NaN pressure", {walkPoint(16, 16, nan), walkPoint(20, 16)}, 8, false},
        {"infinite size", {walkPoint(16, 16), walkPoint(20, 16)}, inf, false},
        {"NaN size", {walkPoint(16, 16), walkPoint(20, 16)}, nan, false},
        // A segment of 1e300 pixels: the step rounds to nothing; the first dab is drawn and the
        // next position lies beyond the range.
        {"huge segment", {walkPoint(16, 16), walkPoint(1e300, 16)}, 8, true},
        {"far position", {walkPoint(16, 16), walkPoint(1e7, 16)}, 8, true},
    };
    for (const Case& c : cases) {
        TBrushInfo brush;
        TStrokeParam param;
        param.size = c.size;
        param.documentStroke = 1;
        WalkLayer32 layer(32, 32);
        StrokeSmoother smoother;
        walkStroke(smoother, brush, c.points);
        CMangaBrushEngine engine(nullptr);
        engine.setKind(tolv::kBrushPen);
        engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
        TRect out;
        EXPECT_EQ(engine.drawSegment(smoother, out, param, 0, 1), c.drawn) << c.what;
        EXPECT_EQ(layer.target.getPixel32(16, 16) != 0, c.drawn) << c.what;
    }
}

TEST(BrushWalk, EachStrokeReseedsFromTheClock)
{
    TBrushInfo brush;
    TStrokeParam param;
    StrokeSmoother smoother;
    walkStroke(smoother, brush, {walkPoint(0, 0), walkPoint(10, 0)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushPen);
    TRect out;
    WalkClockScope clock(1000);
    engine.drawSegment(smoother, out, param, 0, 1);
    // Seed 1000: 1000 x 214013 + 2531011 = 216544011, >> 16 = 3304.
    EXPECT_EQ(engine.randomTable().size(), 1024u);
    EXPECT_EQ(engine.randomTable()[0], 3304);
    const std::vector<int32_t> first = engine.randomTable();
    engine.drawSegment(smoother, out, param, 0, 1);
    EXPECT_EQ(engine.randomTable(), first);
    walkClockValue = 2000;
    engine.drawSegment(smoother, out, param, 0, 1);
    EXPECT_NE(engine.randomTable(), first);
}

TEST(BrushWalk, PatternOffsetIsChosenOncePerEngine)
{
    TBrushInfo brush;
    brush.setKind(tolv::kBrushPattern);
    brush.params.value[1] = 100; // length up to 1 pixel
    brush.params.value[2] = 1;   // fixed angle
    brush.params.value[3] = 25;  // a quarter turn
    TStrokeParam param;
    StrokeSmoother smoother;
    walkStroke(smoother, brush, {walkPoint(0, 0), walkPoint(10, 0)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushPattern);
    TRect out;
    WalkClockScope clock(1000);
    engine.drawSegment(smoother, out, param, 0, 1);
    const double ox = engine.patternOffsetX();
    const double oy = engine.patternOffsetY();
    // Angle pi / 2: (-(cos a) L, -(sin a) L) = (0, -L) with 0 <= L <= 1.
    EXPECT_NEAR(ox, 0.0, 1e-12);
    EXPECT_LE(oy, 0.0);
    EXPECT_GE(oy, -1.0);
    walkClockValue = 5000;
    engine.drawSegment(smoother, out, param, 0, 1);
    EXPECT_EQ(engine.patternOffsetX(), ox);
    EXPECT_EQ(engine.patternOffsetY(), oy);
}

} // namespace

namespace {

TEST(BrushWalk, AirBrushAndEdgeReachTheirTargetsThroughTheBuffers)
{
    WalkClockScope clock(1000);
    TStrokeParam param;
    param.size = 12;
    param.foreground = 0xff0000ffu;
    param.background = 0xffffffffu;

    // Air brush: 16-bit coverage, committed with the foreground.
    TBrushInfo air;
    air.setKind(tolv::kBrushAir);
    WalkLayer32 layer(32, 32);
    StrokeSmoother smoother;
    walkStroke(smoother, air, {walkPoint(16, 16)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushAir);
    engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
    TRect out;
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    const uint32_t centre = layer.target.getPixel32(16, 16);
    EXPECT_EQ(centre & 0xffffffu, 0x0000ffu);
    EXPECT_GT(centre >> 24, 0u);
    EXPECT_EQ(layer.target.getPixel32(1, 1), 0u);

    // Erasing air brush on an 8-bit layer lowers the value toward 0 under the coverage.
    tolv::CImageTile<tolv::CImage8> target8;
    tolv::CImageTile<tolv::CImage8> undo8;
    target8.resize(32, 32);
    undo8.resize(32, 32);
    target8.fillAllTiles(200);
    undo8.fillAllTiles(200);
    layer.buffers.clear();
    walkStroke(smoother, air, {walkPoint(16, 16)});
    engine.setErase(true);
    engine.bindTarget8(&target8, &undo8, &layer.buffers, nullptr);
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    EXPECT_LT(target8.getPixel8(16, 16), 200);
    EXPECT_EQ(target8.getPixel8(1, 1), 200);

    // Edge on 1 bit: the full disc sets, the inner disc of half the radius clears again.
    TBrushInfo edge;
    edge.setKind(tolv::kBrushEdge);
    edge.params.value[0] = 50;
    tolv::CImageTile<tolv::CImage1> target1;
    tolv::CImageTile<tolv::CImage1> undo1;
    target1.resize(32, 32);
    undo1.resize(32, 32);
    layer.buffers.clear();
    walkStroke(smoother, edge, {walkPoint(16, 16)});
    CMangaBrushEngine edgeEngine(nullptr);
    edgeEngine.setKind(tolv::kBrushEdge);
    edgeEngine.bindTarget1(&target1, &undo1, &layer.buffers, nullptr);
    EXPECT_TRUE(edgeEngine.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(target1.getPixel1(16, 16), 0);
    EXPECT_EQ(target1.getPixel1(20, 16), 1);
    EXPECT_EQ(target1.getPixel1(16, 12), 1);
    EXPECT_EQ(target1.getPixel1(24, 16), 0);
}

} // namespace

namespace {

TEST(BrushWalk, WatercolourPaintsItsPaint)
{
    WalkClockScope clock(1000);
    TStrokeParam param;
    param.size = 12;
    param.foreground = 0xffff0000u;
    TBrushInfo brush;
    brush.setKind(tolv::kBrushWaterColor);
    brush.params.value[0] = 0;   // no mixing
    brush.params.value[1] = 100; // full refill: start ratio 0, the brush colour throughout

    // Over a transparent layer the paint is the brush colour.
    WalkLayer32 layer(32, 32);
    StrokeSmoother smoother;
    walkStroke(smoother, brush, {walkPoint(16, 16), walkPoint(18, 16)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushWaterColor);
    engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
    TRect out;
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    const uint32_t centre = layer.target.getPixel32(16, 16);
    EXPECT_EQ(centre & 0xffffffu, 0xff0000u);
    EXPECT_GT(centre >> 24, 0u);
    EXPECT_EQ(layer.target.getPixel32(1, 1), 0u);

    // 8 bits, black brush: ink 255 painted straight into the layer.
    param.foreground = 0xff000000u;
    tolv::CImageTile<tolv::CImage8> target8;
    tolv::CImageTile<tolv::CImage8> undo8;
    target8.resize(32, 32);
    undo8.resize(32, 32);
    layer.buffers.clear();
    walkStroke(smoother, brush, {walkPoint(16, 16)});
    CMangaBrushEngine engine8(nullptr);
    engine8.setKind(tolv::kBrushWaterColor);
    engine8.bindTarget8(&target8, &undo8, &layer.buffers, nullptr);
    EXPECT_TRUE(engine8.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(target8.getPixel8(16, 16), 255);
    EXPECT_EQ(target8.getPixel8(1, 1), 0);
    EXPECT_NEAR(brush.mix.c0, 255.0, 1e-9);
}

} // namespace

namespace {

// Red on the left half (x < 16), transparent on the right; a stroke from the red into the
// empty part drags colour along.
TEST(BrushWalk, SmudgeAndMixDragTheLayer)
{
    for (const uint32_t kind : {uint32_t(tolv::kBrushSmudge), uint32_t(tolv::kBrushMix)}) {
        WalkClockScope clock(1000);
        TStrokeParam param;
        param.size = 10;
        TBrushInfo brush;
        brush.setKind(kind);
        WalkLayer32 layer(64, 32);
        for (int32_t y = 0; y < 32; ++y) {
            for (int32_t x = 0; x < 16; ++x) {
                layer.target.setPixel(x, y, 0xffff0000u);
                layer.undo.setPixel(x, y, 0xffff0000u);
            }
        }
        StrokeSmoother smoother;
        walkStroke(smoother, brush, {walkPoint(10, 16), walkPoint(26, 16)});
        CMangaBrushEngine engine(nullptr);
        engine.setKind(int32_t(kind));
        engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
        TRect out;
        EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1)) << kind;
        const uint32_t dragged = layer.target.getPixel32(20, 16);
        EXPECT_GT(dragged >> 24, 0u) << kind;
        EXPECT_EQ(dragged & 0xffffu, 0u) << kind;
        EXPECT_EQ(layer.target.getPixel32(5, 2), 0xffff0000u) << kind;
        EXPECT_EQ(layer.target.getPixel32(60, 30), 0u) << kind;

        // 8 bits: the values take the same road through the 16-bit buffer.
        tolv::CImageTile<tolv::CImage8> target8;
        tolv::CImageTile<tolv::CImage8> undo8;
        target8.resize(64, 32);
        undo8.resize(64, 32);
        for (int32_t y = 0; y < 32; ++y) {
            for (int32_t x = 0; x < 16; ++x) {
                target8.setPixel(x, y, 200);
                undo8.setPixel(x, y, 200);
            }
        }
        layer.buffers.clear();
        walkStroke(smoother, brush, {walkPoint(10, 16), walkPoint(26, 16)});
        CMangaBrushEngine engine8(nullptr);
        engine8.setKind(int32_t(kind));
        engine8.bindTarget8(&target8, &undo8, &layer.buffers, nullptr);
        EXPECT_TRUE(engine8.drawSegment(smoother, out, param, 0, 1)) << kind;
        EXPECT_GT(target8.getPixel8(20, 16), 0) << kind;
        EXPECT_EQ(target8.getPixel8(5, 2), 200) << kind;
        EXPECT_EQ(target8.getPixel8(60, 30), 0) << kind;
    }
}

} // namespace

namespace {

TEST(BrushWalk, BlurSoftensEdgesUnderTheStroke)
{
    WalkClockScope clock(1000);
    TStrokeParam param;
    param.size = 12;
    TBrushInfo brush;
    brush.setKind(tolv::kBrushBlur);
    brush.params.value[0] = 100; // sigma R / 6 = 1

    // Black left of x = 16, white from there: the stroke along the edge greys both sides.
    WalkLayer32 layer(32, 32);
    layer.buffers.resizeLayerPair(32, 32);
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 32; ++x) {
            const uint32_t c = x < 16 ? 0xff000000u : 0xffffffffu;
            layer.target.setPixel(x, y, c);
            layer.undo.setPixel(x, y, c);
        }
    }
    StrokeSmoother smoother;
    walkStroke(smoother, brush, {walkPoint(16, 10), walkPoint(16, 22)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushBlur);
    engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
    TRect out;
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    const uint32_t left = layer.target.getPixel32(15, 16);
    const uint32_t right = layer.target.getPixel32(16, 16);
    EXPECT_EQ(left >> 24, 255u);
    EXPECT_GT(left & 0xff, 0u);
    EXPECT_LT(right & 0xff, 255u);
    EXPECT_LT(left & 0xff, right & 0xff);
    EXPECT_EQ(layer.target.getPixel32(2, 16), 0xff000000u);
    EXPECT_EQ(layer.target.getPixel32(16, 2), 0xffffffffu);

    // An empty layer stays empty: no tile is made.
    WalkLayer32 empty(32, 32);
    empty.buffers.resizeLayerPair(32, 32);
    walkStroke(smoother, brush, {walkPoint(16, 10), walkPoint(16, 22)});
    CMangaBrushEngine blank(nullptr);
    blank.setKind(tolv::kBrushBlur);
    blank.bindTarget32(&empty.target, &empty.undo, &empty.buffers, nullptr);
    EXPECT_TRUE(blank.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(empty.target.allocatedTileCount(), 0);

    // 8 bits: 200 left of the edge, 0 right of it.
    tolv::CImageTile<tolv::CImage8> target8;
    tolv::CImageTile<tolv::CImage8> undo8;
    target8.resize(32, 32);
    undo8.resize(32, 32);
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 0; x < 16; ++x) {
            target8.setPixel(x, y, 200);
            undo8.setPixel(x, y, 200);
        }
    }
    layer.buffers.clear();
    layer.buffers.clearLayerPair();
    walkStroke(smoother, brush, {walkPoint(16, 10), walkPoint(16, 22)});
    CMangaBrushEngine engine8(nullptr);
    engine8.setKind(tolv::kBrushBlur);
    engine8.bindTarget8(&target8, &undo8, &layer.buffers, nullptr);
    EXPECT_TRUE(engine8.drawSegment(smoother, out, param, 0, 1));
    EXPECT_LT(target8.getPixel8(15, 16), 200);
    EXPECT_GT(target8.getPixel8(16, 16), 0);
    EXPECT_EQ(target8.getPixel8(2, 16), 200);
}

} // namespace

namespace {

TEST(BrushWalk, CloneCopiesFromTheSourceOffset)
{
    WalkClockScope clock(1000);
    TStrokeParam param;
    param.size = 8;
    TBrushInfo brush;
    brush.sourceOffsetX = 10;
    brush.sourceOffsetY = 0;
    // Opaque blue from x = 28 on: the clone at x = 18..22 copies it.
    WalkLayer32 layer(48, 32);
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 28; x < 48; ++x) {
            layer.target.setPixel(x, y, 0xff0000ffu);
            layer.undo.setPixel(x, y, 0xff0000ffu);
        }
    }
    StrokeSmoother smoother;
    walkStroke(smoother, brush, {walkPoint(20, 16)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(CMangaBrushEngine::modeOffsetCopy);
    engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
    TRect out;
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(layer.target.getPixel32(20, 16), 0xff0000ffu);
    EXPECT_EQ(layer.target.getPixel32(10, 16), 0u);

    // 8 bits: in place.
    tolv::CImageTile<tolv::CImage8> target8;
    tolv::CImageTile<tolv::CImage8> undo8;
    target8.resize(48, 32);
    undo8.resize(48, 32);
    for (int32_t y = 0; y < 32; ++y) {
        for (int32_t x = 28; x < 48; ++x) {
            target8.setPixel(x, y, 150);
            undo8.setPixel(x, y, 150);
        }
    }
    layer.buffers.clear();
    walkStroke(smoother, brush, {walkPoint(20, 16)});
    CMangaBrushEngine engine8(nullptr);
    engine8.setKind(CMangaBrushEngine::modeOffsetCopy);
    engine8.bindTarget8(&target8, &undo8, &layer.buffers, nullptr);
    EXPECT_TRUE(engine8.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(target8.getPixel8(20, 16), 150);
    EXPECT_EQ(target8.getPixel8(10, 16), 0);
}

} // namespace

namespace {

// Secondary pattern images of two columns, anchored at the layer origin: even columns take the
// first pixel, odd ones the second, wherever the coverage reaches.
TEST(BrushWalk, PatternFillsTheCoverageWithThePattern)
{
    WalkClockScope clock(1000);
    TStrokeParam param;
    param.size = 8;
    TBrushInfo brush;
    brush.setKind(tolv::kBrushPattern);
    brush.params.value[0] = 0;
    brush.params.value[1] = 0;
    tolv::CImageTile<tolv::CImage32> pattern32;
    tolv::CImageTile<tolv::CImage8> pattern8;
    tolv::CImageTile<tolv::CImage1> pattern1;
    pattern32.resize(2, 1);
    pattern32.setPixel(0, 0, 0xffff0000u);
    pattern32.setPixel(1, 0, 0xff0000ffu);
    pattern8.resize(2, 1);
    pattern8.setPixel(0, 0, 200);
    pattern8.setPixel(1, 0, 50);
    pattern1.resize(2, 1);
    pattern1.setPixel(0, 0, 1);
    TRect out;

    WalkLayer32 layer(32, 32);
    StrokeSmoother smoother;
    walkStroke(smoother, brush, {walkPoint(16, 16)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushPattern);
    engine.setPatternImages(&pattern32, nullptr, nullptr);
    engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(layer.target.getPixel32(16, 16), 0xffff0000u);
    EXPECT_EQ(layer.target.getPixel32(17, 16), 0xff0000ffu);
    EXPECT_EQ(layer.target.getPixel32(2, 2), 0u);

    tolv::CImageTile<tolv::CImage8> target8;
    tolv::CImageTile<tolv::CImage8> undo8;
    target8.resize(32, 32);
    undo8.resize(32, 32);
    layer.buffers.clear();
    walkStroke(smoother, brush, {walkPoint(16, 16)});
    CMangaBrushEngine engine8(nullptr);
    engine8.setKind(tolv::kBrushPattern);
    engine8.setPatternImages(nullptr, &pattern8, nullptr);
    engine8.bindTarget8(&target8, &undo8, &layer.buffers, nullptr);
    EXPECT_TRUE(engine8.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(target8.getPixel8(16, 16), 200);
    EXPECT_EQ(target8.getPixel8(17, 16), 50);
    EXPECT_EQ(target8.getPixel8(2, 2), 0);

    // A set 1-bit layer: the light columns are cleared under the coverage.
    tolv::CImageTile<tolv::CImage1> target1;
    tolv::CImageTile<tolv::CImage1> undo1;
    target1.resize(32, 32);
    undo1.resize(32, 32);
    target1.fillAllTiles(1);
    undo1.fillAllTiles(1);
    layer.buffers.clear();
    walkStroke(smoother, brush, {walkPoint(16, 16)});
    CMangaBrushEngine engine1(nullptr);
    engine1.setKind(tolv::kBrushPattern);
    engine1.setPatternImages(nullptr, nullptr, &pattern1);
    engine1.bindTarget1(&target1, &undo1, &layer.buffers, nullptr);
    EXPECT_TRUE(engine1.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(target1.getPixel1(16, 16), 1);
    EXPECT_EQ(target1.getPixel1(17, 16), 0);
    EXPECT_EQ(target1.getPixel1(2, 2), 1);
}

} // namespace

namespace {

// A 10 x 10 tip, black in its middle 4 x 4, opaque white elsewhere.
void walkTip(tolv::TBrushTipSet& tips)
{
    tolv::CImage32 image(10, 10);
    image.fill(0xffffffffu);
    for (int32_t y = 3; y < 7; ++y) {
        for (int32_t x = 3; x < 7; ++x)
            image.setPixel(x, y, 0xff000000u);
    }
    ASSERT_TRUE(tips.setTip(&image, 0));
}

TEST(BrushWalk, BitmapAndScatterStampTheirTips)
{
    WalkClockScope clock(1000);
    tolv::TBrushTipSet tips;
    walkTip(tips);
    TStrokeParam param;
    param.size = 10; // the tip at scale 1
    param.foreground = 0xff0000ffu;

    // Ink-mask form, no rotation (rotate-with-stroke off, angle 50): the dark middle paints
    // the foreground, the white rim nothing.
    TBrushInfo bitmap;
    bitmap.setKind(tolv::kBrushBitmap);
    bitmap.tips = &tips;
    bitmap.params.value[1] = 0;
    bitmap.params.value[2] = 50;
    bitmap.params.value[3] = 0;
    bitmap.params.value[4] = 1;
    bitmap.params.value[5] = 0;
    bitmap.params.value[6] = 0;
    WalkLayer32 layer(40, 40);
    StrokeSmoother smoother;
    walkStroke(smoother, bitmap, {walkPoint(20, 20)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushBitmap);
    engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
    TRect out;
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(layer.target.getPixel32(20, 20), 0xff0000ffu);
    EXPECT_EQ(layer.target.getPixel32(16, 16), 0u);
    EXPECT_EQ(layer.target.getPixel32(2, 2), 0u);

    // Without a tip set nothing is drawn.
    TBrushInfo bare;
    bare.setKind(tolv::kBrushBitmap);
    WalkLayer32 empty(40, 40);
    walkStroke(smoother, bare, {walkPoint(20, 20)});
    CMangaBrushEngine none(nullptr);
    none.setKind(tolv::kBrushBitmap);
    none.bindTarget32(&empty.target, &empty.undo, &empty.buffers, nullptr);
    EXPECT_FALSE(none.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(empty.target.allocatedTileCount(), 0);

    // 1-bit: the dark middle sets bits.
    tolv::CImageTile<tolv::CImage1> target1;
    tolv::CImageTile<tolv::CImage1> undo1;
    target1.resize(40, 40);
    undo1.resize(40, 40);
    walkStroke(smoother, bitmap, {walkPoint(20, 20)});
    CMangaBrushEngine engine1(nullptr);
    engine1.setKind(tolv::kBrushBitmap);
    engine1.bindTarget1(&target1, &undo1, &layer.buffers, nullptr);
    EXPECT_TRUE(engine1.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(target1.getPixel1(20, 20), 1);
    EXPECT_EQ(target1.getPixel1(2, 2), 0);

    // Scatter: strength 100 gives 115 particles per diameter of stroke; a stroke of 40 pixels
    // puts some down near the line and none far from it.
    TBrushInfo scatter;
    scatter.setKind(tolv::kBrushScatter);
    scatter.tips = &tips;
    scatter.params.value[0] = 100;
    scatter.params.value[1] = 100;
    scatter.params.value[2] = 0;
    scatter.params.value[3] = 0;
    scatter.params.value[4] = 50;
    scatter.params.value[5] = 0;
    scatter.params.value[6] = 1;
    scatter.params.value[7] = 0;
    scatter.params.value[8] = 0;
    WalkLayer32 scattered(60, 40);
    walkStroke(smoother, scatter, {walkPoint(10, 20), walkPoint(50, 20)});
    CMangaBrushEngine scatterEngine(nullptr);
    scatterEngine.setKind(tolv::kBrushScatter);
    scatterEngine.bindTarget32(&scattered.target, &scattered.undo, &scattered.buffers, nullptr);
    EXPECT_TRUE(scatterEngine.drawSegment(smoother, out, param, 0, 1));
    int32_t painted = 0;
    for (int32_t x = 0; x < 60; ++x)
        painted += scattered.target.getPixel32(x, 20) != 0;
    EXPECT_GT(painted, 0);
    EXPECT_EQ(scattered.target.getPixel32(30, 1), 0u);
}

} // namespace

namespace {

TEST(BrushWalk, WatercolourTipsPaintTheirPaint)
{
    WalkClockScope clock(1000);
    tolv::TBrushTipSet tips;
    walkTip(tips);
    TStrokeParam param;
    param.size = 10;
    param.foreground = 0xff0000ffu;
    for (const uint32_t kind : {uint32_t(tolv::kBrushBitmapWaterColor), uint32_t(tolv::kBrushScatterWaterColor)}) {
        TBrushInfo brush;
        brush.setKind(kind);
        brush.tips = &tips;
        for (int32_t& v : brush.params.value)
            v = 0;
        brush.params.value[2] = 50; // no turn for the bitmap kind
        brush.params.value[4] = 50; // no turn for the scatter kind
        if (kind == tolv::kBrushScatterWaterColor) {
            brush.params.value[0] = 100; // density
            brush.params.value[1] = 100; // particle size
        }
        WalkLayer32 layer(60, 40);
        StrokeSmoother smoother;
        walkStroke(smoother, brush, {walkPoint(10, 20), walkPoint(50, 20)});
        CMangaBrushEngine engine(nullptr);
        engine.setKind(int32_t(kind));
        engine.bindTarget32(&layer.target, &layer.undo, &layer.buffers, nullptr);
        TRect out;
        EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1)) << kind;
        // Over a transparent layer the paint is the brush colour; nothing lands far away.
        int32_t painted = 0;
        for (int32_t x = 0; x < 60; ++x) {
            const uint32_t c = layer.target.getPixel32(x, 20);
            if (c != 0) {
                ++painted;
                EXPECT_EQ(c & 0xffffffu, 0x0000ffu) << kind << " x " << x;
            }
        }
        EXPECT_GT(painted, 0) << kind;
        EXPECT_EQ(layer.target.getPixel32(30, 1), 0u) << kind;
    }
}

} // namespace

namespace {

TEST(BrushWalk, RibbonDrawsFromItsThirdPosition)
{
    WalkClockScope clock(1000);
    tolv::TBrushTipSet tips;
    walkTip(tips);
    TStrokeParam param;
    param.size = 10;
    param.foreground = 0xff000000u;
    TBrushInfo brush;
    brush.setKind(tolv::kBrushRibbon);
    brush.tips = &tips;
    for (int32_t& v : brush.params.value)
        v = 0;
    brush.params.value[4] = 1; // repeat

    // Two dab positions are not enough: nothing reaches the layer.
    tolv::CImageTile<tolv::CImage8> target8;
    tolv::CImageTile<tolv::CImage8> undo8;
    tolv::CMangaStrokeBuffers buffers;
    target8.resize(80, 40);
    undo8.resize(80, 40);
    buffers.resize(80, 40);
    StrokeSmoother smoother;
    walkStroke(smoother, brush, {walkPoint(10, 20), walkPoint(11, 20)});
    CMangaBrushEngine engine(nullptr);
    engine.setKind(tolv::kBrushRibbon);
    engine.bindTarget8(&target8, &undo8, &buffers, nullptr);
    TRect out;
    engine.drawSegment(smoother, out, param, 0, 1);
    EXPECT_EQ(target8.allocatedTileCount(), 0);

    // A long stroke maps the tip's dark middle along the ribbon.
    walkStroke(smoother, brush, {walkPoint(10, 20), walkPoint(70, 20)});
    buffers.clear();
    EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
    int32_t inked = 0;
    for (int32_t x = 10; x < 70; ++x)
        inked += target8.getPixel8(x, 20) > 0;
    EXPECT_GT(inked, 0);
    EXPECT_EQ(target8.getPixel8(40, 2), 0);

    // Without tips nothing is drawn.
    TBrushInfo bare;
    bare.setKind(tolv::kBrushRibbon);
    walkStroke(smoother, bare, {walkPoint(10, 20), walkPoint(70, 20)});
    tolv::CImageTile<tolv::CImage8> empty;
    tolv::CImageTile<tolv::CImage8> emptyUndo;
    empty.resize(80, 40);
    emptyUndo.resize(80, 40);
    buffers.clear();
    CMangaBrushEngine none(nullptr);
    none.setKind(tolv::kBrushRibbon);
    none.bindTarget8(&empty, &emptyUndo, &buffers, nullptr);
    EXPECT_FALSE(none.drawSegment(smoother, out, param, 0, 1));
    EXPECT_EQ(empty.allocatedTileCount(), 0);
}

} // namespace

namespace {

// Two tips, white then black: the ribbon inks only where it maps the black one. Repeating, the
// black tip comes back at the end of a long stroke; one cycle stops after it.
TEST(BrushWalk, RibbonRunsThroughSeveralTips)
{
    WalkClockScope clock(1000);
    tolv::TBrushTipSet tips;
    tolv::CImage32 white(10, 10);
    white.fill(0xffffffffu);
    tolv::CImage32 black(10, 10);
    black.fill(0xff000000u);
    ASSERT_TRUE(tips.setTip(&white, 0));
    ASSERT_TRUE(tips.setTip(&black, 1));
    TStrokeParam param;
    param.size = 10;
    param.foreground = 0xff000000u;
    int32_t inkAtEnd[2] = {};
    int32_t inkTotal[2] = {};
    for (const int32_t oneCycle : {0, 1}) {
        TBrushInfo brush;
        brush.setKind(tolv::kBrushRibbon);
        brush.tips = &tips;
        for (int32_t& v : brush.params.value)
            v = 0;
        brush.params.value[3] = oneCycle;
        brush.params.value[4] = 1 - oneCycle; // repeat
        tolv::CImageTile<tolv::CImage8> target;
        tolv::CImageTile<tolv::CImage8> undo;
        tolv::CMangaStrokeBuffers buffers;
        target.resize(200, 40);
        undo.resize(200, 40);
        buffers.resize(200, 40);
        StrokeSmoother smoother;
        walkStroke(smoother, brush, {walkPoint(10, 20), walkPoint(190, 20)});
        CMangaBrushEngine engine(nullptr);
        engine.setKind(tolv::kBrushRibbon);
        engine.bindTarget8(&target, &undo, &buffers, nullptr);
        TRect out;
        engine.drawSegment(smoother, out, param, 0, 1);
        for (int32_t x = 0; x < 200; ++x) {
            const bool ink = target.getPixel8(x, 20) > 0;
            inkTotal[oneCycle] += ink;
            inkAtEnd[oneCycle] += ink && x >= 150;
        }
    }
    EXPECT_GT(inkTotal[0], 0);
    EXPECT_GT(inkAtEnd[0], 0);
    EXPECT_GT(inkTotal[1], 0);
    EXPECT_EQ(inkAtEnd[1], 0);
}

} // namespace
