/*
 * Builds the layer dock by stacking three child widgets and passing them the services this widget
 * holds. A refresh runs through the children one after another, and none of them is handed data:
 * they look up the current canvas themselves.
 */
#include "ui/panels/widget_layer.h"

#include <QVBoxLayout>

#include <initializer_list>

#include "ui/panels/widget_layer_bottom.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/panels/widget_layer_panel.h"

WidgetLayer::WidgetLayer(QWidget* parent) : QWidget(parent)
{
    propertyBar = new WidgetLayerPanel(this);
    list = new WidgetLayerList(this);
    bottom = new WidgetLayerBottom(this);
    // The element type is spelled out because three different pointer types give no common type to
    // deduce.
    for (PanelServicesHolder* part : std::initializer_list<PanelServicesHolder*>{propertyBar, list, bottom})
        part->takeServicesFrom(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(propertyBar, 1);
    layout->addWidget(list, 100);
    layout->addWidget(bottom, 1);
}

void WidgetLayer::refreshAll()
{
    bottom->updatePanel();
    propertyBar->updatePanel();
    list->relayout();
}
