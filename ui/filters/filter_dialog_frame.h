#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/filter_description.h"
#include "engine/geometry/rect.h"
#include "engine/page/refresh_flag.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_setting_restorable.h"

class QBoxLayout;
class QObject;
class QTimerEvent;
class WidgetChild;

namespace tolv {
class CMangaPreview;
}

// The preview margin of most filter dialogs: the canvas pixels captured beyond the visible edge.
inline constexpr int32_t filterPreviewMargin = tolv::filterPreviewMarginCommon;

// The layer kinds a filter works on; the others record and change nothing.
struct TFilterKinds {
    bool bits32 = true;
    bool bits8 = true;
    bool bits1 = false;

    bool takes(int32_t kind) const
    {
        return (kind == tolv::CMangaLayer::kind32 && bits32) || (kind == tolv::CMangaLayer::kind8 && bits8)
            || (kind == tolv::CMangaLayer::kind1 && bits1);
    }
};
inline constexpr TFilterKinds filterKinds32And8{};
inline constexpr TFilterKinds filterKinds32{true, false, false};
// The kinds of the layers a filter's description names; a dialog starts with its filter's.
TFilterKinds filterKindsOf(tolv::EFilterLayers layers);

// The one 32 / 8-bit dispatch of the filter dialogs: the described filter's kernel of the layer kind's depth
// on that image (the capture's or the layer's own) with the values in the kernels' unit; other kinds are
// left alone.
inline void runDescribedByDepth(const tolv::TFilterDescription& filter, const tolv::CFilterApplier& applier,
                                int32_t kind, tolv::CImageTile<tolv::CImage32>& image32,
                                tolv::CImageTile<tolv::CImage8>& image8, std::span<const double> values)
{
    if (kind == tolv::CMangaLayer::kind32)
        filter.run(applier, image32, values);
    else if (kind == tolv::CMangaLayer::kind8)
        filter.run(applier, image8, values);
}

// One preview run on the capture: the capture's images, the applier filled for it (visible rectangle at
// capture resolution, its selection, its offsets) and the capture's scale (1, 0.5, ... 1/64). image32 and
// image8 are the images to filter, by the layer's depth: the capture's, or for a dialog that previews at
// full size, below full size a full-size copy of the layer's pixels with the applier set up as for the
// apply but cut to the copied rectangle, at scale 1.
struct TFilterPreviewRun {
    tolv::CMangaPreview& preview;
    tolv::CImageTile<tolv::CImage32>& image32;
    tolv::CImageTile<tolv::CImage8>& image8;
    tolv::CFilterApplier applier;
    int32_t layerKind;
    double scale;
};

// One apply run on the active layer: the layer and the applier set up for its depth (its offset, the
// selection when it has content, the progress callback).
struct TLayerFilterRun {
    WidgetChild& canvas;
    tolv::CMangaLayer& layer;
    tolv::CFilterApplier applier;
};

// How an apply run reports: quick filters not at all, long ones through the central progress overlay.
enum class FilterProgress { none, central };

// The delayed preview of the dialogs whose slider drags would otherwise filter on every step: a change
// is only marked; a coarse 100 ms tick runs the preview once the values have rested for the delay.
class TFilterPreviewDelay {
public:
    static constexpr int tickMsec = 100;

    explicit TFilterPreviewDelay(int64_t delayMsec) : delay_(delayMsec) {}
    void setDelay(int64_t delayMsec) { delay_ = delayMsec; }
    // changed, at the injectable clock's now.
    void markChanged();
    // Starts the tick on owner, with nothing pending.
    void start(QObject& owner);
    void clearPending() { changed_ = false; }
    bool isTick(int timerId) const { return timerId != 0 && timerId == timerId_; }
    // A tick: true (and nothing pending any more) when a change has rested longer than the delay.
    bool takeDue();
    bool isPending() const { return changed_; }
    int timerId() const { return timerId_; }

private:
    int64_t delay_;
    int timerId_ = 0;
    bool changed_ = false;
    int64_t lastChange_ = 0;
};

// A filter dialog's width hint: n x the interface scale, truncated; the layout decides the height.
QSize filterDialogSizeHint(double n);

// The one frame of the Filter menu's parameter dialogs, on the filter's description (its preview margin,
// its parameters' ranges and first values). It removes the help button, reopens each kind of dialog where
// the user last left it during the run (the first centred on the main window), previews on the bound
// canvas's capture of the active layer while the values change (at once, or through the delayed tick once
// they have rested) and, on OK, applies to the whole layer (or the selection) as one undo entry, which a
// step that changed no pixel takes back. Cancel applies nothing. The refresh flags of what OK changed wait
// in appliedFlags for the command's end.
//
// A dialog builds its rows and, laying out itself, ends them with addOkCancelRow; or hands one panel to
// setContent, which the frame places above the preset buttons and the OK / Cancel row on the first show.
// Its run is either updatePreview and applyToLayer of its own (through previewWith and applyWith), or
// applyPreview and applyFilter on the records the frame fills for the layer bound when it was made.

class DialogFilterFrame : public DialogSettingRestorableBase {
    Q_OBJECT

public:
    // Made on the canvas it works on, the one the command hands in; null works on none.
    explicit DialogFilterFrame(tolv::EFilterId filter, WidgetChild* canvas);
    ~DialogFilterFrame() override;

    static constexpr int tickMsec = TFilterPreviewDelay::tickMsec;
    static constexpr int defaultPreviewDelayMsec = 200;
    // Pixels by which the captured visible area grows on every side.
    static constexpr int defaultPreviewMargin = filterPreviewMargin;

