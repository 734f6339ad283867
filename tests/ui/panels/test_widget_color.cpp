#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/display_scale.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/view/manga_view.h"
#include "tests/engine/document/colour_profiles.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/panels/panel_test_window.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/clickable_label.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_color_info.h"
#include "ui/panels/widget_palette.h"

namespace {

// The selector at 144 x 120 device pixels and scale 1: the square is columns 0..119, the hue
// strip columns 124..143 (360 degrees in row 0 falling by 3 degrees a row), the gap between them
// belongs to neither. The square's white corner (0, 0) is reached by dragging, since a test click
// at the null point lands at the widget's centre.
constexpr int colourPanelSelectorWidth = 144;
constexpr int colourPanelSelectorHeight = 120;
const QPoint squareTopRight(119, 0);
const QPoint squareBottom(60, 119);
const QPoint betweenSquareAndStrip(121, 30);
// Rows 0, 30 and 60: hues 360 (red), 270 and 180 (cyan).
const QPoint hueRed(133, 0);
const QPoint hueViolet(133, 30);
const QPoint hueCyan(133, 60);

constexpr uint32_t opaqueRed = 0xffff0000u;
constexpr uint32_t opaqueWhite = 0xffffffffu;
constexpr uint32_t opaqueBlack = 0xff000000u;
constexpr uint32_t opaqueCyan = 0xff00ffffu;
// Hue 270 at full saturation and value: red is half of 255, truncated.
constexpr uint32_t opaqueViolet = 0xff7f00ffu;

} // namespace

class ColourPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.hand(panel);
        tolv::setUiScale(1.0);
        state = tolv::CMangaEngine::instance().redudState();
        savedFore = state->getForeColor();
        savedBack = state->getBackColor();
        state->setForeColor(0xff123456u);
        panel.resize(300, 130);
        panel.show();
        panel.gradImage->setFixedSize(colourPanelSelectorWidth, colourPanelSelectorHeight);
        QApplication::processEvents();
        ASSERT_EQ(panel.gradImage->selector.svRect().w, 120);
        ASSERT_EQ(panel.gradImage->selector.hueRect().x, 124);
    }
    void TearDown() override
    {
        state->setForeColor(savedFore);
        state->setBackColor(savedBack);
    }
    void click(QPoint at) { QTest::mouseClick(panel.gradImage, Qt::LeftButton, Qt::NoModifier, at); }
    uint32_t fore() const { return state->getForeColor(); }
    QString foreHex() const { return panel.colorInfo->labelForeColorHex->text(); }

    QApplication& application = uiTestApplication();
    PanelTestWindow window;
    tolv::CMangaRedudState* state = nullptr;
    uint32_t savedFore = 0;
    uint32_t savedBack = 0;
    WidgetColor panel;
};

TEST_F(ColourPanelTest, AClickInTheSquareSetsTheForegroundToTheColourUnderIt)
{
    struct Case {
        QPoint at;
        uint32_t expected;
        const char* hex;
    };
    // A fresh selector's hue is red.
    const Case cases[] = {
        {squareTopRight, opaqueRed, "#FF0000"},
        {squareBottom, opaqueBlack, "#000000"},
        {QPoint(0, 119), opaqueBlack, "#000000"},
    };
    for (const Case& c : cases) {
        QSignalSpy changed(&panel, &WidgetColor::colorChanged);
        click(c.at);
        EXPECT_EQ(fore(), c.expected) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(foreHex(), QLatin1String(c.hex));
        // The press and the release each report the new colour.
        EXPECT_EQ(changed.count(), 2);
    }
}

TEST_F(ColourPanelTest, TheHueStripRecoloursTheSquareUnderTheMarker)
{
    click(squareTopRight);
    struct Case {
        QPoint at;
        uint32_t expected;
    };
    const Case cases[] = {{hueCyan, opaqueCyan}, {hueViolet, opaqueViolet}, {hueRed, opaqueRed}};
    for (const Case& c : cases) {
        click(c.at);
        EXPECT_EQ(fore(), c.expected) << c.at.y();
    }
}

