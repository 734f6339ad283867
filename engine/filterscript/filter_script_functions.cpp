#include "engine/filterscript/filter_script_functions.h"

extern "C" {
#include <lauxlib.h>
#include <lua.h>
}

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/filter/bilateral_grid.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_description.h"
#include "engine/filter/noise_param.h"
#include "engine/filterscript/filter_script_arguments.h"
#include "engine/filterscript/manga_filter_program.h"
#include "engine/mask/mask_grow_shrink.h"
#include "engine/pixel/blend_params.h"
#include "engine/pixel/tone_table.h"

namespace tolv {

namespace {

using manga_filter_program::TRunContext;
using manga_filter_program::TRunImage;

// Bounds beyond the common one where a value sizes work: radii and cell sides no image exceeds, passes
// whose time stays bounded (the noise's octaves are held to its dialog's most), divisors away from 0 so
// that no coordinate overflows.
constexpr int32_t maxRadius = 4096;
constexpr int32_t maxCell = 65536;
constexpr int32_t maxBilateralValue = 4096;
// The bilateral grid of one pass holds at most this many cells (and fits the script's memory left): a
// cell side of 1 over a full value range asks for 260 cells a pixel, gigabytes that a pass zero-fills,
// blurs and reads back. A coarser grid keeps the call within memory and time.
constexpr int64_t maxBilateralCells = int64_t(1) << 21;
constexpr double minDivisor = 1.0e-3;
constexpr double minScreenFrequency = 1.0;
constexpr double maxScreenFrequency = 1000.0;
constexpr double maxZValue = 1.0e6;

// A positive divisor held away from 0; zero and negative values stay for the caller to refuse.
double positiveDivisor(double value)
{
    return value > 0.0 ? std::max(value, minDivisor) : value;
}

// The frame of every function that runs on the image stack: the call named and reported, the body run
// with the run's context, the end reported. Outside a run the function does nothing.
template <class Body>
int filterCall(lua_State* state, const char* name, Body&& body)
{
    const TScriptCall call(state, name);
    TRunContext* context = call.context();
    if (!context)
        return 0;
    body(call, *context);
    call.finished();
    // A filter the budget stopped part way ends the script here, with nothing left in this frame.
    CLuaSandbox::checkBudget(state);
    return 0;
}

// A filter of the top image at either depth: run32 or run8 by the run's depth (a null one leaves that
// depth alone).
template <class Run32, class Run8>
void filterTop(TRunContext& context, Run32&& run32, Run8&& run8)
{
    TRunImage& top = context.top();
    if (top.depth == TRunImage::depth32) {
        if constexpr (!std::is_same_v<std::decay_t<Run32>, std::nullptr_t>)
            run32(*top.image32);
    } else if constexpr (!std::is_same_v<std::decay_t<Run8>, std::nullptr_t>) {
        run8(*top.image8);
    }
}

// A function without parameters that filters the top image: run32 or run8 take the run's applier and the
// image (a null one leaves that depth alone).
template <class Run32, class Run8>
int plainFilter(lua_State* state, const char* name, Run32&& run32, Run8&& run8)
{
    return filterCall(state, name, [&](const TScriptCall& call, TRunContext& context) {
        call.called();
        const CFilterApplier& applier = *context.applier;
        TRunImage& top = context.top();
        if (top.depth == TRunImage::depth32) {
            if constexpr (!std::is_same_v<std::decay_t<Run32>, std::nullptr_t>)
                std::invoke(run32, applier, *top.image32);
        } else if constexpr (!std::is_same_v<std::decay_t<Run8>, std::nullptr_t>) {
            std::invoke(run8, applier, *top.image8);
        }
    });
}

// The filter of the description on the top image with the values read (in its parameters' order), when
// the description's script bounds take them; through the applier given, or the run's.
void runDescribed(const TFilterDescription& filter, TRunContext& context, std::span<const double> values,
                  const CFilterApplier& applier)
{
    if (!filter.scriptRunsWith(values))
        return;
    filterTop(
        context, [&](CImageTile<CImage32>& image) { filter.run(applier, image, values); },
        [&](CImageTile<CImage8>& image) { filter.run(applier, image, values); });
}

void runDescribed(const TFilterDescription& filter, TRunContext& context, std::span<const double> values)
{
    runDescribed(filter, context, values, *context.applier);
}

// A described filter without parameters.
template <EFilterId id>
int describedPlain(lua_State* state)
{
    const TFilterDescription& filter = filterDescription(id);
    return filterCall(state, filter.scriptName, [&](const TScriptCall& call, TRunContext& context) {
        call.called();
        runDescribed(filter, context, {});
    });
}

// A described filter of one number (floating point, or an integer when integral), read "fixed 1".
template <EFilterId id, bool integral>
int describedNumber(lua_State* state)
{
    const TFilterDescription& filter = filterDescription(id);
    return filterCall(state, filter.scriptName, [&](const TScriptCall& call, TRunContext& context) {
        double value = 0.0;
        if constexpr (integral) {
            const int32_t read = call.fixedInteger(1, 0);
            call.called(read);
            value = read;
        } else {
            value = call.fixedNumber(1, 0);
            call.called(value);
        }
        const double values[] = {value};
        runDescribed(filter, context, values);
    });
}

// A described filter of its parameters' count of numbers (floating point), read "fixed".
template <EFilterId id, size_t... Index>
int describedNumbers(lua_State* state, std::index_sequence<Index...>)
{
    const TFilterDescription& filter = filterDescription(id);
    return filterCall(state, filter.scriptName, [&](const TScriptCall& call, TRunContext& context) {
        constexpr int count = int(sizeof...(Index));
        const double values[] = {call.fixedNumber(count, int(Index))...};
        call.called(values[Index]...);
        runDescribed(filter, context, values);
    });
}

template <EFilterId id, size_t count>
int describedNumbers(lua_State* state)
{
    return describedNumbers<id>(state, std::make_index_sequence<count>());
}

// Level parameters in the order scripts give them: gamma, output low, output high, input low, input high.
TLevelsParam scriptLevels(const TScriptCall& call, std::string& values)
{
    TLevelsParam param;
    constexpr int count = 5;
    if (call.countTakes(count, 1))
        param.gamma = call.number(1);
    if (call.countTakes(count, 2))
        param.outputBlack = call.integer(2);
    if (call.countTakes(count, 3))
        param.outputWhite = call.integer(3);
    if (call.countTakes(count, 4))
        param.inputBlack = call.integer(4);
    if (call.countTakes(count, 5))
        param.inputWhite = call.integer(5);
    std::ostringstream text;
    text << param.gamma << ", " << param.outputBlack << ", " << param.outputWhite << ", " << param.inputBlack << ", "
         << param.inputWhite << ", ";
    values = text.str();
    return param;
}

// A described levels filter: the record read from the level parameters, its values run when the
// description's script bounds take them.
template <EFilterId id>
int describedLevels(lua_State* state)
{
    const TFilterDescription& filter = filterDescription(id);
    return filterCall(state, filter.scriptName, [&](const TScriptCall& call, TRunContext& context) {
        std::string text;
        const std::array<double, 5> values = levelsValues(scriptLevels(call, text));
        call.calledWithText(text);
        runDescribed(filter, context, values);
    });
}

// Runs the bilateral filter on the top image with its grid held to the script's memory: the cell side
// grows until the grid fits what is left of the cap and the cell bound, and the grid counts against the
// cap while the filter runs. False, nothing run, when not even the coarsest grid fits.
bool bilateralWithinMemory(const TScriptCall& call, TRunContext& context, TBilateralParam param)
{
    CLuaSandbox& sandbox = call.program()->sandbox();
    const TRunImage& top = context.top();
    const bool colour = top.depth == TRunImage::depth32;
    const int32_t width = colour ? top.image32->width() : top.image8->width();
    const int32_t height = colour ? top.image32->height() : top.image8->height();
    // The planes of channel modes 0 and 1 are filtered one at a time with the plane's cells.
    const bool colourCells = colour && param.channelMode != 0 && param.channelMode != 1;
    if (!bilateralParamWithin(width, height, param, colourCells, maxBilateralCells, int64_t(sandbox.memoryLeft())))
        return false;
    const auto bytes = uint64_t(bilateralGridBytes(width, height, param, colourCells));
    if (!sandbox.reserveHostMemory(bytes))
        return false;
    const double values[] = {double(param.spatialSigma), double(param.rangeSigma), double(param.iterations),
                             double(param.channelMode)};
    runDescribed(filterDescription(EFilterId::bilateral), context, values);
    sandbox.releaseHostMemory(bytes);
    return true;
}

int fsBilateral(lua_State* state)
{
    bool fits = true;
    filterCall(state, "fs_bilateral", [&](const TScriptCall& call, TRunContext& context) {
        TBilateralParam param;
        constexpr int count = 4;
        if (call.countTakes(count, 1))
            param.spatialSigma = std::min(call.integer(1), maxBilateralValue);
        if (call.countTakes(count, 2))
            param.rangeSigma = std::min(call.integer(2), maxBilateralValue);
        if (call.countTakes(count, 3))
            param.iterations = std::min(call.integer(3), maxBilateralValue);
        if (call.countTakes(count, 4))
            param.channelMode = call.integer(4);
        call.called(param.spatialSigma, param.rangeSigma, param.iterations, param.channelMode);
        const double values[] = {double(param.spatialSigma), double(param.rangeSigma), double(param.iterations)};
        if (filterDescription(EFilterId::bilateral).scriptRunsWith(values))
            fits = bilateralWithinMemory(call, context, param);
    });
    if (!fits)
        return luaL_error(state, "fs_bilateral: not enough memory");
    return 0;
}

// Runs the blur on the top image with its working images held to the script's memory left: it works in
// strips of columns as narrow as that takes, and the bytes it holds count against the cap while it runs.
// False, nothing run, when not even its narrowest strip fits.
bool blurWithinMemory(const TScriptCall& call, TRunContext& context, double sigma)
{
    CLuaSandbox& sandbox = call.program()->sandbox();
    CFilterApplier bounded = *context.applier;
    // No memory left bounds the blur too (0 would set no bound).
    bounded.workMemory = std::max<uint64_t>(sandbox.memoryLeft(), 1);
    const TRunImage& top = context.top();
    const uint64_t bytes = top.depth == TRunImage::depth32 ? bounded.boxGaussianBlurBytes32(*top.image32, sigma)
                                                           : bounded.boxGaussianBlurBytes8(*top.image8, sigma);
    if (!sandbox.reserveHostMemory(bytes))
        return false;
    const double values[] = {sigma};
    runDescribed(filterDescription(EFilterId::gauss), context, values, bounded);
    sandbox.releaseHostMemory(bytes);
    return true;
}

int fsGaussianBlur(lua_State* state)
{
    const TFilterDescription& filter = filterDescription(EFilterId::gauss);
    bool fits = true;
    filterCall(state, filter.scriptName, [&](const TScriptCall& call, TRunContext& context) {
        const double sigma = call.fixedNumber(1, 0);
        call.called(sigma);
        const double values[] = {sigma};
        if (filter.scriptRunsWith(values))
            fits = blurWithinMemory(call, context, sigma);
    });
    if (!fits)
        return luaL_error(state, "%s: not enough memory", filter.scriptName);
    return 0;
}

int fsBinary(lua_State* state)
{
    return filterCall(state, "fs_binary", [&](const TScriptCall& call, TRunContext& context) {
        const int32_t threshold = call.hasLast() ? call.lastInteger() : 128;
        call.called(threshold);
        const auto low = uint8_t(threshold & 0xFF);
        const CFilterApplier& applier = *context.applier;
        filterTop(
            context, [&](CImageTile<CImage32>& image) { applier.binarize32(image, low); },
            [&](CImageTile<CImage8>& image) { applier.binarize8(image, low); });
    });
}

int fsBinaryHalftone(lua_State* state)
{
    return filterCall(state, "fs_binary_halftone", [&](const TScriptCall& call, TRunContext& context) {
        const int32_t type = call.fixedInteger(2, 0);
        double frequency = call.fixedNumber(2, 1);
        call.called(type, frequency);
        if (type >= 1 && type <= 3 && frequency > 0.0) {
            frequency = std::clamp(frequency, minScreenFrequency, maxScreenFrequency);
            const CFilterApplier& applier = *context.applier;
            const int32_t dpi = context.dpi;
            filterTop(
                context, [&](CImageTile<CImage32>& image) { applier.binarizeHalftone32(image, type, frequency, dpi); },
                [&](CImageTile<CImage8>& image) { applier.binarizeHalftone8(image, type, frequency, dpi); });
        }
    });
}

// The normal op copies 8-bit values whole, which through a masked source would clear the layer outside
// the selection: onto the layer the source mixes in by each pixel's selection byte instead. Polls the run's
// cancel flag every tile row.
void mixThroughSelection8(const CFilterApplier& applier, CImageTile<CImage8>& layer, CImageTile<CImage8>& source)
{
    const int32_t width = std::min(layer.width(), source.width());
    const int32_t height = std::min(layer.height(), source.height());
    std::vector<uint8_t> row(size_t(std::max(width, 0)));
    for (int32_t y = 0; y < height; ++y) {
        if (y % tileSide == 0 && workCancelled(applier.cancel))
            return;
        const uint8_t* from = source.readRow(0, y, width);
        std::copy(from, from + width, row.begin());
        uint8_t* to = layer.readRow(0, y, width);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = applier.selectionByte(x, y);
            to[x] = uint8_t((to[x] * (255 - c) + row[size_t(x)] * c + 127) / 255);
        }
        layer.writeRow(0, y, width);
    }
}

// The whole of from composited onto to at the origin one tile at a time, polling the run's cancel flag
// before each: a stack entry as large as the layer blends within the call's budget.
template <class TileImage, class Params>
void blendByTiles(CImageTile<TileImage>& to, CImageTile<TileImage>& from, const Params& param, CWorkCancel* cancel)
{
    for (int32_t top = 0; top < from.height(); top += tileSide)
        for (int32_t left = 0; left < from.width(); left += tileSide) {
            if (workCancelled(cancel))
                return;
            to.blendRect(param, left, top, from, left, top, std::min(tileSide, from.width() - left),
                         std::min(tileSide, from.height() - top));
        }
}

int fsBlend(lua_State* state)
{
    return filterCall(state, "fs_blend", [&](const TScriptCall& call, TRunContext& context) {
        const int32_t count = int32_t(context.images.size());
        int32_t source = count - 1;
        int32_t destination = count - 2;
        if (call.count() == 1) {
            source = call.integer(1);
            destination = source - 1;
        } else if (call.count() >= 2) {
            source = call.integer(call.count() - 1);
            destination = call.integer(call.count());
        }
        call.called(source, destination);
        if (source >= 0 && source < count && destination >= 0 && destination < count && source != destination) {
            TRunImage& from = context.images[size_t(source)];
            TRunImage& to = context.images[size_t(destination)];
            CFilterApplier masking = *context.applier;
            masking.rect.clear();
            const bool maskFirst = destination == 0 && context.applier->selection;
            if (from.depth == TRunImage::depth32) {
                if (maskFirst)
                    masking.mask32(*from.image32);
                TLayerBlend param;
                param.op = PASTE_NORMAL;
                param.opacity = defaultOpacity32;
                blendByTiles(*to.image32, *from.image32, param, context.applier->cancel);
            } else if (maskFirst) {
                masking.mask8(*from.image8);
                mixThroughSelection8(masking, *to.image8, *from.image8);
            } else {
                TBlendParam param;
                param.op = PASTE_NORMAL;
                param.opacity = defaultOpacity8;
                blendByTiles(*to.image8, *from.image8, param, context.applier->cancel);
            }
        }
    });
}

// The bytes of a scratch image of the size and depth of from once every tile is written.
uint64_t scratchImageBytes(const TRunImage& from)
{
    const bool colour = from.depth == TRunImage::depth32;
    const int64_t width = colour ? from.image32->width() : from.image8->width();
    const int64_t height = colour ? from.image32->height() : from.image8->height();
    return uint64_t(width) * uint64_t(height) * (colour ? sizeof(uint32_t) : sizeof(uint8_t));
}

// A new image on the stack of the depth of from, made from it by make (false when it could not be):
// returns the new image's index, or -1 with the stack unchanged. Its size is reserved against the
// script's memory cap first: a script whose stack would not fit stops with the memory message, like one
// whose own tables do not.
template <class Make>
int pushImage(lua_State* state, const TScriptCall& call, TRunContext& context, const TRunImage& from, Make&& make,
              const char* name)
{
    const uint64_t bytes = scratchImageBytes(from);
    if (!call.program()->sandbox().reserveHostMemory(bytes))
        return luaL_error(state, "%s: not enough memory", name);
    TRunImage made{from.depth, nullptr, nullptr, bytes};
    bool whole = false;
    if (from.depth == TRunImage::depth32) {
        made.image32 = new CImageTile<CImage32>();
        whole = make(*made.image32, *from.image32);
    } else {
        made.image8 = new CImageTile<CImage8>();
        whole = make(*made.image8, *from.image8);
    }
    if (!whole) {
        TRunContext::freeImage(made);
        call.program()->sandbox().releaseHostMemory(bytes);
        return call.returns({-1});
    }
    context.images.push_back(made);
    return call.returns({int64_t(context.images.size()) - 1});
}

int fsCreate(lua_State* state)
{
    const TScriptCall call(state, "fs_create");
    TRunContext* context = call.context();
    if (!context)
        return 0;
    call.called();
    if (context->images.size() >= TRunContext::maxImages)
        return call.returns({-1});
    const TRunImage& base = context->images.front();
    return pushImage(
        state, call, *context, base,
        [](auto& made, const auto& from) { return made.resize(from.width(), from.height()); }, "fs_create");
}

int fsDuplicate(lua_State* state)
{
    const TScriptCall call(state, "fs_duplicate");
    TRunContext* context = call.context();
    if (!context)
        return 0;
    const int32_t count = int32_t(context->images.size());
    const int32_t index = call.hasLast() ? call.lastInteger() : count - 1;
    call.called(index);
    if (index < 0 || index >= count || size_t(count) >= TRunContext::maxImages)
        return call.returns({-1});
    return pushImage(
        state, call, *context, context->images[size_t(index)],
        [](auto& made, const auto& from) { return made.copyFrom(from); }, "fs_duplicate");
}

// Grows or shrinks the set values of an 8-bit top image. Only without a selection, which the mask
// operations do not take: then on the whole image.
int maskMorphology(lua_State* state, const char* name, bool grow)
{
    return filterCall(state, name, [&](const TScriptCall& call, TRunContext& context) {
        const int32_t radius = call.hasLast() ? std::min(call.lastInteger(), maxRadius) : 1;
        call.called(radius);
        if (radius > 0 && !context.applier->selection) {
            filterTop(context, nullptr, [&](CImageTile<CImage8>& image) {
                CWorkCancel* cancel = context.applier->cancel;
                if (grow)
                    dilateMask(image, radius, noProgressCallback(), cancel);
                else
                    erodeMask(image, radius, noProgressCallback(), cancel);
            });
        }
    });
}

int fsDilation(lua_State* state)
{
    return maskMorphology(state, "fs_dilation", true);
}

int fsErosion(lua_State* state)
{
    return maskMorphology(state, "fs_erosion", false);
}

int fsMask(lua_State* state)
{
    return filterCall(state, "fs_mask", [&](const TScriptCall& call, TRunContext& context) {
        call.called();
        if (context.applier->selection) {
            CFilterApplier masking = *context.applier;
            masking.rect.clear();
            filterTop(
                context, [&](CImageTile<CImage32>& image) { masking.mask32(image); },
                [&](CImageTile<CImage8>& image) { masking.mask8(image); });
        }
    });
}

int fsMosaic(lua_State* state)
{
    return filterCall(state, "fs_mosaic", [&](const TScriptCall& call, TRunContext& context) {
        const int32_t size = std::min(call.fixedInteger(1, 0), maxCell);
        call.called(size);
        // A cell counts as selected as a whole.
        const double values[] = {double(size), mosaicWholeCells};
        runDescribed(filterDescription(EFilterId::mosaic), context, values);
    });
}

int fsParam1(lua_State* state)
{
    return filterCall(state, "fs_param1", [](const TScriptCall& call, TRunContext&) { call.called(); });
}

int fsPerlin(lua_State* state)
{
    return filterCall(state, "fs_perlin", [&](const TScriptCall& call, TRunContext& context) {
        TNoiseParam param;
        param.setColors(context.foregroundColor, context.backgroundColor);
        param.randomizeZ();
        constexpr int count = 10;
        if (call.countTakes(count, 1))
            param.writeType = call.integer(1);
        if (call.countTakes(count, 2))
            param.zType = call.integer(2);
        if (call.countTakes(count, 3))
            param.denomX = positiveDivisor(call.number(3));
        if (call.countTakes(count, 4))
            param.denomY = positiveDivisor(call.number(4));
        if (call.countTakes(count, 5))
            param.denomZ = positiveDivisor(call.number(5));
        if (call.countTakes(count, 6))
            param.repeat = call.integer(6);
        if (call.countTakes(count, 7))
            param.octaves = std::min(call.integer(7), filter_parameters::perlinOctaves.maximum);
        if (call.countTakes(count, 8))
            param.persistence = call.number(8);
        if (call.countTakes(count, 9))
            param.angle = call.number(9);
        if (call.countTakes(count, 10))
            param.zValue = std::min(call.number(10), maxZValue);
        {
            std::ostringstream text;
            text << param.writeType << ", " << param.zType << ", " << param.denomX << ", " << param.denomY << ", "
                 << param.denomZ << ", " << param.repeat << ", " << param.octaves << ", " << param.persistence << ", "
                 << param.angle << ", " << param.zValue << ", " << param.foreColor << ", " << param.backColor << ", ";
            call.calledWithText(text.str());
        }
        const double values[] = {
            double(param.writeType), double(param.zType),   param.denomX,      param.denomY, param.denomZ,
            double(param.repeat),    double(param.octaves), param.persistence, param.angle,  param.zValue};
        if (filterDescription(EFilterId::perlinNoise).scriptRunsWith(values)) {
            const CFilterApplier& applier = *context.applier;
            filterTop(
                context, [&](CImageTile<CImage32>& image) { applier.perlinNoise32(image, param); },
                [&](CImageTile<CImage8>& image) { applier.perlinNoise8(image, param); });
        }
    });
}

int fsSize(lua_State* state)
{
    const TScriptCall call(state, "fs_size");
    TRunContext* context = call.context();
    if (!context)
        return 0;
    call.called();
    const TRunImage& base = context->images.front();
    const bool colour = base.depth == TRunImage::depth32;
    const int32_t width = colour ? base.image32->width() : base.image8->width();
    const int32_t height = colour ? base.image32->height() : base.image8->height();
    return call.returns({width, height, colour ? 32 : 8, context->dpi});
}

int fsRemove(lua_State* state)
{
    const TScriptCall call(state, "fs_remove");
    TRunContext* context = call.context();
    if (!context)
        return 0;
    const int32_t count = int32_t(context->images.size());
    const int32_t index = call.hasLast() ? call.lastInteger() : count - 1;
    call.called(index);
    if (index > 0 && index < count) {
        call.program()->sandbox().releaseHostMemory(context->images[size_t(index)].reservedBytes);
        TRunContext::freeImage(context->images[size_t(index)]);
        context->images.erase(context->images.begin() + index);
    }
    return call.returns({int64_t(context->images.size())});
}

struct TGlobal {
    const char* name;
    lua_CFunction function; // null for a constant
    int value;
};

// A function's script name as a template argument: each binding below is its own lua_CFunction, made
// from its family's helper and the applier's members for the two depths (null: that depth is left alone).
template <size_t N>
struct TBindingName {
    char text[N];
    constexpr TBindingName(const char (&name)[N]) { std::copy_n(name, N, text); }
};

template <TBindingName name, auto run32, auto run8>
constexpr TGlobal plainBinding()
{
    return {name.text, [](lua_State* state) { return plainFilter(state, name.text, run32, run8); }, 0};
}

// The described filters: name and bounds from the filter's description.
template <EFilterId id>
TGlobal describedBinding()
{
    return {filterDescription(id).scriptName, describedPlain<id>, 0};
}

template <EFilterId id, bool integral>
TGlobal describedNumberBinding()
{
    return {filterDescription(id).scriptName, describedNumber<id, integral>, 0};
}

template <EFilterId id, size_t count>
TGlobal describedNumbersBinding()
{
    return {filterDescription(id).scriptName, describedNumbers<id, count>, 0};
}

template <EFilterId id>
TGlobal describedLevelsBinding()
{
    return {filterDescription(id).scriptName, describedLevels<id>, 0};
}

// In the order scripts have always seen them; fs_remove came last.
const TGlobal filterScriptGlobals[] = {
    {"FS_BILATERAL_CH_YCRCB", nullptr, 0},
    {"FS_BILATERAL_CH_RGB", nullptr, 1},
    {"FS_BILATERAL_CH_Y", nullptr, 2},
    {"FS_BILATERAL_CH_AVG", nullptr, 3},
    {"fs_bilateral", fsBilateral, 0},
    {"fs_binary", fsBinary, 0},
    plainBinding<"fs_binary_auto", &CFilterApplier::binarizeAuto32, &CFilterApplier::binarizeAuto8>(),
    {"FS_BINARY_HT_CIRCLE", nullptr, 1},
    {"FS_BINARY_HT_XLINE", nullptr, 2},
    {"FS_BINARY_HT_YLINE", nullptr, 3},
    {"fs_binary_halftone", fsBinaryHalftone, 0},
    {"fs_blend", fsBlend, 0},
    {"fs_create", fsCreate, 0},
    {"fs_dilation", fsDilation, 0},
    {"fs_duplicate", fsDuplicate, 0},
    {"fs_erosion", fsErosion, 0},
    describedLevelsBinding<EFilterId::extract>(),
    {filterDescription(EFilterId::gauss).scriptName, fsGaussianBlur, 0},
    plainBinding<"fs_grayscale_avg", &CFilterApplier::grayscaleAverage, nullptr>(),
    plainBinding<"fs_grayscale_y", &CFilterApplier::grayscaleLuminance, nullptr>(),
    describedNumbersBinding<EFilterId::hue, 3>(),
    describedBinding<EFilterId::inverse>(),
    describedLevelsBinding<EFilterId::level>(),
    {"fs_mask", fsMask, 0},
    {"fs_mosaic", fsMosaic, 0},
    describedNumberBinding<EFilterId::opacityUniform, true>(),
    describedNumberBinding<EFilterId::opacityLowCut, true>(),
    describedNumberBinding<EFilterId::opacityGrading, false>(),
    describedBinding<EFilterId::opaque>(),
    {"fs_param1", fsParam1, 0},
    {"FS_PERLIN_WT_COPY", nullptr, 0},
    {"FS_PERLIN_WT_NORMAL", nullptr, 1},
    {"FS_PERLIN_WT_ALPHA", nullptr, 4},
    {"FS_PERLIN_ZT_FIXED", nullptr, 0},
    {"FS_PERLIN_ZT_DENSITY", nullptr, 1},
    {"fs_perlin", fsPerlin, 0},
    describedNumberBinding<EFilterId::posterize, true>(),
    {"fs_size", fsSize, 0},
    describedBinding<EFilterId::transparent>(),
    {"fs_remove", fsRemove, 0},
};

} // namespace

void registerFilterScriptGlobals(lua_State* state)
{
    for (const TGlobal& global : filterScriptGlobals) {
        if (global.function)
            lua_pushcfunction(state, global.function);
        else
            lua_pushnumber(state, global.value);
        lua_setfield(state, LUA_GLOBALSINDEX, global.name);
    }
}

} // namespace tolv
