#pragma once

#include <QStyledItemDelegate>

// Draws a selector's list rows at a height of their own, so that long entries stand apart.
class CustomComboBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The height of every row.
    int rowHeight = 40;

    // The base size with the row height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
