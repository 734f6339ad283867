#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/script/lua_sandbox.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CFilterApplier;
class CMangaDocument;
class CMangaEvent;

namespace manga_filter_program {

// One entry of a run's image stack: a 32-bit (depth 2) or an 8-bit (depth 1) tiled image. A scratch
// image holds its whole size reserved against the script's memory cap (its tiles may all be written).
struct TRunImage {
    static constexpr int32_t depth8 = 1;
    static constexpr int32_t depth32 = 2;
    int32_t depth = depth32;
    CImageTile<CImage32>* image32 = nullptr;
    CImageTile<CImage8>* image8 = nullptr;
    uint64_t reservedBytes = 0;
};

// What one run of a filter script works on: the applier of the run (selection, work rectangle, layer
// offset), the image stack whose entry 0 is the layer's own image (not owned) and whose further
// entries are the script's scratch images (owned, deleted with the context), the document's resolution
// and the engine's colours at the start of the run.
struct TRunContext {
    // The stack never holds more entries.
    static constexpr size_t maxImages = 10;

    TRunContext(CFilterApplier* runApplier, CImageTile<CImage32>* image, int32_t dpi, const uint32_t* foreground,
                const uint32_t* background);
    TRunContext(CFilterApplier* runApplier, CImageTile<CImage8>* image, int32_t dpi, const uint32_t* foreground,
                const uint32_t* background);
    TRunContext(const TRunContext&) = delete;
    TRunContext& operator=(const TRunContext&) = delete;
    virtual ~TRunContext();

    int32_t depth() const { return images.front().depth; }
    TRunImage& top() { return images.back(); }
    // Deletes the scratch image of an entry above 0.
    static void freeImage(TRunImage& image);

    CFilterApplier* applier;
    std::vector<TRunImage> images;
    int32_t dpi;
    uint32_t foregroundColor;
    uint32_t backgroundColor;
};

} // namespace manga_filter_program

// A filter script: Lua 5.1 source run in the scripts' sandbox with the host's "fs_" functions and "FS_"
// constants as globals. load compiles the source and runs its top level once; a run calls the script's
// global main on an image stack whose entry 0 is a layer's image, so that what main leaves there is the
// layer's new content.
class CMangaFilterProgram {
public:
    using MessageCallback = void (*)(const std::string& text, void* user);

    CMangaFilterProgram() = default;
    CMangaFilterProgram(MessageCallback callback, void* user) : callback_(callback), user_(user) {}
    CMangaFilterProgram(const CMangaFilterProgram&) = delete;
    CMangaFilterProgram& operator=(const CMangaFilterProgram&) = delete;
    virtual ~CMangaFilterProgram();

    // The sandbox's bounds for filter scripts: a run is a task of its own, and the host functions'
    // own work counts against its budgets like the script's code, their working memory against its cap.
    static CLuaSandbox::TLimits defaultLimits();
    // A run's log: at most this many messages and bytes reach the callback; then one notice says that
    // the rest were left out. Each message is cut to a line the log shows (kShownNameUnits).
    static constexpr int32_t maxRunMessages = 10000;
    static constexpr size_t maxRunMessageBytes = size_t(1) << 20;
    static const char* messagesLeftOutText();
    // Bounds of the next load and its runs (tests shorten the budgets).
    void setLimits(const CLuaSandbox::TLimits& limits) { limits_ = limits; }

    // Compiles the source (up to its first zero byte) in a fresh state and runs its top level; false
    // with the state closed and the error kept on failure.
    bool load(const char* source);
    // Calls main on the context; false when main is not a function or fails. The state stays.
    bool run(manga_filter_program::TRunContext* context);
    bool runOnImage32(CFilterApplier& applier, CImageTile<CImage32>* image, int32_t dpi, const uint32_t* foreground,
                      const uint32_t* background);
    bool runOnImage8(CFilterApplier& applier, CImageTile<CImage8>* image, int32_t dpi, const uint32_t* foreground,
                     const uint32_t* background);
    // Runs main on the document's active 32- or 8-bit layer, inside its selection, as one undo entry
    // (none when events is null), recorded once main has succeeded; another layer kind fails with
    // nothing recorded. A run that fails (its time budget stopped it, a filter refused, the script's own
    // error) leaves the layer as it was and records nothing.
    bool runOnLayer(CMangaDocument* document, CMangaEvent* events, const uint32_t* foreground,
                    const uint32_t* background);
    void close();

    bool isLoaded() const { return sandbox_.isOpen(); }
    const std::string& errorMessage() const { return error_; }
    int status() const { return status_; }
    void setMessageCallback(MessageCallback callback, void* user);
    void sendMessage(const std::string& text);
    // The run in progress, for the host functions; null outside a run.
    manga_filter_program::TRunContext* currentContext() const { return context_; }
    // The sandbox of the loaded script, for the host functions' budget and memory.
    CLuaSandbox& sandbox() { return sandbox_; }

    // The registry key of the program, which the host functions read.
    static constexpr const char* programKey = "FS_PROGOBJ";

private:
    template <class Image, class Run>
    bool runKeepingImage(Image& image, CMangaEvent* events, Run&& run);

    CLuaSandbox sandbox_;
    CLuaSandbox::TLimits limits_ = defaultLimits();
    int status_ = 0;
    std::string error_;
    MessageCallback callback_ = nullptr;
    void* user_ = nullptr;
    manga_filter_program::TRunContext* context_ = nullptr;
    int32_t messagesSent_ = 0;
    size_t messageBytesSent_ = 0;
};

} // namespace tolv
