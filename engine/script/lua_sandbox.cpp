#include "engine/script/lua_sandbox.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "engine/base/elapsed_clock.h"
#include "engine/base/random.h"

namespace tolv {

namespace {

// Instructions between two looks at the clock.
constexpr int kSandboxHookCount = 1000;
// The largest string string.rep may build; the C loop behind it runs outside the hook.
constexpr double kSandboxMaxRep = 16.0 * 1024 * 1024;

const char kSandboxRegistryKey[] = "tolv.sandbox";

CLuaSandbox* sandboxOf(lua_State* state)
{
    lua_getfield(state, LUA_REGISTRYINDEX, kSandboxRegistryKey);
    auto* sandbox = static_cast<CLuaSandbox*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return sandbox;
}

// string.rep with the count and the result size bounded before the C loop runs.
int sandboxStringRep(lua_State* state)
{
    size_t length = 0;
    const char* s = luaL_checklstring(state, 1, &length);
    const lua_Number n = luaL_checknumber(state, 2);
    if (!(n > 0)) {
        lua_pushliteral(state, "");
        return 1;
    }
    if (n > kSandboxMaxRep || double(length) * n > kSandboxMaxRep)
        return luaL_error(state, "string.rep result too large");
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    for (lua_Number i = 0; i < n; i += 1)
        luaL_addlstring(&buffer, s, length);
    luaL_pushresult(&buffer);
    return 1;
}

// A script integer held to the 32-bit range before the conversion; NaN reads as 0.
lua_Number sandboxBoundedInteger(lua_State* state, int index)
{
    const lua_Number v = luaL_checknumber(state, index);
    if (v != v)
        return 0;
    return std::floor(std::clamp(v, lua_Number(-2147483648.0), lua_Number(2147483647.0)));
}

// math.random and math.randomseed on the engine's 15-bit generator, so that a seeded script
// draws the same on every platform; same results and argument rules as Lua's own.
int sandboxMathRandom(lua_State* state)
{
    const lua_Number r = lua_Number(randomValue() % RANDOM_MAX) / lua_Number(RANDOM_MAX);
    switch (lua_gettop(state)) {
    case 0:
        lua_pushnumber(state, r);
        return 1;
    case 1: {
        const lua_Number u = sandboxBoundedInteger(state, 1);
        luaL_argcheck(state, 1 <= u, 1, "interval is empty");
        lua_pushnumber(state, std::floor(r * u) + 1);
        return 1;
    }
    case 2: {
        const lua_Number l = sandboxBoundedInteger(state, 1);
        const lua_Number u = sandboxBoundedInteger(state, 2);
        luaL_argcheck(state, l <= u, 2, "interval is empty");
        lua_pushnumber(state, std::floor(r * (u - l + 1)) + l);
        return 1;
    }
    default:
        return luaL_error(state, "wrong number of arguments");
    }
}

int sandboxMathRandomSeed(lua_State* state)
{
    seedRandom(uint32_t(int64_t(sandboxBoundedInteger(state, 1))));
    return 0;
}

void sandboxOpenLibrary(lua_State* state, lua_CFunction opener, const char* name)
{
    lua_pushcfunction(state, opener);
    lua_pushstring(state, name);
    lua_call(state, 1, 0);
}

void sandboxRemove(lua_State* state, const char* table, const char* name)
{
    if (table) {
        lua_getglobal(state, table);
        if (lua_istable(state, -1)) {
            lua_pushnil(state);
            lua_setfield(state, -2, name);
        }
        lua_pop(state, 1);
    } else {
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
}

} // namespace

const char* CLuaSandbox::budgetMessage()
{
    return "script stopped: time budget exceeded";
}

void* CLuaSandbox::allocate(void* ud, void* ptr, size_t oldSize, size_t newSize)
{
    auto* self = static_cast<CLuaSandbox*>(ud);
    if (newSize == 0) {
        std::free(ptr);
        self->used_ -= ptr ? oldSize : 0;
        return nullptr;
    }
    const uint64_t before = ptr ? oldSize : 0;
    if (newSize > before && self->used_ - before + newSize > self->limits_.memoryBytes)
        return nullptr;
    void* block = std::realloc(ptr, newSize);
    if (block)
        self->used_ = self->used_ - before + newSize;
    return block;
}

void CLuaSandbox::hook(lua_State* state, lua_Debug*)
{
    CLuaSandbox* self = sandboxOf(state);
    if (!self || !self->armed_)
        return;
    if (self->budgetExceeded_ || elapsedMsec() > self->deadline_) {
        // From now on every instruction fails, so a script that catches the error with pcall
        // fails again at its next instruction outside the protected call, up to the host.
        self->budgetExceeded_ = true;
        lua_sethook(state, &CLuaSandbox::hook, LUA_MASKCOUNT, 1);
        luaL_error(state, "%s", budgetMessage());
    }
}

bool CLuaSandbox::open(const TLimits& limits)
{
    close();
    limits_ = limits;
    used_ = 0;
    state_ = lua_newstate(&CLuaSandbox::allocate, this);
    if (!state_)
        return false;
    lua_pushlightuserdata(state_, this);
    lua_setfield(state_, LUA_REGISTRYINDEX, kSandboxRegistryKey);
    sandboxOpenLibrary(state_, luaopen_base, "");
    sandboxOpenLibrary(state_, luaopen_math, LUA_MATHLIBNAME);
    sandboxOpenLibrary(state_, luaopen_string, LUA_STRLIBNAME);
    sandboxOpenLibrary(state_, luaopen_table, LUA_TABLIBNAME);
    for (const char* name : {"dofile", "loadfile", "load", "loadstring", "setfenv", "getfenv", "newproxy"})
        sandboxRemove(state_, nullptr, name);
    sandboxRemove(state_, LUA_STRLIBNAME, "dump");
    lua_getglobal(state_, LUA_STRLIBNAME);
    lua_pushcfunction(state_, sandboxStringRep);
    lua_setfield(state_, -2, "rep");
    lua_pop(state_, 1);
    lua_getglobal(state_, LUA_MATHLIBNAME);
    lua_pushcfunction(state_, sandboxMathRandom);
    lua_setfield(state_, -2, "random");
    lua_pushcfunction(state_, sandboxMathRandomSeed);
    lua_setfield(state_, -2, "randomseed");
    lua_pop(state_, 1);
    lua_sethook(state_, &CLuaSandbox::hook, LUA_MASKCOUNT, kSandboxHookCount);
    return true;
}

void CLuaSandbox::close()
{
    if (state_)
        lua_close(state_);
    state_ = nullptr;
    armed_ = false;
}

void CLuaSandbox::arm()
{
    budgetExceeded_ = false;
    lua_sethook(state_, &CLuaSandbox::hook, LUA_MASKCOUNT, kSandboxHookCount);
    deadline_ = elapsedMsec() + limits_.budgetMsec;
    armed_ = true;
}

void CLuaSandbox::disarm()
{
    armed_ = false;
}

bool CLuaSandbox::run(const std::string& source, const std::string& chunkName, std::string& error)
{
    error.clear();
    if (!state_) {
        error = "script state not open";
        return false;
    }
    // Precompiled chunks would bypass the compiler's checks.
    if (!source.empty() && source[0] == LUA_SIGNATURE[0]) {
        error = "precompiled scripts are not accepted";
        return false;
    }
    arm();
    if (luaL_loadbuffer(state_, source.data(), source.size(), chunkName.c_str()) != 0) {
        disarm();
        error = lua_isstring(state_, -1) ? lua_tostring(state_, -1) : "script error";
        lua_pop(state_, 1);
        return false;
    }
    disarm();
    return call(0, LUA_MULTRET, error);
}

bool CLuaSandbox::call(int nargs, int nresults, std::string& error)
{
    error.clear();
    if (!state_) {
        error = "script state not open";
        return false;
    }
    arm();
    const int status = lua_pcall(state_, nargs, nresults, 0);
    disarm();
    if (status == 0)
        return true;
    error = lua_isstring(state_, -1) ? lua_tostring(state_, -1) : "script error";
    lua_pop(state_, 1);
    // What a failed script left behind (a memory bomb's tables) goes now, so that the next call
    // has the memory again.
    lua_gc(state_, LUA_GCCOLLECT, 0);
    return false;
}

} // namespace tolv
