#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_handlers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/colour/color_management.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/files/color_profile_path.h"
#include "engine/history/manga_undo.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/canvas_scroll_bar.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/common/debug_log.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

enum class ChildAccountText { saving = 106 };
// The name shown for a document never saved, whose path is the marker "Untitled" in every language.
enum class ChildUiText { untitled = 72 };
enum class ChildMessageText { gradientMapOpen = 11097 };

} // namespace

WidgetChild::WidgetChild(ICanvasHost* host, QWidget* parent)
    : QWidget(parent), uuid(QUuid::createUuid()), cursors(qApp->devicePixelRatio()), host_(host),
      commands_(std::make_unique<WidgetChildCommands>(*this)), input_(std::make_unique<WidgetChildInput>(*this)),
      text_(std::make_unique<WidgetChildText>(*this)), annotations_(std::make_unique<WidgetChildAnnotations>(*this)),
      cloud_(std::make_unique<WidgetChildCloud>(*this)), timelapse_(std::make_unique<WidgetChildTimelapse>(*this))
{
    setAttribute(Qt::WA_MouseTracking);
    // Keys reach the canvas through the main window; input methods would swallow tool keys.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    grabGesture(Qt::PinchGesture);
    horizontalBar = new CanvasScrollBar(Qt::Horizontal, this);
    verticalBar = new CanvasScrollBar(Qt::Vertical, this);
    connect(horizontalBar, &QScrollBar::actionTriggered, this, [this](int) { input_->scrollBarMoved(); });
    connect(verticalBar, &QScrollBar::actionTriggered, this, [this](int) { input_->scrollBarMoved(); });
    // Every change of the view reaches the navigator and the zoom in the status bar, whatever made it:
    // a command, a gesture, or a resize that fits the page anew.
    connect(this, &WidgetChild::canvasDisplayAreaChange, this, [this] {
        host_->syncNavigator();
        host_->updateStatusBar();
    });
    // A new canvas records when the last choice was to record.
    const bool recording = host_->setting(QStringLiteral("timelapse/lastEnabled"), false).toBool();
    host_->setTimelapseEnabled(recording);
    canvas.document->setTimelapseRecording(recording);
    applyMonitorProfile();
}

