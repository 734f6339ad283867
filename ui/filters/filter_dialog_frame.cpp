/*
 * Runs a filter dialog from its first show to OK or Cancel: previews on a capture of the canvas,
 * the apply to the layer, the button row and the remembered position. A value change is only
 * marked in the delay object; the dialog's timer polls that and calls updatePreview once the
 * values rest. Two routes lead to the filter: updatePreview and applyToLayer work on the layer
 * bound in the constructor, while previewWith and applyWith ask the canvas for its active layer on
 * each call. Both apply routes gather refresh flags, which finishFilterCommand reads after the
 * dialog has closed, so the dialog must still exist then.
 */
#include "ui/filters/filter_dialog_frame.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/display_scale.h"
#include "engine/page/refresh_flag.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_preview.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/message_box_title.h"
#include "ui/dialogs/dialog_position.h"

// Widens or narrows by depth only: colourWithoutSelection gives the same kinds as colour, so the
// selection rule is not carried by the result. With none, takes is false for every layer.
TFilterKinds filterKindsOf(tolv::EFilterLayers layers)
{
    switch (layers) {
    case tolv::EFilterLayers::anyPixel:
        return TFilterKinds{true, true, true};
    case tolv::EFilterLayers::colourOrGrey:
        return filterKinds32And8;
    case tolv::EFilterLayers::colour:
    case tolv::EFilterLayers::colourWithoutSelection:
        return filterKinds32;
    case tolv::EFilterLayers::none:
        break;
    }
    return TFilterKinds{false, false, false};
}

void TFilterPreviewDelay::markChanged()
{
    // Each further change moves lastChange_ forward, so a continuous drag keeps putting the
    // preview off.
    changed_ = true;
    lastChange_ = tolv::elapsedMsec();
}

void TFilterPreviewDelay::start(QObject& owner)
{
    // An id of 0 means no timer runs yet; a second start keeps the running timer and only drops
    // the pending change.
    if (timerId_ == 0)
        timerId_ = owner.startTimer(tickMsec, Qt::CoarseTimer);
    changed_ = false;
}

bool TFilterPreviewDelay::takeDue()
{
    // The comparison is strict and checked only on ticks: with a delay of 200, a change at 0 is
    // not due at a tick at 200 but is at 300.
    if (!changed_ || tolv::elapsedMsec() - lastChange_ <= delay_)
        return false;
    // Cleared before the caller previews, so a change marked during the preview stays pending for
    // a later tick.
    changed_ = false;
    return true;
}

QSize filterDialogSizeHint(double n)
{
    // For example n = 333 at a scale of 1.25 gives 416.25, cut to 416.
    return QSize(int(n * tolv::uiScale()), 1);
}

void beginFilterCommand(WidgetChild& canvas)
{
    canvas.filters().captureFilterPreview(filterPreviewMargin);
}

void finishFilterCommand(WidgetChild& canvas, DialogFilterFrame* accepted)
{
    // Null stands for a cancelled dialog: the command is still ended, with no refresh flags.
    canvas.filters().endFilterCommand(accepted ? accepted->appliedFlags() : tolv::RefreshFlag::NONE);
}

DialogFilterFrame::DialogFilterFrame(tolv::EFilterId filter, WidgetChild* canvas)
    : DialogSettingRestorableBase(nullptr), filter_(filter), canvas_(canvas),
      kinds_(filterKindsOf(tolv::filterDescription(filter).layers))
{
    AppContext::removeHelpButton(this);
    if (canvas_)
        layer_ = canvas_->filters().filterLayer();
    delay_.start(*this);
}

DialogFilterFrame::~DialogFilterFrame()
{
    if (delay_.timerId() != 0)
        killTimer(delay_.timerId());
}

QString DialogFilterFrame::settingsDirectory() const
{
    if (keepsLastSettings_)
        return DialogSettingRestorableBase::settingsDirectory();
    return QStringLiteral("dialogSettings/DialogFilterBase/");
}

void DialogFilterFrame::previewTick()
{
    if (!delay_.takeDue())
        return;
    // Created only after the due check, so idle ticks never touch the cursor.
    const tolv::CWaitCursorScope wait;
    updatePreview();
}

void DialogFilterFrame::updatePreview()
{
    if (!canvas_)
        return;
    canvas_->filters().previewFilter(previewLevel(), [this](tolv::CMangaPreview&) {
        tolv::CFilterApplier applier;
        canvas_->edit().fillPreviewApplier(applier);
        applyPreview(applier);
    });
}

bool DialogFilterFrame::canApply() const
{
    // The order matters: the kind is read only once the layer pointer is known to be set.
    return canvas_ && layer_ && kinds_.takes(layer_->kind);
}

