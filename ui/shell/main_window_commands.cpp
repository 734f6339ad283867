#include "ui/shell/main_window.h"

#include <QDialog>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "app/service_endpoints.h"
#include "engine/base/key_state.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/brush/dialog_bs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/posted_key.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/canvas/widget_material_paste.h"
#include "ui/commands/command_guard.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_permission_role.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

constexpr int commandAltKey = 18;

// What a File command needs on a canvas linked to a cloud artwork.
struct TFileRoleRule {
    ActionId action;
    Kesv::PermissionRole role;
    bool signedIn;
};
constexpr TFileRoleRule fileRoleRules[] = {{ActionId::FileSave, Kesv::PermissionRole::writer, true},
                                           {ActionId::FileSaveAs, Kesv::PermissionRole::admin, false},
                                           {ActionId::FileSaveAsCloud, Kesv::PermissionRole::admin, true},
                                           {ActionId::FileExport, Kesv::PermissionRole::admin, false},
                                           {ActionId::FileExportCMYK, Kesv::PermissionRole::admin, false},
                                           {ActionId::FileRasterize, Kesv::PermissionRole::writer, false},
                                           {ActionId::FilePrint, Kesv::PermissionRole::admin, false}};

// The commands that only the cloud service can carry out. While it is not configured each says so
// once, and sends nothing. (The cloud service window still opens: it tells the same. So does the
// material panel, which shows the materials on this computer too.)
constexpr std::string_view cloudServiceCommands[] = {
    "action_FileOpenCloud",           "action_FileSaveAsCloud",
    "action_FileNewProject",          "action_FileNewProjectFromLocalImage",
    "action_CloudShowDetails",        "action_CloudVersionsDialog",
    "action_CloudSubmitToKestrova",   "action_CloudAnnotationMode",
    "action_CloudProjectDialog",      "action_HelpRestoreBrush",
    "action_HelpRestorePalette",      "action_HelpRestoreMaterial",
    "action_HelpSyncDownloadAll",     "action_HelpSyncDownloadBrush",
    "action_HelpSyncDownloadPalette", "action_HelpSyncDownloadMaterial",
    "action_HelpSyncUploadAll",       "action_HelpSyncUploadBrush",
    "action_HelpSyncUploadPalette",   "action_HelpSyncUploadMaterial",
};

bool needsCloudService(const char* action)
{
    return std::find(std::begin(cloudServiceCommands), std::end(cloudServiceCommands), std::string_view(action))
        != std::end(cloudServiceCommands);
}

} // namespace

bool MainWindow::isCommandAllowed(ActionId action, void (MainWindow::*preStep)())
{
    std::function<void()> step;
    if (preStep)
        step = [this, preStep] { (this->*preStep)(); };
    if (!groups_->commandHost.commandAllowed(action, step))
        return false;
    const QAction* command = ui->action(action);
    return !command || !needsCloudService(command->objectName().toLatin1().constData())
        || serviceConfiguredOrNoticeShown();
}

bool MainWindow::isMenuForbidden() const
{
    return ::isMenuForbidden(groups_->commandHost);
}

bool MainWindow::filterTargetCanvas(WidgetChild*& canvas)
{
    return ::filterTargetCanvas(groups_->commandHost, canvas);
}

void MainWindow::endFilterPreview(WidgetChild* canvas)
{
    ::endFilterPreview(canvas);
}

bool MainWindow::isGradMapBarVisible() const
{
    return central_ && central_->gradMap && central_->gradMap->isVisible();
}

bool MainWindow::hasFloatingBar() const
{
    return central_ && central_->hasFloatingBar();
}

void MainWindow::commitCurrentCanvasEdit()
{
    finishTransform();
}

void MainWindow::cancelMaterialPaste()
{
    if (central_ && central_->materialPaste->isActive())
        central_->materialPaste->cancelPaste();
}

void MainWindow::updateUndoButtons()
{
    const WidgetChild* child = currentChild();
    ui->action(ActionId::EditUndo)->setEnabled(child && child->canUndo());
    ui->action(ActionId::EditRedo)->setEnabled(child && child->canRedo());
}

