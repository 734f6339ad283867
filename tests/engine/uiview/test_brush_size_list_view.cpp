#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/uiview/brush_size_list_view.h"
#include "tests/engine/uiview/uiview_test_support.h"

namespace {

constexpr uint32_t sizeGround = 0xff4a4747u;
constexpr uint32_t sizeCell = 0xff5c5c5cu;
constexpr uint32_t sizeInk = 0xfff0f0f0u;

} // namespace

TEST(BrushSizeListView, GridAtRatioOne)
{
    ensureViewTestApplication();
    FakeListScroll bar;
    tolv::BrushSizeListView view;
    view.setScrollBar(&bar);
    const std::vector<double> sizes(12, 10.0);
    view.resize(sizes, 200, 300, 1.0);
    EXPECT_EQ(view.cellWidth(), 40);
    EXPECT_EQ(view.cellHeight(), 50);
    EXPECT_EQ(view.columns(), 5);
    EXPECT_EQ(view.rows(), 3);
    view.resize(sizes, 30, 300, 1.0);
    EXPECT_EQ(view.columns(), 1);
    EXPECT_EQ(view.rows(), 12);
    view.resize(sizes, 200, 300, 2.0);
    EXPECT_EQ(view.cellWidth(), 80);
    EXPECT_EQ(view.columns(), 2);

    // The scroll bar counts logical pixels: 30 of them are 60 device pixels at ratio 2.
    bar.position = 30;
    EXPECT_EQ(view.scrollOffset(), 60);
    struct Case {
        int32_t x;
        int32_t y;
        int32_t hover;
    };
    // Cells of 80 x 100 device pixels, two a row, 60 pixels scrolled.
    const Case cases[] = {{0, 0, 0},     {90, 39, 1},  {90, 40, 3}, {159, 150, 5},
                          {160, 10, -1}, {-1, 10, -1}, {10, -1, -1}};
    for (const Case& c : cases) {
        view.hitTest(c.x, c.y);
        EXPECT_EQ(view.hover(), c.hover) << c.x << "," << c.y;
    }
    view.setHover(5);
    EXPECT_FALSE(view.hitTest(90, 200));
    EXPECT_TRUE(view.hitTest(0, 240));
}

TEST(BrushSizeListView, DiscsAreCappedToTheCell)
{
    ensureViewTestApplication();
    tolv::BrushSizeListView view;
    // Every cell's disc sits at (20, 20) of the cell; the largest radius is int(50 x 0.25) = 12.
    const std::vector<double> sizes = {24, 30, 1000, 3};
    view.resize(sizes, 200, 100, 1.0);
    view.render(nullptr, sizes);
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t x0 = k * 40;
        // Pixel (30, 20) of the cell has all four corners within 12 of the centre; (32, 20) has
        // none (its nearest corner is 12 away, not closer).
        EXPECT_EQ(view.getPixel(x0 + 30, 20), sizeInk) << k;
        EXPECT_EQ(view.getPixel(x0 + 32, 20), sizeCell) << k;
    }
    // Size 3: radius 1.5, sampled 5 x 5 in every pixel against trunc(5 x 1.5)^2 = 49. Pixel (20, 20)
    // has every sample inside; (21, 20) has 5 + 4 of 25, coverage 91, and 0xf0 over 0x5c at 91
    // gives 0x90; (22, 20) none.
    EXPECT_EQ(view.getPixel(120 + 20, 20), sizeInk);
    EXPECT_EQ(view.getPixel(120 + 21, 20), 0xff909090u);
    EXPECT_EQ(view.getPixel(120 + 22, 20), sizeCell);
    // The cell is inset by a pixel; beyond the last size only the ground.
    EXPECT_EQ(view.getPixel(40, 20), sizeGround);
    EXPECT_EQ(view.getPixel(170, 20), sizeGround);
}

TEST(BrushSizeListView, HoverShowsHalfOrFullAccent)
{
    ensureViewTestApplication();
    tolv::BrushSizeListView view;
    const std::vector<double> sizes(12, 1.0);
    view.resize(sizes, 200, 200, 1.0);
    struct Case {
        int32_t x;
        int32_t y;
        bool pressed;
        int32_t probeX;
        int32_t probeY;
        uint32_t colour;
    };
    // 0x559cd1 over 0x5c5c5c at 127: 0x58, 0x7b, 0x96. Hovering index 14, past the 12 sizes,
    // draws nothing there.
    const Case cases[] = {
        {45, 10, false, 41, 1, 0xff587b96u},
        {45, 10, true, 41, 1, 0xff559cd1u},
        {170, 110, false, 161, 101, sizeGround},
        {170, 110, true, 161, 101, sizeGround},
    };
    for (const Case& c : cases) {
        view.hitTest(c.x, c.y);
        view.setPressed(c.pressed);
        view.render(nullptr, sizes);
        EXPECT_EQ(view.getPixel(c.probeX, c.probeY), c.colour) << c.x << "," << c.y << " " << c.pressed;
        EXPECT_EQ(view.getPixel(1, 1), sizeCell);
    }
}

TEST(BrushSizeListView, Labels)
{
    struct Case {
        double size;
        const char16_t* text;
    };
    const Case cases[] = {{0.7, u"0.7"}, {2, u"2"}, {2.5, u"2.5"}, {150.5, u"150"}, {99.5, u"99.5"}, {1000, u"1000"}};
    for (const Case& c : cases)
        EXPECT_EQ(tolv::brushSizeLabel(c.size), std::u16string(c.text)) << c.size;
}
