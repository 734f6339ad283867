#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/filter/filter_applier.h"

class QObject;
class WidgetChild;

namespace tolv {
class CMangaLayer;
class CMangaPreview;
}

// What every parameter dialog of the Filter menu shares: it previews on the canvas's capture of the
// active layer while its values change and applies to the whole layer (or the selection) as one undo
// entry when the main window asks after OK. The dialogs hold no canvas: they ask for the current one
// each time, so that a dialog without a canvas does nothing.
class FilterDialogFrame {
public:
    virtual ~FilterDialogFrame() = default;
    // Applies the filter with the current values to the current canvas's active layer.
    virtual void applyToLayer() = 0;
    // Filters a fresh capture with the current values and repaints the canvas.
    virtual void updatePreview() = 0;
};

// The main window's current canvas, or null.
WidgetChild* filterCanvas();

// The preview margin of most filter dialogs: the canvas pixels captured beyond the visible edge.
inline constexpr int32_t filterPreviewMargin = 32;

// One preview run on the capture: the capture's images, the applier filled for it (visible rectangle at
// capture resolution, its selection, its offsets) and the capture's scale (1, 0.5, ... 1/64).
struct TFilterPreviewRun {
    tolv::CMangaPreview& preview;
    tolv::CFilterApplier applier;
    int32_t layerKind;
    double scale;
};

// Captures the active layer afresh with the margin (so every preview starts from unfiltered pixels),
// lets work filter the capture, and repaints the canvas. Nothing without a canvas.
void runFilterPreview(int32_t margin, const std::function<void(TFilterPreviewRun&)>& work);

// One apply run on the active layer: the layer and the applier set up for its depth (its offset, the
// selection when it has content, the progress callback).
struct TLayerFilterRun {
    WidgetChild& canvas;
    tolv::CMangaLayer& layer;
    tolv::CFilterApplier applier;
};

// How an apply run reports: quick filters not at all, long ones through the central progress overlay.
enum class FilterProgress { none, central };

// Under the wait cursor: when accepts(layer kind) holds, one undo entry without a name for the active
// layer (the selection's bounds, or the whole layer), the work, and the finish that folds uniform tiles
// and redraws the changed area. A refused kind or value records and changes nothing. False when nothing
// ran.
bool runLayerFilter(FilterProgress progress, const std::function<bool(int32_t layerKind)>& accepts,
                    const std::function<void(TLayerFilterRun&)>& work);

// The delayed preview of the dialogs whose slider drags would otherwise filter on every step: a change
// is only marked; a coarse 100 ms tick runs the preview once the values have rested for the delay.
class TFilterPreviewDelay {
public:
    static constexpr int tickMsec = 100;

    explicit TFilterPreviewDelay(int64_t delayMsec) : delay_(delayMsec) {}
    // changed, at the injectable clock's now.
    void markChanged();
    // Starts the tick on owner while the timer is enabled, with nothing pending.
    void start(QObject& owner);
    // Only the first start starts a tick.
    void startOnce(QObject& owner);
    bool isTick(int timerId) const { return timerId != 0 && timerId == timerId_; }
    // A tick: true (and nothing pending any more) when a change has rested longer than the delay.
    bool takeDue();
    bool isPending() const { return changed_; }
    int timerId() const { return timerId_; }

private:
    int64_t delay_;
    bool timerEnabled_ = true;
    int timerId_ = 0;
    bool changed_ = false;
    int64_t lastChange_ = 0;
};

// A tick of a delayed dialog: the preview under the wait cursor when due.
void runDueFilterPreview(TFilterPreviewDelay& delay, int timerId, FilterDialogFrame& frame);

// Positions kept for the run per dialog class: shown where it was last hidden, else centred on the
// main window.
void placeFilterDialog(QDialog& dialog);
void rememberFilterDialogPlace(const QDialog& dialog);

// A filter dialog's width hint: n x the interface scale, truncated; the layout decides the height.
QSize filterDialogSizeHint(double n);

// The main window's part of a filter command on canvas: a capture with the common margin, the dialog
// made and run modally, on OK its apply and a refresh of the layer panel and navigator, and at the end
// the capture dropped and the canvas drawn afresh.
void beginFilterCommand(WidgetChild& canvas);
void finishFilterCommand(WidgetChild& canvas, FilterDialogFrame* accepted);

template <class Dialog, class... Args>
void runFilterDialog(WidgetChild& canvas, Args&&... args)
{
    beginFilterCommand(canvas);
    Dialog dialog(std::forward<Args>(args)...);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    finishFilterCommand(canvas, accepted ? &dialog : nullptr);
}
