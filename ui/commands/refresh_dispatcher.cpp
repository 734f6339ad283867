#include "ui/commands/refresh_dispatcher.h"

#include "engine/base/elapsed_clock.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/debug_log.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_panels.h"
#include "ui/commands/command_snap.h"
#include "ui/commands/command_window.h"

namespace {

namespace F = tolv::RefreshFlag;

bool dispatchHas(tolv::RefreshFlags flags, tolv::RefreshFlags flag)
{
    return (flags.bits() & flag.bits()) != 0;
}

QString dispatchTiming(const char* label, int64_t msec)
{
    return QString::fromLatin1(label) + QString::number(msec) + QStringLiteral(" [ms]");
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
    WidgetChild* child = window_.currentChild();
    if (child) {
        const int64_t t0 = clock();
        // One repaint of the canvas per refresh: a whole one (for the canvas or the snap guide) also
        // draws the dirty part.
        if (dispatchHas(flags, F::CHILD)) {
            step(RefreshStep::RepaintAll);
            child->repaintAll();
        } else if (!dispatchHas(flags, F::SNAP)) {
            step(RefreshStep::RepaintDirty);
            child->repaintDirty();
        }
        if (dispatchHas(flags, F::CHILD_R)) {
            step(RefreshStep::RebuildView);
            child->rebuildView();
        }
        if (dispatchHas(flags, F::SCROLL)) {
            step(RefreshStep::UpdateScrollBars);
            child->canvas.view->updateScrollBars();
        }
        if (const int64_t spent = clock() - t0; spent != 0)
            debugLog(dispatchTiming("updateChild: ", spent));
    }

    const int64_t t1 = clock();
    ICommandPanels& panels = window_.panels();
    if (dispatchHas(flags, F::LAYER)) {
        step(RefreshStep::RepaintLayerList);
        panels.repaintLayerList();
    }
    if (dispatchHas(flags, F::LAYER_R)) {
        step(RefreshStep::RelayoutLayerList);
        panels.relayoutLayerList();
    }
    if (dispatchHas(flags, F::NAVI)) {
        step(RefreshStep::RepaintNavigator);
        panels.repaintNavigator();
    }
    if (dispatchHas(flags, F::NAVI_R)) {
        step(RefreshStep::RebuildNavigator);
        panels.rebuildNavigator();
    }
    if (dispatchHas(flags, F::SNAP)) {
        if (child && !dispatchHas(flags, F::CHILD)) {
            step(RefreshStep::SnapRepaint);
            child->repaintAll();
        }
        step(RefreshStep::ApplySnapButton);
        window_.snapSteps().applySnapButton();
        step(RefreshStep::ReapplySnapGuide);
        window_.snapSteps().reapplySnapGuide();
    }
    if (dispatchHas(flags, F::COLOR)) {
        step(RefreshStep::RefreshColor);
        panels.refreshColor();
    }
    if (dispatchHas(flags, F::COLOR_R)) {
        step(RefreshStep::RebuildColor);
        panels.rebuildColor();
    }
    if (dispatchHas(flags, F::MU_LAYERACTIVE)) {
        step(RefreshStep::ScrollToActiveLayer);
        panels.scrollToActiveLayer();
        step(RefreshStep::ActiveLayerPanel);
        panels.updateLayerPanel();
        step(RefreshStep::ActiveLayerButtons);
        panels.updateLayerButtons();
    }
    if (dispatchHas(flags, F::BRUSH)) {
        step(RefreshStep::BrushPreview);
        panels.refreshBrushPreview();
        step(RefreshStep::BrushControl);
        panels.refreshBrushControl();
    }
    if (dispatchHas(flags, F::BRUSH_R)) {
        step(RefreshStep::BrushSampleReset);
        panels.renderBrushSample();
        step(RefreshStep::BrushResetPreview);
        panels.refreshBrushPreview();
        step(RefreshStep::BrushResetControl);
        panels.refreshBrushControl();
    }
    if (dispatchHas(flags, F::BRUSHLIST)) {
        step(RefreshStep::BrushListSample);
        panels.renderBrushSample();
        step(RefreshStep::BrushListPreview);
        panels.refreshBrushPreview();
        step(RefreshStep::RepaintBrushList);
        panels.repaintBrushList();
    }

    if (child) {
        // While a polygon or path is being clicked in, undo and Delete would act under it.
        const bool pending = !child->canvas.event->enteredShape().points.empty();
        step(RefreshStep::BlockShortcuts);
        window_.blockUndoRedoSignals(pending);
        window_.blockDeleteShortcut(pending);
    }

    step(RefreshStep::UpdateLayerPanel);
    panels.updateLayerPanel();
    step(RefreshStep::UpdateLayerButtons);
    panels.updateLayerButtons();
    step(RefreshStep::UpdateUndoButtons);
    window_.updateUndoButtons();
    step(RefreshStep::UpdateSelectionActions);
    window_.updateSelectionActions();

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
    static constexpr TFlagName names[] = {
        {F::CHILD, "CHILD, "},     {F::CHILD_R, "CHILD_R, "}, {F::LAYER, "LAYER, "},
        {F::LAYER_R, "LAYER_R, "}, {F::NAVI, "NAVI, "},       {F::NAVI_R, "NAVI_R, "},
        {F::COLOR, "COLOR, "},     {F::COLOR_R, "COLOR_R, "}, {F::MU_LAYERACTIVE, "MU_LAYERACTIVE, "},
    };
    QString text;
    for (const TFlagName& entry : names)
        if (dispatchHas(flags, entry.flag))
            text += QString::fromLatin1(entry.name);
    return text;
}
