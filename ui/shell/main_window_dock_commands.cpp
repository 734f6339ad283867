#include "ui/shell/main_window.h"

void MainWindow::onSelectTransform()
{
    if (commandHost_.commandAllowed(ActionId::SelectTransform, [this] { select_.onSelectMenu(); }))
        beginTransformCommand(0);
}

void MainWindow::onSelectMesh()
{
    if (commandHost_.commandAllowed(ActionId::SelectMesh, [this] { select_.onSelectMenu(); }))
        beginTransformCommand(1);
}
