#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

extern "C" {
#include <lua.h>
}

#include "engine/brush/manga_brush_engine.h"
#include "engine/brush/script_host.h"
#include "engine/brush/script_language.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/script/script_folder.h"
#include "tests/support/stepped_clock.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaBrushEngine;

constexpr int32_t kSide = 64;

// An engine with a loaded empty script over a layer of the given depth (64 x 64 unless told) and the
// limits given; chunks run in the script's state through run().
tolv::CLuaSandbox::TLimits hostBenchLimits()
{
    tolv::CLuaSandbox::TLimits limits;
    limits.budgetMsec = 200;
    limits.memoryBytes = 16u << 20;
    return limits;
}

class HostBench {
public:
    explicit HostBench(int32_t depth, bool withSelection = false, int32_t offset = 0, int32_t layerSide = kSide,
                       const tolv::CLuaSandbox::TLimits& limits = hostBenchLimits())
    {
        tolv::setBrushScriptFolder(dir_.path().toStdU16String());
        QFile file(dir_.path() + "/host.bs");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x = 1\n");
        file.close();
        brush_.setKind(tolv::kBrushScript);
        brush_.scriptFile = u"host.bs";
        for (int32_t i = 0; i < 10; ++i)
            brush_.params.value[i] = 11 * (i + 1);
        smoother_.setBrush(&brush_);
        const int32_t side = layerSide + offset;
        buffers_.resize(side, side);
        selection_.resize(side, side);
        CImageTile<CImage8>* mask = withSelection ? &selection_ : nullptr;
        if (depth == 32) {
            target32_.resize(layerSide, layerSide);
            undo32_.resize(layerSide, layerSide);
            engine_.bindTarget32(&target32_, &undo32_, &buffers_, mask);
        } else if (depth == 8) {
            target8_.resize(layerSide, layerSide);
            undo8_.resize(layerSide, layerSide);
            engine_.bindTarget8(&target8_, &undo8_, &buffers_, mask);
        } else {
            target1_.resize(layerSide, layerSide);
            undo1_.resize(layerSide, layerSide);
            engine_.bindTarget1(&target1_, &undo1_, &buffers_, mask);
        }
        engine_.setBufferOffset(offset, offset);
        engine_.setScriptLimits(limits);
        engine_.setKind(tolv::kBrushScript);
        engine_.loadScript(smoother_);
        EXPECT_TRUE(engine_.scriptLoaded()) << engine_.errorText();
    }
    ~HostBench() { tolv::setBrushScriptFolder(u""); }

    // Runs the chunk; its numeric results, or the error text.
    bool run(const std::string& source, std::vector<double>* results = nullptr, std::string* error = nullptr)
    {
        std::string message;
        const bool ok = engine_.sandbox().run(source, "chunk", message);
        if (error)
            *error = message;
        // The chunk's results are the whole stack until the next run.
        lua_State* state = engine_.sandbox().state();
        for (int i = 1; ok && results && i <= lua_gettop(state); ++i)
            results->push_back(lua_tonumber(state, i));
        return ok;
    }

    CMangaBrushEngine& engine() { return engine_; }
    void reload() { engine_.loadScript(smoother_); }
    CImageTile<CImage32>& target32() { return target32_; }
    CImageTile<CImage32>& undo32() { return undo32_; }
    CImageTile<CImage8>& target8() { return target8_; }
    CImageTile<CImage1>& target1() { return target1_; }
    CImageTile<CImage8>& selection() { return selection_; }
    CImageTile<CImage8>& coverage() { return buffers_.coverage8(); }

private:
    QTemporaryDir dir_;
    tolv::TBrushInfo brush_;
    tolv::StrokeSmoother smoother_;
    tolv::CMangaStrokeBuffers buffers_;
    CImageTile<CImage32> target32_;
    CImageTile<CImage32> undo32_;
    CImageTile<CImage8> target8_;
    CImageTile<CImage8> undo8_;
    CImageTile<CImage1> target1_;
    CImageTile<CImage1> undo1_;
    CImageTile<CImage8> selection_;
    CMangaBrushEngine engine_{nullptr};
};

