#include "ui/panels/panel_actions.h"

#include <QAction>
#include <QWidget>

#include "app/app_context.h"

void triggerMainWindowAction(ActionId id)
{
    QWidget* window = AppContext::instance().mainWindow;
    if (QAction* action = window ? window->findChild<QAction*>(QLatin1String(actionObjectName(id))) : nullptr)
        action->trigger();
}

void setMainWindowActionChecked(ActionId id, bool checked)
{
    QWidget* window = AppContext::instance().mainWindow;
    QAction* action = window ? window->findChild<QAction*>(QLatin1String(actionObjectName(id))) : nullptr;
    if (action && action->isChecked() != checked)
        action->trigger();
}
