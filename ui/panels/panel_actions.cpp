/*
 * Two routes from a panel to the main window: calling a command through the services' callback, or
 * triggering the window's own action, found by its object name.
 */
#include "ui/panels/panel_actions.h"

#include <QAction>
#include <QWidget>

#include "ui/panels/panel_canvas.h"

void runMainWindowCommand(const TPanelServices& services, ActionId id)
{
    if (services.runCommand)
        services.runCommand(id);
}

void setMainWindowActionChecked(const TPanelServices& services, ActionId id, bool checked)
{
    QWidget* window = services.window;
    QAction* action = window ? window->findChild<QAction*>(QLatin1String(actionObjectName(id))) : nullptr;
    if (action && action->isChecked() != checked)
        action->trigger();
}
