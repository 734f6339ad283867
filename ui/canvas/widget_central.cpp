/*
 * Lays out the document area with its bars stacked below, sorts drops into material entries and
 * files, and shows the progress of long engine work. Progress comes in through a free function,
 * which reaches the widget by a pointer that the constructor sets and the destructor clears. A
 * TCentralProgressScope starts the time, each report may bring up the strip once the delay has
 * passed, and the end of the scope hides it. Everything here runs on the GUI thread, so each
 * report also lets pending events through to keep the window painting.
 */
#include "ui/canvas/widget_central.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QProgressBar>
#include <QUrl>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/builtin_tables.h"
#include "engine/base/elapsed_clock.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/canvas/widget_processing.h"
#include "ui/canvas/widget_transform.h"
#include "ui/canvas/widget_transform_mesh.h"
#include "ui/material/material_item.h"

namespace {

// Null until a central widget exists and again once the last one created is gone. The functions at
// the end of the file test it, so loads and writes also run without a window.
WidgetCentral* centralForProgress = nullptr;

// The drop hints' block of the miscellaneous texts.
enum class CentralMiscText { dropAsCanvas = 1702 };

} // namespace

MdiArea::MdiArea(QWidget* parent) : QMdiArea(parent)
{
    setViewMode(QMdiArea::TabbedView);
    setBackground(QColor::fromRgba(0xFF4A4747));
}

WidgetCentral::WidgetCentral(ICanvasHost* host, QWidget* parent)
    : WidgetFileDroppableBase(parent), canvases_(host), files_(host)
{
    const TFloatingBarHost bars{host, host, host};
    mdiArea = new MdiArea(this);
    processing_ = new WidgetProcessing(this);
    processing_->hide();
    transformBar = new WidgetTransform(bars, this);
    transformBar->hide();
    meshBar = new WidgetTransformMesh({host, nullptr, host}, this);
    meshBar->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 100 against 1 leaves nearly all the height to the documents; a hidden bar takes no
    // room in the layout.
    layout->addWidget(mdiArea, 100);
    layout->addWidget(processing_, 1);
    layout->addWidget(transformBar, 1);
    gradMap = new WidgetGradMap(bars, this);
    layout->addWidget(gradMap, 1);
    layout->addWidget(meshBar, 1);
    materialPaste = new WidgetMaterialPaste({host, host, nullptr}, this);
    materialPaste->hide();
    layout->addWidget(materialPaste, 1);
    setAcceptDrops(true);
    autoSave = new WidgetAutoSave(host, this);
    centralForProgress = this;
}

WidgetCentral::~WidgetCentral()
{
    // An older widget that goes after a newer one was created must not cut off the newer one's
    // reports.
    if (centralForProgress == this)
        centralForProgress = nullptr;
}

void WidgetCentral::setClock(std::function<int64_t()> clock)
{
    clock_ = std::move(clock);
}

int64_t WidgetCentral::now() const
{
    // Calling an empty std::function would throw, so an unset clock falls back to the process
    // clock.
    return clock_ ? clock_() : int64_t(tolv::elapsedMsec());
}

void WidgetCentral::beginProgress()
{
    // Only the time is noted here; the strip waits for onProgress. Scopes are not counted: a begin
    // inside another restarts the time, and the first end hides the strip.
    processing_->startTime = now();
    processing_->active = true;
}

void WidgetCentral::endProgress()
{
    processing_->hide();
    processing_->active = false;
}

bool WidgetCentral::hasFloatingBar() const
{
    // isHidden looks at the bar's own state, while isVisible would also be false whenever the main
    // window is not on screen.
    return !transformBar->isHidden() || !meshBar->isHidden();
}

void WidgetCentral::hideFloatingBars()
{
    transformBar->hide();
    meshBar->hide();
}

void WidgetCentral::updateTransformBar()
{
    transformBar->syncFreeTransform();
}

bool WidgetCentral::isProgressShown() const
{
    return !processing_->isHidden();
}

