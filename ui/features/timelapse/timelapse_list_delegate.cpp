/*
 * Paints the cells of a list of timelapses. The base delegate draws the cell first, with the
 * decoration geometry that initStyleOption sets, then paint writes three captions on it from the
 * item's roles. Each caption is broken into lines by timelapseCaptionLines, and one running line
 * counter places them all, so a caption that wraps pushes down those after it.
 */
#include "ui/features/timelapse/timelapse_list_delegate.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

#include "app/app_context.h"
#include "ui/common/textless_cell.h"
#include "ui/features/timelapse/dialog_timelapse_list.h"
#include "ui/features/timelapse/timelapse_texts.h"

namespace {

constexpr int decorationHeight = 240;
constexpr int textInset = 8;
constexpr int textBaselineShift = 4;
constexpr int textPixelSize = 15;

} // namespace

QStringList timelapseCaptionLines(const QFont& font, int width, const QString& caption)
{
    QTextLayout layout(caption, font);
    QTextOption wrap;
    wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrap);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the line's start and length are read, since it decides
        // how much text the line takes.
        line.setLineWidth(width);
        lines.append(caption.mid(line.textStart(), line.textLength()));
    }
    layout.endLayout();
    return lines;
}

void timelapseListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base call, which fills the same option and could otherwise overwrite these.
    option->decorationSize = QSize(timelapseTileSide, decorationHeight);
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->decorationAlignment = Qt::AlignHCenter;
}

void timelapseListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const QStandardItem* item = drawTextlessItemCell(
        painter, option, index, [this, &index](QStyleOptionViewItem* plain) { initStyleOption(plain, index); });
    if (!item)
        return;

    const bool lit = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
    painter->setPen(QColor(lit ? QStringLiteral("white") : QStringLiteral("silver")));
    QFont font;
    font.setPixelSize(textPixelSize);
    painter->setFont(font);
    const int h = QFontMetrics(font).height();
    // Without a thumbnail the captions move up to the top of the cell.
    const int y0 = item->icon().isNull() ? 0 : timelapseTileSide;
    const AppContext& context = AppContext::instance();
    const QString captions[] = {
        context.messageText(timelapse_text::start).arg(index.data(TimelapseStartRole).toString()),
        context.messageText(timelapse_text::end).arg(index.data(TimelapseEndRole).toString()),
        context.messageText(timelapse_text::frameCount).arg(index.data(TimelapseFrameCountRole).toInt()),
    };
    // A caption wider than its tile goes on more lines, shown whole: cut with an ellipsis it lost the
    // times ("Start: 2026/12/30 00:…"), drawn on one line it ran into the next tile's captions.
    const int width = std::max(0, option.rect.width() - 2 * textInset);
    // drawText takes a baseline, so the count starts at 1: with h = 18 and y0 = 0 the lines sit
    // 22, 40 and 58 pixels below the cell's top.
    int k = 1;
    for (const QString& caption : captions)
        for (const QString& line : timelapseCaptionLines(font, width, caption))
            painter->drawText(option.rect.left() + textInset, option.rect.top() + y0 + k++ * h + textBaselineShift,
                              line);
    painter->restore();
}
