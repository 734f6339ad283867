#include "ui/shell/main_window.h"

#include <QDockWidget>
#include <QSettings>
#include <QStatusBar>

#include "app/app_context.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/commandgroups/dock_visibility.h"
#include "ui/shell/main_window_ui.h"

namespace {

// Window > Initialize's question (main window texts).
constexpr int layoutInitializeQuestion = 62;

} // namespace

void MainWindow::showAllDocks(bool visible)
{
    // The order of the docks' own keys: colour, palette, brush preview, brush control, brush, brush
    // size, navigator, layer, reference.
    for (QDockWidget* dock :
         {panels_.colorDock, panels_.paletteDock, panels_.brushPreviewDock, panels_.brushControlDock, panels_.brushDock,
          panels_.brushSizeDock, panels_.naviDock, panels_.layerDock, panels_.referenceDock})
        if (dock)
            dock->setVisible(visible);
}

void MainWindow::setDocksClosing(bool closing)
{
    for (DockVisibility* state : options_.dockStates())
        if (state)
            state->closing = closing;
}

void MainWindow::applyInitialDockState()
{
    setDocksClosing(false);
    for (DockVisibility* state : options_.dockStates())
        if (state && state->hidden)
            state->dock->hide();
}

void MainWindow::restoreWindowState()
{
    showAllDocks(true);
    {
        const QSettings initial(folderPaths.initializeIniPath, QSettings::IniFormat);
        restoreGeometry(initial.value(QStringLiteral("main/geometry")).toByteArray());
        restoreState(initial.value(QStringLiteral("main/windowState")).toByteArray(), 0);
    }
    ui->statusBar->setVisible(true);
    setBrushTool();
}

void MainWindow::onWindowInitialize()
{
    if (!isCommandAllowed(ActionId::WindowInitialize, &MainWindow::onWindowMenu))
        return;
    TCanvasBoxRequest question;
    question.parent = this;
    question.icon = QMessageBox::Question;
    question.text = AppContext::instance().uiText(layoutInitializeQuestion);
    question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (showCanvasBox(question) == QMessageBox::Ok)
        restoreWindowState();
}
