#pragma once

// A picture whose tile-sized blocks are flat, varied, empty or cut by its edges, and the document two
// ways of opening it give: the form that pastes a copy of every block into a tile, and the form that
// takes the picture band by band, where a flat block costs no tile.
#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"

// 300 x 400: three tile columns, the last 44 pixels wide, and four tile rows, the last 16 high. Block
// (col, row), by row:
//   row 0: white paper | transparent with colour bits (0x00ff00ff) | white, cut by the right edge
//   row 1: varied | white but for one pixel (200, 200) | empty
//   row 2: flat half-transparent (0x80402010) | white | empty
//   row 3: white, cut by the bottom edge | empty | varied
inline constexpr int32_t flatBlockWidth = 300;
inline constexpr int32_t flatBlockHeight = 400;

inline uint32_t flatBlockPixel(int32_t x, int32_t y)
{
    constexpr uint32_t white = 0xffffffffu;
    const uint32_t varied = 0xff000000u | uint32_t(x * 7919 + y * 104729);
    const uint32_t blocks[4][3] = {
        {white, 0x00ff00ffu, white}, {varied, white, 0}, {0x80402010u, white, 0}, {white, 0, varied}};
    if (x == 200 && y == 200)
        return 0xfffffffeu;
    return blocks[y / 128][x / 128];
}

inline tolv::CImage32 flatBlockPicture()
{
    tolv::CImage32 picture;
    picture.resize(flatBlockWidth, flatBlockHeight);
    for (int32_t y = 0; y < flatBlockHeight; ++y)
        for (int32_t x = 0; x < flatBlockWidth; ++x)
            picture.setPixel(x, y, flatBlockPixel(x, y));
    return picture;
}

// The document as the copying form makes it: a tile for every block that is not all 0.
inline bool flatBlockCopied(tolv::CMangaDocument& doc)
{
    return doc.initFromImage(flatBlockPicture());
}

// The document as a picture read to become it makes it (File > Open, New from clipboard, a comic page).
inline bool flatBlockTaken(tolv::CMangaDocument& doc)
{
    tolv::CImage32 picture = flatBlockPicture();
    return doc.initFromImageReleasing(picture);
}
