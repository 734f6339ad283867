/*
 * Sends pointer presses, moves and releases through the event object and checks what they do to
 * the materials placed on one layer. The fixture hands its own tool and redud state to the events
 * and sets the view to zoom 1, so a drag in view pixels changes a placement by the same number of
 * canvas units. dragCanvas() takes canvas positions, while the bar's buttons are hit in view
 * coordinates once showBar() has put the bar in place. Results are read from the placement, the
 * returned flag bits and the undo entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/material/manga_material.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/view/manga_view_overlay.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

// The path tool over a 128 x 128 32-bit layer with placed materials, on a 200 x 150 view at
// zoom 1; the material bar's six 10-pixel buttons sit at view (0, 0).
struct MaterialFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaLayer* layer = nullptr;

    MaterialFixture() : EditCommandFixture(128)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        view.resize(200, 150, 1.0);
        view.transform.setZoom(1.0);
        layer = add(tolv::CMangaLayer::kind32);
        layer->materials.resizeImage(128, 128);
        tool.setPathTool();
        // The physical key state is not held by the fixture, so it is cleared here and again in
        // the destructor. Otherwise a Ctrl left held by one test would change how the next test's
        // drags work.
        tolv::clearPhysicalKeys();
    }
    ~MaterialFixture() { tolv::clearPhysicalKeys(); }
    tolv::CMangaMaterial* frame(double x0, double y0, double x1, double y1)
    {
        // The box is given by its corners alone. Here the second argument of addMaterial() is
        // true, while polygon() passes false and fills in points instead.
        tolv::TMaterialPlacement p;
        p.x0 = x0;
        p.y0 = y0;
        p.x1 = x1;
        p.y1 = y1;
        return layer->materials.addMaterial(p, true, true);
    }
    tolv::CMangaMaterial* polygon(const tolv::TPointList& points)
    {
        tolv::TMaterialPlacement p;
        p.points = points;
        return layer->materials.addMaterial(p, false, true);
    }
    // A 4 x 2 picture whose pixels all differ, centred at (60, 60) and turned by the angle.
    tolv::CMangaMaterial* picture(double angle)
    {
        tolv::CImage32 image;
        image.resize(4, 2);
        // The low byte is 16 * y + x + 1, so the rows read 01 02 03 04 and 11 12 13 14 in hex. A
        // pixel's value therefore tells which column and row it came from after a flip.
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 4; ++x)
                *image.pixelPtrUnchecked(x, y) = 0xFF000000u | uint32_t(16 * y + x + 1);
        tolv::TMaterialPlacement p;
        p.x = 60;
        p.y = 60;
        p.angle = angle;
        return layer->materials.addImageMaterial(image, p, true);
    }
    // Button i covers x from 10 * i to 10 * i + 10, so clicks at x = 5, 15, 25, 35 and 45 reach
    // rotate, flip, up, down and delete. Call this again before a further click, because a redraw
    // moves the bar.
    void showBar() { view.overlay->materialBarRect = tolv::TRect(0, 0, 60, 10); }
    // Uses the view's transform as it is at the time of the call, so points must be converted
    // after a change such as mirroring.
    std::pair<double, double> screen(double x, double y) const
    {
        double sx = 0, sy = 0;
        view.canvasToScreen(x, y, sx, sy);
        return {sx, sy};
    }
    // Presses at the first point, moves through the others and releases at the last one. The flags
    // of all the events are joined, so a result of 0 means that none of them set a bit. The path
    // must hold at least one point; with exactly one there is no move between press and release.
    uint32_t dragCanvas(const std::vector<std::pair<double, double>>& path)
    {
        auto p = screen(path.front().first, path.front().second);
        uint32_t flags = events.toolPointerDown(nullptr, 1, p.first, p.second, 1.0).bits();
        for (size_t i = 1; i < path.size(); ++i) {
            p = screen(path[i].first, path[i].second);
            flags |= events.toolPointerMove(nullptr, 1, p.first, p.second, 1.0).bits();
        }
        return flags | events.toolPointerUp(nullptr, 1, p.first, p.second, 1.0).bits();
    }
    // Takes view coordinates, unlike dragCanvas(), since the bar is placed on the view and not on
    // the canvas.
    uint32_t clickView(double x, double y)
    {
        return events.toolPointerDown(nullptr, 1, x, y, 1.0).bits()
            | events.toolPointerUp(nullptr, 1, x, y, 1.0).bits();
    }
};

} // namespace

TEST(MaterialHandles, PressBetweenOverlappingMaterialsMovesTheUpperOne)
{
    MaterialFixture f;
    f.frame(10, 10, 50, 50);
    f.frame(30, 30, 70, 70);
    // The lower frame is made current, so the press has to choose by position and list order: (40,
    // 40) lies in both boxes and the later one wins.
    f.layer->materials.list.setCurrentAndSelectOnly(0);
    EXPECT_EQ(f.dragCanvas({{40, 40}, {45, 42}, {52, 47}}) & 0x20u, 0x20u);
    const tolv::CMangaMaterialList& list = f.layer->materials.list;
    EXPECT_EQ(list.currentIndex(), 1);
    EXPECT_TRUE(list.isSelected(1));
    EXPECT_FALSE(list.isSelected(0));
    const tolv::TMaterialPlacement& moved = list.at(1)->placement;
    // The total drag from (40, 40) to (52, 47) is (+12, +7), so 30 becomes 42 and 37. The stop at
    // (45, 42) must not add up with it, or x0 would end at 47.
    EXPECT_EQ(moved.x0, 42.0);
    EXPECT_EQ(moved.y0, 37.0);
    EXPECT_EQ(moved.x1, 82.0);
    EXPECT_EQ(moved.y1, 77.0);
    EXPECT_EQ(list.at(0)->placement.x0, 10.0);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Move Material");
    // The whole drag is one entry, so one undo goes back to the box as it was before the press.
    f.undo();
    EXPECT_EQ(list.at(1)->placement.x0, 30.0);
    EXPECT_EQ(list.at(1)->placement.y1, 70.0);
}

TEST(MaterialHandles, PressOnNothingRecordsNothing)
{
    MaterialFixture f;
    f.frame(10, 10, 30, 30);
    // (100, 100) is outside the 10 to 30 box, so there is nothing to drag and the events return no
    // flags.
    EXPECT_EQ(f.dragCanvas({{100, 100}, {110, 110}}), 0u);
    EXPECT_EQ(f.entries(), 0);
    EXPECT_EQ(f.layer->materials.list.at(0)->placement.x0, 10.0);
}

TEST(MaterialHandles, RotateButtonTurnsPicturesOnly)
{
    MaterialFixture f;
    f.frame(10, 10, 30, 30);
    f.showBar();
    f.clickView(5, 5);
    EXPECT_EQ(f.entries(), 0);
    // A frame has no picture to turn, so the press on the button must not even start a rotate
    // drag.
    EXPECT_EQ(f.events.toolState().materialRotateDrag, 0);

    MaterialFixture g;
    tolv::CMangaMaterial* material = g.picture(0.0);
    g.showBar();
    // About the picture's centre (60, 60) on the view, from straight right to straight below:
    // a quarter turn.
    const auto c = g.screen(60, 60);
    g.events.toolPointerDown(nullptr, 1, 5, 5, 1.0);
    EXPECT_EQ(g.events.toolState().materialRotateDrag, 1);
    // From the press point's direction seen from the centre to straight right of it.
    g.events.toolPointerMove(nullptr, 1, c.first + 20, c.second, 1.0);
    const double first = material->placement.angle;
    // The angle changes by the pointer's direction from the centre minus the direction at the
    // press. Straight right is direction 0, which leaves the negated press direction.
    EXPECT_NEAR(first, -std::atan2(5.0 - c.second, 5.0 - c.first), 1e-9);
    g.events.toolPointerMove(nullptr, 1, c.first, c.second + 20, 1.0);
    EXPECT_EQ(g.events.toolPointerUp(nullptr, 1, c.first, c.second + 20, 1.0).bits() & 0x20u, 0x20u);
    // Canvas y grows downwards, so going from right to below adds a quarter turn, acos(-1) / 2.
    // Subtracting the first angle takes the press direction out of the comparison.
    EXPECT_NEAR(material->placement.angle - first, std::acos(-1.0) / 2.0, 1e-9);
    EXPECT_EQ(g.lastEntry().name, "Rot Material");
    EXPECT_EQ(g.entries(), 1);
}

TEST(MaterialHandles, FlippingTwiceRestoresPictureAndAngle)
{
    MaterialFixture f;
    tolv::CMangaMaterial* material = f.picture(0.25);
    f.showBar();
    f.clickView(15, 5);
    EXPECT_EQ(material->placement.angle, -0.25);
    // Column i now holds what column 3 - i held.
    EXPECT_EQ(material->image.getPixel32(0, 0), 0xFF000004u);
    // Row 1 was 11 12 13 14 in hex. Column 3 now shows column 0's 11 and column 1 shows column 2's
    // 13, while the rows keep their places.
    EXPECT_EQ(material->image.getPixel32(3, 1), 0xFF000011u);
    EXPECT_EQ(material->image.getPixel32(1, 1), 0xFF000013u);
    EXPECT_EQ(f.lastEntry().name, "Flip Material");
    f.showBar(); // the redraw laid the bar out under the picture
    f.clickView(15, 5);
    EXPECT_EQ(material->placement.angle, 0.25);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(material->image.getPixel32(x, y), 0xFF000000u | uint32_t(16 * y + x + 1));
    EXPECT_EQ(f.entries(), 2);
    // Each click made its own entry, so this takes back the second flip only and leaves the state
    // after the first one.
    f.undo();
    EXPECT_EQ(material->placement.angle, -0.25);
    EXPECT_EQ(material->image.getPixel32(0, 0), 0xFF000004u);
}

TEST(MaterialHandles, StretchingAFrameByItsHandles)
{
    // Handles round the box (10, 20)-(50, 60): 0 top-left ... 7 left edge; each drag of
    // (+6, +4) moves the corners the handle holds.
    const struct {
        // The point where the handle is pressed, followed by the box expected after the drag.
        double hx, hy;
        double x0, y0, x1, y1;
    } cases[] = {
        {10, 20, 16, 24, 50, 60}, {30, 20, 10, 24, 50, 60}, {50, 20, 10, 24, 56, 60}, {50, 40, 10, 20, 56, 60},
        {50, 60, 10, 20, 56, 64}, {30, 60, 10, 20, 50, 64}, {10, 60, 16, 20, 50, 64}, {10, 40, 16, 20, 50, 60},
    };
    for (const auto& c : cases) {
        // A new fixture for each case lets every handle start from the same untouched box.
        MaterialFixture f;
        tolv::CMangaMaterial* material = f.frame(10, 20, 50, 60);
        // A side handle follows one axis only: the top one at (30, 20) takes the +4 into y0 and
        // ignores the +6, while the corner at (10, 20) takes both.
        EXPECT_EQ(f.dragCanvas({{c.hx, c.hy}, {c.hx + 6, c.hy + 4}}) & 0x20u, 0x20u);
        const tolv::TMaterialPlacement& p = material->placement;
        EXPECT_EQ(p.x0, c.x0) << c.hx << ", " << c.hy;
        EXPECT_EQ(p.y0, c.y0) << c.hx << ", " << c.hy;
        EXPECT_EQ(p.x1, c.x1) << c.hx << ", " << c.hy;
        EXPECT_EQ(p.y1, c.y1) << c.hx << ", " << c.hy;
        EXPECT_EQ(f.lastEntry().name, "Stretch Material");
    }
}

TEST(MaterialHandles, PolygonEdgesSlideOrMove)
{
    // A square; its right edge (vertex 1 to 2, handle 4 + 1) is vertical: it slides along the
    // vertical line through the pointer, its ends staying on the top and bottom edges.
    MaterialFixture f;
    tolv::CMangaMaterial* material = f.polygon({{20, 20}, {60, 20}, {60, 60}, {20, 60}});
    // The drag is (+10, +7), but only the 10 across the edge counts. Both ends go to x = 70 and
    // keep y at 20 and 60.
    f.dragCanvas({{60, 40}, {70, 47}});
    const tolv::TPointList& p = material->placement.points;
    EXPECT_EQ(p[1].x, 70.0);
    EXPECT_EQ(p[1].y, 20.0);
    EXPECT_EQ(p[2].x, 70.0);
    EXPECT_EQ(p[2].y, 60.0);
    EXPECT_EQ(p[0].x, 20.0);

    // With Ctrl the edge moves by the drag; a vertex handle moves the vertex alone.
    MaterialFixture g;
    tolv::CMangaMaterial* second = g.polygon({{20, 20}, {60, 20}, {60, 60}, {20, 60}});
    // Key 17 is set in the event key table and in the physical state alike, and both are released
    // before the vertex drag below, which has to run without Ctrl.
    g.events.keyTable().press(17);
    tolv::setPhysicalKeyHeld(17, true);
    g.dragCanvas({{60, 40}, {70, 47}});
    EXPECT_EQ(second->placement.points[1].x, 70.0);
    // Now the 7 counts too: 20 + 7 = 27 for vertex 1 and 60 + 7 = 67 for vertex 2.
    EXPECT_EQ(second->placement.points[1].y, 27.0);
    EXPECT_EQ(second->placement.points[2].y, 67.0);
    tolv::clearPhysicalKeys();
    g.events.keyTable().release(17);
    // Vertex 3 was not touched by the edge drag, so it is still at (20, 60) to be picked up.
    g.dragCanvas({{20, 60}, {15, 65}});
    EXPECT_EQ(second->placement.points[3].x, 15.0);
    EXPECT_EQ(second->placement.points[3].y, 65.0);
    EXPECT_EQ(second->placement.points[0].x, 20.0);
}

TEST(MaterialHandles, MirroredViewMovesTheOtherWay)
{
    MaterialFixture f;
    tolv::CMangaMaterial* material = f.frame(30, 30, 60, 60);
    f.view.control.toggleMirror();
    // Converted after the mirroring, so that the press lands on the material where it is now
    // shown.
    const auto a = f.screen(40, 40);
    f.events.toolPointerDown(nullptr, 1, a.first, a.second, 1.0);
    f.events.toolPointerMove(nullptr, 1, a.first + 10, a.second, 1.0);
    f.events.toolPointerUp(nullptr, 1, a.first + 10, a.second, 1.0);
    // Ten view pixels to the right are ten canvas units to the left, 30 - 10 = 20; y is not
    // mirrored.
    EXPECT_EQ(material->placement.x0, 20.0);
    EXPECT_EQ(material->placement.y0, 30.0);
}

TEST(MaterialHandles, OrderAndDeleteButtons)
{
    MaterialFixture f;
    f.frame(10, 10, 30, 30);
    f.frame(40, 40, 60, 60);
    f.layer->materials.list.setCurrentAndSelectOnly(0);
    f.showBar();
    EXPECT_EQ(f.clickView(25, 5) & 0x221u, 0x221u); // up
    // The frame that starts at 10 has changed places with the other one and is now at index 1, the
    // upper position.
    EXPECT_EQ(f.layer->materials.list.at(1)->placement.x0, 10.0);
    EXPECT_EQ(f.lastEntry().name, "Upper");
    f.showBar();
    f.clickView(35, 5); // down again
    EXPECT_EQ(f.layer->materials.list.at(0)->placement.x0, 10.0);
    EXPECT_EQ(f.lastEntry().name, "Lower");
    f.showBar();
    f.clickView(45, 5);
    EXPECT_EQ(f.layer->materials.list.count(), 1);
    EXPECT_EQ(f.lastEntry().name, "Delete Material");
    // Each of the three buttons recorded one entry of its own.
    EXPECT_EQ(f.entries(), 3);
}
