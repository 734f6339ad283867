#include "ui/panels/panel_canvas.h"

#include <QWidget>

#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_host.h"
#include "ui/panels/widget_brush.h"

const TPanelServices& PanelServicesHolder::panelServices() const
{
    static const TPanelServices none;
    if (handed_)
        return *handed_;
    const auto* self = dynamic_cast<const QObject*>(this);
    for (const QObject* above = self ? self->parent() : nullptr; above; above = above->parent()) {
        if (const auto* holder = dynamic_cast<const PanelServicesHolder*>(above); holder && holder->handed_)
            return *holder->handed_;
    }
    return none;
}

WidgetChild* PanelServicesHolder::panelCanvas() const
{
    ICanvasHost* host = panelHost();
    return host ? host->currentChild() : nullptr;
}

void PanelServicesHolder::panelRefreshEditorState(tolv::RefreshFlags flags) const
{
    if (IHostViews* host = panelHost())
        host->refreshViews(flags);
}

tolv::TBrushInfo* PanelServicesHolder::panelActiveBrush() const
{
    if (WidgetBrush* panel = panelServices().brushes)
        return panel->list->currentBrush();
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    return state ? state->getBrush() : nullptr;
}

void PanelServicesHolder::panelRepaintBrushList() const
{
    if (WidgetBrush* panel = panelServices().brushes)
        panel->list->repaint();
}
