#pragma once

// PNG files made directly through libpng for the reader's tests, so that what the reader is
// checked against does not come from the program's own writer.

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

namespace pngfix {

struct TPngRecipe {
    int width = 1;
    int height = 1;
    int depth = 8;
    int colour = PNG_COLOR_TYPE_RGB_ALPHA;
    bool interlace = false;
    // One sample value per channel per pixel, row after row, in the file's channel order.
    std::vector<uint16_t> samples;
    std::vector<png_color> palette;
    std::vector<uint8_t> trnsAlpha; // palette transparency
    bool trnsColour = false;        // grey or RGB transparent colour
    png_color_16 trnsValue{};
    int physPerMetre = -1;
    int physUnit = PNG_RESOLUTION_METER;
    bool offs = false;
    int offX = 0;
    int offY = 0;
    int offUnit = PNG_OFFSET_PIXEL;
    std::vector<uint8_t> icc;
    std::string iccName = "test";
};

inline int channels(int colour)
{
    switch (colour) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// Packs the samples of one row into PNG row bytes (big-endian, most significant bits first).
inline std::vector<uint8_t> packRow(const TPngRecipe& s, int y)
{
    const int n = s.width * channels(s.colour);
    std::vector<uint8_t> row(size_t((n * s.depth + 7) / 8), 0);
    for (int i = 0; i < n; ++i) {
        const uint16_t v = s.samples[size_t(y * n + i)];
        if (s.depth == 16) {
            row[size_t(2 * i)] = uint8_t(v >> 8);
            row[size_t(2 * i + 1)] = uint8_t(v);
        } else if (s.depth == 8) {
            row[size_t(i)] = uint8_t(v);
        } else {
            const int bit = i * s.depth;
            row[size_t(bit / 8)] |= uint8_t(v << (8 - s.depth - bit % 8));
        }
    }
    return row;
}

inline void appendBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline void flushNothing(png_structp)
{
}

inline bool encodeInto(png_structp png, png_infop info, const TPngRecipe& s, std::vector<uint8_t>* out, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendBytes, flushNothing);
    png_set_IHDR(png, info, png_uint_32(s.width), png_uint_32(s.height), s.depth, s.colour,
                 s.interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.icc.empty())
        png_set_iCCP(png, info, s.iccName.c_str(), 0, s.icc.data(), png_uint_32(s.icc.size()));
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), int(s.palette.size()));
    if (!s.trnsAlpha.empty())
        png_set_tRNS(png, info, s.trnsAlpha.data(), int(s.trnsAlpha.size()), nullptr);
    if (s.trnsColour)
        png_set_tRNS(png, info, nullptr, 0, &s.trnsValue);
    if (s.physPerMetre >= 0)
        png_set_pHYs(png, info, png_uint_32(s.physPerMetre), png_uint_32(s.physPerMetre), s.physUnit);
    if (s.offs)
        png_set_oFFs(png, info, s.offX, s.offY, s.offUnit);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

// The PNG file the recipe describes; empty when libpng refuses it.
inline std::vector<uint8_t> encode(const TPngRecipe& s)
{
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < s.height; ++y)
        rows.push_back(packRow(s, y));
    std::vector<png_bytep> pointers;
    for (auto& r : rows)
        pointers.push_back(r.data());
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_benign_errors(png, 1);
    const bool ok = encodeInto(png, info, s, &out, pointers.data());
    png_destroy_write_struct(&png, &info);
    if (!ok)
        out.clear();
    return out;
}

} // namespace pngfix
