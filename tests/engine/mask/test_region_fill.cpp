#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/mask/image_row_cache.h"
#include "engine/mask/region_fill.h"
#include "tests/engine/mask/mask_art.h"

using tolv::CImage8;
using tolv::CImageTile;

namespace {

using TArt = std::vector<std::string>;

struct TCachedFill {
    bool result;
    TArt marks;
};

TCachedFill runCachedFill(const TArt& source, int32_t x, int32_t y, int32_t tolerance,
                          const tolv::TRect* clip = nullptr, const int64_t* limit = nullptr, const TArt& premarked = {})
{
    CImageTile<CImage8> src;
    drawMaskArt(src, source);
    CImageTile<CImage8> out;
    if (premarked.empty())
        out.resize(src.width(), src.height());
    else
        drawMaskArt(out, premarked);
    tolv::CImageRowCache cache(src);
    const bool result = cache.fillRegion(out, x, y, 200, tolerance, clip, limit);
    return {result, maskArtMarks(out)};
}

} // namespace

TEST(RegionFillCached, ToleranceConnectivityAndSeeds)
{
    const TArt source = {
        "..1#....", ".11#.##.", "###.#..#", "....#..#", "22..#.##",
    };
    const struct {
        const char* what;
        int32_t x, y, tolerance;
        bool result;
        TArt marks;
    } cases[] = {
        {"tolerance 1 joins 0 and 1", 0, 0, 1, true, {"xxx.....", "xxx.....", "........", "........", "........"}},
        {"tolerance 0 keeps them apart", 0, 0, 0, true, {"xx......", "x.......", "........", "........", "........"}},
        {"corner contact does not join", 5, 2, 0, true, {"........", "........", ".....xx.", ".....xx.", ".....x.."}},
        {"a wide tolerance crosses the lines",
         0,
         3,
         255,
         true,
         {"xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx", "xxxxxxxx"}},
        {"tolerance 2 joins the 2s to 0", 0, 4, 2, true, {"........", "........", "...x....", "xxxx....", "xxxx...."}},
        {"seed left of the mask", -1, 0, 0, false, {"........", "........", "........", "........", "........"}},
        {"seed below the mask", 0, 5, 0, false, {"........", "........", "........", "........", "........"}},
    };
    for (const auto& c : cases) {
        const TCachedFill got = runCachedFill(source, c.x, c.y, c.tolerance);
        EXPECT_EQ(got.result, c.result) << c.what;
        EXPECT_EQ(got.marks, c.marks) << c.what;
    }
}

TEST(RegionFillCached, MarkedSeedClipAndLimit)
{
    const TArt open = {"........", "........", "........", "........"};
    // A seed already marked fills nothing and completes.
    const TCachedFill marked =
        runCachedFill(open, 2, 2, 0, nullptr, nullptr, {"........", "........", "..#.....", "........"});
    EXPECT_TRUE(marked.result);
    EXPECT_EQ(marked.marks, (TArt{"........", "........", "..x.....", "........"}));

    const tolv::TRect clip(2, 1, 3, 2);
    const TCachedFill clipped = runCachedFill(open, 3, 1, 0, &clip);
    EXPECT_TRUE(clipped.result);
    EXPECT_EQ(clipped.marks, (TArt{"........", "..xxx...", "..xxx...", "........"}));

    // A seed on a row outside the clip fills nothing.
    const TCachedFill outside = runCachedFill(open, 3, 0, 0, &clip);
    EXPECT_TRUE(outside.result);
    EXPECT_EQ(outside.marks, (TArt{"........", "........", "........", "........"}));

    // The first span is 8 x 1 = 8 pixels: a limit of 5 stops right after it, which stays.
    const int64_t five = 5;
    const TCachedFill limited = runCachedFill(open, 3, 1, 0, nullptr, &five);
    EXPECT_FALSE(limited.result);
    EXPECT_EQ(limited.marks, (TArt{"........", "xxxxxxxx", "........", "........"}));

    // A limit above the whole area lets the fill complete.
    const int64_t big = 33;
    EXPECT_TRUE(runCachedFill(open, 3, 1, 0, nullptr, &big).result);
    const int64_t exact = 32;
    EXPECT_FALSE(runCachedFill(open, 3, 1, 0, nullptr, &exact).result);
}

