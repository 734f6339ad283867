/*
 * Checks how the event controller splits comic frames, either along a straight stroke or into a
 * grid of cells. Two kinds of frame are covered: material frames on a pixel layer, whose gaps come
 * from the paint state, and frame objects on a vector layer, whose gaps come from the settings or
 * the call. The tests build frames, call divideFrames or divideFrameGrid, then compare the
 * resulting geometry, the number and name of undo entries and, in several tests, the state after
 * undo. Cuts that cannot be made must leave both the frames and the history as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/material/manga_layer_materials.h"
#include "engine/paint/redud_state.h"
#include "engine/vector/manga_vector.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

using tolv::CMangaLayer;
using tolv::CMangaMaterial;
using tolv::TMaterialPlacement;
using tolv::TRect;

// Sorts by top edge, then left edge, so a sorted list reads row by row. The last test stores x, y,
// width and height in the same four fields, since it needs only the ordering and equality.
struct TEdges {
    double x0, y0, x1, y1;
    bool operator==(const TEdges&) const = default;
    bool operator<(const TEdges& o) const { return std::tie(y0, x0, y1, x1) < std::tie(o.y0, o.x0, o.y1, o.x1); }
};

// The ASSERT needs a void function and ends only this helper on failure; the calling test still
// runs on.
void addFrame(CMangaLayer& layer, double x0, double y0, double x1, double y1)
{
    TMaterialPlacement placement;
    placement.x0 = x0;
    placement.y0 = y0;
    placement.x1 = x1;
    placement.y1 = y1;
    ASSERT_NE(layer.materials.addMaterial(placement, true, false), nullptr);
}

// Sorted, so the tests do not depend on where in the list a split puts its new pieces.
std::vector<TEdges> frameEdges(const CMangaLayer& layer)
{
    std::vector<TEdges> out;
    for (int32_t i = 0; i < layer.materials.list.count(); ++i) {
        const TMaterialPlacement& p = layer.materials.list.at(i)->placement;
        out.push_back({p.x0, p.y0, p.x1, p.y1});
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A pixel layer and a paint state whose divide gaps are in pixels.
struct DivideFixture : EditCommandFixture {
    tolv::CMangaRedudState state;
    CMangaLayer* layer = nullptr;

    DivideFixture(int32_t gapX, int32_t gapY) : EditCommandFixture(512)
    {
        state.divideX = gapX;
        state.divideY = gapY;
        state.divideUnitX = 0;
        state.divideUnitY = 0;
        tolv::TEventTestProbe::setRedudState(events, &state);
        layer = add(CMangaLayer::kind32);
    }
    // state is destroyed before the base fixture's controller, so the pointer to it is taken back
    // first.
    ~DivideFixture() { tolv::TEventTestProbe::setRedudState(events, nullptr); }
};

TEST(DivideFrames, StraightCutLeavesTheGapBetweenRectangles)
{
    // The odd pixel of a gap goes before the cut: gap 1 ends the left piece at 50 - 1 = 49 and
    // starts the right one at 50.
    struct Case {
        int32_t gap;
        double leftEnd, rightStart;
    };
    // Gap 4: halves 2 and 2; gap 5: 3 before the cut and 2 after it.
    const Case cases[] = {{4, 48, 52}, {5, 47, 52}, {1, 49, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        // The vertical gap of 6 must play no part here; used by mistake it would give edges 47 and
        // 53.
        DivideFixture f(c.gap, 6);
        ASSERT_NE(f.layer, nullptr);
        addFrame(*f.layer, 0, 0, 100, 100);
        f.events.divideFrames(50, -10, 50, 110, false);
        EXPECT_EQ(frameEdges(*f.layer), (std::vector<TEdges>{{0, 0, c.leftEnd, 100}, {c.rightStart, 0, 100, 100}}));
        ASSERT_EQ(f.entries(), 1);
        EXPECT_EQ(f.lastEntry().name, "Div Frame (Material)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerImage);
        f.undo();
        EXPECT_EQ(frameEdges(*f.layer), (std::vector<TEdges>{{0, 0, 100, 100}}));
    }
}

// The cut at y = 100 leaves 3 pixels on either side, 97 and 103. The other gap, 2, would give 99
// and 101.
TEST(DivideFrames, HorizontalCutUsesTheVerticalGap)
{
    DivideFixture f(2, 6);
    ASSERT_NE(f.layer, nullptr);
    addFrame(*f.layer, 10, 10, 110, 210);
    f.events.divideFrames(0, 100, 200, 100, false);
    EXPECT_EQ(frameEdges(*f.layer), (std::vector<TEdges>{{10, 10, 110, 97}, {10, 103, 110, 210}}));
}

TEST(DivideFrames, DiagonalCutGivesPolygonsAndOneEntryForAllFrames)
{
    DivideFixture f(4, 4);
    ASSERT_NE(f.layer, nullptr);
    addFrame(*f.layer, 0, 0, 100, 100);
    addFrame(*f.layer, 0, 200, 100, 300);
    addFrame(*f.layer, 0, 400, 100, 500);
    // A frame the stroke only enters is left alone.
    addFrame(*f.layer, 300, 0, 400, 100);
    // Crosses the three left frames from top to bottom, at x of about 12 to 27, 42 to 58 and 73 to
    // 88, so three frames become six polygons. The next stroke stops at y = 50 inside the fourth
    // frame and adds neither a piece nor an undo entry: 6 + 1 = 7.
    f.events.divideFrames(10, -10, 90, 510, false);
    f.events.divideFrames(350, -10, 350, 50, false);
    ASSERT_EQ(f.layer->materials.list.count(), 7);
    int32_t polygons = 0;
    for (int32_t i = 0; i < 7; ++i)
        polygons += f.layer->materials.list.at(i)->type == CMangaMaterial::typePolygonFrame ? 1 : 0;
    EXPECT_EQ(polygons, 6);
    EXPECT_EQ(f.entries(), 1);
    f.undo();
    EXPECT_EQ(f.layer->materials.list.count(), 4);
    EXPECT_EQ(f.layer->materials.list.at(0)->type, CMangaMaterial::typeRectFrame);
}

TEST(DivideFrames, FullListLeavesTheFrameWhole)
{
    DivideFixture f(4, 4);
    ASSERT_NE(f.layer, nullptr);
    addFrame(*f.layer, 0, 0, 100, 100);
    // These 1023 fillers lie away from the cut and bring the list to 1024, leaving no room for a
    // second piece.
    for (int32_t i = 1; i < 1024; ++i)
        addFrame(*f.layer, 300, 300, 310, 310);
    f.events.divideFrames(50, -10, 50, 110, false);
    EXPECT_EQ(f.layer->materials.list.count(), 1024);
    // The right edge is still 100, not 48: the frame must not be trimmed when its other half
    // cannot be added.
    EXPECT_EQ(f.layer->materials.list.at(0)->placement.x1, 100.0);
    EXPECT_EQ(f.entries(), 0);
}

TEST(DivideFrames, GridCellsOfTheCurrentFrame)
{
    // 2 rows x 3 columns over 312 x 201, gaps 5 and 8: cells of (312 - 10) / 3 = 100 by
    // (201 - 8) / 2 = 96; the last two columns and the last row of pixels lie in no cell.
    DivideFixture f(5, 8);
    ASSERT_NE(f.layer, nullptr);
    addFrame(*f.layer, 20, 30, 332, 231);
    // The layer list, the navigator and the canvas redraw after the step it recorded.
    EXPECT_EQ(f.events.divideFrameGrid(0, 0, 2, 3, 1, 1, false).bits(), 0x920u);
    std::vector<TEdges> expected;
    // Cells repeat every 100 + 5 = 105 across and 96 + 8 = 104 down. The gaps are the paint
    // state's; the 1, 1 passed in the call have no effect.
    for (const double y : {30.0, 134.0})
        for (const double x : {20.0, 125.0, 230.0})
            expected.push_back({x, y, x + 100, y + 96});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(frameEdges(*f.layer), expected);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Div Frame (Vector)");
    // Cells too small to exist: nothing happens.
    EXPECT_FALSE(f.events.divideFrameGrid(0, 0, 1, 200, 1, 1, false).any());
    // 200 columns need 199 gaps of 5, or 995 pixels, far more than a frame's width.
    EXPECT_EQ(f.entries(), 1);
}

// The rectangles hold x, y, width and height, not corner edges: (52, 0, 48, 100) ends at x = 100.
struct ObjectCase {
    const char* name;
    int32_t gap;
    bool noGap;
    TRect first, second;
};

TEST(DivideFrames, FrameObjectsSplitByTheEngineGaps)
{
    // A vertical cut at x = 50 of (0, 0, 100, 100). An odd gap without its halves (Ctrl) starts
    // the second piece one pixel before the cut.
    const ObjectCase cases[] = {
        {"gap 4", 4, false, TRect(0, 0, 48, 100), TRect(52, 0, 48, 100)},
        {"gap 3", 3, false, TRect(0, 0, 48, 100), TRect(51, 0, 49, 100)},
        {"gap 3, none", 3, true, TRect(0, 0, 50, 100), TRect(49, 0, 51, 100)},
    };
    for (const ObjectCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditCommandFixture f(512);
        f.settings.frameGapX = c.gap;
        // Unit 1 gives pixels here, whereas the paint state's divide units give them with 0.
        f.settings.frameGapUnit = 1;
        CMangaLayer* layer = f.add(CMangaLayer::kindVector);
        ASSERT_NE(layer, nullptr);
        tolv::CMangaVector* frame = layer->vectors.insertNewSelected(-1);
        ASSERT_NE(frame, nullptr);
        frame->setDocument(&f.doc);
        frame->setFrameRect(0, 0, 100, 100, 3);
        f.events.divideFrames(50, -10, 50, 110, c.noGap);
        ASSERT_EQ(layer->vectors.count(), 2);
        EXPECT_EQ(layer->vectors.at(0)->rect, c.first);
        EXPECT_EQ(layer->vectors.at(1)->rect, c.second);
        // The second piece carries over the line width passed to setFrameRect.
        EXPECT_EQ(layer->vectors.at(1)->prop.lineWidth, 3);
        ASSERT_EQ(f.entries(), 1);
        EXPECT_EQ(f.lastEntry().name, "Div Frame");
        f.undo();
        ASSERT_EQ(layer->vectors.count(), 1);
        EXPECT_EQ(layer->vectors.at(0)->rect, TRect(0, 0, 100, 100));
    }
}

TEST(DivideFrames, FrameObjectGridUnderThePoint)
{
    EditCommandFixture f(512);
    CMangaLayer* layer = f.add(CMangaLayer::kindVector);
    ASSERT_NE(layer, nullptr);
    // The frame at x = 400 goes in first, so the one at 0 gets index 1.
    for (const int32_t x : {400, 0}) {
        tolv::CMangaVector* frame = layer->vectors.insertNewSelected(-1);
        ASSERT_NE(frame, nullptr);
        frame->setDocument(&f.doc);
        frame->setFrameRect(x, 0, 312, 201, 2);
    }
    int32_t index = -1;
    // The right and bottom edges are exclusive: 312 x 201 covers x 0..311 and y 0..200. A miss
    // also resets the index to -1.
    EXPECT_TRUE(f.events.findFrameObjectAt(311, 200, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(f.events.findFrameObjectAt(312, 0, index));
    EXPECT_EQ(index, -1);
    // Only the frame under (10, 10) is divided, with the gaps 5 and 8 given in the call: six cells
    // plus the untouched frame make seven.
    f.events.divideFrameGrid(10, 10, 2, 3, 5, 8, true);
    ASSERT_EQ(layer->vectors.count(), 7);
    std::vector<TEdges> cells;
    for (int32_t i = 0; i < 7; ++i) {
        const TRect& r = layer->vectors.at(i)->rect;
        cells.push_back({double(r.x), double(r.y), double(r.w), double(r.h)});
    }
    std::sort(cells.begin(), cells.end());
    // In sorted order the untouched frame comes fourth, because its top edge is level with the
    // first row of cells.
    const std::vector<TEdges> expected{{0, 0, 100, 96},   {105, 0, 100, 96},   {210, 0, 100, 96},  {400, 0, 312, 201},
                                       {0, 104, 100, 96}, {105, 104, 100, 96}, {210, 104, 100, 96}};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(f.lastEntry().name, "Div Frame (Vector)");
}

} // namespace
