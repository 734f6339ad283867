/*
 * Runs the selection commands on a blank document and checks the mask, the kind kept in
 * selectState, and the name and rectangle of the recorded entry. In the shape commands mode 0
 * replaces, 1 adds and 2 subtracts. Commands build on the mask left by the one before, so the
 * order of calls within a test matters. A plain rectangle keeps its own kind through a move, while
 * merged, rounded, inverted or resized masks become stateOther.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/base/edit_busy.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/selection/selection_in_force.h"
#include "tests/engine/tool/edit_command_fixture.h"
#include "tests/engine/tool/event_test_probe.h"

using tolv::CMangaSelection;
using tolv::TRect;

namespace {

struct SelectFixture : EditCommandFixture {
    tolv::CMangaRedudState state;

    explicit SelectFixture(int32_t side = 256) : EditCommandFixture(side)
    {
        // The events work with the fixture's own state, so a test can change an option between two
        // commands.
        tolv::TEventTestProbe::setRedudState(events, &state);
        // Without antialiasing the edges are 0 or 255, which the exact comparisons in expectOnly
        // depend on.
        state.selectionAntialias = 0;
    }

    CMangaSelection& selection() { return *doc.activeSelectionMask(); }
    uint8_t at(int32_t x, int32_t y) { return selection().mask.getPixel8(x, y); }

    // The mask is value exactly inside the rectangle and 0 elsewhere.
    void expectOnly(const TRect& r, uint8_t value = 255)
    {
        // A failed ASSERT leaves only this helper, at the first wrong pixel; the calling test
        // carries on.
        const tolv::CImageTile<tolv::CImage8>& mask = selection().mask;
        for (int32_t y = 0; y < mask.height(); ++y)
            for (int32_t x = 0; x < mask.width(); ++x)
                ASSERT_EQ(mask.getPixel8(x, y), r.contains(x, y) ? value : 0) << x << ", " << y;
    }
};

} // namespace

TEST(SelectionCommands, SelectAllHoldsOnlyFullFills)
{
    SelectFixture f(1000);
    ASSERT_TRUE(f.doc.setCanvasSize(1000, 700));
    // The mask is brought to the canvas size by hand, so that a full selection means 1000 x 700.
    ASSERT_TRUE(f.selection().mask.resize(1000, 700));
    f.events.selectAll();
    // The whole selection is held as tile fills with no pixel storage, even though neither side is
    // a multiple of the 128-pixel tile.
    EXPECT_FALSE(f.selection().mask.hasTiles());
    EXPECT_TRUE(tolv::isMaskFull(f.selection().mask));
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateAll);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Select (All)");
    EXPECT_EQ(f.lastEntry().rect, TRect(0, 0, 1000, 700));

    f.events.selectClear();
    EXPECT_FALSE(f.selection().mask.hasContent());
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateNone);
    EXPECT_EQ(f.lastEntry().name, "Select (Clear)");
}

TEST(SelectionCommands, InverseTwiceRestoresPartialValues)
{
    SelectFixture f;
    // Inverting gives 255 - 64 = 191 here, and a second inversion gives 64 again, so partial
    // values survive the round trip.
    f.selection().mask.setPixel(5, 5, 64);
    f.selection().mask.fillRect(130, 0, 20, 20, 255);
    f.events.selectInverse();
    EXPECT_EQ(f.at(5, 5), 191);
    EXPECT_EQ(f.at(0, 0), 255);
    EXPECT_EQ(f.at(135, 5), 0);
    EXPECT_EQ(f.at(200, 200), 255);
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateOther);
    EXPECT_EQ(f.lastEntry().name, "Select (Inverse)");
    EXPECT_FALSE(f.selection().mask.tileAt(1, 1)); // a uniform tile folded back into a fill
    f.events.selectInverse();
    EXPECT_EQ(f.at(5, 5), 64);
    EXPECT_EQ(f.at(0, 0), 0);
    EXPECT_EQ(f.at(135, 5), 255);
    EXPECT_EQ(f.entries(), 2);
}

TEST(SelectionCommands, RectanglesByModeAndTheirEntries)
{
    SelectFixture f;
    // The corner is worked out before truncation: 20.2 - 5.5 = 14.7 gives 14, where truncating
    // first would give 15. The size 30.9 x 5.5 becomes 30 x 5.
    f.events.selectRect(10.7, 20.2, 30.9, -5.5, 30.9, 5.5, 0);
    f.expectOnly(TRect(10, 14, 30, 5));
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateRect);
    EXPECT_EQ(f.lastEntry().name, "Select (Rect)");
    // Replacing records the whole canvas, as old selected pixels may lie anywhere on it.
    EXPECT_EQ(f.lastEntry().rect, TRect(0, 0, 256, 256));

    // Reaches past the canvas and is cut at 255. Two separate rectangles are no longer a single
    // one, hence stateOther.
    f.events.selectRect(200, 200, 100, 100, 100, 100, 1);
    EXPECT_EQ(f.lastEntry().name, "Select (+Rect)");
    EXPECT_EQ(f.at(255, 255), 255);
    EXPECT_EQ(f.at(20, 15), 255);
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateOther);

    // Takes out columns 15 to 19, so 14 and 20 stay selected. The entry needs only the subtracted
    // rectangle.
    f.events.selectRect(15, 10, 5, 20, 5, 20, 2);
    EXPECT_EQ(f.lastEntry().name, "Select (-Rect)");
    EXPECT_EQ(f.lastEntry().rect, TRect(15, 10, 5, 20));
    EXPECT_EQ(f.at(15, 15), 0);
    EXPECT_EQ(f.at(14, 15), 255);
    EXPECT_EQ(f.at(20, 15), 255);

    // Undo brings back the rectangle and its kind.
    f.undo();
    // The first undo reverses the subtraction, this one the addition.
    f.undo();
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateRect);
    f.expectOnly(TRect(10, 14, 30, 5));

    // Wholly outside: the selection is cleared under its own entry.
    SelectFixture g;
    g.events.selectRect(5, 5, 10, 10, 10, 10, 0);
    g.events.selectRect(300, 300, 10, 10, 10, 10, 0);
    EXPECT_EQ(g.entries(), 2);
    EXPECT_EQ(g.lastEntry().name, "Select (Clear)");
    EXPECT_FALSE(g.selection().mask.hasContent());
    // The mask is already empty, so clearing it again adds no entry.
    g.events.selectRect(300, 300, 10, 10, 10, 10, 0);
    EXPECT_EQ(g.entries(), 2);
    // Only the part on the canvas is kept: -10 + 30 = 20 columns and -10 + 20 = 10 rows.
    g.events.selectRect(-10, -10, 30, 20, 30, 20, 0);
    g.expectOnly(TRect(0, 0, 20, 10));

    f.state.selectionRoundCorners = 1;
    f.events.selectRect(50, 50, 60, 60, 60, 60, 0);
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateOther);
    EXPECT_EQ(f.at(80, 80), 255);
    EXPECT_EQ(f.at(50, 50), 0);
}

TEST(SelectionCommands, DegenerateShapesAndPolygons)
{
    SelectFixture f;
    f.events.selectEllipse(40, 40, 0, 0, 0, 0, 0);
    EXPECT_EQ(f.entries(), 0);

    f.events.selectEllipse(20, 20, 40, 40, 40, 40, 0);
    EXPECT_EQ(f.lastEntry().name, "Select (Ellipse)");
    EXPECT_EQ(f.at(40, 40), 255);
    // Inside the bounding box, but about 26 pixels from the centre of a circle of radius 20.
    EXPECT_EQ(f.at(21, 21), 0);
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateOther);

    // Two points enclose nothing, yet the command still replaces: the ellipse is dropped and an
    // entry is recorded. The list is passed by reference and comes back empty.
    tolv::TPointList two{{10, 10}, {50, 50}};
    f.events.selectPolygon(two, 0);
    EXPECT_EQ(f.lastEntry().name, "Select (Polygon)");
    EXPECT_FALSE(f.selection().mask.hasContent());
    EXPECT_TRUE(two.empty());

    tolv::TPointList triangle{{10, 10}, {110, 10}, {10, 110}};
    f.events.selectPolygon(triangle, 1);
    EXPECT_EQ(f.lastEntry().name, "Select (+Polygon)");
    // The corners run from 10 to 110, which is 101 pixels; one pixel of margin on each side makes
    // 9 and 103.
    EXPECT_EQ(f.lastEntry().rect, TRect(9, 9, 103, 103));
    EXPECT_EQ(f.at(20, 20), 255);
    EXPECT_EQ(f.at(100, 100), 0);
}

TEST(SelectionCommands, MoveDropsWhatLeavesTheCanvas)
{
    SelectFixture f;
    f.events.selectRect(0, 0, 100, 100, 100, 100, 0);
    f.events.selectMove(-50, 0);
    f.expectOnly(TRect(0, 0, 50, 100));
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateRect);
    EXPECT_EQ(f.lastEntry().name, "Select (Move)");
    // Moving back does not restore the lost half: columns 0 to 49 become 50 to 99.
    f.events.selectMove(50, 0);
    f.expectOnly(TRect(50, 0, 50, 100));
}

TEST(SelectionCommands, ExtendAndShrink)
{
    SelectFixture f;
    f.events.selectAll();
    f.events.selectShrink(5, false, nullptr);
    // The canvas border counts as an edge of the selection, so 256 loses 5 on each side and leaves
    // 246.
    f.expectOnly(TRect(5, 5, 246, 246));
    EXPECT_EQ(f.lastEntry().name, "Select (Shrink)");
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateOther);

    f.events.selectRect(100, 100, 10, 10, 10, 10, 0);
    f.events.selectExtend(3, false, nullptr);
    f.expectOnly(TRect(97, 97, 16, 16));
    EXPECT_EQ(f.lastEntry().name, "Select (Extend)");
    f.events.selectExtend(2, true, nullptr);
    // The corner is 2 out in both directions, a distance of about 2.8, which is beyond the width
    // of 2.
    EXPECT_EQ(f.at(95, 95), 0); // the corner rounds off
    EXPECT_EQ(f.at(95, 100), 255);

    // While the flag is set both commands return without an entry. It is not part of the fixture,
    // so it has to be cleared again before other tests run.
    tolv::setEditBusy(true);
    const int32_t before = f.entries();
    f.events.selectExtend(2, false, nullptr);
    f.events.selectAll();
    EXPECT_EQ(f.entries(), before);
    tolv::setEditBusy(false);
}

// Growing by the dialog's largest width with round corners: 100 pixels straight out from each side,
// the corners rounded off at a distance of 100 (sqrt(2) x 71 > 100 > sqrt(2) x 70), and one Undo
// takes it all back.
TEST(SelectionCommands, ExtendByAHundredWithRoundCornersIsOneStep)
{
    SelectFixture f;
    f.events.selectRect(120, 120, 10, 10, 10, 10, 0);
    const int32_t before = f.entries();
    f.events.selectExtend(100, true, nullptr);
    EXPECT_EQ(f.entries(), before + 1);
    EXPECT_EQ(f.lastEntry().name, "Select (Extend)");
    // The square covers 120 to 129, so growth by 100 ends at 20 and 229; 19 and 230 are the first
    // pixels outside.
    EXPECT_EQ(f.at(20, 125), 255);
    EXPECT_EQ(f.at(19, 125), 0);
    EXPECT_EQ(f.at(125, 229), 255);
    EXPECT_EQ(f.at(125, 230), 0);
    EXPECT_EQ(f.at(120 - 70, 120 - 70), 255);
    EXPECT_EQ(f.at(120 - 72, 120 - 72), 0);
    f.undo();
    f.expectOnly(TRect(120, 120, 10, 10));
}
