#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/image/image32.h"
#include "engine/paint/brush_info.h"
#include "engine/uiview/brush_list_view.h"
#include "tests/engine/uiview/uiview_test_support.h"

namespace {

using tolv::BrushListAction;
using tolv::BrushListView;

constexpr uint32_t listGround = 0xff202020u;

tolv::TBrushInfo namedBrush(const std::u16string& name, int32_t group)
{
    tolv::TBrushInfo brush;
    brush.name = name;
    brush.group = group;
    return brush;
}

// Brushes b0..b(n-1) with the given groups, in a view 200 x 400 device pixels at the ratio.
struct ListFixture {
    explicit ListFixture(const std::vector<int32_t>& groups, int32_t groupCount = 0, double ratio = 1.0)
    {
        ensureViewTestApplication();
        for (size_t i = 0; i < groups.size(); ++i)
            brushes.push_back(namedBrush(u"b" + std::u16string(1, char16_t(u'0' + i)), groups[i]));
        view.attach(&bar, 0, &brushes);
        for (int32_t g = 0; g < groupCount; ++g)
            view.groups().push_back({true, u"G" + std::u16string(1, char16_t(u'0' + g))});
        view.setBackgroundColor(listGround);
        view.resize(200, 400, ratio);
    }

    std::u16string order() const
    {
        std::u16string out;
        for (const tolv::TBrushInfo& b : brushes)
            out += b.name.substr(1);
        return out;
    }

    FakeListScroll bar;
    std::vector<tolv::TBrushInfo> brushes;
    BrushListView view;
};

} // namespace

TEST(BrushListView, EmptyListDrawsOnlyTheGround)
{
    ListFixture f({});
    f.view.render(nullptr);
    uint32_t colour = 0;
    EXPECT_TRUE(f.view.isUniform(colour));
    EXPECT_EQ(colour, listGround);
    const tolv::BrushListResult res = f.view.mousePress(10, 10, BrushListView::primaryButton);
    EXPECT_EQ(res.kind, BrushListAction::none);
    EXPECT_EQ(res.index, 0);
    EXPECT_EQ(f.view.rowOfActive(), 0);
    EXPECT_EQ(f.bar.maximum, 0);
}

TEST(BrushListView, RowsInDisplayOrder)
{
    // Group 1 is closed; brush 4 names no group and has no row.
    ListFixture f({-1, 0, 1, 0, 7, -1}, 2);
    f.view.groups()[1].open = false;
    // Rows of 20 pixels: G0, b1, b3, G1, b0, b5.
    struct Case {
        int32_t y;
        int32_t index;
        bool isGroup;
    };
    const Case cases[] = {{0, 0, true},   {19, 0, true},   {20, 1, false},   {45, 3, false}, {60, 1, true},
                          {80, 0, false}, {119, 5, false}, {120, -1, false}, {-1, -1, false}};
    for (const Case& c : cases) {
        const BrushListView::Hit hit = f.view.hitTest(c.y);
        EXPECT_EQ(hit.index, c.index) << c.y;
        EXPECT_EQ(hit.isGroup, c.isGroup) << c.y;
    }
    EXPECT_EQ(f.view.rowCount(), 6);
    EXPECT_EQ(f.view.brushesOfGroup(0), (std::vector<int32_t>{1, 3}));
    // Scrolled by 25 device pixels, the rows move up with it.
    f.bar.position = 25;
    EXPECT_EQ(f.view.hitTest(0).index, 1);
    f.bar.position = 0;

    // The active brush's row, or its closed group's header.
    f.view.setActive(2);
    EXPECT_EQ(f.view.rowOfActive(), 3);
    f.view.groups()[1].open = true;
    EXPECT_EQ(f.view.rowOfActive(), 4);
    f.view.setActive(6);
    EXPECT_EQ(f.view.activeBrush(), -1);
    EXPECT_EQ(f.view.rowOfActive(), 0);

    // The scroll range: 7 rows of 20 in a page of 100.
    f.view.resize(200, 100, 1.0);
    EXPECT_EQ(f.bar.maximum, 40);
    EXPECT_EQ(f.bar.pageStep, 100);
    EXPECT_EQ(f.bar.singleStep, 20);
}

TEST(BrushListView, HeaderPressesToggleOnlyGroupsWithMembers)
{
    ListFixture f({1}, 2);
    struct Case {
        int32_t y;
        int32_t button;
        bool open0;
        bool open1;
    };
    // G0 at row 0 is empty, G1 at row 1 holds b0.
    const Case cases[] = {
        {5, BrushListView::primaryButton, true, true},
        {25, BrushListView::secondaryButton, true, true},
        {25, BrushListView::primaryButton, true, false},
        {25, BrushListView::primaryButton, true, true},
    };
    for (const Case& c : cases) {
        const tolv::BrushListResult res = f.view.mousePress(10, c.y, c.button);
        f.view.mouseRelease(10, c.y);
        EXPECT_EQ(res.kind, BrushListAction::none);
        EXPECT_EQ(f.view.groups()[0].open, c.open0) << c.y;
        EXPECT_EQ(f.view.groups()[1].open, c.open1) << c.y;
    }
}

