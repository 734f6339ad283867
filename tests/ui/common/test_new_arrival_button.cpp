/*
 * Checks the badge's rectangle as plain arithmetic first, then compares pixels of a rendered
 * button with those of an ordinary tool button of the same text and size.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QToolButton>

#include "tests/ui/common/common_test_application.h"
#include "ui/common/new_arrival_button.h"

namespace {

QImage grabbed(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(NewArrivalButton, TheBadgeSitsFivePixelsFromTheTopRightAndGrowsWithItsText)
{
    // On a 30-pixel-high button the badge is 20 high; short texts give a square.
    EXPECT_EQ(Kesv::newArrivalBadgeRect(QSize(100, 30), 8), QRect(75, 5, 20, 20));
    EXPECT_EQ(Kesv::newArrivalBadgeRect(QSize(100, 30), 17), QRect(75, 5, 20, 20));
    // Text 18 wide gets 3 more, 21, which passes the height of 20. The right margin stays 5, so
    // the left edge is 100 - 5 - 21 = 74.
    EXPECT_EQ(Kesv::newArrivalBadgeRect(QSize(100, 30), 18), QRect(74, 5, 21, 20));
    EXPECT_EQ(Kesv::newArrivalBadgeRect(QSize(100, 30), 60), QRect(32, 5, 63, 20));
}

TEST(NewArrivalButton, ACountPaintsARedBadgeAndZeroPaintsAPlainToolButton)
{
    commonTestApplication();
    QToolButton plain;
    Kesv::NewArrivalNotificationButton button;
    for (QToolButton* each : {&plain, static_cast<QToolButton*>(&button)}) {
        each->setText(QStringLiteral("Contests"));
        each->resize(100, 30);
    }
    button.count = 0;
    EXPECT_EQ(grabbed(button), grabbed(plain));

    button.count = 3;
    const QImage three = grabbed(button);
    EXPECT_EQ(three.pixelColor(75, 5), QColor(255, 0, 0));
    // A square of 20 from 75, 5 has its last pixel at 94, 24, so 95 across and 25 down are already
    // outside.
    EXPECT_EQ(three.pixelColor(94, 24), QColor(255, 0, 0));
    // Outside the badge the button is as before.
    EXPECT_EQ(three.pixelColor(95, 5), grabbed(plain).pixelColor(95, 5));
    EXPECT_EQ(three.pixelColor(74, 5), grabbed(plain).pixelColor(74, 5));
    EXPECT_EQ(three.pixelColor(75, 25), grabbed(plain).pixelColor(75, 25));

    // The font has to measure as the painted badge text does, or the computed corner could miss
    // the red.
    QFont font;
    font.setPixelSize(20);
    font.setWeight(QFont::Bold);
    for (const int count : {12345, -7}) {
        SCOPED_TRACE(count);
        button.count = count;
        const QRect badge =
            Kesv::newArrivalBadgeRect(button.size(), QFontMetrics(font).horizontalAdvance(QString::number(count)));
        EXPECT_EQ(grabbed(button).pixelColor(badge.topLeft()), QColor(255, 0, 0));
        // The short -7 may still fit the square, so only the long number must widen the badge.
        if (count > 0) {
            EXPECT_GT(badge.width(), badge.height());
        }
    }
}
