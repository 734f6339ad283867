#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/page/comic_frame_settings.h"

namespace tolv {

class CPackWriter;

// Told once per layer written; the argument is the number of layers written so far.
using TSaveProgress = std::function<void(int)>;

// How a document is saved; owned by the caller for one save.
struct TSaveOption {
    // 1: tiles zlib-compressed; 0: FastLZ (the autosave, which must be quick).
    uint8_t zlibTiles = 1;
    // 0: layer pixel chunks are left out (the autosave writes them one at a time beforehand).
    uint8_t writeLayerPixels = 1;
    // When set, every chunk goes to this open writer and no part file of its own is opened.
    CPackWriter* packWriter = nullptr;
    TSaveProgress progress;

    TSaveOption() = default;
    TSaveOption(uint8_t zlib, TSaveProgress onLayer) : zlibTiles(zlib), progress(std::move(onLayer)) {}
};

// What a load is asked to do, and what it reports back.
struct TLoadOption {
    // Reported by the reader.
    int32_t noCreateTime = 0;
    int64_t createTime = 0;
    // The names of the layers whose pixels could not be read whole; of those, the ones of which a part
    // before the damage was read and kept.
    std::vector<std::u16string> unreadableLayers;
    std::vector<std::u16string> partlyReadLayers;
    // Set by the caller.
    bool loadPixels = true;
    bool visiblePixelsOnly = false;
};

// A document's summary, read without its pixels; what the file does not give keeps these values.
struct TDocInfo {
    int32_t width = 1;
    int32_t height = 1;
    int32_t dpi = 600;
    int32_t layerCount = 0;
    int32_t comicFrameCount = 0;
    // The last comic frame object read.
    TComicFrameSettings comicFrame;
};

} // namespace tolv