TEST(BrushListView, HeaderTriangleShowsWhetherTheGroupHasMembers)
{
    // Header rows of 20: the triangle's centre (10, 10 + row top), radius 5, pointing right for a
    // closed group: corners (15, 10), (7.5, 14.33), (7.5, 5.67). Pixel (9, 10) lies wholly inside.
    ListFixture f({0}, 2);
    f.view.groups()[0].open = false;
    f.view.render(nullptr);
    EXPECT_EQ(f.view.getPixel(9, 10), 0xff000000u);
    // The empty group's triangle at opacity 32 over 0xdbdbdb: (219 x 223 + 1 ...) >> 8 = 0xbf.
    EXPECT_EQ(f.view.getPixel(9, 30), 0xffbfbfbfu);
    // An open group's triangle points down: corners (10, 15), (5.67, 7.5), (14.33, 7.5); the
    // pixel right of the closed one's tip, (15, 10), is header grey in both.
    EXPECT_EQ(f.view.getPixel(16, 30), 0xffdbdbdbu);
    EXPECT_EQ(f.view.getPixel(10, 25), 0xffdbdbdbu);
    // The frame closes each header: rows 0 .. 20 of the first.
    EXPECT_EQ(f.view.getPixel(100, 0), 0xff808080u);
    EXPECT_EQ(f.view.getPixel(100, 20), 0xff808080u);
}

TEST(BrushListView, PressMakesTheBrushActive)
{
    ListFixture f({-1, -1, -1});
    f.brushes[1].kind = tolv::kBrushScript;
    struct Case {
        int32_t y;
        int32_t button;
        BrushListAction kind;
        int32_t active;
    };
    const Case cases[] = {
        {25, BrushListView::primaryButton, BrushListAction::activated, 1},
        {25, BrushListView::primaryButton, BrushListAction::none, 1},
        {45, BrushListView::secondaryButton, BrushListAction::none, 1},
        {45, 4, BrushListAction::none, 1},
        {70, BrushListView::primaryButton, BrushListAction::none, 1},
    };
    for (const Case& c : cases) {
        const tolv::BrushListResult res = f.view.mousePress(10, c.y, c.button);
        EXPECT_EQ(res.kind, c.kind) << c.y;
        if (c.kind == BrushListAction::activated) {
            EXPECT_EQ(res.index, c.active);
        }
        EXPECT_EQ(f.view.isDragging(), c.button != 4 && c.y < 60) << c.y;
        f.view.mouseRelease(10, c.y);
        EXPECT_EQ(f.view.activeBrush(), c.active);
    }
    f.view.render(nullptr);
    // The active row is accent blue from its indent; its kind chip (14 pixels at (3, 23)) is the
    // script red; the other rows are grey.
    EXPECT_EQ(f.view.getPixel(195, 30), 0xff559cd1u);
    EXPECT_EQ(f.view.getPixel(8, 28), 0xffff3a3au);
    EXPECT_EQ(f.view.getPixel(195, 10), 0xff5c5c5cu);
}

TEST(BrushListView, DragMovesTheBrushIntoTheTargetsPlaceAndGroup)
{
    // Rows: G0, b0, b1, b2, G1, b3, b4, b5; brush 5 at y 140..159, brush 2 at y 60..79.
    ListFixture f({0, 0, 0, 1, 1, 1}, 2);
    tolv::BrushListResult res = f.view.mousePress(50, 150, BrushListView::primaryButton);
    EXPECT_EQ(res.kind, BrushListAction::activated);
    EXPECT_EQ(res.index, 5);
    f.view.mouseMove(50, 110);
    f.view.mouseMove(50, 70);
    res = f.view.mouseRelease(50, 70);
    EXPECT_EQ(res.kind, BrushListAction::activated);
    EXPECT_EQ(res.index, 2);
    EXPECT_EQ(f.order(), u"015234");
    EXPECT_EQ(f.brushes[2].group, 0);
    EXPECT_EQ(f.brushes[3].group, 0);
    EXPECT_EQ(f.brushes[5].group, 1);
    EXPECT_EQ(f.view.activeBrush(), 2);
    EXPECT_FALSE(f.view.isDragging());

    // Downwards: b0 (row 1) onto b4 (row 7, y 140..159), which is now the brush at index 5.
    f.view.mousePress(50, 25, BrushListView::primaryButton);
    f.view.mouseMove(50, 145);
    res = f.view.mouseRelease(50, 145);
    EXPECT_EQ(res.index, 5);
    EXPECT_EQ(f.order(), u"152340");
    EXPECT_EQ(f.brushes[5].group, 1);
}