void WidgetChild::applyMonitorProfile()
{
    tolv::CColorManagement& colour = canvas.document->getColorManagement();
    const QString path = QString::fromStdU16String(tolv::colorProfilePath());
    if (!path.isEmpty()) {
        // An unreadable file hands an empty profile, which the colour management refuses.
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        colour.setMonitorProfile(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
    colour.setUseChosenMonitorProfile(host_->setting(QStringLiteral("env/useMonitorProfile"), true).toBool());
}

// Out of line: the handlers are complete only here.
WidgetChild::~WidgetChild() = default;

bool WidgetChild::initDocument(int32_t width, int32_t height, int32_t dpi, int32_t kind)
{
    static constexpr int32_t layerKinds[] = {tolv::CMangaLayer::kind1, tolv::CMangaLayer::kind8,
                                             tolv::CMangaLayer::kind32};
    if (kind < 0 || kind > 2)
        return false;
    if (!canvas.resetDocument(width, height, layerKinds[kind], dpi))
        return false;
    colorKind_ = kind;
    bindEngine();
    return true;
}

void WidgetChild::bindEngine()
{
    canvas.view->setScrollBars(horizontalBar, verticalBar);
    onUiPixelRatioChanged();
    canvas.event->setTransformStateHook([] {
        if (WidgetCentral* central = AppContext::instance().centralWidget)
            central->updateTransformBar();
    });
    canvas.event->setMaterialPropertiesHook([this] {
        if (host_)
            host_->editMaterialFromCanvas();
    });
}

bool WidgetChild::hasUnsavedChanges() const
{
    // The history's save point, not its depth: painting then undoing is clean again, while a save
    // followed by an undo is not.
    return canvas.history->hasUnsavedChanges();
}

double WidgetChild::viewRatio() const
{
    return canvas.view->screenImage.devicePixelRatio();
}

void WidgetChild::rebuildView()
{
    if (canvas.document->isBusy()) {
        rebuildWhenIdle();
        return;
    }
    const int w = width();
    const int h = height();
    verticalBar->setGeometry(w - scrollBarThickness, 0, scrollBarThickness, h - scrollBarThickness);
    horizontalBar->setGeometry(0, h - scrollBarThickness, w, scrollBarThickness);
    const double r = devicePixelRatioF();
    const int32_t vw = std::max(1, int32_t(std::ceil((w - scrollBarThickness) * r)));
    const int32_t vh = std::max(1, int32_t(std::ceil((h - scrollBarThickness) * r)));
    canvas.resizeView(nullptr, vw, vh, r);
    emit resized(this, scrollBarThickness);
    canvas.view->updateScrollBars();
    canvas.view->update();
    repaintAll();
}

void WidgetChild::rebuildWhenIdle()
{
    // A resize during a long document operation would leave buffers of the old size behind: try
    // again once the operation has cleared the flag.
    if (rebuildPending_)
        return;
    rebuildPending_ = true;
    QTimer::singleShot(50, this, [this] {
        rebuildPending_ = false;
        rebuildView();
    });
}

void WidgetChild::zoomToFit()
{
    // The material paste bar places its material in view coordinates: the view holds still meanwhile.
    if (isMaterialPasteTarget())
        return;
    {
        tolv::CWaitCursorScope wait;
        canvas.view->control.zoomToFit();
    }
    const tolv::CMangaViewTransform& t = canvas.view->transform;
    fitted_ = true;
    fittedZoom_ = t.zoom;
    fittedPanX_ = t.panX;
    fittedPanY_ = t.panY;
    fittedAngle_ = t.angle;
    canvas.view->updateScrollBars();
    canvas.view->update();
    repaintAll();
    host_->refreshViews(tolv::RefreshFlag::BRUSH | tolv::RefreshFlag::NAVI);
    emit canvasDisplayAreaChange();
}

bool WidgetChild::undo()
{
    return stepHistory(THistoryStep::undo);
}

bool WidgetChild::redo()
{
    return stepHistory(THistoryStep::redo);
}

void WidgetChild::afterInput()
{
    updateWindowTitle();
    host_->updateStatusBar();
}

bool WidgetChild::stepHistory(THistoryStep step)
{
    const bool back = step == THistoryStep::undo;
    if (!(back ? canvas.canUndo() : canvas.canRedo()))
        return false;
    tolv::RefreshFlags flags;
    const int64_t start = tolv::elapsedMsec();
    {
        tolv::CWaitCursorScope wait;
        flags = back ? canvas.undo(nullptr, 0) : canvas.redo(nullptr, 0);
    }
    debugLog(QStringLiteral("%1: %2[ms]")
                 .arg(back ? QStringLiteral("Undo") : QStringLiteral("Redo"))
                 .arg(tolv::elapsedMsec() - start));
    repaintDirty();
    repaintAll();
    host_->refreshViews(flags);
    updateWindowTitle();
    host_->updateStatusBar();
    return true;
}

QString WidgetChild::documentPath() const
{
    return QString::fromStdU16String(canvas.document->name);
}

void WidgetChild::setDocumentPath(const QString& path)
{
    canvas.document->name = path.toStdU16String();
}

void WidgetChild::updateWindowTitle(const QString&)
{
    QString title;
    const DialogVersionCreateBackgroundManager* uploader = host_->backgroundVersionManager();
    if (uploader && uploader->isUploading(uuid))
        title = QStringLiteral("[%1]").arg(AppContext::instance().accountText(int(ChildAccountText::saving)));
    if (cloudImage) {
        title += cloudImage->displayTitle();
        if (canvas.document->parentVersion > 0)
            title += QStringLiteral(":r%1").arg(canvas.document->parentVersion);
        if (hasUnsavedChanges())
            title += QLatin1Char('+');
    } else {
        const QString path = documentPath();
        const QFileInfo file(path);
        const bool untitled = path == QLatin1String("Untitled");
        title += untitled ? AppContext::instance().uiText(int(ChildUiText::untitled)) : file.fileName();
        if (!untitled && host_->setting(QStringLiteral("env/fullPath"), false).toBool())
            title += QStringLiteral(" - ") + file.absolutePath();
    }
    const tolv::CColorManagement& colours = canvas.document->getColorManagement();
    if (colours.isEnabled() && colours.hasRgbProfile()) {
        const std::string& name = colours.isCmykView() && colours.hasCmykProfile() ? colours.getCmykProfileName()
                                                                                   : colours.getRgbProfileName();
        title += QStringLiteral(" < ") + QString::fromStdString(name) + QStringLiteral(" >");
    }
    if (title != windowTitle())
        setWindowTitle(title);
}

bool WidgetChild::viewStillFitted() const
{
    const tolv::CMangaViewTransform& t = canvas.view->transform;
    return fitted_ && t.zoom == fittedZoom_ && t.panX == fittedPanX_ && t.panY == fittedPanY_
        && t.angle == fittedAngle_;
}

void WidgetChild::resizeEvent(QResizeEvent*)
{
    // A free transform keeps the view where it was while its bar takes room below the canvases.
    const bool refit = viewStillFitted() && !canvas.document->isBusy() && !canvas.view->floatingTransform.isActive();
    rebuildView();
    if (refit)
        zoomToFit();
}

void WidgetChild::closeEvent(QCloseEvent* event)
{
    if (WidgetMaterialPaste* bar = host_->materialPasteBar(); bar && bar->targetCanvas() == this)
        bar->cancelPaste();
    if (host_->isGradMapBarVisible()) {
        showCanvasWarning(this, AppContext::instance().messageText(int(ChildMessageText::gradientMapOpen)));
        event->ignore();
        return;
    }
    if (canvas.document->isBusy()) {
        event->ignore();
        return;
    }
    if (!cloud_->closeAllowedByUploads()) {
        event->ignore();
        return;
    }
    // A stroke still open here ends with its canvas, and so does its input, which the engine
    // shares with every other canvas.
    if (canvas.event->strokeHandler().strokeActive) {
        canvas.event->endStroke(nullptr);
        canvas.event->resetInput(false);
    }
    closedFlag = true;
    event->accept();
    emit closed(this);
}

const tolv::CMangaDocument& WidgetChild::document() const
{
    return *canvas.document;
}

const tolv::CMangaView& WidgetChild::view() const
{
    return *canvas.view;
}
