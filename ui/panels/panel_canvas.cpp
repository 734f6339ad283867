/*
 * Answers what a panel asks about the window: first from what the holder was handed itself, then
 * through the chain of holders that made it. Each call looks again, so a part sees services its
 * maker receives later.
 */
#include "ui/panels/panel_canvas.h"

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
    return maker_ ? maker_->panelServices() : none;
}

WidgetChild* PanelServicesHolder::panelCanvas() const
{
    // A canvas handed to this holder wins over the maker's and over the current one.
    if (canvas_)
        return canvas_;
    // A part with services of its own no longer asks its maker.
    if (maker_ && !handed_)
        return maker_->panelCanvas();
    const IHostCanvases* canvases = panelHost<IHostCanvases>();
    return canvases ? canvases->currentChild() : nullptr;
}

void PanelServicesHolder::panelRefreshEditorState(tolv::RefreshFlags flags) const
{
    if (IHostViews* host = panelHost<IHostViews>())
        host->refreshEditorState(flags);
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
