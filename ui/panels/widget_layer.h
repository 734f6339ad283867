#pragma once

#include "ui/panels/panel_canvas.h"
#include <QWidget>

class WidgetLayerBottom;
class WidgetLayerList;
class WidgetLayerPanel;

// The layer dock's panel: property bar, layer list and command buttons, top to bottom.
class WidgetLayer : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetLayer(QWidget* parent = nullptr);

    // Buttons, property bar and list from the current canvas.
    void refreshAll();

    WidgetLayerPanel* propertyBar = nullptr;
    WidgetLayerList* list = nullptr;
    WidgetLayerBottom* bottom = nullptr;
};
