#include "ui/filters/filter_dialog_frame.h"

#include <QHash>
#include <QPoint>
#include <QTimerEvent>

#include <memory>
#include <optional>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/manga_selection.h"
#include "engine/geometry/display_scale.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/commands/command_guard.h"
#include "ui/dialogs/dialog_position.h"

namespace {

// Positions of the dialogs hidden so far in this run, by class name.
QHash<QString, QPoint>& filterDialogPlaces()
{
    static QHash<QString, QPoint> places;
    return places;
}

ICanvasHost* filterHost()
{
    return dynamic_cast<ICanvasHost*>(AppContext::instance().mainWindow);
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
    TFilterPreviewRun run {preview, tolv::CFilterApplier(), layer ? layer->kind : -1, preview.scale};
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
    TLayerFilterRun run {*canvas, *layer, tolv::CFilterApplier()};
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
    if (!timerEnabled_)
        return;
    if (timerId_ == 0)
        timerId_ = owner.startTimer(tickMsec, Qt::CoarseTimer);
    changed_ = false;
}

void TFilterPreviewDelay::startOnce(QObject& owner)
{
    start(owner);
    timerEnabled_ = false;
}

bool TFilterPreviewDelay::takeDue()
{
    if (!changed_ || tolv::elapsedMsec() - lastChange_ <= delay_)
        return false;
    changed_ = false;
    return true;
}

void runDueFilterPreview(TFilterPreviewDelay& delay, int timerId, FilterDialogFrame& frame)
{
    if (!delay.isTick(timerId) || !delay.takeDue())
        return;
    const tolv::CWaitCursorScope wait;
    frame.updatePreview();
}

void placeFilterDialog(QDialog& dialog)
{
    const QString name = QString::fromLatin1(dialog.metaObject()->className());
    const auto stored = filterDialogPlaces().constFind(name);
    if (stored != filterDialogPlaces().constEnd())
        moveDialogTo(dialog, *stored);
    else
        centreDialogOnMainWindow(dialog);
}

void rememberFilterDialogPlace(const QDialog& dialog)
{
    filterDialogPlaces().insert(QString::fromLatin1(dialog.metaObject()->className()), dialogPlace(dialog));
}

QSize filterDialogSizeHint(double n)
{
    return QSize(int(n * tolv::uiScale()), 1);
}

void beginFilterCommand(WidgetChild& canvas)
{
    canvas.canvas.view->preview.capture(filterPreviewMargin);
}

void finishFilterCommand(WidgetChild& canvas, FilterDialogFrame* accepted)
{
    if (accepted) {
        accepted->applyToLayer();
        if (ICanvasHost* host = filterHost())
            host->refreshViews(tolv::RefreshFlag::LAYER | tolv::RefreshFlag::NAVI_R);
    }
    endFilterPreview(&canvas);
}