TEST(ScriptHost, EveryFunctionIsRegisteredUnderItsName)
{
    const char* names[] = {"bs_param1",
                           "bs_param2",
                           "bs_param3",
                           "bs_param4",
                           "bs_param5",
                           "bs_param6",
                           "bs_param7",
                           "bs_param8",
                           "bs_param9",
                           "bs_param10",
                           "bs_setmode",
                           "bs_preview",
                           "bs_lang",
                           "bs_canvas_width",
                           "bs_canvas_height",
                           "bs_canvas_dpi",
                           "bs_canvas_angle",
                           "bs_width",
                           "bs_width_max",
                           "bs_width_min",
                           "bs_opaque",
                           "bs_opacity",
                           "bs_distance",
                           "bs_grand",
                           "bs_atan",
                           "bs_rotate",
                           "bs_ms",
                           "bs_count",
                           "bs_base",
                           "bs_fore",
                           "bs_bg",
                           "bs_forebg",
                           "bs_pixel_get",
                           "bs_pixel_get_alpha",
                           "bs_pixel_set",
                           "bs_rect",
                           "bs_ellipse",
                           "bs_air",
                           "bs_dir",
                           "bs_normal",
                           "bs_polygon",
                           "bs_polygon_move",
                           "bs_polygon_move_center",
                           "bs_polygon_rotate",
                           "bs_polygon_mul",
                           "bs_polygon_region",
                           "bs_polygon_clear",
                           "bs_bezier_begin",
                           "bs_bezier_m",
                           "bs_bezier_c",
                           "bs_bezier_v",
                           "bs_bezier_y",
                           "bs_bezier_l",
                           "bs_bezier_move",
                           "bs_bezier_move_center",
                           "bs_bezier_rotate",
                           "bs_bezier_mul",
                           "bs_bezier_region",
                           "bs_bezier_clear",
                           "bs_fill",
                           "bs_noise",
                           "bs_reset"};
    ASSERT_EQ(std::size(names), size_t(62));
    HostBench bench(32);
    for (const char* name : names) {
        ASSERT_TRUE(bench.run(std::string("return ") + name));
        EXPECT_TRUE(lua_iscfunction(bench.engine().sandbox().state(), 1)) << name;
    }
    EXPECT_EQ(tolv::CMangaBrushScriptHost::functionName(62), nullptr);
}

