/*
 * Gives every list row the same height and leaves its width to Qt.
 */
#include "ui/cloud/custom_combo_box_delegate.h"

QSize CustomComboBoxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(rowHeight);
    return size;
}
