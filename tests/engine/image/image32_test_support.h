/*
 * Builds test images from literal pixel rows, reads them back as plain vectors for comparison, and
 * supplies an image class that keeps its pixels outside the usual data pointer. The readers go
 * through getPixel with width and height, so they never touch that pointer.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/image/image32.h"

using Rows32 = std::vector<std::vector<uint32_t>>;

// The first row sets the width, so there must be at least one row; a shorter later row leaves its
// remaining pixels unwritten.
inline tolv::CImage32 image32From(const Rows32& rows)
{
    tolv::CImage32 image(int32_t(rows[0].size()), int32_t(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            image.setPixel(int32_t(x), int32_t(y), rows[y][x]);
    return image;
}

inline Rows32 image32Rows(const tolv::CImage32& image)
{
    Rows32 rows(size_t(image.height), std::vector<uint32_t>(size_t(image.width)));
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            rows[size_t(y)][size_t(x)] = image.getPixel(x, y);
    return rows;
}

// Every pixel, row after row.
inline std::vector<uint32_t> image32Pixels(const tolv::CImage32& image)
{
    std::vector<uint32_t> out;
    out.reserve(size_t(image.width) * size_t(image.height));
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            out.push_back(image.getPixel(x, y));
    return out;
}

// A 32-bit image whose rows live in storage of its own, reached only through the pixel
// address members; its pixel data pointer stays null.
class Image32Elsewhere : public tolv::CImage32 {
public:
    // The qualified name fixes the call to this class's resize, as virtual dispatch inside a
    // constructor would anyway.
    explicit Image32Elsewhere(int32_t w, int32_t h) { Image32Elsewhere::resize(w, h); }
    ~Image32Elsewhere() override { Image32Elsewhere::release(); }
    void release() override
    {
        rows_.clear();
        pixels = nullptr;
    }
    bool resize(int32_t w, int32_t h) override
    {
        // This runs the base release, not the override; rows_ is then replaced and zeroed by
        // assign.
        CImage32::release();
        rows_.assign(size_t(w) * size_t(h) + 1, 0); // one spare word: pixel data is never used
        pixels = nullptr;
        setGeometry(w, h, 4);
        return true;
    }
    const uint32_t* pixelPtr(int32_t x, int32_t y) const override
    {
        return inside(x, y) ? pixelPtrUnchecked(x, y) : nullptr;
    }
    uint32_t* pixelPtr(int32_t x, int32_t y) override { return inside(x, y) ? pixelPtrUnchecked(x, y) : nullptr; }
    const uint32_t* pixelPtrUnchecked(int32_t x, int32_t y) const override
    {
        // Rows are packed with width as the stride: at width 3, pixel (1, 2) is word 7. Callers
        // must keep x and y inside.
        return &rows_[size_t(y) * size_t(width) + size_t(x)];
    }
    uint32_t* pixelPtrUnchecked(int32_t x, int32_t y) override { return &rows_[size_t(y) * size_t(width) + size_t(x)]; }

private:
    std::vector<uint32_t> rows_;
};
