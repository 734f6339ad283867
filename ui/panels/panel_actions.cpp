#include "ui/panels/panel_actions.h"

#include <QAction>
#include <QWidget>

#include "app/app_context.h"

void triggerMainWindowAction(const char* name)
{
    QWidget* window = AppContext::instance().mainWindow;
    if (QAction* action = window ? window->findChild<QAction*>(QLatin1String(name)) : nullptr)
        action->trigger();
}

void setMainWindowActionChecked(const char* name, bool checked)
{
    QWidget* window = AppContext::instance().mainWindow;
    QAction* action = window ? window->findChild<QAction*>(QLatin1String(name)) : nullptr;
    if (action && action->isChecked() != checked)
        action->trigger();
}
