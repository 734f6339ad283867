#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>

extern "C" {
#include <lua.h>
}

#include "engine/base/text_helpers.h"
#include "engine/script/lua_sandbox.h"
#include "engine/script/script_source.h"
#include "tests/support/fifo_deadline.h"
#include "tests/support/stepped_clock.h"

namespace {

using tolv::CLuaSandbox;

CLuaSandbox::TLimits sandboxTestLimits()
{
    CLuaSandbox::TLimits limits;
    limits.memoryBytes = 8u << 20;
    limits.budgetMsec = 100;
    limits.totalMsec = 1000;
    return limits;
}

TEST(LuaSandbox, OnlyTheSafeLibrariesAreThere)
{
    CLuaSandbox sandbox;
    ASSERT_TRUE(sandbox.open(sandboxTestLimits()));
    const char* absent[] = {"io",       "os",   "debug",      "package", "require", "module",   "dofile",
                            "loadfile", "load", "loadstring", "setfenv", "getfenv", "newproxy", "string.dump"};
    for (const char* name : absent) {
        std::string error;
        EXPECT_TRUE(sandbox.run(std::string("assert(") + name + " == nil, 'present')", "=test", error))
            << name << ": " << error;
    }
    const char* present[] = {"math.floor", "string.format", "table.insert", "pairs", "pcall", "coroutine.create"};
    for (const char* name : present) {
        std::string error;
        EXPECT_TRUE(sandbox.run(std::string("assert(") + name + " ~= nil, 'absent')", "=test", error))
            << name << ": " << error;
    }
}

// math.random runs on the 15-bit generator with Lua's scalings: seed 1 gives 41, 18467, 6334.
TEST(LuaSandbox, MathRandomUsesTheFifteenBitGenerator)
{
    CLuaSandbox sandbox;
    ASSERT_TRUE(sandbox.open(sandboxTestLimits()));
    std::string error;
    ASSERT_TRUE(sandbox.run("math.randomseed(1) return math.random(), math.random(10), math.random(5, 7)", "=t", error))
        << error;
    EXPECT_DOUBLE_EQ(lua_tonumber(sandbox.state(), -3), 41.0 / 32767.0);
    EXPECT_EQ(lua_tonumber(sandbox.state(), -2), 6);
    EXPECT_EQ(lua_tonumber(sandbox.state(), -1), 5);
    lua_settop(sandbox.state(), 0);
    // Bad bounds are a clear error, huge ones are held.
    EXPECT_FALSE(sandbox.run("return math.random(0/0)", "=t", error));
    EXPECT_NE(error.find("interval is empty"), std::string::npos);
    EXPECT_FALSE(sandbox.run("return math.random(1, 2, 3)", "=t", error));
    EXPECT_TRUE(sandbox.run("local v = math.random(1e300) assert(v >= 1 and v <= 2147483647)", "=t", error)) << error;
}

// A sandbox under test limits, with the results of a run read back as text.
class SandboxBench {
public:
    explicit SandboxBench(const CLuaSandbox::TLimits& limits = sandboxTestLimits())
    {
        EXPECT_TRUE(sandbox_.open(limits));
    }
    CLuaSandbox& sandbox() { return sandbox_; }

    // The chunk's results joined by commas (nil, booleans and numbers as Lua writes them), or
    // "error: " and the message.
    std::string run(const std::string& source)
    {
        std::string error;
        if (!sandbox_.run(source, "=t", error))
            return "error: " + error;
        lua_State* state = sandbox_.state();
        std::string joined;
        for (int i = 1; i <= lua_gettop(state); ++i) {
            if (i > 1)
                joined += ",";
            switch (lua_type(state, i)) {
            case LUA_TNIL:
                joined += "nil";
                break;
            case LUA_TBOOLEAN:
                joined += lua_toboolean(state, i) ? "true" : "false";
                break;
            case LUA_TNUMBER: {
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "%.14g", lua_tonumber(state, i));
                joined += buffer;
                break;
            }
            case LUA_TSTRING:
                joined += lua_tostring(state, i);
                break;
            default:
                joined += lua_typename(state, lua_type(state, i));
            }
        }
        return joined;
    }

private:
    CLuaSandbox sandbox_;
};

