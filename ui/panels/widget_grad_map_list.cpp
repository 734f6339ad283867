/*
 * Passes on changes of the current row, dropping -1, Qt's no-row value.
 */
#include "ui/panels/widget_grad_map_list.h"

WidgetGradMapList::WidgetGradMapList(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit itemSelected(row);
    });
}
