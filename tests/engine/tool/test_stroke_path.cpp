#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "edit_command_fixture.h"
#include "engine/gesture/shape_stroke_points.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/tool/event_test_probe.h"

namespace {

using tolv::CMangaLayer;
using tolv::TPointList;

TEST(StrokePath, TaperedPairRunsThroughTwentyTwoRampedPoints)
{
    // Length 10 at two steps a pixel: the start, 20 inner points, the end. c = int(22 x 0.4) = 8.
    const TPointList path = tolv::shapeStrokePoints({{0, 0}, {10, 0}}, true, false, false);
    ASSERT_EQ(path.size(), 22u);
    EXPECT_DOUBLE_EQ(path[1].x, 10.0 / 21.0);
    EXPECT_DOUBLE_EQ(path[20].x, 200.0 / 21.0);
    EXPECT_EQ(path[21].x, 10.0);
    std::vector<double> pressures;
    for (int32_t i = 0; i < 22; ++i)
        pressures.push_back(tolv::shapeStrokePressure(i, 22, true));
    const std::vector<double> expected{0, 1 / 8.0, 2 / 8.0, 3 / 8.0, 4 / 8.0, 5 / 8.0, 6 / 8.0, 7 / 8.0, 1, 1, 1, 1, 1,
                                       1, 1,       6 / 8.0, 5 / 8.0, 4 / 8.0, 3 / 8.0, 2 / 8.0, 1 / 8.0, 0};
    EXPECT_EQ(pressures, expected);
    // Untapered: the two points at full pressure.
    EXPECT_EQ(tolv::shapeStrokePoints({{0, 0}, {10, 0}}, false, false, false).size(), 2u);
    EXPECT_EQ(tolv::shapeStrokePressure(0, 2, false), 1.0);
    // A closed polygon A, B, C given as A, B, C, A stays so; tapered, each side is cut.
    const TPointList closed = tolv::shapeStrokePoints({{0, 0}, {4, 0}, {4, 4}, {0, 0}}, false, false, false);
    EXPECT_EQ(closed.size(), 4u);
    EXPECT_EQ(tolv::shapeStrokePoints({{0, 0}, {4, 0}, {4, 4}}, true, false, false).size(), 1u + 8 + 1 + 8 + 1);
}

struct StrokePathFixture : EditCommandFixture {
    tolv::CMangaRedudState paint;

    StrokePathFixture()
    {
        tolv::TEventTestProbe::setRedudState(events, &paint);
        paint.setForeColor(0xff000000u);
    }
    ~StrokePathFixture() { tolv::TEventTestProbe::setRedudState(events, nullptr); }
};

TEST(StrokePath, UndoRestoresOnlyTheArea)
{
    StrokePathFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    ASSERT_NE(layer, nullptr);
    layer->image32.setPixel(200, 200, 0xff00ff00u);
    ASSERT_TRUE(f.doc.snapshotActiveLayer());
    const uint64_t before = editPixelDigest(*layer);
    // The layer list, the navigator and the canvas redraw after the step it recorded.
    EXPECT_EQ(f.events.strokePath({{20, 30}, {60, 30}}, false, false, false).bits(), 0x920u);
    ASSERT_EQ(f.entries(), 1);
    EXPECT_EQ(f.lastEntry().name, "Brush (Shape)");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::region32);
    const tolv::TRect area = f.lastEntry().rect;
    EXPECT_FALSE(area.isNull());
    EXPECT_TRUE(area.contains(40, 30));
    EXPECT_FALSE(area.contains(200, 200));
    EXPECT_NE(layer->image32.getPixel32(40, 30) >> 24, 0u);
    EXPECT_EQ(layer->image32.getPixel32(200, 200), 0xff00ff00u);
    EXPECT_NE(editPixelDigest(*layer), before);
    f.undo();
    EXPECT_EQ(editPixelDigest(*layer), before);
}

// On an 8-bit layer: a stroke of a single point, on a locked layer or without a brush records and
// draws nothing; the same stroke on the unlocked layer with the brush draws along its path alone.
TEST(StrokePath, RefusedStrokesRecordNothingAndTheAllowedOneDraws)
{
    StrokePathFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kind8);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(f.doc.snapshotActiveLayer());
    EXPECT_FALSE(f.events.strokePath({{20, 30}}, false, false, false).any());
    layer->attributes.locked = 1;
    EXPECT_FALSE(f.events.strokePath({{20, 30}, {60, 30}}, false, false, false).any());
    layer->attributes.locked = 0;
    tolv::TBrushInfo* brush = f.paint.strokeInput.getBrush();
    f.paint.strokeInput.setBrush(nullptr);
    EXPECT_FALSE(f.events.strokePath({{20, 30}, {60, 30}}, true, false, false).any());
    f.paint.strokeInput.setBrush(brush);
    EXPECT_EQ(f.entries(), 0);
    EXPECT_FALSE(layer->image8.hasContent());

    EXPECT_TRUE(f.events.strokePath({{20, 30}, {60, 30}}, false, false, false).any());
    EXPECT_EQ(f.entries(), 1);
    // The default brush is 10 pixels wide: ink on the segment from end to end, none beyond its reach.
    for (int32_t x = 20; x <= 60; x += 4)
        EXPECT_NE(layer->image8.getPixel8(x, 30), 0) << x;
    constexpr int32_t reach = 7;
    int32_t outside = 0;
    for (int32_t y = 0; y < layer->image8.height(); ++y)
        for (int32_t x = 0; x < layer->image8.width(); ++x) {
            const int32_t dx = x < 20 ? 20 - x : x > 60 ? x - 60 : 0;
            const int32_t dy = y - 30;
            if (layer->image8.getPixel8(x, y) != 0 && dx * dx + dy * dy > reach * reach)
                ++outside;
        }
    EXPECT_EQ(outside, 0);
}

} // namespace