// The pattern functions are the sandbox's own: Lua 5.1's results, worked out by hand from its
// pattern rules.
TEST(LuaSandbox, PatternFunctionsGiveLuaResults)
{
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"return string.find('hello world', 'o w')", "5,7"},
        {"return string.find('hello', 'l+')", "3,4"},
        {"return string.find('hello', 'xyz')", "nil"},
        {"return string.find('a.b', '.', 1, true)", "2,2"},
        {"return string.find('abc', '', 10)", "4,3"},
        {"return string.find('abcabc', 'b', -2)", "5,5"},
        {"return string.find('key=val', '(%w+)=(%w+)')", "1,7,key,val"},
        {"return string.find('  x', '^%s*()')", "1,2,3"},
        {"return string.match('2024-05-06', '(%d+)-(%d+)-(%d+)')", "2024,05,06"},
        {"return string.match('[[x]]', '%b[]')", "[[x]]"},
        {"return string.match('THE (quick) fox', '%f[%a]%a+')", "THE"},
        {"return string.match('abab', '(ab)%1')", "ab"},
        {"return string.match('aaa', 'a-b')", "nil"},
        {"return string.match('aaab', 'a-b')", "aaab"},
        {"return string.match('xyz', 'y?z$')", "yz"},
        {"return string.match('caab', '^c?a*b$')", "caab"},
        {"return string.match('x', '[%]]')", "nil"},
        {"return string.match('a-z', '[a%-]+')", "a-"},
        {"return string.match('q9', '[^%a]')", "9"},
        {"local t = {} for k, v in string.gmatch('a=1, b=2', '(%w+)=(%w+)') do t[#t + 1] = k .. v end "
         "return table.concat(t, ' ')",
         "a1 b2"},
        {"local n = 0 for w in ('one two  three'):gmatch('%a*') do n = n + 1 end return n", "7"},
        {"return string.gsub('hello world', 'o', '0')", "hell0 w0rld,2"},
        {"return string.gsub('abc', '%w', '%0%0')", "aabbcc,3"},
        {"return string.gsub('abc', '', '-')", "-a-b-c-,4"},
        {"return string.gsub('hello', 'l', 'L', 1)", "heLlo,1"},
        {"return string.gsub('$x $y', '%$(%w+)', {x = 'X'})", "X $y,2"},
        {"return string.gsub('a b', '%w', function(c) return c:upper() end)", "A B,2"},
        {"return string.gsub('aaa', '^a', 'b')", "baa,1"},
        {"return ('x'):gsub('x', '%%')", "%,1"},
        {"return pcall(string.find, 'a', '[a')", "false,malformed pattern (missing ']')"},
        {"return pcall(string.find, 'a', 'a%')", "false,malformed pattern (ends with '%')"},
        {"return pcall(string.match, 'a', '%1')", "false,invalid capture index"},
        {"return pcall(string.gsub, 'a', 'a', true)", "false,bad argument #3 to '?' (string/function/table expected)"},
        {"return pcall(string.match, 'a', '%b')", "false,unbalanced pattern"},
        {"return pcall(string.match, ('a'):rep(300), ('a?'):rep(300))", "false,pattern too complex"},
        {"return string.gfind == nil or string.gfind == string.gmatch", "true"},
    };
    SandboxBench bench;
    for (const auto& c : cases)
        EXPECT_EQ(bench.run(c.source), c.expected) << c.source;
}