void MainWindow::onFileMenu()
{
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    ui->action(ActionId::FileNewClip)->setEnabled(clipboard && clipboard->hasImage());
    ui->action(ActionId::FileOpenCloud)->setEnabled(true);
    // The document commands need a canvas; a canvas of no cloud artwork allows them all, one linked to an
    // artwork what the requester's role on it allows (asked quietly: the menu only shows the state).
    const WidgetChild* child = currentChild();
    const bool canvas = child != nullptr;
    const Kesv::ImageBase* artwork = canvas ? child->cloudImage.get() : nullptr;
    const bool signedIn = Kesv::isLoggedIn();
    for (const TFileRoleRule& rule : fileRoleRules) {
        bool on = canvas;
        if (artwork)
            on = artwork->hasPermission(rule.role) && (!rule.signedIn || signedIn);
        ui->action(rule.action)->setEnabled(on);
    }
    for (ActionId name : {ActionId::FileClose, ActionId::FileOpenAsLayer})
        ui->action(name)->setEnabled(canvas);
    // The frame exports need a document in animation mode.
    const bool animation = canvas && currentChild()->document().animation.enabled;
    for (ActionId name : {ActionId::FileSerial, ActionId::FileExportToAnimationFile})
        ui->action(name)->setEnabled(animation);
    ui->action(ActionId::FileRecent)->setEnabled(!recentFiles.isEmpty());
    ui->menu(QStringLiteral("menu_FileRecent"))->setEnabled(!recentFiles.isEmpty());
    const bool project = isProjectOpen();
    ui->action(ActionId::FileCloseProject)->setEnabled(project);
    for (ActionId name : {ActionId::FileNewProject, ActionId::FileNewProjectFromLocalImage})
        ui->action(name)->setEnabled(!project);
    for (int i = 0; i < 8; ++i) {
        QAction* entry = ui->action(actionAfter(ActionId::File0, int(i)));
        const bool used = i < recentFiles.size();
        entry->setVisible(used);
        if (used)
            entry->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(recentFiles[i]));
    }
    // Two Help entries follow here, since this routine runs before every File command and key press.
    if (QAction* editorEntry = ui->action(ActionId::HelpBS)) {
        const DialogBS* editor = brushScriptEditor();
        editorEntry->setChecked(editor && editor->isVisible());
    }
    if (QMenu* sync = ui->menu(QStringLiteral("menu_HelpSync")))
        sync->setEnabled(signedIn);
}

void MainWindow::onFileRecent(int index)
{
    if (index < 0 || index >= recentFiles.size())
        return;
    openDocumentPath(recentFiles[index], true, false);
}

void MainWindow::onFileMRU0()
{
    onFileRecent(0);
}

void MainWindow::onFileMRU1()
{
    onFileRecent(1);
}

void MainWindow::onFileMRU2()
{
    onFileRecent(2);
}

void MainWindow::onFileMRU3()
{
    onFileRecent(3);
}

void MainWindow::onFileMRU4()
{
    onFileRecent(4);
}

void MainWindow::onFileMRU5()
{
    onFileRecent(5);
}

void MainWindow::onFileMRU6()
{
    onFileRecent(6);
}

void MainWindow::onFileMRU7()
{
    onFileRecent(7);
}

void MainWindow::onMenuHide()
{
    // A menu opened with Alt takes its release: Alt counts as let go, and a canvas that saw only Alt
    // go down is handed the release along the road of a real key.
    tolv::setVirtualKeyUp(commandAltKey);
    tolv::setPhysicalKeyHeld(commandAltKey, false);
    if (WidgetChild* child = currentChild(); child && child->input().isOnlyKeyHeld(commandAltKey))
        postKeyRelease(this, Qt::Key_Alt, commandAltKey, QStringLiteral("onMenuHideAltRelease"));
}

void MainWindow::postKeyPress(QObject* receiver, int qtKey, int nativeKey, const QString& marker)
{
    postKeyEvent(receiver, QEvent::KeyPress, qtKey, nativeKey, marker);
}

void MainWindow::postKeyRelease(QObject* receiver, int qtKey, int nativeKey, const QString& marker)
{
    postKeyEvent(receiver, QEvent::KeyRelease, qtKey, nativeKey, marker);
}

// Edit > Increase and Decrease Brush Size step the brush the brush settings show.
void MainWindow::onActBrushWidenTriggered()
{
    if (isCommandAllowed(ActionId::HelpOtherBrushWiden, nullptr))
        groups_->panels.brushControlPanel->increaseBrushSize();
}

void MainWindow::onActBrushShrinkTriggered()
{
    if (isCommandAllowed(ActionId::HelpOtherBrushShrink, nullptr))
        groups_->panels.brushControlPanel->decreaseBrushSize();
}

void MainWindow::onFilterGradMap()
{
    // A floating edit is finished first; a floating bar or a busy canvas stops the command.
    WidgetChild* canvas = nullptr;
    if (!isCommandAllowed(ActionId::FilterGradMap, &MainWindow::onFilterMenu)
        || !editTargetCanvas(groups_->commandHost, canvas))
        return;
    // The list first: made on first use, it hands its first preset to the bar.
    groups_->docks.showGradMapListDock(true);
    central_->gradMap->show();
}
