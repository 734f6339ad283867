/*
 * Runs refreshViews with chosen flag masks and compares the steps the dispatcher reports, in
 * order, with lists written out here. The fixture supplies a real canvas on a fake host, a fake
 * command window that records calls by name, and a clock the tests control. Pointing
 * window.current at the canvas or at null switches between refreshing with and without a canvas.
 * Steps and recorded calls pile up across refreshes, so checking a second refresh means clearing
 * them first.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRegularExpression>
#include <QTextEdit>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>

#include "engine/tool/manga_event.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/commands/fake_command_window.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commands/refresh_dispatcher.h"
#include "ui/common/debug_log.h"
#include "ui/common/dialog_debug.h"

namespace {

using S = RefreshStep;
using Steps = std::vector<RefreshStep>;

// These four close the expected list for each mask, zero included, with a canvas or without one.
// Lists are compared as whole vectors, so their order counts too.
const Steps dispatchAlways = {S::UpdateLayerPanel, S::UpdateLayerButtons, S::UpdateUndoButtons,
                              S::UpdateSelectionActions};

// Appends the parts in the order given and keeps duplicates, so an expected list can be written
// phase by phase.
Steps joined(std::initializer_list<Steps> parts)
{
    Steps all;
    for (const Steps& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

class RefreshDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before the first widget, and the canvas below is
        // one.
        uiTestApplication();
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(64, 48, 72, 2));
        canvas->resize(80, 60);
        canvas->readyToRedud = true;
        canvas->rebuildView();
        host.current = canvas.get();
        window.current = canvas.get();
        dispatcher.stepLog = [this](RefreshStep step) { steps.push_back(step); };
        // A clock that stands still makes each measured duration zero until a test installs its
        // own.
        dispatcher.clock = [] { return int64_t(0); };
    }

    // The log window's lines as written so far, without their numbers.
    QStringList logLines()
    {
        QStringList lines;
        // Text between numbered entries, such as blank lines, fails the match and is dropped: "[0]
        // a", "", "[1] b" gives a and b.
        static const QRegularExpression numbered(QStringLiteral("^\\[\\d+\\] (.*)$"));
        for (const QString& line : debugLogWindow()->log->toPlainText().split(QLatin1Char('\n')))
            if (const QRegularExpressionMatch m = numbered.match(line); m.hasMatch())
                lines << m.captured(1);
        return lines;
    }

    // Members are built in this order and destroyed in reverse: the canvas receives the host's
    // address, so the host comes first and outlives it, and the dispatcher is initialised from
    // window.
    FakeCanvasHost host;
    FakeCommandWindow window;
    RefreshDispatcher dispatcher{window};
    std::unique_ptr<WidgetChild> canvas;
    Steps steps;
};

TEST_F(RefreshDispatcherTest, CanvasFirstThenPanelsInTheirOrderThenAlwaysRunSteps)
{
    const Steps allPanels = {S::RepaintLayerList,    S::RelayoutLayerList, S::RepaintNavigator,   S::RebuildNavigator,
                             S::ApplySnapButton,     S::ReapplySnapGuide,  S::RefreshColor,       S::RebuildColor,
                             S::ScrollToActiveLayer, S::ActiveLayerPanel,  S::ActiveLayerButtons, S::BrushPreview,
                             S::BrushControl,        S::BrushSampleReset,  S::BrushResetPreview,  S::BrushResetControl,
                             S::BrushListSample,     S::BrushListPreview,  S::RepaintBrushList};
    struct Case {
        uint32_t flags;
        Steps withCanvas;
    };
    // The masks add up single bits: 0x21 is 0x20 + 0x1, giving the navigator rebuild and the layer
    // list repaint, and 0x111 is 0x100 + 0x10 + 0x1. With 0x40 alone the snap repaint takes the
    // place of RepaintDirty, while with all bits set RepaintAll wins over both.
    const Case cases[] = {
        {0, joined({{S::RepaintDirty, S::BlockShortcuts}, dispatchAlways})},
        {0x21,
         joined({{S::RepaintDirty, S::RepaintLayerList, S::RebuildNavigator, S::BlockShortcuts}, dispatchAlways})},
        {0xA20,
         joined({{S::RepaintDirty, S::RebuildView, S::RelayoutLayerList, S::RebuildNavigator, S::BlockShortcuts},
                 dispatchAlways})},
        {0x111, joined({{S::RepaintAll, S::RepaintLayerList, S::RepaintNavigator, S::BlockShortcuts}, dispatchAlways})},
        // 0x2 is no flag of the dispatcher's.
        {0x123, joined({{S::RepaintAll, S::RepaintLayerList, S::RebuildNavigator, S::BlockShortcuts}, dispatchAlways})},
        {0x2, joined({{S::RepaintDirty, S::BlockShortcuts}, dispatchAlways})},
        {0x40, joined({{S::SnapRepaint, S::ApplySnapButton, S::ReapplySnapGuide, S::BlockShortcuts}, dispatchAlways})},
        {0xffffffff,
         joined(
             {{S::RepaintAll, S::RebuildView, S::UpdateScrollBars}, allPanels, {S::BlockShortcuts}, dispatchAlways})},
    };
    for (const Case& c : cases) {
        steps.clear();
        window.current = canvas.get();
        dispatcher.refreshViews(tolv::RefreshFlags(c.flags));
        EXPECT_EQ(steps, c.withCanvas) << std::hex << c.flags;
        EXPECT_EQ(std::set<RefreshStep>(steps.begin(), steps.end()).size(), steps.size()) << "a step ran twice";
        // The canvas is repainted exactly once, whatever the flags.
        EXPECT_EQ(std::count_if(
                      steps.begin(), steps.end(),
                      [](RefreshStep s) { return s == S::RepaintDirty || s == S::RepaintAll || s == S::SnapRepaint; }),
                  1)
            << std::hex << c.flags;

        // Without a canvas: no canvas phase, no snap repaint, no shortcut blocking, the rest as before.
        Steps withoutCanvas;
        // Filtering keeps the relative order: for 0x40 this leaves ApplySnapButton,
        // ReapplySnapGuide and the four closing steps.
        for (RefreshStep step : c.withCanvas)
            if (step != S::RepaintDirty && step != S::RepaintAll && step != S::RebuildView
                && step != S::UpdateScrollBars && step != S::SnapRepaint && step != S::BlockShortcuts)
                withoutCanvas.push_back(step);
        steps.clear();
        window.current = nullptr;
        dispatcher.refreshViews(tolv::RefreshFlags(c.flags));
        EXPECT_EQ(steps, withoutCanvas) << std::hex << c.flags << " without a canvas";
    }
}

TEST_F(RefreshDispatcherTest, PendingShapePointsSilenceUndoAndDeleteUntilTheNextRefreshWithoutThem)
{
    // One entered point is enough to count as pending. The recorded calls are searched for
    // presence only, so other calls and their order do not matter.
    canvasEngine(*canvas).event->enteredShape().points.push_back({10.0, 12.0});
    dispatcher.refreshViews(tolv::RefreshFlag::NONE);
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "blockUndoRedo"), window.calls.end());
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "blockDelete"), window.calls.end());
    window.calls.clear();
    canvasEngine(*canvas).event->enteredShape().points.clear();
    dispatcher.refreshViews(tolv::RefreshFlag::NONE);
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "releaseUndoRedo"), window.calls.end());
    EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "releaseDelete"), window.calls.end());
}

TEST(RefreshFlagNames, NamedBitsInTheirOwnOrder)
{
    // The bits are 0x100, 0x20, 0x2 and 0x1; 0x2 adds no text, and CHILD comes first although its
    // bit is the highest. The last name keeps its comma and space too.
    EXPECT_EQ(updateFlagNames(tolv::RefreshFlags(0x123)), QStringLiteral("CHILD, LAYER, NAVI_R, "));
    EXPECT_EQ(updateFlagNames(tolv::RefreshFlags(0x21)), QStringLiteral("LAYER, NAVI_R, "));
    EXPECT_EQ(updateFlagNames(tolv::RefreshFlags(0)), QString());
    // BRUSH, SNAP, BRUSHLIST, SCROLL and BRUSH_R have no name.
    EXPECT_EQ(updateFlagNames(tolv::RefreshFlags(0x4 | 0x40 | 0x400 | 0x200000 | 0x800000)), QString());
    EXPECT_EQ(updateFlagNames(tolv::RefreshFlags(0xffffffff)),
              QStringLiteral("CHILD, CHILD_R, LAYER, LAYER_R, NAVI, NAVI_R, COLOR, COLOR_R, MU_LAYERACTIVE, "));
}

TEST_F(RefreshDispatcherTest, TimingLinesOnlyWhenTheClockAdvanced)
{
    // The log window has to exist and accept lines before the refresh, or an empty log would prove
    // nothing.
    showDebugLog();
    debugLogWindow()->addLog->setChecked(true);
    debugLogWindow()->log->clear();

    // A still clock and no named flag: nothing is written.
    dispatcher.refreshViews(tolv::RefreshFlag::NONE);
    EXPECT_TRUE(logLines().isEmpty());

    // t0 = 100, canvas phase ends at 103; t1 = 103, panels end at 110.
    std::deque<int64_t> ticks = {100, 103, 103, 110};
    // Each read takes the next tick, but the last one stays in the deque, so further reads repeat
    // it instead of calling front() on an empty deque.
    dispatcher.clock = [&ticks] {
        const int64_t value = ticks.front();
        if (ticks.size() > 1)
            ticks.pop_front();
        return value;
    };
    dispatcher.refreshViews(tolv::RefreshFlags(0x21));
    EXPECT_EQ(logLines(),
              (QStringList{QStringLiteral("updateChild: 3 [ms]"), QStringLiteral("updateOthers: 7 [ms]"),
                           QStringLiteral("LAYER, NAVI_R, ")}));

    // Without a canvas only the panel phase is timed.
    debugLogWindow()->log->clear();
    window.current = nullptr;
    // The lambda holds ticks by reference, so new values take effect without a new clock: 9 - 5
    // gives the 4 ms.
    ticks = {5, 9};
    dispatcher.refreshViews(tolv::RefreshFlags(0x100));
    EXPECT_EQ(logLines(), (QStringList{QStringLiteral("updateOthers: 4 [ms]"), QStringLiteral("CHILD, ")}));
    debugLogWindow()->close();
}