TEST(RegionFillCached, FillsAcrossTilesAndBlocksOfRows)
{
    // A 300 x 200 mask (3 x 2 tiles) cut by a vertical line at x = 150 from row 0 to 179: a fill
    // from the left reaches the right side only below the line, through rows 180..199.
    CImageTile<CImage8> src;
    src.resize(300, 200);
    for (int32_t y = 0; y < 180; ++y)
        src.setPixel(150, y, 255);
    CImageTile<CImage8> out;
    out.resize(300, 200);
    tolv::CImageRowCache cache(src);
    EXPECT_TRUE(cache.fillRegion(out, 10, 10, 7, 0, nullptr, nullptr));
    int64_t filled = 0;
    for (int32_t y = 0; y < 200; ++y)
        for (int32_t x = 0; x < 300; ++x)
            filled += out.getPixel8(x, y) == 7 ? 1 : 0;
    EXPECT_EQ(filled, 300 * 200 - 180);
    EXPECT_EQ(out.getPixel8(150, 179), 0);
    EXPECT_EQ(out.getPixel8(150, 180), 7);
    EXPECT_EQ(out.getPixel8(299, 0), 7);
}

TEST(ImageRowCache, CopiesRowsAtFirstAccess)
{
    CImageTile<CImage8> src;
    src.resize(130, 70);
    src.setPixel(129, 65, 9);
    tolv::CImageRowCache cache(src);
    EXPECT_EQ(cache.row(-1), nullptr);
    EXPECT_EQ(cache.row(70), nullptr);
    ASSERT_NE(cache.row(65), nullptr);
    EXPECT_EQ(cache.row(65)[129], 9);
    // Rows of the same block were copied with it: later writes are not seen until released.
    src.setPixel(3, 64, 5);
    EXPECT_EQ(cache.row(64)[3], 0);
    cache.releaseRows();
    EXPECT_EQ(cache.row(64)[3], 5);
}

TEST(RegionFillGaps, PhaseOneStopsAtGapsAndPhaseTwoFillsFullGaps)
{
    // Region: 0 inside the ring of 255. Gaps: a 255 pixel at (2, 1) and a 100 pixel at (4, 3),
    // both beside the seed's region; allowed everywhere.
    const TArt region = {
        "#######", "#.....#", "#.....#", "#.....#", "#######",
    };
    const TArt gaps = {
        ".......", "..##...", "..#....", "....9..", ".......",
    };
    const TArt allowed(5, "#######");
    CImageTile<CImage8> r, g, a, out;
    drawMaskArt(r, region);
    drawMaskArt(g, gaps);
    drawMaskArt(a, allowed);
    out.resize(7, 5);
    EXPECT_TRUE(tolv::fillRegionStoppingAtGaps(r, g, a, out, 5, 3, 255, nullptr));
    // The 255 gap run (2..3, 1) and (2, 2) is filled by phase 2, the 9 at (4, 3) is not.
    EXPECT_EQ(maskArtMarks(out), (TArt{".......", ".xxxxx.", ".xxxxx.", ".xxx.x.", "......."}));

    CImageTile<CImage8> none;
    none.resize(7, 5);
    EXPECT_FALSE(tolv::fillRegionStoppingAtGaps(r, g, a, none, 7, 0, 255, nullptr));
    EXPECT_EQ(maskArtMarks(none), (TArt(5, ".......")));
}

TEST(RegionFillGaps, AllowedMaskSplitsRunsAndClipHoldsRows)
{
    // The row above the seed's row is cut by allowed 0 at (3, 0); both of its parts are reached.
    const TArt region = {
        ".......",
        ".......",
        "#######",
    };
    const TArt allowed = {
        "###.###",
        "#######",
        "#######",
    };
    CImageTile<CImage8> r, g, a, out;
    drawMaskArt(r, region);
    drawMaskArt(a, allowed);
    g.resize(7, 3);
    out.resize(7, 3);
    EXPECT_TRUE(tolv::fillRegionStoppingAtGaps(r, g, a, out, 3, 1, 255, nullptr));
    EXPECT_EQ(maskArtMarks(out), (TArt{"xxx.xxx", "xxxxxxx", "......."}));

    // The clip keeps row 0 empty and columns from 1 to 4.
    CImageTile<CImage8> clipped;
    clipped.resize(7, 3);
    const tolv::TRect clip(1, 1, 4, 2);
    EXPECT_TRUE(tolv::fillRegionStoppingAtGaps(r, g, a, clipped, 3, 1, 255, &clip));
    EXPECT_EQ(maskArtMarks(clipped), (TArt{".......", ".xxxx..", "......."}));
}
