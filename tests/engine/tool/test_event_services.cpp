#include <gtest/gtest.h>

#include <cmath>

#include "edit_command_fixture.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

struct ServicesFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;

    ServicesFixture() : EditCommandFixture(64)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        doc.snapState = &snap;
    }
    ~ServicesFixture() { doc.snapState = nullptr; }
    void pointer(double x, double y)
    {
        events.toolState().moveCanvasX = x;
        events.toolState().moveCanvasY = y;
    }
    double degrees() const { return view.transform.angle * 180.0 / std::acos(-1.0); }
};

} // namespace

TEST(EventServices, RotateViewStepsToMultiples)
{
    const struct {
        double from;
        bool forward;
        bool mirrored;
        int32_t step;
        double to;
    } cases[] = {
        {10, true, false, 15, 15}, {15, true, false, 15, 30},  {15, false, false, 15, 0},
        {10, false, false, 15, 0}, {0, false, false, 15, 345}, {350, true, false, 15, 0},
        {10, true, true, 15, 0},   {10, false, true, 15, 15},  {44.6, true, false, 45, 90},
    };
    for (const auto& c : cases) {
        ServicesFixture f;
        if (c.mirrored)
            f.view.transform.xFactor = -1.0;
        f.view.transform.setRotation(c.from * std::acos(-1.0) / 180.0);
        EXPECT_EQ(f.events.rotateViewStep(nullptr, c.forward, c.step).bits(), 0x10u);
        EXPECT_NEAR(f.degrees(), c.to, 1e-9) << c.from << (c.forward ? " forward" : " back");
    }
}

TEST(EventServices, SelectionQueries)
{
    ServicesFixture f;
    f.pointer(10.7, 20.2);
    // No mask content: everything counts as selected, but nothing is inside a selection.
    EXPECT_EQ(f.events.selectionValueAt(), 255);
    EXPECT_FALSE(f.events.isInSelection());
    tolv::CMangaSelection* selection = f.doc.activeSelectionMask();
    ASSERT_NE(selection, nullptr);
    selection->mask.setPixel(10, 20, 77);
    EXPECT_EQ(f.events.selectionValueAt(), 77);
    EXPECT_TRUE(f.events.isInSelection());
    f.pointer(11.0, 20.0);
    EXPECT_EQ(f.events.selectionValueAt(), 0);
    EXPECT_FALSE(f.events.isInSelection());

    EXPECT_EQ(f.events.outlineDragDX(), 0.0);
    f.events.toolState().pressCanvasX = 1.5;
    f.events.toolState().pressCanvasY = 30.0;
    f.events.toolState().selectionOutlineDrag = 1;
    EXPECT_EQ(f.events.outlineDragDX(), 9.5);
    EXPECT_EQ(f.events.outlineDragDY(), -10.0);
}

TEST(EventServices, KeyQueries)
{
    const struct {
        std::initializer_list<uint32_t> held;
        int32_t combine;
        bool allowTool;
    } cases[] = {
        {{}, 0, true}, {{16}, 1, true}, {{17}, 2, true}, {{16, 17}, 0, true}, {{18}, 0, false}, {{17, 32}, 0, false},
    };
    for (const auto& c : cases) {
        ServicesFixture f;
        for (const uint32_t key : c.held)
            f.events.keyTable().press(key);
        EXPECT_EQ(f.events.selectionCombineMode(), c.combine) << c.held.size();
        EXPECT_EQ(f.events.keysAllowTool(), c.allowTool) << c.held.size();
        EXPECT_EQ(f.events.isNoKeyHeld(), c.held.size() == 0);
    }
}

TEST(EventServices, PickColourFromTheCompositeOrTheLayer)
{
    // A transparent spot on a white page picks white; on a transparent page the transparent colour.
    ServicesFixture white;
    ASSERT_NE(white.add(tolv::CMangaLayer::kind32), nullptr);
    white.doc.checkerBG = 0;
    white.paint.setForeColor(0xFF123456);
    white.paint.transparentColorSelected = 1;
    EXPECT_EQ(white.events.pickColor(5, 5, true).bits(), 0x1000u);
    EXPECT_EQ(white.paint.getForeColor(), 0xFFFFFFFFu);
    EXPECT_EQ(white.paint.transparentColorSelected, 0);

    ServicesFixture clear;
    ASSERT_NE(clear.add(tolv::CMangaLayer::kind32), nullptr);
    clear.doc.checkerBG = 1;
    clear.paint.setForeColor(0xFF123456);
    EXPECT_EQ(clear.events.pickColor(5, 5, true).bits(), 0x1000u);
    EXPECT_EQ(clear.paint.transparentColorSelected, 1);
    EXPECT_EQ(clear.paint.getForeColor(), 0xFF123456u);

    // The active layer alone: its pixel, white for a transparent pixel with colour bits.
    ServicesFixture layer;
    tolv::CMangaLayer* l = layer.add(tolv::CMangaLayer::kind32);
    ASSERT_NE(l, nullptr);
    l->image32.setPixel(3, 4, 0x80FF8000);
    l->image32.setPixel(6, 4, 0x00123456);
    EXPECT_EQ(layer.events.pickColor(3, 4, false).bits(), 0x1000u);
    EXPECT_EQ(layer.paint.getForeColor(), 0xFFFF8000u);
    EXPECT_EQ(layer.events.pickColor(6, 4, false).bits(), 0x1000u);
    EXPECT_EQ(layer.paint.getForeColor(), 0xFFFFFFFFu);

    // An 8-bit layer picks nothing without all layers, and nothing is picked while transforming.
    ServicesFixture eight;
    ASSERT_NE(eight.add(tolv::CMangaLayer::kind8), nullptr);
    eight.paint.setForeColor(0xFF123456);
    EXPECT_EQ(eight.events.pickColor(3, 4, false).bits(), 0u);
    EXPECT_EQ(eight.paint.getForeColor(), 0xFF123456u);
    eight.view.floatingTransform.active = 1;
    EXPECT_EQ(eight.events.pickColor(3, 4, true).bits(), 0u);
    EXPECT_EQ(eight.paint.getForeColor(), 0xFF123456u);
}

