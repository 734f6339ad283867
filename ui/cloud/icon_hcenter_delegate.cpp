/*
 * Chooses a badge from the cell's column and role data, then either leaves the cell to the
 * standard delegate or draws it without text and puts the badge in its middle.
 */
#include "ui/cloud/icon_hcenter_delegate.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "ui/common/textless_cell.h"

IconHCenterDelegate::IconHCenterDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

void IconHCenterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QString badge;
    if (index.column() == lockedColumn && index.data(lockedRole).toBool())
        badge = QStringLiteral(":/images/icon_artwork_locked.png");
    else if (index.column() == unreadColumn && index.data(unreadRole).toInt() > 0)
        badge = QStringLiteral(":/images/icon_annotation_has_unread.png");
    // A badge column without a badge still goes on, so that its text stays hidden.
    if (badge.isEmpty() && index.column() != lockedColumn && index.column() != unreadColumn) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    // Background, selection and focus as the style draws them, without the cell's text.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    drawTextlessCell(painter, cell);
    if (!badge.isEmpty()) {
        const QPixmap picture(badge);
        const QRect area = option.rect;
        // Half the spare room goes on each side: a 16 pixel picture in a cell 60 wide starting at
        // 100 is drawn at 100 + 22 = 122. A picture larger than the cell sticks out on both sides.
        painter->drawPixmap(area.left() + (area.width() - picture.width()) / 2,
                            area.top() + (area.height() - picture.height()) / 2, picture);
    }
    painter->restore();
}
