/*
 * Checks a set of eight tiled images with different pixel sizes: the memory it reports, which
 * images each clear empties, its grid sizes and its answer to a failed allocation. Every image is
 * wrapped in a case with functions to paint a pixel and count tiles, so one loop can treat them
 * all alike. The layer pair has its own resize and clear calls, so tests that paint all eight
 * images must size both groups first.
 */
#include "engine/paint/manga_stroke_buffers.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/base/alloc_pixels.h"

namespace {

// One image of the set with a value other than 0 to write into it.
struct TStrokeImageCase {
    const char* name;
    std::function<void(tolv::CMangaStrokeBuffers&, int32_t x, int32_t y)> paint;
    std::function<int32_t(tolv::CMangaStrokeBuffers&)> tiles;
    uint64_t bytesPerTile;
};

// The pixel type is deduced from the accessor passed in, and std::function hides it again, so
// images of different types fit into one vector.
template <class TileImage>
TStrokeImageCase strokeImageCase(const char* name, tolv::CImageTile<TileImage>& (tolv::CMangaStrokeBuffers::*image)(),
                                 uint64_t bytesPerTile)
{
    // The lambdas keep the accessor and not an image, so a case works on whichever set it is
    // given.
    return {name, [image](tolv::CMangaStrokeBuffers& s, int32_t x, int32_t y) { (s.*image)().setPixel(x, y, 1); },
            [image](tolv::CMangaStrokeBuffers& s) { return (s.*image)().allocatedTileCount(); }, bytesPerTile};
}

// The eight images in the set's order: 128 x 128 pixels of 1, 2, 4 or 8 bytes per tile.
std::vector<TStrokeImageCase> strokeImageCases()
{
    using S = tolv::CMangaStrokeBuffers;
    // The columns of the table in the clear test follow this order; a change here has to be made
    // there as well.
    return {strokeImageCase("coverage8", &S::coverage8, 16384), strokeImageCase("coverage16", &S::coverage16, 32768),
            strokeImageCase("colour32", &S::colour32, 65536),   strokeImageCase("colour64", &S::colour64, 131072),
            strokeImageCase("firstMask", &S::firstMask, 16384), strokeImageCase("secondMask", &S::secondMask, 16384),
            strokeImageCase("layer32", &S::layer32, 65536),     strokeImageCase("layer8", &S::layer8, 16384)};
}

void strokeSizeAll(tolv::CMangaStrokeBuffers& s)
{
    // A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(s.resize(300, 200));
    ASSERT_TRUE(s.resizeLayerPair(300, 200));
}

} // namespace

TEST(MangaStrokeBuffers, MemoryUsageCountsAllocatedTilesByDepth)
{
    for (const TStrokeImageCase& c : strokeImageCases()) {
        tolv::CMangaStrokeBuffers s;
        strokeSizeAll(s);
        // Sizing the images allocates tables but no tiles, and only tiles count as memory here.
        EXPECT_EQ(s.memoryUsage(), 0u) << c.name;
        c.paint(s, 5, 5);
        EXPECT_EQ(s.memoryUsage(), c.bytesPerTile) << c.name;
        // Pixels 5, 5 and 6, 6 share the first tile, so the figure stays. Pixel 299, 199 lies in
        // column 2, row 1 of the grid and brings a second tile.
        c.paint(s, 6, 6);
        EXPECT_EQ(s.memoryUsage(), c.bytesPerTile) << c.name;
        c.paint(s, 299, 199);
        EXPECT_EQ(s.memoryUsage(), 2 * c.bytesPerTile) << c.name;
    }
    // One tile in each: 4 x 16384 + 32768 + 2 x 65536 + 131072.
    tolv::CMangaStrokeBuffers s;
    strokeSizeAll(s);
    for (const TStrokeImageCase& c : strokeImageCases())
        c.paint(s, 130, 130);
    EXPECT_EQ(s.memoryUsage(), 360448u);
}

