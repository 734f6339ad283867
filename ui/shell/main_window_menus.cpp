#include "ui/shell/main_window.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>

#include <iterator>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_palette.h"
#include "ui/shell/main_window_ui.h"

namespace {

constexpr int restartForLanguageText = 66; // "In order to update the language setting, the program wil..."

// The Window menu's dock entries and the object name of the dock each shows.
struct TMenuDockEntry {
    ActionId action;
    const char* dock;
};

const TMenuDockEntry menuDockEntries[] = {
    {ActionId::WindowColor, "DockColor"},
    {ActionId::WindowPalette, "DockPalette"},
    {ActionId::WindowBrushPreview, "DockBrushPreview"},
    {ActionId::WindowBrushControl, "DockBrushControl"},
    {ActionId::WindowBrush, "DockBrush"},
    {ActionId::WindowNavigator, "DockNavi"},
    {ActionId::WindowLayer, "DockLayer"},
    {ActionId::WindowReference, "DockReference"},
    {ActionId::WindowBrushSize, "DockBrushSize"},
};

} // namespace

void MainWindow::onWindowMenu()
{
    ui->action(ActionId::WindowStatus)->setChecked(!ui->statusBar->isHidden());
    // While all panels are away, one alone does not come back, nor does the layout reset.
    ui->action(ActionId::WindowInitialize)->setEnabled(!allPanelsHidden);
    QAction* keyboard = ui->action(ActionId::WindowKeyboardSupport);
    keyboard->setEnabled(!allPanelsHidden);
    keyboard->setChecked(keyboardSupportBar && keyboardSupportBar->isVisible());
    for (const TMenuDockEntry& entry : menuDockEntries) {
        const QDockWidget* dock = findChild<QDockWidget*>(QLatin1String(entry.dock));
        QAction* own = ui->action(entry.action);
        own->setEnabled(!allPanelsHidden);
        own->setChecked(dock && !dock->isHidden());
    }
}

void MainWindow::onWindowShowHide()
{
    if (!isCommandAllowed(ActionId::WindowShowHide, &MainWindow::onWindowMenu) || isMenuForbidden())
        return;
    const tolv::CWaitCursorScope wait;
    // Hiding everything at once is no choice about single docks: their flags stay as they were.
    setDocksClosing(true);
    if (allPanelsHidden) {
        restoreState(panelsState);
    } else {
        panelsState = saveState();
        for (const TMenuDockEntry& entry : menuDockEntries)
            if (QDockWidget* dock = findChild<QDockWidget*>(QLatin1String(entry.dock)))
                dock->hide();
    }
    setDocksClosing(false);
    allPanelsHidden = !allPanelsHidden;
}

void MainWindow::runDockCommand(ActionId action, QDockWidget* dock)
{
    // The dock's own state decides, not the mark: a shortcut may come before the menu ever opened.
    if (!isCommandAllowed(action, &MainWindow::onWindowMenu) || !dock)
        return;
    const bool show = dock->isHidden();
    dock->setVisible(show);
    ui->action(action)->setChecked(show);
}

void MainWindow::onWindowColor()
{
    runDockCommand(ActionId::WindowColor, panels_.colorDock);
}

void MainWindow::onWindowPalette()
{
    runDockCommand(ActionId::WindowPalette, panels_.paletteDock);
}

void MainWindow::onWindowBrushPreview()
{
    runDockCommand(ActionId::WindowBrushPreview, panels_.brushPreviewDock);
}

void MainWindow::onWindowBrushControl()
{
    runDockCommand(ActionId::WindowBrushControl, panels_.brushControlDock);
}

void MainWindow::onWindowBrush()
{
    runDockCommand(ActionId::WindowBrush, panels_.brushDock);
}

void MainWindow::onWindowNavigator()
{
    runDockCommand(ActionId::WindowNavigator, panels_.naviDock);
}

void MainWindow::onWindowLayer()
{
    runDockCommand(ActionId::WindowLayer, panels_.layerDock);
}

void MainWindow::onWindowReference()
{
    runDockCommand(ActionId::WindowReference, panels_.referenceDock);
}

void MainWindow::onWindowBrushSize()
{
    runDockCommand(ActionId::WindowBrushSize, panels_.brushSizeDock);
}

void MainWindow::onShowMaterialDialog()
{
    if (isCommandAllowed(ActionId::CloudMaterialDialog, &MainWindow::onWindowMenu))
        showMaterialDock(true);
}

void MainWindow::onMaterialClicked(bool show)
{
    showMaterialDock(show);
}

void MainWindow::onHelpMenu()
{
    // A language change closes the window: not over open documents.
    ui->menu(QStringLiteral("menu_HelpKesvLanguage"))->setEnabled(currentChild() == nullptr);
    // The entries reach the language command as their marks change: setting the marks is no choice.
    for (QAction* entry : languageActions_) {
        const QSignalBlocker quiet(entry);
        entry->setChecked(entry->text() == languageName);
    }
    QAction* hiddenAuto = ui->action(ActionId::HelpAuto);
    const QSignalBlocker quiet(hiddenAuto);
    hiddenAuto->setChecked(languageName == QStringLiteral("Auto"));
}

void MainWindow::onTimelapseMenu()
{
    WidgetChild* child = currentChild();
    QAction* enabled = ui->action(ActionId::TimelapseEnabled);
    enabled->setEnabled(child != nullptr);
    if (child)
        enabled->setChecked(child->canvas.document->isTimelapseRecording());
}

void MainWindow::onHelpLanguageChanged()
{
    auto* sent = qobject_cast<QAction*>(sender());
    if (!sent)
        return;
    onHelpMenu();
    if (sent->isEnabled())
        onLanguageChange(sent->text());
}

void MainWindow::onLanguageChange(const QString& name)
{
    if (name == languageName)
        return;
    languageName = name;
    QSettings language(dataFolder_ + QStringLiteral("Language.ini"), QSettings::IniFormat);
    language.setValue(QStringLiteral("language/name"), name);
    language.sync();
    TCanvasBoxRequest request;
    request.parent = this;
    request.icon = QMessageBox::Information;
    request.text = AppContext::instance().uiText(restartForLanguageText);
    showCanvasBox(request);
    close();
}

void MainWindow::onWindowStatus()
{
    if (!isCommandAllowed(ActionId::WindowStatus, &MainWindow::onWindowMenu))
        return;
    const bool show = ui->statusBar->isHidden();
    ui->statusBar->setVisible(show);
    ui->action(ActionId::WindowStatus)->setChecked(show);
}