// The other library functions the sandbox replaces keep Lua's results on ordinary arguments and
// refuse or hold extreme ones.
TEST(LuaSandbox, ReplacedLibraryFunctionsGiveLuaResults)
{
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"return unpack({1, 2, 3})", "1,2,3"},
        {"return unpack({1, 2, 3}, 2)", "2,3"},
        {"return unpack({1, 2, 3}, -1, 1)", "nil,nil,1"},
        {"return select('#', unpack({}, 3, 1))", "0"},
        {"return pcall(unpack, {}, -2^31, 2^31 - 1)", "false,too many results to unpack"},
        {"return pcall(unpack, {}, 1, 1e300)", "false,too many results to unpack"},
        {"return string.rep('ab', 3), string.rep('x', 0), string.rep('', 1e9), string.rep('y', 2.9)", "ababab,,,yy"},
        {"return pcall(string.rep, 'x', 1e12)", "false,string.rep result too large"},
        {"local t = {1, 2, 3} table.insert(t, 1, 0) table.insert(t, 9) return unpack(t)", "0,1,2,3,9"},
        {"local t = {1, 2} table.insert(t, 5, 'z') return t[5], #t", "z,2"},
        {"local t = {3, 1, 2} table.sort(t) return unpack(t)", "1,2,3"},
        {"local t = {3, 1, 2} table.sort(t, function(a, b) return a > b end) return unpack(t)", "3,2,1"},
        {"return pcall(table.sort, {1, 'x', 2})", "false,attempt to compare string with number"},
        {"return xpcall(function() return 1, 2 end, print)", "true,1,2"},
        {"return xpcall(function() error('e', 0) end, function(m) return 'handled ' .. m end)", "false,handled e"},
        {"return xpcall(function() error('e', 0) end, function(m) error('again') end)",
         "false,error in error handling"},
        {"return print", "nil"},
    };
    SandboxBench bench;
    for (const auto& c : cases)
        EXPECT_EQ(bench.run(c.source), c.expected) << c.source;
}

// Each hostile script is stopped by the limit meant for it, says so, ends within its budget on
// the stepped clock, and the state answers the next chunk. A bounded attack gets a budget large
// enough that its own limit is what stops it.
TEST(LuaSandbox, HostileScriptsAreStoppedByTheirLimit)
{
    struct Case {
        const char* what;
        std::string source;
        const char* entry; // the global called after the chunk ran, or null
        const char* message;
    };
    const std::string budget = CLuaSandbox::budgetMessage();
    const Case cases[] = {
        {"bytecode", std::string("\x1bLua\x51\x00\x01\x04", 8), nullptr, "precompiled"},
        {"endless loop at load", "while true do end", nullptr, budget.c_str()},
        {"endless loop in main", "function main() while true do end end", "main", budget.c_str()},
        {"endless loop in last", "function last() local i = 0 while true do i = i + 1 end end", "last", budget.c_str()},
        {"loop that catches the stop", "function main() while true do pcall(function() while true do end end) end end",
         "main", budget.c_str()},
        {"error value that is not a text", "error({})", nullptr, "not a text"},
        {"recursion", "local function f() return 1 + f() end f()", nullptr, "stack overflow"},
        {"memory bomb",
         "local s = 'x' for k = 1, 16 do s = s .. s end local t = {} for i = 1, 1e9 do t[i] = s .. i end", nullptr,
         "not enough memory"},
        {"string bomb", "local s = string.rep('x', 1e12)", nullptr, "too large"},
        {"doubling string", "local s = 'x' while true do s = s .. s end", nullptr, "not enough memory"},
        // The collector is not the script's to stop or retune: a pause of 0 made every small
        // allocation a whole collection, and a stopped one still ends at the memory cap.
        {"collector stopped, then allocation",
         "pcall(collectgarbage, 'stop') local t = {} while true do t[#t + 1] = {} end", nullptr, "not enough memory"},
        {"collector without pause", "collectgarbage('setpause', 0)", nullptr, "not available"},
        {"collector with step multiplier", "collectgarbage('setstepmul', 0)", nullptr, "not available"},
        {"collector stopped", "collectgarbage('stop')", nullptr, "not available"},
        {"collector restarted", "collectgarbage('restart')", nullptr, "not available"},
        {"endless collections", "while true do collectgarbage() end", nullptr, budget.c_str()},
        {"endless steps", "while true do collectgarbage('step', 1e300) end", nullptr, budget.c_str()},
    };
    const SteppedClock clock;
    for (const Case& c : cases) {
        const bool endless = c.message == budget;
        CLuaSandbox::TLimits limits = sandboxTestLimits();
        if (!endless)
            limits.budgetMsec = limits.totalMsec = 1000000;
        SandboxBench bench(limits);
        CLuaSandbox& sandbox = bench.sandbox();
        std::string error;
        const int64_t start = SteppedClock::now();
        bool ok = sandbox.run(c.source, "=test", error);
        if (c.entry) {
            ASSERT_TRUE(ok) << c.what << ": " << error;
            ok = sandbox.call(c.entry, {}, 1, error);
        }
        EXPECT_FALSE(ok) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(sandbox.budgetExceeded(), endless) << c.what;
        // The budget and a fifth more: the clock is also read while the stopped script unwinds.
        if (endless) {
            EXPECT_LE(SteppedClock::now() - start, limits.budgetMsec * 6 / 5) << c.what;
        }
        // Still responsive.
        EXPECT_EQ(bench.run("return 1 + 1"), "2") << c.what;
        EXPECT_LE(sandbox.memoryInUse(), limits.memoryBytes) << c.what;
    }
}

