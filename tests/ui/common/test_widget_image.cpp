/*
 * Checks two picture widgets, one filled from an engine image in memory and one from a file. Both
 * take their size hint from the picture they hold, so the tests compare sizes and single pixels. A
 * file that is absent or is no picture must give an empty widget of size zero.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "engine/image/image32.h"
#include "tests/ui/common/common_test_application.h"
#include "ui/common/widget_image.h"

TEST(WidgetImage, ShowsACopyOfTheEngineImageAtItsSize)
{
    commonTestApplication();
    tolv::CImage32 image;
    ASSERT_TRUE(image.resize(3, 2));
    image.fill(0xFF102030u);
    // A half-transparent pixel in the last corner shows that alpha arrives unchanged and that x
    // and y are not swapped.
    image.setPixel(2, 1, 0x80FF0000u);
    WidgetImage widget(image);
    EXPECT_EQ(widget.sizeHint(), QSize(3, 2));
    EXPECT_EQ(widget.picture().format(), QImage::Format_ARGB32);
    EXPECT_EQ(widget.picture().pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(widget.picture().pixel(2, 1), 0x80FF0000u);
    // A copy: later changes of the engine image do not show.
    image.fill(0u);
    EXPECT_EQ(widget.picture().pixel(0, 0), 0xFF102030u);
    tolv::CImage32 other;
    ASSERT_TRUE(other.resize(4, 1));
    // The new image differs in both dimensions, so a size hint kept from the old one would show.
    widget.setImage(other);
    EXPECT_EQ(widget.sizeHint(), QSize(4, 1));
}

TEST(WidgetResource, LoadsAPictureOrIsEmpty)
{
    commonTestApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    QImage picture(5, 4, QImage::Format_ARGB32);
    picture.fill(0xFF00FF00u);
    ASSERT_TRUE(picture.save(path));
    const WidgetResource loaded(path);
    EXPECT_EQ(loaded.sizeHint(), QSize(5, 4));
    EXPECT_EQ(loaded.picture().pixel(1, 1), 0xFF00FF00u);
    const WidgetResource missing(dir.filePath(QStringLiteral("missing.png")));
    EXPECT_EQ(missing.sizeHint(), QSize(0, 0));
    EXPECT_TRUE(missing.picture().isNull());
    // Not a picture at all: empty too.
    QFile text(dir.filePath(QStringLiteral("t.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a png");
    // Closing writes out the buffered bytes before the widget reads the file.
    text.close();
    EXPECT_EQ(WidgetResource(text.fileName()).sizeHint(), QSize(0, 0));
}