    // Applies the filter with the current values, as one unnamed undo step that is taken back when it
    // changed no pixel: by default to the bound layer through applyFilter. OK runs it.
    virtual void applyToLayer();
    // Filters a fresh capture with the current values and repaints the canvas: by default through
    // applyPreview on a capture with the filter's margin.
    virtual void updatePreview();
    // A value changed: the preview runs on the first tick after the delay has passed quietly.
    void requestPreview() { delay_.markChanged(); }
    // The delayed preview's tick, as the timer runs it: the preview under the wait cursor when due.
    void previewTick();

    // The filter dialogs that keep no last settings share one preset folder; one that keeps them has a
    // folder of its own class.
    QString settingsDirectory() const override;
    QJsonObject toJson() const override { return QJsonObject(); }
    void fromJson(const QJsonObject&) override {}
    bool restoresLastSettings() const override { return keepsLastSettings_; }

    const tolv::TFilterDescription& filter() const { return tolv::filterDescription(filter_); }
    WidgetChild* canvas() const { return canvas_; }
    tolv::CMangaLayer* targetLayer() const { return layer_; }
    // What the applies of this dialog changed, for the refresh at the command's end.
    tolv::RefreshFlags appliedFlags() const { return applied_; }
    bool isPreviewPending() const { return delay_.isPending(); }
    int previewTimerId() const { return delay_.timerId(); }

public slots:
    void accept() override;

protected:
    // Fills the record for the bound layer: the selection when it holds tiles, no progress, the target
    // rectangle.
    virtual void buildApplier(tolv::CFilterApplier& applier);
    // A bound layer of an accepted kind.
    virtual bool canApply() const;
    // The whole image of the bound layer's kind (1, 8 or 32 bits), else null.
    virtual tolv::TRect targetRect() const;
    virtual int previewLevel() const { return filter().previewMargin; }
    virtual void applyPreview(tolv::CFilterApplier&) {}
    virtual void applyFilter(tolv::CFilterApplier&) {}
    // What to keep for the next dialog of the run when this one hides.
    virtual void rememberValues() {}

    // The parameter panel, placed above the preset buttons and the button row on the first show.
    void setContent(QWidget* content) { content_ = content; }
    void setPreviewDelay(int64_t msec) { delay_.setDelay(msec); }
    // Whether a show previews at once (the default) or waits for the first change.
    void setPreviewOnShow(bool preview) { previewOnShow_ = preview; }
    // Below full size the preview through previewWith is the filter worked on the layer's own pixels at
    // full size with the apply's values, and reduced to the view's level as the layer's levels of its
    // depth are, which is what the layer shows after the apply (working on the level's averages, with a
    // radius or a cell scaled to it, is not). The capture then takes no margin: the full-size work reads
    // previewReach pixels of the layer around it instead. At full size a colour or grey layer's capture
    // takes at least previewReach as its margin and is filtered with the applier set up as the apply's.
    void setPreviewsAtFullSize(bool full) { previewsAtFullSize_ = full; }
    // The farthest, in layer pixels, the filter with the current values reads from a pixel it writes (0
    // for a filter of each pixel on its own), so that every previewed pixel is exact; past the layer's
    // size the whole layer is read.
    virtual int32_t previewReach() const { return 0; }
    // Whether the next preview is worked at full size: a dialog that previews at full size, its canvas's
    // view below 100 %.
    bool previewsBelowFullSize() const;
    // Whether the last accepted values ("default.json") come back at the next show.
    void setKeepsLastSettings(bool keeps) { keepsLastSettings_ = keeps; }
    void setAcceptedKinds(TFilterKinds kinds) { kinds_ = kinds; }
    const TFilterKinds& acceptedKinds() const { return kinds_; }
    // The save and restore preset buttons, shown in layout.
    void addPresetButtons(QBoxLayout& layout);
    // The preview: the active layer captured afresh with previewLevel's margin (so every preview starts
    // from unfiltered pixels), work on the capture when the layer is of an accepted kind, the canvas
    // repainted. Nothing without a canvas.
    void previewWith(const std::function<void(TFilterPreviewRun&)>& work) const;
    // The apply: under the wait cursor, when the active layer is of an accepted kind, one filter step on
    // it with the applier set up for its depth (its offset, the selection when it has content, the
    // progress callback). False when nothing ran.
    bool applyWith(FilterProgress progress, const std::function<void(TLayerFilterRun&)>& work);
    // Keeps what an apply of the dialog's own changed.
    void addApplied(tolv::RefreshFlags flags) { applied_ |= flags; }

    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildLayout();
    // Each C++ class of dialog keeps its own place.
    QString placeKey() const;

    tolv::EFilterId filter_;
    QWidget* content_ = nullptr;
    WidgetChild* canvas_ = nullptr;
    tolv::CMangaLayer* layer_ = nullptr;
    TFilterKinds kinds_;
    tolv::RefreshFlags applied_;
    bool firstShow_ = true;
    bool previewOnShow_ = true;
    bool keepsLastSettings_ = false;
    bool previewsAtFullSize_ = false;
    TFilterPreviewDelay delay_{defaultPreviewDelayMsec};
};

// The main window's part of a filter command on canvas: a capture with the common margin, the dialog
// made and run modally (its OK applies), and at the end the refresh of what it applied, the capture
// dropped and the canvas drawn afresh.
void beginFilterCommand(WidgetChild& canvas);
void finishFilterCommand(WidgetChild& canvas, DialogFilterFrame* accepted);

template <class Dialog, class... Args>
void runFilterDialog(WidgetChild& canvas, Args&&... args)
{
    beginFilterCommand(canvas);
    Dialog dialog(std::forward<Args>(args)..., &canvas);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    finishFilterCommand(canvas, accepted ? &dialog : nullptr);
}
