#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/selection/manga_selection.h"

// What the selection's tests and the document's tests of its selections share: sizing a selection as a
// new canvas does, a sample mask, and comparisons of masks and their display levels.
namespace selection_test {

using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaSelection;

// Sizes a selection the way the document does for a new canvas.
inline void selSize(CMangaSelection& sel, int32_t w, int32_t h)
{
    ASSERT_TRUE(sel.mask.resize(w, h));
    ASSERT_TRUE(sel.pyramid.resetLevels());
    sel.sizeThumbnail();
}

// Every pixel of two tiled images, the pixels past the edges inside the last tiles included:
// the next level down reads them.
inline void selExpectSameTiled(const CImageTile<CImage8>& a, const CImageTile<CImage8>& b, const char* what)
{
    ASSERT_EQ(a.width(), b.width()) << what;
    ASSERT_EQ(a.height(), b.height()) << what;
    for (int32_t row = 0; row < a.tilesY(); ++row)
        for (int32_t col = 0; col < a.tilesX(); ++col)
            for (int32_t y = 0; y < tolv::tileSide; ++y)
                for (int32_t x = 0; x < tolv::tileSide; ++x) {
                    uint8_t fa = 0;
                    uint8_t fb = 0;
                    const CImage8* ta = a.tileAndFill(col, row, fa);
                    const CImage8* tb = b.tileAndFill(col, row, fb);
                    const uint8_t va = ta ? ta->pixels[y * tolv::tileSide + x] : fa;
                    const uint8_t vb = tb ? tb->pixels[y * tolv::tileSide + x] : fb;
                    if (va != vb) {
                        ADD_FAILURE() << what << " differs in tile (" << col << ", " << row << ") at (" << x << ", "
                                      << y << "): " << int(va) << " vs " << int(vb);
                        return;
                    }
                }
}

inline void selExpectSameImage(const CImage8& a, const CImage8& b)
{
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    for (int32_t y = 0; y < a.height; ++y)
        for (int32_t x = 0; x < a.width; ++x)
            ASSERT_EQ(a.getPixel(x, y), b.getPixel(x, y)) << "thumbnail (" << x << ", " << y << ")";
}

inline void selExpectSameDisplay(const CMangaSelection& a, const CMangaSelection& b)
{
    for (int32_t k = 1; k < 8; ++k) {
        const std::string what = "level " + std::to_string(k);
        selExpectSameTiled(*a.pyramid.levelAt(k), *b.pyramid.levelAt(k), what.c_str());
    }
    selExpectSameImage(a.thumbnail(), b.thumbnail());
}

inline bool selAllPixels(const CImageTile<CImage8>& image, uint8_t value)
{
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            if (image.getPixel8(x, y) != value)
                return false;
    return true;
}

inline bool selUniform(const CImage8& image, uint8_t expected)
{
    uint8_t value = 0;
    return image.isUniform(value) && value == expected;
}

// A 300 x 200 mask with soft pixels over four tiles, an all-selected tile kept as a fill, and
// the last pixel set.
inline void selPaintSample(CMangaSelection& sel)
{
    for (int32_t y = 10; y < 140; ++y)
        for (int32_t x = 20; x < 150; ++x)
            sel.mask.setPixel(x, y, uint8_t((x * 7 + y * 3) & 0xff));
    sel.mask.setTileFill(2, 1, 255);
    sel.mask.setPixel(299, 199, 201);
}

} // namespace selection_test
