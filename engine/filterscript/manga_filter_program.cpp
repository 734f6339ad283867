#include "engine/filterscript/manga_filter_program.h"

extern "C" {
#include <lua.h>
}

#include <cstdint>
#include <utility>

#include "engine/base/text_helpers.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/filterscript/filter_script_functions.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"

namespace tolv {

namespace manga_filter_program {

TRunContext::TRunContext(CFilterApplier* runApplier, CImageTile<CImage32>* image, int32_t resolution,
                         const uint32_t* foreground, const uint32_t* background)
    : applier(runApplier), dpi(resolution), foregroundColor(*foreground), backgroundColor(*background)
{
    images.push_back(TRunImage{TRunImage::depth32, image, nullptr});
}

TRunContext::TRunContext(CFilterApplier* runApplier, CImageTile<CImage8>* image, int32_t resolution,
                         const uint32_t* foreground, const uint32_t* background)
    : applier(runApplier), dpi(resolution), foregroundColor(*foreground), backgroundColor(*background)
{
    images.push_back(TRunImage{TRunImage::depth8, nullptr, image});
}

TRunContext::~TRunContext()
{
    for (size_t i = 1; i < images.size(); ++i)
        freeImage(images[i]);
}

void TRunContext::freeImage(TRunImage& image)
{
    delete image.image32;
    delete image.image8;
    image.image32 = nullptr;
    image.image8 = nullptr;
}

} // namespace manga_filter_program

namespace {

using manga_filter_program::TRunContext;

// Lua's status codes as the program reports them.
constexpr int statusRun = LUA_ERRRUN;
constexpr int statusMemory = LUA_ERRMEM;
constexpr int statusHandler = LUA_ERRERR;

// The texts of failures whose error value was not a text, by where they happened.
std::string failureWithoutText(int status, bool evaluating)
{
    const char* suffix = evaluating ? " on Evaluate" : "";
    switch (status) {
    case statusRun:
        return std::string("Running Error") + suffix;
    case statusMemory:
        return std::string("Memory Error") + suffix;
    case statusHandler:
        return std::string("Error Handler's Error") + suffix;
    default:
        return std::string("Undefined Error") + suffix + ": " + std::to_string(status);
    }
}

void setupFilterState(lua_State* state, void* data)
{
    lua_pushlightuserdata(state, data);
    lua_setfield(state, LUA_REGISTRYINDEX, CMangaFilterProgram::programKey);
    registerFilterScriptGlobals(state);
}

} // namespace

CMangaFilterProgram::~CMangaFilterProgram()
{
    close();
}

CLuaSandbox::TLimits CMangaFilterProgram::defaultLimits()
{
    CLuaSandbox::TLimits limits;
    // The load, and a run's main with the filters it calls: a script that runs many filters over a
    // large layer has room, one that never ends gives the program back after the budget. A run is one
    // call of main, so the per-call budget is what stops it; the total only bounds a task of several
    // calls and is kept above the budget so that a stopped run says its own budget ran out.
    limits.budgetMsec = 10000;
    limits.totalMsec = 20000;
    // The script's tables and the filters' working memory together (a bilateral grid over a large
    // layer, its working image): the default bilateral of a 5000 x 5000 layer fits whole.
    limits.memoryBytes = 256ull << 20;
    return limits;
}

bool CMangaFilterProgram::load(const char* source)
{
    close();
    if (!sandbox_.open(limits_, setupFilterState, this))
        return false;
    sandbox_.beginTask();
    // Lua's messages name the chunk after its source, as [string "..."].
    const std::string text(source ? source : "");
    std::string error;
    const bool ok = sandbox_.run(text, text, error);
    status_ = sandbox_.lastStatus();
    if (ok)
        return true;
    error_ = error == CLuaSandbox::nonTextMessage() ? failureWithoutText(status_, true) : error;
    close();
    return false;
}

bool CMangaFilterProgram::run(TRunContext* context)
{
    if (!sandbox_.isOpen()) {
        error_ = "function 'main' is not defined";
        return false;
    }
    context_ = context;
    messagesSent_ = 0;
    messageBytesSent_ = 0;
    // Long filters poll the budget between their passes and rows.
    if (context->applier)
        context->applier->cancel = &sandbox_.workCancel();
    std::string error;
    // Each run is a task of its own: the load's time and earlier runs' do not shorten it.
    sandbox_.beginTask();
    const bool ok = sandbox_.call("main", {}, 0, error, true);
    context_ = nullptr;
    // The scratch images go with the context: their reservations end with the run.
    for (size_t i = 1; i < context->images.size(); ++i) {
        sandbox_.releaseHostMemory(context->images[i].reservedBytes);
        context->images[i].reservedBytes = 0;
    }
    if (context->applier)
        context->applier->cancel = nullptr;
    if (ok && sandbox_.lastCallSkipped()) {
        error_ = "function 'main' is not defined";
        return false;
    }
    status_ = sandbox_.lastStatus();
    if (ok)
        return true;
    error_ = error == CLuaSandbox::nonTextMessage() ? failureWithoutText(status_, false) : error;
    return false;
}

bool CMangaFilterProgram::runOnImage32(CFilterApplier& applier, CImageTile<CImage32>* image, int32_t dpi,
                                       const uint32_t* foreground, const uint32_t* background)
{
    TRunContext context(&applier, image, dpi, foreground, background);
    return run(&context);
}

bool CMangaFilterProgram::runOnImage8(CFilterApplier& applier, CImageTile<CImage8>* image, int32_t dpi,
                                      const uint32_t* foreground, const uint32_t* background)
{
    TRunContext context(&applier, image, dpi, foreground, background);
    return run(&context);
}

bool CMangaFilterProgram::runOnLayer(CMangaDocument* document, CMangaEvent* events, const uint32_t* foreground,
                                     const uint32_t* background)
{
    CMangaLayer* layer = document ? document->getActiveLayer() : nullptr;
    if (!layer || (layer->kind != CMangaLayer::kind32 && layer->kind != CMangaLayer::kind8)) {
        error_ = "Unsupported Layer Type: " + std::to_string(layer ? layer->kind : -1);
        return false;
    }
    CFilterApplier applier;
    applier.progress = noProgressCallback();
    CMangaSelection* selection = document->activeSelectionMask();
    if (selection && selection->mask.hasTiles()) {
        applier.selection = &selection->mask;
        applier.offsetX = layer->attributes.ofsx;
        applier.offsetY = layer->attributes.ofsy;
    }
    const int32_t dpi = int32_t(document->getDpi());
    bool ok = false;
    if (layer->kind == CMangaLayer::kind32) {
        applier.rect.set(0, 0, layer->image32.width(), layer->image32.height());
        ok = runKeepingImage(layer->image32, events,
                             [&] { return runOnImage32(applier, &layer->image32, dpi, foreground, background); });
    } else {
        applier.rect.set(0, 0, layer->image8.width(), layer->image8.height());
        ok = runKeepingImage(layer->image8, events,
                             [&] { return runOnImage8(applier, &layer->image8, dpi, foreground, background); });
    }
    // A run that failed left the layer as it was: there is nothing to fold or to draw again.
    if (ok && events)
        events->finishLayerFilter();
    return ok;
}

template <class Image, class Run>
bool CMangaFilterProgram::runKeepingImage(Image& image, CMangaEvent* events, Run&& run)
{
    // The layer as it was, its tiles shared rather than copied. A run that fails (its budget ran out, a
    // filter refused, the script raised an error) puts it back, so that no half-applied filter is left,
    // and records nothing; one that succeeds records its undo step from these tiles. So nothing of the
    // layer is copied before the script has done its work.
    Image before;
    if (!before.shareFrom(image)) {
        error_ = "not enough memory";
        return false;
    }
    if (!run()) {
        image.shareFrom(before);
        return false;
    }
    if (events)
        events->recordLayerFilter(std::string(), before);
    return true;
}

void CMangaFilterProgram::close()
{
    sandbox_.close();
}

void CMangaFilterProgram::setMessageCallback(MessageCallback callback, void* user)
{
    callback_ = callback;
    user_ = user;
}

const char* CMangaFilterProgram::messagesLeftOutText()
{
    return "further messages of this run left out";
}

void CMangaFilterProgram::sendMessage(const std::string& text)
{
    if (!callback_ || messagesSent_ > maxRunMessages)
        return;
    // A tight loop of cheap calls would flood the log: past the bounds one notice, then nothing.
    const std::string line = shownTextUtf8(text, kShownNameUnits);
    if (messagesSent_ == maxRunMessages || messageBytesSent_ + line.size() > maxRunMessageBytes) {
        messagesSent_ = maxRunMessages + 1;
        callback_(messagesLeftOutText(), user_);
        return;
    }
    ++messagesSent_;
    messageBytesSent_ += line.size();
    callback_(line, user_);
}

} // namespace tolv
