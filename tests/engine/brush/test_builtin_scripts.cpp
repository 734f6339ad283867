/*
 * Runs the built-in brush scripts through the engine and checks them at two levels: the brush
 * settings a refresh yields, and the pixels a straight stroke leaves. One table of expected
 * settings drives the refresh test and also supplies the script names for the 8-bit and 1-bit
 * test. The 32-bit tests go through a helper that paints its whole stroke on construction and is
 * only read afterwards. The script folder and the label language are set through free functions
 * and outlive a single brush, so the tests set the folder before refreshing, and the language is
 * put back after use.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/brush/manga_brush_engine.h"
#include "engine/brush/script_language.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/script/script_folder.h"

namespace {

using tolv::CImage32;
using tolv::CImageTile;

// The centre of the layer, (100, 50), is both the base point and a point on the strokes' row. A
// pixel 35 right of it, (135, 50), quarter-turns to (100, 85) and (100, 15), which still lie
// inside the height of 100.
constexpr int32_t kLayerWidth = 200;
constexpr int32_t kLayerHeight = 100;

// Filled by position in the table below as label, min, max, value; the last three share a type, so
// reordering these fields would compile and silently change what is expected.
struct TParamExpected {
    const char16_t* label;
    int32_t min;
    int32_t max;
    int32_t value;
};

// What refreshing the brush from the script must give: its parameters, size, ratio and base use.
struct TScriptExpected {
    const char16_t* file;
    std::vector<TParamExpected> params;
    double size;
    double ratio;
    // 1 for the three symm_ scripts, which mirror or turn the stroke about the base point, and 0
    // for the others.
    int32_t useBase;
};

const std::vector<TScriptExpected>& builtInScripts()
{
    // The order of the parameters matters: the refresh test compares them slot by slot, and the
    // stroke tests override them by index. In kesv_marupen.bs, for example, index 2 is the number
    // of lines and index 3 their distance.
    static const std::vector<TScriptExpected> expectations = {
        {u"kesv_gpen.bs", {{u"Opacity by Pressure", 0, 1, 0}, {u"Ooze", 0, 5, 3}}, 15, 0, 0},
        {u"kesv_marupen.bs",
         {{u"Opacity by Pressure", 0, 1, 0},
          {u"Ooze", 0, 5, 3},
          {u"Number of lines", 0, 5, 0},
          {u"Distances of lines", 0, 100, 20}},
         5,
         0,
         0},
        {u"analog.bs", {{u"Ink", 0, 100, 80}, {u"Scratchy", 0, 100, 0}, {u"Opacity by Pressure", 0, 1, 0}}, 15, 0, 0},
        {u"marker.bs", {{u"Angle", 0, 100, 0}, {u"Opacity by Pressure", 0, 1, 0}}, 10, 0, 0},
        {u"moco.bs", {{u"Opacity by Pressure", 0, 1, 0}}, 20, 0.2, 0},
        {u"mizutama.bs", {{u"Interval", 10, 100, 36}, {u"Num", 2, 100, 8}}, 10, 0, 0},
        {u"kakeami.bs", {}, 50, 0.8, 0},
        {u"thorn.bs",
         {{u"Density", 5, 100, 20}, {u"Color Random", 0, 100, 40}, {u"Opacity by Pressure", 0, 1, 1}},
         50,
         0.5,
         0},
        {u"symm_rot.bs", {{u"Number of Lines", 2, 32, 5}, {u"Opacity by Pressure", 0, 1, 0}}, 10, 0, 1},
        {u"symm_rot2.bs", {{u"Number of Lines", 2, 32, 5}, {u"Opacity by Pressure", 0, 1, 0}}, 10, 0, 1},
        {u"symm_x.bs", {{u"Opacity by Pressure", 0, 1, 0}}, 10, 0, 1},
    };
    return expectations;
}

TEST(BuiltInScripts, RefreshGivesTheirParametersSizesAndBaseUse)
{
    tolv::setBrushScriptFolder(u"");
    for (const TScriptExpected& script : builtInScripts()) {
        tolv::TBrushInfo brush;
        brush.setKind(tolv::kBrushScript);
        brush.scriptFile = script.file;
        EXPECT_EQ(tolv::refreshScriptBrush(brush, true), "");
        // Narrows the UTF-16 file name one unit at a time for use in failure messages, which works
        // because these names are plain ASCII.
        const std::string name(script.file, script.file + std::u16string(script.file).size());
        // An assertion rather than an expectation, because the loop below indexes the brush by the
        // expected count. A mismatch ends the whole test, so the remaining scripts and the
        // Japanese labels go unchecked.
        ASSERT_EQ(brush.params.count, int32_t(script.params.size())) << name;
        for (size_t i = 0; i < script.params.size(); ++i) {
            EXPECT_EQ(brush.params.label[i], script.params[i].label) << name << " " << i;
            EXPECT_EQ(brush.params.min[i], script.params[i].min) << name << " " << i;
            EXPECT_EQ(brush.params.max[i], script.params[i].max) << name << " " << i;
            EXPECT_EQ(brush.params.value[i], script.params[i].value) << name << " " << i;
        }
        EXPECT_EQ(brush.size, script.size) << name;
        // Ratios such as 0.2 and 0.8 have no exact binary form, so this comparison allows a few
        // units of rounding, while the sizes are whole numbers and compare exactly.
        EXPECT_DOUBLE_EQ(brush.minR, script.ratio) << name;
        EXPECT_EQ(brush.useBase, script.useBase) << name;
    }
    // The Japanese labels under a Japanese interface.
    tolv::setScriptLanguage("ja");
    tolv::TBrushInfo pen;
    pen.setKind(tolv::kBrushScript);
    pen.scriptFile = u"kesv_marupen.bs";
    tolv::refreshScriptBrush(pen, true);
    // English returns before the labels are compared: they were chosen during the refresh and stay
    // Japanese in the brush. Leaving the language switched would affect later refreshes in the
    // same process.
    tolv::setScriptLanguage("en");
    EXPECT_EQ(pen.params.label[1], u"滲み");
    EXPECT_EQ(pen.params.label[3], u"平行線間隔");
}

// One stroke of a built-in script at size 10 and full pressure along y = 50 on a 200 x 100
// layer, with the base point at (100, 50); the layer afterwards.
class ScriptStroke {
public:
    // Each pair in params is a parameter index and the value to put there; parameters not named
    // keep what the refresh gave them. x0 and x1 are the ends of the stroke.
    ScriptStroke(const char16_t* file, std::vector<std::pair<int32_t, int32_t>> params, double x0, double x1,
                 uint32_t foreground = 0xff000000u, uint32_t background = 0xffffffffu)
    {
        tolv::setBrushScriptFolder(u"");
        brush_.setKind(tolv::kBrushScript);
        brush_.scriptFile = file;
        tolv::refreshScriptBrush(brush_, true);
        // Overrides come after the refresh, which fills in the values and the size itself. Indices
        // are not checked here, so they must fit the script's parameter list.
        for (const auto& [index, value] : params)
            brush_.params.value[index] = value;
        brush_.size = 10;
        target_.resize(kLayerWidth, kLayerHeight);
        undo_.resize(kLayerWidth, kLayerHeight);
        buffers_.resize(kLayerWidth, kLayerHeight);
        // The smoother and the engine hold pointers to the brush, layers and buffers. Both are
        // locals of the constructor, so the members they point to outlive them.
        tolv::StrokeSmoother smoother;
        smoother.setBrush(&brush_);
        smoother.curveMode = tolv::StrokeSmoother::curveStraight;
        tolv::TStrokePoint a;
        a.x = x0;
        a.y = 50;
        a.pressure = 1;
        // Copying the first point keeps y and pressure equal, so the stroke is horizontal with
        // constant pressure.
        tolv::TStrokePoint b = a;
        b.x = x1;
        smoother.addPoint(a, 1.0, true, false);
        smoother.addPoint(b, 1.0, true, false);
        tolv::CMangaBrushEngine engine(nullptr);
        engine.setKind(tolv::kBrushScript);
        engine.setCanvasInfo(kLayerWidth, kLayerHeight, 350, 0);
        // The base point has to be in place before drawing, since the symmetry scripts place their
        // copies around it.
        engine.scriptState().baseX = 100;
        engine.scriptState().baseY = 50;
        engine.bindTarget32(&target_, &undo_, &buffers_, nullptr);
        tolv::TStrokeParam param;
        param.size = 10;
        param.foreground = foreground;
        param.background = background;
        tolv::TRect out;
        engine.drawSegment(smoother, out, param, 0, 1);
        engine.callScriptLast(smoother, param, x1, 50, 1);
        // Read after both the drawing and the closing call, and copied because the engine ends
        // with the constructor.
        error_ = engine.errorText();
    }

    uint32_t alpha(int32_t x, int32_t y) const { return target_.getPixel32(x, y) >> 24; }
    const std::string& error() const { return error_; }
    // Every painted pixel passes the test.
    bool allPainted(const std::function<bool(int32_t, int32_t, uint32_t)>& test, int32_t& painted) const
    {
        // Counts painted pixels up to and including the first that fails. A blank layer returns
        // true with a count of 0, so callers must also check the count.
        painted = 0;
        for (int32_t y = 0; y < kLayerHeight; ++y)
            for (int32_t x = 0; x < kLayerWidth; ++x) {
                const uint32_t pixel = target_.getPixel32(x, y);
                if (pixel >> 24 == 0)
                    continue;
                ++painted;
                if (!test(x, y, pixel))
                    return false;
            }
        return true;
    }

private:
    tolv::TBrushInfo brush_;
    CImageTile<CImage32> target_;
    CImageTile<CImage32> undo_;
    tolv::CMangaStrokeBuffers buffers_;
    std::string error_;
};

// Points that must be painted and points that must stay empty after the stroke.
TEST(BuiltInScripts, StrokesPaintWhereTheirShapesLie)
{
    struct TPoint {
        int32_t x;
        int32_t y;
    };
    // Expected points follow from the geometry. For three-fold turns, (135, 50) lies 35 from the
    // base point; turned by 120 degrees it lands at (100 - 17.5, 50 + 30.3), about (82, 80).
    // Mirroring that across x = 100 gives about (118, 80), which only the kaleidoscope paints.
    const struct {
        const char16_t* file;
        std::vector<std::pair<int32_t, int32_t>> params;
        double x0;
        double x1;
        std::vector<TPoint> painted;
        // Picked to catch ink of the wrong shape. In the four-fold case (120, 80) is about 36 from
        // the base point, within the 20 to 50 the arms span, so it stays empty only if the ink
        // lies on the arms and not on a ring.
        std::vector<TPoint> empty;
    } cases[] = {
        // Ooze off: round dabs of diameter 10 along the line.
        {u"kesv_gpen.bs", {{1, 0}}, 40, 160, {{100, 50}, {60, 52}}, {{100, 60}, {100, 40}, {20, 50}}},
        // Three lines 20 apart across the stroke.
        {u"kesv_marupen.bs",
         {{1, 0}, {2, 3}, {3, 20}},
         40,
         160,
         {{100, 30}, {100, 50}, {100, 70}},
         {{100, 40}, {100, 60}, {100, 85}}},
        // Full ink, no scratching: stamps at most half the width across.
        {u"analog.bs", {{0, 100}, {1, 0}}, 40, 160, {{100, 50}, {120, 50}}, {{100, 60}, {100, 40}}},
        {u"marker.bs", {}, 40, 160, {{100, 50}}, {{100, 58}, {100, 42}}},
        {u"moco.bs", {}, 40, 160, {{100, 50}}, {{100, 60}, {100, 40}}},
        // Dots 36 apart from the first point (40, 50); the next row 31.18 lower, shifted by 18.
        {u"mizutama.bs", {}, 40, 160, {{40, 50}, {76, 50}, {112, 50}, {94, 81}}, {{58, 50}, {94, 50}, {76, 81}}},
        // Four-fold turns of a stroke right of the base point (100, 50).
        {u"symm_rot.bs",
         {{0, 4}},
         120,
         150,
         {{135, 50}, {100, 85}, {100, 15}, {65, 50}},
         {{100, 50}, {120, 80}, {80, 20}}},
        // Three-fold turns reach (82.5, 80.3) but not the mirror side of the stroke...
        {u"symm_rot.bs", {{0, 3}}, 120, 150, {{135, 50}, {82, 80}, {82, 20}}, {{65, 50}}},
        // ... which the kaleidoscope adds.
        {u"symm_rot2.bs", {{0, 3}}, 120, 150, {{135, 50}, {82, 80}, {82, 20}, {65, 50}, {118, 80}}, {{100, 50}}},
        {u"symm_x.bs", {}, 120, 150, {{135, 50}, {65, 50}}, {{100, 50}, {135, 70}}},
    };
    for (const auto& c : cases) {
        const std::string name(c.file, c.file + std::u16string(c.file).size());
        ScriptStroke stroke(c.file, c.params, c.x0, c.x1);
        EXPECT_EQ(stroke.error(), "") << name;
        for (const TPoint& p : c.painted)
            EXPECT_GT(stroke.alpha(p.x, p.y), 0u) << name << " at " << p.x << ", " << p.y;
        for (const TPoint& p : c.empty)
            EXPECT_EQ(stroke.alpha(p.x, p.y), 0u) << name << " at " << p.x << ", " << p.y;
    }
}

TEST(BuiltInScripts, HatchingAndThornsStayAroundTheStroke)
{
    // Cross-hatching of a size-10 pen: spindles within the pen's width of the line.
    ScriptStroke hatch(u"kakeami.bs", {}, 40, 160);
    int32_t painted = 0;
    EXPECT_TRUE(hatch.allPainted(
        [](int32_t x, int32_t y, uint32_t) { return std::abs(y - 50) <= 8 && x >= 30 && x <= 170; }, painted));
    // The position test would pass on a blank layer; this count rules that out.
    EXPECT_GT(painted, 100);

    // Thorns between red and blue: never any green, never beyond half the width plus the edge.
    ScriptStroke thorns(u"thorn.bs", {{1, 100}}, 40, 160, 0xffff0000u, 0xff0000ffu);
    EXPECT_TRUE(thorns.allPainted(
        [](int32_t, int32_t y, uint32_t pixel) { return ((pixel >> 8) & 0xff) == 0 && std::abs(y - 50) <= 7; },
        painted));
    EXPECT_GT(painted, 50);
}

// Every built-in script on 8-bit and 1-bit layers: ink near the stroke, none far from it.
TEST(BuiltInScripts, EveryScriptPaintsEveryDepth)
{
    tolv::setBrushScriptFolder(u"");
    for (const TScriptExpected& script : builtInScripts()) {
        const std::string name(script.file, script.file + std::u16string(script.file).size());
        for (const int32_t depth : {8, 1}) {
            tolv::TBrushInfo brush;
            brush.setKind(tolv::kBrushScript);
            brush.scriptFile = script.file;
            tolv::refreshScriptBrush(brush, true);
            brush.size = 10;
            // Both pairs of layers are declared on each pass, but only the pair matching the depth
            // is sized and bound below.
            CImageTile<tolv::CImage8> target8;
            CImageTile<tolv::CImage8> undo8;
            CImageTile<tolv::CImage1> target1;
            CImageTile<tolv::CImage1> undo1;
            tolv::CMangaStrokeBuffers buffers;
            buffers.resize(kLayerWidth, kLayerHeight);
            tolv::StrokeSmoother smoother;
            smoother.setBrush(&brush);
            smoother.curveMode = tolv::StrokeSmoother::curveStraight;
            tolv::TStrokePoint a;
            // The stroke runs right of the base point at x = 100, so for the symmetry scripts too
            // the row sampled below holds the stroke itself.
            a.x = 120;
            a.y = 50;
            a.pressure = 1;
            tolv::TStrokePoint b = a;
            b.x = 150;
            smoother.addPoint(a, 1.0, true, false);
            smoother.addPoint(b, 1.0, true, false);
            tolv::CMangaBrushEngine engine(nullptr);
            engine.setKind(tolv::kBrushScript);
            engine.setCanvasInfo(kLayerWidth, kLayerHeight, 350, 0);
            engine.scriptState().baseX = 100;
            engine.scriptState().baseY = 50;
            if (depth == 8) {
                target8.resize(kLayerWidth, kLayerHeight);
                undo8.resize(kLayerWidth, kLayerHeight);
                engine.bindTarget8(&target8, &undo8, &buffers, nullptr);
            } else {
                target1.resize(kLayerWidth, kLayerHeight);
                undo1.resize(kLayerWidth, kLayerHeight);
                engine.bindTarget1(&target1, &undo1, &buffers, nullptr);
            }
            tolv::TStrokeParam param;
            param.size = 10;
            tolv::TRect out;
            engine.drawSegment(smoother, out, param, 0, 1);
            engine.callScriptLast(smoother, param, 150, 50, 1);
            EXPECT_EQ(engine.errorText(), "") << name << " " << depth;
            // Reads the layer bound for this depth; any non-zero value counts as ink, however
            // faint.
            const auto ink = [&](int32_t x, int32_t y) {
                return depth == 8 ? target8.getPixel8(x, y) > 0 : target1.getPixel1(x, y) > 0;
            };
            // Sums over the row instead of probing one pixel, because some scripts leave gaps. The
            // dots of mizutama.bs are 36 apart, so from 120 the next would fall at 156, past the
            // stroke's end, leaving (135, 50) bare.
            int32_t near = 0;
            for (int32_t x = 118; x < 151; ++x)
                near += ink(x, 50);
            EXPECT_GT(near, 0) << name << " " << depth;
            // This pixel is about 57 from the base point, while the stroke reaches 50 plus half
            // its width of 10, so no turned or mirrored copy gets there.
            EXPECT_FALSE(ink(135, 5)) << name << " " << depth;
        }
    }
}

} // namespace
