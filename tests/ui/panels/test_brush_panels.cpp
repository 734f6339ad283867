/*
 * Feeds made-up mouse, wheel and text input to the brush control, the size list and the preview,
 * and checks the brush, the labels and the drawn pixels that follow. The panels work on one shared
 * brush, reached through brush(), and find the canvas and one another through the window's
 * services. The fixture saves that brush, gives it known values and writes the saved one back
 * after the test. A test hands the services to a panel before using it and registers the panel
 * there when another one has to reach it. Checks on exact pixels hold for certain device pixel
 * ratios and are skipped on others.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QWheelEvent>

#include <memory>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/image/image32.h"
#include "engine/paint/brush_tip_set.h"
#include "engine/paint/redud_state.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/panels/panel_test_window.h"
#include "ui/brush/dialog_brush_size.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/widget_trackbar_simple2.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_trackbar_simple.h"

namespace {

// The engine's clock is replaced by a plain function, which captures nothing, so its time lives
// here. A test must set it before installing the clock.
int64_t brushPanelsNow = 0;
int64_t brushPanelsClock()
{
    return brushPanelsNow;
}

// Delivers the event synchronously, so results can be checked on the next line. The position is in
// the widget's logical pixels. A release reports no button as held; a move keeps the given one,
// which makes it a drag by default and a hover with Qt::NoButton.
void brushPanelsMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// The delta is in Qt's wheel units, where 120 is one notch, so smaller values act like a
// fine-grained wheel.
void brushPanelsWheel(QWidget& widget, int delta)
{
    QWheelEvent event(QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

// The brush panels over a window that hosts one 400 x 300 canvas at 350 dpi; the engine's brush is
// the active one (no brush list).
class BrushPanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        canvas = std::make_unique<WidgetChild>(&window);
        ASSERT_TRUE(canvas->initDocument(400, 300, 350, 2));
        window.current = canvas.get();
        state = tolv::CMangaEngine::instance().redudState();
        // Copied by value before anything is changed, because getBrush points at the live brush
        // that the next lines overwrite.
        savedBrush = *state->getBrush();
        brush().setSize(20);
        // Set equal to the working size, so a test can later tell a temporary size from the
        // registered one.
        brush().storedSize = 20;
        brush().alpha = 1.0;
        brush().minR = 0.0;
    }
    void TearDown() override
    {
        *state->getBrush() = savedBrush;
        tolv::setMsecClock(nullptr);
        window.services.brushPreview = nullptr;
        window.services.brushControl = nullptr;
    }
    tolv::TBrushInfo& brush() { return *state->getBrush(); }

    // The application comes first because widgets need it. The canvas is built with a pointer to
    // the window, so it is declared later and destroyed earlier.
    QApplication& application = uiTestApplication();
    PanelTestWindow window;
    std::unique_ptr<WidgetChild> canvas;
    tolv::CMangaRedudState* state = nullptr;
    tolv::TBrushInfo savedBrush;
};

TEST_F(BrushPanelsTest, TheSizeFieldReadsWhatIsTyped)
{
    WidgetBrushControl control;
    window.hand(control);
    // typed goes into the field, size is what the brush and the slider must get, and shown is the
    // text left in the field. A value within range leaves the text alone: 12,5 gives 12.5 and
    // keeps its comma, while 1500 is cut to 1000 and rewritten.
    struct Case {
        const char* typed;
        double size;
        const char* shown;
    };
    // A comma is a decimal point; below 1 is 1, shown as 1 unless the text was 0 or nothing; above
    // 1000 is 1000.
    const Case cases[] = {{"12,5", 12.5, "12,5"}, {"0.5", 1, "1"},   {"0", 1, "0"},      {"", 1, ""},
                          {"1500", 1000, "1000"}, {"abc", 1, "abc"}, {"250", 250, "250"}};
    for (const Case& c : cases) {
        // Reset to 40 for each case, so an input that changed nothing could not pass on the result
        // of the case before.
        brush().setSize(40);
        control.sizeEdit->setText(QString::fromUtf8(c.typed));
        // setText does not emit textEdited, which Qt reserves for edits by the user, so the signal
        // is sent by hand.
        emit control.sizeEdit->textEdited(control.sizeEdit->text());
        EXPECT_DOUBLE_EQ(brush().size, c.size) << c.typed;
        EXPECT_DOUBLE_EQ(control.sizeSlider->view.value(), c.size) << c.typed;
        EXPECT_EQ(control.sizeEdit->text(), QString::fromUtf8(c.shown)) << c.typed;
    }
    // The registered size stays: only the size strokes use changed.
    EXPECT_DOUBLE_EQ(brush().storedSize, 20.0);
}

TEST_F(BrushPanelsTest, UpdateControlShowsTheSizeAndOpacity)
{
    WidgetBrushControl control;
    window.hand(control);
    // The size field rounds below 15 and cuts off from there on: 14.96 becomes 15.0 and shows as
    // 15, while 15.7 also shows 15. The opacity label rounds and the bar does not: 0.255 gives "26
    // %" beside 25.5, and 0.004 gives "0 %" while the bar rests at its minimum of 1.
    struct Case {
        double size;
        double alpha;
        const char* field;
        const char* opacity;
        double bar;
    };
    // One decimal below 15, whole pixels from 15 on; the opacity bar stops at 1.
    const Case cases[] = {{14.96, 0.5, "15", "50 %", 50},
                          {15.7, 1.0, "15", "100 %", 100},
                          {2.5, 0.004, "2.5", "0 %", 1},
                          {3.0, 0.255, "3", "26 %", 25.5}};
    for (const Case& c : cases) {
        brush().setSize(c.size);
        brush().alpha = c.alpha;
        control.updateControl();
        EXPECT_EQ(control.sizeEdit->text(), QLatin1String(c.field)) << c.size;
        EXPECT_EQ(control.opacityLabel->text(), QLatin1String(c.opacity)) << c.alpha;
        EXPECT_DOUBLE_EQ(control.opacitySlider->view.value(0), c.bar) << c.alpha;
    }
}

// Wheel amounts add up until they reach 120. Three times 40 takes 15 to 16 and leaves nothing
// over; then 100 - 30 = 70 is not enough for a step in either direction.
TEST_F(BrushPanelsTest, TheWheelStepsOnceAFullNotchHasGathered)
{
    WidgetBrushControl control;
    window.hand(control);
    brush().setSize(15);
    control.updateControl();
    for (int i = 0; i < 3; ++i)
        brushPanelsWheel(control, 40);
    EXPECT_DOUBLE_EQ(brush().size, 16.0);
    brushPanelsWheel(control, 100);
    brushPanelsWheel(control, -30);
    EXPECT_DOUBLE_EQ(brush().size, 16.0);
    // The 70 left over stays until a step: 50 more make a notch up.
    brushPanelsWheel(control, 50);
    EXPECT_DOUBLE_EQ(brush().size, 17.0);
    // The step before used up the whole remainder, so a full notch down counts from zero and goes
    // back by exactly one.
    brushPanelsWheel(control, -120);
    EXPECT_DOUBLE_EQ(brush().size, 16.0);
}

TEST_F(BrushPanelsTest, DraggingTheSizeBarShowsTheCircleAndTheReleaseRepaints)
{
    WidgetBrushControl control;
    window.hand(control);
    control.resize(240, 200);
    // The panel is sized and shown before the bar is measured, so that the track has its laid-out
    // width.
    control.show();
    control.updateControl();
    WidgetTrackbarSimple2& bar = *control.sizeSlider;
    const double r = bar.devicePixelRatioF();
    // The view works in device pixels and mouse events in logical ones, hence the division. Half a
    // track gives a size of about 25 and one and a half tracks about 500, so the bar does not
    // follow one linear scale.
    const double track = bar.view.bounds().w / r;
    brushPanelsMouse(bar, QEvent::MouseButtonPress, QPointF(track * 0.5, 4));
    EXPECT_NEAR(brush().size, 25.0, 0.5);
    EXPECT_TRUE(canvas->isBrushCircleCentred());
    EXPECT_DOUBLE_EQ(canvas->centredBrushCircleSize(), brush().size);
    brushPanelsMouse(bar, QEvent::MouseMove, QPointF(track * 1.5, 4));
    EXPECT_NEAR(brush().size, 500.0, 5.0);
    // From 15 on the field cuts the decimals off, which the conversion to int repeats here.
    EXPECT_EQ(control.sizeEdit->text(), QString::number(int(brush().size)));
    // Remembered because the release happens at the same spot and must not move the size again.
    const double dragged = brush().size;
    brushPanelsMouse(bar, QEvent::MouseButtonRelease, QPointF(track * 1.5, 4));
    EXPECT_DOUBLE_EQ(brush().size, dragged);

    WidgetTrackbarSimple& opacity = *control.opacitySlider;
    const double opacityTrack = opacity.view.bounds().w / r;
    brushPanelsMouse(opacity, QEvent::MouseButtonPress, QPointF(opacityTrack * 0.5, 4));
    EXPECT_NEAR(brush().alpha, 0.5, 0.01);
    EXPECT_EQ(control.opacityLabel->text(), QString::number(qRound(brush().alpha * 100)) + QStringLiteral(" %"));
    brushPanelsMouse(opacity, QEvent::MouseButtonRelease, QPointF(opacityTrack * 0.5, 4));
}

TEST_F(BrushPanelsTest, OptionRowsFollowTheKindAndTheTipCount)
{
    WidgetBrushControl control;
    window.hand(control);
    // The brush keeps the address of this local set, so the pointer has to be cleared before the
    // test returns.
    tolv::TBrushTipSet tips;
    tolv::CImage32 tip;
    tip.resize(8, 8);
    tip.fill(0xff000000);
    ASSERT_TRUE(tips.setTip(&tip, 0));
    brush().tips = &tips;
    // rows is how many option rows the kind shows, row the one examined. check tells a check box
    // from a slider, and enabled is false where the row needs more than the single tip set above.
    struct Case {
        uint32_t kind;
        int rows;
        int row;
        const char* label;
        bool check;
        bool enabled;
    };
    // A bitmap brush with one tip has no row that needs several; a ribbon brush's "Repeat" and
    // "Random" do.
    const Case cases[] = {
        {tolv::kBrushPen, 0, 0, "", false, true},
        {tolv::kBrushWaterColor, 2, 1, "Complement", false, true},
        {tolv::kBrushBitmap, 7, 0, "Brush Spacing", false, true},
        {tolv::kBrushBitmap, 7, 1, "Rotate Along", true, true},
        {tolv::kBrushBitmap, 7, 2, "Rotate Angle", false, true},
        {tolv::kBrushRibbon, 6, 3, "One Round", true, true},
        {tolv::kBrushRibbon, 6, 4, "Repeat", true, false},
        {tolv::kBrushRibbon, 6, 5, "Random", true, false},
    };
    for (const Case& c : cases) {
        brush().setKind(c.kind);
        control.updateControl();
        // Goes over every row and not just the expected ones: after a bitmap brush with seven
        // rows, a ribbon brush with six must hide the seventh again.
        for (int i = 0; i < WidgetBrushControl::rowCount; ++i)
            EXPECT_EQ(!control.optionNames[size_t(i)]->isHidden(), i < c.rows) << c.kind << " " << i;
        EXPECT_EQ(!control.scrollArea->isHidden(), c.rows > 0) << c.kind;
        // A kind without options has no row to examine; its whole scroll area is hidden.
        if (c.rows == 0)
            continue;
        const size_t k = size_t(c.row);
        EXPECT_EQ(control.optionNames[k]->text(), QString::fromUtf8(c.label)) << c.kind;
        EXPECT_EQ(!control.optionChecks[k]->isHidden(), c.check) << c.label;
        EXPECT_EQ(control.optionSliders[k]->isHidden(), c.check) << c.label;
        EXPECT_EQ(control.optionSliders[k]->isEnabled() && control.optionChecks[k]->isEnabled(), c.enabled) << c.label;
    }
    // The angle is shown from -50 to 50 around its middle.
    brush().setKind(tolv::kBrushBitmap);
    control.updateControl();
    EXPECT_EQ(control.optionValues[2]->text(), QStringLiteral("0"));
    // The control is never shown in this test, so isVisible would be false whatever the state.
    // isVisibleTo tells whether the label would appear if its parent did.
    EXPECT_FALSE(control.descriptionLabel->isVisibleTo(&control));
    brush().tips = nullptr;
}

// In a panel of its default width a long option name (Malay "Tahap Campuran Warna", Russian
// "Степень смешивания цвета") goes on more lines: it is shown whole, beside a slider that keeps its room
// and a value shown whole, none over another.
TEST_F(BrushPanelsTest, LongOptionNamesWrapAndLeaveTheSliderAndTheValueTheirRoom)
{
    WidgetBrushControl control;
    window.hand(control);
    brush().setKind(tolv::kBrushWaterColor);
    for (const char* language : {"Malay", "Russian", "English"}) {
        // The language belongs to the application context and outlasts the panel. English is set
        // again after the loop, so that is what later tests find.
        AppContext::instance().setLanguageFromName(QString::fromLatin1(language));
        control.resize(control.sizeHint().width(), 400);
        control.show();
        control.updateControl();
        // Lets pending layout work finish, since the geometry read below is only final after it.
        QCoreApplication::processEvents();
        const QLabel& name = *control.optionNames[0];
        const QSlider& slider = *control.optionSliders[0];
        const QLabel& value = *control.optionValues[0];
        // Makes sure the label carries the name in the new language; measuring the previous text
        // would prove nothing about this one.
        ASSERT_EQ(name.text(), AppContext::instance().brushEditText(14)) << language;
        // The whole text: the lines the label's width needs fit its height, and no line is wider.
        const QRect needed = name.fontMetrics().boundingRect(QRect(0, 0, name.contentsRect().width(), 10000),
                                                             Qt::TextWordWrap, name.text());
        // The name is measured at the label's own width with 10000 pixels of height to spare, so a
        // taller result means that lines are cut off. A single word too long to wrap makes the
        // rectangle wider than the label, which the width check catches.
        EXPECT_LE(needed.height(), name.height()) << language;
        EXPECT_LE(needed.width(), name.width()) << language;
        EXPECT_GE(slider.width(), 40) << language;
        EXPECT_GE(value.width(), value.fontMetrics().horizontalAdvance(value.text())) << language;
        // These three comparisons fix the order from left to right: name, slider, value, edge of
        // the content. An overlap of two neighbours breaks one of them.
        EXPECT_LE(name.geometry().right(), slider.geometry().left()) << language;
        EXPECT_LE(slider.geometry().right(), value.geometry().left()) << language;
        EXPECT_LE(value.geometry().right(), control.optionContent->width()) << language;
    }
    // Narrowed past the longest word of a name and short enough to scroll: the name gives way, the values
    // stay whole inside the part that scrolls, none under its scroll bar.
    AppContext::instance().setLanguageFromName(QStringLiteral("English"));
    control.resize(150, 140);
    control.updateControl();
    QCoreApplication::processEvents();
    const QWidget& viewport = *control.scrollArea->viewport();
    // Without a visible scroll bar the checks below would pass without testing anything, so the
    // test stops here in that case.
    ASSERT_TRUE(control.scrollArea->verticalScrollBar()->isVisible());
    for (size_t row = 0; row < 2; ++row) {
        const QLabel& value = *control.optionValues[row];
        // The label's last pixel is translated into the viewport's coordinates. The viewport
        // excludes the scroll bar, so an x of at most width - 1 means the value is not covered by
        // it.
        EXPECT_LE(value.mapTo(&viewport, QPoint(value.width() - 1, 0)).x(), viewport.width() - 1) << row;
        EXPECT_GE(value.width(), value.fontMetrics().horizontalAdvance(value.text())) << row;
    }
}

TEST_F(BrushPanelsTest, AnOptionSliderIsAppliedAtRestOrAtOnceOnRelease)
{
    // Behind the real clock, so that nothing stamped while it stands in is taken for the future.
    const int64_t start = tolv::elapsedMsec() - 1000;
    // The variable is set before the clock is installed, so the first reading is already start and
    // not 0.
    brushPanelsNow = start;
    tolv::setMsecClock(brushPanelsClock);
    WidgetBrushControl control;
    window.hand(control);
    brush().setKind(tolv::kBrushWaterColor);
    control.updateControl();
    EXPECT_FALSE(control.isOptionPending());
    // Moving the slider changes the label at once but leaves the brush at 70; the new value waits
    // as pending.
    control.optionSliders[0]->setValue(40);
    EXPECT_TRUE(control.isOptionPending());
    EXPECT_EQ(control.optionValues[0]->text(), QStringLiteral("40"));
    // The wait counts from the change made at start: after 499 ms the brush still holds 70, after
    // 500 it takes 40. The test calls applyPendingOption itself instead of waiting in real time.
    brushPanelsNow = start + 499;
    control.applyPendingOption();
    EXPECT_EQ(brush().params.value[0], 70);
    brushPanelsNow = start + 500;
    control.applyPendingOption();
    EXPECT_EQ(brush().params.value[0], 40);
    EXPECT_FALSE(control.isOptionPending());
    // A release applies at once.
    control.optionSliders[1]->setSliderDown(true);
    control.optionSliders[1]->setValue(10);
    // The clock has not moved since the change, so the 10 can reach the brush only through the
    // release.
    control.optionSliders[1]->setSliderDown(false);
    EXPECT_EQ(brush().params.value[1], 10);
    EXPECT_FALSE(control.isOptionPending());
    // A check box by its click.
    brush().setKind(tolv::kBrushPattern);
    // The rows still belong to the previous kind until this call; the check box clicked below is
    // set up by it.
    control.updateControl();
    EXPECT_EQ(brush().params.value[0], 0);
    control.show();
    // On its box, where the user clicks: a check box without a text takes no click beside it.
    QStyleOptionButton check;
    // The option must carry the check box's rectangle and state, from which the style works out
    // where the indicator lies. The result is in the widget's coordinates, as mouseClick expects.
    check.initFrom(control.optionChecks[0]);
    const QRect box =
        control.optionChecks[0]->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &check, control.optionChecks[0]);
    QTest::mouseClick(control.optionChecks[0], Qt::LeftButton, Qt::NoModifier, box.center());
    EXPECT_EQ(brush().params.value[0], 1);
}

TEST_F(BrushPanelsTest, TheSizeListGivesItsSizeToTheActiveBrush)
{
    WidgetBrushControl control;
    window.hand(control);
    // Lets a pick in the size list reach the control, whose text field is checked further down.
    // The control holds a pointer to the services, so registering after hand is early enough.
    window.services.brushControl = &control;
    WidgetBrushSize sizes;
    window.hand(sizes);
    sizes.resize(200, 120);
    sizes.show();
    const double r = sizes.devicePixelRatioF();
    // 180 logical pixels beside the bar hold four 40-pixel cells; 24 sizes fill six rows.
    EXPECT_EQ(sizes.view.columns(), int(std::ceil(180 * r)) / int(40 * r));
    // Rounds up to whole rows: with four columns (24 + 3) / 4 gives 6.
    EXPECT_EQ(sizes.view.rows(), (24 + sizes.view.columns() - 1) / sizes.view.columns());
    // The scroll range is the height that does not fit, in logical pixels: 6 rows of 50 less the
    // visible 120 leave 180.
    EXPECT_EQ(sizes.scrollBar->maximum(), sizes.view.rows() * 50 - 120);
    EXPECT_EQ(sizes.scrollBar->pageStep(), 120);
    // The second cell holds 1.5.
    const QPointF second(60, 25);
    // x = 60 lies between 40 and 80, in the second cell of the first row. No button is held, so
    // this is a hover: it shows the circle on the canvas before anything is picked.
    brushPanelsMouse(sizes, QEvent::MouseMove, second, Qt::NoButton);
    EXPECT_DOUBLE_EQ(sizes.hoveredSize(), 1.5);
    EXPECT_TRUE(canvas->isBrushCircleCentred());
    EXPECT_DOUBLE_EQ(canvas->centredBrushCircleSize(), 1.5);
    brushPanelsMouse(sizes, QEvent::MouseButtonPress, second);
    brushPanelsMouse(sizes, QEvent::MouseButtonRelease, second);
    EXPECT_DOUBLE_EQ(brush().size, 1.5);
    EXPECT_EQ(control.sizeEdit->text(), QStringLiteral("1.5"));

    // Past the last size nothing is picked.
    sizes.setSizes({5, 6});
    // With two sizes the cells end at x = 80, so 100 falls into an empty third one. A hovered size
    // of 0 stands for none, and the click there must leave the brush at 1.5.
    brushPanelsMouse(sizes, QEvent::MouseMove, QPointF(100, 25), Qt::NoButton);
    EXPECT_DOUBLE_EQ(sizes.hoveredSize(), 0.0);
    brushPanelsMouse(sizes, QEvent::MouseButtonPress, QPointF(100, 25));
    brushPanelsMouse(sizes, QEvent::MouseButtonRelease, QPointF(100, 25));
    EXPECT_DOUBLE_EQ(brush().size, 1.5);
}

TEST_F(BrushPanelsTest, TheSizeListScrollsHalfARowANotchAndEditsItsPresets)
{
    WidgetBrushSize sizes;
    window.hand(sizes);
    sizes.resize(200, 80);
    sizes.show();
    // At this height the range is larger than 100, so the value is not cut and both directions
    // have room.
    sizes.scrollBar->setValue(100);
    // Half of a 50-pixel row is 25, so one notch up goes from 100 to 75. The two half notches
    // after it add up to one notch down and return to 100.
    brushPanelsWheel(sizes, 120);
    EXPECT_EQ(sizes.scrollBar->value(), 75);
    brushPanelsWheel(sizes, -60);
    brushPanelsWheel(sizes, -60);
    EXPECT_EQ(sizes.scrollBar->value(), 100);

    // The context menu's one entry edits the presets; Cancel after the default list keeps them.
    sizes.setSizes({3, 4});
    QStringList entries;
    // Stands in for showing the menu: it notes the entries and triggers the first, which in turn
    // calls dialogRunner. It runs at every opening and keeps appending, so entries is compared
    // before the menu is opened again.
    sizes.menuRunner = [&](QMenu& menu, const QPoint&) {
        for (QAction* action : menu.actions())
            entries << action->text();
        menu.actions().first()->trigger();
    };
    // Returning false stands for Cancel. The button has already replaced the text in the editor,
    // so the unchanged sizes prove that edits are taken over only on acceptance. The cast relies
    // on the menu entry opening a DialogBrushSize.
    sizes.dialogRunner = [](QDialog& dialog) {
        auto& editor = static_cast<DialogBrushSize&>(dialog);
        dialog.show();
        EXPECT_EQ(editor.textEdit->toPlainText(), QStringLiteral("3\n4"));
        editor.initButton->click();
        return false;
    };
    brushPanelsMouse(sizes, QEvent::MouseButtonPress, QPointF(20, 20), Qt::RightButton);
    brushPanelsMouse(sizes, QEvent::MouseButtonRelease, QPointF(20, 20), Qt::RightButton);
    EXPECT_EQ(entries, QStringList{QStringLiteral("Edit Brush Size")});
    EXPECT_EQ(sizes.sizes(), (std::vector<double>{3, 4}));
    sizes.dialogRunner = [](QDialog& dialog) {
        static_cast<DialogBrushSize&>(dialog).textEdit->setPlainText(QStringLiteral("7\n2.5"));
        return true;
    };
    // A release without a press is enough here, so the menu hangs on the release of the right
    // button.
    brushPanelsMouse(sizes, QEvent::MouseButtonRelease, QPointF(20, 20), Qt::RightButton);
    // The sizes keep the order in which they were typed and are not sorted.
    EXPECT_EQ(sizes.sizes(), (std::vector<double>{7, 2.5}));
}

TEST_F(BrushPanelsTest, ThePreviewSplitsIntoDabAndSample)
{
    WidgetBrushPreview preview;
    window.hand(preview);
    // At ratio 1 a 300 x 80 panel would give the dab 120 pixels, cut to the height of 80, and the
    // sample takes the other 220. At 1200 x 600 the dab gets 480, and of the remaining 720 the
    // sample takes 512, which leaves 208 grey.
    struct Case {
        double ratio;
        int w;
        int h;
        int dab;
        int sample;
    };
    // In device pixels: the dab panel is two fifths of the width but no wider than the height; the
    // sample at most 512 logical pixels wide, the rest stays grey.
    const Case cases[] = {
        {1, 300, 80, 80, 220}, {1, 1200, 600, 480, 512}, {2, 300, 80, 160, 440}, {2, 1200, 600, 960, 1024}};
    // Cases for another ratio than the screen's are passed over. The flag turns a run in which
    // none applied into a skip instead of an empty success.
    bool tested = false;
    for (const Case& c : cases) {
        preview.resize(c.w, c.h);
        preview.show();
        QApplication::processEvents();
        if (preview.devicePixelRatioF() != c.ratio)
            continue;
        tested = true;
        EXPECT_EQ(preview.dabImage.width, c.dab);
        EXPECT_EQ(preview.dabImage.height, int(c.h * c.ratio));
        EXPECT_EQ(preview.sampleImage.width, c.sample);
        EXPECT_EQ(preview.sampleImage.height, int(c.h * c.ratio));
        const int grey = c.dab + c.sample;
        // Where dab and sample fill the width, as at 300 x 80, this loop has nothing to check. Row
        // 30 lies inside the smallest height in use.
        for (int x = grey; x < preview.viewImage.width; x += 13)
            EXPECT_EQ(preview.viewImage.getPixel(x, 30), 0xff808080u) << x;
        // The column just before must not be grey, which pins the border to the exact pixel.
        EXPECT_NE(preview.viewImage.getPixel(grey - 1, 30), 0xff808080u);
    }
    if (!tested)
        GTEST_SKIP() << "sizes written for ratios 1 and 2";
}

TEST_F(BrushPanelsTest, TheDabHasItsSizeOnTheCanvasAndItsMinimumInside)
{
    canvasEngine(*canvas).view->transform.setZoom(2.0);
    ASSERT_DOUBLE_EQ(canvasEngine(*canvas).view->transform.zoom, 2.0);
    // The size is a diameter: 20 at zoom 2 gives a radius of 20 in the preview, and the minimum of
    // 0.5 an inner disc of radius 10.
    brush().setSize(20);
    brush().minR = 0.5;
    WidgetBrushPreview preview;
    window.hand(preview);
    preview.resize(300, 80);
    preview.show();
    QApplication::processEvents();
    const double r = preview.devicePixelRatioF();
    const int cx = preview.dabImage.width / 2;
    const int cy = preview.dabImage.height / 2;
    // Radius 20 at ratio 1: the dab has the size it has on the canvas, in the image's pixels.
    if (r != 1.0)
        GTEST_SKIP() << "pixels written for ratio 1";
    // Along the row, 18 lies between the two radii and is dark grey, 22 is outside and white, and
    // 8 is in the inner disc and black. The pixel 12 above the centre checks the ring in the other
    // direction.
    EXPECT_EQ(preview.dabImage.getPixel(cx + 18, cy), 0xff404040u);
    EXPECT_EQ(preview.dabImage.getPixel(cx + 22, cy), 0xffffffffu);
    EXPECT_EQ(preview.dabImage.getPixel(cx + 8, cy), 0xff000000u);
    EXPECT_EQ(preview.dabImage.getPixel(cx, cy - 12), 0xff404040u);
    // The dab panel starts at the left edge of the composed image, so the same coordinates apply
    // there.
    EXPECT_EQ(preview.viewImage.getPixel(cx + 18, cy), 0xff404040u);
    // The soft frame: sides at 96, corners at 48 over white.
    EXPECT_EQ(preview.dabImage.getPixel(cx, 0), 0xff9f9f9fu);
    // Black at 96 over white leaves 255 - 96 = 159, or 0x9f; at 48 it leaves 207, or 0xcf.
    EXPECT_EQ(preview.dabImage.getPixel(0, 0), 0xffcfcfcfu);
}

TEST_F(BrushPanelsTest, TheMarkShowsAChangedSizeUntilAClickRestoresIt)
{
    window.current = nullptr;
    WidgetBrushControl control;
    window.hand(control);
    window.services.brushControl = &control;
    WidgetBrushPreview preview;
    window.hand(preview);
    // Both panels are registered because each must reach the other: a new size in the control
    // redraws the preview, and a click on the preview sets the control's field. The test does not
    // call updatePreview in between.
    window.services.brushPreview = &preview;
    preview.resize(300, 80);
    preview.show();
    // Blue ink of the mark in the dab panel's top-left corner.
    const auto marked = [&preview] {
        for (int y = 0; y < 20; ++y)
            for (int x = 1; x < 16; ++x) {
                const uint32_t p = preview.dabImage.getPixel(x, y);
                // The low byte is blue and bits 16 to 23 are red. Black, white and grey have equal
                // channels, so the dab and its frame cannot be mistaken for the mark.
                if ((p & 0xff) > ((p >> 16) & 0xff) + 40)
                    return true;
            }
        return false;
    };
    preview.updatePreview();
    EXPECT_FALSE(marked());
    // 33 differs from the registered size of 20, which brings up the mark; the click then returns
    // to exactly that 20.
    control.setBrushSize(33);
    EXPECT_TRUE(marked());
    QTest::mouseClick(&preview, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(brush().size, 20.0);
    EXPECT_EQ(control.sizeEdit->text(), QStringLiteral("20"));
    EXPECT_FALSE(marked());
}

TEST_F(BrushPanelsTest, TheSizeInMillimetresFollowsTheResolution)
{
    // An inch is 25.4 mm, so 100 pixels at 350 dpi are 100 / 350 * 25.4 = 7.257, shown as 7.26. At
    // 254 dpi ten pixels make one millimetre.
    EXPECT_EQ(brushPreviewMillimetres(100, 350), QStringLiteral("7.26mm"));
    EXPECT_EQ(brushPreviewMillimetres(10, 254), QStringLiteral("1.00mm"));
    WidgetBrushPreview preview;
    window.hand(preview);
    preview.resize(100, 40);
    preview.updatePreview();
    EXPECT_EQ(preview.previewResolution, 350u);
    window.current = nullptr;
    preview.updatePreview();
    // Without a canvas there is no resolution to convert with, and 0 stands for that.
    EXPECT_EQ(preview.previewResolution, 0u);
}

TEST_F(BrushPanelsTest, AScriptWhoseSampleFailsLeavesTheSampleBefore)
{
    WidgetBrushPreview preview;
    window.hand(preview);
    preview.resize(300, 80);
    preview.show();
    QApplication::processEvents();
    const tolv::CImage32 before = preview.sampleImage;
    brush().setKind(tolv::kBrushScript);
    // The test writes no script of this name, so drawing the sample has nothing to run.
    brush().scriptFile = u"no_such_script.bs";
    preview.updateSample();
    // Fatal, because the loops below read the new sample at coordinates taken from the old one.
    ASSERT_EQ(preview.sampleImage.width, before.width);
    // The loops stop at the first difference, so a changed sample gives one failure instead of one
    // for every pixel.
    bool same = true;
    for (int y = 0; y < before.height && same; ++y)
        for (int x = 0; x < before.width && same; ++x)
            same = preview.sampleImage.getPixel(x, y) == before.getPixel(x, y);
    EXPECT_TRUE(same);
}
