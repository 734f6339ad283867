#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_selection.h"
#include "engine/image/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/document/manga_vector.h"
#include "engine/document/manga_vector_list.h"
#include "engine/material/manga_material.h"
#include "engine/view/overlay_button.h"

namespace {

// A 128 x 128 document on a 200 x 150 view at zoom 1, one 32-bit layer, tool and paint state.
struct GestureFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;
    tolv::CMangaLayer* layer = nullptr;

    GestureFixture()
        : EditCommandFixture(128)
    {
        events.tool = &tool;
        events.redudState = &paint;
        doc.snapState = &snap;
        view.resize(200, 150, 1.0);
        view.transform.setZoom(1.0);
        layer = add(tolv::CMangaLayer::kind32);
        tolv::clearPhysicalKeys();
    }
    ~GestureFixture()
    {
        doc.snapState = nullptr;
        tolv::clearPhysicalKeys();
    }
    std::pair<double, double> screen(double x, double y) const
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        return {sx, sy};
    }
    // Press, moves and release along canvas points with one button.
    uint32_t drag(const std::vector<std::pair<double, double>>& path, int32_t button = 1)
    {
        auto p = screen(path.front().first, path.front().second);
        uint32_t flags = events.toolPointerDown(nullptr, button, p.first, p.second, 1.0);
        for (size_t i = 1; i < path.size(); ++i) {
            p = screen(path[i].first, path[i].second);
            flags |= events.toolPointerMove(nullptr, button, p.first, p.second, 1.0);
        }
        return flags | events.toolPointerUp(nullptr, button, p.first, p.second, 1.0);
    }
};

} // namespace

TEST(PointerGestures, HeldButtonsDecideOverTheReportedOne)
{
    const struct {
        int held;
        int32_t reported;
        uint32_t button;
    } cases[] = {{0, 4, 4}, {0, 2, 2}, {1, 4, 1}, {1, 2, 1}, {2, 1, 2}, {4, 1, 4}};
    for (const auto& c : cases) {
        GestureFixture f;
        f.tool.setHandTool();
        if (c.held)
            tolv::setPhysicalKeyHeld(c.held, true);
        f.events.toolPointerDown(nullptr, c.reported, 20, 20, 1.0);
        EXPECT_EQ(f.events.eventTool.button, c.button) << c.held << " " << c.reported;
    }
}

TEST(PointerGestures, MouseMovesAreAveragedOnlyBelowZoomTwo)
{
    const struct {
        double zoom;
        double expectedX;
    } cases[] = {{1.5, 51.0}, {2.0, 52.0}};
    for (const auto& c : cases) {
        GestureFixture f;
        f.view.transform.setZoom(c.zoom);
        f.paint.mouseStrokes = 1;
        f.events.toolPointerDown(nullptr, 1, 50, 50, 1.0);
        f.events.toolPointerMove(nullptr, 1, 52, 50, 1.0);
        EXPECT_DOUBLE_EQ(f.events.eventTool.history.latestX, c.expectedX) << c.zoom;
        f.events.toolPointerUp(nullptr, 1, 52, 50, 1.0);
    }
}

TEST(PointerGestures, StrokeVelocityDecaysOnEveryMove)
{
    GestureFixture f;
    f.tool.setHandTool();
    f.events.toolPointerMove(nullptr, 0, 50, 50, 1.0);
    f.events.brush.velocityX = 0.0;
    f.events.brush.velocityY = 0.0;
    const double expected[] = {7.0, 4.9, 3.43};
    for (const double v : expected) {
        f.events.toolPointerMove(nullptr, 0, 60, 50, 1.0);
        EXPECT_NEAR(f.events.brush.velocityX, v, 1e-12);
        EXPECT_EQ(f.events.brush.velocityY, 0.0);
    }
}

TEST(PointerGestures, BoxSelectionSnapsToTheGrid)
{
    GestureFixture f;
    f.settings.grid.enabled = 1;
    f.settings.grid.unit = 0;
    f.settings.grid.spacingX = 10;
    f.settings.grid.spacingY = 10;
    f.settings.grid.divisions = 1;
    f.snap.setGridSnap(1);
    f.tool.setSelectRectTool();
    f.drag({{13.4, 26.7}, {47.0, 44.0}});
    EXPECT_EQ(f.events.eventTool.pressSnappedX, 10.0);
    EXPECT_EQ(f.events.eventTool.pressSnappedY, 30.0);
    const tolv::CImageTile<tolv::CImage8>& mask = f.doc.activeSelectionMask()->mask;
    EXPECT_EQ(mask.getPixel8(10, 30), 255);
    EXPECT_EQ(mask.getPixel8(49, 39), 255);
    EXPECT_EQ(mask.getPixel8(9, 30), 0);
    EXPECT_EQ(mask.getPixel8(50, 39), 0);
    EXPECT_EQ(mask.getPixel8(10, 40), 0);
    EXPECT_EQ(f.lastEntry().name, "Select (Rect)");
}