// Stroke state, arithmetic and argument conventions: each chunk's results by hand.
TEST(ScriptHost, FunctionsAnswerByTheirConventions)
{
    HostBench bench(32, false, 10);
    CMangaBrushEngine& engine = bench.engine();
    engine.setCanvasInfo(640, 480, 350, 0.25);
    tolv::TScriptStrokeState& script = engine.scriptState();
    script.foreground = 0xffff0000u;
    script.background = 0xff0000ffu;
    script.width = 12;
    script.maximumWidth = 20;
    script.minimumWidth = 4;
    script.opacity = 0.75;
    script.strokeCounter = 3;
    script.directionX = 0.6;
    script.directionY = 0.8;
    script.normalX = -0.8;
    script.normalY = 0.6;
    const double pi = std::numbers::pi;
    const struct {
        const char* source;
        std::vector<double> expected;
    } cases[] = {
        {"return bs_param1(), bs_param9(), bs_param10()", {11, 99, 110}},
        {"return bs_canvas_width(), bs_canvas_height(), bs_canvas_dpi(), bs_canvas_angle()", {640, 480, 350, 0.25}},
        {"return bs_width(), bs_width_max(), bs_width_min(), bs_opaque(), bs_opacity()", {12, 20, 4, 0.75, 0.75}},
        {"return bs_count()", {3}},
        {"return bs_dir()", {0.6, 0.8}},
        {"return bs_normal()", {-0.8, 0.6}},
        {"return bs_distance(3, 4)", {5}},
        // Extra values in front are ignored; a missing one shifts the mapping.
        {"return bs_distance(100, 3, 4)", {5}},
        {"return bs_distance(4)", {4}},
        {"return bs_distance('x', 3)", {3}},
        {"return bs_distance(0/0, 3)", {3}},
        {"return bs_distance(1/0, 0)", {1e12}},
        {"return bs_atan(0, 0), bs_atan(0, 3), bs_atan(0, -3), bs_atan(-1, 0)", {0, pi / 2, -pi / 2, pi}},
        {"return bs_rotate(2, 0, math.pi / 2)", {0, 2}},
        {"return bs_grand(5, 0)", {5}},
        {"return bs_fore()", {255, 0, 0}},
        {"return bs_bg()", {0, 0, 255}},
        {"return bs_forebg(1)", {255, 0, 0}},
        {"return bs_forebg(0)", {0, 0, 255}},
        {"return bs_forebg(7)", {255, 0, 0}},
        {"return bs_base()", {-1, -1}},
        {"return bs_polygon_region()", {0, 0, -1, -1}},
        {"bs_polygon(0, 0) bs_polygon(4, 1) bs_polygon(2, 5) return bs_polygon_region()", {0, 0, 4, 5}},
        {"bs_polygon_move(1, 2) return bs_polygon_region()", {1, 2, 4, 5}},
        {"bs_polygon_mul(2, -1) return bs_polygon_region()", {2, -7, 8, 5}},
        {"bs_polygon_clear() bs_polygon(2, 2) bs_polygon(4, 6) bs_polygon_move_center() return bs_polygon_region()",
         {-1, -2, 2, 4}},
        {"bs_polygon_clear() return bs_bezier_region()", {0, 0, -1, -1}},
        {"bs_bezier_begin(1, 1) bs_bezier_c(0, 5, 8, 2, 4, 4) return bs_bezier_region()", {0, 1, 8, 4}},
        {"bs_bezier_move(1, 1) return bs_bezier_region()", {1, 2, 8, 4}},
        {"bs_bezier_clear() return bs_bezier_region()", {0, 0, -1, -1}},
        // Octaves at or below 0 count as one (no 0 / 0); a huge count is held.
        {"return bs_noise(1.5, 2.5, 0.5, 0, 0.5, 0) == bs_noise(1.5, 2.5, 0.5, 1, 0.5, 0)", {1}},
        {"local v = bs_noise(1.5, 2.5, 0.5, 1e9, -3, 1e12) return v == v", {1}},
    };
    for (const auto& c : cases) {
        std::vector<double> results;
        std::string error;
        // Comparisons come back as booleans: map them to 1 / 0.
        std::string source = c.source;
        if (source.find("==") != std::string::npos)
            source = "return (function() " + source + " end)() and 1 or 0";
        ASSERT_TRUE(bench.run(source, &results, &error)) << c.source << ": " << error;
        ASSERT_EQ(results.size(), c.expected.size()) << c.source;
        for (size_t i = 0; i < results.size(); ++i)
            EXPECT_NEAR(results[i], c.expected[i], 1e-9) << c.source << " #" << i;
    }

    // A mid grey from white over black: opacity int(0.5 x 255) = 127.
    script.foreground = 0xffffffffu;
    script.background = 0xff000000u;
    std::vector<double> grey;
    ASSERT_TRUE(bench.run("return bs_forebg(0.5)", &grey));
    for (double v : grey)
        EXPECT_NEAR(v, 127, 1);

    // The base point: unset only when both are -1; otherwise minus the offset.
    const struct {
        double x;
        double y;
        std::vector<double> expected;
    } bases[] = {{-1, 5, {-11, -5}}, {30, 40, {20, 30}}, {-1, -1, {-1, -1}}};
    for (const auto& b : bases) {
        script.baseX = b.x;
        script.baseY = b.y;
        script.offsetX = 10;
        script.offsetY = 10;
        std::vector<double> results;
        ASSERT_TRUE(bench.run("return bs_base()", &results));
        EXPECT_EQ(results, b.expected);
    }

    lua_State* state = engine.sandbox().state();
    const auto text = [&](const char* source) {
        std::string error;
        EXPECT_TRUE(engine.sandbox().run(source, "chunk", error)) << error;
        std::string value = lua_tostring(state, -1) ? lua_tostring(state, -1) : "";
        lua_pop(state, 1);
        return value;
    };
    EXPECT_EQ(text("return bs_lang()"), "en");
    tolv::setScriptLanguage("ja");
    EXPECT_EQ(text("return bs_lang()"), "ja");
    tolv::setScriptLanguage("");
    EXPECT_EQ(text("return tostring(bs_preview())"), "false");
    script.preview = true;
    EXPECT_EQ(text("return tostring(bs_preview())"), "true");
    ASSERT_TRUE(bench.run("bs_setmode(1)"));
    EXPECT_EQ(script.mode, 1);
}