// What a script may still ask of the collector answers as in Lua.
TEST(LuaSandbox, CollectorCountsCollectsAndSteps)
{
    SandboxBench bench;
    EXPECT_EQ(bench.run("local t = {} for i = 1, 1000 do t[i] = {} end local before = collectgarbage('count')"
                        " t = nil return collectgarbage() == 0 and collectgarbage('count') < before"),
              "true");
    EXPECT_EQ(bench.run("return type(collectgarbage('step')), type(collectgarbage('step', 64))"), "boolean,boolean");
    EXPECT_EQ(bench.run("return collectgarbage('count') > 0"), "true");
}

// The cases only real time shows: a script that never returns is stopped, on a loaded machine too
// (a sanitizer build at a load of 30 stays far inside the bound), and so is a storm of collections
// over a live heap of small tables, whose pause of 0 and step multiplier of 0 would make every
// allocation a whole collection, a thousand of them between two looks at the clock.
TEST(LuaSandbox, AScriptThatNeverReturnsIsStoppedInRealTime)
{
    const char* const heapPart = "for i = #keep + 1, #keep + 1e5 do keep[i] = {} end";
    const char* sources[] = {
        "function main() while true do end end",
        "function main() pcall(collectgarbage, 'setpause', 0) pcall(collectgarbage, 'setstepmul', 0)"
        " while true do local t = {} end end",
    };
    for (const char* source : sources) {
        CLuaSandbox::TLimits limits = sandboxTestLimits();
        // Room for the live heap and the garbage a normal collector lets grow beside it, so that only
        // time can stop these scripts.
        limits.memoryBytes = 256u << 20;
        limits.budgetMsec = 400;
        limits.totalMsec = 800;
        SandboxBench bench(limits);
        std::string error;
        {
            // The heap is built while time stands still: only the call below is timed, so a loaded
            // machine cannot stop the preparation.
            const SteppedClock preparation(0);
            ASSERT_TRUE(bench.sandbox().run(std::string("keep = {} ") + source, "=t", error)) << error;
            for (int part = 0; part < 4; ++part) {
                bench.sandbox().beginTask();
                ASSERT_TRUE(bench.sandbox().run(heapPart, "=t", error)) << error;
            }
        }
        bench.sandbox().beginTask();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(bench.sandbox().call("main", {}, 0, error));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(error, CLuaSandbox::budgetMessage()) << source;
        EXPECT_LT(took, std::chrono::milliseconds(10 * limits.budgetMsec)) << source;
    }
}

