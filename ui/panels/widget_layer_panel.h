#pragma once

#include <QWidget>

class QLabel;

// The layer property bar: the active layer's name and opacity.
class WidgetLayerPanel : public QWidget {
    Q_OBJECT

public:
    explicit WidgetLayerPanel(QWidget* parent = nullptr);

    // Shows the current canvas's active layer; empty and disabled without one.
    void updatePanel();

    QLabel* nameLabel = nullptr;
    QLabel* opacityLabel = nullptr;
};
