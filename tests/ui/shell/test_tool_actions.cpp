/*
 * Drives the main window through its tool actions, its option bars and the pen's eraser end, and
 * checks the widgets together with the engine state behind them. The usual path is to choose a
 * tool or set a control, call applyToolOptions(), and read the result from the engine's paint
 * state, tool or snap object. That engine is one instance for the process, so what a test writes
 * there outlives its window. For this reason the fixture puts the tool back after each test, and
 * tests that change many paint values copy them first and write them back at the end. A few
 * controls reach the engine without the apply call, and those tests leave it out on purpose.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <memory>
#include <tuple>
#include <vector>

#include "engine/document/manga_engine.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/shortcut_commands.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/commandgroups/window_options.h"
#include "ui/common/debug_log.h"
#include "ui/common/dialog_debug.h"
#include "ui/common/slider_alpha.h"
#include "ui/dialogs/widget_trackbar_step.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

// Adds two things to the fresh window: the engine's tool is put back to the plain brush
// afterwards, and the checked tool actions can be counted.
class ToolActionsTest : public FreshMainWindowTest {
protected:
    // Runs after the test body even when an ASSERT ended it early, so the next test starts with
    // the brush whatever tool this one stopped at. The base class's part comes last, once the
    // engine's tool is back.
    void TearDown() override
    {
        tolv::CMangaEngine::instance().tool()->setBrushTool();
        // The shape brush has its own setter, so choosing the brush tool is followed by clearing
        // it explicitly.
        tolv::CMangaEngine::instance().tool()->setShapeBrush(0);
        FreshMainWindowTest::TearDown();
    }
    // Walks the tool indices from 0 to toolCount - 1 and adds one for each checked action. The
    // tests expect 1: a result of 0 would mean the choice was lost, and 2 that the tool before
    // kept its check.
    int checkedToolActions() const
    {
        // Counting the actions themselves, instead of asking a group for its checked one, also
        // catches a second check that an exclusive group should have cleared.
        int checked = 0;
        for (int tool = 0; tool < ToolCommands::toolCount; ++tool)
            checked += window->toolActionOf(tool)->isChecked() ? 1 : 0;
        return checked;
    }
};

// Compares the bar with a fixed list, entry by entry and separators included, then samples the
// status tips of seven tools.
TEST_F(ToolActionsTest, TheToolBarHoldsTheNineteenActionsInTheirGroups)
{
    // A fatal check: if the window does not start with one checked tool, the state of tool 0 tells
    // nothing.
    ASSERT_EQ(checkedToolActions(), 1);
    EXPECT_TRUE(window->toolActionOf(0)->isChecked());
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("ToolBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("ToolBar"));
    EXPECT_EQ(window->toolBarArea(bar), Qt::LeftToolBarArea);
    EXPECT_EQ(bar->iconSize(), QSize(20, 20));
    // Tool indices in bar order, -1 for a separator.
    const int expected[] = {0, 2, 18, 17, 1, -1, 3, -1, 6, 4, 5, -1, 7, 8, 9, 10, 11, -1, 12, 13, 14, -1, 15, 16};
    const QList<QAction*> shown = bar->actions();
    // Must hold before the loop, which uses one index for both lists: 19 tools and 5 separators
    // make 24 entries. With a longer bar, expected[i] would be read past its end.
    ASSERT_EQ(shown.size(), int(std::size(expected)));
    for (int i = 0; i < shown.size(); ++i) {
        // A separator has no tool index, so the loop goes on before toolActionOf() could be asked
        // for -1.
        if (expected[i] < 0) {
            EXPECT_TRUE(shown[i]->isSeparator()) << i;
            continue;
        }
        // Compares pointers, not texts: the bar has to hold the same action object that
        // toolActionOf() returns, so that a check set through one is seen on the other.
        EXPECT_EQ(shown[i], window->toolActionOf(expected[i])) << i;
        // The buttons show an icon alone. The tool's name is in the status tip, which is looked at
        // below.
        EXPECT_TRUE(shown[i]->text().isEmpty());
        EXPECT_FALSE(shown[i]->icon().isNull());
        EXPECT_TRUE(shown[i]->isCheckable());
    }
    struct TTip {
        int toolIndex;
        const char* tip;
    };
    // A sample of tools in no special order; each row carries its own index, so rows can be added
    // or moved freely.
    const TTip tips[] = {{0, "Brush Tool"},   {18, "Lasso Eraser"},     {8, "Lasso Tool"}, {13, "Panel Editor"},
                         {14, "Divide Tool"}, {17, "Shape Brush Tool"}, {16, "Hand Tool"}};
    for (const TTip& t : tips)
        EXPECT_EQ(window->toolActionOf(t.toolIndex)->statusTip(), QString::fromLatin1(t.tip)) << t.toolIndex;
}

// The user picks a tool by its key or its tool-bar button; either way exactly one tool is checked,
// and the engine's tool follows. Keys reach the window as real key presses, buttons as real clicks.
TEST_F(ToolActionsTest, ToolKeysAndButtonsSwitchTheToolAndKeepOneCheck)
{
    window->show();
    window->activateWindow();
    // Qt gives a key press to a window's shortcuts only while that window is active. Without the
    // wait, the E, B, U and H steps below could be sent too early and change nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // Read again after each step through this one reference, so the flags compared are the
    // engine's current ones and not a copy from the start.
    const tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    // Looks up the button the bar made for the action and clicks that, so the path from button to
    // action is tested too. The ASSERT leaves only this lambda, not the test, and it requires the
    // lambda to return nothing.
    const auto click = [this](int toolIndex) {
        QWidget* button =
            window->findChild<QToolBar*>(QStringLiteral("ToolBar"))->widgetForAction(window->toolActionOf(toolIndex));
        ASSERT_NE(button, nullptr) << toolIndex;
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // The key goes to the main window itself, not to a canvas or a bar, so it is the window's
    // shortcut that has to pick it up.
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(window.get(), key, modifiers);
    };
    // The rows build on each other: each starts with the tool the row before left. The tools run
    // 2, 0, 17, 2, 0, 16, 17, 0, with no two equal neighbours, so each step is a real change. The
    // eraser and shape brush flags must also fall back to false when their tool is left, as in the
    // step from U (17) to the eraser button (2).
    const struct {
        const char* what;
        Qt::Key key; // Qt::Key_unknown: click the button of the tool instead
        Qt::KeyboardModifiers modifiers;
        int toolIndex;
        const char* action;
        bool eraser;
        bool shapeBrush;
    } steps[] = {
        {"E", Qt::Key_E, Qt::NoModifier, 2, "action_ToolEraser", true, false},
        {"B after the eraser", Qt::Key_B, Qt::NoModifier, 0, "action_ToolBrush", false, false},
        {"U", Qt::Key_U, Qt::NoModifier, 17, "action_ToolShapeBrush", false, true},
        {"eraser button", Qt::Key_unknown, Qt::NoModifier, 2, "action_ToolEraser", true, false},
        {"brush button", Qt::Key_unknown, Qt::NoModifier, 0, "action_ToolBrush", false, false},
        {"H", Qt::Key_H, Qt::NoModifier, 16, "action_ToolHand", false, false},
        {"shape brush button", Qt::Key_unknown, Qt::NoModifier, 17, "action_ToolShapeBrush", false, true},
        {"B after the shape brush", Qt::Key_B, Qt::NoModifier, 0, "action_ToolBrush", false, false},
    };
    for (const auto& step : steps) {
        if (step.key == Qt::Key_unknown)
            click(step.toolIndex);
        else
            press(step.key, step.modifiers);
        EXPECT_EQ(window->currentToolIndex(), step.toolIndex) << step.what;
        EXPECT_EQ(checkedToolActions(), 1) << step.what;
        EXPECT_TRUE(window->toolActionOf(step.toolIndex)->isChecked()) << step.what;
        // The same check is looked up a second time by the action's name, which ties the tool
        // index to the named action: 2 to action_ToolEraser, for example.
        EXPECT_TRUE(window->ui->action(QString::fromLatin1(step.action))->isChecked()) << step.what;
        EXPECT_EQ(tool.isEraserTool(), step.eraser) << step.what;
        EXPECT_EQ(tool.isShapeBrush(), step.shapeBrush) << step.what;
    }
    // The selection eraser's button chooses it, the one checked button.
    click(11);
    EXPECT_EQ(window->currentToolIndex(), 11);
    EXPECT_TRUE(window->toolActionOf(11)->isChecked());
    EXPECT_EQ(checkedToolActions(), 1);
}

} // namespace

namespace {

// Turning the pen over chooses the eraser for as long as the eraser end is used; the writing end
// gives back the tool from before. A tool already erasing stays, and a tablet that reports its ends
// wrongly can switch the whole behaviour off.
TEST_F(ToolActionsTest, ThePensEraserEndChoosesTheEraserAndTheWritingEndTheToolBefore)
{
    // Each case feeds a row of pen samples and gives the tool expected after each one. For the
    // selection pen (10) the eraser end leads to the selection eraser (11), not to the eraser (2).
    // The hand case opens with a writing-end sample, which has nothing to give back and must leave
    // 16 alone.
    const struct {
        const char* what;
        int start;
        bool ignored;
        std::vector<std::pair<bool, int>> samples; // eraser end?, the tool after the sample
        // The debug log's "Begin Tail" and "End Tail" lines.
        int begins;
        // The lines are counted per switch, not per sample: the brush case has two eraser-end
        // samples in a row but expects one begin and one end. Where the tool does not change, both
        // counts are 0.
        int ends;
    } cases[] = {
        {"brush", 0, false, {{true, 2}, {true, 2}, {false, 0}, {false, 0}}, 1, 1},
        {"hand", 16, false, {{false, 16}, {true, 2}, {false, 16}}, 1, 1},
        {"selection pen", 10, false, {{true, 11}, {false, 10}}, 1, 1},
        {"already the eraser", 2, false, {{true, 2}, {false, 2}}, 0, 0},
        {"switched off", 0, true, {{true, 0}, {false, 0}}, 0, 0},
    };
    DialogDebug* debug = showDebugLog();
    for (const auto& c : cases) {
        // Empties the log for each case; otherwise the counts below would add up over the cases.
        debug->onClear(false);
        window->groups().options.penOptions().penTailIgnored = c.ignored;
        // Drops what the switching remembers of the pen's ends, so that a tool kept from the case
        // before cannot be given back in this one.
        window->groups().tools.forgetPenTail();
        window->setTool(c.start);
        ASSERT_EQ(window->currentToolIndex(), c.start) << c.what;
        int step = 0;
        // The samples go through the same window one after the other, since the outcome depends on
        // those before: the writing end after an eraser end restores a tool, while on its own it
        // does nothing.
        for (const auto& [eraserEnd, tool] : c.samples) {
            window->penEraserSwitch(eraserEnd);
            EXPECT_EQ(window->currentToolIndex(), tool) << c.what << ", sample " << step;
            EXPECT_EQ(checkedToolActions(), 1) << c.what << ", sample " << step;
            ++step;
        }
        const QString log = debug->log->toPlainText();
        EXPECT_EQ(log.count(QStringLiteral("Begin Tail")), c.begins) << c.what;
        EXPECT_EQ(log.count(QStringLiteral("End Tail")), c.ends) << c.what;
    }
    delete debug;
    // The last case switched the behaviour off, so it is turned on again here.
    window->groups().options.penOptions().penTailIgnored = false;
}

// Goes through three links in turn: from the tool to the bar shown, from a shape list back to the
// tool, and from a slider to its label.
TEST_F(ToolActionsTest, OptionBarsFollowTheToolAndTheirControlsReachTheirSlots)
{
    const OptionBars& bars = window->groups().optionBars;
    // None of these ten bars belongs to the brush, which is the tool at the start, so all of them
    // begin hidden.
    for (QToolBar* bar : {bars.fillBar, bars.bucketBar, bars.wandBar, bars.selectBar, bars.lassoEraserBar, bars.gradBar,
                          bars.moveBar, bars.textBar, bars.spoitBar, bars.nullBar}) {
        ASSERT_NE(bar, nullptr);
        // isHidden() tells whether the bar itself was hidden. isVisible() would also be false for
        // a bar in a window that is not on screen, and so could not tell the two apart.
        EXPECT_TRUE(bar->isHidden()) << bar->objectName().toStdString();
        EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea);
    }
    EXPECT_EQ(bars.fillBar->objectName(), QStringLiteral("FillBar"));
    EXPECT_EQ(bars.selectBar->objectName(), QStringLiteral("SelectBar"));
    EXPECT_EQ(bars.nullLabel->text(), QStringLiteral("No Option"));

    struct TShown {
        int toolIndex;
        QToolBar* bar;
    };
    // Pairs a tool with the one bar of the ten it shows. The hand (16) has the bar that says "No
    // Option". The brush (0) is paired with nullptr, which equals none of the bars, so all ten
    // must be hidden for it.
    const TShown shown[] = {{6, bars.fillBar},         {4, bars.bucketBar}, {9, bars.wandBar}, {7, bars.selectBar},
                            {18, bars.lassoEraserBar}, {5, bars.gradBar},   {3, bars.moveBar}, {12, bars.textBar},
                            {15, bars.spoitBar},       {16, bars.nullBar},  {0, nullptr}};
    for (const TShown& s : shown) {
        window->setTool(s.toolIndex);
        // Both sides are compared for each bar, so a bar left over from the row before fails just
        // as a missing one does.
        for (QToolBar* bar : {bars.fillBar, bars.bucketBar, bars.wandBar, bars.selectBar, bars.lassoEraserBar,
                              bars.gradBar, bars.moveBar, bars.textBar, bars.spoitBar, bars.nullBar})
            EXPECT_EQ(!bar->isHidden(), bar == s.bar) << s.toolIndex << " " << bar->objectName().toStdString();
    }

    // The shape lists choose the tool's shape, and choosing one selects the tool.
    const tolv::CMangaTool& tool = *tolv::CMangaEngine::instance().tool();
    // The table above ended with the brush, so finding tool 6 afterwards shows that the list
    // itself switched the tool.
    bars.fillShape->setCurrentIndex(1);
    EXPECT_TRUE(tool.isFillEllipseTool());
    EXPECT_EQ(window->currentToolIndex(), 6);
    bars.fillShape->setCurrentIndex(2);
    EXPECT_TRUE(tool.isFillPolygonTool());
    // Done while the fill tool is current, so the select shape has to move the window from tool 6
    // to tool 7.
    bars.selectShape->setCurrentIndex(1);
    EXPECT_TRUE(tool.isSelectEllipseTool());
    EXPECT_EQ(window->currentToolIndex(), 7);
    EXPECT_TRUE(window->ui->action(QStringLiteral("action_ToolSelect"))->isChecked());

    // Value labels.
    struct TLabel {
        QSlider* slider;
        QLabel* label;
        int value;
        const char* text;
    };
    // The opacity label turns 0 to 255 into a whole percentage: 64 of 255 is 25.1, shown as 25.
    // The tolerance labels show the slider's number as it is. The two opacity rows differ from
    // each other, which matters because a slider reports a value only when it changes.
    const TLabel labels[] = {{bars.fillOpacity, bars.fillOpacityValue, 64, "25 %"},
                             {bars.fillOpacity, bars.fillOpacityValue, 255, "100 %"},
                             {bars.bucketTolerance, bars.bucketToleranceValue, 37, "37"},
                             {bars.wandTolerance, bars.wandToleranceValue, 254, "254"}};
    for (const TLabel& l : labels) {
        l.slider->setValue(l.value);
        EXPECT_EQ(l.label->text(), QString::fromLatin1(l.text));
    }
    // The slider stops at 3 of 255, about 1 percent, so the fill opacity cannot be set to zero
    // here.
    EXPECT_EQ(bars.fillOpacity->minimum(), 3);
    EXPECT_EQ(bars.bucketTolerance->maximum(), 254);
    EXPECT_EQ(bars.fillCornerRadius->currentText(), QStringLiteral("60"));
    EXPECT_EQ(bars.wandExpand->minimum(), -32);
}

} // namespace

namespace {

TEST_F(ToolActionsTest, BarValuesReachThePaintState)
{
    // The paint state is the process's: what this test writes is put back at its end.
    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    // The tuple is filled when the lambda is created, before a control is touched, and holds
    // copies of the values. The field list here and the one in the body must stay in the same
    // order: many fields have types that convert into each other, so a swapped pair would still
    // compile and restore the wrong values.
    const auto restore =
        [&state,
         kept = std::make_tuple(state.shapeAntialias, state.shapeRoundCorners, state.shapeCornerRatio,
                                state.fillFromCenter, state.fillSquare, state.shapeOpacity, state.bucketReference,
                                state.bucketTolerance, state.bucketAntialias, state.bucketExtend, state.wandReference,
                                state.wandTolerance, state.wandAntialias, state.wandExtend, state.selectionAntialias,
                                state.selectionRoundCorners, state.selectionCornerRatio, state.selectFromCenter,
                                state.selectSquare, state.lassoEraseAllLayers, state.movePicksLayer, state.spoitTarget,
                                state.gradientColorMode, state.gradientShape, state.gradientEdgeMode)]() {
            // std::tie makes a tuple of references, so this one assignment writes each kept value
            // back into its field.
            std::tie(state.shapeAntialias, state.shapeRoundCorners, state.shapeCornerRatio, state.fillFromCenter,
                     state.fillSquare, state.shapeOpacity, state.bucketReference, state.bucketTolerance,
                     state.bucketAntialias, state.bucketExtend, state.wandReference, state.wandTolerance,
                     state.wandAntialias, state.wandExtend, state.selectionAntialias, state.selectionRoundCorners,
                     state.selectionCornerRatio, state.selectFromCenter, state.selectSquare, state.lassoEraseAllLayers,
                     state.movePicksLayer, state.spoitTarget, state.gradientColorMode, state.gradientShape,
                     state.gradientEdgeMode) = kept;
        };
    const OptionBars& bars = window->groups().optionBars;
    // Most controls are moved away from their starting values, so a field that was not handed over
    // shows up. The anti-aliasing boxes of the bucket and select bars are left alone and are
    // expected to arrive as 1.
    bars.fillAntiAlias->setChecked(false);
    bars.fillRoundCorners->setChecked(true);
    // Types into the editable combo instead of choosing an item, the way a user enters a radius of
    // his own.
    bars.fillCornerRadius->setEditText(QStringLiteral("80"));
    bars.fillFromCentre->setChecked(true);
    bars.fillConstrain->setChecked(true);
    bars.fillOpacity->setValue(128);
    bars.bucketReference->setCurrentIndex(1);
    bars.bucketTolerance->setValue(30);
    bars.bucketExpand->setValue(-5);
    bars.wandTolerance->setValue(200);
    bars.wandExpand->setValue(7);
    bars.wandAntiAlias->setChecked(false);
    bars.selectCornerRadius->setEditText(QStringLiteral("round"));
    bars.lassoEraserAllLayers->setChecked(true);
    bars.movePicksLayer->setChecked(true);
    bars.spoitReference->setCurrentIndex(1);
    bars.gradColours->setCurrentIndex(2);
    bars.gradShape->setCurrentIndex(1);
    bars.selectRoundCorners->setChecked(true);
    // No tool is chosen for the single bars first: one call has to deliver the values of the fill,
    // bucket, wand, select, lasso eraser, move, eyedropper and gradient bars together.
    window->applyToolOptions();
    const tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    EXPECT_EQ(s.shapeAntialias, 0);
    EXPECT_EQ(s.shapeRoundCorners, 1);
    // The typed radius is a percentage and the state keeps a ratio: 80 becomes 0.8.
    EXPECT_DOUBLE_EQ(s.shapeCornerRatio, 0.8);
    EXPECT_EQ(s.fillFromCenter, 1);
    EXPECT_EQ(s.fillSquare, 1);
    // The state takes the slider's raw 0 to 255 value, not the percentage on the label: 128 stays
    // 128.
    EXPECT_EQ(s.shapeOpacity, 128u);
    EXPECT_EQ(s.bucketReference, 1u);
    EXPECT_EQ(s.bucketTolerance, 30u);
    EXPECT_EQ(s.bucketAntialias, 1);
    // Expansion is signed: a negative value must arrive with its sign.
    EXPECT_EQ(s.bucketExtend, -5);
    EXPECT_EQ(s.wandTolerance, 200u);
    EXPECT_EQ(s.wandExtend, 7);
    EXPECT_EQ(s.wandAntialias, 0);
    EXPECT_EQ(s.selectionAntialias, 1);
    EXPECT_EQ(s.selectionRoundCorners, 1);
    // A typed radius that is no number is no radius.
    EXPECT_DOUBLE_EQ(s.selectionCornerRatio, 0.0);
    EXPECT_EQ(s.lassoEraseAllLayers, 1);
    EXPECT_EQ(s.movePicksLayer, 1);
    EXPECT_EQ(s.spoitTarget, 1u);
    EXPECT_EQ(s.gradientColorMode, 2);
    EXPECT_EQ(s.gradientShape, 1);
    EXPECT_EQ(s.gradientEdgeMode, 0);
    // Has to come after the last check, since s refers to the same object that is written back
    // here.
    restore();
}

} // namespace

namespace {

// The gradient's edge treatment has its combo and label but no bar: the window never shows them, even
// with the gradient tool current, and the combo's index is what the gradient draws with.
TEST_F(ToolActionsTest, TheEdgeTreatmentIsKeptOffEveryBarAndGivesTheGradientItsIndex)
{
    const OptionBars& bars = window->groups().optionBars;
    ASSERT_NE(bars.gradEdge, nullptr);
    ASSERT_EQ(bars.gradEdge->count(), 3);
    EXPECT_EQ(bars.gradEdge->itemText(0), QStringLiteral("Clamp"));
    EXPECT_EQ(bars.gradEdge->itemText(1), QStringLiteral("Repeat"));
    EXPECT_EQ(bars.gradEdge->itemText(2), QStringLiteral("Mirror"));
    EXPECT_EQ(bars.gradEdgeLabel->text(), QStringLiteral("Edge Treatment"));
    // The window is shown so that isVisible() below says something: in a window off screen it
    // would be false for any widget.
    window->show();
    window->setTool(5);
    EXPECT_FALSE(bars.gradBar->isHidden());
    for (QWidget* hidden : std::initializer_list<QWidget*>{bars.gradEdge, bars.gradEdgeLabel}) {
        EXPECT_FALSE(hidden->isVisible());
        // The cast gives null for a parent that is no tool bar and also for no parent at all, so
        // either place passes; only sitting directly on a bar fails.
        EXPECT_EQ(qobject_cast<QToolBar*>(hidden->parentWidget()), nullptr);
    }
    tolv::CMangaRedudState& s = *tolv::CMangaEngine::instance().redudState();
    window->applyToolOptions();
    EXPECT_EQ(s.gradientEdgeMode, 0);
    // Chosen from code, as nothing else can: the gradient mirrors, and clamps again after.
    bars.gradEdge->setCurrentIndex(2);
    // QComboBox sends activated() for a user's choice but not for setCurrentIndex(), so the signal
    // is sent by hand. The state is then read without applyToolOptions(), which shows that the
    // signal alone carries the index over.
    emit bars.gradEdge->activated(2);
    EXPECT_EQ(s.gradientEdgeMode, 2);
    bars.gradEdge->setCurrentIndex(0);
    // No activated() is sent this time, so the explicit call hands the index over. It also leaves
    // the shared paint state at 0.
    window->applyToolOptions();
    EXPECT_EQ(s.gradientEdgeMode, 0);
}

// Each snap box counts only while its own bar's tool is current, so the engine's grid snap changes
// with the tool though no box is touched.
TEST_F(ToolActionsTest, SnapToGridFollowsTheBarOfTheCurrentTool)
{
    const OptionBars& bars = window->groups().optionBars;
    const tolv::CMangaSnap& snap = *tolv::CMangaEngine::instance().snap();
    // Works without a canvas or grid: setChecked() also changes a box that is disabled.
    bars.fillSnapToGrid->setChecked(true);
    struct TCase {
        int toolIndex;
        int32_t gridSnap;
    };
    // Only the fill bar's box is checked: the fill tool snaps, the select and gradient tools do not.
    const TCase cases[] = {{6, 1}, {7, 0}, {5, 0}, {0, 0}};
    // The first row turns the snap on; the rows after it prove that it is cleared again and not
    // simply left from the fill tool. The brush (0) is among the tools for which it must be off.
    for (const TCase& c : cases) {
        window->setTool(c.toolIndex);
        // Comes after setTool(), because the value handed over is that of the current tool's box.
        window->applyToolOptions();
        EXPECT_EQ(snap.getGridSnap(), c.gridSnap) << c.toolIndex;
    }
    bars.gradSnapToGrid->setChecked(true);
    window->setTool(5);
    window->applyToolOptions();
    EXPECT_EQ(snap.getGridSnap(), 1);
    // With both boxes still checked, going back to the brush must give 0. This also leaves the
    // engine's snap off at the end.
    window->setTool(0);
    window->applyToolOptions();
    EXPECT_EQ(snap.getGridSnap(), 0);
}

} // namespace

namespace {

// Checks three stages: no canvas, a canvas with a selection and a grid, and the same canvas with
// neither.
TEST_F(ToolActionsTest, DeselectAndSnapToGridFollowTheSelectionAndTheGrid)
{
    const OptionBars& bars = window->groups().optionBars;
    // No canvas yet: nothing to deselect, no grid to snap to.
    EXPECT_FALSE(bars.selectDeselect->isEnabled());
    EXPECT_FALSE(bars.fillSnapToGrid->isEnabled());
    window->show();
    // Called directly instead of waiting for the timer; it opens the first canvas, on which the
    // rest of the test depends.
    window->startupTick();
    ASSERT_NE(window->currentChild(), nullptr);
    tolv::TMangaSettings& settings = *tolv::CMangaEngine::instance().settings();
    // The grid setting is the engine's and not the window's, so its value is kept and put back in
    // the last line.
    const uint8_t grid = settings.grid.enabled;
    canvasEngine(*window->currentChild()).event->selectAll();
    settings.grid.enabled = 1;
    // The selection and the grid were changed directly in the engine, so the window is asked here
    // to bring its controls up to date.
    window->updateSelectionActions();
    EXPECT_TRUE(bars.selectDeselect->isEnabled());
    EXPECT_TRUE(bars.wandDeselect->isEnabled());
    EXPECT_TRUE(bars.gradSnapToGrid->isEnabled());
    canvasEngine(*window->currentChild()).event->selectClear();
    settings.grid.enabled = 0;
    window->updateSelectionActions();
    // The select and wand bars have a Deselect button each, and several bars have a snap box. The
    // checks take different ones before and after, so the update has to reach more than one bar.
    EXPECT_FALSE(bars.wandDeselect->isEnabled());
    EXPECT_FALSE(bars.selectSnapToGrid->isEnabled());
    settings.grid.enabled = grid;
}

} // namespace

namespace {

// Checks how these five bars are built, then which of them each tool shows, and last how the lasso
// and the select tool share one bar.
TEST_F(ToolActionsTest, BrushShapeDotDivideAndSelectPenBarsFollowTheTool)
{
    const OptionBars& bars = window->groups().optionBars;
    struct TBar {
        QToolBar* bar;
        const char* name;
        // A 0 means the bar is not checked for icon size or focus, as for the divide bar.
        int iconSide;
        bool shown;
    };
    // The window starts with the brush: its one bar shows.
    const TBar built[] = {{bars.brushBar, "BrushBar", 16, true},
                          {bars.shapeBrushBar, "ShapeBrushBar", 16, false},
                          {bars.dotBar, "DotBar", 16, false},
                          {bars.divideBar, "DivideBar", 0, false},
                          {bars.selectPenBar, "SelectPenBar", 16, false}};
    for (const TBar& b : built) {
        ASSERT_NE(b.bar, nullptr) << b.name;
        EXPECT_EQ(b.bar->objectName(), QString::fromLatin1(b.name));
        EXPECT_EQ(!b.bar->isHidden(), b.shown) << b.name;
        EXPECT_EQ(window->toolBarArea(b.bar), Qt::TopToolBarArea) << b.name;
        if (b.iconSide) {
            EXPECT_EQ(b.bar->iconSize(), QSize(b.iconSide, b.iconSide)) << b.name;
            EXPECT_EQ(b.bar->focusPolicy(), Qt::NoFocus) << b.name;
        }
    }

    // One set of snap actions on the three drawing bars, behind the label "Snap".
    const char* const tips[] = {"Snap Off",       "Parallel Snap", "Grid",       "Vanishing Point Snap",
                                "Radial Snap",    "Circle Snap",   "Curve Snap", "Curved line (ellipse)",
                                "3D Perspective", "Snap Setting"};
    // The three bars share the same action objects, so a snap chosen on one shows as chosen on the
    // others.
    for (QToolBar* bar : {bars.brushBar, bars.dotBar, bars.selectPenBar}) {
        const QList<QAction*> shown = bar->actions();
        // The layout read below is the label at 0, the snap actions from 1 and a separator at 11,
        // so at least 12 entries must exist before they are indexed.
        ASSERT_GE(shown.size(), 12);
        EXPECT_EQ(qobject_cast<QLabel*>(bar->widgetForAction(shown[0]))->text(), QStringLiteral("Snap"));
        for (int i = 0; i < OptionBars::snapActionCount; ++i)
            EXPECT_EQ(shown[i + 1], bars.snapActions[size_t(i)]) << bar->objectName().toStdString() << i;
        EXPECT_TRUE(shown[11]->isSeparator());
    }
    for (int i = 0; i < OptionBars::snapActionCount; ++i) {
        QAction* snap = bars.snapActions[size_t(i)];
        EXPECT_EQ(snap->toolTip(), QString::fromLatin1(tips[i])) << i;
        EXPECT_TRUE(snap->text().isEmpty());
        // The settings entry is the one that is not a switch. Of the switches, the first, "Snap
        // Off", starts checked.
        EXPECT_EQ(snap->isCheckable(), i != OptionBars::snapSettingsAction) << i;
        EXPECT_EQ(snap->isChecked(), i == 0) << i;
    }

    // The shape bar shows line, polyline, curve, rectangle, ellipse, polygon; line is checked.
    const char* const shapeTips[] = {"Line", "Polyline", "Curve", "Rectangle", "Ellipse", "Polygon"};
    // This list is in bar order, which differs from the creation order in shapeActions: index 2 is
    // the curve here but the polygon there. Index 0 is the line in both, so the check on
    // shapeActions[0] below fits either way.
    const QList<QAction*> shapes = bars.shapeBrushBar->actions();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(shapes[i]->toolTip(), QString::fromLatin1(shapeTips[i])) << i;
    EXPECT_TRUE(bars.shapeActions[0]->isChecked());
    EXPECT_TRUE(bars.shapeGroup->isExclusive());
    // The items run from 0 to 40, which makes 41, so an item's index is also its stabilization
    // level.
    EXPECT_EQ(bars.brushStabilization->count(), 41);
    EXPECT_EQ(bars.brushStabilization->itemText(40), QStringLiteral("40"));
    // The popup is as long as the list, so all the levels can be seen without scrolling.
    EXPECT_EQ(bars.shapeStabilization->maxVisibleItems(), 41);
    EXPECT_FALSE(bars.shapeConnectEnds->isChecked());
    EXPECT_EQ(bars.dotSize->count(), 3);
    EXPECT_EQ(bars.divideHorizontal->value(), 2);
    EXPECT_EQ(bars.divideVertical->value(), 6);
    EXPECT_EQ(bars.divideVerticalUnit->currentText(), QStringLiteral("mm"));
    EXPECT_EQ(bars.divideHorizontal->maximum(), 100);

    struct TShown {
        int toolIndex;
        QToolBar* bar;
        bool softEdge;
    };
    // The brush bar serves the brush and the eraser; only the eraser's soft edge can be chosen.
    const TShown shown[] = {{2, bars.brushBar, true},  {1, bars.dotBar, true},         {17, bars.shapeBrushBar, true},
                            {0, bars.brushBar, false}, {10, bars.selectPenBar, false}, {14, bars.divideBar, false}};
    for (const TShown& s : shown) {
        window->setTool(s.toolIndex);
        // Exactly one of the five bars may show; the loop fails on a second one as well as on a
        // missing one.
        for (const TBar& b : built)
            EXPECT_EQ(!b.bar->isHidden(), b.bar == s.bar) << s.toolIndex << " " << b.name;
        EXPECT_EQ(bars.brushSoftEdge->isEnabled(), s.softEdge) << s.toolIndex;
        EXPECT_TRUE(bars.nullBar->isHidden()) << s.toolIndex;
    }

    // The lasso shows the select bar without the drawn shapes' controls; the select tool has them back.
    window->setTool(8);
    EXPECT_FALSE(bars.selectBar->isHidden());
    EXPECT_TRUE(bars.nullBar->isHidden());
    EXPECT_FALSE(bars.selectShape->isEnabled());
    EXPECT_FALSE(bars.selectCornerRadius->isEnabled());
    EXPECT_TRUE(bars.selectAntiAlias->isEnabled());
    // Both tools use the same bar, so what the lasso disabled has to be enabled again here, not
    // just shown.
    window->setTool(7);
    EXPECT_TRUE(bars.selectShape->isEnabled());
    EXPECT_TRUE(bars.selectConstrain->isEnabled());
}

// A change on one bar must reach its twin without the twin answering with a change of its own,
// which would set the first one again.
TEST_F(ToolActionsTest, BrushAndShapeBrushBarsMirrorEachOtherWithoutBouncing)
{
    const OptionBars& bars = window->groups().optionBars;
    int brushSignals = 0;
    int shapeSignals = 0;
    // The counters tell the two ways apart: a combo that was set by its twin has the new index but
    // has sent no signal.
    QObject::connect(bars.brushStabilization, &QComboBox::currentIndexChanged, [&] { ++brushSignals; });
    QObject::connect(bars.shapeStabilization, &QComboBox::currentIndexChanged, [&] { ++shapeSignals; });
    bars.brushStabilization->setCurrentIndex(7);
    EXPECT_EQ(bars.shapeStabilization->currentIndex(), 7);
    bars.brushAntiAlias->setChecked(false);
    EXPECT_FALSE(bars.shapeAntiAlias->isChecked());
    EXPECT_EQ(brushSignals, 1);
    // The shape combo already reads 7 but has reported nothing, so the mirrored value was set
    // silently.
    EXPECT_EQ(shapeSignals, 0);

    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    // Copied before the shape bar is touched, because that side writes into the shared paint state
    // as soon as it changes.
    const auto kept =
        std::make_tuple(state.strokeCorrection, state.brushAntialias, state.closedCurve, state.shapeAspect);
    bars.shapeStabilization->setCurrentIndex(12);
    bars.shapeAntiAlias->setChecked(true);
    bars.shapeConstrain->setChecked(true);
    EXPECT_EQ(bars.brushStabilization->currentIndex(), 12);
    EXPECT_TRUE(bars.brushAntiAlias->isChecked());
    // Still 1 from the first half: the step from 7 to 12 came from the shape bar and was mirrored
    // without a signal from the brush combo.
    EXPECT_EQ(brushSignals, 1);
    EXPECT_EQ(shapeSignals, 1);
    // The shape side hands its options to the paint state at once.
    EXPECT_EQ(state.strokeCorrection, 12);
    EXPECT_EQ(state.brushAntialias, 1);
    EXPECT_EQ(state.shapeAspect, 1);
    EXPECT_EQ(state.closedCurve, 0);
    std::tie(state.strokeCorrection, state.brushAntialias, state.closedCurve, state.shapeAspect) = kept;
}

// Applies the options twice: first with the wand's gap box on and the bucket's off, then the other
// way round, so each level is seen both counted and ignored.
TEST_F(ToolActionsTest, BrushDotDivideSelectPenAndGapValuesReachThePaintState)
{
    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    // make_tuple copies the values. The std::tie at the end lists the same fields in the same
    // order, and a new field has to be added at the same place in both.
    const auto kept =
        std::make_tuple(state.strokeCorrection, state.brushAntialias, state.dotSize, state.eraserBrush.softEdge,
                        state.selectPenAntialias, state.bucketGapLevel, state.wandGapLevel, state.divideX,
                        state.divideY, state.divideUnitX, state.divideUnitY);
    const OptionBars& bars = window->groups().optionBars;
    // The gap levels wait for their box.
    EXPECT_FALSE(bars.bucketGapLevel->isEnabled());
    EXPECT_FALSE(bars.wandGapLevel->isEnabled());
    EXPECT_EQ(bars.bucketGapLevel->value(), 1);
    EXPECT_EQ(bars.wandGapLevel->view.maximum(), 5);
    EXPECT_EQ(bars.bucketGapLevel->minimumWidth(), 75);
    EXPECT_EQ(bars.bucketGapLevel->maximumWidth(), 75);
    EXPECT_NE(bars.bucketLeak->focusPolicy(), Qt::NoFocus);

    bars.brushStabilization->setCurrentIndex(25);
    bars.brushAntiAlias->setChecked(false);
    // The list holds 1, 2 and 3, and the state receives the size, not the index: index 2 gives a
    // dot size of 3.
    bars.dotSize->setCurrentIndex(2);
    bars.selectPenAntiAlias->setChecked(false);
    bars.divideHorizontal->setValue(40);
    // Index 0 is the pixel unit. The vertical unit is left at its starting mm, so the two
    // directions must arrive with different units, 0 and 1.
    bars.divideHorizontalUnit->setCurrentIndex(0);
    bars.divideVertical->setValue(3);
    // The soft edge box is enabled for the eraser and not for the brush, and its value ends up in
    // the eraser brush's settings, so the eraser is chosen first.
    window->setTool(2);
    bars.brushSoftEdge->setChecked(true);
    // The range is 1 to 5 and the last argument is the level shown: 4 here and 3 for the wand.
    // Different levels show at once if the two are mixed up.
    bars.bucketGapLevel->setRange(1, 5, 4);
    bars.wandGapLevel->setRange(1, 5, 3);
    // click() acts like a user's press and flips the box, so the same call below turns it off
    // again.
    bars.wandLeak->click();
    EXPECT_TRUE(bars.wandGapLevel->isEnabled());
    window->applyToolOptions();
    EXPECT_EQ(state.strokeCorrection, 25);
    EXPECT_EQ(state.brushAntialias, 0);
    EXPECT_EQ(state.dotSize, 3);
    EXPECT_EQ(state.eraserBrush.softEdge, 1);
    EXPECT_EQ(state.selectPenAntialias, 0);
    EXPECT_EQ(state.divideX, 40);
    EXPECT_EQ(state.divideUnitX, 0u);
    EXPECT_EQ(state.divideY, 3);
    EXPECT_EQ(state.divideUnitY, 1u);
    // Without its box the bucket's level counts as no gap closing, whatever the bar shows.
    EXPECT_EQ(state.bucketGapLevel, 0u);
    EXPECT_EQ(state.wandGapLevel, 3u);
    // The bucket's box goes on and the wand's goes off. The bucket's level, untouched since it was
    // set, must now count as 4, while the wand's drops from 3 to 0.
    bars.bucketLeak->click();
    bars.wandLeak->click();
    EXPECT_FALSE(bars.wandGapLevel->isEnabled());
    window->applyToolOptions();
    EXPECT_EQ(state.bucketGapLevel, 4u);
    EXPECT_EQ(state.wandGapLevel, 0u);
    std::tie(state.strokeCorrection, state.brushAntialias, state.dotSize, state.eraserBrush.softEdge,
             state.selectPenAntialias, state.bucketGapLevel, state.wandGapLevel, state.divideX, state.divideY,
             state.divideUnitX, state.divideUnitY) = kept;
}

// Follows a change of shape from the bar's action through to the paint state, the tool group's
// memory of the last kind and the points already placed on the canvas.
TEST_F(ToolActionsTest, ShapeKindFollowsTheCheckedShapeWhileTheShapeBrushIsCurrent)
{
    window->show();
    window->startupTick();
    ASSERT_NE(window->currentChild(), nullptr);
    const OptionBars& bars = window->groups().optionBars;
    const tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    // A reference into the canvas's own input: a point added here stands for one placed by the
    // user, and a clearing done by the window can be seen through it.
    tolv::TShapeInput& input = canvasEngine(*window->currentChild()).event->enteredShape();
    window->setTool(17);
    struct TCase {
        size_t action;
        int32_t kind;
        bool constrain;
        bool connectEnds;
    };
    // Creation order: line, polyline, polygon, rectangle, ellipse, curve.
    const TCase cases[] = {{4, 5, true, false}, {5, 6, false, true}, {0, 1, false, false}, {2, 3, false, false}};
    for (const TCase& c : cases) {
        // Placed anew for each case, since the change of kind before has emptied the list.
        input.points.push_back({1.0, 2.0});
        bars.shapeActions[c.action]->trigger();
        window->applyToolOptions();
        EXPECT_EQ(state.shapeMode, c.kind) << c.action;
        EXPECT_EQ(window->groups().tools.lastShapeKind(), c.kind);
        EXPECT_EQ(bars.shapeConstrain->isEnabled(), c.constrain) << c.action;
        EXPECT_EQ(bars.shapeConnectEnds->isEnabled(), c.connectEnds) << c.action;
        // Points placed for another kind are dropped.
        EXPECT_TRUE(input.points.empty()) << c.action;
    }
    // Another tool while a polygon waits for points: no kind, and Delete, undo and redo come back.
    input.points.push_back({1.0, 2.0});
    // Puts the window by hand into the state of a half-drawn shape, in which Delete, undo and redo
    // are held back.
    window->blockDeleteShortcut(true);
    window->blockUndoRedoSignals(true);
    window->setTool(0);
    window->applyToolOptions();
    EXPECT_EQ(state.shapeMode, 0);
    // The two places mark "no shape" differently: the paint state uses 0, while the remembered
    // kind uses -1.
    EXPECT_EQ(window->groups().tools.lastShapeKind(), -1);
    EXPECT_FALSE(window->groups().shortcuts.isDeleteBlocked());
    EXPECT_FALSE(window->ui->action(QStringLiteral("action_EditUndo"))->signalsBlocked());
    EXPECT_TRUE(input.points.empty());
}

// One box drives two fields, a flag on the eraser brush and a separate amount, and both must
// change together.
TEST_F(ToolActionsTest, SoftEdgeReachesThePaintStateWithItsAmount)
{
    tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    const auto kept = std::make_tuple(state.eraserBrush.softEdge, state.softEdgeAmount);
    const OptionBars& bars = window->groups().optionBars;
    window->setTool(2);
    struct Case {
        bool checked;
        uint8_t flag;
        double amount;
    };
    // The first row is repeated after the box was off, to show that the amount comes back to 0.5
    // and does not stay at 0.
    const Case cases[] = {{true, 1, 0.5}, {false, 0, 0.0}, {true, 1, 0.5}};
    for (const Case& c : cases) {
        bars.brushSoftEdge->setChecked(c.checked);
        window->applyToolOptions();
        EXPECT_EQ(state.eraserBrush.softEdge, c.flag) << c.checked;
        // An exact comparison of doubles is sound here, because 0.5 and 0.0 have exact binary
        // forms and are expected unchanged.
        EXPECT_EQ(state.softEdgeAmount, c.amount) << c.checked;
    }
    std::tie(state.eraserBrush.softEdge, state.softEdgeAmount) = kept;
}

} // namespace

namespace {

// The option bars' controls as the user first sees them: their texts, starting values and whether they
// take the keyboard (most leave it to the canvas's shortcuts; the typed values keep it).
TEST_F(ToolActionsTest, BarControlsStartWithTheirTextsValuesAndFocus)
{
    const OptionBars& b = window->groups().optionBars;
    struct TBox {
        const char* what;
        QCheckBox* box;
        const char* text;
        bool checked;
        // Compared with Qt::NoFocus only, so any policy that accepts the keyboard counts as true.
        bool takesFocus;
    };
    const TBox boxes[] = {
        {"brush anti-aliasing", b.brushAntiAlias, "Anti-aliasing", true, false},
        {"soft edge", b.brushSoftEdge, "Soft Edge", false, false},
        {"connect ends", b.shapeConnectEnds, "Connect beginning and end", false, false},
        {"shape constrain", b.shapeConstrain, "Constrain Proportions", false, false},
        {"fill snap to grid", b.fillSnapToGrid, "Snap to grid", false, false},
        {"fill round corners", b.fillRoundCorners, "Round Corners", false, false},
        {"fill from centre", b.fillFromCentre, "Select From Center", false, false},
        {"bucket anti-aliasing", b.bucketAntiAlias, "Anti-aliasing", true, false},
        {"bucket close gaps", b.bucketLeak, "Close Gaps", false, true},
        {"wand close gaps", b.wandLeak, "Close Gaps", false, true},
        {"lasso eraser", b.lassoEraserAllLayers, "Penetrate all layers", false, false},
        {"gradient snap to grid", b.gradSnapToGrid, "Snap to grid", false, false},
        {"move", b.movePicksLayer, "Select a layer at the clicked point", false, false},
        {"text anti-aliasing", b.textAntiAlias, "Anti-aliasing", true, false},
        {"selection pen anti-aliasing", b.selectPenAntiAlias, "Anti-aliasing", true, false},
    };
    // The pointer is checked first and fatally, because a missing box would otherwise be
    // dereferenced in the next line.
    for (const TBox& c : boxes) {
        ASSERT_NE(c.box, nullptr) << c.what;
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.text)) << c.what;
        EXPECT_EQ(c.box->isChecked(), c.checked) << c.what;
        EXPECT_EQ(c.box->focusPolicy() != Qt::NoFocus, c.takesFocus) << c.what;
    }

    struct TCombo {
        const char* what;
        QComboBox* combo;
        std::vector<const char*> items;
        // A value of -1 leaves the index unchecked. The two radius combos use it, as for an
        // editable combo the typed text counts, and that is checked further down.
        int index;
        bool takesFocus;
    };
    const TCombo combos[] = {
        {"fill shape", b.fillShape, {"Rectangle", "Ellipse", "Polygon"}, 0, false},
        {"fill corner radius", b.fillCornerRadius, {"100", "80", "60", "40", "20"}, -1, true},
        {"select corner radius", b.selectCornerRadius, {"100", "80", "60", "40", "20"}, -1, true},
        {"bucket reference", b.bucketReference, {"Canvas", "Layer"}, 0, false},
        {"wand reference", b.wandReference, {"Canvas", "Layer"}, 0, false},
        {"gradient colours",
         b.gradColours,
         {"Foreground-Background", "Foreground-Transparent", "Transparent-Foreground"},
         0,
         false},
        {"gradient shape", b.gradShape, {"Linear", "Circular"}, 0, false},
        {"dot size", b.dotSize, {"1", "2", "3"}, 0, false},
        {"eyedropper reference", b.spoitReference, {"Canvas", "Layer"}, 0, false},
        {"divide unit", b.divideHorizontalUnit, {"pixel", "mm"}, 1, false},
    };
    for (const TCombo& c : combos) {
        ASSERT_NE(c.combo, nullptr) << c.what;
        // Fatal, because the loop below goes by the expected list alone and would not notice extra
        // items.
        ASSERT_EQ(c.combo->count(), int(c.items.size())) << c.what;
        for (size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(c.combo->itemText(int(i)), QString::fromUtf8(c.items[i])) << c.what << " " << i;
        if (c.index >= 0) {
            EXPECT_EQ(c.combo->currentIndex(), c.index) << c.what;
        }
        EXPECT_EQ(c.combo->focusPolicy() != Qt::NoFocus, c.takesFocus) << c.what;
    }
    // The typed radius starts at 60 and is plain text: no completer, no input method.
    for (QComboBox* radius : {b.fillCornerRadius, b.selectCornerRadius}) {
        EXPECT_TRUE(radius->isEditable());
        EXPECT_EQ(radius->currentText(), QStringLiteral("60"));
        EXPECT_EQ(radius->completer(), nullptr);
        EXPECT_FALSE(radius->testAttribute(Qt::WA_InputMethodEnabled));
    }
    // The expansions run -32..32 from 0 and keep the keyboard for typing.
    for (QSpinBox* expand : {b.bucketExpand, b.wandExpand}) {
        EXPECT_EQ(expand->minimum(), -32);
        EXPECT_EQ(expand->maximum(), 32);
        EXPECT_EQ(expand->value(), 0);
        EXPECT_NE(expand->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(expand->testAttribute(Qt::WA_InputMethodEnabled));
        // The alignment also holds a vertical part, so the mask picks out the right-align bit
        // before comparing.
        EXPECT_EQ(expand->alignment() & Qt::AlignRight, Qt::AlignRight);
    }
    for (QPushButton* deselect : {b.wandDeselect, b.selectDeselect, b.selectPenDeselect}) {
        EXPECT_EQ(deselect->text(), QStringLiteral("Deselect"));
        EXPECT_EQ(deselect->focusPolicy(), Qt::NoFocus);
    }
    // This is the text before the slider is moved, without a blank before the sign; after a change
    // the label is written as "100 %".
    EXPECT_EQ(b.fillOpacityValue->text(), QStringLiteral("100%"));
    // The label has to agree with the slider's starting value even though no change has been
    // signalled yet.
    EXPECT_EQ(b.bucketToleranceValue->text(), QStringLiteral("1"));
    EXPECT_EQ(b.wandTolerance->value(), 1);
}

} // namespace
