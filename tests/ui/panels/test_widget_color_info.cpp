#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <optional>
#include <vector>

#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "tests/engine/document/colour_profiles.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/panels/panel_test_window.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/clickable_label.h"
#include "ui/panels/widget_color_info.h"

// Both functions are static and need no panel. The hex code leaves the alpha byte out and pads
// with zeros, so 0xff00000a gives "#00000A", and it stays readable when the transparent colour
// turns the three values into dashes.
TEST(ColourInfoText, ValuesAndCodeFollowTheModeAndTheTransparentColour)
{
    using Mode = WidgetColorInfo2::TValueMode;
    struct Case {
        uint32_t colour;
        Mode mode;
        bool transparent;
        const char* values;
        const char* hex;
    };
    // HSV saturation and value run to 255, not 100: pure red gives S:255 and V:255. White has no
    // chroma, so its Cr and Cb are 0 rather than centred on 128.
    const Case cases[] = {
        {0xffff0000u, Mode::rgb, false, "R:255\nG:0\nB:0", "#FF0000"},
        {0xffff0000u, Mode::hsv, false, "H:0\nS:255\nV:255", "#FF0000"},
        // Y 76.245; Cr 127.5 held at 127; Cb -43.03.
        {0xffff0000u, Mode::yCrCb, false, "Y:76\nCr:127\nCb:-43", "#FF0000"},
        {0xffffffffu, Mode::yCrCb, false, "Y:255\nCr:0\nCb:0", "#FFFFFF"},
        {0xff1a2b3cu, Mode::rgb, false, "R:26\nG:43\nB:60", "#1A2B3C"},
        {0xff00000au, Mode::hsv, true, "H:---\nS:---\nV:---", "#00000A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WidgetColorInfo2::valueText(c.colour, c.mode, c.transparent), QLatin1String(c.values)) << c.values;
        EXPECT_EQ(WidgetColorInfo2::hexText(c.colour), QLatin1String(c.hex));
    }
}

// The panel over a stand-in main window that runs the colour menu's swap command and has its transparent
// action.
class ColourInfoTest : public ::testing::Test {
protected:
    // The order matters: the shared colours are saved before they are overwritten, and red is set
    // before show(), because the panel records the foreground at that moment. The refresh() that
    // follows then finds no difference to announce.
    void SetUp() override
    {
        window.hand(info);
        state = tolv::CMangaEngine::instance().redudState();
        savedFore = state->getForeColor();
        savedBack = state->getBackColor();
        state->setForeColor(0xffff0000u);
        state->setBackColor(0xff0000ffu);
        state->transparentColorSelected = 0;
        window.services.runCommand = [this](ActionId id) {
            if (id == ActionId::ColorSwap)
                state->swapColors();
        };
        transparent = new QAction(&window);
        transparent->setObjectName(QStringLiteral("action_ColorTrans"));
        transparent->setCheckable(true);
        // triggered comes from a click or trigger() but not from setChecked(), so the flag moves
        // only when the action is really activated.
        QObject::connect(transparent, &QAction::triggered,
                         [this](bool on) { state->transparentColorSelected = on ? 1 : 0; });
        info.show();
        info.refresh();
    }
    // The colours and the chooser outlive the fixture, so without this a later test would start
    // from this one's values. The transparent flag is not saved but simply cleared.
    void TearDown() override
    {
        state->setForeColor(savedFore);
        state->setBackColor(savedBack);
        state->transparentColorSelected = 0;
        WidgetColorInfo2::askColor = savedAsk;
    }
    // Clicks near the top-left corner, where the pair shows its foreground square. A null point
    // would make QTest click the centre instead.
    void click(QWidget* target) { QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2)); }

    // Declared first because members are built in order and the widgets below need a running
    // application. Destruction goes the other way, so the panel ends before the window.
    QApplication& application = uiTestApplication();
    PanelTestWindow window;
    tolv::CMangaRedudState* state = nullptr;
    uint32_t savedFore = 0;
    uint32_t savedBack = 0;
    WidgetColorInfo2::TColorAsk savedAsk = WidgetColorInfo2::askColor;
    QAction* transparent = nullptr;
    WidgetColorInfo2 info;
};

