#include <gtest/gtest.h>

#include "edit_command_fixture.h"
#include "engine/vector/manga_vector_list.h"
#include "tests/engine/tool/event_test_probe.h"

using tolv::CMangaLayer;
using tolv::CMangaVector;
using tolv::TPointList;
using tolv::TVectorHit;

namespace {

// A vector layer in a 64-pixel document shown at zoom 2 with document (0, 0) at view (0, 0), so a
// document point (x, y) lies at view (2x, 2y); the hit radius is 5 view pixels.
struct VectorHitFixture : EditCommandFixture {
    CMangaLayer* layer = nullptr;

    VectorHitFixture() : EditCommandFixture(64)
    {
        view.transform.zoom = 2.0;
        view.transform.panX = 63.5;
        view.transform.panY = 63.5;
        events.setHandleRadius(5.0);
        layer = add(CMangaLayer::kindVector);
    }
    CMangaVector* rect(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        CMangaVector* object = layer->vectors.insertNewSelected(layer->vectors.count());
        object->setRect(x, y, w, h);
        return object;
    }
    CMangaVector* polygon(const TPointList& points, bool frame)
    {
        CMangaVector* object = layer->vectors.insertNewSelected(layer->vectors.count());
        if (frame)
            object->setFramePolygon(points, 1.0);
        else
            object->setPolygon(points, false, 0.0);
        return object;
    }
    TVectorHit hitAt(int32_t x, int32_t y, bool& result)
    {
        TVectorHit hit;
        hit.segmentHit = hit.midpointHit = 1;
        result = events.hitTestVectorPoints(x, y, hit);
        return hit;
    }
};

const TPointList vectorHitSquare = {{40, 10}, {50, 10}, {50, 20}, {40, 20}};

} // namespace

TEST(VectorHit, NearerHandleWinsAndTiesStayWithTheLaterObject)
{
    VectorHitFixture f;
    f.rect(10, 10, 10, 10); // handle 4 at document (20, 20), view (40, 40)
    f.rect(21, 20, 10, 10); // handle 0 at document (21, 20), view (42, 40)
    f.layer->vectors.setSelected(0, true);
    bool result = false;
    // Two selected objects: a handle hit moves the selection (objectHit), the target is kept.
    TVectorHit hit = f.hitAt(40, 40, result);
    EXPECT_TRUE(result);
    EXPECT_EQ(hit.pointHit, 0);
    EXPECT_EQ(hit.objectHit, 1);
    EXPECT_EQ(hit.object, 0);
    EXPECT_EQ(hit.point, 4);
    EXPECT_EQ(hit.layer, f.doc.getActiveIndex());
    hit = f.hitAt(42, 40, result);
    EXPECT_EQ(hit.object, 1);
    EXPECT_EQ(hit.point, 0);
    // View (41, 40) lies 1 view pixel from both: the later object, tested first, keeps it.
    hit = f.hitAt(41, 40, result);
    EXPECT_EQ(hit.object, 1);
    EXPECT_EQ(hit.point, 0);

    // With only one object selected the same press is a point hit.
    f.layer->vectors.selectOnly(0);
    hit = f.hitAt(40, 40, result);
    EXPECT_EQ(hit.pointHit, 1);
    EXPECT_EQ(hit.objectHit, 0);
    EXPECT_EQ(hit.segmentHit, 0);
    EXPECT_EQ(hit.object, 0);
    EXPECT_EQ(hit.point, 4);
}

TEST(VectorHit, FramePointsMiddlesAndSegments)
{
    VectorHitFixture f;
    f.polygon(vectorHitSquare, true);
    const struct {
        int32_t x, y;
        bool result;
        uint8_t pointHit, midpointHit, segmentHit, objectHit;
        int32_t point;
    } cases[] = {
        {80, 20, true, 1, 0, 0, 0, 0},  // on point 0
        {90, 20, true, 1, 1, 0, 0, 4},  // the middle of edge 0 is point n + 0
        {100, 31, true, 1, 1, 0, 0, 5}, // 1 view pixel from the middle of edge 1
        // Exactly 5 view pixels from point 0's neighbour middle and point 1: neither is near; the
        // segment is (its foot at view (95, 20)), and the body of the selected frame under it.
        {95, 20, true, 0, 0, 1, 1, -1},
        {150, 150, false, 0, 0, 0, 0, -1}, // nothing
    };
    for (const auto& c : cases) {
        bool result = false;
        const TVectorHit hit = f.hitAt(c.x, c.y, result);
        EXPECT_EQ(result, c.result) << c.x << "," << c.y;
        EXPECT_EQ(hit.pointHit, c.pointHit) << c.x << "," << c.y;
        EXPECT_EQ(hit.midpointHit, c.midpointHit) << c.x << "," << c.y;
        EXPECT_EQ(hit.segmentHit, c.segmentHit) << c.x << "," << c.y;
        EXPECT_EQ(hit.objectHit, c.objectHit) << c.x << "," << c.y;
        if (c.point >= 0) {
            EXPECT_EQ(hit.point, c.point) << c.x << "," << c.y;
        }
    }
    bool result = false;
    const TVectorHit hit = f.hitAt(95, 21, result);
    EXPECT_EQ(hit.segment, 0);
    EXPECT_DOUBLE_EQ(hit.segmentX, 47.5);
    EXPECT_DOUBLE_EQ(hit.segmentY, 10.0);
}

