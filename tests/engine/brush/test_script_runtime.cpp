#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

extern "C" {
#include <lua.h>
}

#include "engine/base/elapsed_clock.h"
#include "engine/base/text_helpers.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/script/script_folder.h"
#include "tests/support/stepped_clock.h"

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
    folder.write("clamps.bs",
                 "function param1() return 'Size', 0, 500, 20 end\n"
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
    const char16_t* names[] = {u"broken.bs", u"loop.bs", u"../broken.bs", u"/etc/passwd", u"sub\\x.bs", u"missing.bs"};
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

// A 200 x 50 layer and a brush engine that paints 100-pixel strokes on it, as the stroke
// handler drives them: one segment, then the stroke's end.
class StrokeBench {
public:
    explicit StrokeBench(const tolv::CLuaSandbox::TLimits& limits)
    {
        target_.resize(200, 50);
        undo_.resize(200, 50);
        buffers_.resize(200, 50);
        param_.size = 10;
        engine_.setScriptLimits(limits);
        engine_.setKind(tolv::kBrushScript);
        engine_.bindTarget32(&target_, &undo_, &buffers_, nullptr);
    }

    // Paints from (10, 20) to (110, 20); the time it took on the engine's clock.
    int64_t paint(TBrushInfo& brush)
    {
        const int64_t start = tolv::elapsedMsec();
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
        tolv::TRect out;
        engine_.drawSegment(smoother, out, param_, 0, 1);
        engine_.callScriptLast(smoother, param_, b.x, b.y, b.pressure);
        engine_.setFirstDab();
        return tolv::elapsedMsec() - start;
    }

    CMangaBrushEngine& engine() { return engine_; }
    tolv::CImageTile<tolv::CImage32>& target() { return target_; }

private:
    tolv::CImageTile<tolv::CImage32> target_;
    tolv::CImageTile<tolv::CImage32> undo_;
    tolv::CMangaStrokeBuffers buffers_;
    tolv::TStrokeParam param_;
    CMangaBrushEngine engine_{nullptr};
};

TEST(ScriptRuntime, StrokeCallsMainPerStep)
{
    ScriptFolder folder;
    folder.write("count.bs", "calls = 0\nfunction main(x, y, p) calls = calls + 1 return 0 end\n");
    tolv::CLuaSandbox::TLimits limits;
    StrokeBench bench(limits);
    TBrushInfo brush = scriptBrush(u"count.bs");
    // A segment of 100 pixels steps by 1 / 100: about a hundred calls of main. Drawing nothing,
    // the segment still counts as drawn.
    bench.paint(brush);
    EXPECT_TRUE(bench.engine().scriptLoaded());
    std::string error;
    ASSERT_TRUE(bench.engine().sandbox().run("return calls", "=t", error)) << error;
    EXPECT_NEAR(lua_tonumber(bench.engine().sandbox().state(), 1), 100, 1);
}

// Scripts from a downloaded brush that attack the program, each used as such a brush is: the
// script in the brush-script folder, a script brush naming it, its record refreshed, its test
// run, a 100-pixel stroke painted. Each is stopped by the limit meant for it with a clear error,
// within the total budget on the stepped clock, and the same engine paints with another brush
// afterwards.
TEST(ScriptRuntime, HostileScriptsEndInTimeAndOtherBrushesStillPaint)
{
    const SteppedClock clock;
    tolv::CLuaSandbox::TLimits defaultLimits;
    defaultLimits.memoryBytes = 16u << 20;
    defaultLimits.budgetMsec = 50;
    defaultLimits.totalMsec = 1000;
    const std::string budget = tolv::CLuaSandbox::budgetMessage();
    const struct {
        const char* what;
        std::string source;
        std::string testRun;        // the test run's error text; empty when main runs once without error
        std::u16string label = u""; // the one parameter the refresh finds, or none
        // A smaller memory limit where filling it is the attack, and budgets that filling it stays
        // well inside: the case is about the label or the error, not the time.
        size_t memoryBytes = 0;
    } cases[] = {
        {"unpack past the stack", "function main() return unpack({}, -2^31, 2^31 - 1) end",
         "too many results to unpack"},
        {"pattern of a hundred thousand optional items",
         "function main() return string.match(('a'):rep(1e5), ('a?'):rep(1e5)) end", "pattern too complex"},
        {"raising lookup of the globals",
         "function param1() return 'A', 0, 10, 5 end\n"
         "setmetatable(_G, {__index = function(t, k) error('no ' .. k, 0) end})",
         "no main", u"A"},
        {"looping lookup of the globals", "setmetatable(_G, {__index = function() while true do end end})", budget},
        {"numeric label with the memory full",
         "local keep = {}\n"
         "local function fill()\n"
         "  pcall(function() while true do keep[#keep + 1] = ('x'):rep(65536) .. #keep end end)\n"
         "  pcall(function() while true do keep[#keep + 1] = {} end end)\n"
         "end\n"
         "function param1() fill() return 12345, 0, 10, 5 end\n"
         "function main() fill() return 1 end",
         "", u"12345", 4u << 20},
        {"looping error handler",
         "function main() xpcall(function() while true do end end, function() while true do end end) end", budget},
        {"backtracking pattern", "function main() return string.find(('a'):rep(40), ('a*'):rep(40) .. 'b') end",
         budget},
        {"empty string repeated in a loop", "function main() while true do local s = string.rep('', 16e6) end end",
         budget},
        {"coroutines that catch the stop",
         "function main() while true do coroutine.resume(coroutine.create(function() "
         "while true do pcall(function() while true do end end) end end)) end end",
         budget},
        {"table.insert far below the array", "function main() local t = {1} table.insert(t, -1e10, 2) end", budget},
        {"load that never ends", "function main() end while true do end", budget},
        {"load that fails", "function main() end error('broken at load', 0)", "broken at load"},
        // Half the per-call budget: a slow but allowed call.
        {"slow load", "local t = bs_ms() while bs_ms() - t < 25 do end function main() end", ""},
        {"slow calls", "function main() local t = bs_ms() while bs_ms() - t < 25 do end end", ""},
        {"failure after filling memory",
         "function main() local t = {} for i = 1, 1e5 do t[i] = {} end error('x', 0) end", "x", u"", 16u << 20},
        {"output flood", "function main() while true do print(('x'):rep(1000)) end end", "'print' (a nil value)"},
        // Host calls count like the script's own code, wherever they come from.
        {"endless host calls", "function main(x, y) while true do bs_ellipse(x, y, 6, 6, 0, 0, 0, 0, 255) end end",
         budget},
        {"host calls from a metamethod",
         "function main() local t = setmetatable({}, {__index = bs_ms}) while true do local v = t.k end end", budget},
        {"a host call per character", "function main() string.gsub(string.rep('x', 4e6), '.', bs_ms) end", budget},
    };
    ScriptFolder folder;
    folder.write("dot.bs", "function main(x, y, p) bs_ellipse(x, y, 6, 6, 0, 0, 0, 0, 255) return 0 end\n");
    TBrushInfo dot = scriptBrush(u"dot.bs");
    for (const auto& c : cases) {
        tolv::CLuaSandbox::TLimits limits = defaultLimits;
        if (c.memoryBytes) {
            limits.memoryBytes = c.memoryBytes;
            limits.budgetMsec = limits.totalMsec = 2000;
        }
        // The total and a fifth more: the clock is also read while a stopped script unwinds.
        const int64_t inTime = limits.totalMsec * 6 / 5;
        folder.write("hostile.bs", c.source);
        TBrushInfo brush = scriptBrush(u"hostile.bs");

        const int64_t start = tolv::elapsedMsec();
        tolv::refreshScriptBrush(brush, true, limits);
        EXPECT_LE(tolv::elapsedMsec() - start, inTime) << c.what;
        EXPECT_EQ(brush.params.count, c.label.empty() ? 0 : 1) << c.what;
        if (!c.label.empty()) {
            EXPECT_EQ(brush.params.label[0], c.label) << c.what;
        }

        StrokeBench bench(limits);
        StrokeSmoother smoother;
        smoother.setBrush(&brush);
        EXPECT_EQ(bench.engine().callScriptMain(smoother), c.testRun.empty())
            << c.what << ": " << bench.engine().errorText();
        EXPECT_NE(bench.engine().errorText().find(c.testRun), std::string::npos)
            << c.what << ": " << bench.engine().errorText();

        // One load per stroke, whether it fails or not; a second stroke gets its own total.
        EXPECT_LE(bench.paint(brush), inTime) << c.what;
        EXPECT_EQ(bench.engine().scriptState().strokeCounter, 1) << c.what;
        EXPECT_LE(bench.paint(brush), inTime) << c.what;
        EXPECT_EQ(bench.engine().scriptState().strokeCounter, 2) << c.what;

        bench.paint(dot);
        EXPECT_TRUE(bench.engine().scriptLoaded()) << c.what;
        EXPECT_EQ(bench.target().getPixel32(60, 20) >> 24, 255u) << c.what;
    }
}

// Ten parameter labels of a megabyte each: every label is cut to what a label shows inside the call
// that made it (only that much is copied and converted), and the refresh stays inside its total on the
// stepped clock.
TEST(ScriptRuntime, LongParameterLabelsAreCutInsideTheRefresh)
{
    const SteppedClock clock;
    const tolv::CLuaSandbox::TLimits limits;
    ScriptFolder folder;
    folder.write("labels.bs",
                 "for i = 1, 10 do _G['param' .. i] = function() return string.rep('L', 2^20), 0, 10, 5 end end\n"
                 "function main() return 0 end\n");
    TBrushInfo brush = scriptBrush(u"labels.bs");
    const int64_t start = tolv::elapsedMsec();
    EXPECT_EQ(tolv::refreshScriptBrush(brush, true, limits), "");
    EXPECT_LE(tolv::elapsedMsec() - start, limits.totalMsec * 6 / 5);
    ASSERT_EQ(brush.params.count, 10);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(brush.params.label[i], std::u16string(tolv::kShownNameUnits, u'L') + u'\u2026') << i;
}

// A stroke of a script that spends a good part of its budget in every call, or that fails to load,
// is stopped by the stroke's total and says so; a refresh by the refresh's total. Time is the
// stepped clock's, which the script reads too.
TEST(ScriptRuntime, TotalBudgetMarksASlowBrushBroken)
{
    const SteppedClock clock;
    tolv::CLuaSandbox::TLimits limits;
    limits.budgetMsec = 120;
    limits.totalMsec = 200;
    ScriptFolder folder;
    folder.write("slow.bs", "function main() local t = bs_ms() while bs_ms() - t < 40 do end end\n");
    folder.write("slowload.bs",
                 "local t = bs_ms() while bs_ms() - t < 40 do end\n"
                 "function param1() return 'A', 0, 10, 5 end\n");
    StrokeBench bench(limits);
    TBrushInfo slow = scriptBrush(u"slow.bs");
    bench.paint(slow);
    EXPECT_FALSE(bench.engine().scriptLoaded());
    EXPECT_EQ(bench.engine().errorText(), tolv::CLuaSandbox::taskMessage());
    EXPECT_GE(bench.engine().sandbox().taskSpentMsec(), limits.totalMsec);

    // Thirteen loads of 40 ms each would take 520 ms.
    TBrushInfo slowLoad = scriptBrush(u"slowload.bs");
    slowLoad.params.count = 1;
    EXPECT_EQ(tolv::refreshScriptBrush(slowLoad, true, limits), tolv::CLuaSandbox::taskMessage());
    EXPECT_EQ(slowLoad.params.count, 0);
    EXPECT_EQ(slowLoad.size, 10.0);
}

} // namespace
