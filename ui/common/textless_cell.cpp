#include "ui/common/textless_cell.h"

#include <QApplication>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>

void drawTextlessCell(QPainter* painter, QStyleOptionViewItem& cell)
{
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

const QStandardItem* drawTextlessItemCell(QPainter* painter, const QStyleOptionViewItem& option,
                                          const QModelIndex& index,
                                          const std::function<void(QStyleOptionViewItem*)>& fillCell)
{
    const auto* model = qobject_cast<const QStandardItemModel*>(index.model());
    if (!model)
        return nullptr;
    const QStandardItem* item = model->itemFromIndex(index);
    if (!item)
        return nullptr;
    painter->save();
    QStyleOptionViewItem cell = option;
    fillCell(&cell);
    drawTextlessCell(painter, cell);
    return item;
}
