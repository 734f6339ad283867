#include "ui/shell/main_window.h"

void MainWindow::onSelectTransform()
{
    const TCommandScope command(*this, __func__);
    if (isCommandAllowed(ActionId::SelectTransform, &MainWindow::onSelectMenu))
        beginTransformCommand(0);
}

void MainWindow::onSelectMesh()
{
    const TCommandScope command(*this, __func__);
    if (isCommandAllowed(ActionId::SelectMesh, &MainWindow::onSelectMenu))
        beginTransformCommand(1);
}
