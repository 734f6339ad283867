#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/mask/selection_outline.h"

using tolv::CMangaSelectionOutline;
using tolv::TOutlineEdge;
using tolv::TOutlinePoint;

namespace {

constexpr uint32_t kAntWhite = 0xffffff;
constexpr uint32_t kAntBlack = 0x000000;

CMangaSelectionOutline antOutline(std::vector<TOutlineEdge> edges, double zoom)
{
    CMangaSelectionOutline o;
    o.edges = std::move(edges);
    o.width = 100;
    o.height = 100;
    o.clip = tolv::TRect(0, 0, 1000, 1000);
    o.zoom = zoom;
    return o;
}

} // namespace

TEST(SelectionOutlineDraw, RunsFollowTheZoomAndSmallZoomsUseFixedPoint)
{
    // Zoom 3: the left side of pixel (2, 1) becomes three pixels down from (6, 3); y drives the
    // dashes: 3 is in the white half of the 8-pixel period, 4 and 5 in the black half.
    CMangaSelectionOutline o = antOutline({{2, 1, 1}}, 3.0);
    std::vector<TOutlinePoint> batch;
    o.drawToPointBatch(batch, 0, 0, 0);
    EXPECT_EQ(batch, (std::vector<TOutlinePoint>{{6, 3, kAntWhite}, {6, 4, kAntBlack}, {6, 5, kAntBlack}}));

    // Zoom 0.3: 0.3 x 65536 = 19660.8 -> 19660; (19660 x 7) >> 16 = 2 and (19660 x 10) >> 16 = 2,
    // where the plain product 0.3 x 10 would give 3. A horizontal edge follows x: 102 has bit 2 set.
    o = antOutline({{7, 10, 0}}, 0.3);
    batch.clear();
    o.drawToPointBatch(batch, 0, 100, 50);
    EXPECT_EQ(batch, (std::vector<TOutlinePoint>{{102, 52, kAntBlack}}));

    // Mirrored at zoom 2: the top of pixel (3, 0) runs leftward from 50 - 6; with phase 4,
    // 48 is white and 47 black.
    o = antOutline({{3, 0, 0}}, 2.0);
    o.mirror = 1;
    batch.clear();
    o.drawToPointBatch(batch, 4, 50, 0);
    EXPECT_EQ(batch, (std::vector<TOutlinePoint>{{44, 0, kAntWhite}, {43, 0, kAntBlack}}));
}

TEST(SelectionOutlineDraw, PhaseShiftsTheDashes)
{
    // Horizontal edges at zoom 1 along x = 0..7: colour 1 for t = 0..3 after the phase, colour 2
    // for 4..7.
    std::vector<TOutlineEdge> row;
    for (int32_t x = 0; x < 8; ++x)
        row.push_back({x, 0, 0});
    struct Case {
        int32_t phase;
        uint32_t expected[8];
    };
    const uint32_t w = kAntWhite;
    const uint32_t k = kAntBlack;
    for (const Case& c : {Case{0, {w, w, w, w, k, k, k, k}}, Case{8, {w, w, w, w, k, k, k, k}},
                          Case{2, {w, w, k, k, k, k, w, w}}, Case{-1, {k, w, w, w, w, k, k, k}}}) {
        CMangaSelectionOutline o = antOutline(row, 1.0);
        std::vector<TOutlinePoint> batch;
        o.drawToPointBatch(batch, c.phase, 0, 0);
        ASSERT_EQ(batch.size(), 8u);
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(batch[i].colour, c.expected[i]) << "phase " << c.phase << " x " << i;
    }
}

TEST(SelectionOutlineDraw, QuarterTurnSwapsTheDashAxis)
{
    // Angle pi/2 at zoom 2: the top of pixel (1, 0) lands at (0, 2) and runs down to (0, 3); the
    // dashes now follow y, so phase 2 makes both black (t + 2 = 4, 5).
    CMangaSelectionOutline o = antOutline({{1, 0, 0}}, 2.0);
    o.angle = std::numbers::pi / 2 + 2 * std::numbers::pi; // normalised back into one turn
    std::vector<TOutlinePoint> batch;
    o.drawToPointBatch(batch, 2, 0, 0);
    EXPECT_EQ(batch, (std::vector<TOutlinePoint>{{0, 2, kAntBlack}, {0, 3, kAntBlack}}));
    EXPECT_NEAR(o.angle, std::numbers::pi / 2, 1e-12);
    // Unrotated, the same edge follows x: at phase 1, (2, 0) gives 3 (white) and (3, 0) gives 4.
    o = antOutline({{1, 0, 0}}, 2.0);
    batch.clear();
    o.drawToPointBatch(batch, 1, 0, 0);
    EXPECT_EQ(batch, (std::vector<TOutlinePoint>{{2, 0, kAntWhite}, {3, 0, kAntBlack}}));
}

TEST(SelectionOutlineDraw, BordersMoveInsideAndClipSkipsEdges)
{
    // Right border (x = width) moves one pixel left, bottom border one pixel up.
    CMangaSelectionOutline o = antOutline({{100, 5, 1}, {5, 100, 0}, {50, 50, 1}}, 1.0);
    o.clip = tolv::TRect(20, 20, 200, 200);
    std::vector<TOutlinePoint> batch;
    o.drawToPointBatch(batch, 0, 0, 20);
    // (100, 25) -> (99, 25); (5, 120) is left of the clip; (50, 70).
    ASSERT_EQ(batch.size(), 2u);
    EXPECT_EQ(batch[0].x, 99);
    EXPECT_EQ(batch[0].y, 25);
    EXPECT_EQ(batch[1].x, 50);
    EXPECT_EQ(batch[1].y, 70);

    // Into an image: opaque white and black, nothing outside the image.
    o = antOutline({{0, 0, 1}, {4, 0, 1}, {-3, 0, 1}}, 1.0);
    o.clip = tolv::TRect(-10, -10, 100, 100);
    tolv::CImage32 image(8, 8);
    image.fill(0x12345678);
    o.drawToImage(image, 0, 0, 0);
    EXPECT_EQ(image.getPixel(0, 0), 0xffffffffu);
    EXPECT_EQ(image.getPixel(4, 0), 0xffffffffu);
    EXPECT_EQ(image.getPixel(1, 0), 0x12345678u);
}
