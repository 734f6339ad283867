#pragma once

#include <QWidget>

class WidgetLayerBottom;
class WidgetLayerList;
class WidgetLayerPanel;

// The layer dock's panel: property bar, layer list and command buttons, top to bottom.
class WidgetLayer : public QWidget {
    Q_OBJECT

public:
    explicit WidgetLayer(QWidget* parent = nullptr);

    // Buttons, property bar and list from the current canvas.
    void refreshAll();

    WidgetLayerPanel* propertyBar = nullptr;
    WidgetLayerList* list = nullptr;
    WidgetLayerBottom* bottom = nullptr;
};