TEST(MangaStrokeBuffers, EachClearEmptiesItsOwnImages)
{
    struct TClearCase {
        const char* name;
        std::function<void(tolv::CMangaStrokeBuffers&)> clear;
        // One entry per image, in the order of strokeImageCases.
        bool emptied[8];
    };
    const TClearCase cases[] = {
        {"clear", [](tolv::CMangaStrokeBuffers& s) { s.clear(); }, {true, true, true, true, true, true, false, false}},
        {"clearMasks",
         [](tolv::CMangaStrokeBuffers& s) { s.clearMasks(); },
         {false, false, false, false, true, true, false, false}},
        {"clearLayerPair",
         [](tolv::CMangaStrokeBuffers& s) { s.clearLayerPair(); },
         {false, false, false, false, false, false, true, true}},
    };
    const std::vector<TStrokeImageCase> images = strokeImageCases();
    for (const TClearCase& c : cases) {
        tolv::CMangaStrokeBuffers s;
        strokeSizeAll(s);
        for (const TStrokeImageCase& image : images)
            image.paint(s, 200, 150);
        c.clear(s);
        for (size_t i = 0; i < images.size(); ++i)
            EXPECT_EQ(images[i].tiles(s), c.emptied[i] ? 0 : 1) << c.name << " " << images[i].name;
        // Clearing drops tiles but keeps the dimensions, so the images can be painted again
        // without a resize.
        EXPECT_EQ(s.coverage8().width(), 300) << c.name;
        EXPECT_EQ(s.layer8().height(), 200) << c.name;
    }
}

TEST(MangaStrokeBuffers, WideImagesSizeTheirGridsAndRowBuffers)
{
    tolv::CMangaStrokeBuffers s;
    ASSERT_TRUE(s.resize(300, 200));
    // A width of 300 needs three tiles of 128 and a height of 200 needs two.
    EXPECT_EQ(s.coverage16().tilesX(), 3);
    EXPECT_EQ(s.coverage16().tilesY(), 2);
    // A scratch row spans whole tiles, 384 pixels and not 300, which makes 768 bytes at 2 bytes
    // per pixel.
    EXPECT_EQ(s.coverage16().scratchRowBytes(), 3 * 128 * 2);
    EXPECT_EQ(s.coverage16().scratchRowCount(), 12);
    EXPECT_EQ(s.colour64().scratchRowBytes(), 3 * 128 * 8);
    EXPECT_EQ(s.layer32().width(), 0);

    // The same size again only empties: the tables stay.
    s.coverage16().setPixel(10, 10, 0x8000);
    // The address is kept to show that a resize to the same size does not replace the row buffer,
    // although the painted tile goes.
    uint16_t* row = s.coverage16().rowBuffer();
    ASSERT_TRUE(s.resize(300, 200));
    EXPECT_EQ(s.coverage16().rowBuffer(), row);
    EXPECT_EQ(s.coverage16().allocatedTileCount(), 0);
}

TEST(MangaStrokeBuffers, ResizeReportsAFailureOfAnyImage)
{
    tolv::CMangaStrokeBuffers s;
    ASSERT_TRUE(s.resize(400, 300));
    // With this image at size 0 and the others already at 400 x 300, the next resize has to
    // allocate for this one alone.
    ASSERT_TRUE(s.coverage16().resize(0, 0));

    // Only the 16-bit image still has to allocate, and it cannot.
    tolv::failPixelAllocationsAfter(0);
    // The result is stored first, so that the failure mode and the out-of-memory mark, both
    // global, are reset before anything is checked and cannot reach other tests.
    const bool resized = s.resize(400, 300);
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    EXPECT_FALSE(resized);
    EXPECT_EQ(s.coverage16().width(), 0);
    // The failure of one image does not undo the others: this one still has its 400 columns.
    EXPECT_EQ(s.secondMask().width(), 400);

    ASSERT_TRUE(s.resizeLayerPair(100, 100));
    ASSERT_TRUE(s.layer32().resize(0, 0));
    tolv::failPixelAllocationsAfter(0);
    const bool pairResized = s.resizeLayerPair(100, 100);
    tolv::failPixelAllocationsAfter(-1);
    tolv::clearOutOfMemory();
    EXPECT_FALSE(pairResized);
}
