/*
 * Plants out-of-range indices directly in the hit and drag state through probes, then runs the
 * press and drag handlers that would use them. Each test starts from valid objects and compares
 * their points and the entry count afterwards. The handlers get no real pointer input, so a test
 * must set all the state they read before it calls them.
 */
#include <gtest/gtest.h>

#include "edit_command_fixture.h"
#include "engine/base/key_state.h"
#include "engine/material/manga_material.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/vector/manga_vector.h"
#include "engine/vector/manga_vector_list.h"
#include "tests/engine/paint/tool_test_probe.h"
#include "tests/engine/tool/event_test_probe.h"

// Point, handle and segment indices that name nothing (as a file or a stale hit can leave them)
// change nothing and record nothing.

namespace {

struct StaleFixture : EditCommandFixture {
    tolv::CMangaTool tool;
    tolv::CMangaRedudState paint;
    tolv::CMangaSnap snap;

    StaleFixture() : EditCommandFixture(128)
    {
        tolv::TEventTestProbe::setTool(events, &tool);
        tolv::TEventTestProbe::setRedudState(events, &paint);
        // The document holds a plain pointer to this member.
        doc.snapState = &snap;
        view.resize(200, 150, 1.0);
        view.transform.setZoom(1.0);
        tool.setPathTool();
        // Key state lives outside the fixture, so keys left down by another test are released
        // first.
        tolv::clearPhysicalKeys();
    }
    // Members of this struct are destroyed before the base and its document, so the pointer is
    // dropped while snap still exists.
    ~StaleFixture() { doc.snapState = nullptr; }
};

} // namespace

TEST(StaleIndices, VectorHitsNamingNoPointOrSegment)
{
    // The line below has four points, so points 0 to 3 and segments 0 to 2 are valid, and point 4
    // is the first one past the end. -1 stands for no hit.
    const struct {
        const char* what;
        int32_t subTool;
        int32_t point;
        int32_t segment;
    } cases[] = {
        {"anchor move past the vertices", 0, 4, -1},
        {"anchor move far out", 0, 1000, -1},
        {"removal past the vertices", 2, 7, -1},
        {"stroke bend past the vertices", 3, 4, -1},
        {"anchor add on a segment past the end", 1, -1, 9},
        {"negative point", 0, -5, -1},
    };
    for (const auto& c : cases) {
        StaleFixture f;
        tolv::CMangaLayer* layer = f.add(tolv::CMangaLayer::kindVector);
        tolv::CMangaVector* object = layer->vectors.insertNewSelected(0);
        object->setDocument(&f.doc);
        object->setLine({{10, 10}, {20, 10}, {30, 10}, {40, 10}}, false, 0.0, 1.0);
        tolv::TToolTestProbe::setPathSubTool(f.tool, c.subTool);
        tolv::TEventTestProbe::vectorHit(f.events).setTarget(f.doc.getActiveIndex(), 0, c.point);
        // Only -1 counts as no hit, so -5 still reaches the handler as a reported point.
        tolv::TEventTestProbe::vectorHit(f.events).pointHit = c.point != -1 ? 1 : 0;
        tolv::TEventTestProbe::vectorHit(f.events).segmentHit = c.segment != -1 ? 1 : 0;
        tolv::TEventTestProbe::vectorHit(f.events).segment = c.segment;
        tolv::TEventTestProbe::vectorPath(f.events).vectorPathPress(nullptr);
        // Moves the pointer between press and drag, so a press that wrongly took hold of a point
        // would show up as a changed position.
        f.events.toolState().moveCanvasX = 70;
        f.events.toolState().moveSnappedX = 70;
        tolv::TEventTestProbe::vectorPath(f.events).vectorPathDrag(nullptr);
        EXPECT_EQ(f.entries(), 0) << c.what;
        EXPECT_EQ(object->points.size(), 4u) << c.what;
        EXPECT_EQ(object->points[3].x, 40.0) << c.what;
        // The press must not leave a drag open that a later move could continue.
        EXPECT_FALSE(tolv::TEventTestProbe::vectorDrag(f.events).active()) << c.what;
    }
}

TEST(StaleIndices, MaterialHandleAndRulerPointNamingNothing)
{
    StaleFixture f;
    tolv::CMangaLayer* layer = f.add(tolv::CMangaLayer::kind32);
    layer->materials.resizeImage(128, 128);
    tolv::TMaterialPlacement p;
    p.points = {{10, 10}, {50, 10}, {50, 50}};
    tolv::CMangaMaterial* material = layer->materials.addMaterial(p, false, true);
    // Index 6 is the first one after the last edge handle.
    tolv::TEventTestProbe::stretchMaterialHandle(f.events, 6); // three vertices and three edges: 0..5
    tolv::TEventTestProbe::materialDrag(f.events).materialDrag(nullptr, 10, 10, 0, 0);
    EXPECT_EQ(material->placement.points[0].x, 10.0);
    EXPECT_EQ(material->placement.points[2].y, 50.0);

    f.snap.mode = tolv::CMangaSnap::modeCurve;
    f.snap.controlPoints = {{10, 10}, {20, 20}};
    f.snap.pointDrag = 1;
    // With two control points the valid indices are 0 and 1.
    f.snap.draggedIndex = 2;
    // The drag is still reported as handled although no point moves.
    EXPECT_TRUE(tolv::TEventTestProbe::curveRuler(f.events).curveRulerDrag(nullptr, 5, 5, 0, 0));
    EXPECT_EQ(f.snap.controlPoints[1].x, 20.0);
    EXPECT_EQ(f.snap.controlPoints[0].x, 10.0);
    // Covers the material drag above as well, since both use the same document.
    EXPECT_EQ(f.entries(), 0);
}
