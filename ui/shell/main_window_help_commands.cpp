#include "ui/shell/main_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include "app/app_context.h"
#include "app/theme_model.h"
#include "engine/base/wait_cursor.h"
#include "ui/brush/dialog_bs.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/panels/widget_brush.h"
#include "ui/settings/dialog_about.h"
#include "ui/settings/dialog_not_display_messages.h"
#include "ui/shell/main_window_ui.h"

namespace {

constexpr int initializeBrushText = 0; // "Are you sure you want to initialize the brush?"
constexpr int helpSiteText = 99998;    // "https://redud.kestrova.example/en/"

// The product site's page of timelapse movies, below its address.
const char* const helpTimelapsePage = "timelapse/";

} // namespace

void MainWindow::onHelpConfig()
{
    if (!isCommandAllowed(ActionId::HelpConfig, &MainWindow::onHelpMenu))
        return;
    const tolv::CWaitCursorScope wait;
    const QUrl folder = QUrl::fromLocalFile(dataFolder_);
    if (hooks_.folderOpener)
        hooks_.folderOpener(folder);
    else
        QDesktopServices::openUrl(folder);
}

void MainWindow::onHelpRestoreBrushEL()
{
    TCanvasBoxRequest request;
    request.parent = this;
    request.icon = QMessageBox::Question;
    request.text = AppContext::instance().miscText(initializeBrushText);
    request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (showCanvasBox(request) != QMessageBox::Ok || !panels_.brushPanel)
        return;
    const tolv::CWaitCursorScope wait;
    panels_.brushPanel->list->resetToDefaults();
    panels_.brushPanel->list->applyActiveBrush();
    saveBrushes();
}

void MainWindow::onTimelapseMovies()
{
    openExternalUrl(QUrl(AppContext::instance().messageText(helpSiteText) + QLatin1String(helpTimelapsePage)));
}

void MainWindow::onHelpBS()
{
    DialogBS* editor = brushScriptEditor();
    if (!editor) {
        // A top-level window of its own that stays on top; it lives as long as this window.
        editor = new DialogBS();
        editor->setWindowFlags(Qt::WindowStaysOnTopHint);
        editor->setCurrentBrushSource([this]() -> const tolv::TBrushInfo* {
            return panels_.brushPanel && panels_.brushPanel->list ? panels_.brushPanel->list->currentBrush() : nullptr;
        });
        editor->updateButtons();
        connect(this, &QObject::destroyed, editor, [editor] { delete editor; });
    }
    editor->setVisible(!editor->isVisible());
    if (QAction* entry = ui->action(ActionId::HelpBS))
        entry->setChecked(editor->isVisible());
}

void MainWindow::refreshBrushScriptEditor()
{
    if (DialogBS* editor = brushScriptEditor())
        editor->updateButtons();
}

void MainWindow::onActDialogDisplaySettingsTriggered()
{
    if (!isCommandAllowed(ActionId::HelpDialogDisplaySettings, &MainWindow::onWindowMenu))
        return;
    // Without a parent, as a window of its own; every change is written as it is made.
    DialogNotDisplayMessages dialog(settings());
    runCommandDialog(dialog);
}

void MainWindow::onHelpAbout()
{
    if (!isCommandAllowed(ActionId::HelpAbout, &MainWindow::onHelpMenu))
        return;
    DialogAbout dialog(this);
    dialog.reloadTheme = [] {
        // The application object owns the models; the main window need not know its class.
        if (auto* model =
                QCoreApplication::instance()->findChild<kbp_model::AppModel*>(QString(), Qt::FindDirectChildrenOnly))
            model->themeModel()->loadStylesheet();
    };
    runCommandDialog(dialog);
}
