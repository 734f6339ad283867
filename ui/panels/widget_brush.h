#pragma once

#include <QWidget>

class WidgetBrushList;

// The brush panel: the brush list.
class WidgetBrush : public QWidget {
    Q_OBJECT

public:
    explicit WidgetBrush(QWidget* parent = nullptr);

    WidgetBrushList* list = nullptr;
};
