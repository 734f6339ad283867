#include "ui/shell/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "ui/brush/dialog_bs.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/window_groups.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

constexpr int cancelBrushUploadText = 8332; // "Uploading Brush Settings. Would you like to cancel?"

// The general message asking whether to close with uploads still queued; %1 is their number.
constexpr int closeUploadsQuestion = 9700;
// What a crashed run left for the developers; a clean close removes it.
const QString crashDumpFolderName = QStringLiteral("crashDump");

} // namespace

bool MainWindow::hasCanvas() const
{
    for (QMdiSubWindow* window : central_->mdiArea->subWindowList())
        if (qobject_cast<WidgetChild*>(window->widget()))
            return true;
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Before the first show nothing was set up that a close could put away, and nothing is written
    // that the run has not read yet.
    if (groups_->startup.firstShowPending())
        return;
    // The brush-script editor keeps its text in its temporary file when it hides.
    if (DialogBS* editor = brushScriptEditor(); editor && editor->isVisible())
        editor->close();
    event->accept();
    central_->mdiArea->closeAllSubWindows();
    // A canvas whose save question was cancelled keeps the window open.
    if (hasCanvas() || !confirmCloseWithUploads() || !confirmCloseWithBrushUpload()) {
        event->ignore();
        return;
    }
    if (!closeDone)
        shutDown();
}

bool MainWindow::confirmCloseWithUploads()
{
    const DialogVersionCreateBackgroundManager* versionUploader = groups_->session.versionUploader();
    const int queued = versionUploader ? versionUploader->uploadCount() : 0;
    if (queued < 1)
        return true;
    TCanvasBoxRequest question;
    question.parent = this;
    question.icon = QMessageBox::Question;
    question.text = AppContext::instance().messageText(closeUploadsQuestion).arg(queued);
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    return showCanvasBox(question) == QMessageBox::Yes;
}

bool MainWindow::confirmCloseWithBrushUpload()
{
    if (!groups_->settingsSync.brushUpload())
        return true;
    TCanvasBoxRequest question;
    question.parent = this;
    question.icon = QMessageBox::Question;
    question.text = AppContext::instance().accountText(cancelBrushUploadText);
    question.buttons = QMessageBox::Yes | QMessageBox::No;
    if (showCanvasBox(question) != QMessageBox::Yes)
        return false;
    // Rejecting ends the upload's run; its end releases the dialog.
    groups_->settingsSync.brushUpload()->reject();
    return true;
}

void MainWindow::shutDown()
{
    closeDone = true;
    groups_->ticks.stop();
    const tolv::CWaitCursorScope cursor;
    central_->autoSave->shutdown();
    closing = true;
    QDir(folderPaths.dataFolder + crashDumpFolderName).removeRecursively();
    // The saved layout holds every dock shown; the dock keys hold the user's choice.
    groups_->docks.setDocksClosing(true);
    groups_->docks.showAllDocks(true);
    groups_->options.writeSettings();
    groups_->panelFiles.saveAll();
    groups_->docks.setDocksClosing(false);
    if (languageSettings)
        languageSettings->sync();
    if (settings_)
        settings_->sync();
    QFile::remove(folderPaths.initializeIniPath);
    groups_->startup.unlockRun();
}