TEST(EventServices, PickLayerMakesTheTopmostLayerWithPixelsActive)
{
    ServicesFixture f;
    tolv::CMangaLayer* folder = f.add(tolv::CMangaLayer::kindFolder);
    ASSERT_NE(folder, nullptr);
    folder->setFolderOpen(false);
    tolv::CMangaLayer* lower = f.add(tolv::CMangaLayer::kind32, folder->id);
    tolv::CMangaLayer* upper = f.add(tolv::CMangaLayer::kind32);
    ASSERT_TRUE(lower && upper);
    lower->image32.setPixel(8, 8, 0xFF000000);
    upper->image32.setPixel(20, 20, 0xFF000000);
    f.doc.setActiveLayer(2);
    EXPECT_EQ(f.events.pickLayerAt(8, 8).bits(), 0x100A02u);
    EXPECT_EQ(f.doc.getActiveLayer(), lower);
    EXPECT_TRUE(folder->isFolderOpen());
    EXPECT_EQ(f.events.pickLayerAt(40, 40).bits(), 0u);
    EXPECT_EQ(f.doc.getActiveLayer(), lower);
    EXPECT_EQ(f.entries(), 0);
}

TEST(EventServices, EllipseRulerFromTheDragBox)
{
    const struct {
        double w, h;
        bool check;
        bool made;
    } cases[] = {
        {4, 4, true, false}, {6, 6, true, false}, {6, 8, true, true}, {4, 4, false, true}, {0, 8, false, true},
    };
    for (const auto& c : cases) {
        ServicesFixture f;
        f.snap.controlPoints.push_back({1.0, 1.0});
        f.events.toolState().pressCanvasX = 10;
        f.events.toolState().pressCanvasY = 20;
        f.pointer(10 + c.w, 20 + c.h);
        EXPECT_EQ(f.events.buildEllipseRuler(c.check), c.made) << c.w << " x " << c.h;
        if (!c.made) {
            EXPECT_TRUE(f.snap.controlPoints.empty());
            continue;
        }
        ASSERT_EQ(f.snap.controlPoints.size(), 33u);
        // theta 0: (cx, cy + hy); theta pi/2 (i = 8): (cx + hx, cy); the last closes on the first.
        const double cx = 10 + c.w / 2, cy = 20 + c.h / 2;
        EXPECT_NEAR(f.snap.controlPoints[0].x, cx, 1e-9);
        EXPECT_NEAR(f.snap.controlPoints[0].y, cy + c.h / 2, 1e-9);
        EXPECT_NEAR(f.snap.controlPoints[8].x, cx + c.w / 2, 1e-9);
        EXPECT_NEAR(f.snap.controlPoints[8].y, cy, 1e-9);
        EXPECT_NEAR(f.snap.controlPoints[32].x, f.snap.controlPoints[0].x, 1e-9);
        EXPECT_NEAR(f.snap.controlPoints[32].y, f.snap.controlPoints[0].y, 1e-9);
    }
}

TEST(EventServices, StatusLineKeepsTheTexts)
{
    ServicesFixture f;
    f.pointer(3.5, -1.5);
    f.events.toolState().pressCanvasX = 1;
    f.events.toolState().pressCanvasY = 1;
    f.events.showRectangleText();
    EXPECT_EQ(f.events.getStatusText(), u"( 1, 1 ) - ( 4, -2 ) = ( 3, 3 )");
    f.events.showMoveOffset(); // no move: the text stays
    EXPECT_EQ(f.events.getStatusText(), u"( 1, 1 ) - ( 4, -2 ) = ( 3, 3 )");
    f.events.strokeHandler().strokeActive = 1;
    f.events.showPositionAndHint();
    EXPECT_EQ(f.events.getStatusText(), u"( 1, 1 ) - ( 4, -2 ) = ( 3, 3 )");
    f.events.strokeHandler().strokeActive = 0;
    f.events.showPositionAndHint();
    EXPECT_EQ(f.events.getStatusText(), u"( 3, -2 )");
    f.events.clearStatusText();
    EXPECT_EQ(f.events.getStatusText(), u"");
}
