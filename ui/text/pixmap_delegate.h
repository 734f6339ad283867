#pragma once

#include <QItemDelegate>

// Font list entries with a preview picture: the picture at the top of the row under a separating
// line, the entry's text drawn over it as usual; other entries as a plain item delegate draws them.
class PixmapDelegate : public QItemDelegate {
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;

    // Item roles of a font list entry.
    static constexpr int familyRole = Qt::UserRole;
    static constexpr int pictureRole = Qt::UserRole + 2;
    static constexpr int hasPreviewRole = Qt::UserRole + 3;
    static constexpr int largePreviewRole = Qt::UserRole + 4;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
