#include <gtest/gtest.h>

#include <algorithm>

#include "engine/image/image32.h"
#include "engine/uiview/tone_curve_model.h"

namespace {

using tolv::ToneCurveChannel;
using tolv::ToneCurveModel;

void expectIdentity(const ToneCurveModel& model, int32_t c)
{
    for (int32_t i = 0; i < 256; ++i)
        ASSERT_EQ(model.tableValue(c, i), double(i)) << c << " " << i;
}

uint8_t red(uint32_t p)
{
    return uint8_t(p >> 16);
}

TEST(ToneCurveModel, ANewModelIsTheIdentityAndDrawsItsDiagonals)
{
    ToneCurveModel model;
    for (int32_t c = 0; c < ToneCurveModel::kChannels; ++c)
        expectIdentity(model, c);
    EXPECT_EQ(model.tableValue(0, -1), 0.0);
    EXPECT_EQ(model.tableValue(0, 256), 0.0);

    tolv::CImage32 image;
    ASSERT_TRUE(image.resize(256, 256));
    model.render(image);
    // Off every curve and the cross: white. On the diagonal (x, 255 - x): the strong black curve
    // under three faint colours. The cross: black at opacity 32 over white.
    EXPECT_EQ(image.getPixel(40, 40), 0xffffffffu);
    const uint32_t diagonal = image.getPixel(40, 215);
    EXPECT_LT(red(diagonal), 64);
    EXPECT_LT(uint8_t(diagonal >> 8), 64);
    EXPECT_LT(uint8_t(diagonal), 64);
    EXPECT_EQ(red(image.getPixel(128, 20)), 255 - 32);
    EXPECT_EQ(red(image.getPixel(20, 128)), 255 - 32);
    // End markers: a black 6 x 6 square with a white 2 x 2 centre.
    EXPECT_EQ(image.getPixel(2, 253), 0xff000000u);
    EXPECT_EQ(image.getPixel(0, 255), 0xffffffffu);
    EXPECT_EQ(image.getPixel(252, 2), 0xff000000u);
    EXPECT_EQ(image.getPixel(255, 0), 0xffffffffu);
}

// A left press on the curve adds a point and drags it; releasing an edited composite curve gives
// red, green and blue the same curve.
TEST(ToneCurveModel, PressingOnTheCurveAddsAndDragsAPoint)
{
    ToneCurveModel model;
    model.mousePress(100, 100, ToneCurveModel::primaryButton);
    EXPECT_TRUE(model.isDragging());
    ASSERT_EQ(model.channel(0).points.size(), 3u);
    model.mouseDrag(100, 160);
    model.mouseRelease();
    EXPECT_FALSE(model.isDragging());
    const tolv::TPointList& points = model.channel(0).points;
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].x, 100.0);
    EXPECT_EQ(points[1].y, 160.0);
    // Each entry is the highest curve value within half a level of it: at 0 the steep start
    // reaches a little above 0 (the filter truncates it).
    EXPECT_GE(model.tableValue(0, 0), 0.0);
    EXPECT_LT(model.tableValue(0, 0), 1.0);
    EXPECT_EQ(model.tableValue(0, 255), 255.0);
    EXPECT_GE(model.tableValue(0, 100), 160.0);
    EXPECT_LT(model.tableValue(0, 100), 161.0);
    EXPECT_GT(model.tableValue(0, 50), 50.0);
    for (int32_t c = 1; c < 4; ++c)
        for (int32_t i = 0; i < 256; ++i)
            ASSERT_EQ(model.tableValue(c, i), model.tableValue(0, i)) << c << " " << i;

    // A press far from the curve changes nothing.
    model.mousePress(200, 20, ToneCurveModel::primaryButton);
    EXPECT_FALSE(model.isDragging());
    EXPECT_EQ(model.channel(0).points.size(), 3u);
}

