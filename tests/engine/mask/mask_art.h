#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

// Small 8-bit masks drawn as text, one string a row: '.' 0, '#' 255, 'h' 128, a digit its value.
// A mask wider or taller than the drawing reads 0 beyond it.
inline bool maskArtValue(char c, uint8_t& v)
{
    if (c == '.')
        v = 0;
    else if (c == '#')
        v = 255;
    else if (c == 'h')
        v = 128;
    else if (c >= '0' && c <= '9')
        v = uint8_t(c - '0');
    else
        return false;
    return true;
}

inline void drawMaskArt(tolv::CImageTile<tolv::CImage8>& mask, const std::vector<std::string>& rows, int32_t w = 0,
                        int32_t h = 0, int32_t atX = 0, int32_t atY = 0)
{
    if (w == 0)
        w = rows.empty() ? 1 : int32_t(rows[0].size());
    if (h == 0)
        h = int32_t(rows.size());
    mask.resize(w, h);
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            uint8_t v = 0;
            if (maskArtValue(rows[y][x], v) && v != 0)
                mask.setPixel(atX + int32_t(x), atY + int32_t(y), v);
        }
}

// The mask as text: 'x' for a pixel that is not 0, '.' for 0, over the given window.
inline std::vector<std::string> maskArtMarks(const tolv::CImageTile<tolv::CImage8>& mask, int32_t x0 = 0,
                                             int32_t y0 = 0, int32_t w = -1, int32_t h = -1)
{
    if (w < 0)
        w = mask.width();
    if (h < 0)
        h = mask.height();
    std::vector<std::string> out;
    for (int32_t y = y0; y < y0 + h; ++y) {
        std::string row;
        for (int32_t x = x0; x < x0 + w; ++x)
            row += mask.getPixel8(x, y) != 0 ? 'x' : '.';
        out.push_back(row);
    }
    return out;
}
