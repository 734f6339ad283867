#include "engine/script/sandbox_library.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "engine/base/random.h"
#include "engine/script/lua_sandbox.h"
#include "engine/script/sandbox_pattern.h"

// Lua errors leave these functions by a long jump: nothing here may own a resource or have a
// destructor.
namespace tolv {

namespace {

// The largest string string.rep builds.
constexpr double kLibraryMaxRep = 16.0 * 1024 * 1024;
// The most values unpack returns: the most a C function may push.
constexpr int64_t kLibraryMaxUnpack = 7999;
// Work units of one comparison in table.sort: a call, a compare and two table reads.
constexpr uint32_t kLibrarySortCompareWork = 16;
// The largest step collectgarbage("step", n) takes, in KiB.
constexpr lua_Number kLibraryMaxCollectStepKib = 1024;
// Work units that make the next charge look at the clock: a whole collection can take long.
constexpr uint32_t kLibraryCollectWork = 1u << 30;

// A script integer as the library's C functions take it (truncated), held to the 32-bit range
// before the conversion; NaN reads as 0.
int64_t libraryInteger(lua_State* state, int index)
{
    const lua_Number v = luaL_checknumber(state, index);
    if (v != v)
        return 0;
    return int64_t(std::trunc(std::clamp(v, lua_Number(-2147483648.0), lua_Number(2147483647.0))));
}

int64_t libraryOptInteger(lua_State* state, int index, int64_t fallback)
{
    return lua_isnoneornil(state, index) ? fallback : libraryInteger(state, index);
}

// A script integer floored and held to the 32-bit range, as math.random reads its bounds.
lua_Number libraryRandomBound(lua_State* state, int index)
{
    const lua_Number v = luaL_checknumber(state, index);
    if (v != v)
        return 0;
    return std::floor(std::clamp(v, lua_Number(-2147483648.0), lua_Number(2147483647.0)));
}

// string.rep with the result size bounded before any copy, built by doubling.
int libraryStringRep(lua_State* state)
{
    size_t length = 0;
    const char* s = luaL_checklstring(state, 1, &length);
    const lua_Number n = std::trunc(luaL_checknumber(state, 2));
    if (!(n >= 1) || length == 0) {
        lua_pushliteral(state, "");
        return 1;
    }
    if (n > kLibraryMaxRep || double(length) * n > kLibraryMaxRep)
        return luaL_error(state, "string.rep result too large");
    const size_t total = length * size_t(n);
    // Scratch memory from the state, so that it counts against the cap and is collected.
    char* out = static_cast<char*>(lua_newuserdata(state, total));
    std::memcpy(out, s, length);
    for (size_t done = length; done < total;) {
        const size_t chunk = std::min(done, total - done);
        std::memcpy(out + done, out, chunk);
        done += chunk;
    }
    lua_pushlstring(state, out, total);
    return 1;
}

// unpack with the range computed without overflow and held to what the stack can take.
int libraryUnpack(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    const int64_t first = libraryOptInteger(state, 2, 1);
    const int64_t last = libraryOptInteger(state, 3, int64_t(lua_objlen(state, 1)));
    if (first > last)
        return 0;
    const int64_t count = last - first + 1;
    if (count > kLibraryMaxUnpack || !lua_checkstack(state, int(count)))
        return luaL_error(state, "too many results to unpack");
    for (int64_t i = first; i <= last; ++i)
        lua_rawgeti(state, 1, int(i));
    return int(count);
}

// xpcall whose handler runs after the failed function has unwound, as an ordinary call: Lua
// runs the handler at the error, and an error raised by the budget hook is raised where hooks
// are off, so a handler there could loop for ever.
int libraryXpcall(lua_State* state)
{
    luaL_checkany(state, 2);
    lua_settop(state, 2);
    lua_pushvalue(state, 1);
    const int status = lua_pcall(state, 0, LUA_MULTRET, 0);
    if (status == 0) {
        lua_pushboolean(state, 1);
        lua_replace(state, 1);
        lua_remove(state, 2);
        return lua_gettop(state);
    }
    if (status != LUA_ERRMEM) {
        lua_pushvalue(state, 2);
        lua_insert(state, -2);
        if (lua_pcall(state, 1, 1, 0) != 0) {
            lua_pop(state, 1);
            lua_pushliteral(state, "error in error handling");
        }
    }
    lua_pushboolean(state, 0);
    lua_insert(state, -2);
    return 2;
}

// table.insert with the position held to the integer range and each moved element charged.
int libraryTableInsert(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    int64_t end = int64_t(lua_objlen(state, 1)) + 1;
    int64_t position = end;
    switch (lua_gettop(state)) {
    case 2:
        break;
    case 3:
        position = libraryInteger(state, 2);
        end = std::max(end, position);
        for (int64_t i = end; i > position; --i) {
            CLuaSandbox::chargeWork(state, 1);
            lua_rawgeti(state, 1, int(i - 1));
            lua_rawseti(state, 1, int(i));
        }
        break;
    default:
        return luaL_error(state, "wrong number of arguments to 'insert'");
    }
    lua_rawseti(state, 1, int(position));
    return 0;
}

// The comparison table.sort calls: the script's function (upvalue 1) or Lua's "<", charged.
int librarySortCompare(lua_State* state)
{
    CLuaSandbox::chargeWork(state, kLibrarySortCompareWork);
    if (lua_isnil(state, lua_upvalueindex(1))) {
        lua_pushboolean(state, lua_lessthan(state, 1, 2));
        return 1;
    }
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 2);
    lua_call(state, 2, 1);
    return 1;
}

// table.sort through the library's own (upvalue 1) with a charged comparison.
int libraryTableSort(lua_State* state)
{
    luaL_checktype(state, 1, LUA_TTABLE);
    if (!lua_isnoneornil(state, 2))
        luaL_checktype(state, 2, LUA_TFUNCTION);
    lua_settop(state, 2);
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_pushvalue(state, 1);
    lua_pushvalue(state, 2);
    lua_pushcclosure(state, librarySortCompare, 1);
    lua_call(state, 2, 0);
    return 0;
}

// collectgarbage with only what a script needs of it: "count", "collect" (the default) and a
// bounded "step". Turning the collector off or retuning its pause and step multiplier is refused:
// a pause of 0 makes every small allocation a whole collection, work the clock never sees, and a
// stopped collector lets the heap grow to the cap. A collection looks at the clock first.
int libraryCollectGarbage(lua_State* state)
{
    const char* option = luaL_optstring(state, 1, "collect");
    if (std::strcmp(option, "count") == 0) {
        lua_pushnumber(state,
                       lua_Number(lua_gc(state, LUA_GCCOUNT, 0)) + lua_Number(lua_gc(state, LUA_GCCOUNTB, 0)) / 1024);
        return 1;
    }
    if (std::strcmp(option, "collect") == 0) {
        CLuaSandbox::chargeWork(state, kLibraryCollectWork);
        lua_gc(state, LUA_GCCOLLECT, 0);
        lua_pushinteger(state, 0);
        return 1;
    }
    if (std::strcmp(option, "step") == 0) {
        const lua_Number size = luaL_optnumber(state, 2, 0);
        const lua_Number kib = size == size ? std::clamp(size, lua_Number(0), kLibraryMaxCollectStepKib) : 0;
        CLuaSandbox::chargeWork(state, kLibraryCollectWork);
        lua_pushboolean(state, lua_gc(state, LUA_GCSTEP, int(kib)));
        return 1;
    }
    return luaL_error(state, "collectgarbage option '%s' is not available to scripts", option);
}

// math.random and math.randomseed on the engine's 15-bit generator, so that a seeded script
// draws the same on every platform; same results and argument rules as Lua's own.
int libraryMathRandom(lua_State* state)
{
    const lua_Number r = lua_Number(randomValue() % RANDOM_MAX) / lua_Number(RANDOM_MAX);
    switch (lua_gettop(state)) {
    case 0:
        lua_pushnumber(state, r);
        return 1;
    case 1: {
        const lua_Number u = libraryRandomBound(state, 1);
        luaL_argcheck(state, 1 <= u, 1, "interval is empty");
        lua_pushnumber(state, std::floor(r * u) + 1);
        return 1;
    }
    case 2: {
        const lua_Number l = libraryRandomBound(state, 1);
        const lua_Number u = libraryRandomBound(state, 2);
        luaL_argcheck(state, l <= u, 2, "interval is empty");
        lua_pushnumber(state, std::floor(r * (u - l + 1)) + l);
        return 1;
    }
    default:
        return luaL_error(state, "wrong number of arguments");
    }
}

int libraryMathRandomSeed(lua_State* state)
{
    seedRandom(uint32_t(int64_t(libraryRandomBound(state, 1))));
    return 0;
}

// Sets field name of the table on top of the stack; nil removes it.
void librarySet(lua_State* state, const char* name, lua_CFunction function)
{
    if (function)
        lua_pushcfunction(state, function);
    else
        lua_pushnil(state);
    lua_setfield(state, -2, name);
}

} // namespace

void installSandboxLibrary(lua_State* state)
{
    lua_pushvalue(state, LUA_GLOBALSINDEX);
    for (const char* name : {"dofile", "loadfile", "load", "loadstring", "setfenv", "getfenv", "newproxy", "print"})
        librarySet(state, name, nullptr);
    librarySet(state, "unpack", libraryUnpack);
    librarySet(state, "xpcall", libraryXpcall);
    librarySet(state, "collectgarbage", libraryCollectGarbage);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_STRLIBNAME);
    librarySet(state, "dump", nullptr);
    librarySet(state, "rep", libraryStringRep);
    installSandboxPatterns(state);
    lua_pop(state, 1);

    lua_getglobal(state, LUA_TABLIBNAME);
    librarySet(state, "insert", libraryTableInsert);
    lua_getfield(state, -1, "sort");
    lua_pushcclosure(state, libraryTableSort, 1);
    lua_setfield(state, -2, "sort");
    lua_pop(state, 1);

    lua_getglobal(state, LUA_MATHLIBNAME);
    librarySet(state, "random", libraryMathRandom);
    librarySet(state, "randomseed", libraryMathRandomSeed);
    lua_pop(state, 1);
}

} // namespace tolv
