/*
 * Erases with a polygon and checks which pixels change, which history entries appear and that the
 * user's selection comes through unaltered. The tests run through the helper erase(), which passes
 * a rectangle as four corner points. The erased amount is the product of polygon coverage and
 * selection, and a document without a selection is erased throughout the polygon. A switch in the
 * paint state extends the erasing from one layer to all shown ones, bracketed by a start and an
 * end entry.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "edit_command_fixture.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

using tolv::CMangaLayer;
using tolv::TPointList;

struct LassoFixture : EditCommandFixture {
    tolv::CMangaRedudState paint;

    LassoFixture() { tolv::TEventTestProbe::setRedudState(events, &paint); }
    // paint is destroyed before the base class and its controller, so the controller's pointer to
    // it is cleared first.
    ~LassoFixture() { tolv::TEventTestProbe::setRedudState(events, nullptr); }
    void erase(double x0, double y0, double x1, double y1)
    {
        TPointList points{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        events.lassoErase(points);
        // lassoErase uses up the list: it comes back empty even when nothing was erased, so
        // callers must not read the points afterwards.
        EXPECT_TRUE(points.empty());
    }
};

// Reduces the mask to one number by xor and multiply, pixel by pixel in row order, so both values
// and positions count. The unsigned product is meant to wrap. The size is not mixed in.
uint64_t maskDigest(const tolv::CImageTile<tolv::CImage8>& mask)
{
    uint64_t h = 1469598103934665603ull;
    for (int32_t y = 0; y < mask.height(); ++y)
        for (int32_t x = 0; x < mask.width(); ++x) {
            h ^= mask.getPixel8(x, y);
            h *= 1099511628211ull;
        }
    return h;
}

TEST(LassoErase, AllShownLayersAsOneGroup)
{
    LassoFixture f;
    f.paint.lassoEraseAllLayers = 1;
    CMangaLayer* l32 = f.add(CMangaLayer::kind32);
    CMangaLayer* l8 = f.add(CMangaLayer::kind8);
    CMangaLayer* l1 = f.add(CMangaLayer::kind1);
    CMangaLayer* hidden = f.add(CMangaLayer::kind8);
    ASSERT_TRUE(l32 && l8 && l1 && hidden);
    l32->image32.setPixel(20, 20, 0xFF112233u);
    l8->image8.setPixel(20, 20, 200);
    l1->image1.setPixel(20, 20, 1);
    // Locked layers are erased too; hidden ones are not.
    l1->attributes.locked = 1;
    hidden->image8.setPixel(20, 20, 200);
    hidden->attributes.visible = 0;
    // Taken after all the setting up, so it is exactly the state that undo has to reach.
    const TEditDocumentState before = f.state();
    f.erase(10, 10, 40, 40);
    EXPECT_EQ(l32->image32.getPixel32(20, 20), 0u);
    EXPECT_EQ(l8->image8.getPixel8(20, 20), 0);
    EXPECT_EQ(l1->image1.getPixel1(20, 20), 0);
    EXPECT_EQ(hidden->image8.getPixel8(20, 20), 200);
    // Start, one entry for each of the three shown layers, and end. The hidden layer adds none.
    ASSERT_EQ(f.entries(), 5);
    EXPECT_EQ(f.history.entryAt(0).name, "LassoEraser All Layers (Polygon) start");
    EXPECT_EQ(f.history.entryAt(1).name, "LassoEraser (Polygon)");
    EXPECT_EQ(f.history.entryAt(4).name, "LassoEraser All Layers (Polygon) end");
    // A single undo takes back the whole group, not just its last entry.
    f.undo();
    EXPECT_EQ(f.state(), before);
}

// The polygon covers x 10 to 40 and the selection x 0 to 24, so only 10 to 24 is erased: 5 lies
// outside the polygon and 30 outside the selection. Mask and selection state must be as before,
// whatever is done with them while erasing.
TEST(LassoErase, OnlyInsideBothAndTheSelectionStaysAsItWas)
{
    LassoFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    for (int32_t x = 0; x < 60; ++x)
        layer->image8.setPixel(x, 20, 200);
    tolv::CMangaSelection* selection = f.doc.activeSelectionMask();
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 25; ++x)
            selection->mask.setPixel(x, y, 255);
    selection->selectState = tolv::CMangaSelection::stateOther;
    const uint64_t maskBefore = maskDigest(selection->mask);
    f.erase(10, 10, 40, 40);
    EXPECT_EQ(layer->image8.getPixel8(5, 20), 200);
    EXPECT_EQ(layer->image8.getPixel8(15, 20), 0);
    EXPECT_EQ(layer->image8.getPixel8(24, 20), 0);
    EXPECT_EQ(layer->image8.getPixel8(30, 20), 200);
    EXPECT_EQ(maskDigest(selection->mask), maskBefore);
    EXPECT_EQ(selection->selectState, tolv::CMangaSelection::stateOther);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region8);
}

TEST(LassoErase, PartialSelectionAndPartialEdgeMultiplyInsteadOfMasking)
{
    // A soft polygon edge (about half of the pixel) over a selection byte of 127: bitwise AND
    // would give 128 & 127 = 0 and erase nothing; the product takes about a quarter off.
    LassoFixture f;
    // Without the soft edge pixel 10 would not be partly covered, and the case would not arise.
    f.paint.selectionAntialias = 1;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    layer->image8.setPixel(10, 20, 200);
    layer->image8.setPixel(11, 20, 200);
    tolv::CMangaSelection* selection = f.doc.activeSelectionMask();
    selection->mask.setPixel(10, 20, 127);
    selection->mask.setPixel(11, 20, 127);
    f.erase(10.5, 10, 40, 40);
    const int32_t edge = layer->image8.getPixel8(10, 20);
    // 128 * 127 / 255 is about 64, which leaves about 136 of the 200; the bounds allow for
    // rounding of the coverage.
    EXPECT_LT(edge, 200);
    EXPECT_GT(edge, 100);
    // Fully inside the polygon: 200 - 127.
    EXPECT_EQ(layer->image8.getPixel8(11, 20), 73);
}

TEST(LassoErase, NothingToEraseRecordsOnlyTheGroup)
{
    LassoFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    layer->image8.setPixel(20, 20, 200);
    // The selection lies far from the polygon.
    f.doc.activeSelectionMask()->mask.setPixel(200, 200, 255);
    // The one far pixel makes the selection non-empty; with no selection at all the whole polygon
    // would be erased.
    f.erase(10, 10, 40, 40);
    EXPECT_EQ(f.entries(), 0);
    f.paint.lassoEraseAllLayers = 1;
    f.erase(10, 10, 40, 40);
    // With all layers switched on, start and end are recorded even though no layer entry stands
    // between them.
    EXPECT_EQ(f.entries(), 2);
    EXPECT_EQ(layer->image8.getPixel8(20, 20), 200);
}

} // namespace
