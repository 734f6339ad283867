#include "ui/shell/main_window.h"

#include <QDir>
#include <QMdiSubWindow>

#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/file_dialogs.h"
#include "ui/versionupload/version_upload_failed.h"
#include "ui/versionupload/version_upload_manager.h"

void MainWindow::setAutoSavePaused(bool paused)
{
    if (!central || !central->autoSave)
        return;
    if (paused)
        central->autoSave->pause();
    else
        central->autoSave->resume();
}

void MainWindow::onVersionUploadEnded(const QUuid& canvas, bool success, int versionNumber)
{
    for (QMdiSubWindow* window : central->mdiArea->subWindowList()) {
        auto* child = qobject_cast<WidgetChild*>(window->widget());
        if (child && child->uuid == canvas) {
            child->onUploadEnded(success, versionNumber);
            return;
        }
    }
}

void MainWindow::offerFailedVersionUpload(const QUuid& localUuid)
{
    if (!versionUploader)
        return;
    offerFailedUpload(*versionUploader, localUuid, this, [this](const QString& caption, const QString& name) {
        return saveFileDialog(this, caption, QDir::home().filePath(name), QStringLiteral("*.kzp"));
    });
}
