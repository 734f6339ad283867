/*
 * Gives code written once over a pixel format the same static row operations at 1, 8 and 32 bits
 * per pixel. The traits structs hold no state: they name the storage and parameter types, read and
 * write single pixels themselves, and forward row work to the kernel for their depth. Positions
 * and counts named x, sx, dx and n are in pixels, while whole-row fills, uniformity tests and
 * comparisons take a length in bytes.
 */
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/pixel/blend_params.h"
#include "engine/pixel/pixel_value.h"
#include "engine/rows/bit_rows.h"
#include "engine/rows/blend_row32.h"
#include "engine/rows/fill_row32.h"
#include "engine/rows/row_blend8.h"
#include "engine/rows/row_fill8.h"
#include "engine/rows/uniform_run.h"

namespace tolv {

// Pixel formats of the image template (engine/image/image_t.h).

// 1-bit: bit x of a row lives in byte x / 8, least significant bit first. Whole-byte work
// treats the padding bits of a row's last byte like pixels.
struct TPixel1Traits {
    using Store = uint8_t;
    using Pixel = uint8_t;
    using Params = TBlendParam;
    using FillRecord = TRowFill;
    static constexpr double kBytesPerPixel = 0.125;

    // Pixel 11 is bit 3 of byte 1: 11 >> 3 = 1 and 11 & 7 = 3.
    static Pixel read(const Store* row, int32_t x) { return (row[x >> 3] >> (x & 7)) & 1; }
    static void write(Store* row, int32_t x, Pixel v)
    {
        // Eight pixels share the byte, so it is read and rewritten with the other seven bits
        // unchanged; two threads writing pixels of the same byte could lose one of the writes.
        const uint8_t mask = uint8_t(1u << (x & 7));
        row[x >> 3] = (v & 1) ? uint8_t(row[x >> 3] | mask) : uint8_t(row[x >> 3] & ~mask);
    }
    static void fillRow(Store* row, int32_t bytes, Pixel v) { fillPixels1(row, size_t(bytes), v); }
    static void blendRow(const Params& p, const Store* src, int32_t sx, Store* dst, int32_t dx, int32_t n)
    {
        blendRow1(p, src, sx, dst, dx, n);
    }
    static void fillRowRecord(const TRowFill& f, Store* row, int32_t x, int32_t n) { fillRow1(f, row, x, n); }
    // Eight equal pixels make 0xFF or 0x00, so the bit test becomes a byte test; only the low bit
    // of v counts.
    static bool uniform(const Store* p, size_t bytes, Pixel v) { return uniformBytes(p, bytes, (v & 1) ? 0xFF : 0x00); }
    // The padding bits past the width are not pixels: copies do not carry them.
    static bool equalRows(const Store* a, const Store* b, int32_t width, int32_t bytes)
    {
        const int32_t whole = width >> 3;
        if (std::memcmp(a, b, size_t(whole)) != 0)
            return false;
        // For width 20, two whole bytes are compared above and the mask is 0x0F, which keeps the
        // four pixels held in byte 2. For width 16 the mask is 0.
        const uint8_t mask = uint8_t((1u << (width & 7)) - 1);
        // When whole equals bytes the row has no further byte, so this test must come before the
        // read of a[whole].
        return whole == bytes || ((a[whole] ^ b[whole]) & mask) == 0;
    }
};

// 8-bit: one coverage or ink byte per pixel.
struct TPixel8Traits {
    using Store = uint8_t;
    using Pixel = uint8_t;
    using Params = TBlendParam;
    using FillRecord = TRowFill;
    static constexpr double kBytesPerPixel = 1.0;

    static Pixel read(const Store* row, int32_t x) { return row[x]; }
    static void write(Store* row, int32_t x, Pixel v) { row[x] = v; }
    static void fillRow(Store* row, int32_t bytes, Pixel v) { fillPixels8(row, size_t(bytes), v); }
    static void blendRow(const Params& p, const Store* src, int32_t sx, Store* dst, int32_t dx, int32_t n)
    {
        blendRow8(p, src, sx, dst, dx, n);
    }
    static void fillRowRecord(const TRowFill& f, Store* row, int32_t x, int32_t n) { fillRow8(f, row, x, n); }
    static bool uniform(const Store* p, size_t bytes, Pixel v) { return uniformBytes(p, bytes, v); }
    // The width is ignored, so every byte counted in bytes takes part in the comparison.
    static bool equalRows(const Store* a, const Store* b, int32_t, int32_t bytes)
    {
        return std::memcmp(a, b, size_t(bytes)) == 0;
    }
};

// 32-bit: 0xAARRGGBB words, straight alpha.
struct TPixel32Traits {
    using Store = uint32_t;
    using Pixel = uint32_t;
    using Params = TLayerBlend;
    using FillRecord = TRowFill;
    static constexpr double kBytesPerPixel = 4.0;

    static Pixel read(const Store* row, int32_t x) { return row[x]; }
    static void write(Store* row, int32_t x, Pixel v) { row[x] = v; }
    // The length is in bytes although row points to words: ten pixels are 40.
    static void fillRow(Store* row, int32_t bytes, Pixel v) { fillPixels32(row, size_t(bytes), v); }
    static void blendRow(const Params& p, const Store* src, int32_t sx, Store* dst, int32_t dx, int32_t n)
    {
        blendRow32(p, src, sx, dst, dx, n);
    }
    static void fillRowRecord(const TRowFill& f, Store* row, int32_t x, int32_t n) { fillRowWithColor(f, row, x, n); }
    static bool uniform(const Store* p, size_t bytes, Pixel v) { return uniformWords(p, bytes, v); }
    static bool equalRows(const Store* a, const Store* b, int32_t, int32_t bytes)
    {
        return std::memcmp(a, b, size_t(bytes)) == 0;
    }
};

} // namespace tolv