TEST_F(ColourInfoTest, TheSwatchesSwapTheColoursOrChooseAndLeaveTheTransparentColour)
{
    // Red in front and blue behind change places through the ColorSwap command.
    click(info.buttonForeBG);
    EXPECT_EQ(state->getForeColor(), 0xff0000ffu);
    EXPECT_EQ(state->getBackColor(), 0xffff0000u);
    // Comparing the whole list also proves that the swap asked for a single preview.
    EXPECT_EQ(window.gradPreviews, std::vector<int>{-1});
    EXPECT_EQ(info.labelForeColorHex->text(), QStringLiteral("#0000FF"));
    click(info.buttonToumei);
    EXPECT_EQ(state->transparentColorSelected, 1);
    EXPECT_EQ(info.labelForeColor->text(), QStringLiteral("R:---\nG:---\nB:---"));
    // With the transparent colour chosen the pair leaves it and does not swap.
    click(info.buttonForeBG);
    EXPECT_EQ(state->transparentColorSelected, 0);
    EXPECT_EQ(state->getForeColor(), 0xff0000ffu);
    EXPECT_EQ(info.labelForeColor->text(), QStringLiteral("R:0\nG:0\nB:255"));
}

// Three clicks go from RGB through HSV and YCrCb and back to RGB, so a fourth notation would break
// the last step.
TEST_F(ColourInfoTest, TheLabelsCycleTheNotationAndCopyTheCode)
{
    click(info.labelForeColor);
    EXPECT_EQ(info.labelForeColor->text(), QStringLiteral("H:0\nS:255\nV:255"));
    click(info.labelForeColor);
    EXPECT_EQ(info.labelForeColor->text(), QStringLiteral("Y:76\nCr:127\nCb:-43"));
    click(info.labelForeColor);
    EXPECT_EQ(info.labelForeColor->text(), QStringLiteral("R:255\nG:0\nB:0"));
    click(info.labelForeColorHex);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#FF0000"));
}

TEST_F(ColourInfoTest, TheEditButtonSetsTheChosenColourOpaqueAndCancelKeepsIt)
{
    // The alpha byte is 0 on purpose: 0x00336699 has to arrive in the state as 0xff336699.
    std::optional<uint32_t> answer = 0x00336699u;
    uint32_t offered = 0;
    // The lambda refers to locals of this test. TearDown puts the former chooser back before
    // anything else can call it.
    WidgetColorInfo2::askColor = [&](uint32_t start) {
        offered = start;
        return answer;
    };
    click(info.buttonColorEdit);
    EXPECT_EQ(offered, 0xffff0000u);
    EXPECT_EQ(state->getForeColor(), 0xff336699u);
    EXPECT_EQ(info.labelForeColorHex->text(), QStringLiteral("#336699"));
    // The colour panel is asked to move its markers to the new colour.
    ASSERT_FALSE(window.refreshes.empty());
    EXPECT_EQ(window.refreshes.back(), 0x1008u);
    // An empty optional stands for a cancelled chooser, and the colour set above must survive it.
    answer.reset();
    click(info.buttonColorEdit);
    EXPECT_EQ(state->getForeColor(), 0xff336699u);
    click(info.buttonShowColorScheme);
    EXPECT_EQ(window.paletteGeneratorToggles, 1);
}

