#include "ui/shell/main_window.h"

#include <QAction>
#include <QDockWidget>

#include "ui/shell/main_window_ui.h"

namespace {

// The Window menu's dock entries, each with the dock it shows or hides.
struct TDockEntry {
    const char* action;
    QDockWidget* MainWindow::*dock;
};

constexpr TDockEntry windowDockEntries[] = {
    {"action_WindowColor", &MainWindow::colorDock},
    {"action_WindowPalette", &MainWindow::paletteDock},
    {"action_WindowBrushPreview", &MainWindow::brushPreviewDock},
    {"action_WindowBrushControl", &MainWindow::brushControlDock},
    {"action_WindowBrush", &MainWindow::brushDock},
    {"action_WindowNavigator", &MainWindow::naviDock},
    {"action_WindowLayer", &MainWindow::layerDock},
    {"action_WindowReference", &MainWindow::referenceDock},
    {"action_WindowBrushSize", &MainWindow::brushSizeDock},
};

} // namespace

void MainWindow::checkDockActions()
{
    for (const TDockEntry& entry : windowDockEntries) {
        if (QDockWidget* dock = this->*entry.dock)
            ui->action(QLatin1String(entry.action))->setChecked(!dock->isHidden());
    }
}

void MainWindow::toggleDockOf(const char* slot, const char* action)
{
    const TCommandScope command(*this, slot);
    if (!isCommandAllowed(action, &MainWindow::onWindowMenu))
        return;
    for (const TDockEntry& entry : windowDockEntries) {
        QDockWidget* dock = this->*entry.dock;
        if (dock && qstrcmp(entry.action, action) == 0)
            dock->setVisible(dock->isHidden());
    }
}

void MainWindow::onSelectTransform()
{
    const TCommandScope command(*this, __func__);
    if (isCommandAllowed("action_SelectTransform", &MainWindow::onSelectMenu))
        beginTransformCommand(0);
}

void MainWindow::onSelectMesh()
{
    const TCommandScope command(*this, __func__);
    if (isCommandAllowed("action_SelectMesh", &MainWindow::onSelectMenu))
        beginTransformCommand(1);
}

void MainWindow::onWindowColor()
{
    toggleDockOf(__func__, "action_WindowColor");
}

void MainWindow::onWindowPalette()
{
    toggleDockOf(__func__, "action_WindowPalette");
}

void MainWindow::onWindowBrushPreview()
{
    toggleDockOf(__func__, "action_WindowBrushPreview");
}

void MainWindow::onWindowBrushControl()
{
    toggleDockOf(__func__, "action_WindowBrushControl");
}

void MainWindow::onWindowBrush()
{
    toggleDockOf(__func__, "action_WindowBrush");
}

void MainWindow::onWindowNavigator()
{
    toggleDockOf(__func__, "action_WindowNavigator");
}

void MainWindow::onWindowLayer()
{
    toggleDockOf(__func__, "action_WindowLayer");
}

void MainWindow::onWindowReference()
{
    toggleDockOf(__func__, "action_WindowReference");
}

void MainWindow::onWindowBrushSize()
{
    toggleDockOf(__func__, "action_WindowBrushSize");
}
