#include "ui/panels/panel_canvas.h"

#include <QWidget>

#include "app/app_context.h"
#include "ui/canvas/canvas_host.h"

ICanvasHost* panelHost()
{
    return dynamic_cast<ICanvasHost*>(AppContext::instance().mainWindow);
}

WidgetChild* panelCanvas()
{
    ICanvasHost* host = panelHost();
    return host ? host->currentChild() : nullptr;
}

void panelRefreshViews(unsigned flags)
{
    if (ICanvasHost* host = panelHost())
        host->refreshViews(flags);
}
