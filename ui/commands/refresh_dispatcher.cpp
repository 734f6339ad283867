/*
 * Turns a set of refresh flags into calls on the current canvas, the panels and the snap steps, in
 * a fixed order. refreshViews() repaints the canvas first, then walks two tables of panel steps
 * with the snap work between them, and ends with steps that run whatever the flags say. Each step
 * is reported to stepLog, when one is set, just before it runs. The time spent and the names of
 * some flags go to the debug log.
 */
#include "ui/commands/refresh_dispatcher.h"

#include <array>
#include <span>

#include "engine/base/elapsed_clock.h"
#include "engine/page/refresh_flag.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_panels.h"
#include "ui/commands/command_snap.h"
#include "ui/commands/command_window.h"
#include "ui/common/debug_log.h"

namespace {

namespace F = tolv::RefreshFlag;

// True when the two share at least one bit, so a flag made of several bits matches on any one of
// them.
bool dispatchHas(tolv::RefreshFlags flags, tolv::RefreshFlags flag)
{
    return (flags.bits() & flag.bits()) != 0;
}

QString dispatchTiming(const char* label, int64_t msec)
{
    return QString::fromLatin1(label) + QString::number(msec) + QStringLiteral(" [ms]");
}

// What each panel flag asks of the panels, in the order the dispatcher runs them; the snap flag, which also
// reaches the canvas and the snap guide, runs between the two halves.
struct PanelStep {
    RefreshStep step;
    void (ICommandPanels::*run)();
};
struct PanelRule {
    tolv::RefreshFlags flag;
    std::array<PanelStep, 3> steps;
    // How many of the three slots are filled. The rest hold a null member pointer and must not be
    // called, so this number has to grow with each step added to a rule.
    size_t count;
};

using P = ICommandPanels;
// The order of the rows is the order of the calls, whatever the order in which the caller combined
// the flags.
constexpr PanelRule panelStepsBeforeSnap[] = {
    {F::LAYER, {{{RefreshStep::RepaintLayerList, &P::repaintLayerList}}}, 1},
    {F::LAYER_R, {{{RefreshStep::RelayoutLayerList, &P::relayoutLayerList}}}, 1},
    {F::NAVI, {{{RefreshStep::RepaintNavigator, &P::repaintNavigator}}}, 1},
    {F::NAVI_R, {{{RefreshStep::RebuildNavigator, &P::rebuildNavigator}}}, 1},
};
constexpr PanelRule panelStepsAfterSnap[] = {
    {F::COLOR, {{{RefreshStep::RefreshColor, &P::refreshColor}}}, 1},
    {F::COLOR_R, {{{RefreshStep::RebuildColor, &P::rebuildColor}}}, 1},
    {F::MU_LAYERACTIVE,
     {{{RefreshStep::ScrollToActiveLayer, &P::scrollToActiveLayer},
       {RefreshStep::ActiveLayerPanel, &P::updateLayerPanel},
       {RefreshStep::ActiveLayerButtons, &P::updateLayerButtons}}},
     3},
    {F::BRUSH,
     {{{RefreshStep::BrushPreview, &P::refreshBrushPreview}, {RefreshStep::BrushControl, &P::refreshBrushControl}}},
     2},
    {F::BRUSH_R,
     {{{RefreshStep::BrushSampleReset, &P::renderBrushSample},
       {RefreshStep::BrushResetPreview, &P::refreshBrushPreview},
       {RefreshStep::BrushResetControl, &P::refreshBrushControl}}},
     3},
    {F::BRUSHLIST,
     {{{RefreshStep::BrushListSample, &P::renderBrushSample},
       {RefreshStep::BrushListPreview, &P::refreshBrushPreview},
       {RefreshStep::RepaintBrushList, &P::repaintBrushList}}},
     3},
};

// Rules are independent and repeated work is not merged: with BRUSH and BRUSH_R both set, their
// rows run 2 + 3 = 5 steps, and the brush preview and brush control are each refreshed twice.
template <class Log>
void runPanelSteps(tolv::RefreshFlags flags, std::span<const PanelRule> rules, ICommandPanels& panels, Log&& log)
{
    for (const PanelRule& rule : rules) {
        if (!dispatchHas(flags, rule.flag))
            continue;
        for (size_t i = 0; i < rule.count; ++i) {
            log(rule.steps[i].step);
            (panels.*rule.steps[i].run)();
        }
    }
}

} // namespace

RefreshDispatcher::RefreshDispatcher(ICommandWindow& window)
    : clock([] { return tolv::elapsedMsec(); }), window_(window)
{
}

