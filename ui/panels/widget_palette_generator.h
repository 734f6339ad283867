#pragma once

#include <QWidget>

class WidgetPaletteList;

// The palette generator panel: the colours it offers, which are picked like palette colours.
class WidgetPaletteGenerator : public QWidget {
    Q_OBJECT

public:
    explicit WidgetPaletteGenerator(QWidget* parent = nullptr);

    WidgetPaletteList* colors = nullptr;
};
