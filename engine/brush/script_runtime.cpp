#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

extern "C" {
#include <lua.h>
#include <luaconf.h>
}

#include "engine/base/text_helpers.h"
#include "engine/base/utf_convert.h"
#include "engine/brush/manga_brush_engine.h"
#include "engine/brush/script_host.h"
#include "engine/geometry/clip.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_smoother.h"
#include "engine/script/script_folder.h"
#include "engine/script/script_source.h"

namespace tolv {

namespace {

// The registry key under which host functions find their engine.
const char kScriptEngineKey[] = "BS_BRUSH";

// A script number as a bounded integer: NaN gives 0, the rest is held to +-1e9 before the cast.
int32_t scriptInteger(lua_State* state, int index)
{
    const double v = lua_tonumber(state, index);
    if (!std::isfinite(v))
        return v > 0 ? 1000000000 : (v < 0 ? -1000000000 : 0);
    return int32_t(std::clamp(v, -1e9, 1e9));
}

// A result as text the way Lua converts it: a string as it is, cut to what a label shows (only that
// much is copied and converted, so that a script's megabytes cost nothing after its budget), a number
// by Lua's format. The number is formatted here, not by the state, whose conversion allocates and
// could fail outside its protection.
std::string scriptText(lua_State* state, int index)
{
    if (lua_type(state, index) == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        return shownTextUtf8(std::string_view(text, length), kShownNameUnits);
    }
    if (lua_type(state, index) == LUA_TNUMBER) {
        char buffer[LUAI_MAXNUMBER2STR];
        std::snprintf(buffer, sizeof buffer, LUA_NUMBER_FMT, lua_tonumber(state, index));
        return buffer;
    }
    return std::string();
}

// The engine's part of opening a script's state, run protected by the sandbox.
void scriptSetup(lua_State* state, void* engine)
{
    lua_pushlightuserdata(state, engine);
    lua_setfield(state, LUA_REGISTRYINDEX, kScriptEngineKey);
    CMangaBrushScriptHost::registerFunctions(state);
}

} // namespace

void CMangaBrushEngine::closeScript()
{
    sandbox_.close();
    scriptLoaded_ = false;
    scriptWork32_.reset();
    scriptWork8_.reset();
    scriptWork1_.reset();
}

void CMangaBrushEngine::loadScript(StrokeSmoother& smoother)
{
    closeScript();
    script_.mode = 0;
    largeScriptArea_ = false;
    script_.width = 1.0;
    script_.maximumWidth = 1.0;
    script_.minimumWidth = 0.5;
    script_.opacity = 1.0;
    const TBrushInfo* brush = smoother.getBrush();
    if (brush)
        std::copy(std::begin(brush->params.value), std::end(brush->params.value), std::begin(script_.params));

    // Scratch images at the bound target's size.
    int32_t width = 0;
    int32_t height = 0;
    if (targetSize(width, height)) {
        scriptWork8_ = std::make_unique<CImageTile<CImage8>>();
        scriptWork8_->resize(width, height);
        if (depth_ == 32 && (selection_ || protectAlpha_ || erase_)) {
            scriptWork32_ = std::make_unique<CImageTile<CImage32>>();
            scriptWork32_->resize(width, height);
        }
        if (depth_ == 1 && (selection_ || erase_)) {
            scriptWork1_ = std::make_unique<CImageTile<CImage1>>();
            scriptWork1_->resize(width, height);
        }
        scriptMarks_.resize(width, height, 128);
    }

    // A new script starts with no polygon or curve of an earlier one.
    scriptPoints_.clear();
    curvePath_.clear();
    errorText_.clear();
    if (!sandbox_.open(scriptLimits_, scriptSetup, this)) {
        errorText_ = "script state cannot be created";
        return;
    }
    if (!brush || brush->scriptFile.empty())
        return;
    // Only bare names, from the script folder or the built-in scripts: a path from a brush file
    // must not reach any other file.
    std::u16string path;
    if (!resolveScriptPath(brush->scriptFile, brushScriptFolder(), path)) {
        errorText_ = "script not found: " + utf16ToUtf8(shownText(brush->scriptFile, kShownNameUnits));
        return;
    }
    std::string source;
    if (!readScriptSource(path, source, errorText_))
        return;
    scriptLoaded_ = sandbox_.run(source, source, errorText_);
}

bool CMangaBrushEngine::callScriptGlobal(const char* name, std::initializer_list<double> args, int nresults,
                                         bool skipUnlessFunction)
{
    std::string error;
    const bool ok = sandbox_.call(name, args, nresults, error, skipUnlessFunction);
    // A script that ran out of time (its own or the stroke's) stays stopped for the rest of the
    // stroke, and says why.
    if (!ok && (sandbox_.budgetExceeded() || !sandbox_.isOpen())) {
        errorText_ = error;
        scriptLoaded_ = false;
    }
    lastCallError_ = error;
    return ok;
}

void CMangaBrushEngine::loadStrokeScript(StrokeSmoother& smoother)
{
    sandbox_.beginTask();
    loadScript(smoother);
    scriptTried_ = true;
}

bool CMangaBrushEngine::callScriptMain(StrokeSmoother& smoother)
{
    sandbox_.beginTask();
    loadScript(smoother);
    bool ok = false;
    if (scriptLoaded_) {
        ok = callScriptGlobal("main", {0, 0, 1}, 1);
        if (!ok)
            errorText_ = lastCallError_;
    }
    closeScript();
    return ok;
}

bool CMangaBrushEngine::callScriptDefaultSize(StrokeSmoother& smoother, double& size, double& ratio)
{
    loadScript(smoother);
    if (scriptLoaded_ && callScriptGlobal("default_size", {}, 2)) {
        lua_State* state = sandbox_.state();
        const double s = lua_tonumber(state, -2);
        const double r = lua_tonumber(state, -1);
        if (!std::isnan(s))
            size = std::clamp(s, 1.0, 1000.0);
        if (!std::isnan(r))
            ratio = std::clamp(r, 0.0, 1.0);
    }
    closeScript();
    return false;
}

bool CMangaBrushEngine::callScriptUseBase(StrokeSmoother& smoother, bool& flag)
{
    loadScript(smoother);
    bool ok = false;
    if (scriptLoaded_) {
        ok = callScriptGlobal("use_base", {}, 1);
        if (ok)
            flag = lua_toboolean(sandbox_.state(), -1) != 0;
    }
    closeScript();
    return ok;
}

bool CMangaBrushEngine::callScriptParam(StrokeSmoother& smoother, int32_t index, std::u16string& label,
                                        int32_t& minimum, int32_t& maximum, int32_t& defaultValue)
{
    loadScript(smoother);
    bool ok = false;
    if (scriptLoaded_) {
        const std::string name = "param" + std::to_string(index >= 0 && index <= 9 ? index + 1 : 1);
        ok = callScriptGlobal(name.c_str(), {}, 4);
        if (ok) {
            lua_State* state = sandbox_.state();
            label = utf8ToUtf16(scriptText(state, -4));
            int32_t lo = scriptInteger(state, -3);
            int32_t hi = scriptInteger(state, -2);
            defaultValue = scriptInteger(state, -1);
            if (hi < lo)
                std::swap(lo, hi);
            minimum = std::max(lo, 0);
            maximum = std::min(hi, 100);
        }
    }
    closeScript();
    return ok;
}

void CMangaBrushEngine::callScriptLast(StrokeSmoother& smoother, const TStrokeParam& param, double x, double y,
                                       double p)
{
    if (firstDab_ && !scriptTried_)
        loadStrokeScript(smoother);
    if (const TBrushInfo* brush = smoother.getBrush()) {
        script_.width = brush->getSizeAtPressure(1.0);
        script_.maximumWidth = brush->getSizeAtPressure(1.0);
        script_.minimumWidth = brush->getSizeAtPressure(0.0);
        script_.opacity = brush->alpha;
    }
    if (scriptLoaded_)
        callScriptGlobal("last", {x, y, p}, 1, true);
    if (script_.mode == 1 && smoother.getBrush()) {
        TRect rect = smoother.dirtyRect();
        rect.unite(scriptRect_);
        if (!rect.isNull())
            commitSegment(*smoother.getBrush(), param, rect);
    }
}

bool CMangaBrushEngine::targetSize(int32_t& width, int32_t& height) const
{
    if (depth_ == 32) {
        width = target32_->width();
        height = target32_->height();
    } else if (depth_ == 8) {
        width = target8_->width();
        height = target8_->height();
    } else if (depth_ == 1) {
        width = target1_->width();
        height = target1_->height();
    }
    return depth_ != 0;
}

void CMangaBrushEngine::markScriptPixel(int32_t x, int32_t y)
{
    markScriptRect(TRect(x, y, 1, 1));
}

void CMangaBrushEngine::markScriptRect(const TRect& rect)
{
    // Only the part on the target can change: a script's huge shape must not make the commit
    // and the redraw walk a huge rectangle.
    TRect onTarget = rect;
    int32_t width = 0;
    int32_t height = 0;
    if (!targetSize(width, height) || !clipRect(width, height, onTarget))
        return;
    scriptRect_.unite(onTarget);
    scriptMarks_.markRect(onTarget);
}

void CMangaBrushEngine::dabKind9(TDabState& dab, double d, int32_t index, double position, bool& drawn)
{
    dab.scriptStep = 1;
    if (!firstDab_ && d < 0.01)
        return;
    double x = 0;
    double y = 0;
    double pressure = 0;
    double length = 0;
    const double t = position - index;
    if (!dab.smoother->interpolate(index, t, x, y, pressure, length))
        return;
    if (firstDab_ && !scriptTried_) {
        loadStrokeScript(*dab.smoother);
        ++script_.strokeCounter;
    }
    if (!scriptLoaded_)
        return;
    // The direction toward the curve 0.01 further on, on the next point when that wraps.
    double t2 = position + 0.01;
    t2 -= std::floor(t2);
    double x2 = x;
    double y2 = y;
    double unused = 0;
    dab.smoother->interpolate(t2 < t ? index + 1 : index, t2, x2, y2, unused, length);
    double dx = x2 - x;
    double dy = y2 - y;
    const double norm = std::sqrt(dx * dx + dy * dy);
    if (norm > 0 && std::isfinite(norm)) {
        dx /= norm;
        dy /= norm;
    }
    const double quarter = std::numbers::pi / 2;
    script_.directionX = dx;
    script_.directionY = dy;
    script_.normalX = dx * std::cos(quarter) - dy * std::sin(quarter);
    script_.normalY = dx * std::sin(quarter) + dy * std::cos(quarter);
    script_.foreground = dab.param->foreground;
    script_.background = dab.param->background;
    if (const TBrushInfo* brush = dab.smoother->getBrush())
        script_.opacity = brush->alpha;
    script_.antialias = dab.param->antialias;
    script_.offsetX = offsetX_;
    script_.offsetY = offsetY_;
    script_.width = 2 * dab.radius;
    script_.maximumWidth = 2 * dab.fullRadius;
    script_.minimumWidth = 2 * dab.zeroRadius;
    scriptRect_.clear();
    drawn = true;
    callScriptGlobal("main", {x, y, pressure}, 1);
    if (firstDab_ && scriptRect_.isNull() && std::fabs(x) < 1e6 && std::fabs(y) < 1e6)
        scriptRect_ = TRect(int32_t(x), int32_t(y), 1, 1);
    dab.scriptRect.unite(scriptRect_);
}

std::string refreshScriptBrush(TBrushInfo& brush, bool applyDefaults, const CLuaSandbox::TLimits& limits)
{
    if (brush.kind != kBrushScript)
        return std::string();
    brush.params.count = 0;
    // A script that fails, or that uses up the refresh's total time, leaves a record without
    // parameters, base point or size of its own.
    const auto broken = [&](const std::string& error) {
        brush.params.count = 0;
        brush.params.clampValues();
        brush.useBase = 0;
        if (applyDefaults) {
            brush.size = 10.0;
            brush.storedSize = 10.0;
            brush.minR = 0.0;
        }
        return error;
    };
    StrokeSmoother smoother;
    smoother.setBrush(&brush);
    CMangaBrushEngine engine(nullptr);
    engine.setScriptLimits(limits);
    // One task: the loads and calls below share its total time.
    CLuaSandbox& sandbox = engine.sandbox();
    sandbox.beginTask();
    // A script that does not load answers no query: one load tells, instead of one per query.
    engine.loadScript(smoother);
    const bool loads = engine.scriptLoaded();
    std::string error = engine.errorText();
    engine.closeScript();
    if (!loads)
        return broken(error);
    for (int32_t i = 0; i < TBrushParamTable::kMaxParams; ++i) {
        std::u16string label;
        int32_t lo = 0;
        int32_t hi = 0;
        int32_t def = 0;
        if (engine.callScriptParam(smoother, i, label, lo, hi, def)) {
            brush.params.label[i] = label;
            brush.params.min[i] = lo;
            brush.params.max[i] = hi;
            if (applyDefaults)
                brush.params.value[i] = def;
            ++brush.params.count;
        }
        error = engine.errorText();
        if (sandbox.taskExhausted())
            return broken(CLuaSandbox::taskMessage());
    }
    brush.params.clampValues();
    brush.useBase = 0;
    bool useBase = false;
    if (engine.callScriptUseBase(smoother, useBase))
        brush.useBase = useBase ? 1 : 0;
    double size = 10.0;
    double ratio = 0.0;
    if (applyDefaults)
        engine.callScriptDefaultSize(smoother, size, ratio);
    if (sandbox.taskExhausted())
        return broken(CLuaSandbox::taskMessage());
    if (applyDefaults) {
        brush.size = size;
        brush.storedSize = size;
        brush.minR = ratio;
    }
    return error;
}

} // namespace tolv
