#include "ui/shell/main_window.h"

#include <QAction>

#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/shell/main_window_ui.h"

void MainWindow::buildKeyboardSupportBar()
{
    keyboardSupportBar = new ToolBarKeyboardlessSupport(nullptr);
    keyboardSupportBar->setObjectName(QStringLiteral("KeyboardlessSupportBar"));
    addToolBar(Qt::TopToolBarArea, keyboardSupportBar);
    keyboardSupportBar->hide();
}

bool MainWindow::isGradMapBarVisible() const
{
    return central && central->gradMap && central->gradMap->isVisible();
}

void MainWindow::onWindowKeyboardSupport()
{
    const TCommandScope command(*this, __func__);
    const bool show = !keyboardSupportBar->isVisible();
    keyboardSupportBar->setVisible(show);
    ui->action(QStringLiteral("action_WindowKeyboardSupport"))->setChecked(show);
}
