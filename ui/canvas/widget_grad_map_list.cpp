/*
 * Wraps a list widget and passes its row changes on as itemSelected, except -1, which Qt reports
 * when no row is current.
 */
#include "ui/canvas/widget_grad_map_list.h"

#include <QListWidget>
#include <QVBoxLayout>

WidgetGradMapList::WidgetGradMapList(QWidget* parent)
    : QWidget(parent)
{
    list = new QListWidget(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list);
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit itemSelected(row);
    });
}
