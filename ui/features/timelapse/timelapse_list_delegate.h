#pragma once

#include <QStyledItemDelegate>

// Draws a timelapse tile: the thumbnail at the top and, under it, the start, the end and the number of
// frames.
class timelapseListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
