#include "ui/panels/widget_brush_list.h"

#include "app/app_context.h"
#include "engine/document/manga_engine.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/brush_tip_set.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "ui/panels/panel_canvas.h"

namespace {

// Brush preview and controls.
constexpr tolv::RefreshFlags brushChangedFlags = tolv::RefreshFlag::BRUSH;

} // namespace

WidgetBrushList::WidgetBrushList(QWidget* parent)
    : QListWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            applyActiveBrush();
    });
}

WidgetBrushList::~WidgetBrushList()
{
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    if (!state)
        return;
    // Neither the paint state nor the stroke input may keep a record this list frees.
    for (const auto& brush : brushes_) {
        if (state->getBrush() == brush.get())
            state->setBrush(&state->defaultBrush);
        if (state->strokeInput.getBrush() == brush.get())
            state->strokeInput.setBrush(&state->defaultBrush);
    }
}

void WidgetBrushList::addBrush(const tolv::TBrushInfo& brush)
{
    brushes_.push_back(std::make_unique<tolv::TBrushInfo>(brush));
    refresh();
}

void WidgetBrushList::addBrush(const tolv::TBrushInfo& brush, std::unique_ptr<tolv::TBrushTipSet> tips)
{
    tolv::TBrushInfo record(brush);
    record.tips = tips.get();
    tipSets_.push_back(std::move(tips));
    addBrush(record);
}

tolv::TBrushInfo* WidgetBrushList::activeBrush() const
{
    const int row = currentRow();
    if (brushes_.empty())
        return nullptr;
    return brushes_[size_t(row >= 0 && row < int(brushes_.size()) ? row : 0)].get();
}

void WidgetBrushList::refresh()
{
    const QSignalBlocker block(this);
    const int row = currentRow();
    clear();
    for (const auto& brush : brushes_)
        addItem(QString::fromStdU16String(brush->name));
    if (!brushes_.empty())
        setCurrentRow(row >= 0 && row < int(brushes_.size()) ? row : 0);
}

void WidgetBrushList::applyActiveBrush()
{
    tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    tolv::CMangaRedudState* state = engine.redudState();
    if (!state)
        return;
    tolv::TBrushInfo* brush = activeBrush();
    if (!brush)
        brush = &state->defaultBrush;
    // The eraser draws with the paint state's own record, so its size is the one the brush settings
    // show and edit while it is the tool; any other tool takes the list's brush back.
    if (engine.tool() && engine.tool()->isEraserTool())
        brush = &state->eraserBrush;
    state->setBrush(brush);
    state->strokeInput.setBrush(brush);
    panelRefreshViews(brushChangedFlags);
}
