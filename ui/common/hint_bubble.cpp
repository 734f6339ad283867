#include "ui/common/hint_bubble.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Between the anchor and the bubble, and between the open area's corner and a bubble placed there.
constexpr int hintPlaceGap = 2;
// Around the bubble's contents, and between its icon and its text.
constexpr int hintSideMargin = 8;
constexpr int hintEndMargin = 4;
constexpr int hintIconTextGap = 4;
// A hint reads one step larger than the interface's text, as rich text's "large" size does.
constexpr qreal hintTextScale = 1.2;

// The rectangle moved into the room where it fits; a side longer than the room's starts at its start.
QRect keptInRoom(QRect place, const QRect& room)
{
    place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
    place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    return place;
}

bool meetsAnyKept(const QRect& place, const QList<QRect>& keepClear)
{
    return std::any_of(keepClear.begin(), keepClear.end(), [&](const QRect& kept) { return kept.intersects(place); });
}

} // namespace

QRect hintBubblePlace(const QRect& anchor, const QSize& size, const QList<QRect>& keepClear, const QRect& room,
                      const QRect& open)
{
    const QRect beside = keptInRoom(
        QRect(QPoint(anchor.right() + 1 + hintPlaceGap, anchor.center().y() - size.height() / 2), size), room);
    // Raised above the highest keep-clear rectangle under the bubble's columns that starts below the
    // anchor's top: a dock under the tool bar the anchor stands in.
    QRect raised = beside;
    for (const QRect& kept : keepClear)
        if (kept.top() > anchor.top() && kept.left() <= raised.right() && kept.right() >= raised.left())
            raised.moveBottom(std::min(raised.bottom(), kept.top() - 1));
    raised = keptInRoom(raised, room);
    const QRect inOpen = keptInRoom(QRect(open.topLeft() + QPoint(hintPlaceGap, hintPlaceGap), size), room);
    for (const QRect& place : {beside, raised, inOpen})
        if (room.contains(place) && !meetsAnyKept(place, keepClear))
            return place;
    return beside;
}

HintBubble::HintBubble(QWidget* parent) : QWidget(parent, Qt::Popup)
{
    QFont large = QApplication::font(this);
    if (large.pointSizeF() > 0)
        large.setPointSizeF(large.pointSizeF() * hintTextScale);
    else
        large.setPixelSize(qRound(large.pixelSize() * hintTextScale));
    setFont(large);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void HintBubble::setHint(const QPixmap& icon, const QString& text)
{
    icon_ = icon;
    text_ = text;
    updateGeometry();
    update();
}

QSize HintBubble::iconSize() const
{
    if (icon_.isNull())
        return {};
    const QSizeF drawn = icon_.deviceIndependentSize();
    return {hintIconWidth, qRound(hintIconWidth * drawn.height() / drawn.width())};
}

QSize HintBubble::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QSize icon = iconSize();
    const int gap = icon.isEmpty() ? 0 : hintIconTextGap;
    // One pixel more than the advance: a glyph's antialiased edge may pass its advance.
    const int width = icon.width() + gap + metrics.horizontalAdvance(text_) + 1;
    const int height = std::max(icon.height(), metrics.height());
    return {width + 2 * hintSideMargin, height + 2 * hintEndMargin};
}

void HintBubble::paintEvent(QPaintEvent*)
{
    // Painted by hand in the tool tip's colours, as a What's This bubble is: the style sheet's rule for
    // every widget would give it the window's dark ground.
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::Inactive, QPalette::ToolTipText);
    painter.fillRect(rect(), palette().brush(QPalette::Inactive, QPalette::ToolTipBase));
    painter.setPen(ink);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect inside = rect().adjusted(hintSideMargin, hintEndMargin, -hintSideMargin, -hintEndMargin);
    const QSize icon = iconSize();
    int textLeft = inside.left();
    if (!icon.isEmpty()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRect(QPoint(inside.left(), inside.center().y() - icon.height() / 2), icon), icon_);
        textLeft += icon.width() + hintIconTextGap;
    }
    painter.drawText(QRect(textLeft, inside.top(), inside.right() + 1 - textLeft, inside.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
}

void HintBubble::mousePressEvent(QMouseEvent*)
{
    // A press outside closes the popup before it gets here; one on the bubble ends it too.
    hide();
}

void HintBubble::keyPressEvent(QKeyEvent*)
{
    hide();
}