TEST(ToneCurveModel, PointsAreRemovedByTheRightButtonOrByLeavingTheSquare)
{
    ToneCurveModel model;
    model.setCurrentChannel(1);
    model.mousePress(100, 100, ToneCurveModel::primaryButton);
    model.mouseRelease();
    ASSERT_EQ(model.channel(1).points.size(), 3u);
    // An edited colour curve stays its own.
    expectIdentity(model, 0);
    model.mousePress(0, 0, ToneCurveModel::secondaryButton);
    model.mousePress(255, 255, ToneCurveModel::secondaryButton);
    EXPECT_EQ(model.channel(1).points.size(), 3u);
    model.mousePress(100, 100, ToneCurveModel::secondaryButton);
    EXPECT_EQ(model.channel(1).points.size(), 2u);
    expectIdentity(model, 1);

    model.mousePress(100, 100, ToneCurveModel::primaryButton);
    model.mouseDrag(100, 300);
    EXPECT_FALSE(model.isDragging());
    EXPECT_EQ(model.channel(1).points.size(), 2u);
    // An end point stays, held inside the square.
    model.mousePress(255, 255, ToneCurveModel::primaryButton);
    model.mouseDrag(255, 300);
    EXPECT_TRUE(model.isDragging());
    EXPECT_EQ(model.channel(1).points.back().y, 255.0);
    model.mouseDrag(250, 200);
    EXPECT_EQ(model.channel(1).points.back().x, 250.0);
    EXPECT_EQ(model.tableValue(1, 250), 200.0);
    EXPECT_EQ(model.tableValue(1, 255), 200.0);
}

// A point moves between its neighbours: up to the left one's x, one level short of the right one's.
TEST(ToneCurveModel, ADraggedPointStaysBetweenItsNeighbours)
{
    const struct {
        int32_t to;
        double x;
    } cases[] = {{10, 10}, {0, 0}, {255, 254}};
    for (const auto& c : cases) {
        ToneCurveModel model;
        model.mousePress(50, 50, ToneCurveModel::primaryButton);
        model.mouseDrag(c.to, 50);
        ASSERT_EQ(model.channel(0).points.size(), 3u) << c.to;
        EXPECT_EQ(model.channel(0).points[1].x, c.x) << c.to;
    }
}

TEST(ToneCurveModel, OvershootIsHeldAt255AndResetFollowsTheChannel)
{
    ToneCurveModel model;
    ToneCurveChannel& composite = model.channel(0);
    composite.points = {{0, 0}, {100, 255}, {155, 255}, {255, 0}};
    composite.rebuildTable();
    EXPECT_EQ(model.tableValue(0, 110), 255.0);
    EXPECT_EQ(model.tableValue(0, 150), 255.0);
    EXPECT_LT(model.tableValue(0, 255), 3.0);
    EXPECT_EQ(*std::max_element(composite.table.begin(), composite.table.end()), 255.0);

    model.reset(2);
    for (int32_t i = 0; i < 256; ++i)
        ASSERT_EQ(model.tableValue(2, i), model.tableValue(0, i)) << i;
    expectIdentity(model, 1);
    model.reset(0);
    for (int32_t c = 0; c < 4; ++c)
        expectIdentity(model, c);
}

// Points from a preset are brought into the square and into order before the table is made.
TEST(ToneCurveModel, PointsFromOutsideAreBroughtIntoRange)
{
    ToneCurveChannel channel;
    channel.points = {{400, -20}, {-30, 300}, {128, 1e300}};
    channel.rebuildTable();
    ASSERT_EQ(channel.points.size(), 3u);
    EXPECT_EQ(channel.points[0].x, 0.0);
    EXPECT_EQ(channel.points[0].y, 255.0);
    EXPECT_EQ(channel.points[2].x, 255.0);
    EXPECT_EQ(channel.points[2].y, 0.0);
    for (double v : channel.table) {
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 255.0);
    }
    channel.points = {{5, 5}};
    channel.rebuildTable();
    EXPECT_EQ(channel.points.size(), 2u);
    EXPECT_EQ(channel.table[77], 77.0);
}

} // namespace
