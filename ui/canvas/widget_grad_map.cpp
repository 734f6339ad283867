#include "ui/canvas/widget_grad_map.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/refresh_flag.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/widget_child.h"

namespace {

constexpr tolv::RefreshFlags gradMapLayerRefresh = tolv::RefreshFlag::LAYER_R;

tolv::CMangaLayer* gradMapTargetLayer(WidgetChild* canvas)
{
    return canvas ? canvas->canvas.document->getActiveLayer() : nullptr;
}

} // namespace

WidgetGradMap::WidgetGradMap(ICanvasHost* host, QWidget* parent)
    : QWidget(parent)
    , host_(host)
{
    const AppContext& context = AppContext::instance();
    applyButton = new QToolButton(this);
    applyButton->setText(context.messageText(9704));
    cancelButton = new QToolButton(this);
    cancelButton->setText(context.messageText(9710));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch(1);
    row->addWidget(cancelButton);
    row->addWidget(applyButton);
    connect(applyButton, &QToolButton::clicked, this, &WidgetGradMap::onButtonApplyClicked);
    connect(cancelButton, &QToolButton::clicked, this, &WidgetGradMap::onButtonCancelClicked);
    hide();
}

void WidgetGradMap::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    canvas = host_->currentChild();
    tolv::CMangaLayer* layer = gradMapTargetLayer(canvas);
    if (!layer) {
        canvas = nullptr;
        hide();
        return;
    }
    savedBlendMode = layer->attributes.mode;
    savedOpacity = layer->attributes.alpha;
    canvas->updateCursor();
}

void WidgetGradMap::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (canvas)
        canvas->canvas.view->preview.clear();
}

void WidgetGradMap::gradMakerSelected(int row)
{
    presetRow = row;
}

void WidgetGradMap::onButtonApplyClicked()
{
    if (!canvas || canvas != host_->currentChild())
        return;
    WidgetChild* bound = canvas;
    closeBar();
    bound->repaintAll();
    bound->updateCursor();
}

void WidgetGradMap::onButtonCancelClicked()
{
    WidgetChild* bound = canvas;
    if (tolv::CMangaLayer* layer = gradMapTargetLayer(bound)) {
        bound->canvas.view->preview.clear();
        layer->attributes.mode = savedBlendMode;
        layer->attributes.alpha = savedOpacity;
        host_->refreshViews(gradMapLayerRefresh);
        bound->clearCacheAndRepaint();
    }
    closeBar();
    if (bound)
        bound->updateCursor();
}

void WidgetGradMap::closeBar()
{
    hide();
    canvas = nullptr;
    host_->showGradMapListDock(false);
}
