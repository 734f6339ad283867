#include "ui/panels/widget_brush.h"

#include <QVBoxLayout>

#include "ui/panels/widget_brush_list.h"

WidgetBrush::WidgetBrush(QWidget* parent)
    : QWidget(parent)
{
    list = new WidgetBrushList(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
}
