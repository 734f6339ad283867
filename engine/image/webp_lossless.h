#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tolv {

// A lossless WebP image ("VP8L" chunk payload) decoded row by row. libwebp's decoder keeps the
// whole picture in a buffer of its own for the back references, so a picture held beside it costs
// twice its pixels; this one keeps only what a back reference can reach (about a million pixels)
// and hands each row on as soon as it is whole.

enum class TWebpLosslessFailure : uint8_t {
    none,
    malformed, // a header, a code or a reference no lossless image may hold
    cutShort,  // the data ends before the last pixel
    noMemory,
    stopped, // the row sink asked to stop
};

struct TWebpLosslessHeader {
    int32_t width = 0;
    int32_t height = 0;
    bool alphaUsed = false; // the header's hint; the pixels carry their alpha either way
};

// The header at the start of a payload; false when it is no lossless image's.
bool readWebpLosslessHeader(const uint8_t* data, size_t bytes, TWebpLosslessHeader& header);

// Receives row y (top to bottom, each once) as width words 0xAARRGGBB; returns false to stop.
using TWebpRowSink = std::function<bool(int32_t y, const uint32_t* row)>;

// Decodes the payload, handing each row to sink; opaque sets every alpha to 0xff (a file that
// says it has no alpha). The rows already handed on stand when a failure is returned.
TWebpLosslessFailure decodeWebpLossless(const uint8_t* data, size_t bytes, bool opaque, const TWebpRowSink& sink);

} // namespace tolv