TEST(BrushListView, DropOnAClosedHeaderJoinsAndOpensTheGroup)
{
    ListFixture f({0, 1, 1}, 2);
    f.view.groups()[1].open = false;
    // Rows: G0, b0, G1 (closed).
    f.view.mousePress(50, 25, BrushListView::primaryButton);
    f.view.mouseMove(50, 45);
    const tolv::BrushListResult res = f.view.mouseRelease(50, 45);
    EXPECT_EQ(res.kind, BrushListAction::none);
    EXPECT_EQ(f.order(), u"012");
    EXPECT_EQ(f.brushes[0].group, 1);
    EXPECT_TRUE(f.view.groups()[1].open);
}

TEST(BrushListView, ShortMovesAreClicks)
{
    // The drag starts beyond int(20 x 0.65) = 13 pixels of vertical travel, summed both ways.
    struct Case {
        int32_t press;
        std::vector<int32_t> moves;
        const char16_t* order;
    };
    // Rows of 20: brush 1 at y 20..39, brush 2 at 40..59.
    const Case cases[] = {
        {35, {45}, u"0123"},
        {35, {48}, u"0123"},
        {35, {49}, u"0213"},
        {25, {38, 45}, u"0213"},
        {25, {45, 40, 35, 45}, u"0213"},
    };
    for (const Case& c : cases) {
        ListFixture f({-1, -1, -1, -1});
        f.view.mousePress(50, c.press, BrushListView::primaryButton);
        for (const int32_t y : c.moves)
            f.view.mouseMove(50, y);
        f.view.mouseRelease(50, c.moves.back());
        EXPECT_EQ(f.order(), std::u16string(c.order)) << c.press << " " << c.moves.back();
    }
    // A drop on the source's own row moves nothing.
    ListFixture f({-1, -1, -1});
    f.view.mousePress(50, 25, BrushListView::primaryButton);
    f.view.mouseMove(50, 70);
    f.view.mouseMove(50, 30);
    const tolv::BrushListResult res = f.view.mouseRelease(50, 30);
    EXPECT_EQ(res.kind, BrushListAction::none);
    EXPECT_EQ(f.order(), u"012");
}

TEST(BrushListView, ReleaseOverTheGearColumn)
{
    ListFixture f({-1, -1});
    tolv::CImage32 gear(12, 12);
    gear.fill(0xffffffffu);
    f.view.setGearIcon(&gear);
    // 200 - 12 - 4 = 184.
    EXPECT_EQ(f.view.gearX(), 184);
    f.view.mousePress(190, 5, BrushListView::primaryButton);
    EXPECT_EQ(f.view.mouseRelease(190, 5).kind, BrushListAction::gear);
    f.view.mousePress(183, 25, BrushListView::primaryButton);
    const tolv::BrushListResult res = f.view.mouseRelease(183, 25);
    EXPECT_EQ(res.kind, BrushListAction::none);
    f.view.mouseMove(190, 25);
    f.view.render(nullptr);
    // On the active row the gear is opaque under the pointer: white at (184, 20 + 10 - 6 + 1).
    EXPECT_EQ(f.view.getPixel(185, 26), 0xffffffffu);
}

TEST(BrushListView, MetricsFollowThePixelRatio)
{
    ListFixture f({-1}, 0, 1.5);
    EXPECT_EQ(f.view.rowHeight(), 30);
    EXPECT_EQ(f.view.indent(), 30);
    EXPECT_EQ(f.view.fontPixelSize(), 18);
    f.view.render(nullptr);
    // The row and its frame reach y = 30; the ground starts below.
    EXPECT_EQ(f.view.getPixel(150, 30), 0xff808080u);
    EXPECT_EQ(f.view.getPixel(150, 31), listGround);
    EXPECT_EQ(f.view.hitTest(29).index, 0);
    EXPECT_EQ(f.view.hitTest(30).index, -1);
}

TEST(BrushListViewDrag, FeedbackVeilsTheListAndFramesTheDropRow)
{
    // Rows of 20: b0, b1, b2, all without a group. Brush 0 is dragged over brush 2.
    ListFixture f({-1, -1, -1});
    f.view.mousePress(50, 5, BrushListView::primaryButton);
    f.view.mouseMove(50, 8);
    f.view.render(nullptr);
    // Over its own row and not yet moved far enough, the list is drawn as it is.
    EXPECT_EQ(f.view.getPixel(100, 100), listGround);
    f.view.mouseMove(50, 45);
    f.view.render(nullptr);
    // White at 128 over 0x202020: (32 x 127 + 255 x 128 + 1 ...) >> 8 = 0x8f.
    EXPECT_EQ(f.view.getPixel(100, 100), 0xff8f8f8fu);
    // The source row, active, at the target row's top, framed twice in blue.
    EXPECT_EQ(f.view.getPixel(100, 40), 0xff0000ffu);
    EXPECT_EQ(f.view.getPixel(100, 41), 0xff0000ffu);
    EXPECT_EQ(f.view.getPixel(195, 50), 0xff559cd1u);
    f.view.mouseRelease(50, 45);
    f.view.render(nullptr);
    EXPECT_EQ(f.view.getPixel(100, 100), listGround);
}