TEST(PointerGestures, RightButtonPicksColourWhenSwitchedOn)
{
    const struct {
        const char* what;
        bool switchOn;
        bool pointsEntered;
        double x;
        uint32_t flags;
        uint32_t fore;
        int entries;
    } cases[] = {
        {"switch on", true, false, 20, 0x1000, 0xFF204060, 0},
        {"switch on, off the canvas", true, false, -5, 0x1000, 0xFF000000, 0},
        {"switch on, polygon being entered", true, true, 20, 0, 0xFF000000, 0},
        {"switch off: the right button erases", false, false, 20, 0, 0xFF000000, 1},
    };
    for (const auto& c : cases) {
        GestureFixture f;
        f.settings.rightButtonEyedropper = c.switchOn ? 1 : 0;
        f.layer->image32.setPixel(20, 20, 0xFF204060);
        f.paint.setForeColor(0xFF000000);
        f.paint.mouseStrokes = 1;
        if (c.pointsEntered) {
            f.tool.setFillPolygonTool();
            f.drag({{5, 5}});
        }
        const int before = f.entries();
        EXPECT_EQ(f.drag({{c.x, 20}}, 2) & 0x1000u, c.flags) << c.what;
        EXPECT_EQ(f.paint.getForeColor(), c.fore) << c.what;
        EXPECT_EQ(f.entries() - before, c.entries) << c.what;
        EXPECT_EQ(f.paint.transparentColorSelected, c.x < 0 ? 1 : 0) << c.what;
    }
}

TEST(PointerGestures, RightButtonSwitchRefusesEditingOnlyDuringARightPress)
{
    const struct {
        bool switchOn;
        int32_t button;
        bool canRedud;
    } cases[] = {{true, 2, false}, {true, 1, true}, {false, 2, true}};
    for (const auto& c : cases) {
        GestureFixture f;
        f.tool.setHandTool();
        f.settings.rightButtonEyedropper = c.switchOn ? 1 : 0;
        f.events.toolPointerDown(nullptr, c.button, 20, 20, 1.0);
        EXPECT_EQ(f.events.canRedud(), c.canRedud);
        EXPECT_EQ(f.events.canEditActiveLayer(), c.canRedud);
    }
}

TEST(PointerGestures, OverlayButtonTakesThePress)
{
    GestureFixture f;
    static int clicks = 0;
    clicks = 0;
    auto button = std::make_unique<tolv::TOverlayButton>();
    button->rect = tolv::TRect(10, 10, 20, 20);
    button->callback = [](tolv::TOverlayButton*, double) {
        ++clicks;
        return 0;
    };
    f.view.overlayButtons.push_back(std::move(button));
    f.tool.setFillRectTool();
    EXPECT_EQ(f.events.toolPointerDown(nullptr, 1, 15, 15, 1.0), 0u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.events.eventTool.pressAccepted, 0);
    f.events.toolPointerUp(nullptr, 1, 15, 15, 1.0);
    EXPECT_EQ(f.entries(), 0);
}

TEST(PointerGestures, DragShowsTheRectangleAndItsTextButNoOutlineWithSpace)
{
    for (const bool space : {false, true}) {
        GestureFixture f;
        f.view.update(nullptr);
        f.tool.setSelectRectTool();
        const auto a = f.screen(10, 20);
        const auto b = f.screen(110, 70);
        const uint32_t before = f.view.screenImage.getPixelUnchecked(int32_t(a.first) + 50, int32_t(a.second));
        f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
        if (space)
            tolv::setPhysicalKeyHeld(32, true);
        f.events.toolPointerMove(nullptr, 1, b.first, b.second, 1.0);
        EXPECT_EQ(f.events.eventTool.moveCanvasX, 110.0);
        EXPECT_EQ(f.events.statusText, u"( 10, 20 ) - ( 110, 70 ) = ( 100, 50 )");
        const uint32_t after = f.view.screenImage.getPixelUnchecked(int32_t(a.first) + 50, int32_t(a.second));
        if (space)
            EXPECT_EQ(after, before);
        else
            EXPECT_EQ(after, 0xFF000000u); // the top edge of the outline, black on the line
    }
}