bool WidgetCentral::isProgressActive() const
{
    return processing_->active;
}

QProgressBar* WidgetCentral::progressBar() const
{
    return processing_->progressBar;
}

bool WidgetCentral::onProgress(const tolv::TProgressInfo& info)
{
    // Checked only when a report arrives: one at exactly 1000 ms leaves the strip hidden, one at
    // 1001 ms shows it.
    if (processing_->isHidden() && now() - processing_->startTime > progressDelayMsec)
        processing_->show();
    QProgressBar* bar = processing_->progressBar;
    switch (info.kind) {
    case 0:
        bar->setFormat(QStringLiteral("%p%"));
        bar->setRange(0, 100);
        bar->setValue(int(info.percent));
        break;
    case 1:
        bar->setFormat(QStringLiteral("%v/%m"));
        bar->setRange(0, info.total);
        bar->setValue(info.done);
        break;
    default:
        bar->setFormat(QStringLiteral("%v"));
        bar->setRange(0, 100);
        // Without a known total the count wraps inside the range: 250 gives 250 % 100 = 50. The
        // lower bound of 1 keeps the divisor from being zero.
        bar->setValue(info.value % std::max(1, bar->maximum()));
        break;
    }
    // Clicks and keys stay queued, so no command can start on a half-loaded document. Timers and
    // queued calls still run and may enter other code from here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

bool WidgetCentral::canDropMimeData(const QMimeData* mimeData) const
{
    static const QStringList suffixes = {QStringLiteral("kzp"),  QStringLiteral("png"), QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("bmp"), QStringLiteral("tif"),
                                         QStringLiteral("webp"), QStringLiteral("psd")};
    return carriesLocalFileWithSuffix(mimeData, suffixes);
}

QString WidgetCentral::dropHintText() const
{
    return AppContext::instance().miscText(int(CentralMiscText::dropAsCanvas));
}

void WidgetCentral::dragEnterEvent(QDragEnterEvent* event)
{
    WidgetFileDroppableBase::dragEnterEvent(event);
    // Accepted whatever the base decided, so that a material entry reaches dropEvent as well.
    event->accept();
}

// True means the drop is used up, even when no canvas is open or the entry cannot be read;
// dropEvent then leaves the files alone.
bool WidgetCentral::dropMaterialItem(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    // Only a drag that started in this program carries a material entry; another program's drag of
    // the same format could name any file.
    if (!data || !data->hasFormat(materialItemMimeType) || !event->source())
        return false;
    WidgetFileDroppableBase::dropEvent(event);
    WidgetChild* child = canvases_->currentChild();
    if (!child)
        return true;
    MaterialItem dropped;
    if (!MaterialItem::fromByteArray(dropped, data->data(materialItemMimeType)))
        return true;
    // The event's position is relative to this widget, the material's place to the canvas.
    child->edit().dropMaterial(dropped.placementRoles(), child->mapFrom(this, event->position()));
    return true;
}

void WidgetCentral::dropEvent(QDropEvent* event)
{
    if (dropMaterialItem(event))
        return;
    const QList<QUrl> urls = takeDroppedUrls(event);
    if (urls.isEmpty())
        return;
    for (const QUrl& url : urls)
        files_->openDocumentPath(url.toLocalFile(), true, false);
    // Asked for after the loop, since opening files can change the current canvas.
    if (WidgetChild* child = canvases_->currentChild())
        child->rebuildView();
}

void WidgetCentral::mouseDoubleClickEvent(QMouseEvent*)
{
    if (!canvases_->currentChild())
        files_->onFileOpen();
}

bool centralProgressCallback(tolv::TProgressInfo info)
{
    // True lets the operation go on when there is no widget to report to.
    return centralForProgress ? centralForProgress->onProgress(info) : true;
}

TCentralProgressScope::TCentralProgressScope()
{
    if (centralForProgress)
        centralForProgress->beginProgress();
}

TCentralProgressScope::~TCentralProgressScope()
{
    if (centralForProgress)
        centralForProgress->endProgress();
}
