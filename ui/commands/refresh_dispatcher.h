#pragma once

#include <QString>

#include <cstdint>
#include <functional>

#include "engine/page/refresh_flag.h"

class ICommandWindow;

// One step of a refresh, in the order the dispatcher may run them.
enum class RefreshStep {
    RepaintDirty,
    RepaintAll,
    RebuildView,
    UpdateScrollBars,
    RepaintLayerList,
    RelayoutLayerList,
    RepaintNavigator,
    RebuildNavigator,
    SnapRepaint,
    ApplySnapButton,
    ReapplySnapGuide,
    RefreshColor,
    RebuildColor,
    ScrollToActiveLayer,
    ActiveLayerPanel,
    ActiveLayerButtons,
    BrushPreview,
    BrushControl,
    BrushSampleReset,
    BrushResetPreview,
    BrushResetControl,
    BrushListSample,
    BrushListPreview,
    RepaintBrushList,
    BlockShortcuts,
    UpdateLayerPanel,
    UpdateLayerButtons,
    UpdateUndoButtons,
    UpdateSelectionActions,
};

// Turns refresh flags into repaints and rebuilds: the current canvas first, then the panels the
// flags name in a fixed order, then the shortcuts a pending shape input silences, then the steps
// that always run. Everything happens before the call returns; nothing is coalesced.
class RefreshDispatcher {
public:
    explicit RefreshDispatcher(ICommandWindow& window);

    void refreshViews(tolv::RefreshFlags flags);

    // Milliseconds for the timing lines; the engine's clock unless a test replaces it.
    std::function<int64_t()> clock;
    // Told every step as it runs; tests set it.
    std::function<void(RefreshStep)> stepLog;

private:
    void step(RefreshStep which);

    ICommandWindow& window_;
};

// The names of the flags that the debug log shows, each followed by ", ", in a fixed order;
// empty when none of them is set.
QString updateFlagNames(tolv::RefreshFlags flags);
