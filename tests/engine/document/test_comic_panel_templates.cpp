#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/comic_guide.h"
#include "engine/document/manga_layer.h"

namespace {

struct ComicPanel {
    int32_t left, top, right, bottom;
};

// A standard 18.0 x 27.0 cm inner frame on a page of 18.2 cm, the guide shown.
tolv::TComicGuide comicStandardGuide(bool spread, double spine)
{
    tolv::TComicGuide guide;
    guide.visible = 1;
    guide.spread = spread ? 1 : 0;
    guide.innerWidth = 18.0;
    guide.innerHeight = 27.0;
    guide.outerWidth = 18.2;
    guide.outerHeight = 27.5;
    guide.spineWidth = spine;
    return guide;
}

void comicSizeLayer(tolv::CMangaLayer& layer, int32_t w, int32_t h)
{
    ASSERT_TRUE(layer.image32.resize(w, h));
    layer.materials.resizeImage(w, h);
}

// Panels in placing order: the first placed is the last in the list.
std::vector<ComicPanel> comicPlacedPanels(const tolv::CMangaLayer& layer)
{
    std::vector<ComicPanel> panels;
    const tolv::CMangaMaterialList& list = layer.materials.list;
    for (int32_t i = list.count() - 1; i >= 0; --i) {
        const tolv::TMaterialPlacement& p = list.at(i)->placement;
        panels.push_back({int32_t(p.x0), int32_t(p.y0), int32_t(p.x1), int32_t(p.y1)});
    }
    return panels;
}

// Every column crossed with every row, column by column, top row first.
std::vector<ComicPanel> comicGrid(const std::vector<int32_t>& columnStarts, int32_t columnWidth,
                                  const std::vector<std::pair<int32_t, int32_t>>& rows)
{
    std::vector<ComicPanel> panels;
    for (int32_t x : columnStarts)
        for (const auto& row : rows)
            panels.push_back({x, row.first, x + columnWidth, row.second});
    return panels;
}

// At 600 dpi a centimetre is 236.2205 pixels: a column of 8.5 cm is round(2007.874) = 2008.
// A layer of 6496 rows puts the 27 cm frame (6377.953) at round(59.024) = 59.
// Four rows: height round(1488.189) = 1488, pitch round(1629.921) = 1630.
// Five rows: strip round(425.197) = 425, first row at round(543.307) = 543 below the top,
// height round(1370.079) = 1370, pitch round(1488.189) = 1488.
const std::vector<std::pair<int32_t, int32_t>> comicFourRows{{59, 1547}, {1689, 3177}, {3319, 4807}, {4949, 6437}};
const std::vector<std::pair<int32_t, int32_t>> comicFiveRows{
    {59, 484}, {602, 1972}, {2090, 3460}, {3578, 4948}, {5066, 6436}};

TEST(ComicPanelTemplates, PanelRectanglesOfBothLayoutsOnPageAndSpread)
{
    struct Case {
        const char* name;
        bool spread;
        double spine;
        int32_t width;
        bool fiveRows;
        std::vector<int32_t> columns;
    };
    // Single page 4299 wide: m = (4299 - 4251.969) / 2 = 23.516, columns at 24 and
    // round(4299 - 23.516 - 2008) = 2267.
    // Spread 8834 wide with a 1 cm spine: the block is 18.2 + 18 + 1 = 37.2 cm = 8787.402, so
    // m = 23.299; columns at 23, round(2008 + 23.299 + 236.220) = 2268,
    // round(8834 - 23.299 - 4016 - 236.220) = 4558 and round(8834 - 23.299 - 2008) = 6803.
    const Case cases[] = {
        {"single four rows", false, 0.0, 4299, false, {24, 2267}},
        {"single five rows", false, 0.0, 4299, true, {24, 2267}},
        {"spread four rows", true, 1.0, 8834, false, {23, 2268, 4558, 6803}},
        {"spread five rows", true, 1.0, 8834, true, {23, 2268, 4558, 6803}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::CMangaLayer layer;
        comicSizeLayer(layer, c.width, 6496);
        const tolv::TComicGuide guide = comicStandardGuide(c.spread, c.spine);
        if (c.fiveRows)
            layer.drawComicGuides5(guide, 16, 600);
        else
            layer.drawComicGuides(guide, 16, 600);
        const std::vector<ComicPanel> expected = comicGrid(c.columns, 2008, c.fiveRows ? comicFiveRows : comicFourRows);
        const std::vector<ComicPanel> placed = comicPlacedPanels(layer);
        ASSERT_EQ(placed.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(placed[i].left, expected[i].left);
            EXPECT_EQ(placed[i].top, expected[i].top);
            EXPECT_EQ(placed[i].right, expected[i].right);
            EXPECT_EQ(placed[i].bottom, expected[i].bottom);
        }
    }
}

TEST(ComicPanelTemplates, PanelsAreBlackRectangleFramesOfTheGivenWidthAndRendered)
{
    tolv::CMangaLayer layer;
    comicSizeLayer(layer, 4299, 6496);
    layer.drawComicGuides(comicStandardGuide(false, 0.0), 7, 600);
    const tolv::CMangaMaterialList& list = layer.materials.list;
    ASSERT_EQ(list.count(), 8);
    for (int32_t i = 0; i < list.count(); ++i) {
        const tolv::CMangaMaterial& material = *list.at(i);
        EXPECT_EQ(material.type, uint32_t(tolv::CMangaMaterial::typeRectFrame));
        EXPECT_EQ(material.placement.width, 7);
        EXPECT_EQ(material.placement.colour, 0xff000000u);
        EXPECT_EQ(material.placement.scaleX, 1.0);
        EXPECT_EQ(material.placement.x, 0.0);
        EXPECT_TRUE(material.placement.points.empty());
    }
    // The first panel (24, 59)-(2032, 1547) is drawn: its edge is black, its middle empty.
    EXPECT_EQ(layer.materials.image.getPixel32(24, 59), 0xff000000u);
    EXPECT_EQ(layer.materials.image.getPixel32(26, 800), 0xff000000u);
    EXPECT_EQ(layer.materials.image.getPixel32(1000, 800), 0u);
}

TEST(ComicPanelTemplates, OnlyAVisibleStandardInnerFrameGetsPanels)
{
    struct Case {
        const char* name;
        bool visible;
        double innerWidth;
        double innerHeight;
        int32_t expected;
    };
    // The size test rounds to millimetres: 17.96 and 27.04 still count as 18.0 and 27.0.
    const Case cases[] = {
        {"standard", true, 18.0, 27.0, 8},
        {"hidden", false, 18.0, 27.0, 0},
        {"one millimetre short", true, 18.0, 26.9, 0},
        {"wider", true, 18.1, 27.0, 0},
        {"within rounding", true, 17.96, 27.04, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tolv::TComicGuide guide = comicStandardGuide(false, 0.0);
        guide.visible = c.visible ? 1 : 0;
        guide.innerWidth = c.innerWidth;
        guide.innerHeight = c.innerHeight;
        tolv::CMangaLayer layer;
        comicSizeLayer(layer, 500, 700);
        layer.drawComicGuides(guide, 4, 50);
        EXPECT_EQ(layer.materials.list.count(), c.expected);
        tolv::CMangaLayer layer5;
        comicSizeLayer(layer5, 500, 700);
        layer5.drawComicGuides5(guide, 4, 50);
        EXPECT_EQ(layer5.materials.list.count(), c.expected / 4 * 5);
    }
}

} // namespace
