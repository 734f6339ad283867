#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

extern "C" {
#include <lua.h>
}

#include "engine/base/elapsed_clock.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/script/script_folder.h"

namespace {

using tolv::CMangaBrushEngine;
using tolv::StrokeSmoother;
using tolv::TBrushInfo;

// A script folder for one test, set as the brush-script folder while it lives.
class ScriptFolder {
public:
    ScriptFolder() { tolv::setBrushScriptFolder(dir_.path().toStdU16String()); }
    ~ScriptFolder() { tolv::setBrushScriptFolder(u""); }
    void write(const char* name, const std::string& source)
    {
        QFile file(dir_.path() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source.data(), qint64(source.size()));
    }

private:
    QTemporaryDir dir_;
};

TBrushInfo scriptBrush(const char16_t* file)
{
    TBrushInfo brush;
    brush.setKind(tolv::kBrushScript);
    brush.scriptFile = file;
    return brush;
}

TEST(ScriptRuntime, RefreshReadsParametersSizeAndBase)
{
    ScriptFolder folder;
    folder.write("clamps.bs", "function param1() return 'Size', 0, 500, 20 end\n"
                              "function param2() return 'Low', -5, 50, 7 end\n"
                              "function param3() return 'Turned', 80, 10, 30 end\n"
                              "function default_size() return 0.2, 1.5 end\n"
                              "function use_base() return 0 end\n");
    folder.write("big.bs", "function default_size() return 5000, -1 end\nfunction use_base() return nil end\n");
    folder.write("bare.bs", "x = 1\n");

    TBrushInfo clamps = scriptBrush(u"clamps.bs");
    EXPECT_EQ(tolv::refreshScriptBrush(clamps, true), "");
    EXPECT_EQ(clamps.params.count, 3);
    const struct {
        int32_t min;
        int32_t max;
        int32_t value;
    } expected[] = {{0, 100, 20}, {0, 50, 7}, {10, 80, 30}};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(clamps.params.min[i], expected[i].min) << i;
        EXPECT_EQ(clamps.params.max[i], expected[i].max) << i;
        EXPECT_EQ(clamps.params.value[i], expected[i].value) << i;
    }
    EXPECT_EQ(clamps.params.label[0], u"Size");
    EXPECT_EQ(clamps.useBase, 1); // 0 is true in Lua
    EXPECT_EQ(clamps.size, 1.0);
    EXPECT_EQ(clamps.minR, 1.0);

    TBrushInfo big = scriptBrush(u"big.bs");
    tolv::refreshScriptBrush(big, true);
    EXPECT_EQ(big.size, 1000.0);
    EXPECT_EQ(big.minR, 0.0);
    EXPECT_EQ(big.useBase, 0);
    EXPECT_EQ(big.params.count, 0);

    TBrushInfo bare = scriptBrush(u"bare.bs");
    bare.size = 55;
    tolv::refreshScriptBrush(bare, true);
    EXPECT_EQ(bare.size, 10.0);
    EXPECT_EQ(bare.minR, 0.0);

    // Other kinds are left alone.
    TBrushInfo pen;
    pen.size = 33;
    EXPECT_EQ(tolv::refreshScriptBrush(pen, true), "");
    EXPECT_EQ(pen.size, 33.0);
}

// Scripts that fail, and names that would leave the script folder, end with an error text and
// a record without parameters.
TEST(ScriptRuntime, FailingScriptsReportTheirError)
{
    ScriptFolder folder;
    folder.write("broken.bs", "function param1() return 'A', 0, 10, 5 end\nfunction main(\n");
    folder.write("loop.bs", "function param1() return 'A', 0, 10, 5 end\nwhile true do end\n");
    folder.write("throws.bs", "function main(x, y, p) error('boom') end\n");
    const char16_t* names[] = {u"broken.bs", u"loop.bs", u"../broken.bs", u"/etc/passwd", u"sub\\x.bs",
                               u"missing.bs"};
    for (const char16_t* name : names) {
        TBrushInfo brush = scriptBrush(name);
        brush.params.count = 4;
        EXPECT_FALSE(tolv::refreshScriptBrush(brush, true).empty());
        EXPECT_EQ(brush.params.count, 0);
    }

    StrokeSmoother smoother;
    TBrushInfo throws = scriptBrush(u"throws.bs");
    smoother.setBrush(&throws);
    CMangaBrushEngine engine(nullptr);
    EXPECT_FALSE(engine.callScriptMain(smoother));
    EXPECT_NE(engine.errorText().find("boom"), std::string::npos);
    EXPECT_FALSE(engine.scriptLoaded());
}

TEST(ScriptRuntime, StrokeCallsMainPerStepAndStopsAScriptOutOfTime)
{
    ScriptFolder folder;
    folder.write("count.bs", "calls = 0\nfunction main(x, y, p) calls = calls + 1 return 0 end\n");
    folder.write("spin.bs", "calls = 0\nfunction main(x, y, p) calls = calls + 1 while true do end end\n");
    tolv::CImageTile<tolv::CImage32> target;
    tolv::CImageTile<tolv::CImage32> undo;
    tolv::CMangaStrokeBuffers buffers;
    target.resize(200, 50);
    undo.resize(200, 50);
    buffers.resize(200, 50);
    tolv::TStrokeParam param;
    param.size = 10;
    tolv::TRect out;

    for (const char16_t* name : {u"count.bs", u"spin.bs"}) {
        TBrushInfo brush = scriptBrush(name);
        StrokeSmoother smoother;
        smoother.setBrush(&brush);
        smoother.curveMode = StrokeSmoother::curveStraight;
        tolv::TStrokePoint a;
        a.x = 10;
        a.y = 20;
        a.pressure = 1;
        tolv::TStrokePoint b = a;
        b.x = 110;
        smoother.addPoint(a, 1.0, true, false);
        smoother.addPoint(b, 1.0, true, false);
        CMangaBrushEngine engine(nullptr);
        tolv::CLuaSandbox::TLimits limits;
        limits.budgetMsec = 50;
        engine.setScriptLimits(limits);
        engine.setKind(tolv::kBrushScript);
        engine.bindTarget32(&target, &undo, &buffers, nullptr);
        // A segment of 100 pixels steps by 1 / 100: about a hundred calls of main. Drawing
        // nothing, the segment still counts as drawn.
        EXPECT_TRUE(engine.drawSegment(smoother, out, param, 0, 1));
        lua_State* state = engine.sandbox().state();
        ASSERT_NE(state, nullptr);
        lua_getglobal(state, "calls");
        const double calls = lua_tonumber(state, -1);
        lua_pop(state, 1);
        if (std::u16string(name) == u"count.bs") {
            EXPECT_NEAR(calls, 100, 1);
            EXPECT_TRUE(engine.scriptLoaded());
        } else {
            // Out of time at its first call: stopped for the rest of the stroke.
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(engine.scriptLoaded());
            EXPECT_NE(engine.errorText().find("time budget"), std::string::npos);
        }
    }
}

} // namespace