TEST_F(ColourPanelTest, DraggingFollowsThePointerAndStaysInsideThePartItStartedOn)
{
    click(squareTopRight);
    // Down on the strip's red row, dragged to the cyan row and then far below the widget: the
    // strip stops at its last row, hue 3, whose top right is (255, 12, 0) by truncation.
    QTest::mousePress(panel.gradImage, Qt::LeftButton, Qt::NoModifier, hueRed);
    QTest::mouseMove(panel.gradImage, hueCyan);
    EXPECT_EQ(fore(), opaqueCyan);
    QTest::mouseMove(panel.gradImage, QPoint(hueRed.x(), 500));
    EXPECT_EQ(fore(), 0xffff0c00u);
    QTest::mouseRelease(panel.gradImage, Qt::LeftButton, Qt::NoModifier, QPoint(hueRed.x(), 500));
    // In the square a drag past the left edge stops at the first column: white at the top.
    QTest::mousePress(panel.gradImage, Qt::LeftButton, Qt::NoModifier, squareBottom);
    QTest::mouseMove(panel.gradImage, QPoint(-40, -40));
    EXPECT_EQ(fore(), opaqueWhite);
    QTest::mouseRelease(panel.gradImage, Qt::LeftButton, Qt::NoModifier, QPoint(-40, -40));
    // Moves without a button change nothing.
    QTest::mouseMove(panel.gradImage, squareBottom);
    EXPECT_EQ(fore(), opaqueWhite);
}

TEST_F(ColourPanelTest, APressOutsideBothPartsKeepsTheColourButIsReported)
{
    QSignalSpy pressed(&panel, &WidgetColor::mousePressed);
    QSignalSpy released(&panel, &WidgetColor::mouseReleased);
    QSignalSpy changed(&panel, &WidgetColor::colorChanged);
    QTest::mousePress(panel.gradImage, Qt::LeftButton, Qt::NoModifier, betweenSquareAndStrip);
    QTest::mouseMove(panel.gradImage, squareTopRight);
    QTest::mouseRelease(panel.gradImage, Qt::LeftButton, Qt::NoModifier, squareTopRight);
    EXPECT_EQ(fore(), 0xff123456u);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 0);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ColourPanelTest, AnotherLayoutKeepsTheColourAndPicksInItsOwnShape)
{
    click(squareTopRight);
    click(hueCyan);
    ASSERT_EQ(fore(), opaqueCyan);
    // The ring layout on 144 x 120: a ring 18 wide round the centre (60, 60) of the 120-pixel
    // square, and inside it a field of 58 from (31, 31).
    panel.setSelectorMode(1);
    EXPECT_EQ(panel.selectorMode(), 1);
    EXPECT_EQ(fore(), opaqueCyan);
    struct Case {
        QPoint at;
        uint32_t expected;
    };
    const Case cases[] = {
        {QPoint(88, 31), opaqueCyan},  // the field's top right, in the located hue
        {QPoint(111, 60), opaqueRed},  // the ring at 0 degrees
        {QPoint(60, 9), opaqueViolet}, // the ring at 270 degrees
        {QPoint(45, 88), opaqueBlack}, // the field's bottom row
    };
    for (const Case& c : cases) {
        click(c.at);
        EXPECT_EQ(fore(), c.expected) << c.at.x() << "," << c.at.y();
    }
    // Back to the bar: the colour is still black and the square still picks.
    panel.setSelectorMode(0);
    EXPECT_EQ(fore(), opaqueBlack);
    click(hueRed);
    click(squareTopRight);
    EXPECT_EQ(fore(), opaqueRed);
}

TEST_F(ColourPanelTest, AColourSetElsewhereMovesTheMarkersOnRebuild)
{
    state->setForeColor(opaqueCyan);
    panel.rebuild();
    EXPECT_EQ(foreHex(), QStringLiteral("#00FFFF"));
    EXPECT_EQ(panel.gradImage->selector.pickedColor(), opaqueCyan);
    // The square now shows the cyan hue: its top right picks cyan.
    click(squareTopRight);
    EXPECT_EQ(fore(), opaqueCyan);
}

TEST_F(ColourPanelTest, AStrokeAfterAPickPaintsInThePickedColour)
{
    WidgetChild canvas(&window);
    ASSERT_TRUE(canvas.initDocument(200, 100, 600, 2));
    canvas.resize(220, 120);
    canvas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&canvas));
    canvas.readyToRedud = true;
    canvas.rebuildView();
    window.current = &canvas;
    ASSERT_TRUE(tolv::CMangaEngine::instance().tool()->isBrushGroup());
    click(squareTopRight);
    click(hueCyan);
    ASSERT_EQ(fore(), opaqueCyan);

    const auto at = [&canvas](double cx, double cy) {
        double vx = 0.0, vy = 0.0;
        canvasEngine(canvas).view->canvasToScreen(cx, cy, vx, vy);
        return QPoint(int(vx), int(vy));
    };
    QTest::mousePress(&canvas, Qt::LeftButton, {}, at(40, 50));
    for (int x = 50; x <= 160; x += 10) {
        QTest::qWait(5);
        QTest::mouseMove(&canvas, at(x, 50));
    }
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, at(160, 50));
    const uint32_t painted = canvasEngine(canvas).document->getActiveLayer()->image32.getPixel32(100, 50);
    EXPECT_NE(painted >> 24, 0u);
    EXPECT_EQ(painted & 0x00ffffffu, opaqueCyan & 0x00ffffffu);
}

