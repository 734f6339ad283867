#include <benchmark/benchmark.h>

#include <string>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "bench/engine/brush/bench_brush_path.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/brush/script_host.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_stroke_buffers.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/script/lua_sandbox.h"

// One bs_ellipse call from Lua, a circle of the argument's diameter on a 4096 x 4096 32-bit layer:
// through the engine's sandbox, which arms its time-budget hook around every call, beside a bare
// Lua state with the same host functions, the engine found through the registry the same way, and
// no hook. The bare state lives in this benchmark only.
namespace {

const char kHookBenchChunk[] = "function dab(d) bs_ellipse(2048, 2048, d, d, 0, 10, 20, 30, 255) end";

struct THookBenchEngine {
    tolv::CImageTile<tolv::CImage32> target;
    tolv::CImageTile<tolv::CImage32> undo;
    tolv::CMangaStrokeBuffers buffers;
    tolv::TBrushInfo brush;
    tolv::StrokeSmoother smoother;
    tolv::CMangaBrushEngine engine{nullptr};

    THookBenchEngine()
    {
        target.resize(kBenchCanvas, kBenchCanvas);
        undo.resize(kBenchCanvas, kBenchCanvas);
        buffers.resize(kBenchCanvas, kBenchCanvas);
        brush.setKind(tolv::kBrushScript);
        smoother.setBrush(&brush);
        engine.bindTarget32(&target, &undo, &buffers, nullptr);
        engine.setKind(tolv::kBrushScript);
        // No script file: the sandbox is opened with the host functions and nothing run.
        engine.loadScript(smoother);
    }
};

void BM_ScriptEllipseHookOn(benchmark::State& state)
{
    THookBenchEngine bench;
    tolv::CLuaSandbox& sandbox = bench.engine.sandbox();
    std::string error;
    if (!sandbox.run(kHookBenchChunk, "dab", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // Each call its own task: the benchmark's many calls must not add up to a task's total.
        sandbox.beginTask();
        benchmark::DoNotOptimize(sandbox.call("dab", {double(state.range(0))}, 0, error));
    }
}
BENCHMARK(BM_ScriptEllipseHookOn)->Arg(4)->Arg(40);

void BM_ScriptEllipseHookOff(benchmark::State& state)
{
    THookBenchEngine bench;
    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    lua_pushlightuserdata(lua, &bench.engine);
    lua_setfield(lua, LUA_REGISTRYINDEX, "BS_BRUSH");
    tolv::CMangaBrushScriptHost::registerFunctions(lua);
    if (luaL_dostring(lua, kHookBenchChunk) != 0) {
        state.SkipWithError(lua_tostring(lua, -1));
        lua_close(lua);
        return;
    }
    for (auto _ : state) {
        lua_getglobal(lua, "dab");
        lua_pushnumber(lua, lua_Number(state.range(0)));
        benchmark::DoNotOptimize(lua_pcall(lua, 1, 0, 0));
    }
    lua_close(lua);
}
BENCHMARK(BM_ScriptEllipseHookOff)->Arg(4)->Arg(40);

} // namespace
