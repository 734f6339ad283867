/*
 * Lets Lua scripts read and write pixels, draw simple shapes at once, or build larger outlines
 * step by step. The polygon points and the curve path live in the engine, so they persist between
 * host calls until a clear, a new curve start or a fill empties them. shapeFill paints the polygon
 * first and the curve second, then leaves both empty for the next shape. Polygon and curve fills
 * reserve memory against the script's cap beforehand and release it afterwards. Errors are raised
 * through Lua and do not return, so functions that own lists let them go out of scope first.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include "engine/base/gradient_noise.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/brush/script_host.h"
#include "engine/geometry/polygon.h"
#include "engine/geometry/scan_edges.h"

namespace tolv {

namespace {

// Small enough that a bounded coordinate also fits an int32_t, which shapeIntCoordinate depends
// on.
constexpr double kShapeFar = CMangaBrushScriptHost::kCoordinateLimit;

// What one point of a filled outline holds while the fill runs: the point, its edge in the fill's list
// and that edge's copy in the row band's active list. A script's fill reserves it against the script's
// memory cap, so that a curve evaluated into millions of points cannot take more than the script may.
constexpr uint64_t kShapeFillBytesPerPoint = sizeof(TPoint2) + 2 * sizeof(TScanEdges::TEdge);

// Reserves the fill of count points against the script's cap: the bytes reserved, to be released after
// the fill, or 0 when they do not fit.
uint64_t shapeReserveFill(CMangaBrushEngine& engine, uint64_t count)
{
    // At least one point is charged, so that an empty outline still gives a nonzero size and
    // cannot be mistaken for the 0 that means refused.
    const uint64_t bytes = std::max<uint64_t>(count, 1) * kShapeFillBytesPerPoint;
    return engine.sandbox().reserveHostMemory(bytes) ? bytes : 0;
}

// The memory message of a fill that does not fit, raised with nothing left in the host function's frame.
int shapeOutOfMemory(lua_State* state, const char* name)
{
    // The int result exists for the form "return shapeOutOfMemory(...)" in host functions; control
    // does not come back from luaL_error.
    return luaL_error(state, "%s: not enough memory", name);
}

double shapeCoordinate(lua_State* state, int index)
{
    return scriptHostNumber(state, index, -kShapeFar, kShapeFar);
}

int32_t shapeIntCoordinate(lua_State* state, int index)
{
    return scriptHostInteger(state, index, -int32_t(kShapeFar), int32_t(kShapeFar));
}

// An angle, or a factor: finite and bounded.
double shapeAmount(lua_State* state, int index)
{
    return scriptHostNumber(state, index, -kShapeFar, kShapeFar);
}

// first is the index of the red value, with green and blue above it on the stack: -4 reads -4, -3
// and -2. The alpha is fixed at 255 because opacity travels separately to the drawing calls.
uint32_t shapeColour(lua_State* state, int first)
{
    return 0xff000000u | uint32_t(scriptHostByte(state, first)) << 16 | uint32_t(scriptHostByte(state, first + 1)) << 8
        | scriptHostByte(state, first + 2);
}

int shapePixelGet(lua_State* state)
{
    scriptHostArguments(state, 2);
    // Nothing has been pushed yet, so -2 and -1 still name the script's x and y. The results below
    // go out as red, green, blue, alpha.
    const uint32_t pixel =
        scriptHostEngine(state).scriptPixelRead(shapeIntCoordinate(state, -2), shapeIntCoordinate(state, -1));
    lua_pushinteger(state, (pixel >> 16) & 0xff);
    lua_pushinteger(state, (pixel >> 8) & 0xff);
    lua_pushinteger(state, pixel & 0xff);
    lua_pushinteger(state, pixel >> 24);
    return 4;
}

int shapePixelGetAlpha(lua_State* state)
{
    scriptHostArguments(state, 2);
    lua_pushinteger(
        state, scriptHostEngine(state).scriptAlphaRead(shapeIntCoordinate(state, -2), shapeIntCoordinate(state, -1)));
    return 1;
}

int shapePixelSet(lua_State* state)
{
    scriptHostArguments(state, 6);
    scriptHostEngine(state).scriptPixelWrite(shapeIntCoordinate(state, -6), shapeIntCoordinate(state, -5),
                                             scriptHostByte(state, -4), scriptHostByte(state, -3),
                                             scriptHostByte(state, -2), scriptHostByte(state, -1));
    return 0;
}

int shapeRect(lua_State* state)
{
    scriptHostArguments(state, 8);
    const int32_t x = shapeIntCoordinate(state, -8);
    const int32_t y = shapeIntCoordinate(state, -7);
    // A negative width or height becomes 0 here and does not extend the rectangle to the other
    // side.
    const int32_t w = scriptHostInteger(state, -6, 0, int32_t(kShapeFar));
    const int32_t h = scriptHostInteger(state, -5, 0, int32_t(kShapeFar));
    scriptHostEngine(state).scriptFillRect(x, y, w, h, shapeColour(state, -4), scriptHostByte(state, -1));
    return 0;
}

int shapeEllipse(lua_State* state)
{
    scriptHostArguments(state, 9);
    const double x = shapeCoordinate(state, -9);
    const double y = shapeCoordinate(state, -8);
    const double w = scriptHostNumber(state, -7, 0, kShapeFar);
    const double h = scriptHostNumber(state, -6, 0, kShapeFar);
    const double angle = shapeAmount(state, -5);
    const uint32_t colour = shapeColour(state, -4);
    const uint8_t opacity = scriptHostByte(state, -1);
    CMangaBrushEngine& engine = scriptHostEngine(state);
    // A circle looks the same at every angle, so the angle is dropped here. Diameters above 1000
    // and unequal sides take the outline route below. scriptCircle receives half the width.
    if (w == h && w <= 1000) {
        engine.scriptCircle(x, y, w / 2, colour, opacity, true, 1.0);
        return 0;
    }
    // The result is carried out of the block in a flag so that the polygon is destroyed before the
    // error is raised. A Lua error may leave by a long jump, which would skip the destructor and
    // leak the points.
    bool fits = false;
    {
        TPolygon polygon;
        polygon.setEllipse(x, y, w, h, angle);
        // The reservation follows setEllipse because the number of points is known only then. The
        // same byte count has to be released once the fill is done.
        if (const uint64_t bytes = shapeReserveFill(engine, polygon.points.size())) {
            fits = true;
            engine.scriptFillPolygon(polygon.points, colour, opacity);
            engine.sandbox().releaseHostMemory(bytes);
        }
    }
    return fits ? 0 : shapeOutOfMemory(state, "bs_ellipse");
}

int shapeAir(lua_State* state)
{
    scriptHostArguments(state, 8);
    const double x = shapeCoordinate(state, -8);
    const double y = shapeCoordinate(state, -7);
    const double w = scriptHostNumber(state, -6, 0, kShapeFar);
    const double hardness = scriptHostNumber(state, -5, 0, 1000);
    // Shares scriptCircle with the round case of shapeEllipse, but passes false and the script's
    // own hardness, held to 0..1000, where that passes true and 1.0.
    scriptHostEngine(state).scriptCircle(x, y, w / 2, shapeColour(state, -4), scriptHostByte(state, -1), false,
                                         hardness);
    return 0;
}

int shapePolygon(lua_State* state)
{
    scriptHostArguments(state, 2);
    TPointList& points = scriptHostEngine(state).scriptPoints();
    // Tested before the push, so the list stops at exactly 65536 points. The points gathered so
    // far stay in place when the error is raised.
    if (points.size() >= CMangaBrushScriptHost::kMaxPolygonPoints)
        return luaL_error(state, "bs_polygon: too many points");
    points.push_back(TPoint2{shapeCoordinate(state, -2), shapeCoordinate(state, -1)});
    return 0;
}

int shapePolygonMove(lua_State* state)
{
    scriptHostArguments(state, 2);
    const double dx = shapeAmount(state, -2);
    const double dy = shapeAmount(state, -1);
    for (TPoint2& p : scriptHostEngine(state).scriptPoints()) {
        p.x += dx;
        p.y += dy;
    }
    return 0;
}

int shapePolygonMoveCenter(lua_State* state)
{
    TPointList& points = scriptHostEngine(state).scriptPoints();
    // Without points the mean below would divide 0 by 0.
    if (points.empty())
        return 0;
    double sx = 0;
    double sy = 0;
    for (const TPoint2& p : points) {
        sx += p.x;
        sy += p.y;
    }
    // This is the mean of the vertices, not the centre of the area. The corners (0, 0), (10, 0),
    // (10, 10), (0, 10) give (5, 5); listing one corner twice pulls the centre towards it.
    sx /= double(points.size());
    sy /= double(points.size());
    for (TPoint2& p : points) {
        p.x -= sx;
        p.y -= sy;
    }
    return 0;
}

int shapePolygonRotate(lua_State* state)
{
    scriptHostArguments(state, 1);
    const double a = shapeAmount(state, -1);
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (TPoint2& p : scriptHostEngine(state).scriptPoints()) {
        // The new x waits in a local because the line for p.y still needs the old p.x.
        const double x = p.x * c - p.y * s;
        p.y = p.x * s + p.y * c;
        p.x = x;
    }
    return 0;
}

int shapePolygonMul(lua_State* state)
{
    scriptHostArguments(state, 2);
    const double sx = shapeAmount(state, -2);
    const double sy = shapeAmount(state, -1);
    for (TPoint2& p : scriptHostEngine(state).scriptPoints()) {
        // A negative factor mirrors the outline about the axis, and 0 flattens it onto the axis.
        p.x *= sx;
        p.y *= sy;
    }
    return 0;
}

int shapePushRegion(lua_State* state, bool any, double x0, double y0, double x1, double y1)
{
    // An empty shape is reported as 0, 0, -1, -1. The negative size lets a script tell it from a
    // single point, whose width and height are 0.
    if (!any) {
        x0 = y0 = 0;
        x1 = y1 = -1;
    }
    lua_pushnumber(state, x0);
    lua_pushnumber(state, y0);
    lua_pushnumber(state, x1 - x0);
    lua_pushnumber(state, y1 - y0);
    return 4;
}

int shapePolygonRegion(lua_State* state)
{
    const TPointList& points = scriptHostEngine(state).scriptPoints();
    // Starting from the infinities, the first point sets both ends of the range. For an empty list
    // they stay infinite, and shapePushRegion replaces them.
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = x0;
    double x1 = -x0;
    double y1 = -x0;
    for (const TPoint2& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return shapePushRegion(state, !points.empty(), x0, y0, x1, y1);
}

int shapePolygonClear(lua_State* state)
{
    scriptHostEngine(state).scriptPoints().clear();
    return 0;
}

// The curve path of the calling script's engine, refusing to grow beyond its cap.
TCurvePath& shapeGrowingCurve(lua_State* state)
{
    TCurvePath& path = scriptHostEngine(state).curvePath();
    // The test comes before the caller adds its segment, so the count stops at 4096. luaL_error
    // does not return, so a full path is not handed out.
    if (path.segmentCount() >= CMangaBrushScriptHost::kMaxCurveSegments)
        luaL_error(state, "curve: too many segments");
    return path;
}

int shapeBezierBegin(lua_State* state)
{
    scriptHostArguments(state, 2);
    TCurvePath& path = scriptHostEngine(state).curvePath();
    // Whatever path was pending is dropped, so the segment cap needs no test here.
    path.clear();
    path.setCurrentPoint(shapeCoordinate(state, -2), shapeCoordinate(state, -1));
    return 0;
}

int shapeBezierMove(lua_State* state)
{
    scriptHostArguments(state, 2);
    shapeGrowingCurve(state).moveTo(shapeCoordinate(state, -2), shapeCoordinate(state, -1));
    return 0;
}

int shapeBezierCurve(lua_State* state)
{
    scriptHostArguments(state, 6);
    shapeGrowingCurve(state).curveTo(shapeCoordinate(state, -6), shapeCoordinate(state, -5), shapeCoordinate(state, -4),
                                     shapeCoordinate(state, -3), shapeCoordinate(state, -2),
                                     shapeCoordinate(state, -1));
    return 0;
}

int shapeBezierCurveV(lua_State* state)
{
    scriptHostArguments(state, 4);
    shapeGrowingCurve(state).curveToV(shapeCoordinate(state, -4), shapeCoordinate(state, -3),
                                      shapeCoordinate(state, -2), shapeCoordinate(state, -1));
    return 0;
}

int shapeBezierCurveY(lua_State* state)
{
    scriptHostArguments(state, 4);
    shapeGrowingCurve(state).curveToY(shapeCoordinate(state, -4), shapeCoordinate(state, -3),
                                      shapeCoordinate(state, -2), shapeCoordinate(state, -1));
    return 0;
}

int shapeBezierLine(lua_State* state)
{
    scriptHostArguments(state, 2);
    shapeGrowingCurve(state).lineTo(shapeCoordinate(state, -2), shapeCoordinate(state, -1));
    return 0;
}

int shapeBezierTranslate(lua_State* state)
{
    scriptHostArguments(state, 2);
    scriptHostEngine(state).curvePath().translate(shapeAmount(state, -2), shapeAmount(state, -1));
    return 0;
}

int shapeBezierMoveCenter(lua_State* state)
{
    scriptHostEngine(state).curvePath().centreAtOrigin();
    return 0;
}

int shapeBezierRotate(lua_State* state)
{
    scriptHostArguments(state, 1);
    scriptHostEngine(state).curvePath().rotate(shapeAmount(state, -1));
    return 0;
}

int shapeBezierMul(lua_State* state)
{
    scriptHostArguments(state, 2);
    scriptHostEngine(state).curvePath().scale(shapeAmount(state, -2), shapeAmount(state, -1));
    return 0;
}

int shapeBezierRegion(lua_State* state)
{
    const TCurvePath& path = scriptHostEngine(state).curvePath();
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = x0;
    double x1 = -x0;
    double y1 = -x0;
    // The box is taken over the control points. A Bezier curve stays within their hull, so the box
    // contains the curve but can be larger: values 0, 10, 10, 0 on one axis give a box up to 10
    // while the curve peaks at 7.5.
    for (size_t i = 0; i < path.segmentCount(); ++i) {
        const TBezierAxis& xs = *path.segmentX(i);
        const TBezierAxis& ys = *path.segmentY(i);
        for (const double v : {xs.p0, xs.p1, xs.p2, xs.p3}) {
            // The running value stands first, so a NaN compares false and is passed over.
            x0 = std::min(x0, v);
            x1 = std::max(x1, v);
        }
        for (const double v : {ys.p0, ys.p1, ys.p2, ys.p3}) {
            y0 = std::min(y0, v);
            y1 = std::max(y1, v);
        }
    }
    return shapePushRegion(state, path.segmentCount() > 0, x0, y0, x1, y1);
}

int shapeBezierClear(lua_State* state)
{
    scriptHostEngine(state).curvePath().clear();
    return 0;
}

// Whether every control value of the path is usable and its evaluation stays within the cap; total
// takes the points it evaluates to.
bool shapeCurveFillable(const TCurvePath& path, int64_t& total)
{
    // On a false result total holds only the part counted so far, so callers may use it only after
    // true.
    total = 0;
    for (size_t i = 0; i < path.segmentCount(); ++i) {
        const TBezierAxis& xs = *path.segmentX(i);
        const TBezierAxis& ys = *path.segmentY(i);
        // Coordinates are bounded when they enter the path, but repeated moves and scalings can
        // carry them further, so they are tested again here. The finite test is needed for NaN,
        // which would pass the size comparison.
        for (const double v : {xs.p0, xs.p1, xs.p2, xs.p3, ys.p0, ys.p1, ys.p2, ys.p3})
            if (!std::isfinite(v) || std::fabs(v) > kShapeFar)
                return false;
        total += path.segmentSteps(i);
        // Checked after each segment so that an oversized path ends the loop early, with the sum
        // still far from the int64_t limit.
        if (total > CMangaBrushScriptHost::kMaxCurvePoints)
            return false;
    }
    return true;
}

int shapeFill(lua_State* state)
{
    // Everything is read from the stack before the painting starts: red, green, blue, then
    // opacity, applied to polygon and curve alike.
    scriptHostArguments(state, 4);
    const uint32_t colour = shapeColour(state, -4);
    const uint8_t opacity = scriptHostByte(state, -1);
    CMangaBrushEngine& engine = scriptHostEngine(state);
    TPointList& points = engine.scriptPoints();
    if (!points.empty()) {
        const uint64_t bytes = shapeReserveFill(engine, points.size());
        // The points are cleared before the error is raised; otherwise a script that catches it
        // would meet the same oversized polygon at its next fill.
        if (!bytes) {
            points.clear();
            return shapeOutOfMemory(state, "bs_fill");
        }
        engine.scriptFillPolygon(points, colour, opacity);
        engine.sandbox().releaseHostMemory(bytes);
        points.clear();
    }
    TCurvePath& path = engine.curvePath();
    if (path.segmentCount() > 0) {
        // Set before the steps are counted, so that the count and the evaluation below run under
        // the same mode.
        path.setMode(1);
        int64_t total = 0;
        // Refuses unusable values and oversized paths before memory is reserved. Nothing is held
        // at this point, so the path is the one thing to clear.
        if (!shapeCurveFillable(path, total)) {
            path.clear();
            return luaL_error(state, "bs_fill: curve too large");
        }
        // The evaluated outline and its fill count against the script's memory before they are made.
        const uint64_t bytes = shapeReserveFill(engine, uint64_t(total) + path.segmentCount());
        // No outline list exists yet, so the error can leave this frame without skipping a
        // destructor that matters.
        if (!bytes) {
            path.clear();
            return shapeOutOfMemory(state, "bs_fill");
        }
        // Subpaths are kept as separate lists and handed over in a single call; a path without
        // them goes over as one outline. Both kinds of list end with their inner block, so their
        // memory is gone before the reservation is released.
        if (path.hasSubpathStart()) {
            std::vector<TPointList> lists;
            path.appendSubpaths(lists);
            engine.scriptFillPolygons(lists, colour, opacity);
        } else {
            TPointList outline;
            path.appendPoints(outline);
            engine.scriptFillPolygon(outline, colour, opacity);
        }
        engine.sandbox().releaseHostMemory(bytes);
    }
    // Outside the segment test, so a path that was begun but has no segments is cleared too.
    path.clear();
    return 0;
}

int shapeNoise(lua_State* state)
{
    // The one function that reads its arguments from the bottom of the stack.
    const double x = shapeCoordinate(state, 1);
    // Counted from the bottom, missing trailing arguments read as 0 without padding and surplus
    // ones are ignored. bs_noise(0.5) runs with y = z = 0, one octave, persistence 0 and period 0.
    const double y = shapeCoordinate(state, 2);
    const double z = shapeCoordinate(state, 3);
    // No octave divides 0 by 0; each octave costs a noise evaluation.
    const int octaves = scriptHostInteger(state, 4, 1, CMangaBrushScriptHost::kMaxNoiseOctaves);
    // Negative weights could sum to 0.
    const double persistence = scriptHostNumber(state, 5, 0, 16);
    // Held to 0..1048576; a negative period becomes 0.
    const int period = scriptHostInteger(state, 6, 0, 1 << 20);
    lua_pushnumber(state, fractalNoise(x, y, z, octaves, persistence, period));
    return 1;
}

int shapeReset(lua_State* state)
{
    scriptHostEngine(state).scriptReset();
    return 0;
}

// The order fixes the numbers that scriptShapeFunctionName answers to. Two pairs of names are
// easily confused: bs_bezier_m adds a move to the path, while bs_bezier_move shifts the path that
// is already there.
const luaL_Reg kShapeFunctions[] = {
    {"bs_pixel_get", shapePixelGet},
    {"bs_pixel_get_alpha", shapePixelGetAlpha},
    {"bs_pixel_set", shapePixelSet},
    {"bs_rect", shapeRect},
    {"bs_ellipse", shapeEllipse},
    {"bs_air", shapeAir},
    {"bs_polygon", shapePolygon},
    {"bs_polygon_move", shapePolygonMove},
    {"bs_polygon_move_center", shapePolygonMoveCenter},
    {"bs_polygon_rotate", shapePolygonRotate},
    {"bs_polygon_mul", shapePolygonMul},
    {"bs_polygon_region", shapePolygonRegion},
    {"bs_polygon_clear", shapePolygonClear},
    {"bs_bezier_begin", shapeBezierBegin},
    {"bs_bezier_m", shapeBezierMove},
    {"bs_bezier_c", shapeBezierCurve},
    {"bs_bezier_v", shapeBezierCurveV},
    {"bs_bezier_y", shapeBezierCurveY},
    {"bs_bezier_l", shapeBezierLine},
    {"bs_bezier_move", shapeBezierTranslate},
    {"bs_bezier_move_center", shapeBezierMoveCenter},
    {"bs_bezier_rotate", shapeBezierRotate},
    {"bs_bezier_mul", shapeBezierMul},
    {"bs_bezier_region", shapeBezierRegion},
    {"bs_bezier_clear", shapeBezierClear},
    {"bs_fill", shapeFill},
    {"bs_noise", shapeNoise},
    {"bs_reset", shapeReset},
};

// The count is a constant in the header because the state functions' table is checked against it
// without seeing this array. This assertion keeps the two in step at 28.
static_assert(sizeof(kShapeFunctions) / sizeof(kShapeFunctions[0]) == size_t(kScriptShapeFunctionCount));

} // namespace

void registerScriptShapeFunctions(lua_State* state)
{
    // Each entry becomes a Lua global, replacing a global that already has the name.
    for (const luaL_Reg& entry : kShapeFunctions)
        lua_register(state, entry.name, entry.func);
}

const char* scriptShapeFunctionName(int index)
{
    // The index is relative to this table; CMangaBrushScriptHost::functionName subtracts its own
    // entries first.
    return index >= 0 && index < kScriptShapeFunctionCount ? kShapeFunctions[index].name : nullptr;
}

} // namespace tolv
