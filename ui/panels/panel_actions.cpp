#include "ui/panels/panel_actions.h"

#include <QAction>
#include <QWidget>

#include "ui/panels/panel_canvas.h"

void triggerMainWindowAction(ActionId id)
{
    QWidget* window = panelServices().window;
    if (QAction* action = window ? window->findChild<QAction*>(QLatin1String(actionObjectName(id))) : nullptr)
        action->trigger();
}

void setMainWindowActionChecked(ActionId id, bool checked)
{
    QWidget* window = panelServices().window;
    QAction* action = window ? window->findChild<QAction*>(QLatin1String(actionObjectName(id))) : nullptr;
    if (action && action->isChecked() != checked)
        action->trigger();
}
