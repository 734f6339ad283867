/*
 * Queues two solid-coloured images on the view's present list, lets the canvas paint them through
 * a QPainter onto a green target, and checks single pixels to see which image each rectangle took
 * its colour from.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "engine/image/image_view.h"
#include "engine/tool/manga_canvas.h"
#include "engine/view/manga_view.h"

namespace {

void fillCanvasPresentImage(tolv::CImageView& image, uint32_t colour)
{
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x)
            *image.pixelPtr(x, y) = colour;
}

} // namespace

TEST(CanvasPresent, EachPendingEntryComesFromItsOwnImage)
{
    tolv::CMangaCanvas canvas;
    tolv::CImageView first(8, 8);
    tolv::CImageView second(8, 8);
    fillCanvasPresentImage(first, 0xFFFF0000u);
    fillCanvasPresentImage(second, 0xFF0000FFu);
    canvas.view->presentList.push_back({&first, 0, 0, 2, 2});
    canvas.view->presentList.push_back({&second, 4, 4, 2, 2});
    QImage target(8, 8, QImage::Format_ARGB32);
    target.fill(0xFF00FF00u);
    {
        // The inner scope ends the painter before the target's pixels are read.
        QPainter painter(&target);
        canvas.redud(&painter, nullptr);
    }
    EXPECT_EQ(target.pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(target.pixel(5, 5), 0xFF0000FFu);
    // Between the two rectangles nothing was copied.
    EXPECT_EQ(target.pixel(3, 3), 0xFF00FF00u);
    // Painting uses up the queue, so a second call would not copy the same entries again.
    EXPECT_TRUE(canvas.view->presentList.empty());
}