TEST_F(ColourPanelTest, AfterAPickThePaletteSelectsTheEntryOfTheSameColourOrNone)
{
    WidgetPalette palette;
    window.hand(palette);
    window.services.palette = &palette;
    palette.list->addColor(0xffff0000u);
    // Its alpha is not compared.
    palette.list->addColor(0x8000ffffu);
    click(squareTopRight);
    EXPECT_EQ(palette.list->currentRow(), 0);
    click(hueCyan);
    EXPECT_EQ(palette.list->currentRow(), 1);
    click(squareBottom);
    EXPECT_EQ(palette.list->currentRow(), -1);
    window.services.palette = nullptr;
}

TEST_F(ColourPanelTest, AnAddedColourBecomesTheSelectedForegroundAndIsWritten)
{
    WidgetPalette palette;
    window.hand(palette);
    palette.list->addColor(0xff00ff00u);
    window.refreshes.clear();
    palette.add({0x00123456u, u"RGB(18, 52, 86)"});
    ASSERT_EQ(palette.list->count(), 2);
    EXPECT_EQ(palette.list->colorAt(1), 0xff123456u);
    EXPECT_EQ(palette.list->nameAt(1), QStringLiteral("RGB(18, 52, 86)"));
    EXPECT_EQ(palette.list->currentRow(), 1);
    EXPECT_EQ(fore(), 0xff123456u);
    // The colour panel is rebuilt on the new colour and the palette file written once.
    EXPECT_EQ(window.refreshes, std::vector<uint32_t>{0x1000u});
    EXPECT_EQ(window.paletteSaves, 1);
    // The same colour again: the first entry of that colour stays the selected one.
    palette.add({0xff123456u, u"again"});
    EXPECT_EQ(palette.list->count(), 3);
    EXPECT_EQ(palette.list->currentRow(), 1);
    EXPECT_EQ(window.paletteSaves, 2);
}

TEST_F(ColourPanelTest, TheSelectorShowsItsColoursAsTheCurrentCanvasDisplaysThem)
{
    WidgetChild canvas(&window);
    ASSERT_TRUE(canvas.initDocument(40, 30, 96, 2));
    tolv::CColorManagement& colours = canvasEngine(canvas).document->getColorManagement();
    const std::vector<uint8_t> wide = colourfix::wideRgb();
    ASSERT_TRUE(colours.setRgbProfile(wide.data(), wide.size()));
    colours.setEnabled(true);
    // The plain selector first, then the same through the canvas's display transform.
    const tolv::CImageView& image = panel.gradImage->selector.view();
    // Inside the square, where red at half saturation and value lies within either space's gamut.
    const int x = 60;
    const int y = 60;
    panel.gradImage->repaint();
    tolv::CImage32 expected;
    ASSERT_TRUE(expected.resize(1, 1));
    const uint32_t plain = *image.pixelPtr(x, y);
    *expected.pixelPtr(0, 0) = plain;
    colours.applyToImage(expected);
    ASSERT_NE(*expected.pixelPtr(0, 0), plain);
    window.current = &canvas;
    panel.gradImage->repaint();
    EXPECT_EQ(*image.pixelPtr(x, y), *expected.pixelPtr(0, 0));
    window.current = nullptr;
}

TEST_F(ColourPanelTest, AReleaseInTheSelectorRefreshesWhatDrawsInTheColourOnce)
{
    QTest::mousePress(panel.gradImage, Qt::LeftButton, Qt::NoModifier, squareTopRight);
    QTest::mouseMove(panel.gradImage, squareBottom);
    EXPECT_EQ(window.colorChangeRefreshes, 0);
    QTest::mouseRelease(panel.gradImage, Qt::LeftButton, Qt::NoModifier, squareBottom);
    EXPECT_EQ(window.colorChangeRefreshes, 1);
    EXPECT_EQ(window.gradPreviews, std::vector<int>{-1});
}
