#include "ui/shell/main_window.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>

#include "app/app_context.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/canvas/widget_grad_map_list.h"
#include "ui/canvas/widget_palette_generator.h"
#include "ui/shell/main_window_ui.h"

namespace {

constexpr int onDemandDockWidth = 300;
constexpr int onDemandDockDrop = 30;

QDockWidget* onDemandFloatingDock(QMainWindow* window, const QString& objectName, const QString& title,
                                  QWidget* content)
{
    auto* dock = new QDockWidget(window);
    dock->setObjectName(objectName);
    dock->setWindowTitle(title);
    dock->setAllowedAreas(Qt::NoDockWidgetArea);
    dock->setFloating(true);
    content->setParent(dock);
    dock->setWidget(content);
    return dock;
}

} // namespace

void MainWindow::buildKeyboardSupportBar()
{
    keyboardSupportBar = new ToolBarKeyboardlessSupport(nullptr);
    keyboardSupportBar->setObjectName(QStringLiteral("KeyboardlessSupportBar"));
    addToolBar(Qt::TopToolBarArea, keyboardSupportBar);
    keyboardSupportBar->hide();
    connect(ui->action(QStringLiteral("action_WindowKeyboardSupport")), &QAction::triggered, this,
            &MainWindow::onWindowKeyboardSupport);
    connect(ui->action(QStringLiteral("action_TimelapseEnabled")), &QAction::triggered, this,
            &MainWindow::onTimelapseEnabled);
    connect(ui->menu(QStringLiteral("menu_Timelapse")), &QMenu::aboutToShow, this, &MainWindow::onTimelapseMenu);
}

void MainWindow::onWindowKeyboardSupport()
{
    const bool show = !keyboardSupportBar->isVisible();
    keyboardSupportBar->setVisible(show);
    ui->action(QStringLiteral("action_WindowKeyboardSupport"))->setChecked(show);
}

bool MainWindow::isGradMapBarVisible() const
{
    return central && central->gradMap && central->gradMap->isVisible();
}

void MainWindow::showGradMapListDock(bool visible)
{
    if (gradMapListDock) {
        gradMapListDock->setVisible(visible);
        return;
    }
    gradMapList = new WidgetGradMapList(nullptr);
    gradMapListDock = onDemandFloatingDock(this, QStringLiteral("DockGradMapList"),
                                           AppContext::instance().miscText(1601), gradMapList);
    gradMapListDock->setVisible(visible);
    gradMapListDock->move(pos() + QPoint(0, onDemandDockDrop));
    gradMapListDock->resize(onDemandDockWidth, int(height() * 0.75));
    connect(gradMapList, &WidgetGradMapList::itemSelected, central->gradMap, &WidgetGradMap::gradMakerSelected);
    central->gradMap->gradMakerSelected(0);
}

void MainWindow::showPaletteGeneratorDock(bool visible)
{
    if (paletteGeneratorDock) {
        paletteGeneratorDock->setVisible(visible);
        return;
    }
    paletteGenerator = new WidgetPaletteGenerator(nullptr);
    paletteGeneratorDock = onDemandFloatingDock(this, QStringLiteral("DockPaletteGenerator"),
                                                AppContext::instance().messageText(10022), paletteGenerator);
    // Made to be seen: the first call shows it whatever it asks.
    paletteGeneratorDock->show();
}

void MainWindow::togglePaletteGeneratorDock()
{
    showPaletteGeneratorDock(!paletteGeneratorDock || !paletteGeneratorDock->isVisible());
}