TEST(VectorHit, UnselectedObjectsHideWhatLiesBelow)
{
    VectorHitFixture f;
    f.polygon(vectorHitSquare, false);                        // 0, selected below
    f.polygon({{38, 8}, {52, 8}, {52, 22}, {38, 22}}, false); // 1, topmost
    f.layer->vectors.selectOnly(0);
    bool result = false;
    // The body under the pointer belongs first to the unselected object on top: no hit.
    TVectorHit hit = f.hitAt(90, 30, result);
    EXPECT_FALSE(result);
    EXPECT_EQ(hit.objectHit, 0);
    // A point of the unselected object is never hit.
    hit = f.hitAt(76, 16, result);
    EXPECT_EQ(hit.pointHit, 0);
    // Selected and topmost: the body is hit.
    f.layer->vectors.selectOnly(1);
    hit = f.hitAt(90, 30, result);
    EXPECT_TRUE(result);
    EXPECT_EQ(hit.objectHit, 1);
}

TEST(VectorHit, ImageHandlesGrabTheObjectAndOtherLayersHitNothing)
{
    VectorHitFixture f;
    CMangaVector* image = f.rect(10, 10, 20, 10);
    image->prop.kind = CMangaVector::kindImage;
    bool result = false;
    TVectorHit hit = f.hitAt(20, 20, result);
    EXPECT_TRUE(result);
    EXPECT_EQ(hit.pointHit, 0);
    EXPECT_EQ(hit.objectHit, 1);
    EXPECT_EQ(hit.point, 0);

    f.add(CMangaLayer::kind32);
    hit = f.hitAt(20, 20, result);
    EXPECT_FALSE(result);
    EXPECT_EQ(hit.object, -1);
}

// The resize cursors follow the sizing direction: a box handle is its own, an edge of the
// current object sizes straight across it (flat 1, upright 3, running down-right 2, up-right 0).
TEST(VectorHit, SizingHandleOfBoxHandlesAndEdges)
{
    VectorHitFixture box;
    box.rect(10, 10, 10, 10);
    bool result = false;
    // Handle 1 (top middle) at document (15, 10), view (30, 20); handle 4 at view (40, 40).
    EXPECT_EQ(box.hitAt(30, 21, result).sizingHandle, 1);
    EXPECT_EQ(box.hitAt(40, 40, result).sizingHandle, 4);
    EXPECT_EQ(box.hitAt(120, 120, result).sizingHandle, -1);

    VectorHitFixture shape;
    // A diamond: view (20, 80), (40, 100), (20, 120), (0, 100).
    shape.polygon({{10, 40}, {20, 50}, {10, 60}, {0, 50}}, false);
    // A square beside it: view (80, 20) to (100, 40).
    const struct {
        int32_t x, y, sizing;
    } cases[] = {
        {31, 89, 2},   // edge 0 runs down to the right
        {31, 111, 0},  // edge 1 runs down to the left
        {20, 100, -1}, // inside, off every edge
    };
    for (const auto& c : cases)
        EXPECT_EQ(shape.hitAt(c.x, c.y, result).sizingHandle, c.sizing) << c.x << "," << c.y;
    VectorHitFixture square;
    square.polygon(vectorHitSquare, false);
    EXPECT_EQ(square.hitAt(90, 21, result).sizingHandle, 1);
    EXPECT_EQ(square.hitAt(101, 30, result).sizingHandle, 3);
    // An anchor wins over its edges and sizes nothing.
    EXPECT_EQ(square.hitAt(80, 20, result).sizingHandle, -1);
}

// A hover of the path tool leaves the sizing direction where the canvas's cursor reads it.
TEST(VectorHit, PathToolHoverSetsTheHandleIndex)
{
    VectorHitFixture f;
    tolv::CMangaTool tool;
    tolv::TEventTestProbe::setTool(f.events, &tool);
    tool.setPathTool();
    f.polygon(vectorHitSquare, false);
    f.events.toolPointerMove(nullptr, 0, 101, 30, 1.0);
    EXPECT_EQ(f.events.toolState().handleIndex, 3);
    f.events.toolPointerMove(nullptr, 0, 150, 150, 1.0);
    EXPECT_EQ(f.events.toolState().handleIndex, -1);
    tolv::TEventTestProbe::setTool(f.events, nullptr);
}
