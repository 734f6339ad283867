#include "ui/filters/filter_dialog_frame.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <optional>
#include <typeinfo>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/display_scale.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_guard.h"
#include "ui/dialogs/dialog_position.h"

namespace {

ICanvasHost* filterHost()
{
    return AppContext::instance().canvasHost;
}

} // namespace

WidgetChild* filterCanvas()
{
    const ICanvasHost* host = filterHost();
    return host ? host->currentChild() : nullptr;
}

void runFilterPreview(int32_t margin, const std::function<void(TFilterPreviewRun&)>& work)
{
    WidgetChild* canvas = filterCanvas();
    if (!canvas)
        return;
    tolv::CMangaPreview& preview = canvas->canvas.view->preview;
    preview.capture(margin);
    const tolv::CMangaLayer* layer = canvas->canvas.document->getActiveLayer();
    TFilterPreviewRun run{preview, tolv::CFilterApplier(), layer ? layer->kind : -1, preview.scale};
    canvas->fillPreviewApplier(run.applier);
    work(run);
    canvas->repaintAll();
}

bool runLayerFilter(FilterProgress progress, const std::function<bool(int32_t layerKind)>& accepts,
                    const std::function<void(TLayerFilterRun&)>& work)
{
    WidgetChild* canvas = filterCanvas();
    if (!canvas)
        return false;
    tolv::CMangaDocument& document = *canvas->canvas.document;
    tolv::CMangaLayer* layer = document.getActiveLayer();
    const tolv::CWaitCursorScope wait;
    if (!layer || !accepts(layer->kind))
        return false;
    tolv::CMangaEvent& event = *canvas->canvas.event;
    event.beginLayerFilter(std::string());
    TLayerFilterRun run{*canvas, *layer, tolv::CFilterApplier()};
    tolv::CMangaSelection* selection = document.activeSelectionMask();
    tolv::CImageTile<tolv::CImage8>* mask = selection ? &selection->mask : nullptr;
    const tolv::ProgressCallback callback = progress == FilterProgress::central ? centralProgressCallback : nullptr;
    const int32_t x = layer->attributes.ofsx;
    const int32_t y = layer->attributes.ofsy;
    if (layer->kind == tolv::CMangaLayer::kind32)
        run.applier.setup(layer->image32, x, y, mask, callback);
    else if (layer->kind == tolv::CMangaLayer::kind8)
        run.applier.setup(layer->image8, x, y, mask, callback);
    else if (layer->kind == tolv::CMangaLayer::kind1)
        run.applier.setup(layer->image1, x, y, mask, callback);
    {
        std::optional<TCentralProgressScope> overlay;
        if (progress == FilterProgress::central)
            overlay.emplace();
        work(run);
    }
    event.finishLayerFilter();
    return true;
}

void TFilterPreviewDelay::markChanged()
{
    changed_ = true;
    lastChange_ = tolv::elapsedMsec();
}

void TFilterPreviewDelay::start(QObject& owner)
{
    if (timerId_ == 0)
        timerId_ = owner.startTimer(tickMsec, Qt::CoarseTimer);
    changed_ = false;
}

bool TFilterPreviewDelay::takeDue()
{
    if (!changed_ || tolv::elapsedMsec() - lastChange_ <= delay_)
        return false;
    changed_ = false;
    return true;
}

QSize filterDialogSizeHint(double n)
{
    return QSize(int(n * tolv::uiScale()), 1);
}

void beginFilterCommand(WidgetChild& canvas)
{
    canvas.canvas.view->preview.capture(filterPreviewMargin);
}

void finishFilterCommand(WidgetChild& canvas, DialogFilterFrame* accepted)
{
    if (accepted) {
        accepted->applyToLayer();
        if (ICanvasHost* host = filterHost())
            host->refreshViews(tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI_R);
    }
    endFilterPreview(&canvas);
}

DialogFilterFrame::DialogFilterFrame(QWidget* parent, FilterApply apply)
    : DialogSettingRestorableBase(parent), apply_(apply)
{
    AppContext::removeHelpButton(this);
    canvas_ = filterCanvas();
    if (canvas_ && canvas_->canvas.document)
        layer_ = canvas_->canvas.document->getActiveLayer();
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
    const tolv::CWaitCursorScope wait;
    updatePreview();
}

void DialogFilterFrame::updatePreview()
{
    if (!canvas_)
        return;
    canvas_->canvas.view->preview.capture(previewLevel());
    tolv::CFilterApplier applier;
    canvas_->fillPreviewApplier(applier);
    applyPreview(applier);
    canvas_->repaintAll();
}

bool DialogFilterFrame::canApply() const
{
    return canvas_ && layer_ && kinds_.takes(layer_->kind);
}

tolv::TRect DialogFilterFrame::targetRect() const
{
    if (!canApply())
        return tolv::TRect();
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
    tolv::CMangaSelection* selection = canvas_->canvas.document->activeSelectionMask();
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
    tolv::CMangaEvent& event = *canvas_->canvas.event;
    tolv::CMangaUndo& history = *canvas_->canvas.history;
    const uint64_t changesBefore = history.getChangeCounter();
    event.beginLayerFilter(std::string());
    tolv::CFilterApplier applier;
    buildApplier(applier);
    applyFilter(applier);
    event.finishLayerFilter();
    // A filter that failed or had nothing to change leaves no step to undo.
    if (history.getChangeCounter() == changesBefore + 1)
        history.withdrawUnchangedRegion(*layer_);
}

void DialogFilterFrame::previewWith(const std::function<void(TFilterPreviewRun&)>& work) const
{
    const TFilterKinds kinds = kinds_;
    runFilterPreview(filterPreviewMargin, [kinds, &work](TFilterPreviewRun& run) {
        if (kinds.takes(run.layerKind))
            work(run);
    });
}

bool DialogFilterFrame::applyWith(FilterProgress progress, const std::function<void(TLayerFilterRun&)>& work) const
{
    const TFilterKinds kinds = kinds_;
    return runLayerFilter(
        progress, [kinds](int32_t kind) { return kinds.takes(kind); }, work);
}

void DialogFilterFrame::accept()
{
    if (apply_ == FilterApply::onAccept)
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
    return QString::fromLatin1(typeid(*this).name());
}

void DialogFilterFrame::showEvent(QShowEvent* event)
{
    // The last accepted settings, for the dialogs that keep them, come back before the preview.
    DialogSettingRestorableBase::showEvent(event);
    if (firstShow_ && content_)
        buildLayout();
    firstShow_ = false;
    moveToRememberedPosition(*this, placeKey());
    if (previewOnShow_)
        updatePreview();
    // What changed before the show is in the preview (or waits for the next change).
    delay_.clearPending();
}

void DialogFilterFrame::hideEvent(QHideEvent* event)
{
    rememberDialogPosition(*this, placeKey());
    rememberValues();
    DialogSettingRestorableBase::hideEvent(event);
}
