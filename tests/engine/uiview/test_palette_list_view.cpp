#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/uiview/palette_list_view.h"
#include "tests/engine/uiview/uiview_test_support.h"

namespace {

using tolv::CMangaPalette;
using tolv::PaletteListAction;
using tolv::PaletteListView;

constexpr uint32_t paletteTestBackground = 0xff4a4747;

std::vector<CMangaPalette> paletteEntries(int32_t count)
{
    std::vector<CMangaPalette> entries;
    for (int32_t i = 0; i < count; ++i)
        entries.push_back({0xff000000u | uint32_t(i + 1) * 0x101010u, u"c"});
    return entries;
}

std::vector<uint32_t> paletteColours(const std::vector<CMangaPalette>& entries)
{
    std::vector<uint32_t> colours;
    for (const CMangaPalette& e : entries)
        colours.push_back(e.color);
    return colours;
}

// A view over the entries in an image w x 40 at ratio 1, painted once so its layout is known.
struct PaletteFixture {
    explicit PaletteFixture(int32_t count, int32_t w = 100) : entries(paletteEntries(count))
    {
        ensureViewTestApplication();
        view.attach(&bar, 0, &entries);
        view.resize(w, 40, 1.0);
        view.render(nullptr, nullptr);
    }

    // The centre of entry i's cell (s = 14, 7 columns at width 100).
    int32_t cx(int32_t i) const { return (i % view.columns()) * 14 + 7; }
    int32_t cy(int32_t i) const { return (i / view.columns()) * 14 + 7; }

