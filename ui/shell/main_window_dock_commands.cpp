/*
 * Both commands begin the transform, with 0 or 1 as its argument, once the command host allows the
 * action; the select menu's refresh goes along as the callback.
 */
#include "ui/shell/main_window.h"

#include "ui/shell/window_groups.h"

void MainWindow::onSelectTransform()
{
    if (groups_->commandHost.commandAllowed(ActionId::SelectTransform, [this] { groups_->select.onSelectMenu(); }))
        beginTransformCommand(0);
}

void MainWindow::onSelectMesh()
{
    if (groups_->commandHost.commandAllowed(ActionId::SelectMesh, [this] { groups_->select.onSelectMenu(); }))
        beginTransformCommand(1);
}
