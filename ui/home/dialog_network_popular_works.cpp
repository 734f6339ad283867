#include "ui/home/dialog_network_popular_works.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/home/popular_works_card.h"

namespace {

// The strips' shade and the ring around the author's disc.
constexpr QRgb stripShade = 0xcc333333u;
constexpr QRgb authorRing = 0xff2ca9e1u;
constexpr int authorRingWidth = 2;

} // namespace

DialogNetworkPopularWorks::DialogNetworkPopularWorks(QWidget* parent)
    : QPushButton(parent), goBackImage(QStringLiteral(":/images/icons_goback.png")),
      goNextImage(QStringLiteral(":/images/icons_gonext.png"))
{
    setAttribute(Qt::WA_MouseTracking);
}

void DialogNetworkPopularWorks::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    const TPopularWorksHover hover = popularWorksHoverAt(event->position().toPoint(), size());
    hoverPrev = hover.prev;
    hoverNext = hover.next;
    hoverAuthor = hover.author;
    setCursor(hover.pointingHand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    repaint();
}

void DialogNetworkPopularWorks::mouseReleaseEvent(QMouseEvent* event)
{
    QPushButton::mouseReleaseEvent(event);
    switch (popularWorksClickAt(event->position().toPoint(), size(), hoverAuthor)) {
    case PopularWorksClick::prev:
        emit prev();
        break;
    case PopularWorksClick::next:
        emit next();
        break;
    case PopularWorksClick::author:
        emit illustAuthor();
        break;
    case PopularWorksClick::detail:
        emit illustDetail();
        break;
    case PopularWorksClick::none:
        break;
    }
}

void DialogNetworkPopularWorks::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    using L = PopularWorksLayout;
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (hoverPrev) {
        painter.fillRect(0, 0, L::stripWidth, h, QColor::fromRgba(stripShade));
        painter.drawImage((L::stripWidth - goBackImage.width()) / 2, (h - goBackImage.height()) / 2, goBackImage);
    } else if (hoverAuthor) {
        painter.setPen(QPen(QColor::fromRgba(authorRing), authorRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(L::avatarInset, h - L::avatarInset - L::avatarSide, L::avatarSide, L::avatarSide);
    }
    if (hoverNext) {
        painter.fillRect(w - L::stripWidth, 0, L::stripWidth, h, QColor::fromRgba(stripShade));
        painter.drawImage(w - L::stripWidth + (L::stripWidth - goNextImage.width()) / 2, (h - goNextImage.height()) / 2,
                          goNextImage);
    }
}
