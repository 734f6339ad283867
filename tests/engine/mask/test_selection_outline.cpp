/*
 * Checks CMangaSelectionOutline's build and buildRect, which turn a tiled 8-bit mask or a
 * rectangle into a list of unit edges. The mask tests compare build's edges either with edges
 * written out by hand or with a slow reference that looks at every pair of neighbouring pixels.
 * Both lists become sorted tuples first, so build may emit its edges in any order, while the
 * rectangle test compares the list as it stands and so fixes the order of buildRect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "engine/mask/selection_outline.h"

namespace {

using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaSelectionOutline;
using tolv::TOutlineEdge;

using OutlineEdgeKey = std::tuple<int32_t, int32_t, int>;

// Reduces edges to (x, y, vertical) tuples, which sort by x first. Duplicates are kept, so an edge
// emitted twice still makes a comparison with the expected list fail.
std::vector<OutlineEdgeKey> outlineSorted(const std::vector<TOutlineEdge>& edges)
{
    std::vector<OutlineEdgeKey> keys;
    for (const TOutlineEdge& e : edges)
        keys.emplace_back(e.x, e.y, e.vertical);
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The outline by its definition: every unit edge with a selected pixel on exactly one side,
// positions outside the mask counting as unselected.
std::vector<OutlineEdgeKey> outlineByDefinition(const CImageTile<CImage8>& mask)
{
    // The loops below pass -1 as well as the width and height, so this relies on getPixel8
    // returning 0 outside the mask.
    auto selected = [&](int32_t x, int32_t y) { return mask.getPixel8(x, y) != 0; };
    std::vector<OutlineEdgeKey> keys;
    // Both loops run one step past the last pixel to reach the right and bottom borders. For a
    // selected 1 x 1 mask, (0, 0) gives two edges, (1, 0) only the vertical one, (0, 1) only the
    // horizontal one and (1, 1) none.
    for (int32_t y = 0; y <= mask.height(); ++y)
        for (int32_t x = 0; x <= mask.width(); ++x) {
            if (y < mask.height() && selected(x - 1, y) != selected(x, y))
                keys.emplace_back(x, y, 1);
            if (x < mask.width() && selected(x, y - 1) != selected(x, y))
                keys.emplace_back(x, y, 0);
        }
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(SelectionOutline, EmptyMasksGiveNoEdges)
{
    CImageTile<CImage8> mask;
    ASSERT_TRUE(mask.resize(300, 200));
    CMangaSelectionOutline outline;
    // A stale edge is planted first: build has to replace the old list, not append to it.
    outline.edges.push_back({1, 1, 0});
    outline.build(mask);
    EXPECT_TRUE(outline.edges.empty());
    EXPECT_EQ(outline.width, 300);
    EXPECT_EQ(outline.height, 200);

    ASSERT_NE(mask.tileForWrite(1, 1), nullptr); // allocated, all 0
    outline.build(mask);
    EXPECT_TRUE(outline.edges.empty());

    CImageTile<CImage8> none;
    outline.build(none);
    EXPECT_TRUE(outline.edges.empty());
    EXPECT_EQ(outline.width, 0);
}

// A lone selected pixel has its four edges, each once: inside a tile, and in the last column, where its
// right edge is also the mask's border.
TEST(SelectionOutline, ALonePixelHasItsFourEdgesOnce)
{
    struct {
        const char* where;
        int32_t w, h, x, y;
        uint8_t value;
    } cases[] = {{"inside", 300, 200, 5, 7, 1}, {"last column", 130, 20, 129, 3, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        CImageTile<CImage8> mask;
        ASSERT_TRUE(mask.resize(c.w, c.h));
        mask.setPixel(c.x, c.y, c.value);
        CMangaSelectionOutline outline;
        outline.build(mask);
        // Written in the sorted order of outlineSorted. For the pixel at (129, 3) the last entry
        // is (130, 3, 1), whose x equals the mask's width.
        const std::vector<OutlineEdgeKey> expected{{c.x, c.y, 0}, {c.x, c.y, 1}, {c.x, c.y + 1, 0}, {c.x + 1, c.y, 1}};
        EXPECT_EQ(outlineSorted(outline.edges), expected);
    }
}

TEST(SelectionOutline, FullySelectedMaskHasOnlyItsBorder)
{
    CImageTile<CImage8> mask;
    ASSERT_TRUE(mask.resize(200, 100));
    // Two tiles of 128 x 128 cover 256 x 128, more than the 200 x 100 mask. The seam at x = 128
    // must give no edge, and the filled part beyond the mask must not push the border outward.
    mask.setTileFill(0, 0, 255);
    mask.setTileFill(1, 0, 255);
    CMangaSelectionOutline outline;
    outline.build(mask);
    ASSERT_EQ(outline.edges.size(), size_t(200 + 200 + 100 + 100));
    for (const TOutlineEdge& e : outline.edges) {
        if (e.vertical)
            EXPECT_TRUE(e.x == 0 || e.x == 200) << e.x << "," << e.y;
        else
            EXPECT_TRUE(e.y == 0 || e.y == 100) << e.x << "," << e.y;
    }
    EXPECT_EQ(outlineSorted(outline.edges), outlineByDefinition(mask));
}

// Random masks across tile borders, with fill-only slots, uniform and all-zero tiles, and
// content on the last row and column.
TEST(SelectionOutline, RandomMasksMatchTheDefinition)
{
    struct {
        int32_t w, h;
        uint32_t seed;
    } cases[] = {{300, 260, 1}, {257, 129, 2}, {128, 128, 3}, {1, 1, 4}, {385, 200, 5}};
    for (const auto& c : cases) {
        std::mt19937 rng(c.seed);
        CImageTile<CImage8> mask;
        ASSERT_TRUE(mask.resize(c.w, c.h));
        for (int32_t row = 0; row < mask.tilesY(); ++row)
            for (int32_t col = 0; col < mask.tilesX(); ++col) {
                // Values 3 and 4 both reach the default branch, so about two tiles in five get
                // scattered pixels.
                switch (rng() % 5) {
                case 0:
                    mask.setTileFill(col, row, 255);
                    break;
                case 1:
                    mask.tileForWrite(col, row); // allocated, all 0
                    break;
                case 2:
                    break;
                default:
                    // In the last tiles many of these positions lie outside the mask: at width 257
                    // only column 256 of the third tile is inside, so setPixel has to tolerate the
                    // rest. The values 0, 1 and 2 also clear earlier pixels and show that
                    // selection means nonzero, not 255.
                    for (int32_t i = 0; i < 400; ++i)
                        mask.setPixel(col * 128 + int32_t(rng() % 128), row * 128 + int32_t(rng() % 128),
                                      uint8_t(rng() % 3));
                    break;
                }
            }
        mask.setPixel(c.w - 1, c.h - 1, 1);
        mask.setPixel(c.w - 1, 0, 7);
        CMangaSelectionOutline outline;
        outline.build(mask);
        const std::vector<OutlineEdgeKey> got = outlineSorted(outline.edges);
        // Equal tuples are neighbours after sorting, so this names a duplicate outright before the
        // full comparison below.
        EXPECT_TRUE(std::adjacent_find(got.begin(), got.end()) == got.end()) << "duplicate edge, seed " << c.seed;
        EXPECT_EQ(got, outlineByDefinition(mask)) << "seed " << c.seed;
    }
}

TEST(SelectionOutline, RectangleBorder)
{
    CImageTile<CImage8> image;
    ASSERT_TRUE(image.resize(64, 48));
    CMangaSelectionOutline outline;
    outline.buildRect(image, 10, 20, 3, 2);
    // Not sorted, unlike the mask tests: top and bottom edges come in pairs column by column, then
    // left and right edges row by row. The far sides lie at 10 + 3 = 13 and 20 + 2 = 22.
    const std::vector<TOutlineEdge> expected{
        {10, 20, 0}, {10, 22, 0}, {11, 20, 0}, {11, 22, 0}, {12, 20, 0},
        {12, 22, 0}, {10, 20, 1}, {13, 20, 1}, {10, 21, 1}, {13, 21, 1},
    };
    EXPECT_EQ(outline.edges, expected);
    EXPECT_EQ(outline.width, 64);
    EXPECT_EQ(outline.height, 48);

    // Without a rectangle the whole image is outlined, so the last edge is the right side of the
    // bottom row.
    outline.buildRect(image);
    EXPECT_EQ(outline.edges.size(), size_t(64 + 64 + 48 + 48));
    EXPECT_EQ(outline.edges.front(), (TOutlineEdge{0, 0, 0}));
    EXPECT_EQ(outline.edges.back(), (TOutlineEdge{64, 47, 1}));
}

} // namespace