void RefreshDispatcher::step(RefreshStep which)
{
    if (stepLog)
        stepLog(which);
}

void RefreshDispatcher::refreshViews(tolv::RefreshFlags flags)
{
    // Without a canvas the canvas steps are skipped, while the panels and the closing steps still
    // run.
    WidgetChild* child = window_.currentChild();
    if (child) {
        const int64_t t0 = clock();
        // One repaint of the canvas per refresh: a whole one (for the canvas or the snap guide) also
        // draws the dirty part.
        if (dispatchHas(flags, F::CHILD)) {
            step(RefreshStep::RepaintAll);
            child->repaintAll();
        } else if (!dispatchHas(flags, F::SNAP)) {
            // Reached even with no flags set, so a plain refresh still draws the dirty part. With
            // SNAP but not CHILD nothing is drawn here, because the whole repaint follows in the
            // snap block.
            step(RefreshStep::RepaintDirty);
            child->repaintDirty();
        }
        if (dispatchHas(flags, F::CHILD_R)) {
            step(RefreshStep::RebuildView);
            child->rebuildView();
        }
        if (dispatchHas(flags, F::SCROLL)) {
            step(RefreshStep::UpdateScrollBars);
            child->viewCommands().updateScrollBars();
        }
        // A part that took less than a millisecond by the clock leaves no line in the log.
        if (const int64_t spent = clock() - t0; spent != 0)
            debugLog(dispatchTiming("updateChild: ", spent));
    }

    const int64_t t1 = clock();
    ICommandPanels& panels = window_.panels();
    const auto log = [this](RefreshStep which) { step(which); };
    runPanelSteps(flags, panelStepsBeforeSnap, panels, log);
    if (dispatchHas(flags, F::SNAP)) {
        // CHILD has already repainted the whole canvas above, so SNAP repaints it only when CHILD
        // is absent.
        if (child && !dispatchHas(flags, F::CHILD)) {
            step(RefreshStep::SnapRepaint);
            child->repaintAll();
        }
        step(RefreshStep::ApplySnapButton);
        window_.snapSteps().applySnapButton();
        step(RefreshStep::ReapplySnapGuide);
        window_.snapSteps().reapplySnapGuide();
    }
    runPanelSteps(flags, panelStepsAfterSnap, panels, log);

    if (child) {
        // While a polygon or path is being clicked in, undo and Delete would act under it.
        const bool pending = child->input().hasEnteredShape();
        step(RefreshStep::BlockShortcuts);
        // Called with false as well, which releases the block once the shape is finished. Without
        // a canvas both blocks stay as they were.
        window_.blockUndoRedoSignals(pending);
        window_.blockDeleteShortcut(pending);
    }

    // These four run on each refresh, so with MU_LAYERACTIVE the layer panel and its buttons are
    // updated a second time.
    step(RefreshStep::UpdateLayerPanel);
    panels.updateLayerPanel();
    step(RefreshStep::UpdateLayerButtons);
    panels.updateLayerButtons();
    step(RefreshStep::UpdateUndoButtons);
    window_.updateUndoButtons();
    step(RefreshStep::UpdateSelectionActions);
    window_.updateSelectionActions();

    // Measured from t1, so the canvas steps timed above are left out, but a snap repaint counts
    // here.
    if (const int64_t spent = clock() - t1; spent != 0)
        debugLog(dispatchTiming("updateOthers: ", spent));
    if (const QString names = updateFlagNames(flags); !names.isEmpty())
        debugLog(names);
}

QString updateFlagNames(tolv::RefreshFlags flags)
{
    struct TFlagName {
        tolv::RefreshFlags flag;
        const char* name;
    };
    // Only the flags listed here are named. SNAP, SCROLL and the brush flags add nothing, so a
    // refresh with SCROLL alone gives an empty text and no line in the log.
    static constexpr TFlagName names[] = {
        {F::CHILD, "CHILD, "},     {F::CHILD_R, "CHILD_R, "}, {F::LAYER, "LAYER, "},
        {F::LAYER_R, "LAYER_R, "}, {F::NAVI, "NAVI, "},       {F::NAVI_R, "NAVI_R, "},
        {F::COLOR, "COLOR, "},     {F::COLOR_R, "COLOR_R, "}, {F::MU_LAYERACTIVE, "MU_LAYERACTIVE, "},
    };
    QString text;
    // Names follow the table's order and each keeps its trailing comma: LAYER with NAVI reads
    // "LAYER, NAVI, ".
    for (const TFlagName& entry : names)
        if (dispatchHas(flags, entry.flag))
            text += QString::fromLatin1(entry.name);
    return text;
}
