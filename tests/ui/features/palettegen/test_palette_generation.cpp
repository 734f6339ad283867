/*
 * Checks palette generation at two levels: plain functions that turn a base colour and a JSON
 * settings object into hues and cells, and a shown widget driven by simulated mouse events.
 * Settings go through TPaletteGridSettings::fromJson, then paletteColumnHue or generatePaletteGrid
 * gives numbers to compare. In the widget tests a click sets the engine's foreground colour and a
 * double click also reaches a WidgetPalette through a signal. That foreground colour lives in the
 * engine singleton, so the fixture saves it and puts it back.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "tests/support/ui_test_application.h"
#include "ui/features/palettegen/palette_grid.h"
#include "ui/features/palettegen/widget_generated_palette.h"
#include "ui/panels/widget_palette.h"

namespace {

// The settings dialog's defaults: 13 columns 10 degrees apart, 10 rows keeping the saturation and
// stepping the brightness from 90 toward 10 percent.
QJsonObject defaultGridSettings()
{
    return QJsonObject{{"name", "NoName"}, {"huePattern", 0}, {"hCount", 13},    {"vCount", 10},
                       {"hueDeg", 10},     {"sStart", 0},     {"sEnd", 100},     {"bStart", 90},
                       {"bEnd", 10},       {"sCurVal", true}, {"bCurVal", false}};
}

} // namespace

TEST(PaletteGrid, ColumnHuesFollowThePattern)
{
    struct Case {
        const char* name;
        QJsonObject settings;
        double baseHue;
        std::vector<int> hues;
    };
    // With angle steps or divisions the base hue sits in column hCount / 2 and the others count
    // from there: 13 columns 10 apart around 100 start at 100 - 6 * 10 = 40, and 7 columns 51
    // apart around 0 start at -153, which wraps to 207. Custom angles are added to the base by
    // column index instead. 10 - 400 = -390 needs two full turns to land on 330, so wrapping by a
    // single 360 would fail.
    const Case cases[] = {
        {"angle steps around the base",
         defaultGridSettings(),
         100,
         {40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160}},
        {"angle steps wrap below 0",
         defaultGridSettings(),
         5,
         {305, 315, 325, 335, 345, 355, 5, 15, 25, 35, 45, 55, 65}},
        {"12 divisions",
         QJsonObject{{"huePattern", 1}, {"hCount", 12}, {"hueDeg", 30}},
         200,
         {20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320, 350}},
        {"7 divisions",
         QJsonObject{{"huePattern", 1}, {"hCount", 7}, {"hueDeg", 51}},
         0,
         {207, 258, 309, 0, 51, 102, 153}},
        {"custom, a missing angle is 0",
         QJsonObject{{"huePattern", 2}, {"hCount", 4}, {"customDeg", QJsonArray{0, 120, 240}}},
         30,
         {30, 150, 270, 30}},
        {"custom below a full turn",
         QJsonObject{{"huePattern", 2}, {"hCount", 1}, {"customDeg", QJsonArray{-400}}},
         10,
         {330}},
        {"the base fraction is dropped",
         QJsonObject{{"huePattern", 2}, {"hCount", 1}, {"customDeg", QJsonArray{0}}},
         359.6,
         {359}},
        {"non-integral settings read as 0", QJsonObject{{"hCount", 3}, {"hueDeg", 10.5}}, 90, {90, 90, 90}},
    };
    for (const Case& c : cases) {
        const TPaletteGridSettings settings = TPaletteGridSettings::fromJson(c.settings);
        // Stops here on a wrong count, because the loop below runs to settings.hCount and would
        // index past the end of the expected hues.
        ASSERT_EQ(settings.hCount, int(c.hues.size())) << c.name;
        for (int column = 0; column < settings.hCount; ++column)
            EXPECT_EQ(paletteColumnHue(c.baseHue, settings, column), c.hues[size_t(column)]) << c.name << " " << column;
    }
}

TEST(PaletteGrid, RowsStepTowardTheEndAndGreysShowBlack)
{
    // Pure red; columns 120 degrees apart; brightness 100 and 60 percent (the end, 20, is never reached).
    QJsonObject settings{{"hCount", 3},     {"hueDeg", 120}, {"vCount", 2},
                         {"sCurVal", true}, {"bStart", 100}, {"bEnd", 20}};
    // vCount 2 gives three cells per column: row 0 is the column's hue unstepped, and rows 1 and 2
    // step the brightness by (20 - 100) / 2 = -40. Red stands in the middle column, so column 0 is
    // 0 - 120, which wraps to 240, blue. The 60 percent row has 255 * 0.6 = 153 = 0x99.
    std::vector<TPaletteGridCell> cells = generatePaletteGrid(0xffff0000u, TPaletteGridSettings::fromJson(settings));
    const struct {
        int column;
        int row;
        uint32_t rgb;
    } expected[] = {{0, 0, 0x0000ff}, {0, 1, 0x0000ff}, {0, 2, 0x000099}, {1, 0, 0xff0000}, {1, 1, 0xff0000},
                    {1, 2, 0x990000}, {2, 0, 0x00ff00}, {2, 1, 0x00ff00}, {2, 2, 0x009900}};
    // The cells come column by column, with the rows from top to bottom inside a column, so index
    // 1 is column 0, row 1. The checks further down rely on this order.
    ASSERT_EQ(cells.size(), std::size(expected));
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i].column, expected[i].column);
        EXPECT_EQ(cells[i].row, expected[i].row);
        EXPECT_EQ(cells[i].colour & 0xffffffu, expected[i].rgb) << i;
        EXPECT_FALSE(cells[i].shownBlack);
    }

    // A grey base keeps its grey in the cells but shows black while the saturation is kept.
    cells = generatePaletteGrid(0xff808080u, TPaletteGridSettings::fromJson(settings));
    for (const TPaletteGridCell& cell : cells)
        EXPECT_TRUE(cell.shownBlack);
    // The stored colour and the black display are separate: a grey without saturation at 100
    // percent brightness is white, while row 0 still holds the base grey itself.
    EXPECT_EQ(cells[1].colour & 0xffffffu, 0xffffffu);
    EXPECT_EQ(cells[0].colour & 0xffffffu, 0x808080u);
    // Stepping the saturation from 100 colours the rows; a start of 0 shows the first row black.
    settings.insert("sCurVal", false);
    settings.insert("sStart", 100);
    settings.insert("sEnd", 0);
    settings.insert("bCurVal", true);
    cells = generatePaletteGrid(0xff808080u, TPaletteGridSettings::fromJson(settings));
    // Row 0 is not stepped and keeps the grey's zero saturation, so it stays black even with a
    // start of 100.
    EXPECT_TRUE(cells[0].shownBlack);
    EXPECT_FALSE(cells[1].shownBlack);
    // Full saturation at the grey's value: one channel at 128, another at 0, whatever the hue.
    const uint32_t coloured = cells[1].colour;
    const uint32_t high = std::max({coloured & 0xffu, (coloured >> 8) & 0xffu, (coloured >> 16) & 0xffu});
    const uint32_t low = std::min({coloured & 0xffu, (coloured >> 8) & 0xffu, (coloured >> 16) & 0xffu});
    EXPECT_EQ(high, 0x80u);
    EXPECT_EQ(low, 0u);
    settings.insert("sStart", 0);
    cells = generatePaletteGrid(0xff808080u, TPaletteGridSettings::fromJson(settings));
    EXPECT_TRUE(cells[1].shownBlack);
    EXPECT_EQ(cells[1].colour & 0xffffffu, 0x808080u);

    // No columns means no cells, whatever the row count. A negative row count acts as zero and
    // leaves just row 0 of both columns, hence 2.
    EXPECT_TRUE(
        generatePaletteGrid(0xffff0000u, TPaletteGridSettings::fromJson({{"hCount", 0}, {"vCount", 3}})).empty());
    EXPECT_EQ(generatePaletteGrid(0xffff0000u, TPaletteGridSettings::fromJson({{"hCount", 2}, {"vCount", -1}})).size(),
              2u);
}

// Wires a generated page to a palette the way a double click needs it. The members are initialised
// in declaration order, so foreBefore has to follow state, which it reads.
class GeneratedPaletteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        palette = std::make_unique<WidgetPalette>();
        page = std::make_unique<WidgetGeneratedPalette>();
        QObject::connect(page.get(), &WidgetGeneratedPalette::paletteEntryChosen, palette.get(), &WidgetPalette::add);
        page->resize(400, 360);
        page->show();
        // Mouse positions are meaningful once the window is exposed. A failed assertion in SetUp
        // skips the test body, but TearDown still runs and restores the colour.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    }
    void TearDown() override { state.setForeColor(foreBefore); }

    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    const uint32_t foreBefore = state.getForeColor();
    std::unique_ptr<WidgetPalette> palette;
    std::unique_ptr<WidgetGeneratedPalette> page;
};

TEST_F(GeneratedPaletteTest, TheHoverSkipsTheGapAndAClickPicksWithoutReCentring)
{
    // The foreground starts equal to the base, so a later difference can come only from a click on
    // the page.
    state.setForeColor(0xffff0000u);
    page->setBaseColor(0xffff0000u);
    page->setSettings(
        QJsonObject{{"hCount", 3}, {"hueDeg", 120}, {"vCount", 2}, {"sCurVal", true}, {"bStart", 100}, {"bEnd", 20}});
    QTest::mouseMove(page.get(), QPoint(45, 15));
    EXPECT_EQ(page->hoverColumn, 1);
    EXPECT_EQ(page->hoverRow, 0);
    // y 35 falls in the gap below the first row, so the row found at y 15 stays. At y 30 the next
    // move already finds row 1.
    QTest::mouseMove(page.get(), QPoint(45, 35));
    EXPECT_EQ(page->hoverRow, 0);
    QTest::mouseMove(page.get(), QPoint(75, 30));
    EXPECT_EQ(page->hoverColumn, 2);
    EXPECT_EQ(page->hoverRow, 1);
    // Row 2 of column 2: green at 60 percent.
    QTest::mouseMove(page.get(), QPoint(75, 85));
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, QPoint(75, 85));
    EXPECT_EQ(page->hoverRow, 2);
    EXPECT_EQ(state.getForeColor(), 0xff009900u);
    // The pick changes the engine's colour but not the page's base. Re-centring on green would
    // shift the hues under the pointer, and the second press of a double click would then hit
    // another colour.
    EXPECT_EQ(page->baseColor, 0xffff0000u);
    // Right of the last column nothing is picked.
    QTest::mouseMove(page.get(), QPoint(95, 15));
    QTest::mouseClick(page.get(), Qt::LeftButton, {}, QPoint(95, 15));
    EXPECT_EQ(state.getForeColor(), 0xff009900u);
    // Both clicks above were single ones, so nothing was sent to the palette.
    EXPECT_EQ(palette->list->count(), 0);
}

TEST_F(GeneratedPaletteTest, ADoubleClickAddsTheSwatchNamedByItsChannels)
{
    // Hue 30 of full orange, then at 4 percent brightness: red 10.2, green 5.1, whole parts kept.
    page->setBaseColor(0xffff8000u);
    page->setSettings(QJsonObject{{"hCount", 1}, {"vCount", 1}, {"sCurVal", true}, {"bStart", 4}, {"bEnd", 0}});
    QTest::mouseMove(page.get(), QPoint(15, 15));
    QTest::mouseDClick(page.get(), Qt::LeftButton, {}, QPoint(15, 15));
    QTest::mouseMove(page.get(), QPoint(15, 50));
    QTest::mouseDClick(page.get(), Qt::LeftButton, {}, QPoint(15, 50));
    ASSERT_EQ(palette->list->count(), 2);
    EXPECT_EQ(palette->list->nameAt(0), QStringLiteral("RGB(255, 127, 0)"));
    EXPECT_EQ(palette->list->colorAt(0), 0xffff7f00u);
    EXPECT_EQ(palette->list->nameAt(1), QStringLiteral("RGB(10, 5, 0)"));
    // A double click also picks: the foreground is the last swatch double-clicked, with 10 and 5
    // as 0x0a and 0x05.
    EXPECT_EQ(state.getForeColor(), 0xff0a0500u);
}