TEST(ScriptHost, CircleSubSamplesFollowTheRadius)
{
    const struct {
        double radius;
        int32_t samples;
    } cases[] = {{0.5, 9}, {1.5, 9}, {1.99, 9}, {2, 7}, {2.9, 7}, {3, 5}, {4.9, 5}, {5, 4}, {100, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(CMangaBrushEngine::scriptCircleSubSamples(c.radius), c.samples) << c.radius;
}

TEST(ScriptHost, PixelWritesFollowSelectionModeAndDepth)
{
    // 8-bit layer, mode 0: opacity 200 under a selection of 128 blends the ink at 100.
    {
        HostBench bench(8, true, 4);
        bench.selection().fillRect(0, 0, kSide + 4, kSide + 4, uint8_t(128));
        ASSERT_TRUE(bench.run("bs_pixel_set(10, 10, 0, 0, 0, 200)"));
        EXPECT_NEAR(bench.target8().getPixel8(10, 10), 100, 1);
        std::vector<double> read;
        ASSERT_TRUE(bench.run("return bs_pixel_get(10, 10)", &read));
        ASSERT_EQ(read.size(), size_t(4));
        EXPECT_EQ(read[0], 255 - bench.target8().getPixel8(10, 10));
        EXPECT_EQ(read[3], 255);
        ASSERT_TRUE(bench.run("return bs_pixel_get(-5, 10)", &read));
        EXPECT_EQ(std::vector<double>(read.end() - 4, read.end()), (std::vector<double>{255, 255, 255, 255}));
    }
    // Mode 1: the coverage keeps the larger value, at the position plus the offset; the layer stays.
    {
        HostBench bench(32, false, 6);
        ASSERT_TRUE(bench.run("bs_setmode(1) bs_pixel_set(5, 7, 0, 0, 0, 100) bs_pixel_set(5, 7, 0, 0, 0, 60)"));
        EXPECT_EQ(bench.coverage().getPixel8(11, 13), 100);
        EXPECT_EQ(bench.target32().getPixel32(5, 7), 0u);
        // 256 acts as 0: nothing is written.
        ASSERT_TRUE(bench.run("bs_pixel_set(20, 20, 0, 0, 0, 256)"));
        EXPECT_EQ(bench.coverage().getPixel8(26, 26), 0);
    }
    // 1-bit: outside the selection nothing changes, but the pixel is marked.
    {
        HostBench bench(1, true);
        bench.selection().fillRect(0, 0, 32, kSide, uint8_t(255));
        ASSERT_TRUE(bench.run("bs_pixel_set(40, 3, 0, 0, 0, 255) bs_pixel_set(3, 3, 0, 0, 0, 255)"));
        EXPECT_EQ(bench.target1().getPixel1(40, 3), 0);
        EXPECT_EQ(bench.target1().getPixel1(3, 3), 1);
        EXPECT_EQ(bench.engine().scriptRect(), tolv::TRect(3, 3, 38, 1));
        std::vector<double> alpha;
        ASSERT_TRUE(bench.run("return bs_pixel_get_alpha(3, 3), bs_pixel_get_alpha(40, 3)", &alpha));
        EXPECT_EQ(alpha, (std::vector<double>{255, 0}));
    }
}

TEST(ScriptHost, ShapesPaintEraseAndReset)
{
    // A rectangle at full opacity in the colour; the box is marked.
    HostBench bench(32);
    ASSERT_TRUE(bench.run("bs_rect(4, 4, 8, 6, 10, 20, 30, 255)"));
    EXPECT_EQ(bench.target32().getPixel32(4, 4), 0xff0a141eu);
    EXPECT_EQ(bench.target32().getPixel32(11, 9), 0xff0a141eu);
    EXPECT_EQ(bench.target32().getPixel32(12, 9), 0u);
    EXPECT_EQ(bench.engine().scriptRect(), tolv::TRect(4, 4, 8, 6));
    // A polygon of the even pixel grid and a hard circle: inside painted, outside not.
    ASSERT_TRUE(bench.run("bs_polygon(20, 20) bs_polygon(30, 20) bs_polygon(30, 30) bs_polygon(20, 30)"
                          "bs_fill(0, 0, 0, 255) bs_fill(255, 255, 255, 255)"));
    EXPECT_EQ(bench.target32().getPixel32(25, 25), 0xff000000u);
    EXPECT_EQ(bench.target32().getPixel32(31, 25), 0u);
    ASSERT_TRUE(bench.run("bs_ellipse(45.5, 45.5, 10, 10, 1.2, 0, 0, 255, 255)"));
    EXPECT_EQ(bench.target32().getPixel32(45, 45), 0xff0000ffu);
    EXPECT_EQ(bench.target32().getPixel32(45, 52), 0u);
    // The reset brings back the layer from before the stroke.
    ASSERT_TRUE(bench.run("bs_reset()"));
    EXPECT_TRUE(bench.target32().getContentBounds().isNull());
    EXPECT_TRUE(bench.engine().scriptRect().isNull());

    // Erasing: the rectangle clears alpha where the layer was painted.
    HostBench eraser(32);
    eraser.target32().fillRect(0, 0, kSide, kSide, 0xff808080u);
    eraser.undo32().fillRect(0, 0, kSide, kSide, 0xff808080u);
    eraser.engine().setErase(true);
    eraser.reload();
    ASSERT_TRUE(eraser.run("bs_rect(0, 0, 10, 10, 0, 0, 0, 255)"));
    EXPECT_EQ(eraser.target32().getPixel32(5, 5) >> 24, 0u);
    EXPECT_EQ(eraser.target32().getPixel32(15, 5), 0xff808080u);

    // Mode 1: coverage into buffer 0 only; the reset forgets it.
    HostBench cover(8, false, 3);
    ASSERT_TRUE(cover.run("bs_setmode(1) bs_ellipse(20, 20, 8, 8, 0, 0, 0, 0, 255)"));
    EXPECT_EQ(cover.coverage().getPixel8(23, 23), 255);
    EXPECT_EQ(cover.target8().getPixel8(20, 20), 0);
    ASSERT_TRUE(cover.run("bs_reset()"));
    EXPECT_EQ(cover.coverage().getPixel8(23, 23), 0);

    // 1-bit: a white colour clears ink, a grey of mean 127 sets it.
    HostBench bits(1);
    ASSERT_TRUE(bits.run("bs_rect(0, 0, 8, 8, 127, 127, 128, 255)"));
    EXPECT_EQ(bits.target1().getPixel1(3, 3), 1);
    ASSERT_TRUE(bits.run("bs_rect(2, 2, 2, 2, 255, 255, 255, 255)"));
    EXPECT_EQ(bits.target1().getPixel1(3, 3), 0);
    EXPECT_EQ(bits.target1().getPixel1(5, 5), 1);
}

// Scripts feeding the drawing functions huge, infinite or missing numbers, or building shapes
// without end: each ends bounded, with a clear error where it cannot go on, and the engine
// stays usable.
TEST(ScriptHost, HostileArgumentsStayBounded)
{
    const struct {
        const char* name;
        const char* source;
        bool succeeds;
    } cases[] = {
        {"huge rectangle", "bs_rect(0, 0, 1e12, 1e12, 0, 0, 0, 255)", true},
        {"negative huge rectangle", "bs_rect(-1e300, -1e300, 1e300, -5, 0, 0, 0, 255)", true},
        {"NaN ellipse", "bs_ellipse(0/0, 0/0, 0/0, 10, 0/0, 0, 0, 0, 255)", true},
        {"infinite ellipse", "bs_ellipse(1/0, -1/0, 1/0, 1/0, 1/0, 0, 0, 0, 255)", true},
        {"huge air", "bs_air(10, 10, 1e300, 1e300, 0, 0, 0, 255)", true},
        {"missing arguments", "bs_rect() bs_ellipse() bs_air() bs_pixel_set() bs_fill() bs_noise()", true},
        {"noise with a billion octaves", "local v = bs_noise(1, 2, 3, 1e9, 0.5, 0) assert(v == v)", true},
        {"noise with zero octaves", "local v = bs_noise(1, 2, 3, 0, 0.5, 0) assert(v == v)", true},
        {"polygon without end", "while true do bs_polygon(1, 2) end", false},
        {"curve without end", "bs_bezier_begin(0, 0) while true do bs_bezier_l(1e300, 0/0) end", false},
        {"NaN polygon", "bs_polygon(0/0, 1) bs_polygon(5, 1/0) bs_polygon(9, 9) bs_fill(0, 0, 0, 255)", true},
        {"scaled away polygon",
         "bs_polygon(1, 1) bs_polygon(5, 1) bs_polygon(5, 5) for i = 1, 100 do bs_polygon_mul(1e6, 1e6) end "
         "bs_fill(0, 0, 0, 255)",
         true},
        {"scaled away curve",
         "bs_bezier_begin(1, 1) bs_bezier_l(5, 5) bs_bezier_l(1, 9) for i = 1, 100 do bs_bezier_mul(1e6, 1e6) end "
         "bs_fill(0, 0, 0, 255)",
         false},
        {"far pixel", "bs_pixel_set(1e300, -1e300, 0, 0, 0, 255) local r = bs_pixel_get(0/0, 1e300)", true},
    };
    // Every depth, with and without a selection and in both script modes: the work images and
    // the stroke buffer take the same bounded shapes.
    for (const int32_t depth : {32, 8, 1}) {
        for (const bool selected : {false, true}) {
            for (const int32_t mode : {0, 1}) {
                for (const auto& c : cases) {
                    HostBench bench(depth, selected, 5);
                    if (selected)
                        bench.selection().fillRect(0, 0, kSide + 5, kSide + 5, uint8_t(255));
                    const std::string setMode = "bs_setmode(" + std::to_string(mode) + ") ";
                    std::string error;
                    EXPECT_EQ(bench.run(setMode + c.source, nullptr, &error), c.succeeds)
                        << c.name << " " << depth << ": " << error;
                    if (!c.succeeds) {
                        EXPECT_FALSE(error.empty()) << c.name;
                    }
                    // Drawing never leaves the target, and the script goes on working.
                    const tolv::TRect drawn = bench.engine().scriptRect();
                    if (!drawn.isNull()) {
                        EXPECT_TRUE(tolv::TRect(0, 0, kSide, kSide).containsRect(drawn)) << c.name << " " << depth;
                    }
                    EXPECT_TRUE(bench.run("bs_setmode(0) bs_polygon_clear() bs_bezier_clear() "
                                          "bs_rect(1, 1, 2, 2, 0, 0, 0, 255)"))
                        << c.name;
                    std::vector<double> alpha;
                    ASSERT_TRUE(bench.run("return bs_pixel_get_alpha(1, 1)", &alpha));
                    EXPECT_EQ(alpha, std::vector<double>{255}) << c.name << " " << depth;
                }
            }
        }
    }
}

// The outline a fill builds counts against the script's memory cap (16 MiB here) before it is made: a
// curve evaluated into some two million points stops the script with the memory message and holds
// nothing afterwards, a smaller one fills, and the reservations end with the fill.
TEST(ScriptHost, FilledGeometryCountsAgainstTheMemoryCap)
{
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"bs_bezier_begin(0, 0) for i = 1, 4 do bs_bezier_c(1e6, -1e6, -1e6, 1e6, (i % 2) * 1e5, 1e5) end "
         "bs_fill(0, 0, 0, 255)",
         "bs_fill: not enough memory"},
        {"bs_bezier_begin(0, 0) bs_bezier_c(60, 0, 60, 60, 0, 60) bs_fill(0, 0, 0, 255)", nullptr},
        {"for i = 1, 20000 do local a = i * math.pi / 10000 bs_polygon(32 + 30 * math.cos(a), 32 + 30 * math.sin(a)) "
         "end "
         "bs_fill(0, 0, 0, 255)",
         nullptr},
        {"bs_ellipse(32, 32, 1e6, 5e5, 0.5, 0, 0, 0, 255)", nullptr},
    };
    for (const auto& c : cases) {
        HostBench bench(32);
        const uint64_t before = bench.engine().sandbox().memoryInUse();
        std::string error;
        EXPECT_EQ(bench.run(c.source, nullptr, &error), c.error == nullptr) << c.source << ": " << error;
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.source << ": " << error;
        }
        EXPECT_LT(bench.engine().sandbox().memoryInUse(), before + (1u << 20)) << c.source;
        EXPECT_TRUE(bench.run("bs_rect(1, 1, 2, 2, 0, 0, 0, 255)")) << c.source;
    }
}

