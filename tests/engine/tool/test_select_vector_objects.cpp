#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/vector/manga_vector.h"

namespace {

using tolv::CMangaLayer;
using tolv::CMangaVector;

// Three objects on a 256 x 256 canvas seen at zoom 2 without pan or view size: canvas x shows at
// view 2x - 256. A: frame rectangle (10, 10, 20, 20); B: frame rectangle (100, 100, 20, 20);
// C: polygon (200, 10) - (240, 50).
struct PickFixture : EditCommandFixture {
    CMangaLayer* layer = nullptr;

    PickFixture()
    {
        view.transform.zoom = 2.0;
        layer = add(CMangaLayer::kindVector);
        for (const int32_t at : {10, 100}) {
            CMangaVector* box = layer->vectors.insertNewSelected(-1);
            box->setDocument(&doc);
            box->setFrameRect(at, at, 20, 20, 1);
        }
        CMangaVector* polygon = layer->vectors.insertNewSelected(-1);
        polygon->setDocument(&doc);
        polygon->setPolygon({{200, 10}, {240, 10}, {240, 50}, {200, 50}}, false, 1.0);
        layer->vectors.clearSelection();
    }
    static int32_t viewOf(double canvas) { return int32_t(2 * canvas - 256); }
    // Canvas box to view rectangle (corner and signed size).
    void pick(double x0, double y0, double x1, double y1, int32_t mode)
    {
        events.selectVectorObjects(viewOf(x0), viewOf(y0), viewOf(x1) - viewOf(x0), viewOf(y1) - viewOf(y0), mode);
    }
    std::vector<int32_t> selected() const
    {
        std::vector<int32_t> out;
        for (int32_t k = 0; k < layer->vectors.count(); ++k)
            if (layer->vectors.isSelected(k))
                out.push_back(k);
        return out;
    }
};

TEST(SelectVectorObjects, RectangleCatchesAnyOutlinePointOrEdgeMiddle)
{
    PickFixture f;
    ASSERT_NE(f.layer, nullptr);
    // Only C's corner (240, 50) lies in the box, drawn from bottom-right to top-left.
    f.pick(250, 60, 235, 45, 0);
    EXPECT_EQ(f.selected(), (std::vector<int32_t>{2}));
    EXPECT_EQ(f.layer->vectors.currentIndex(), 2);
    // Only A's edge middle (30, 20) lies in this one.
    f.pick(28, 18, 35, 22, 0);
    EXPECT_EQ(f.selected(), (std::vector<int32_t>{0}));
    EXPECT_EQ(f.entries(), 0);
}

TEST(SelectVectorObjects, PlainClickOnEmptyCanvasTakesTheNearestHandle)
{
    PickFixture f;
    // (60, 60): A's corner (30, 30) is nearer than B's (100, 100).
    f.pick(60, 60, 60, 60, 0);
    EXPECT_EQ(f.selected(), (std::vector<int32_t>{0}));
    // (75, 75): B's corner lies 35.4 away, A's 63.6.
    f.pick(75, 75, 75, 75, 0);
    EXPECT_EQ(f.selected(), (std::vector<int32_t>{1}));
}

TEST(SelectVectorObjects, ShiftClickAddsTheObjectUnderTheCorner)
{
    PickFixture f;
    f.pick(110, 110, 110, 110, 0);
    EXPECT_EQ(f.selected(), (std::vector<int32_t>{1}));
    // Inside the polygon, no handle near: the click rule adds it.
    f.pick(220, 30, 220, 30, 1);
    EXPECT_EQ(f.selected(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(f.layer->vectors.currentIndex(), 2);
}

TEST(SelectVectorObjects, CtrlTogglesAndNothingSelectedFallsBackToAPick)
{
    PickFixture f;
    f.pick(110, 110, 110, 110, 0);
    f.pick(0, 0, 35, 35, 2);
    EXPECT_EQ(f.selected(), (std::vector<int32_t>{0, 1}));
    // Toggling B off leaves A.
    f.pick(95, 95, 125, 125, 2);
    EXPECT_EQ(f.selected(), (std::vector<int32_t>{0}));
    // Toggling A off leaves nothing: the corner (5, 5) hits nothing, the nearest handle is A's.
    f.pick(5, 5, 35, 35, 2);
    EXPECT_EQ(f.selected(), (std::vector<int32_t>{0}));
}

TEST(SelectVectorObjects, AllHiddenKeepsTheSelectionInReplaceMode)
{
    PickFixture f;
    f.layer->vectors.setSelected(1, true);
    for (int32_t k = 0; k < 3; ++k)
        f.layer->vectors.at(k)->prop.visible = 0;
    f.pick(5, 5, 35, 35, 0);
    EXPECT_EQ(f.selected(), (std::vector<int32_t>{1}));
}

} // namespace
