#include "ui/features/timelapse/timelapse_list_delegate.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>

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

void timelapseListDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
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
    const int y0 = item->icon().isNull() ? 0 : timelapseTileSide;
    const AppContext& context = AppContext::instance();
    const QString lines[] = {
        context.messageText(timelapse_text::start).arg(index.data(TimelapseStartRole).toString()),
        context.messageText(timelapse_text::end).arg(index.data(TimelapseEndRole).toString()),
        context.messageText(timelapse_text::frameCount).arg(index.data(TimelapseFrameCountRole).toInt()),
    };
    // A caption wider than its tile is cut with an ellipsis: drawn whole it would run into the next
    // tile's captions.
    const QFontMetrics metrics(font);
    const int width = std::max(0, option.rect.width() - 2 * textInset);
    for (int k = 1; k <= 3; ++k)
        painter->drawText(option.rect.left() + textInset, option.rect.top() + y0 + k * h + textBaselineShift,
                          metrics.elidedText(lines[k - 1], Qt::ElideRight, width));
    painter->restore();
}
