#include "ui/panels/widget_layer_panel.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"

WidgetLayerPanel::WidgetLayerPanel(QWidget* parent)
    : QWidget(parent)
{
    nameLabel = new QLabel(this);
    opacityLabel = new QLabel(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new QLabel(AppContext::instance().uiText(23), this));
    layout->addWidget(opacityLabel);
    layout->addWidget(nameLabel, 1);
    updatePanel();
}

void WidgetLayerPanel::updatePanel()
{
    const WidgetChild* child = panelCanvas();
    const tolv::CMangaLayer* layer = child ? child->canvas.document->getActiveLayer() : nullptr;
    setEnabled(layer != nullptr);
    nameLabel->setText(layer ? QString::fromStdU16String(layer->attributes.name) : QString());
    opacityLabel->setText(layer ? AppContext::opacityPercentText(layer->attributes.alpha) : QString());
}
