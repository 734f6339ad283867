#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/tile/image_tile.h"

// Two tiled images hold the same slots (tile or fill), the same fills and, in every tile, the
// same bytes on every row (past the image's edge too).
template <class Tile>
void expectSameTileSlots(const tolv::CImageTile<Tile>& got, const tolv::CImageTile<Tile>& expected)
{
    using Pixel = typename tolv::CImageTile<Tile>::Pixel;
    for (int32_t row = 0; row < expected.tilesY(); ++row)
        for (int32_t col = 0; col < expected.tilesX(); ++col) {
            Pixel a = 0;
            Pixel b = 0;
            const Tile* ta = got.tileAndFill(col, row, a);
            const Tile* tb = expected.tileAndFill(col, row, b);
            ASSERT_EQ(ta != nullptr, tb != nullptr) << col << ", " << row;
            if (!ta) {
                EXPECT_EQ(a, b) << col << ", " << row;
                continue;
            }
            for (int32_t y = 0; y < expected.tileWidth(); ++y)
                ASSERT_EQ(std::memcmp(ta->rowRead(y), tb->rowRead(y), size_t(ta->stride)), 0)
                    << col << ", " << row << " y " << y;
        }
}