    std::vector<CMangaPalette> entries;
    FakeListScroll bar;
    PaletteListView view;
};

TEST(PaletteListView, LaysOutRowsAsWideAsTheImage)
{
    PaletteFixture f(10);
    EXPECT_EQ(f.view.cellSize(), 14);
    EXPECT_EQ(f.view.columns(), 7); // the seventh cell ends at 98, an eighth would end at 112
    EXPECT_EQ(f.view.rows(), 2);
    EXPECT_EQ(f.view.indexAt(97, 0), 6);
    EXPECT_EQ(f.view.indexAt(98, 0), -1);
    EXPECT_EQ(f.view.indexAt(14 * 2 + 1, 14), 9);
    EXPECT_EQ(f.view.indexAt(14 * 3 + 1, 14), -1); // past the last entry
    // The cells: frame, colour inside, on the background.
    EXPECT_EQ(f.view.image().getPixel(14 + 5, 5), f.entries[1].color);
    EXPECT_EQ(f.view.image().getPixel(99, 5), paletteTestBackground);
    // The scroll range follows the rows found: 2 x 14 against a page of 40.
    f.view.resize(100, 20, 1.0);
    EXPECT_EQ(f.bar.maximum, 8);
    EXPECT_EQ(f.bar.singleStep, 14);

    // Every cell size constant follows the ratio, truncated.
    PaletteFixture wide(10, 200);
    wide.view.resize(200, 40, 1.5);
    EXPECT_EQ(wide.view.cellSize(), 21);
}

TEST(PaletteListView, EmptyListPaintsOnlyTheBackground)
{
    PaletteFixture f(0);
    for (int32_t y = 0; y < 40; y += 7)
        for (int32_t x = 0; x < 100; x += 7)
            ASSERT_EQ(f.view.image().getPixel(x, y), paletteTestBackground) << x << "," << y;
    EXPECT_EQ(f.view.mousePress(5, 5, PaletteListView::buttonLeft).kind, PaletteListAction::none);
    f.view.mouseMove(5, 5);
    EXPECT_EQ(f.view.mouseRelease(5, 5).kind, PaletteListAction::none);
}

TEST(PaletteListView, DraggingTheFirstOntoTheFourthReordersAndSelects)
{
    PaletteFixture f(10);
    const std::vector<uint32_t> before = paletteColours(f.entries);
    const PaletteListAction press = f.view.mousePress(f.cx(0), f.cy(0), PaletteListView::buttonLeft);
    EXPECT_EQ(press.kind, PaletteListAction::select);
    EXPECT_EQ(press.index, 0);
    f.view.mouseMove(f.cx(3), f.cy(3));

    // While dragging over another cell the grid is dimmed and a blue-framed ghost of the dragged
    // colour sits on the hovered cell.
    f.view.render(nullptr, nullptr);
    const tolv::CImageView& image = f.view.image();
    EXPECT_EQ(image.getPixel(3 * 14, 0), 0xff0000ffu);
    EXPECT_EQ(image.getPixel(3 * 14 + 5, 5), before[0]);
    EXPECT_NE(image.getPixel(99, 39), paletteTestBackground); // dimmed towards white
    EXPECT_GT(image.getPixel(99, 39) & 0xff, paletteTestBackground & 0xff);

    const PaletteListAction release = f.view.mouseRelease(f.cx(3), f.cy(3));
    EXPECT_EQ(release.kind, PaletteListAction::select);
    EXPECT_EQ(release.index, 3);
    const std::vector<uint32_t> expected = {before[1], before[2], before[3], before[0], before[4],
                                            before[5], before[6], before[7], before[8], before[9]};
    EXPECT_EQ(paletteColours(f.entries), expected);
    EXPECT_FALSE(f.view.pressed());

    // And back: the fourth onto the first.
    f.view.mousePress(f.cx(3), f.cy(3), PaletteListView::buttonLeft);
    f.view.mouseMove(f.cx(0), f.cy(0));
    f.view.mouseRelease(f.cx(0), f.cy(0));
    EXPECT_EQ(paletteColours(f.entries), before);
}

TEST(PaletteListView, RightClickOnOneEntryAsksForItsMenuAcrossTwoMoves)
{
    PaletteFixture f(10);
    const std::vector<uint32_t> before = paletteColours(f.entries);
    EXPECT_EQ(f.view.mousePress(f.cx(2), f.cy(2), PaletteListView::buttonRight).kind, PaletteListAction::none);
    f.view.mouseMove(f.cx(2), f.cy(2));
    const PaletteListAction click = f.view.mouseRelease(f.cx(2), f.cy(2));
    EXPECT_EQ(click.kind, PaletteListAction::rightClick);
    EXPECT_EQ(click.clickedIndex, 2);
    EXPECT_EQ(paletteColours(f.entries), before);

    f.view.mousePress(f.cx(2), f.cy(2), PaletteListView::buttonRight);
    f.view.mouseMove(f.cx(8), f.cy(8));
    const PaletteListAction move = f.view.mouseRelease(f.cx(8), f.cy(8));
    EXPECT_EQ(move.kind, PaletteListAction::select);
    EXPECT_EQ(move.index, 8);
    EXPECT_EQ(f.entries[8].color, before[2]);
    EXPECT_EQ(f.entries[2].color, before[3]);

    // A release without a press on an entry does nothing.
    f.view.mouseMove(f.cx(1), f.cy(1));
    EXPECT_EQ(f.view.mouseRelease(f.cx(1), f.cy(1)).kind, PaletteListAction::none);
}

TEST(PaletteListView, CurrentAndHoverAreOutlinedInRed)
{
    PaletteFixture f(10);
    f.view.setCurrent(4);
    f.view.setCurrent(10); // outside: unchanged
    EXPECT_EQ(f.view.current(), 4);
    f.view.mouseMove(f.cx(1), f.cy(1));
    f.view.render(nullptr, nullptr);
    const uint32_t current = f.view.image().getPixel(4 * 14, 0);
    const uint32_t hover = f.view.image().getPixel(14, 0);
    EXPECT_GT((current >> 16) & 0xff, (hover >> 16) & 0xff); // 196 over 128
    EXPECT_GT((hover >> 16) & 0xff, (f.view.image().getPixel(0, 0) >> 16) & 0xff);
    f.view.clearSelection();
    EXPECT_EQ(f.view.current(), -1);
    EXPECT_EQ(f.view.hover(), -1);
}

} // namespace

namespace {

TEST(PaletteListView, ALockedPaletteKeepsItsOrderAndShowsNoGhost)
{
    PaletteFixture f(10);
    f.view.locked = true;
    const std::vector<uint32_t> before = paletteColours(f.entries);
    EXPECT_EQ(f.view.mousePress(f.cx(0), f.cy(0), PaletteListView::buttonLeft).kind, PaletteListAction::select);
    f.view.mouseMove(f.cx(3), f.cy(3));
    f.view.render(nullptr, nullptr);
    // The fourth cell shows its own colour, undimmed, with the hover frame only.
    EXPECT_EQ(f.view.image().getPixel(3 * 14 + 5, 5), before[3]);
    EXPECT_EQ(f.view.image().getPixel(99, 39), paletteTestBackground);
    EXPECT_EQ(f.view.mouseRelease(f.cx(3), f.cy(3)).kind, PaletteListAction::none);
    EXPECT_EQ(paletteColours(f.entries), before);
    // The right button's menu still works.
    f.view.mousePress(f.cx(2), f.cy(2), PaletteListView::buttonRight);
    f.view.mouseMove(f.cx(2), f.cy(2));
    EXPECT_EQ(f.view.mouseRelease(f.cx(2), f.cy(2)).kind, PaletteListAction::rightClick);
}

} // namespace
