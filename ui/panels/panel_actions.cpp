#include "ui/panels/panel_actions.h"

#include <QAction>
#include <QWidget>

#include "ui/panels/panel_canvas.h"

void triggerMainWindowAction(const TPanelServices& services, ActionId id)
{
    QWidget* window = services.window;
    if (QAction* action = window ? window->findChild<QAction*>(QLatin1String(actionObjectName(id))) : nullptr)
        action->trigger();
}

void setMainWindowActionChecked(const TPanelServices& services, ActionId id, bool checked)
{
    QWidget* window = services.window;
    QAction* action = window ? window->findChild<QAction*>(QLatin1String(actionObjectName(id))) : nullptr;
    if (action && action->isChecked() != checked)
        action->trigger();
}
