#pragma once

#include <QWidget>

// The palette generator panel, shown in its own floating dock.
class WidgetPaletteGenerator : public QWidget {
    Q_OBJECT

public:
    explicit WidgetPaletteGenerator(QWidget* parent);
};