TEST_F(ColourInfoTest, AtRatioTwoTheSwatchesDoubleAndTheTransparentModeFramesTheirSwatch)
{
    info.applyPixelRatio(2.0);
    info.refresh();
    // The references are held across the click further down, so they must show the repainted
    // pixels and not a copy of the old ones.
    const tolv::CImageView& pair = info.foreBackSwatch();
    const tolv::CImageView& clear = info.transparentSwatch();
    EXPECT_EQ(pair.width, 60);
    EXPECT_EQ(pair.height, 60);
    EXPECT_EQ(clear.width, 60);
    EXPECT_EQ(info.buttonForeBG->size(), QSize(30, 30));
    EXPECT_EQ(info.buttonToumei->iconSize(), QSize(30, 30));
    // This local hides the fixture's window for the rest of the test. QColor::rgb() returns an
    // opaque value, so it can be compared with whole pixels.
    const uint32_t window = info.palette().color(QPalette::Window).rgb();
    // The checkerboard is inset by 60 / 8 = 7 with a grey outline; the corner shows the panel.
    EXPECT_EQ(*clear.pixelPtr(0, 0), window);
    EXPECT_EQ(*clear.pixelPtr(7, 7), 0xff808080u);
    // The foreground's 45 x 45 square is framed red while the foreground is active; the background's
    // square lies at (15, 15), the top-right corner outside both shows the panel.
    EXPECT_EQ(*pair.pixelPtr(0, 0), 0xffff0000u);
    // (20, 20) lies in both squares, 0 to 44 and 15 to 59, so red here means that the foreground
    // is drawn on top.
    EXPECT_EQ(*pair.pixelPtr(20, 20), 0xffff0000u);
    // Row 50 is below the foreground's last row, 44, which leaves the background's blue.
    EXPECT_EQ(*pair.pixelPtr(30, 50), 0xff0000ffu);
    EXPECT_EQ(*pair.pixelPtr(55, 5), window);
    click(info.buttonToumei);
    EXPECT_EQ(*clear.pixelPtr(0, 0), 0xffff0000u);
    EXPECT_EQ(*clear.pixelPtr(59, 30), 0xffff0000u);
    // The foreground's frame turns dark.
    EXPECT_NE(*pair.pixelPtr(0, 0), 0xffff0000u);
    EXPECT_EQ(*pair.pixelPtr(20, 20), 0xffff0000u);
}

// SetUp showed the panel with red, so red is the recorded colour and a refresh with red stays
// silent.
TEST_F(ColourInfoTest, ARefreshAnnouncesAForegroundOtherThanTheOneAtTheLastShow)
{
    QSignalSpy spy(&info, &WidgetColorInfo2::foreColorChanged);
    info.refresh();
    EXPECT_EQ(spy.count(), 0);
    state->setForeColor(0xff00ff00u);
    info.refresh();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<uint32_t>(), 0xff00ff00u);
    // The recorded colour moves only at the next show.
    info.refresh();
    EXPECT_EQ(spy.count(), 2);
    info.hide();
    // Showing again records green, so the next refresh adds nothing to the count of 2.
    info.show();
    info.refresh();
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(ColourInfoTest, ThePairShowsTheColoursAsTheCurrentCanvasDisplaysThem)
{
    WidgetChild canvas(&window);
    ASSERT_TRUE(canvas.initDocument(40, 30, 96, 2));
    tolv::CColorManagement& colours = canvasEngine(canvas).document->getColorManagement();
    const std::vector<uint8_t> wide = colourfix::wideRgb();
    ASSERT_TRUE(colours.setRgbProfile(wide.data(), wide.size()));
    colours.setEnabled(true);
    // Muted colours, inside both spaces' gamuts, change on the way to the monitor.
    state->setForeColor(0xff406080u);
    state->setBackColor(0xff806040u);
    // One pixel for each colour, sent through the document's own conversion, gives the expected
    // values without fixing numbers that depend on the profiles.
    tolv::CImage32 expected;
    ASSERT_TRUE(expected.resize(2, 1));
    *expected.pixelPtr(0, 0) = 0xff406080u;
    *expected.pixelPtr(1, 0) = 0xff806040u;
    colours.applyToImage(expected);
    // If the conversion left the colour alone, the comparisons below would pass even for a panel
    // that ignores colour management.
    ASSERT_NE(*expected.pixelPtr(0, 0), 0xff406080u);

    window.current = &canvas;
    info.refresh();
    const tolv::CImageView& pair = info.foreBackSwatch();
    // Inside the foreground's square (21 x 21 at ratio 1) and in the background's corner.
    EXPECT_EQ(*pair.pixelPtr(10, 10), *expected.pixelPtr(0, 0));
    EXPECT_EQ(*pair.pixelPtr(25, 25), *expected.pixelPtr(1, 0));
    // Colour management off, or no canvas: the plain colours.
    colours.setEnabled(false);
    info.refresh();
    EXPECT_EQ(*pair.pixelPtr(10, 10), 0xff406080u);
    colours.setEnabled(true);
    // This also takes the canvas out of the window before the local canvas is destroyed at the end
    // of the test.
    window.current = nullptr;
    info.refresh();
    EXPECT_EQ(*pair.pixelPtr(10, 10), 0xff406080u);
}
