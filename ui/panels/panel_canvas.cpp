#include "ui/panels/panel_canvas.h"

#include <QWidget>

#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_host.h"
#include "ui/panels/widget_brush.h"

namespace {

TPanelServices& services()
{
    static TPanelServices handed;
    return handed;
}

} // namespace

void setPanelServices(const TPanelServices& handed)
{
    services() = handed;
}

const TPanelServices& panelServices()
{
    return services();
}

ICanvasHost* panelHost()
{
    return services().host;
}

WidgetChild* panelCanvas()
{
    ICanvasHost* host = panelHost();
    return host ? host->currentChild() : nullptr;
}

void panelRefreshEditorState(tolv::RefreshFlags flags)
{
    if (ICanvasHost* host = panelHost())
        host->refreshViews(flags);
}

tolv::TBrushInfo* panelActiveBrush()
{
    if (WidgetBrush* panel = services().brushes)
        return panel->list->currentBrush();
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    return state ? state->getBrush() : nullptr;
}

void panelRepaintBrushList()
{
    if (WidgetBrush* panel = services().brushes)
        panel->list->repaint();
}
