/*
 * Gives Lua scripts the state of the current stroke, the canvas properties and some arithmetic,
 * and holds the argument readers that the drawing functions use as well. A typical call pads its
 * arguments, reads them by negative index, fetches the engine from the registry and pushes its
 * results, returning how many it pushed. Arguments have to be read before results are pushed,
 * because a push shifts what a negative index refers to. Registration and name lookup walk the
 * same table, followed by the table of the drawing functions.
 */
#include "engine/brush/script_host.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "engine/base/elapsed_clock.h"
#include "engine/base/random.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/brush/script_language.h"
#include "engine/pixel/blend_pixel.h"

namespace tolv {

CMangaBrushEngine& scriptHostEngine(lua_State* state)
{
    // The lookup pushes one value and the pop below removes it, so callers can go on using
    // negative argument indices afterwards.
    lua_getfield(state, LUA_REGISTRYINDEX, "BS_BRUSH");
    auto* engine = static_cast<CMangaBrushEngine*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    // A missing entry, or one that is not userdata, arrives here as null. luaL_error does not
    // return, so the dereference below is not reached.
    if (!engine)
        luaL_error(state, "no brush engine");
    return *engine;
}

void scriptHostArguments(lua_State* state, int n)
{
    // Reading below the frame's first value would reach the caller's stack: pad in front, so
    // that the given values keep their places counted from the top.
    const int top = lua_gettop(state);
    // Surplus values are left alone: negative indices then pick the last n.
    if (top >= n)
        return;
    luaL_checkstack(state, n - top, "too many arguments");
    for (int i = top; i < n; ++i) {
        lua_pushnil(state);
        // Inserting at 1 moves the nil below the given values. bs_rotate(5, 7) becomes nil, 5, 7
        // and is read as x = 0, y = 5, angle = 7.
        lua_insert(state, 1);
    }
}

double scriptHostNumber(lua_State* state, int index, double lo, double hi)
{
    // lua_tonumber converts numeric strings and gives 0 for other values that are not numbers.
    double v = lua_tonumber(state, index);
    // std::clamp would hand NaN through, because its comparisons are all false. The 0 is still
    // clamped, so with a lower bound of 1 a missing argument reads as 1.
    if (std::isnan(v))
        v = 0;
    return std::clamp(v, lo, hi);
}

int32_t scriptHostInteger(lua_State* state, int index, int32_t lo, int32_t hi)
{
    // Cuts towards zero, -2.7 to -2. The bounds are int32_t values themselves, so the clamped
    // number fits.
    return int32_t(scriptHostNumber(state, index, lo, hi));
}

uint8_t scriptHostByte(lua_State* state, int index)
{
    // Components wrap instead of saturating: 256 gives 0, 300 gives 44 and -1 gives 255. The
    // detour through int64_t keeps the conversion defined for negative numbers.
    return uint8_t(int64_t(scriptHostNumber(state, index, -2147483648.0, 2147483647.0)) & 0xff);
}

namespace {

constexpr double kHostNumber = CMangaBrushScriptHost::kNumberLimit;

// The bound keeps later products finite: the squares in hostDistance reach 1e24 at most.
double hostArithmetic(lua_State* state, int index)
{
    return scriptHostNumber(state, index, -kHostNumber, kHostNumber);
}

// One instantiation per parameter slot. Index counts from 0 while the script names count from 1,
// so bs_param1 reads params[0].
template <int Index>
int hostParam(lua_State* state)
{
    lua_pushinteger(state, scriptHostEngine(state).scriptState().params[Index]);
    return 1;
}

int hostSetMode(lua_State* state)
{
    scriptHostArguments(state, 1);
    scriptHostEngine(state).scriptState().mode = scriptHostInteger(state, -1, -1000000, 1000000);
    return 0;
}

int hostPreview(lua_State* state)
{
    lua_pushboolean(state, scriptHostEngine(state).scriptState().preview);
    return 1;
}

int hostLang(lua_State* state)
{
    // Lua copies the text, so the string need only last through this call.
    lua_pushstring(state, scriptLanguage().c_str());
    return 1;
}

int hostCanvasWidth(lua_State* state)
{
    lua_pushnumber(state, scriptHostEngine(state).canvasWidth());
    return 1;
}

int hostCanvasHeight(lua_State* state)
{
    lua_pushnumber(state, scriptHostEngine(state).canvasHeight());
    return 1;
}

int hostCanvasDpi(lua_State* state)
{
    lua_pushnumber(state, scriptHostEngine(state).canvasResolution());
    return 1;
}

int hostCanvasAngle(lua_State* state)
{
    lua_pushnumber(state, scriptHostEngine(state).canvasAngle());
    return 1;
}

int hostWidth(lua_State* state)
{
    lua_pushnumber(state, scriptHostEngine(state).scriptState().width);
    return 1;
}

int hostWidthMax(lua_State* state)
{
    lua_pushnumber(state, scriptHostEngine(state).scriptState().maximumWidth);
    return 1;
}

int hostWidthMin(lua_State* state)
{
    lua_pushnumber(state, scriptHostEngine(state).scriptState().minimumWidth);
    return 1;
}

int hostOpacity(lua_State* state)
{
    lua_pushnumber(state, scriptHostEngine(state).scriptState().opacity);
    return 1;
}

int hostDistance(lua_State* state)
{
    scriptHostArguments(state, 2);
    const double dx = hostArithmetic(state, -2);
    const double dy = hostArithmetic(state, -1);
    lua_pushnumber(state, std::sqrt(dx * dx + dy * dy));
    return 1;
}

int hostGaussRandom(lua_State* state)
{
    scriptHostArguments(state, 2);
    const double mean = hostArithmetic(state, -2);
    const double spread = hostArithmetic(state, -1);
    lua_pushnumber(state, randomNormal(mean, spread));
    return 1;
}

int hostAtan(lua_State* state)
{
    scriptHostArguments(state, 2);
    const double dx = hostArithmetic(state, -2);
    const double dy = hostArithmetic(state, -1);
    double angle = 0;
    // Scripts pass dx before dy, the reverse of std::atan2. The vertical case is settled here so
    // that a zero vector gives 0 even when dx is negative zero, where atan2 could give pi.
    if (dx == 0)
        angle = dy > 0 ? std::numbers::pi / 2 : (dy < 0 ? -std::numbers::pi / 2 : 0.0);
    else
        angle = std::atan2(dy, dx);
    lua_pushnumber(state, angle);
    return 1;
}

int hostRotate(lua_State* state)
{
    scriptHostArguments(state, 3);
    const double x = hostArithmetic(state, -3);
    const double y = hostArithmetic(state, -2);
    const double a = hostArithmetic(state, -1);
    // A turn by a in radians: (1, 0) at pi / 2 becomes (0, 1), up to rounding.
    lua_pushnumber(state, x * std::cos(a) - y * std::sin(a));
    lua_pushnumber(state, y * std::cos(a) + x * std::sin(a));
    return 2;
}

int hostMsec(lua_State* state)
{
    lua_pushinteger(state, lua_Integer(elapsedMsec()));
    return 1;
}

int hostCount(lua_State* state)
{
    lua_pushinteger(state, scriptHostEngine(state).scriptState().strokeCounter);
    return 1;
}

int hostBase(lua_State* state)
{
    const TScriptStrokeState& script = scriptHostEngine(state).scriptState();
    // The pair -1, -1 marks a base that is not set. It is tested before the offset comes off and
    // passed on unchanged; an offset of 10 would otherwise turn it into -11, which a script could
    // not recognise.
    if (script.baseX == -1 && script.baseY == -1) {
        lua_pushnumber(state, -1);
        lua_pushnumber(state, -1);
    } else {
        lua_pushnumber(state, script.baseX - script.offsetX);
        lua_pushnumber(state, script.baseY - script.offsetY);
    }
    return 2;
}

// Returns the number of values pushed, so that a calling host function can return it directly to
// Lua.
int hostPushComponents(lua_State* state, uint32_t colour)
{
    lua_pushinteger(state, (colour >> 16) & 0xff);
    lua_pushinteger(state, (colour >> 8) & 0xff);
    lua_pushinteger(state, colour & 0xff);
    return 3;
}

int hostFore(lua_State* state)
{
    return hostPushComponents(state, scriptHostEngine(state).scriptState().foreground);
}

int hostBackground(lua_State* state)
{
    return hostPushComponents(state, scriptHostEngine(state).scriptState().background);
}

int hostForeOverBackground(lua_State* state)
{
    scriptHostArguments(state, 1);
    const double t = scriptHostNumber(state, -1, 0.0, 1.0);
    const TScriptStrokeState& script = scriptHostEngine(state).scriptState();
    // The blend works on a local copy, so the stroke's background stays as it is. The factor is
    // cut to a byte: 0.5 gives 127.
    uint32_t mixed = script.background;
    const uint32_t fore = script.foreground;
    blendPixelNormal(reinterpret_cast<uint8_t*>(&mixed), reinterpret_cast<const uint8_t*>(&fore),
                     uint8_t(int32_t(t * 255)));
    return hostPushComponents(state, mixed);
}

int hostDirection(lua_State* state)
{
    const TScriptStrokeState& script = scriptHostEngine(state).scriptState();
    lua_pushnumber(state, script.directionX);
    lua_pushnumber(state, script.directionY);
    return 2;
}

int hostNormal(lua_State* state)
{
    const TScriptStrokeState& script = scriptHostEngine(state).scriptState();
    lua_pushnumber(state, script.normalX);
    lua_pushnumber(state, script.normalY);
    return 2;
}

// The order is the numbering that functionName exposes. bs_opaque and bs_opacity are two names for
// the same function, and both count as entries.
const luaL_Reg kHostStateFunctions[] = {
    {"bs_param1", hostParam<0>},
    {"bs_param2", hostParam<1>},
    {"bs_param3", hostParam<2>},
    {"bs_param4", hostParam<3>},
    {"bs_param5", hostParam<4>},
    {"bs_param6", hostParam<5>},
    {"bs_param7", hostParam<6>},
    {"bs_param8", hostParam<7>},
    {"bs_param9", hostParam<8>},
    {"bs_param10", hostParam<9>},
    {"bs_setmode", hostSetMode},
    {"bs_preview", hostPreview},
    {"bs_lang", hostLang},
    {"bs_canvas_width", hostCanvasWidth},
    {"bs_canvas_height", hostCanvasHeight},
    {"bs_canvas_dpi", hostCanvasDpi},
    {"bs_canvas_angle", hostCanvasAngle},
    {"bs_width", hostWidth},
    {"bs_width_max", hostWidthMax},
    {"bs_width_min", hostWidthMin},
    {"bs_opaque", hostOpacity},
    {"bs_opacity", hostOpacity},
    {"bs_distance", hostDistance},
    {"bs_grand", hostGaussRandom},
    {"bs_atan", hostAtan},
    {"bs_rotate", hostRotate},
    {"bs_ms", hostMsec},
    {"bs_count", hostCount},
    {"bs_base", hostBase},
    {"bs_fore", hostFore},
    {"bs_bg", hostBackground},
    {"bs_forebg", hostForeOverBackground},
    {"bs_dir", hostDirection},
    {"bs_normal", hostNormal},
};

constexpr int kHostStateCount = int(sizeof(kHostStateFunctions) / sizeof(kHostStateFunctions[0]));
// 34 entries here and 28 drawing functions make 62. Adding a function without raising the matching
// constant stops the build.
static_assert(kHostStateCount + kScriptShapeFunctionCount == CMangaBrushScriptHost::kFunctionCount);

} // namespace

void CMangaBrushScriptHost::registerFunctions(lua_State* state)
{
    for (const luaL_Reg& entry : kHostStateFunctions)
        lua_register(state, entry.name, entry.func);
    registerScriptShapeFunctions(state);
}

const char* CMangaBrushScriptHost::functionName(int index)
{
    if (index < 0 || index >= kFunctionCount)
        return nullptr;
    if (index < kHostStateCount)
        return kHostStateFunctions[index].name;
    // The drawing functions are numbered on from this table: index 34 is their entry 0.
    return scriptShapeFunctionName(index - kHostStateCount);
}

} // namespace tolv
