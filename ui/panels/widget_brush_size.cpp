#include "ui/panels/widget_brush_size.h"

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "ui/panels/list_settings.h"
#include "ui/panels/panel_canvas.h"

namespace {

// Brush preview and controls.
constexpr tolv::RefreshFlags brushSizePickedFlags = tolv::RefreshFlag::BRUSH;

} // namespace

WidgetBrushSize::WidgetBrushSize(QWidget* parent)
    : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setFocusPolicy(Qt::NoFocus);
    setSizes(defaultSizes());
    connect(this, &QListWidget::currentRowChanged, this, &WidgetBrushSize::onSizePicked);
}

std::vector<double> WidgetBrushSize::defaultSizes()
{
    return defaultBrushSizes();
}

void WidgetBrushSize::setSizes(const std::vector<double>& sizes)
{
    const QSignalBlocker block(this);
    sizes_ = sizes;
    clear();
    for (double size : sizes_)
        addItem(QString::number(size));
}

void WidgetBrushSize::onSizePicked(int row)
{
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    tolv::TBrushInfo* brush = state ? state->getBrush() : nullptr;
    if (!brush || row < 0 || row >= int(sizes_.size()))
        return;
    brush->storedSize = brush->setSize(sizes_[size_t(row)]);
    panelRefreshViews(brushSizePickedFlags);
}