// The loads and calls of one task share its total: once it is used up every call fails at
// once with its own message, until the next task.
TEST(LuaSandbox, TaskTotalStopsScriptsThatStayUnderTheirBudget)
{
    const SteppedClock clock;
    CLuaSandbox::TLimits limits = sandboxTestLimits();
    limits.budgetMsec = 40;
    limits.totalMsec = 110;
    SandboxBench bench(limits);
    CLuaSandbox& sandbox = bench.sandbox();
    std::string error;
    sandbox.beginTask();
    ASSERT_TRUE(sandbox.run("function slow() local n = 0 while true do n = n + 1 end end", "=t", error)) << error;
    sandbox.beginTask();
    int calls = 0;
    const int64_t start = SteppedClock::now();
    while (!sandbox.taskExhausted() && calls < 100) {
        EXPECT_FALSE(sandbox.call("slow", {}, 0, error));
        ++calls;
    }
    EXPECT_TRUE(sandbox.taskExhausted());
    // Two whole budgets, then what is left of the total.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(error, CLuaSandbox::taskMessage());
    EXPECT_LE(SteppedClock::now() - start, limits.totalMsec + 6);
    EXPECT_FALSE(sandbox.call("slow", {}, 0, error));
    EXPECT_EQ(error, CLuaSandbox::taskMessage());
    sandbox.beginTask();
    EXPECT_EQ(bench.run("return 3"), "3");
}

// A host function's own work counts against the budgets like the script's code: a script that
// does nothing but call it, in a loop, from a metamethod, from a library function's callback or
// under pcall, is stopped within its budget. Here the host's work is 30 ms of the stepped clock.
void sandboxHostWork(lua_State* state, void*)
{
    lua_register(state, "work", [](lua_State*) {
        SteppedClock::advance(30);
        return 0;
    });
}

TEST(LuaSandbox, HostWorkCountsAgainstTheBudget)
{
    const char* sources[] = {
        "while true do work() end",
        "while true do pcall(work) end",
        "local t = setmetatable({}, {__index = work}) while true do local x = t.key end",
        "local v = setmetatable({}, {__add = work, __concat = work}) while true do local x = v + 1 .. v end",
        "string.gsub(string.rep('x', 1e6), '.', work)",
        "local t = {} for i = 1, 1000 do t[i] = -i end table.sort(t, function(a, b) work() return a < b end)",
        "coroutine.resume(coroutine.create(function() while true do pcall(work) end end))",
        "work() work() work() work() work() work() work() work() work() work() work() work()",
    };
    const SteppedClock clock;
    CLuaSandbox::TLimits limits = sandboxTestLimits();
    limits.budgetMsec = 100;
    limits.totalMsec = 1000;
    for (const char* source : sources) {
        CLuaSandbox sandbox;
        ASSERT_TRUE(sandbox.open(limits, sandboxHostWork));
        std::string error;
        const int64_t start = SteppedClock::now();
        EXPECT_FALSE(sandbox.run(source, "=t", error)) << source;
        EXPECT_EQ(error, CLuaSandbox::budgetMessage()) << source;
        // At most the budget and the one host call that crossed it.
        EXPECT_LE(SteppedClock::now() - start, limits.budgetMsec + 30 + 2) << source;
        EXPECT_GE(sandbox.taskSpentMsec(), limits.budgetMsec) << source;
    }
}

// A host function whose work would run for minutes polls the flag its call's budget raises between
// its units of work (each one a read of the stepped clock here, 1 ms), so that one call stops within the
// budget rather than at its own end, and the script with it, under pcall too.
void sandboxLongHostWork(lua_State* state, void* data)
{
    lua_pushlightuserdata(state, data);
    lua_pushcclosure(
        state,
        [](lua_State* s) {
            auto* sandbox = static_cast<CLuaSandbox*>(lua_touserdata(s, lua_upvalueindex(1)));
            for (int unit = 0; unit < 1000000 && !sandbox->workCancel().poll(); ++unit) {}
            CLuaSandbox::checkBudget(s);
            return 0;
        },
        1);
    lua_setglobal(state, "longwork");
}

