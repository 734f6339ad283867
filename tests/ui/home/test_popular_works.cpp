#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>

#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/home/dialog_network_popular_works.h"
#include "ui/home/popular_works_card.h"

namespace {

constexpr QSize panel(360, 360);

void sendMouse(QWidget& widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(PopularWorks, ClicksAndMarksFollowTheCardsZones)
{
    // On a 360 x 360 card: strips below x 30 and above x 330, the band below y 296, the disc up to x 64.
    const struct {
        QPoint at;
        bool hoverAuthor;
        PopularWorksClick click;
    } clicks[] = {
        {{10, 340}, true, PopularWorksClick::prev}, // the strip wins over the disc
        {{29, 100}, false, PopularWorksClick::prev},
        {{331, 100}, false, PopularWorksClick::next},
        {{100, 340}, false, PopularWorksClick::none}, // the band right of the disc, counts box included
        {{350, 340}, false, PopularWorksClick::none}, // and the right strip's lower part
        {{40, 340}, true, PopularWorksClick::author},
        {{40, 340}, false, PopularWorksClick::detail}, // the disc answers only when the last move lit it
        {{180, 100}, false, PopularWorksClick::detail},
        {{30, 296}, false, PopularWorksClick::detail},
    };
    for (const auto& entry : clicks)
        EXPECT_EQ(popularWorksClickAt(entry.at, panel, entry.hoverAuthor), entry.click)
            << entry.at.x() << "," << entry.at.y();

    const struct {
        QPoint at;
        bool prev, next, author, hand;
    } hovers[] = {
        {{10, 340}, true, false, true, true},    {{64, 340}, false, false, true, true},
        {{65, 340}, false, false, false, false}, {{335, 340}, false, true, false, false},
        {{40, 296}, false, false, false, true},  {{335, 20}, false, true, false, true},
    };
    for (const auto& entry : hovers) {
        const TPopularWorksHover hover = popularWorksHoverAt(entry.at, panel);
        EXPECT_EQ(hover.prev, entry.prev) << entry.at.x() << "," << entry.at.y();
        EXPECT_EQ(hover.next, entry.next) << entry.at.x() << "," << entry.at.y();
        EXPECT_EQ(hover.author, entry.author) << entry.at.x() << "," << entry.at.y();
        EXPECT_EQ(hover.pointingHand, entry.hand) << entry.at.x() << "," << entry.at.y();
    }
}

TEST(PopularWorks, TheButtonTurnsReleasesIntoItsSignals)
{
    cloudTestApplication();
    DialogNetworkPopularWorks button;
    button.resize(panel);
    button.show();
    QSignalSpy prev(&button, &DialogNetworkPopularWorks::prev);
    QSignalSpy next(&button, &DialogNetworkPopularWorks::next);
    QSignalSpy detail(&button, &DialogNetworkPopularWorks::illustDetail);
    QSignalSpy author(&button, &DialogNetworkPopularWorks::illustAuthor);
    const auto click = [&button](QPoint at) {
        sendMouse(button, QEvent::MouseButtonPress, at);
        sendMouse(button, QEvent::MouseButtonRelease, at);
    };
    // The disc after a move onto it; the same place after a move onto the picture opens the work.
    sendMouse(button, QEvent::MouseMove, {40, 340});
    EXPECT_TRUE(button.hoverAuthor);
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    click({40, 340});
    sendMouse(button, QEvent::MouseMove, {180, 100});
    EXPECT_FALSE(button.hoverAuthor);
    click({40, 340});
    click({10, 200});
    click({350, 200});
    click({200, 340});
    EXPECT_EQ(author.count(), 1);
    EXPECT_EQ(detail.count(), 1);
    EXPECT_EQ(prev.count(), 1);
    EXPECT_EQ(next.count(), 1);
    sendMouse(button, QEvent::MouseMove, {200, 340});
    EXPECT_EQ(button.cursor().shape(), Qt::ArrowCursor);
}

TEST(PopularWorks, CountsAreShortenedByWholeThousandsMillionsAndThousandMillions)
{
    const struct {
        quint64 n;
        const char* text;
    } cases[] = {
        {0, "0"},          {10000, "10000"},           {10001, "10K"},
        {10999, "10K"},    {10000000, "10000K"},       {10000001, "10M"},
        {25600000, "25M"}, {10000000000ull, "10000M"}, {10000000001ull, "10G"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(countText(entry.n), QString::fromLatin1(entry.text)) << entry.n;
}

TEST(PopularWorks, TheCardCutsThePictureAroundItsCentreAndBoxesTheCounts)
{
    cloudTestApplication();
    constexpr QRgb fill = 0xff666666u;
    // 720 x 200, red left and blue right: scaled by 1.48 to 1066 x 296 and cut to 360 around the centre,
    // the colours meet at x 180.
    QImage picture(720, 200, QImage::Format_ARGB32);
    QPainter paint(&picture);
    paint.fillRect(0, 0, 360, 200, Qt::red);
    paint.fillRect(360, 0, 360, 200, Qt::blue);
    paint.end();
    TPopularWorkCard card;
    card.picture = picture;
    card.title = QString(80, QLatin1Char('W'));
    card.authorName = QString(80, QLatin1Char('M'));
    card.views = 25600000;
    const QImage composed = composePopularWorkCard(card, panel);
    ASSERT_EQ(composed.size(), panel);
    EXPECT_EQ(composed.pixel(170, 100), qRgb(255, 0, 0));
    EXPECT_EQ(composed.pixel(190, 100), qRgb(0, 0, 255));
    // A title and author running into the counts box are cut at W - 94: the box's left columns stay
    // the fill over the whole band.
    for (int y = 296; y < 360; ++y)
        for (int x = 266; x < 269; ++x)
            ASSERT_EQ(composed.pixel(x, y), fill) << x << "," << y;
    // The text itself reaches the box.
    bool texted = false;
    for (int y = 296; y < 360 && !texted; ++y)
        texted = composed.pixel(260, y) != fill;
    EXPECT_TRUE(texted);

    // Without a picture the upper part keeps the fill.
    card.picture = QImage();
    EXPECT_EQ(composePopularWorkCard(card, panel).pixel(180, 100), fill);
}