TEST(PointerGestures, MoveToolDragsTheLayerAndCommitsOneEntry)
{
    GestureFixture f;
    f.tool.setMoveTool();
    f.layer->image32.setPixel(10, 10, 0xFF102030);
    EXPECT_EQ(f.drag({{10, 10}, {12, 11}, {15, 13}}) & 0x123u, 0x123u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Move Layer");
    EXPECT_EQ(f.doc.getMergedPixel(15, 13), 0xFF102030u);
    EXPECT_EQ(f.events.eventTool.movePending, 0);
    EXPECT_EQ(f.layer->attributes.moveOffsetX, 0.0);
    f.undo();
    EXPECT_EQ(f.doc.getMergedPixel(10, 10), 0xFF102030u);

    // Cancelled before the release: the pending offset goes, nothing is recorded.
    GestureFixture g;
    g.tool.setMoveTool();
    g.layer->image32.setPixel(10, 10, 0xFF102030);
    const auto a = g.screen(10, 10);
    g.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
    g.events.toolPointerMove(nullptr, 1, a.first + 5, a.second, 1.0);
    EXPECT_EQ(g.layer->attributes.moveOffsetX, 5.0);
    EXPECT_EQ(g.events.eventTool.cancelPendingMove(), 0x2A0u);
    EXPECT_EQ(g.layer->attributes.moveOffsetX, 0.0);
    g.events.toolPointerUp(nullptr, 1, a.first + 5, a.second, 1.0);
    EXPECT_EQ(g.entries(), 0);
}

TEST(PointerGestures, ReleasesOfTheLineTools)
{
    // The gradation draws along the drag with one entry and always reports its panels; with
    // Space held at the press it draws nothing.
    for (const bool space : {false, true}) {
        GestureFixture f;
        f.tool.setGradationTool();
        f.paint.setForeColor(0xFF000000);
        const auto a = f.screen(10, 10);
        const auto b = f.screen(100, 10);
        if (space)
            tolv::setPhysicalKeyHeld(32, true);
        f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
        tolv::clearPhysicalKeys();
        f.events.toolPointerMove(nullptr, 1, b.first, b.second, 1.0);
        EXPECT_EQ(f.events.toolPointerUp(nullptr, 1, b.first, b.second, 1.0) & 0x8291u, 0x8291u) << space;
        EXPECT_EQ(f.entries(), space ? 0 : 1) << space;
        if (!space)
            EXPECT_EQ(f.lastEntry().name, "Gradation");
    }

    // The frame division cuts the frame material the drag crosses.
    GestureFixture d;
    d.tool.setDivTool();
    tolv::TMaterialPlacement p;
    p.x0 = 10;
    p.y0 = 10;
    p.x1 = 90;
    p.y1 = 90;
    d.layer->materials.resizeImage(128, 128);
    d.layer->materials.addMaterial(p, true, true);
    EXPECT_EQ(d.drag({{50, 0}, {50, 120}}) & 0x80A1u, 0x80A1u);
    EXPECT_EQ(d.entries(), 1);
    EXPECT_EQ(d.layer->materials.list.count(), 2);
}

TEST(PointerGestures, RotateToolTurnsTheSelectedObjectsAndCommits)
{
    GestureFixture f;
    tolv::CMangaLayer* vector = f.add(tolv::CMangaLayer::kindVector);
    tolv::CMangaVector* object = vector->vectors.insertNewSelected(0);
    object->setDocument(&f.doc);
    object->setPolygon({{40, 50}, {60, 50}, {60, 70}, {40, 70}}, false, 0.0);
    f.tool.setRotateTool();
    // Centre (50, 60); 157 view pixels to the right turn by 1.57 radians, about a quarter.
    const auto a = f.screen(20, 20);
    f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
    EXPECT_EQ(f.events.eventTool.rotatePending, 1);
    EXPECT_EQ(f.events.eventTool.rotateCenterX, 50.0);
    EXPECT_EQ(f.events.eventTool.rotateCenterY, 60.0);
    f.events.toolPointerMove(nullptr, 1, a.first + 157, a.second, 1.0);
    EXPECT_NE(f.events.toolPointerUp(nullptr, 1, a.first + 157, a.second, 1.0) & 0x123u, 0u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Rotate Layer");
    // (40, 50) turned by about a quarter about (50, 60) lands on whole pixels near (60, 50).
    EXPECT_EQ(object->points[0].x, 60.0);
    EXPECT_EQ(object->points[0].y, 50.0);
}