TEST(LuaSandbox, LongHostWorkStopsAtTheBudget)
{
    const SteppedClock clock;
    CLuaSandbox::TLimits limits = sandboxTestLimits();
    limits.budgetMsec = 200;
    for (const char* source : {"longwork()", "pcall(longwork)", "while true do pcall(longwork) end"}) {
        CLuaSandbox sandbox;
        ASSERT_TRUE(sandbox.open(limits, sandboxLongHostWork, &sandbox));
        std::string error;
        const int64_t start = SteppedClock::now();
        EXPECT_FALSE(sandbox.run(source, "=t", error)) << source;
        EXPECT_EQ(error, CLuaSandbox::budgetMessage()) << source;
        EXPECT_LE(SteppedClock::now() - start, limits.budgetMsec * 6 / 5) << source;
        // Between calls nothing is armed: work outside a call runs to its end.
        EXPECT_FALSE(sandbox.workCancel().poll()) << source;
    }
}

// What a host function allocates for a call counts against the script's cap: it gets only what is
// left, and while it holds it the script cannot have it.
TEST(LuaSandbox, HostMemoryCountsAgainstTheCap)
{
    CLuaSandbox sandbox;
    ASSERT_TRUE(sandbox.open(sandboxTestLimits()));
    const uint64_t inUse = sandbox.memoryInUse();
    EXPECT_FALSE(sandbox.reserveHostMemory(sandbox.memoryLeft() + 1));
    EXPECT_EQ(sandbox.memoryInUse(), inUse);
    const uint64_t held = sandbox.memoryLeft() - (64u << 10);
    ASSERT_TRUE(sandbox.reserveHostMemory(held));
    std::string error;
    EXPECT_FALSE(sandbox.run("local s = string.rep('x', 2^20)", "=t", error));
    EXPECT_NE(error.find("not enough memory"), std::string::npos) << error;
    sandbox.releaseHostMemory(held);
    EXPECT_TRUE(sandbox.run("local s = string.rep('x', 2^20)", "=t", error)) << error;
}

// A script's error text reaches the host cut to what a message shows, whole characters only; a short
// one as it is.
TEST(LuaSandbox, ErrorTextsAreCutToWhatAMessageShows)
{
    CLuaSandbox::TLimits limits = sandboxTestLimits();
    limits.memoryBytes = 64u << 20;
    limits.budgetMsec = 5000;
    limits.totalMsec = 10000;
    CLuaSandbox sandbox;
    ASSERT_TRUE(sandbox.open(limits));
    const std::string ellipsis = "\xE2\x80\xA6";
    const struct {
        const char* source;
        std::string error;
    } cases[] = {
        {"error('short', 0)", "short"},
        {"error(string.rep('E', 16 * 2^20), 0)", std::string(tolv::kShownMessageUnits, 'E') + ellipsis},
        {"error(string.rep('\xC3\xA9', 2^20), 0)",
         [&] {
             std::string text;
             for (size_t i = 0; i < tolv::kShownMessageUnits; ++i)
                 text += "\xC3\xA9";
             return text + ellipsis;
         }()},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(sandbox.run(c.source, "=t", error));
        EXPECT_EQ(error, c.error) << c.source;
    }
}

// Closing a state frees its whole heap, which takes time of its own: the task pays for it, so that a
// refresh whose loads each build a large heap stays inside its total. Every clock read is 5 ms here.
TEST(LuaSandbox, ClosingAStateCountsAgainstTheTask)
{
    const SteppedClock clock(5);
    CLuaSandbox sandbox;
    ASSERT_TRUE(sandbox.open(sandboxTestLimits()));
    sandbox.beginTask();
    sandbox.close();
    EXPECT_EQ(sandbox.taskSpentMsec(), 5);
}

