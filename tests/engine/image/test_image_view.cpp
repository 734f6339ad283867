/*
 * Checks that an engine image and the QImage it exposes are one set of pixels, that drawing it
 * through QPainter lands on the right target pixels, and that a failed allocation leaves a
 * harmless one-pixel image without a QImage. The drawing tests paint onto a white target, so
 * untouched pixels are easy to tell apart. The last test covers the bounded list of changed areas,
 * which refers to images by pointer.
 */
#include "engine/image/image_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "engine/geometry/update_list.h"

namespace {

QImage viewTestTarget(int w, int h)
{
    QImage target(w, h, QImage::Format_ARGB32);
    target.fill(0xffffffffu);
    return target;
}

} // namespace

TEST(ImageView, EnginePixelsAreTheQImagePixels)
{
    tolv::CImageView view;
    EXPECT_EQ(view.width, 8);
    EXPECT_EQ(view.height, 8);
    EXPECT_EQ(view.devicePixelRatio(), 1.0);
    ASSERT_TRUE(view.resize(5, 3));
    QImage* image = view.image();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(5, 3));
    EXPECT_EQ(image->format(), QImage::Format_RGB32);

    view.fill(0xff000000u);
    view.setPixel(4, 2, 0xff00ff00u);
    EXPECT_TRUE(view.fillRect(1, 1, 2, 1, 0xff0000ffu));
    EXPECT_EQ(image->pixel(4, 2), 0xff00ff00u);
    EXPECT_EQ(image->pixel(2, 1), 0xff0000ffu);
    EXPECT_EQ(image->pixel(3, 1), 0xff000000u);
    image->setPixel(0, 2, 0xffabcdefu);
    EXPECT_EQ(view.getPixel(0, 2), 0xffabcdefu);
    EXPECT_EQ(view.pixelPtr(5, 0), nullptr);
    EXPECT_EQ(view.pixelPtr(-1, 0), nullptr);

    // The whole-image tests walk the rows as one block.
    view.fill(0xff123456u);
    EXPECT_TRUE(view.isUniformValue(0xff123456u));
    // Changing the very last pixel shows that the uniform test reaches the end of the final row.
    view.setPixel(4, 2, 0);
    EXPECT_FALSE(view.isUniformValue(0xff123456u));

    // Same size keeps the pixels; another size gives a new QImage.
    ASSERT_TRUE(view.resize(5, 3));
    EXPECT_EQ(view.getPixel(0, 0), 0xff123456u);
    ASSERT_TRUE(view.resize(7, 2));
    EXPECT_EQ(view.image()->size(), QSize(7, 2));
    // 7 pixels of 4 bytes give 28, with no padding between rows.
    EXPECT_EQ(view.stride, 28);
}

TEST(ImageView, WritesNeverReachACopyOfItsQImage)
{
    tolv::CImageView view(4, 4);
    view.fill(0xff000000u);
    // Copying a QImage shares its pixel data until one side detaches, so the view's buffer must be
    // separated from the snapshot before the next write, or the snapshot would turn white.
    const QImage snapshot = *view.image();
    view.fill(0xffffffffu);
    view.setPixel(1, 1, 0xff00ff00u);
    EXPECT_EQ(snapshot.pixel(1, 1), 0xff000000u);
    EXPECT_EQ(view.image()->pixel(1, 1), 0xff00ff00u);
}

TEST(ImageView, DrawsAtTheLogicalPointOfItsRatio)
{
    tolv::CImageView view(20, 20);
    view.fill(0xffff0000u);
    view.setDevicePixelRatio(2.0);
    QImage target = viewTestTarget(200, 200);
    {
        // The inner block destroys the painter, which ends painting on the target before its
        // pixels are read.
        QPainter painter(&target);
        view.drawAt(&painter, 100, 50);
    }
    // 20 device pixels at ratio 2 cover 10 logical pixels from (50, 25).
    EXPECT_EQ(target.pixel(50, 25), 0xffff0000u);
    EXPECT_EQ(target.pixel(59, 34), 0xffff0000u);
    EXPECT_EQ(target.pixel(49, 25), 0xffffffffu);
    EXPECT_EQ(target.pixel(60, 25), 0xffffffffu);
    EXPECT_EQ(target.pixel(50, 35), 0xffffffffu);
    // The ratio belongs to the view and takes effect while drawing; the QImage itself keeps ratio
    // 1.
    EXPECT_EQ(view.image()->devicePixelRatio(), 1.0);

    // A null painter is accepted and nothing is drawn.
    view.drawAt(nullptr, 0, 0);
}

