/*
 * Checks the small helpers behind the cloud widgets: texts for sizes, counts and past times, the
 * choice of a paper size, image sizes read from files, round icons and the clearing of layouts.
 * Most tests are tables of values lying on and just beside a limit, so that a shifted comparison
 * or another rounding is noticed. The image and widget tests build their pictures, files and
 * layouts themselves and call cloudTestApplication first.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "app/app_context.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesvwidgets/cloud_display_helpers.h"

// A larger unit starts above 10000 * 1000^n, but sizes are then divided by powers of 1024 and
// counts by powers of 1000, both cut down. So 10001 becomes 9 KB (9.77) and 10K, and 10'000'000 is
// still 9765 KB. GB and G are the last units, which makes the largest 64-bit value a long number.
TEST(CloudDisplayHelpers, SizeAndCountTextsChangeUnitAtTheDecimalLimits)
{
    const struct {
        quint64 value;
        const char* size;
        const char* count;
    } cases[] = {
        {0, "0 bytes", "0"},
        {10'000, "10000 bytes", "10000"},
        {10'001, "9 KB", "10K"},
        {12'345'678, "11 MB", "12M"},
        {10'000'000, "9765 KB", "10000K"},
        {10'000'001, "9 MB", "10M"},
        {10'000'000'000, "9536 MB", "10000M"},
        {10'000'000'001, "9 GB", "10G"},
        {~quint64(0), "17179869183 GB", "18446744073G"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(byteSizeText(c.value), QLatin1String(c.size));
        EXPECT_EQ(compactCountText(c.value), QLatin1String(c.count));
    }
}

// The minute values fit whole minutes plus one: 90 s give 2, 3539 s give 59, and 3540 s give 60,
// which is already one hour. A time 120 s ahead comes out as -2 + 1 = -1. Calendar days are
// counted before that, and from 30 days on a single text without a number is used.
TEST(CloudDisplayHelpers, PastTimesCountMinutesRoundedUpThenHoursDaysAndAMonth)
{
    cloudTestApplication();
    const AppContext& texts = AppContext::instance();
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0, 0));
    const struct {
        QDateTime time;
        int message;
        int value;
    } cases[] = {
        {now.addSecs(-30), 8000, 1},     {now.addSecs(-90), 8001, 2},
        {now.addSecs(-3'539), 8001, 59}, {now.addSecs(-3'540), 8002, 1},
        {now.addSecs(-7'140), 8003, 2},  {now.addSecs(120), 8001, -1},
        {now.addDays(-1), 8004, 1},      {now.addDays(-29), 8005, 29},
        {now.addDays(-30), 8006, 0},     {QDateTime(QDate(2026, 3, 9), QTime(23, 59)), 8004, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time.toString(Qt::ISODate).toStdString());
        // Message 8006 is taken without arg(), as it carries no number to fill in.
        const QString expected =
            c.message == 8006 ? texts.messageText(8006) : texts.messageText(c.message).arg(c.value);
        EXPECT_EQ(relativeDateText(c.time, now), expected);
    }
    // Only two minutes lie between these times, yet midnight does too, so the text says one day
    // and not minutes.
    EXPECT_EQ(relativeDateText(QDateTime(QDate(2026, 3, 9), QTime(23, 59)), QDateTime(QDate(2026, 3, 10), QTime(0, 1))),
              texts.messageText(8004).arg(1));
}

// Both sides of the paper must be longer than those of the canvas, and a canvas wider than high
// gets the paper turned. A square one gets it upright, and a resolution of 0 still yields a size.
TEST(CloudDisplayHelpers, PaperSizesAreTheFirstStrictlyLargerInTheCanvasOrientation)
{
    const struct {
        int width;
        int height;
        int dpi;
        bool fits;
        double widthCm;
        double heightCm;
    } cases[] = {
        // 1240 x 1754 at 300 dpi is 10.4987 x 14.8505 cm: A6's 14.8 is not longer.
        {1240, 1754, 300, true, 12.8, 18.2},
        {1754, 1240, 300, true, 18.2, 12.8},
        {1000, 1000, 0, true, 10.5, 14.8},
        {2000, 1000, 0, true, 14.8, 10.5},
        // 20.997 x 29.701 cm: A4 is not longer, so B4.
        {2480, 3508, 300, true, 25.7, 36.4},
        {100, 100, 96, true, 10.5, 14.8},
        // 1 m x 1.4 m is inside B0 only.
        {3937, 5512, 100, true, 103.0, 145.6},
        {4100, 5800, 100, false, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "@" << c.dpi);
        // Set to an impossible length, so the last row shows that the results are left untouched
        // when nothing fits: 4100 px at 100 dpi are 104.14 cm, more than the 103.0 of the largest
        // sheet.
        double width = -1;
        double height = -1;
        EXPECT_EQ(fitPaperSize(c.width, c.height, c.dpi, width, height), c.fits);
        EXPECT_DOUBLE_EQ(width, c.widthCm);
        EXPECT_DOUBLE_EQ(height, c.heightCm);
    }
}

TEST(CloudDisplayHelpers, ImageSizesComeFromHeadersAndAnythingElseIsInvalid)
{
    cloudTestApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Two different sides, so that a swapped width and height would be noticed.
    QImage picture(37, 21, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("a.png"))));
    // The content decides, not the name.
    ASSERT_TRUE(picture.save(folder.filePath(QStringLiteral("b.jpg")), "PNG"));
    QFile text(folder.filePath(QStringLiteral("c.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture here");
    text.close();
    QFile kzp(folder.filePath(QStringLiteral("d.kzp")));
    ASSERT_TRUE(kzp.open(QIODevice::WriteOnly));
    kzp.write("kzipack");
    kzp.close();

    EXPECT_EQ(imageSizeOfFile(folder.filePath(QStringLiteral("a.png"))), QSize(37, 21));
    EXPECT_EQ(imageSizeOfFile(folder.filePath(QStringLiteral("b.jpg"))), QSize(37, 21));
    EXPECT_FALSE(imageSizeOfFile(folder.filePath(QStringLiteral("c.png"))).isValid());
    // A path to a folder, like a missing file, gives an invalid size.
    EXPECT_FALSE(imageSizeOfFile(folder.path()).isValid());
    EXPECT_FALSE(imageSizeOfFile(folder.filePath(QStringLiteral("missing.png"))).isValid());
    // A native document that does not read keeps the summary's 1 x 1.
    EXPECT_EQ(imageSizeOfFile(folder.filePath(QStringLiteral("d.kzp"))), QSize(1, 1));
}

TEST(CloudDisplayHelpers, CircleIconsScaleToTheWidthCentreAndCutOutsideTheDisc)
{
    cloudTestApplication();
    // Wide: 200 x 100 becomes 64 x 32, centred with white above and below.
    QImage wide(200, 100, QImage::Format_ARGB32);
    wide.fill(QColor(0, 0, 255));
    const QImage wideIcon = makeCircleIcon(QPixmap::fromImage(wide), 64).toImage();
    ASSERT_EQ(wideIcon.size(), QSize(64, 64));
    // The 32 picture rows lie at 16 to 47, so the centre is blue and rows 10 and 54 are the white
    // filling. The corners lie outside the disc and are fully transparent.
    EXPECT_EQ(wideIcon.pixelColor(32, 32), QColor(0, 0, 255));
    EXPECT_EQ(wideIcon.pixelColor(32, 10), QColor(Qt::white));
    EXPECT_EQ(wideIcon.pixelColor(32, 54), QColor(Qt::white));
    EXPECT_EQ(qAlpha(wideIcon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(wideIcon.pixel(63, 63)), 0);

    // Tall: 100 x 200 becomes 64 x 128 with 32 rows cut at the top and at the bottom.
    QImage tall(100, 200, QImage::Format_ARGB32);
    // The red and blue bands are 50 rows each. Scaled by 0.64 they are the 32 rows cut off at
    // either end, so only green is left in the icon, even near its edges at rows 4 and 59.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 100; ++x)
            tall.setPixelColor(x, y, y < 50 ? QColor(255, 0, 0) : y < 150 ? QColor(0, 255, 0) : QColor(0, 0, 255));
    const QImage tallIcon = makeCircleIcon(QPixmap::fromImage(tall), 64).toImage();
    EXPECT_EQ(tallIcon.pixelColor(32, 4), QColor(0, 255, 0));
    EXPECT_EQ(tallIcon.pixelColor(32, 32), QColor(0, 255, 0));
    EXPECT_EQ(tallIcon.pixelColor(32, 59), QColor(0, 255, 0));
}

TEST(CloudDisplayHelpers, ClearingALayoutDeletesItsWidgetsAndEmptiesNestedLayouts)
{
    cloudTestApplication();
    QWidget owner;
    auto* layout = new QVBoxLayout(&owner);
    // QPointer becomes null when its object is destroyed. No events are processed before the
    // checks, so they also show that the widgets are deleted at once.
    QPointer<QLabel> direct = new QLabel(QStringLiteral("a"));
    layout->addWidget(direct);
    auto* nested = new QHBoxLayout;
    QPointer<QLabel> inner = new QLabel(QStringLiteral("b"));
    nested->addWidget(inner);
    layout->addLayout(nested);
    // A stretch is a layout item without a widget; the count of 0 shows that it is removed too.
    layout->addStretch();

    clearLayout(layout);
    EXPECT_EQ(layout->count(), 0);
    EXPECT_TRUE(direct.isNull());
    EXPECT_TRUE(inner.isNull());
    // A null layout is accepted and does nothing, and a null widget counts as not containing the
    // cursor.
    clearLayout(nullptr);
    EXPECT_FALSE(cursorInsideWidget(nullptr));
}
