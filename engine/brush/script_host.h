#pragma once

#include <cstddef>
#include <cstdint>

struct lua_State;

namespace tolv {

class CMangaBrushEngine;

// The functions a brush script calls: stroke state, small calculations, pixel reads and the
// drawing of circles, rectangles, pixels, polygons and curve shapes through the engine's script
// primitives. The host has no state of its own: every function finds its engine in the Lua
// registry under "BS_BRUSH". Arguments are read from the top of the stack (n arguments: the last
// n values, missing ones shifting the mapping), every number is held to a finite, bounded value
// before it is converted or drives a loop, and colour components use their low 8 bits.
class CMangaBrushScriptHost {
public:
    static constexpr int kFunctionCount = 62;
    // Coordinates and sizes beyond this are held to it.
    static constexpr double kCoordinateLimit = 1e6;
    // Plain arithmetic takes numbers up to this.
    static constexpr double kNumberLimit = 1e12;
    // The polygon buffer and the curve path stop growing here (a Lua error says so).
    static constexpr size_t kMaxPolygonPoints = 1u << 16;
    static constexpr size_t kMaxCurveSegments = 1u << 12;
    // A fill evaluates at most this many curve points.
    static constexpr int64_t kMaxCurvePoints = int64_t(1) << 21;
    static constexpr int kMaxNoiseOctaves = 16;

    // Registers the functions as globals under their names.
    static void registerFunctions(lua_State* state);
    // The name of function 0 .. kFunctionCount - 1 in registration order; null beyond.
    static const char* functionName(int index);
};

// The argument conventions, shared by the host's files.
// The engine of the calling script; a Lua error when there is none.
CMangaBrushEngine& scriptHostEngine(lua_State* state);
// Makes sure n values are on the stack, padding missing ones in front with nil.
void scriptHostArguments(lua_State* state, int n);
// The value at index as a number held to lo..hi; anything that is not a finite number reads as
// 0 (held to the range), infinities as the nearer bound.
double scriptHostNumber(lua_State* state, int index, double lo, double hi);
int32_t scriptHostInteger(lua_State* state, int index, int32_t lo, int32_t hi);
// The low 8 bits of an integer argument.
uint8_t scriptHostByte(lua_State* state, int index);

// The drawing half of the host: pixels, shapes, polygon and curve building, fill, noise, reset.
// registerFunctions adds them after the state queries.
void registerScriptShapeFunctions(lua_State* state);
const char* scriptShapeFunctionName(int index);
inline constexpr int kScriptShapeFunctionCount = 28;

} // namespace tolv
