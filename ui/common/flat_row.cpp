/*
 * Gives the layout to the row widget and the row to its parent, so deleting the row frees both.
 */
#include "ui/common/flat_row.h"

#include <QHBoxLayout>
#include <QWidget>

QHBoxLayout* flatRow(QWidget* parent, const char* rowName, const char* layoutName)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QLatin1String(rowName));
    auto* layout = new QHBoxLayout(row);
    layout->setObjectName(QLatin1String(layoutName));
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}
