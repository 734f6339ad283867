#include <gtest/gtest.h>

#include <cmath>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/material/manga_material.h"
#include "engine/material/material_placement.h"
#include "engine/view/manga_transform.h"

namespace {

// A 64-pixel document shown at zoom 2 with document (0, 0) at view (0, 0), so a document point
// (x, y) lies at view (2x, 2y); the hit radius is 5 view pixels.
struct TransformHitFixture : EditCommandFixture {
    TransformHitFixture() : EditCommandFixture(64)
    {
        view.transform.zoom = 2.0;
        view.transform.panX = 63.5;
        view.transform.panY = 63.5;
        events.setHandleRadius(5.0);
    }
    ~TransformHitFixture() { tolv::clearPhysicalKeys(); }
    tolv::CMangaTransform& t() { return view.floatingTransform; }
    void rect(int32_t x, int32_t y, int32_t w, int32_t h, double angle)
    {
        t().mode = tolv::CMangaTransform::modeNormal;
        t().x = x;
        t().y = y;
        t().w = w;
        t().h = h;
        t().angle = angle;
    }
};

struct THitCase {
    int32_t x, y;
    int32_t code, handle;
};

void expectHits(TransformHitFixture& f, const THitCase* cases, size_t count, const char* what)
{
    for (size_t i = 0; i < count; ++i) {
        const THitCase& c = cases[i];
        tolv::TTransformHit hit;
        hit.dragMove = hit.dragScale = hit.dragRotate = 1;
        EXPECT_EQ(f.events.hitTestTransformHandles(c.x, c.y, hit, false), c.code) << what << " " << c.x << "," << c.y;
        EXPECT_EQ(hit.handle, c.handle) << what << " " << c.x << "," << c.y;
        EXPECT_EQ(hit.result, c.code);
        EXPECT_EQ(hit.dragMove + hit.dragScale + hit.dragRotate, 0);
    }
}

} // namespace

TEST(TransformHit, NormalModeHandlesInsideAndOutside)
{
    TransformHitFixture f;
    // Document rectangle (10, 10) 10 x 6: handles in view at 0 (20,20) 1 (30,20) 2 (40,20)
    // 3 (40,26) 4 (40,32) 5 (30,32) 6 (20,32) 7 (20,26).
    f.rect(10, 10, 10, 6, 0.0);
    const THitCase cases[] = {
        {21, 21, 0, 0},  {40, 29, 0, 4}, // 3 from handles 3 and 4: the later one wins
        {30, 26, 1, -1},                 // the centre, 6 from handles 1 and 5
        {45, 26, 2, -1},                 // exactly 5 from handle 3: not near, and outside
        {34, 29, 1, -1},                 // exactly 5 from handle 5: not near, inside
    };
    expectHits(f, cases, std::size(cases), "plain");

    // Document rectangle (0, 0) 20 x 12 turned by a quarter turn about (10, 6): it now spans
    // 12 across and 20 down, so document (13, 13) lies inside it but outside the unturned one.
    f.rect(0, 0, 20, 12, std::acos(-1.0) / 2);
    const THitCase turned[] = {
        {26, 26, 1, -1}, {20, 31, 0, 3}, // handle 3 (the right edge's middle) turned to document (10, 16)
    };
    expectHits(f, turned, std::size(turned), "turned");

    // A one-pixel rectangle: every handle is near its centre; the highest index wins.
    f.rect(10, 10, 1, 1, 0.0);
    const THitCase tiny[] = {{21, 21, 0, 7}};
    expectHits(f, tiny, std::size(tiny), "tiny");
}

