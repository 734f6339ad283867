#include "ui/common/new_arrival_button.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace Kesv {

namespace {

// Room beside the text, so that a long number does not touch the badge's edges.
constexpr int badgeTextPadding = 3;
const QColor badgeFill(0xFF, 0x00, 0x00);
const QColor badgeText(0xFF, 0xFF, 0xFF);

// The application's default font, as high as the badge, bold.
QFont badgeFont(int buttonHeight)
{
    QFont font;
    font.setPixelSize(std::max(1, buttonHeight - NewArrivalNotificationButton::badgeHeightInset));
    font.setWeight(QFont::Bold);
    return font;
}

} // namespace

QRect newArrivalBadgeRect(const QSize& button, int textAdvance)
{
    const int height = button.height() - NewArrivalNotificationButton::badgeHeightInset;
    const int width = std::max(height, textAdvance + badgeTextPadding);
    return QRect(button.width() - width - NewArrivalNotificationButton::badgeMargin,
                 NewArrivalNotificationButton::badgeMargin, width, height);
}

NewArrivalNotificationButton::NewArrivalNotificationButton(QWidget* parent) : QToolButton(parent)
{
}

void NewArrivalNotificationButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (count == 0)
        return;
    const QString text = QString::number(count);
    const QFont font = badgeFont(height());
    const QRect badge = newArrivalBadgeRect(size(), QFontMetrics(font).horizontalAdvance(text));
    QPainter painter(this);
    painter.fillRect(badge, badgeFill);
    painter.setFont(font);
    painter.setPen(badgeText);
    painter.drawText(badge, Qt::AlignCenter, text);
}

} // namespace Kesv
