#include "ui/shell/window_frame_host.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_layer.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_dnd_info_overlay.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/reference/widget_reference.h"
#include "ui/reference/widget_reference_main.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

constexpr int cancelBrushUploadText = 8332; // "Uploading Brush Settings. Would you like to cancel?"

// The general message asking whether to close with uploads still queued; %1 is their number.
constexpr int closeUploadsQuestion = 9700;
// What a crashed run left for the developers; a clean close removes it.
const QString crashDumpFolderName = QStringLiteral("crashDump");

} // namespace

void WindowFrameHost::setProductTitle(const QString& title)
{
    productTitle_ = title;
    refreshWindowTitle();
}

void WindowFrameHost::onSubWindowActivated()
{
    refreshWindowTitle();
    if (!groups_.canvasHost.makeCurrent(window_.currentChild()))
        return;
    // A document opened, closed or brought forward by mouse is followed by no key, whose handler would
    // otherwise be the first to bring the actions and their shortcuts in step with it.
    window_.refreshActionStates();
    window_.updateStatusBar();
}

void WindowFrameHost::refreshWindowTitle()
{
    const WidgetChild* child = window_.currentChild();
    if (!child)
        window_.setWindowTitle(productTitle_);
    else if (productTitle_.isEmpty())
        window_.setWindowTitle(child->windowTitle());
    else
        window_.setWindowTitle(productTitle_ + QStringLiteral(" - [") + child->windowTitle() + QStringLiteral("]"));
}

void WindowFrameHost::buildStatusLabel()
{
    statusLabel_ = new QLabel(&window_);
    window_.ui->statusBar->addWidget(statusLabel_, 1);
}

QMainWindow& WindowFrameHost::layoutWindow()
{
    return window_;
}

const TDataFolderPaths& WindowFrameHost::dataPaths() const
{
    return groups_.folders;
}

QSettings& WindowFrameHost::languageFile() const
{
    return *window_.languageSettings;
}

const QString& WindowFrameHost::storedLanguageName() const
{
    return window_.languageName;
}

QStringList& WindowFrameHost::recentFileList()
{
    return window_.recentFiles;
}

void WindowFrameHost::applyToolOptions()
{
    window_.applyToolOptions();
}

void WindowFrameHost::onBucketLeakChanged(bool on)
{
    window_.onBucketLeakChanged(on);
}

void WindowFrameHost::onWandLeakChanged(bool on)
{
    window_.onWandLeakChanged(on);
}

int64_t WindowFrameHost::now() const
{
    const TWindowHooks& hooks = window_.hooks();
    return hooks.clock ? hooks.clock() : int64_t(tolv::elapsedMsec());
}

QStatusBar* WindowFrameHost::tickStatusBar() const
{
    return window_.ui->statusBar;
}

QLabel* WindowFrameHost::statusLabel() const
{
    return statusLabel_;
}

void WindowFrameHost::onEditMenu()
{
    window_.onEditMenu();
}

void WindowFrameHost::startupTick()
{
    window_.startupTick();
}

QAction* WindowFrameHost::toolActionOf(int toolIndex) const
{
    return groups_.bars.toolActionOf(toolIndex);
}

void WindowFrameHost::applyActiveBrush()
{
    const WindowPanels& panels = groups_.panels;
    if (panels.brushPanel && panels.brushPanel->list)
        panels.brushPanel->list->applyActiveBrush();
}

void WindowFrameHost::toolSelected(int previous)
{
    emit window_.afterToolSelected(previous);
}

bool WindowFrameHost::confirmCloseWithUploads()
{
    const DialogVersionCreateBackgroundManager* versionUploader = groups_.session.versionUploader();
    const int queued = versionUploader ? versionUploader->uploadCount() : 0;
    if (queued < 1)
        return true;
    TCanvasBoxRequest question;
    question.parent = &window_;
    question.icon = QMessageBox::Question;
    question.text = AppContext::instance().messageText(closeUploadsQuestion).arg(queued);
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    return showCanvasBox(question) == QMessageBox::Yes;
}

bool WindowFrameHost::confirmCloseWithBrushUpload()
{
    if (!groups_.settingsSync.brushUpload())
        return true;
    TCanvasBoxRequest question;
    question.parent = &window_;
    question.icon = QMessageBox::Question;
    question.text = AppContext::instance().accountText(cancelBrushUploadText);
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    if (showCanvasBox(question) != QMessageBox::Yes)
        return false;
    // Rejecting ends the upload's run; its end releases the dialog.
    groups_.settingsSync.brushUpload()->reject();
    return true;
}

void WindowFrameHost::shutDown()
{
    window_.closeDone = true;
    groups_.ticks.stop();
    const tolv::CWaitCursorScope cursor;
    window_.canvasArea()->autoSave->shutdown();
    closing_ = true;
    QDir(groups_.folders.dataFolder + crashDumpFolderName).removeRecursively();
    // The saved layout holds every dock shown; the dock keys hold the user's choice.
    groups_.docks.setDocksClosing(true);
    groups_.docks.showAllDocks(true);
    groups_.options.writeSettings();
    groups_.panelFiles.saveAll();
    groups_.docks.setDocksClosing(false);
    if (window_.languageSettings)
        window_.languageSettings->sync();
    window_.settings().sync();
    QFile::remove(groups_.folders.initializeIniPath);
    groups_.startup.unlockRun();
}

void WindowFrameHost::buildDropOverlays()
{
    window_.setAcceptDrops(true);
    for (WidgetFileDroppableBase* target : std::initializer_list<WidgetFileDroppableBase*>{
             window_.canvasArea(), groups_.panels.layerPanel->list, groups_.panels.referencePanel->view,
             groups_.panels.brushPanel}) {
        target->setDropHost(&groups_.canvasHost);
        dropOverlays_.append(new WidgetDnDInfoOverlay(target, &window_));
    }
}

void WindowFrameHost::markDropTargets(QDropEvent* event)
{
    for (WidgetDnDInfoOverlay* overlay : std::as_const(dropOverlays_))
        if (WidgetFileDroppableBase* target = overlay->target())
            target->acceptsCurrentDrag = target->canDropMimeData(event->mimeData());
}

void WindowFrameHost::clearDropTargets()
{
    for (WidgetDnDInfoOverlay* overlay : std::as_const(dropOverlays_))
        if (WidgetFileDroppableBase* target = overlay->target())
            target->acceptsCurrentDrag = false;
}

bool WindowFrameHost::anyDropTargetMarked() const
{
    return std::any_of(dropOverlays_.cbegin(), dropOverlays_.cend(), [](const WidgetDnDInfoOverlay* overlay) {
        return overlay->target() && overlay->target()->acceptsCurrentDrag;
    });
}