// Every host function whose work grows with the layer or its arguments, at its most expensive legal
// arguments, on a layer of 256 tiles of each depth, painting and in coverage mode, with and without a
// selection: the rectangle polls the script's budget every 64 rows (one left of the layer reaching in), the
// polygon, ellipse and curve fills (of one outline or several) every row, the reset every tile (a poll a millisecond of
// the stepped clock), so each call stops within its budget and a fifth. The rest cost what their clamps allow: circles
// and airbrush dabs a disc of radius 1000 at most, a curve fill 2^21 evaluated points, noise 16 octaves, the polygon
// and curve moves 2^16 points and 2^12 segments, the others a value or a pixel. A rectangle of one tile, the
// control, ends well inside the budget.
TEST(ScriptHost, EveryLongHostCallStopsWithinItsBudget)
{
    const SteppedClock clock;
    tolv::CLuaSandbox::TLimits limits = hostBenchLimits();
    limits.budgetMsec = 25;
    limits.totalMsec = 1000000;
    constexpr int32_t side = 2048;
    const char* calls[] = {
        "bs_rect(0, 0, 1e6, 1e6, 0, 0, 0, 255)",
        "bs_rect(-1e6, 0, 1e6, 1e6, 0, 0, 0, 255) bs_rect(-1e5, 0, 1e6, 1e6, 0, 0, 0, 255)",
        "bs_ellipse(512, 512, 1e6, 1e6, 0, 0, 0, 0, 255)",
        "bs_ellipse(512, 512, 1e6, 2e4, 0.5, 0, 0, 0, 255)",
        "bs_polygon(0, 0) bs_polygon(1e6, 0) bs_polygon(1e6, 1e6) bs_polygon(0, 1e6) bs_fill(0, 0, 0, 255)",
        "bs_bezier_begin(0, 0) bs_bezier_c(4096, 0, 4096, 4096, 0, 4096) bs_fill(0, 0, 0, 255)",
        "bs_bezier_begin(0, 0) bs_bezier_l(2048, 0) bs_bezier_l(0, 2048) bs_bezier_m(2048, 0) bs_bezier_l(2048, 2048) "
        "bs_bezier_l(0, 2048) bs_fill(0, 0, 0, 255)",
        "bs_reset()",
    };
    for (const int32_t depth : {32, 8, 1})
        for (const bool selected : {false, true})
            for (const char* mode : {"", "bs_setmode(1) "}) {
                HostBench bench(depth, selected, 0, side, limits);
                bench.selection().fillRect(0, 0, side, side, uint8_t(255));
                for (const char* call : calls) {
                    const std::string source = std::string(mode) + call;
                    SCOPED_TRACE(source + " depth " + std::to_string(depth) + (selected ? " selected" : ""));
                    const int64_t start = SteppedClock::now();
                    std::string error;
                    EXPECT_FALSE(bench.run(source, nullptr, &error));
                    EXPECT_LE(SteppedClock::now() - start, limits.budgetMsec * 6 / 5);
                    EXPECT_EQ(error, tolv::CLuaSandbox::budgetMessage());
                    bench.reload();
                }
                // The control: a rectangle of one tile under the same limits and clock ends well inside
                // the budget, so the stops above are the calls' own.
                const int64_t start = SteppedClock::now();
                std::string error;
                EXPECT_TRUE(bench.run(std::string(mode) + "bs_rect(0, 0, 16, 16, 0, 0, 0, 255)", nullptr, &error))
                    << error << " depth " << depth;
                EXPECT_LT(SteppedClock::now() - start, limits.budgetMsec / 2) << "depth " << depth;
            }
}

} // namespace
