/*
 * Checks a record of changed areas that cuts each added rectangle at tile borders and keeps one
 * united rectangle per tile, with a count of the levels already brought up to date. The first test
 * compares the stored parts after adding; the second follows the count and the removal of entries
 * through a sequence in which each step relies on the entries left by the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/pyramid/changed_tile_rects.h"

namespace {

using tolv::CChangedTileRects;
using tolv::TRect;

// Sorted by y, then x, so that the expected lists don't depend on the order in which entries()
// yields its tiles.
std::vector<TRect> changedTileRectsSorted(CChangedTileRects& changed)
{
    std::vector<TRect> out;
    for (const auto& [key, entry] : changed.entries())
        out.push_back(entry.rect);
    std::sort(out.begin(), out.end(),
              [](const TRect& a, const TRect& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return out;
}

// A change is kept as its parts in the 128-pixel tiles it meets; changes in one tile unite.
TEST(ChangedTileRects, ChangesAreKeptTileByTile)
{
    struct TCase {
        const char* name;
        std::vector<TRect> added;
        std::vector<TRect> expected; // top to bottom, left to right
    };
    // The six-tile case spans x 100 to 300, cut at 128 and 256 into widths 28, 128 and 44, and y
    // 100 to 140, cut at 128 into heights 28 and 12. Uniting takes the bounding box: (5, 5) to
    // (21, 31) gives 16 x 26.
    const TCase cases[] = {
        {"inside one tile", {{5, 6, 7, 8}}, {{5, 6, 7, 8}}},
        {"the whole first tile", {{0, 0, 128, 128}}, {{0, 0, 128, 128}}},
        {"across six tiles",
         {{100, 100, 200, 40}},
         {{100, 100, 28, 28},
          {128, 100, 128, 28},
          {256, 100, 44, 28},
          {100, 128, 28, 12},
          {128, 128, 128, 12},
          {256, 128, 44, 12}}},
        {"around the origin",
         {{-10, -10, 20, 20}},
         {{-10, -10, 10, 10}, {0, -10, 10, 10}, {-10, 0, 10, 10}, {0, 0, 10, 10}}},
        {"two changes in one tile unite", {{5, 5, 2, 2}, {20, 30, 1, 1}}, {{5, 5, 16, 26}}},
        {"a change ending on a tile edge", {{120, 0, 8, 1}}, {{120, 0, 8, 1}}},
        {"empty and negative sizes add nothing", {{3, 3, 0, 5}, {3, 3, 5, -1}}, {}},
    };
    for (const TCase& c : cases) {
        CChangedTileRects changed;
        for (const TRect& r : c.added)
            changed.add(r);
        EXPECT_EQ(changedTileRectsSorted(changed), c.expected) << c.name;
        EXPECT_EQ(changed.empty(), c.expected.empty()) << c.name;
    }
}

// Adding to a tile owes its levels again; dropping takes the tiles a rectangle holds whole.
TEST(ChangedTileRects, AddingOwesAgainAndDroppingTakesWholeEntries)
{
    CChangedTileRects changed;
    changed.add(TRect(10, 10, 200, 20));
    for (auto& [key, entry] : changed.entries())
        entry.levelsCurrent = 7;
    // Lies wholly inside the second entry, so its rectangle stays (128, 10, 82, 20) and only its
    // count returns to 0.
    changed.add(TRect(140, 12, 3, 3));
    for (const auto& [key, entry] : changed.entries())
        EXPECT_EQ(entry.levelsCurrent, entry.rect.x < 128 ? 7 : 0) << entry.rect.x;

    // The entry held in part must stay whole, not be trimmed to the part outside.
    changed.dropInside(TRect(0, 0, 129, 128)); // holds (10, 10, 118, 20) whole, (128, 10, 82, 20) in part
    EXPECT_EQ(changedTileRectsSorted(changed), std::vector<TRect>({TRect(128, 10, 82, 20)}));
    changed.dropInside(TRect(128, 10, 82, 20)); // coinciding edges count as inside
    EXPECT_TRUE(changed.empty());
    changed.add(TRect(1, 1, 1, 1));
    changed.clear();
    EXPECT_TRUE(changed.empty());
}

} // namespace
