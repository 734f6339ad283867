/*
 * Drives a filter dialog from its parameter changes to the preview and the final undo step. The
 * constructor fixes the canvas and layer for the dialog's whole life. requestPreview only marks a
 * change and its time; a repeating timer later calls runPreview, which uses the subclass's
 * applyPreview. OK goes through applyToLayer, which wraps the subclass's applyFilter in a history
 * step. Layout and position key wait for the first show, when the subclass is fully built.
 */
#include "ui/toolbars/dialog_filter_base.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QTimerEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <typeinfo>

#include "app/app_context.h"
#include "engine/base/begin_wait_cursor.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"
#include "ui/dialogs/dialog_position.h"

namespace {

ICanvasHost* filterHost()
{
    // Null when there is no main window or it does not host canvases; the dialog then has no
    // canvas, and previewing and applying do nothing.
    return dynamic_cast<ICanvasHost*>(AppContext::instance().mainWindow);
}

} // namespace

DialogFilterBase::DialogFilterBase(QWidget* parent) : DialogSettingRestorableBase(parent)
{
    if (const ICanvasHost* host = filterHost())
        canvas_ = host->currentChild();
    AppContext::removeHelpButton(this);
    timerId_ = startTimer(tickMsec, Qt::CoarseTimer);
    if (canvas_ && canvas_->canvas.document)
        layer_ = canvas_->canvas.document->getActiveLayer();
}

DialogFilterBase::~DialogFilterBase()
{
    killTimer(timerId_);
}

QString DialogFilterBase::settingsDirectory() const
{
    return QStringLiteral("dialogSettings/DialogFilterBase/");
}

void DialogFilterBase::requestPreview()
{
    previewPending_ = true;
    // Each change restarts the wait, so a slider being dragged keeps pushing the preview back.
    lastChange_ = tolv::elapsedMsec();
}

void DialogFilterBase::runPreview()
{
    if (!canvas_)
        return;
    // The capture comes first, so the filter works on the layer's present pixels; the margin gives
    // it neighbours beyond the visible edge.
    canvas_->canvas.view->preview.capture(previewLevel());
    tolv::CFilterApplier applier;
    canvas_->fillPreviewApplier(applier);
    applyPreview(applier);
    canvas_->repaintAll();
}

bool DialogFilterBase::canApply() const
{
    return canvas_ && layer_;
}

tolv::TRect DialogFilterBase::targetRect() const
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
        // A layer of any other kind has no image to filter here and yields the default rectangle.
        return tolv::TRect();
    }
}

void DialogFilterBase::buildApplier(tolv::CFilterApplier& applier)
{
    // Needs a canvas with a document and a layer; applyToLayer makes sure of the canvas and layer
    // through canApply before calling.
    tolv::CMangaSelection* selection = canvas_->canvas.document->activeSelectionMask();
    // A mask without allocated tiles is treated as no selection, so the applier's selection is
    // left as it was constructed.
    if (selection && selection->mask.allocatedTileCount() > 0) {
        applier.selection = &selection->mask;
        // The layer's own offset goes along with the mask, as the filter's rectangle starts at the
        // layer image's 0, 0 while the layer may be shifted.
        applier.offsetX = layer_->attributes.ofsx;
        applier.offsetY = layer_->attributes.ofsy;
    }
    applier.progress = nullptr;
    applier.rect = targetRect();
}

void DialogFilterBase::applyToLayer()
{
    if (!canApply())
        return;
    tolv::beginWaitCursor(0);
    tolv::CMangaEvent& event = *canvas_->canvas.event;
    tolv::CMangaUndo& history = *canvas_->canvas.history;
    // Read before the step opens, for the comparison after it closes. If it was 10, a final 11
    // means the step recorded nothing more and is withdrawn, while 12 keeps it.
    const uint64_t changesBefore = history.getChangeCounter();
    event.beginLayerFilter(std::string());
    tolv::CFilterApplier applier;
    buildApplier(applier);
    applyFilter(applier);
    event.finishLayerFilter();
    // A filter that failed or had nothing to change leaves no step to undo.
    if (history.getChangeCounter() == changesBefore + 1)
        history.withdrawUnchangedRegion(*layer_);
    tolv::endWaitCursor();
}

void DialogFilterBase::accept()
{
    // The filter runs while the dialog is still open, and the dialog is accepted even if there was
    // no layer to apply to.
    applyToLayer();
    QDialog::accept();
}

void DialogFilterBase::reject()
{
    QDialog::reject();
}

void DialogFilterBase::timerEvent(QTimerEvent* event)
{
    QObject::timerEvent(event);
    // Timers started by a subclass also arrive here and must not trigger the preview check.
    if (event->timerId() != timerId_)
        return;
    // The comparison is strict and made only on ticks. With the default 200 ms, a change at 1000
    // and ticks at 1100, 1200 and 1300, the preview runs at 1300.
    if (previewPending_ && tolv::elapsedMsec() - lastChange_ > previewDelayMsec_) {
        const tolv::TCursorHandle previous = tolv::setWaitCursor();
        runPreview();
        tolv::restoreCursor(previous);
        previewPending_ = false;
    }
}

void DialogFilterBase::buildLayout()
{
    auto* layout = new QVBoxLayout(this);
    auto* row = new QWidget(this);
    row->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->addWidget(saveSettingsButton());
    rowLayout->addWidget(restoreSettingsButton());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, row);
    rowLayout->addWidget(buttons);
    // The panel is optional, but it must be set before the first show, since the layout is built
    // only once.
    if (content_)
        layout->addWidget(content_);
    layout->addWidget(row);
    // accept and reject are virtual, so a subclass's override runs from these connections.
    connect(buttons, &QDialogButtonBox::accepted, this, &DialogFilterBase::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DialogFilterBase::reject);
}

void DialogFilterBase::showEvent(QShowEvent* event)
{
    // QDialog's own show: the last-settings preset is not restored here.
    QDialog::showEvent(event);
    if (firstShow_) {
        // The dynamic type is known only once construction is over; in this class's constructor
        // typeid would name DialogFilterBase for every dialog and they would all share one
        // position.
        positionKey_ = QString::fromLatin1(typeid(*this).name());
        buildLayout();
    }
    // Comes after buildLayout, so the dialog already has its contents when it is moved.
    moveToRememberedPosition(*this, positionKey_);
    runPreview();
    firstShow_ = false;
}

void DialogFilterBase::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Uses the key made in the first showEvent, so the next dialog of the same type finds the
    // position.
    rememberDialogPosition(*this, positionKey_);
}
