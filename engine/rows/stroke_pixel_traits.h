/*
 * Gives 16-bit coverage and 64-bit colour pixels the same set of static calls, so generic code can
 * handle either through its traits type. The base template reads, writes and compares stored
 * values directly, while the derived types name their parameter records and forward row work to
 * the functions for their width. Nothing here holds state. Lengths come in two units: some calls
 * take bytes, others take pixels.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/pixel/averaging.h"
#include "engine/pixel/blend_params16.h"
#include "engine/pixel/blend_params64.h"
#include "engine/pixel/pixel_value.h"
#include "engine/rows/row_blend64.h"
#include "engine/rows/row_copy16.h"
#include "engine/rows/row_fill64.h"

namespace tolv {

// Pixel formats of the brush engine's high-precision stroke buffers (image_t.h describes the
// traits). Both store whole values, so rows compare and test as plain memory.
template <class Value>
struct TWidePixelTraits {
    using Store = Value;
    using Pixel = Value;
    static constexpr double kBytesPerPixel = sizeof(Value);

    static Pixel read(const Store* row, int32_t x) { return row[x]; }
    static void write(Store* row, int32_t x, Pixel v) { row[x] = v; }
    // Only whole values are compared, so leftover bytes are ignored, and a length below one value
    // returns true.
    static bool uniform(const Store* p, size_t bytes, Pixel v)
    {
        for (size_t i = 0, n = bytes / sizeof(Value); i < n; ++i)
            if (p[i] != v)
                return false;
        return true;
    }
    // The unnamed argument is not read. The byte length alone sets the extent, so any padding it
    // includes must match too, and it must not be negative.
    static bool equalRows(const Store* a, const Store* b, int32_t, int32_t bytes)
    {
        return std::memcmp(a, b, size_t(bytes)) == 0;
    }
};

// 16-bit coverage: 0 none, 0xffff full.
struct TPixel16Traits : TWidePixelTraits<uint16_t> {
    using Params = TBlendParam16;
    using FillRecord = TRowFill16;

    static void fillRow(Store* row, int32_t bytes, Pixel v) { fillPixels16(row, size_t(bytes), v); }
    // Forwards to a plain copy, so an op other than PASTE_COPY leaves dst unchanged.
    static void blendRow(const Params& p, const Store* src, int32_t sx, Store* dst, int32_t dx, int32_t n)
    {
        copyRow16(p, src, sx, dst, dx, n);
    }
    static void fillRowRecord(const FillRecord& f, Store* row, int32_t x, int32_t n) { fillRow16(f, row, x, n); }
    static Pixel average2x2(const Store* p, ptrdiff_t stride) { return average2x2Word(p, stride); }
};

// 64-bit colour: 0xAAAARRRRGGGGBBBB, straight alpha, 0xffff opaque.
struct TPixel64Traits : TWidePixelTraits<uint64_t> {
    using Params = TLayerBlend64;
    using FillRecord = TRowFill64;

    static void fillRow(Store* row, int32_t bytes, Pixel v) { fillPixels64(row, size_t(bytes), v); }
    // Unlike the 16-bit version, this passes the record to a blending function, with positions and
    // length in pixels.
    static void blendRow(const Params& p, const Store* src, int32_t sx, Store* dst, int32_t dx, int32_t n)
    {
        blendRow64(p, src, sx, dst, dx, n);
    }
    static void fillRowRecord(const FillRecord& f, Store* row, int32_t x, int32_t n) { fillRow64(f, row, x, n); }
    static Pixel average2x2(const Store* p, ptrdiff_t stride) { return average2x2Pixel64(p, stride); }
};

} // namespace tolv
