#include <gtest/gtest.h>

#include <cstdint>

#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/tile/image_tile.h"

namespace {

// A plain image pasted with op 0 into an empty tiled image of its depth: an all-zero image
// creates no tile, one set pixel creates only the tile it lands in.
template <class Plain>
void pasteSparseCase(typename Plain::Pixel ink)
{
    Plain plain;
    ASSERT_TRUE(plain.resize(300, 300));
    plain.fill(0);
    tolv::CImageTile<Plain> tiled;
    ASSERT_TRUE(tiled.resize(600, 600));
    typename tolv::CImageTile<Plain>::Params copy;
    EXPECT_TRUE(tiled.pasteImage(copy, 100, 100, plain));
    EXPECT_FALSE(tiled.hasTiles());

    plain.setPixel(200, 10, ink);
    EXPECT_TRUE(tiled.pasteImage(copy, 100, 100, plain));
    EXPECT_EQ(tiled.allocatedTileCount(), 1);
    EXPECT_NE(tiled.tileAt(2, 0), nullptr);
}

TEST(TilePasteSparse, OnlyWrittenTilesAreCreatedAtEveryDepth)
{
    pasteSparseCase<tolv::CImage32>(0xFF000000);
    pasteSparseCase<tolv::CImage8>(255);
    pasteSparseCase<tolv::CImage1>(1);
}

} // namespace