TEST(LuaSandbox, ScriptNamesStayInTheirFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.path() + "/pen.bs");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("function main(x, y, p) return 0 end\n");
    file.close();
    const std::u16string folder = dir.path().toStdU16String();

    std::u16string path;
    EXPECT_TRUE(tolv::resolveScriptPath(u"pen.bs", folder, path));
    EXPECT_EQ(path, (dir.path() + "/pen.bs").toStdU16String());
    std::string source;
    std::string error;
    EXPECT_TRUE(tolv::readScriptSource(path, source, error));
    EXPECT_EQ(source, "function main(x, y, p) return 0 end\n");

    const std::u16string refused[] = {u"",
                                      u"/etc/passwd",
                                      u"../pen.bs",
                                      u"..",
                                      u".hidden.bs",
                                      u"sub/pen.bs",
                                      u"sub\\pen.bs",
                                      u"C:\\pen.bs",
                                      std::u16string(u"pen.bs\0x", 8),
                                      u"missing.bs"};
    for (const std::u16string& name : refused) {
        path = u"unchanged";
        EXPECT_FALSE(tolv::resolveScriptPath(name, folder, path)) << QString::fromStdU16String(name).toStdString();
        EXPECT_EQ(path, u"unchanged");
    }

    // A link in the folder leads only to a file inside it: one that leaves the folder is refused,
    // whether its target exists or not, and so is one into a subfolder's parent.
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    QFile secret(outside.path() + "/secret.txt");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("not a script\n");
    secret.close();
    ASSERT_TRUE(QFile::link(outside.path() + "/secret.txt", dir.path() + "/away.bs"));
    ASSERT_TRUE(QFile::link(outside.path() + "/none.txt", dir.path() + "/dangling.bs"));
    ASSERT_TRUE(QFile::link(dir.path() + "/pen.bs", dir.path() + "/alias.bs"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(outside.path(), dir.path() + "/sub/up"));
    ASSERT_TRUE(QFile::link(dir.path() + "/sub/up/secret.txt", dir.path() + "/through.bs"));
    for (const char16_t* name : {u"away.bs", u"dangling.bs", u"through.bs"}) {
        path = u"unchanged";
        EXPECT_FALSE(tolv::resolveScriptPath(name, folder, path)) << QString::fromStdU16String(name).toStdString();
        EXPECT_EQ(path, u"unchanged");
    }
    EXPECT_TRUE(tolv::resolveScriptPath(u"alias.bs", folder, path));
    EXPECT_EQ(path, (QFileInfo(dir.path()).canonicalFilePath() + "/pen.bs").toStdU16String());

    // A file beyond the size bound is refused; so is one that cannot be read.
    QFile big(dir.path() + "/big.bs");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(int(tolv::kMaxScriptBytes) + 1, ' '));
    big.close();
    EXPECT_FALSE(tolv::readScriptSource((dir.path() + "/big.bs").toStdU16String(), source, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(tolv::readScriptSource((dir.path() + "/none.bs").toStdU16String(), source, error));
}

// A script picked as a FIFO, a folder or a device is refused at once with a message, where opening the FIFO
// would wait for a writer for ever.
TEST(LuaSandbox, AScriptPathOfNoRegularFileIsRefusedAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray fifo = makeFifo(dir.path() + "/filter.bs");
    ASSERT_FALSE(fifo.isEmpty());
    for (const QByteArray& name : {fifo, QFile::encodeName(dir.path()), QByteArray("/dev/null")}) {
        SCOPED_TRACE(name.toStdString());
        std::string source = "kept";
        std::string error;
        bool read = true;
        EXPECT_TRUE(endsBeforeDeadline(
            {fifo}, [&] { read = tolv::readScriptSource(QFile::decodeName(name).toStdU16String(), source, error); }));
        EXPECT_FALSE(read);
        EXPECT_EQ(source, "kept");
        EXPECT_FALSE(error.empty());
    }
}

} // namespace

// A script from outside is checked without running any of it: one that would loop for ever still passes
// (its calls stay under the budget), while broken, precompiled and oversized ones are refused.
TEST(LuaSandbox, OutsideScriptsAreCheckedByCompilingOnly)
{
    const struct {
        std::string source;
        bool accepted;
    } cases[] = {
        {"function main() return 1 end", true},
        {"while true do end", true},
        {"error('ran')", true},
        {"function main( return end", false},
        {std::string("\x1bLua\x51", 5), false},
        {std::string(size_t(tolv::kMaxScriptBytes) + 1, ' '), false},
        {std::string(size_t(tolv::kMaxScriptBytes), ' '), true},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(tolv::scriptSourceAccepted(c.source, error), c.accepted) << c.source.substr(0, 30);
        EXPECT_EQ(error.empty(), c.accepted) << error;
    }
}