tolv::TRect DialogFilterFrame::targetRect() const
{
    if (!canApply())
        return tolv::TRect();
    // The rectangle is in the image's own pixels and starts at 0, 0; the layer's offset is left to
    // the applier.
    switch (layer_->kind) {
    case tolv::CMangaLayer::kind32:
        return tolv::TRect(0, 0, layer_->image32.width(), layer_->image32.height());
    case tolv::CMangaLayer::kind8:
        return tolv::TRect(0, 0, layer_->image8.width(), layer_->image8.height());
    case tolv::CMangaLayer::kind1:
        return tolv::TRect(0, 0, layer_->image1.width(), layer_->image1.height());
    default:
        return tolv::TRect();
    }
}

void DialogFilterFrame::buildApplier(tolv::CFilterApplier& applier)
{
    tolv::CMangaSelection* selection = canvas_->filters().filterSelection();
    // Needs a canvas and a bound layer, which applyToLayer checks first. A selection without tiles
    // is left out, and the offsets are set only together with a mask.
    if (selection && selection->mask.allocatedTileCount() > 0) {
        applier.selection = &selection->mask;
        applier.offsetX = layer_->attributes.ofsx;
        applier.offsetY = layer_->attributes.ofsy;
    }
    applier.progress = nullptr;
    applier.rect = targetRect();
}

void DialogFilterFrame::applyToLayer()
{
    if (!canApply())
        return;
    const tolv::CWaitCursorScope wait;
    addApplied(canvas_->filters().applyLayerFilter(std::string(), [this](tolv::CMangaLayer&) {
        tolv::CFilterApplier applier;
        buildApplier(applier);
        applyFilter(applier);
    }));
}

void DialogFilterFrame::previewWith(const std::function<void(TFilterPreviewRun&)>& work) const
{
    if (!canvas_)
        return;
    const tolv::CMangaLayer* layer = canvas_->filters().filterLayer();
    // With no active layer the kind is -1, which the kinds check inside the capture turns away
    // before layer is dereferenced.
    const int32_t kind = layer ? layer->kind : -1;
    // Worked at full size, the preview reads the layer around the capture itself; at full size the
    // capture is the layer's own pixels, taken as far around the visible area as the filter reads.
    const bool below = previewsBelowFullSize();
    const bool atFullSize =
        previewsAtFullSize_ && !below && (kind == tolv::CMangaLayer::kind32 || kind == tolv::CMangaLayer::kind8);
    const tolv::TRect whole = targetRect();
    // At full size the reach is capped by the layer's longer side, but the margin never drops
    // below previewLevel. With a level of 16 and a 300 x 200 layer, a reach of 500 gives 300 and a
    // reach of 5 gives 16.
    const int32_t margin = below ? 0
        : atFullSize             ? std::max(previewLevel(), std::min(previewReach(), std::max(whole.w, whole.h)))
                                 : previewLevel();
    canvas_->filters().previewFilter(margin, [&](tolv::CMangaPreview& preview) {
        if (!kinds_.takes(kind))
            return;
        tolv::CMangaSelection* selection = canvas_->filters().filterSelection();
        tolv::CImageTile<tolv::CImage8>* mask = selection ? &selection->mask : nullptr;
        // The applier as the apply sets it up on a full-size image holding the layer's pixels under area.
        // Past them there is nothing of the layer to work on; a selection apart from them changes no
        // captured pixel.
        const auto runAsApplied = [&](tolv::CImageTile<tolv::CImage32>& image32,
                                      tolv::CImageTile<tolv::CImage8>& image8, const tolv::TRect& area) {
            TFilterPreviewRun run{preview, image32, image8, tolv::CFilterApplier(), kind, 1.0};
            const int32_t x = layer->attributes.ofsx;
            const int32_t y = layer->attributes.ofsy;
            if (kind == tolv::CMangaLayer::kind8)
                run.applier.setup(image8, x, y, mask, nullptr);
            else
                run.applier.setup(image32, x, y, mask, nullptr);
            // A rectangle 0, 0, 1000 x 1000 cut to an area at 900, 0 of 300 x 400 leaves 900, 0,
            // 100 x 400. When nothing is left, work is not called.
            tolv::intersectRect(run.applier.rect, run.applier.rect, area);
            if (!run.applier.rect.isNull())
                work(run);
        };
        if (below) {
            const auto filterCopy = [&](tolv::CImageTile<tolv::CImage32>& image32,
                                        tolv::CImageTile<tolv::CImage8>& image8, tolv::CImageTile<tolv::CImage1>&) {
                runAsApplied(image32, image8, preview.fullSizeRect);
            };
            // When this returns false, control falls through to the run on the reduced capture
            // below.
            if (preview.filterAtFullSize(filterCopy, previewReach()))
                return;
        } else if (atFullSize) {
            runAsApplied(preview.image32, preview.image8, preview.capturedRect);
            return;
        }
        // Here work must bring lengths to the capture's scale itself: at 0.5 a radius of 20 layer
        // pixels covers 10 capture pixels.
        TFilterPreviewRun run{preview, preview.image32, preview.image8, tolv::CFilterApplier(), kind, preview.scale};
        canvas_->edit().fillPreviewApplier(run.applier);
        work(run);
    });
}