TEST(TransformHit, NormalModeStoresHandlesOnlyOnPress)
{
    TransformHitFixture f;
    f.rect(10, 10, 10, 6, 0.0);
    tolv::TTransformHit hit;
    f.events.hitTestTransformHandles(0, 0, hit, false);
    EXPECT_TRUE(hit.handles.empty());
    EXPECT_EQ(f.events.hitTestTransformHandles(0, 0, hit, true), 2);
    ASSERT_EQ(hit.handles.size(), 8u);
    const double expected[8][2] = {{10, 10}, {15, 10}, {20, 10}, {20, 13}, {20, 16}, {15, 16}, {10, 16}, {10, 13}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(hit.handles[size_t(i)].x, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(hit.handles[size_t(i)].y, expected[i][1]) << i;
    }
}

TEST(TransformHit, FourCornerModeCornersThenEdgeMiddles)
{
    TransformHitFixture f;
    f.t().mode = tolv::CMangaTransform::modeFree;
    // Corners in view (20,20) (40,20) (44,40) (16,40); edge middles 4 (30,20) 5 (42,30)
    // 6 (30,40) 7 (18,30).
    f.t().corners[0] = {10, 10};
    f.t().corners[1] = {20, 10};
    f.t().corners[2] = {22, 20};
    f.t().corners[3] = {8, 20};
    const THitCase cases[] = {
        {41, 30, 0, 5},  {44, 39, 0, 2}, {30, 30, 1, -1}, {30, 35, 1, -1}, // exactly 5 from middle 6: not near
        {10, 30, 2, -1},
    };
    expectHits(f, cases, std::size(cases), "corners");
}

TEST(TransformHit, MeshModePointsCellsAndCtrlCorners)
{
    TransformHitFixture f;
    f.t().mode = tolv::CMangaTransform::modeMesh;
    // Mesh points in view: row 0 (20,20) (30,20) (40,20), row 1 (20,40) (30,40) (40,40).
    f.t().meshColumns = 3;
    f.t().meshRows = 2;
    f.t().meshPoints = {{10, 10}, {15, 10}, {20, 10}, {10, 20}, {15, 20}, {20, 20}};
    // Corners reaching lower than the mesh: corner 3 in view at (20, 48).
    f.t().corners[0] = {10, 10};
    f.t().corners[1] = {20, 10};
    f.t().corners[2] = {20, 24};
    f.t().corners[3] = {10, 24};
    const THitCase plain[] = {
        {30, 21, 0, 1},  {40, 39, 0, 5},  {25, 30, 1, -1},
        {36, 30, 1, -1}, {50, 30, 2, -1}, {20, 47, 2, -1}, // the corner counts only with Ctrl
    };
    expectHits(f, plain, std::size(plain), "mesh");

    tolv::setPhysicalKeyHeld(0x11, true);
    const THitCase ctrl[] = {
        {20, 47, 0, -1}, // corner 3 hit, then no mesh point near: no handle, code stays 0
        {21, 21, 0, 0},  // corner 0 and mesh point (0, 0)
        {25, 30, 1, -1},
    };
    expectHits(f, ctrl, std::size(ctrl), "mesh with Ctrl");
    tolv::clearPhysicalKeys();

    f.t().meshRows = 1;
    f.t().meshPoints.resize(3);
    const THitCase oneRow[] = {{25, 30, 2, -1}, {30, 19, 0, 1}};
    expectHits(f, oneRow, std::size(oneRow), "one row");
}

TEST(MaterialHit, FirstNearHandleOfTheCurrentMaterial)
{
    TransformHitFixture f;
    EXPECT_EQ(f.events.hitTestMaterialHandles(20, 20), -1); // no layer
    tolv::CMangaLayer* layer = f.add(tolv::CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    f.doc.setActiveLayer(f.doc.layers.count() - 1);
    ASSERT_EQ(f.doc.getActiveLayer(), layer);
    EXPECT_EQ(f.events.hitTestMaterialHandles(20, 20), -1); // no material

    // Rectangle frame (10, 10)-(20, 16): handles in view at 0 (20,20) 1 (30,20) 2 (40,20)
    // 3 (40,26) 4 (40,32) 5 (30,32) 6 (20,32) 7 (20,26).
    tolv::TMaterialPlacement frame;
    frame.x0 = 10;
    frame.y0 = 10;
    frame.x1 = 20;
    frame.y1 = 16;
    frame.width = 1;
    ASSERT_NE(layer->materials.addMaterial(frame, true, false), nullptr);
    const THitCase rect[] = {
        {21, 19, 0, 0},
        {40, 29, 0, 3}, // 3 from handles 3 and 4: the first one wins
        {30, 26, 0, -1},
        {45, 26, 0, -1}, // exactly on the radius of handle 3
    };
    for (const THitCase& c : rect)
        EXPECT_EQ(f.events.hitTestMaterialHandles(c.x, c.y), c.handle) << c.x << "," << c.y;

    // Polygon frame (10,10) (20,10) (15,20): points in view (20,20) (40,20) (30,40), edge
    // middles 3 (30,20) 4 (35,30) 5 (25,30).
    tolv::TMaterialPlacement polygon;
    polygon.points = {{10, 10}, {20, 10}, {15, 20}};
    polygon.width = 1;
    ASSERT_NE(layer->materials.addMaterial(polygon, false, false), nullptr);
    const THitCase poly[] = {
        {39, 21, 0, 1}, {30, 39, 0, 2}, {30, 21, 0, 3},
        {35, 31, 0, 4}, {26, 30, 0, 5}, {30, 30, 0, -1}, // exactly 5 from middles 4 and 5
        {24, 22, 0, 0},
    };
    for (const THitCase& c : poly)
        EXPECT_EQ(f.events.hitTestMaterialHandles(c.x, c.y), c.handle) << c.x << "," << c.y;
}
