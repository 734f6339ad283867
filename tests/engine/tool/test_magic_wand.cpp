/*
 * Checks the automatic selection by calling selectAuto on the event controller of an edit fixture
 * and counting mask pixels. Each test prepares one layer, adjusts the shared state that the
 * controller reads, then makes several calls in a row. The order of the calls matters, because
 * modes 1 and 2 add to and take away from the selection left by the call before. Names and
 * rectangles of the history entries show what was recorded.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/edit_command_fixture.h"
#include "tests/engine/tool/event_test_probe.h"

using tolv::CMangaLayer;
using tolv::CMangaSelection;
using tolv::TRect;

namespace {

struct WandFixture : EditCommandFixture {
    tolv::CMangaRedudState state;

    WandFixture()
    {
        // The controller gets a pointer to the state, so a test can change a setting in place
        // between calls without connecting it again.
        tolv::TEventTestProbe::setRedudState(events, &state);
        state.wandTolerance = 10;
        state.wandAntialias = 0;
    }

    CMangaSelection& selection() { return *doc.activeSelectionMask(); }

    int32_t selectedIn(const TRect& r)
    {
        // Only the value 255 counts, so a total equal to the area of r proves that every pixel in
        // it is fully selected.
        int32_t n = 0;
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x)
                n += selection().mask.getPixel8(x, y) == 255;
        return n;
    }
};

} // namespace

TEST(MagicWand, ModesAndTheirEntries)
{
    WandFixture f;
    CMangaLayer& layer = *f.add(CMangaLayer::kind32);
    layer.image32.fillAllTiles(0xffffffffu);
    // The black column at x = 100 parts the white into columns 0 to 99 and 101 to 255, which gives
    // three separate areas to click.
    layer.image32.fillRect(100, 0, 1, 256, 0xff000000u);
    layer.attributes.locked = 1; // the wand reads a locked layer all the same
    f.state.wandMarkSelection = 0;

    f.events.selectAuto(10, 10, 0, 0, nullptr);
    EXPECT_EQ(f.selectedIn(TRect(0, 0, 100, 256)), 100 * 256);
    EXPECT_EQ(f.selectedIn(TRect(100, 0, 156, 256)), 0);
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateOther);
    EXPECT_EQ(f.lastEntry().name, "Select (Auto)");
    EXPECT_EQ(f.lastEntry().rect, TRect(0, 0, 256, 256));

    // Adding the black column makes 100 + 1 = 101 columns. The recorded rectangle ends at x = 128,
    // wider than the one column that changed.
    f.events.selectAuto(100, 10, 1, 0, nullptr);
    EXPECT_EQ(f.lastEntry().name, "Select (+Auto)");
    EXPECT_EQ(f.lastEntry().rect, TRect(0, 0, 128, 256));
    EXPECT_EQ(f.selectedIn(TRect(0, 0, 101, 256)), 101 * 256);

    // Columns 101 to 255 were not selected, so subtracting them changes no count but still records
    // an entry. Subtracting columns 0 to 99 next leaves only column 100, which is 256 pixels.
    f.events.selectAuto(200, 10, 2, 0, nullptr);
    EXPECT_EQ(f.lastEntry().name, "Select (-Auto)");
    EXPECT_EQ(f.selectedIn(TRect(0, 0, 256, 256)), 101 * 256);
    f.events.selectAuto(50, 10, 2, 0, nullptr);
    EXPECT_EQ(f.selectedIn(TRect(0, 0, 256, 256)), 256);

    const int32_t entries = f.entries();
    // Both start points lie outside the 256 x 256 canvas, one by x and one by y, and neither may
    // add an entry.
    f.events.selectAuto(-5, 10, 0, 3, nullptr);
    f.events.selectAuto(10, 300, 1, 0, nullptr);
    EXPECT_EQ(f.entries(), entries);
}

TEST(MagicWand, LayerReferenceAtAnOffsetAndExpand)
{
    WandFixture f;
    f.state.wandReference = 1;
    CMangaLayer& layer = *f.add(CMangaLayer::kind8);
    // The image is 384 wide, so shifted left by 128 it still covers canvas columns 0 to 255, and
    // image column 138 lands on canvas column 10.
    layer.attributes.ofsx = -128;
    ASSERT_TRUE(layer.image8.resize(384, 256));
    layer.image8.fillRect(138, 20, 13, 30, 100); // canvas columns 10..22
    // With wandReference at 1 the layer serves as reference even while hidden.
    layer.attributes.visible = 0;
    f.events.selectAuto(12, 25, 0, 0, nullptr);
    EXPECT_EQ(f.selectedIn(TRect(10, 20, 13, 30)), 13 * 30);
    EXPECT_EQ(f.selectedIn(TRect(0, 0, 256, 256)), 13 * 30);

    // Expanding by 2 grows each side: 13 + 4 = 17 columns and 30 + 4 = 34 rows. The corner pixel
    // (8, 18) is selected too, so the growth is square and not rounded.
    f.events.selectAuto(12, 25, 0, 2, nullptr);
    EXPECT_EQ(f.selectedIn(TRect(0, 0, 256, 256)), 17 * 34);
    EXPECT_EQ(f.selection().mask.getPixel8(8, 18), 255);
}

TEST(MagicWand, MarkedSelectionAndUndoOfAReplacement)
{
    WandFixture f;
    CMangaLayer& layer = *f.add(CMangaLayer::kind32);
    layer.image32.fillAllTiles(0xff808080u);
    f.state.wandTolerance = 100;
    f.events.selectRect(0, 0, 60, 256, 60, 256, 0);
    ASSERT_EQ(f.selection().selectState, CMangaSelection::stateRect);

    // The layer is one even grey, so only the marked rectangle can stop the fill at column 60.
    f.events.selectAuto(10, 10, 0, 0, nullptr);
    EXPECT_EQ(f.selectedIn(TRect(0, 0, 60, 256)), 60 * 256);
    EXPECT_EQ(f.selectedIn(TRect(60, 0, 196, 256)), 0);

    // Undo must bring back the kind of selection along with the mask.
    f.undo();
    EXPECT_EQ(f.selection().selectState, CMangaSelection::stateRect);
    EXPECT_EQ(f.selectedIn(TRect(0, 0, 60, 256)), 60 * 256);

    // A click outside the marked rectangle fills the other side of its edge, 256 - 60 = 196
    // columns, and replaces the old selection.
    f.events.selectAuto(200, 10, 0, 0, nullptr);
    EXPECT_EQ(f.selectedIn(TRect(0, 0, 60, 256)), 0);
    EXPECT_EQ(f.selectedIn(TRect(60, 0, 196, 256)), 196 * 256);
}