bool DialogFilterFrame::previewsBelowFullSize() const
{
    return previewsAtFullSize_ && canvas_ && canvas_->view().transform.levelForZoom().level > 0;
}

bool DialogFilterFrame::applyWith(FilterProgress progress, const std::function<void(TLayerFilterRun&)>& work)
{
    if (!canvas_)
        return false;
    const tolv::CMangaLayer* active = canvas_->filters().filterLayer();
    const tolv::CWaitCursorScope wait;
    if (!active || !kinds_.takes(active->kind))
        return false;
    tolv::CMangaSelection* selection = canvas_->filters().filterSelection();
    tolv::CImageTile<tolv::CImage8>* mask = selection ? &selection->mask : nullptr;
    const tolv::ProgressCallback callback = progress == FilterProgress::central ? centralProgressCallback : nullptr;
    addApplied(canvas_->filters().applyLayerFilter(std::string(), [&](tolv::CMangaLayer& layer) {
        TLayerFilterRun run{*canvas_, layer, tolv::CFilterApplier()};
        const int32_t x = layer.attributes.ofsx;
        const int32_t y = layer.attributes.ofsy;
        if (layer.kind == tolv::CMangaLayer::kind32)
            run.applier.setup(layer.image32, x, y, mask, callback);
        else if (layer.kind == tolv::CMangaLayer::kind8)
            run.applier.setup(layer.image8, x, y, mask, callback);
        else if (layer.kind == tolv::CMangaLayer::kind1)
            run.applier.setup(layer.image1, x, y, mask, callback);
        // Held in an optional so that the overlay exists only for central progress, yet lives
        // until the lambda ends and so spans the whole of work.
        std::optional<TCentralProgressScope> overlay;
        if (progress == FilterProgress::central)
            overlay.emplace();
        work(run);
    }));
    // True says that the step was run, not that a pixel changed.
    return true;
}

void DialogFilterFrame::accept()
{
    // Applied before the base class closes the dialog, so the flags are complete when exec
    // returns.
    applyToLayer();
    DialogSettingRestorableBase::accept();
}

void DialogFilterFrame::timerEvent(QTimerEvent* event)
{
    if (delay_.isTick(event->timerId()))
        previewTick();
    else
        DialogSettingRestorableBase::timerEvent(event);
}

void DialogFilterFrame::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QWidget(this);
    // The Maximum policy keeps the button row at its size hint, leaving extra room to the content
    // panel.
    row->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* rowLayout = new QHBoxLayout(row);
    addPresetButtons(*rowLayout);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, row);
    rowLayout->addWidget(buttons);
    layout->addWidget(content_);
    layout->addWidget(row);
    connect(buttons, &QDialogButtonBox::accepted, this, &DialogFilterFrame::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogFilterFrame::reject);
}

void DialogFilterFrame::addPresetButtons(QBoxLayout& layout)
{
    layout.addWidget(saveSettingsButton());
    layout.addWidget(restoreSettingsButton());
}

QString DialogFilterFrame::placeKey() const
{
    // typeid sees the derived class because this runs from the show and hide events; in this
    // class's constructor or destructor it would name the frame itself, and all dialogs would
    // share one place.
    return QString::fromLatin1(typeid(*this).name());
}

void DialogFilterFrame::showEvent(QShowEvent* event)
{
    // The last accepted settings, for the dialogs that keep them, come back before the preview.
    DialogSettingRestorableBase::showEvent(event);
    // A dialog that lays itself out leaves content_ null and gets no second layout; firstShow_
    // keeps a later show from building the rows again.
    if (firstShow_ && content_)
        buildLayout();
    firstShow_ = false;
    // Wide enough for the title: a dialog of a few sliders left the window manager too little room and it
    // elided the title (German "Chromatische Aberration" as "Chromatis… berration").
    setMinimumWidth(std::max(minimumWidth(), titleFitWidth(*this)));
    moveToRememberedPosition(*this, placeKey());
    if (previewOnShow_)
        updatePreview();
    // What changed before the show is in the preview (or waits for the next change).
    delay_.clearPending();
}

void DialogFilterFrame::hideEvent(QHideEvent* event)
{
    // Runs on every hide, so the position and values are kept after Cancel as well as after OK.
    rememberDialogPosition(*this, placeKey());
    rememberValues();
    DialogSettingRestorableBase::hideEvent(event);
}
