#pragma once

#include <QStyledItemDelegate>

// Paints the artwork list's badge columns: a locked row's lock and a row's unread-annotations mark,
// unscaled and centred in their cells, without text; every other cell as usual.
class IconHCenterDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // The columns of the badges and the roles their cells carry them in.
    static constexpr int lockedColumn = 2;
    static constexpr int unreadColumn = 3;
    static constexpr int unreadRole = Qt::UserRole + 2;
    static constexpr int lockedRole = Qt::UserRole + 3;

    explicit IconHCenterDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
