#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <vector>

#include "engine/colour/gradient_draw.h"
#include "engine/paint/gradient_bar_view.h"
#include "engine/paint/gradient_preview.h"
#include "engine/paint/redud_state.h"

namespace {

constexpr uint32_t kBarRed = 0xffff0000u;
constexpr uint32_t kBarGreen = 0xff00ff00u;
constexpr uint32_t kBarBackground = 0xff123456u;
constexpr uint32_t kBarBlack = 0xff000000u;
constexpr uint32_t kBarWhite = 0xffffffffu;
constexpr uint32_t kBarAccent = 0xff2f75a8u;

// One red anchor at each position.
void barGradient(tolv::TGradient& gradient, const std::vector<double>& positions, uint32_t colour = kBarRed)
{
    for (double pos : positions)
        gradient.addColorAnchor(colour, 1.0, 1, pos);
}

int32_t barIndexOf(const tolv::TGradient& gradient, const tolv::TGradientAnchor* anchor)
{
    for (int32_t i = 0; i < gradient.anchorCount(); ++i)
        if (gradient.anchorAt(i) == anchor)
            return i;
    return -1;
}

// A view of 60 x 10 at ratio 1: margins of 10, a strip of 40, anchors at 0, 0.5 and 1 with their
// markers at view columns 10, 30 and 49 (the gradient holds a later end at 0.9999, and
// trunc(40 x 0.9999) = 39), row 5.
struct BarFixture {
    tolv::CGradientBarView view;
    tolv::TGradient gradient;
    tolv::CMangaRedudState state;
    BarFixture(const std::vector<double>& positions = {0.0, 0.5, 1.0})
    {
        EXPECT_TRUE(view.resize(60, 10, 1.0));
        barGradient(gradient, positions);
    }
};

TEST(GradientBarView, HitTestPicksTheNearerMarkerWithinSevenPixels)
{
    BarFixture bar;
    struct Case {
        int32_t x, y, anchor;
    };
    const Case cases[] = {
        {10, 5, 0},   // on the first marker
        {9, 5, -1},   // left of the first marker hits nothing
        {17, 5, 0},   // 7 right of it, 13 left of the middle one
        {18, 5, -1},  // 8 from the nearer
        {20, 5, -1},  // a tie at 10 goes to the left one, too far
        {23, 5, 1},   // 7 left of the middle one
        {30, 0, 1},   // 5 above the middle
        {30, 12, 1},  // 7 below
        {31, 12, -1}, // sqrt(1 + 49) > 7
        {48, 5, 2},   // just left of the last marker
        {49, 5, -1},  // on or right of the last marker hits nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(barIndexOf(bar.gradient, bar.view.hitTest(bar.gradient, c.x, c.y)), c.anchor);
        tolv::TGradientAnchor* hit = nullptr;
        EXPECT_EQ(bar.view.hitTestMovable(bar.gradient, c.x, c.y, hit), c.anchor == 1);
        EXPECT_EQ(barIndexOf(bar.gradient, hit), c.anchor);
    }
}

TEST(GradientBarView, MarginsFollowTheDeviceRatio)
{
    // Ratio 2: margins of 20, strip 80 wide and 20 high; the middle marker sits at 20 + 40.
    BarFixture bar;
    ASSERT_TRUE(bar.view.resize(120, 20, 2.0));
    EXPECT_EQ(bar.view.getStrip().width, 80);
    EXPECT_EQ(barIndexOf(bar.gradient, bar.view.hitTest(bar.gradient, 60, 10)), 1);
    EXPECT_EQ(bar.view.positionAt(60), 0.5);
    // Ratio 1.25: the strip starts at trunc(12.5) = 12 and is 100 - 24 = 76 wide, while the
    // position of a column counts from 12.5.
    ASSERT_TRUE(bar.view.resize(100, 10, 1.25));
    EXPECT_EQ(bar.view.getStrip().width, 76);
    EXPECT_DOUBLE_EQ(bar.view.positionAt(50), 37.5 / 76);
    tolv::TRect bounds;
    bar.view.bounds(bounds);
    EXPECT_EQ(bounds, tolv::TRect(0, 0, 100, 10));
}

TEST(GradientBarView, DraggingMovesOnlyInnerAnchorsAndKeepsThemSorted)
{
    // Anchors at 0, 0.25 (column 20), 0.5 (column 30) and 1.
    BarFixture bar({0.0, 0.25, 0.5, 1.0});
    tolv::TGradientAnchor* quarter = bar.gradient.anchorAt(1);
    bar.view.beginDrag(bar.gradient, 20, 5);
    EXPECT_EQ(bar.view.getSelectedAnchor(), quarter);
    EXPECT_EQ(bar.view.getDragAnchor(), quarter);
    // Past its neighbour: (40 - 10) / 40 = 0.75, and it is still the one dragged.
    bar.view.drag(bar.gradient, 40, 5);
    EXPECT_EQ(quarter->pos, 0.75);
    EXPECT_EQ(bar.gradient.anchorAt(2), quarter);
    bar.view.drag(bar.gradient, 45, 9);
    EXPECT_EQ(quarter->pos, 0.875);
    bar.view.endDrag(bar.gradient, 45, 9);
    EXPECT_EQ(bar.view.getDragAnchor(), nullptr);
    EXPECT_EQ(bar.view.getSelectedAnchor(), quarter);

    // The first anchor is selected but not dragged.
    tolv::TGradientAnchor* first = bar.gradient.firstAnchor();
    bar.view.beginDrag(bar.gradient, 12, 5);
    EXPECT_EQ(bar.view.getSelectedAnchor(), first);
    EXPECT_EQ(bar.view.getDragAnchor(), nullptr);
    bar.view.drag(bar.gradient, 30, 5);
    EXPECT_EQ(first->pos, 0.0);
    EXPECT_EQ(bar.gradient.firstAnchor(), first);

    // A press on nothing (10 from the first marker and from the one at 0.5) clears the selection.
    bar.view.beginDrag(bar.gradient, 20, 5);
    EXPECT_EQ(bar.view.getSelectedAnchor(), nullptr);
}

TEST(GradientBarView, DraggedPositionsAreHeldToTheStrip)
{
    BarFixture bar;
    tolv::TGradientAnchor* middle = bar.gradient.anchorAt(1);
    bar.view.beginDrag(bar.gradient, 30, 5);
    bar.view.drag(bar.gradient, 35, 5);
    EXPECT_EQ(middle->pos, 0.625);
    bar.view.drag(bar.gradient, 500, 5);
    EXPECT_EQ(middle->pos, 1.0);
    // Once outside 0.0001..0.9999 the anchor no longer follows.
    bar.view.drag(bar.gradient, 30, 5);
    EXPECT_EQ(middle->pos, 1.0);
}

TEST(GradientBarView, BarShowsStripOnBackgroundAndMarkers)
{
    BarFixture bar;
    bar.view.setSelectedAnchor(bar.gradient.anchorAt(1));
    bar.view.renderBar(bar.state, bar.gradient, kBarBackground);
    // Markers: a = 4, b = 2; black squares of 9 and inner squares of 5 centred on row 5.
    struct Case {
        int32_t x, y;
        uint32_t colour;
    };
    const Case cases[] = {
        {0, 0, kBarBackground},  {9, 0, kBarBackground},  {10, 0, kBarRed},   {49, 0, kBarRed},
        {50, 0, kBarBackground}, {59, 9, kBarBackground}, {20, 5, kBarRed},   {5, 1, kBarBackground},
        {6, 1, kBarBlack},       {14, 9, kBarBlack},      {15, 9, kBarRed},   {7, 2, kBarBlack},
        {8, 3, kBarWhite},       {12, 7, kBarWhite},      {13, 7, kBarBlack}, {30, 5, kBarAccent},
        {28, 3, kBarAccent},     {27, 3, kBarBlack},      {51, 5, kBarWhite}, {53, 5, kBarBlack},
        {54, 5, kBarBackground},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(bar.view.getPixel(c.x, c.y) | 0xff000000u, c.colour);
    }

    // redud draws the same view onto the painter at the point given.
    QImage target(70, 12, QImage::Format_RGB32);
    target.fill(0);
    {
        QPainter painter(&target);
        bar.view.redud(&painter, bar.state, bar.gradient, kBarBackground, 3, 2);
    }
    EXPECT_EQ(target.pixel(3, 2), kBarBackground);
    EXPECT_EQ(target.pixel(33, 7), kBarAccent);
    EXPECT_EQ(target.pixel(2, 2), 0xff000000u);
}

TEST(GradientBarView, DoubleClickAddsAnAnchorOfTheStripColour)
{
    BarFixture bar({0.0, 1.0});
    bar.view.renderBar(bar.state, bar.gradient, kBarBackground);
    tolv::TGradientAnchor* added = bar.view.addAnchorAt(bar.gradient, 20, 5);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(bar.view.getSelectedAnchor(), added);
    EXPECT_EQ(added->pos, 0.25);
    EXPECT_EQ(added->color, kBarRed);
    EXPECT_EQ(added->colorType, 2);
    EXPECT_EQ(added->alpha, 1.0);
    EXPECT_EQ(added->type, 1);
    EXPECT_EQ(bar.gradient.anchorAt(1), added);
    // In the left margin the sampled point lies outside the strip: colour 0, and the gradient
    // keeps the new anchor inside its first one.
    tolv::TGradientAnchor* margin = bar.view.addAnchorAt(bar.gradient, 5, 5);
    ASSERT_NE(margin, nullptr);
    EXPECT_EQ(margin->color, 0u);
    EXPECT_EQ(margin->pos, 0.0001);
    EXPECT_EQ(bar.gradient.anchorCount(), 4);
}

TEST(GradientBarView, AViewNarrowerThanItsMarginsHasNoStripToEdit)
{
    BarFixture bar;
    bar.view.resize(15, 10, 1.0);
    EXPECT_EQ(bar.view.positionAt(12), 0.0);
    EXPECT_EQ(bar.view.addAnchorAt(bar.gradient, 12, 5), nullptr);
    EXPECT_EQ(bar.gradient.anchorCount(), 3);
    bar.view.renderBar(bar.state, bar.gradient, kBarBackground);
    EXPECT_EQ(bar.view.getPixel(0, 0) | 0xff000000u, kBarBackground);
}

TEST(GradientPreview, GeometryFollowsTheShapeAndRepeatMode)
{
    // On 100 x 20: radial from (20, 4) to (60, 16), linear with a repeat mode from (20, 10) to
    // (80, 10), linear clamped from (0, 10) to (100, 10); foreground black, background white.
    struct Case {
        int32_t kind, shape, repeat;
        double x0, y0, x1, y1;
    };
    const Case cases[] = {
        {0, 1, 0, 20, 4, 60, 16},  {2, 1, 2, 20, 4, 60, 16},  {0, 0, 1, 20, 10, 80, 10},
        {1, 0, 2, 20, 10, 80, 10}, {0, 0, 0, 0, 10, 100, 10}, {2, 0, 0, 0, 10, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.shape << " " << c.repeat);
        tolv::CMangaRedudState state;
        state.gradientColorMode = c.kind;
        state.gradientShape = c.shape;
        state.gradientEdgeMode = c.repeat;
        tolv::TGradient gradient;
        tolv::CImage32 image(100, 20);
        tolv::renderGradientPreview(image, state, gradient);
        tolv::CImage32 expected(100, 20);
        expected.fillChecker(0xffffffffu, 0xffd0d0d0u, 8);
        tolv::TGradientParam param;
        param.set(c.x0, c.y0, c.x1, c.y1, c.shape, c.repeat);
        ASSERT_TRUE(tolv::drawGradient(expected, nullptr, tolv::TRect(0, 0, 100, 20), 0, 0, param, 0xff000000u,
                                       0xffffffffu, c.kind, nullptr));
        EXPECT_TRUE(image.equals(expected));
    }
}

TEST(GradientPreview, AnchorGradientTakesItsShapeAndRepeatMode)
{
    tolv::CMangaRedudState state;
    state.gradientColorMode = 3;
    tolv::TGradient gradient;
    barGradient(gradient, {0.0, 1.0}, kBarGreen);
    gradient.setType(1);
    gradient.setWrap(2);
    tolv::CImage32 image(100, 20);
    tolv::renderGradientPreview(image, state, gradient);
    EXPECT_EQ(state.gradientShape, 1);
    EXPECT_EQ(state.gradientEdgeMode, 2);
    EXPECT_EQ(image.getPixel(0, 0), kBarGreen);
    EXPECT_EQ(image.getPixel(99, 19), kBarGreen);
}

} // namespace
