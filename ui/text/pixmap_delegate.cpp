/*
 * Draws font list rows from the roles makeFontPreviews() sets on the entries; hasPreviewRole
 * decides between picture row and plain row.
 */
#include "ui/text/pixmap_delegate.h"

#include <QPainter>
#include <QPixmap>

void PixmapDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.data(hasPreviewRole).toBool()) {
        QItemDelegate::paint(painter, option, index);
        return;
    }
    const QPixmap picture = index.data(pictureRole).value<QPixmap>();
    // Painted before the base class, so the name ends up on top.
    painter->drawPixmap(option.rect.topLeft(), picture);
    painter->drawLine(0, option.rect.top(), option.rect.width(), option.rect.top());
    QItemDelegate::paint(painter, option, index);
}

QSize PixmapDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The picture already includes the name's strip, so its size is the row's.
    if (index.data(hasPreviewRole).toBool())
        return index.data(pictureRole).value<QPixmap>().size();
    return QItemDelegate::sizeHint(option, index);
}
