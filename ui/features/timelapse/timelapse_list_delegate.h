#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

class QFont;

// The lines a caption under a tile goes on at the given width, in order: all of it, each line as wide as
// the width or narrower (but for the spaces it ends with). A caption wider than the tile (the start and
// end times in most languages) wraps at its words, within a word only where one word is wider.
QStringList timelapseCaptionLines(const QFont& font, int width, const QString& caption);

// Draws a timelapse tile: the thumbnail at the top and, under it, the start, the end and the number of
// frames, each on the lines it needs.
class timelapseListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
