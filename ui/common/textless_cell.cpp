#include "ui/common/textless_cell.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>

void drawTextlessCell(QPainter* painter, QStyleOptionViewItem& cell)
{
    cell.text.clear();
    QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}
