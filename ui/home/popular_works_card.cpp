/*
 * Composes the popular work's card as one image and maps pointer positions on it to marks and
 * clicks. Drawing and hit testing take their measures from PopularWorksLayout, so a change there
 * moves both together. The card has a picture on top and a band below with the avatar, two lines
 * of text and three counts. A click takes the author mark from its caller instead of working it
 * out from the position.
 */
#include "ui/home/popular_works_card.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "ui/kesvwidgets/cloud_display_helpers.h"

namespace {

constexpr QRgb cardFill = 0xff666666u;
// The limits are inclusive: a count equal to one keeps the shorter unit's form.
constexpr quint64 plainCountLimit = 10000;
constexpr quint64 thousandCountLimit = 10000000;
constexpr quint64 millionCountLimit = 10000000000ull;
constexpr quint64 thousand = 1000;
constexpr quint64 million = 1000000;
constexpr quint64 billion = 1000000000;
constexpr int countRowStep = 20;
constexpr int countTopInset = 2;
constexpr int authorLineGap = 4;
// The band's text block is two lines in this height.
constexpr int textBlockHeight = 60;
constexpr char untitled[] = "Untitled";
constexpr const char* countIcons[] = {":/images/icon_popularworks_favorite.png", ":/images/icon_popularworks_like.png",
                                      ":/images/icon_popularworks_view.png"};

QFont cardFont()
{
    QFont font;
    font.setPixelSize(PopularWorksLayout::fontPixelSize);
    return font;
}

} // namespace

TPopularWorksHover popularWorksHoverAt(QPoint at, QSize size)
{
    using L = PopularWorksLayout;
    TPopularWorksHover hover;
    // The strips run the full height, so prev or next can be set in the band too, even together
    // with author.
    hover.prev = at.x() < L::stripWidth;
    hover.next = at.x() > size.width() - L::stripWidth;
    if (at.y() <= size.height() - L::bandHeight) {
        hover.pointingHand = true;
    } else if (at.x() <= L::avatarReach) {
        hover.author = true;
        hover.pointingHand = true;
    }
    return hover;
}

PopularWorksClick popularWorksClickAt(QPoint at, QSize size, bool hoverAuthor)
{
    using L = PopularWorksLayout;
    // The band to the right of the avatar's reach is ruled out first, so the next strip does not
    // page from there. The strips are then tested before the author, so a point in both pages.
    if (at.x() > L::avatarReach && at.y() > size.height() - L::bandHeight)
        return PopularWorksClick::none;
    if (at.x() < L::stripWidth)
        return PopularWorksClick::prev;
    if (at.x() > size.width() - L::stripWidth)
        return PopularWorksClick::next;
    return hoverAuthor ? PopularWorksClick::author : PopularWorksClick::detail;
}

QString countText(quint64 n)
{
    // Division cuts off the rest: 10000 stays "10000", 10001 and 10999 both give "10K", and
    // 10000000 still gives "10000K".
    if (n <= plainCountLimit)
        return QString::number(n);
    if (n <= thousandCountLimit)
        return QString::number(n / thousand) + QLatin1Char('K');
    if (n <= millionCountLimit)
        return QString::number(n / million) + QLatin1Char('M');
    return QString::number(n / billion) + QLatin1Char('G');
}

QImage composePopularWorkCard(const TPopularWorkCard& card, QSize size)
{
    using L = PopularWorksLayout;
    const int width = size.width();
    const int height = size.height();
    const int band = height - L::bandHeight;
    QImage canvas(size, QImage::Format_ARGB32);
    canvas.fill(cardFill);
    QPainter painter(&canvas);
    if (!card.picture.isNull() && width > 0 && band > 0) {
        // Scales to cover the area, then crops the sides evenly and any excess height at the
        // bottom. For an area of 400 x 300, a picture of 800 x 400 becomes 600 x 300 and is cut
        // from x = 100.
        const QImage scaled =
            card.picture.scaled(width, band, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawImage(QPoint(0, 0), scaled, QRect((scaled.width() - width) / 2, 0, width, band));
    }
    painter.setPen(QColor(QStringLiteral("silver")));
    painter.setFont(cardFont());
    const int lineHeight = QFontMetrics(cardFont()).height();
    // Centres two lines in the block: at a line height of 20 the offset is 10, which puts the
    // title's baseline 30 below the band's top.
    const int offset = (textBlockHeight - 2 * lineHeight) / 2;
    painter.drawText(L::textLeft, band + offset + lineHeight,
                     card.title.isEmpty() ? QString::fromLatin1(untitled) : card.title);
    painter.drawText(L::textLeft, band + offset + 2 * lineHeight + authorLineGap, card.authorName);
    painter.drawPixmap(L::avatarInset, height - L::avatarInset - L::avatarSide,
                       makeCircleIcon(QPixmap::fromImage(card.avatar), L::avatarSide));
    // Painted after the texts and before the counts, so a long title or author name is covered
    // where the counts go.
    painter.fillRect(QRect(width - L::countsBoxWidth, band, L::countsBoxWidth, L::bandHeight),
                     QColor::fromRgb(cardFill));
    const quint64 counts[] = {card.favourites, card.likes, card.views};
    const QFontMetrics metrics(cardFont());
    for (int row = 0; row < 3; ++row) {
        const int top = band + countTopInset + row * countRowStep;
        const QImage icon =
            QImage(QString::fromLatin1(countIcons[row]))
                .scaled(L::countIconSide, L::countIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(width - L::countIconLeftInset, top, icon);
        const QString text = countText(counts[row]);
        // Subtracting the text's width aligns the counts at the right; metrics must therefore use
        // the painter's font.
        painter.drawText(width - L::countRightInset - metrics.horizontalAdvance(text), top + lineHeight, text);
    }
    return canvas;
}
