#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

extern "C" {
#include <lua.h>
}

#include "engine/script/lua_sandbox.h"
#include "engine/script/script_source.h"

namespace {

using tolv::CLuaSandbox;

CLuaSandbox::TLimits sandboxTestLimits()
{
    CLuaSandbox::TLimits limits;
    limits.memoryBytes = 8u << 20;
    limits.budgetMsec = 100;
    return limits;
}

TEST(LuaSandbox, OnlyTheSafeLibrariesAreThere)
{
    CLuaSandbox sandbox;
    ASSERT_TRUE(sandbox.open(sandboxTestLimits()));
    const char* absent[] = {"io", "os", "debug", "package", "require", "module", "dofile", "loadfile", "load",
                            "loadstring", "setfenv", "getfenv", "newproxy", "string.dump"};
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
    ASSERT_TRUE(sandbox.run("math.randomseed(1) return math.random(), math.random(10), math.random(5, 7)", "=t",
                            error))
        << error;
    EXPECT_DOUBLE_EQ(lua_tonumber(sandbox.state(), -3), 41.0 / 32767.0);
    EXPECT_EQ(lua_tonumber(sandbox.state(), -2), 6);
    EXPECT_EQ(lua_tonumber(sandbox.state(), -1), 5);
    lua_settop(sandbox.state(), 0);
    // Bad bounds are a clear error, huge ones are held.
    EXPECT_FALSE(sandbox.run("return math.random(0/0)", "=t", error));
    EXPECT_NE(error.find("interval is empty"), std::string::npos);
    EXPECT_FALSE(sandbox.run("return math.random(1, 2, 3)", "=t", error));
    EXPECT_TRUE(sandbox.run("local v = math.random(1e300) assert(v >= 1 and v <= 2147483647)", "=t", error))
        << error;
}

// Each hostile script ends with an error text, and the state answers the next call.
TEST(LuaSandbox, HostileScriptsAreStopped)
{
    struct Case {
        const char* what;
        std::string source;
        bool viaMain;
        bool budget;
    };
    const Case cases[] = {
        {"bytecode", std::string("\x1bLua\x51\x00\x01\x04", 8), false, false},
        {"endless loop at load", "while true do end", false, true},
        {"endless loop in main", "function main() while true do end end", true, true},
        {"endless loop in last", "function last() local i = 0 while true do i = i + 1 end end", true, true},
        {"loop that catches the stop", "function main() while true do pcall(function() while true do end end) end end",
         true, true},
        {"recursion", "local function f() return 1 + f() end f()", false, false},
        {"memory bomb",
         "local s = 'x' for k = 1, 16 do s = s .. s end local t = {} for i = 1, 1e9 do t[i] = s .. i end", false,
         false},
        {"string bomb", "local s = string.rep('x', 1e12)", false, false},
        {"empty string repeated forever", "local s = ('').rep('', 1e15)", false, false},
        {"doubling string", "local s = 'x' while true do s = s .. s end", false, false},
    };
    for (const Case& c : cases) {
        CLuaSandbox sandbox;
        ASSERT_TRUE(sandbox.open(sandboxTestLimits()));
        std::string error;
        bool ok = false;
        if (c.viaMain) {
            ASSERT_TRUE(sandbox.run(c.source, "=test", error)) << c.what << ": " << error;
            const char* entry = std::string(c.what).find("last") != std::string::npos ? "last" : "main";
            lua_getglobal(sandbox.state(), entry);
            ok = sandbox.call(0, 1, error);
        } else {
            ok = sandbox.run(c.source, "=test", error);
        }
        EXPECT_FALSE(ok) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        // The budget is wall-clock time: on a loaded machine a bounded script may run out of it before
        // reaching its own limit, so only the endless ones are required to end by the budget.
        if (c.budget)
            EXPECT_TRUE(sandbox.budgetExceeded()) << c.what << ": " << error;
        // Still responsive.
        EXPECT_TRUE(sandbox.run("x = 1 + 1", "=after", error)) << c.what << ": " << error;
        EXPECT_LE(sandbox.memoryInUse(), sandboxTestLimits().memoryBytes) << c.what;
    }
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

    // A file beyond the size bound is refused; so is one that cannot be read.
    QFile big(dir.path() + "/big.bs");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(int(tolv::kMaxScriptBytes) + 1, ' '));
    big.close();
    EXPECT_FALSE(tolv::readScriptSource((dir.path() + "/big.bs").toStdU16String(), source, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(tolv::readScriptSource((dir.path() + "/none.bs").toStdU16String(), source, error));
}

} // namespace