TEST(ImageView, DrawRegionCopiesTheSameRectangleInPlace)
{
    tolv::CImageView view(16, 16);
    view.fill(0xff0000ffu);
    view.fillRect(4, 6, 3, 2, 0xff00ff00u);
    QImage target = viewTestTarget(16, 16);
    {
        QPainter painter(&target);
        // The rectangle selects both source and destination, covering columns 4 to 6 and rows 6 to
        // 7. Reading the source from (0, 0) instead would paint blue where green is expected.
        view.drawRegion(&painter, tolv::TRect(4, 6, 3, 2));
    }
    EXPECT_EQ(target.pixel(4, 6), 0xff00ff00u);
    EXPECT_EQ(target.pixel(6, 7), 0xff00ff00u);
    EXPECT_EQ(target.pixel(3, 6), 0xffffffffu);
    EXPECT_EQ(target.pixel(7, 7), 0xffffffffu);
    EXPECT_EQ(target.pixel(4, 8), 0xffffffffu);
}

TEST(ImageView, ABufferThatCannotBeMadeIsNeverDrawnInto)
{
    tolv::CImageView view(4, 4);
    // At 4 bytes a pixel this asks for 40 billion bytes. After the failure callers must expect a
    // null image() while width and height still describe one usable pixel.
    EXPECT_FALSE(view.resize(100000, 100000));
    EXPECT_EQ(view.image(), nullptr);
    EXPECT_EQ(view.width, 1);
    EXPECT_EQ(view.height, 1);
    // Every engine operation stays inside the one fallback pixel.
    view.fill(0xff112233u);
    view.fillRect(0, 0, 50, 50, 0xff445566u);
    // The fill above is clipped to the single pixel and this write falls outside it, so 0xff445566
    // remains.
    view.setPixel(3, 3, 0xffffffffu);
    EXPECT_EQ(view.getPixel(0, 0), 0xff445566u);
    EXPECT_TRUE(view.isUniformValue(0xff445566u));
    QImage target = viewTestTarget(8, 8);
    {
        QPainter painter(&target);
        view.draw(&painter);
        view.drawRect(&painter, 0, 0, 0, 0, 8, 8);
    }
    EXPECT_EQ(target.pixel(0, 0), 0xffffffffu);

    // A zero width is refused in the constructor as well and leaves the same one-pixel state.
    tolv::CImageView refused(0, 5);
    EXPECT_EQ(refused.image(), nullptr);
    EXPECT_EQ(refused.width, 1);

    // The next size that fits brings the QImage back.
    ASSERT_TRUE(view.resize(3, 3));
    ASSERT_NE(view.image(), nullptr);
    EXPECT_EQ(view.width, 3);
}

TEST(UpdateList, KeepsAtMost32AreasAndTheirUnion)
{
    tolv::CImageView screen(4, 4);
    tolv::CImageView other(4, 4);
    tolv::CUpdateList list;
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.firstImage(), nullptr);
    EXPECT_TRUE(list.unionOfRects().isNull());

    list.push(&screen, 10, 20, 5, 5);
    list.push(&other, 2, 30, 4, 10);
    EXPECT_EQ(list.firstImage(), &screen);
    // The areas span columns 2 to 15 and rows 20 to 40, end excluded, hence width 13 and height
    // 20.
    EXPECT_EQ(list.unionOfRects(), tolv::TRect(2, 20, 13, 20));

    // Two areas are already held, so i = 29 fills the last place and i = 30 is dropped. The right
    // edge is then 129 + 1 = 130, giving width 130 - 2 = 128; keeping the dropped area would give
    // 129.
    for (int i = 0; i < 31; ++i)
        list.push(&other, 100 + i, 100, 1, 1);
    EXPECT_EQ(list.count(), 32);
    // The 33rd push was dropped: the union ends at the 30th extra area.
    EXPECT_EQ(list.unionOfRects(), tolv::TRect(2, 20, 128, 81));

    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.firstImage(), nullptr);
}
