/*
 * Checks vector objects through their state rather than through rendering into a target: bounds,
 * positions, copies, previews, and turns and mirroring on a canvas. Each test fills an object with
 * a setter for one kind of content, may adjust its prop fields, then compares rectangles, points
 * or pixels with values worked out by hand. Objects whose size depends on page resolution or page
 * size are first given a document. Rectangles are written as x, y, width, height, and image
 * rectangles hold stored pixels, which can differ from the size displayed on the page.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/manga_document.h"
#include "engine/page/manga_settings.h"
#include "engine/vector/manga_vector.h"

namespace {

using tolv::CMangaVector;
using tolv::TRect;

TEST(VectorObject, ANewObjectHasTheDefaultsAndAOnePixelBound)
{
    const CMangaVector object;
    EXPECT_EQ(object.prop.kind, 0u);
    EXPECT_EQ(object.prop.color, 0xff000000u);
    EXPECT_EQ(object.prop.alpha, 255);
    EXPECT_EQ(object.prop.lineWidth, 1);
    EXPECT_EQ(object.prop.roundRate, 1.0);
    EXPECT_EQ(object.prop.dpi, 600);
    EXPECT_EQ(object.prop.zoomX, 1.0);
    EXPECT_EQ(object.prop.repeatY, 1);
    EXPECT_EQ(object.prop.comicFrame.innerWidth, 18.0);
    EXPECT_EQ(object.prop.comicFrame.outerHeight, 31.0);
    EXPECT_EQ(object.prop.comicFrame.cutSize, 0.3);
    EXPECT_EQ(object.bpp, 0);
    // Bounds have a minimum side of one pixel, so an object with nothing in it still reports 1 x 1
    // at the origin.
    EXPECT_EQ(object.getBounds(), TRect(0, 0, 1, 1));
}

TEST(VectorObject, SettersTruncateAndAFrameRectangleTurnsNegativeSidesAround)
{
    CMangaVector object;
    object.setFrameRect(50, 10, -10, -4, 3.9);
    EXPECT_EQ(object.prop.kind, CMangaVector::kindFrameRect);
    // The negative width and height move the corner back: 50 - 10 = 40 and 10 - 4 = 6, leaving
    // positive sides 10 and 4.
    EXPECT_EQ(object.rect, TRect(40, 6, 10, 4));
    EXPECT_EQ(object.prop.lineWidth, 3);
    object.setEllipse(1.9, -1.9, 5.5, 6.99);
    // Truncation goes towards zero, so -1.9 becomes -1, where rounding down would give -2.
    EXPECT_EQ(object.rect, TRect(1, -1, 5, 6));
    EXPECT_TRUE(object.setPosition(7, 8));
    EXPECT_EQ(object.rect, TRect(7, 8, 5, 6));
    object.setPolygon({{0, 0}, {80, 0}}, false, 1.0);
    // A polygon lies where its points are, so the move is refused. The rectangle still holds what
    // the ellipse left there, which shows that neither the polygon setter nor the refused move
    // touches it.
    EXPECT_FALSE(object.setPosition(3, 3));
    EXPECT_EQ(object.rect, TRect(7, 8, 5, 6));
}

TEST(VectorObject, BoundsFollowTheKind)
{
    // The settings are declared before the document that takes their address, so they are
    // destroyed after it.
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    ASSERT_TRUE(doc.clearToEmpty(1000, 800));
    struct TCase {
        const char* what;
        TRect bounds;
    };
    CMangaVector polygon;
    // Bounds count the pixels of the far points too: x 0 to 80 is 81 columns and y 0 to 40 is 41
    // rows. Smoothing grows this by an eighth of the extent on each side, 10 and 5, giving 101 x
    // 51 from (-10, -5).
    polygon.setPolygon({{0, 0}, {80, 0}, {80, 40}}, false, 1.0);
    CMangaVector rounded;
    rounded.setPolygon({{0, 0}, {80, 0}, {80, 40}}, true, 1.0);
    CMangaVector frame;
    // The line width of 5 does not widen the bounds of a frame polygon, which match those of the
    // plain polygon.
    frame.setFramePolygon({{0, 0}, {80, 0}, {80, 40}}, 5);
    CMangaVector line;
    // Here the width counts in full on every side: x 10 to 20 is 11 columns, plus 4 left and right
    // makes 19, and the single row becomes 9.
    line.setLine({{10, 10}, {20, 10}}, false, 0.5, 4);
    CMangaVector stroke;
    // The end at 20.7 counts as column 20, so 11 columns plus 2 on each side make 15.
    stroke.setStroke({{10, 10, 0.5}, {20.7, 10, 1}}, 2, 0, 1);
    CMangaVector image;
    image.setDocument(&doc);
    tolv::CImageTile<tolv::CImage32> pixels;
    ASSERT_TRUE(pixels.resize(100, 50));
    image.setImage32(pixels, CMangaVector::kindImage);
    image.setPosition(10, 20);
    image.prop.dpi = 300;
    image.prop.zoomX = 0.5;
    // Bounds include the repeats: each tile is 100 wide and 100 high on the page, so three in a
    // row cover 300 x 100.
    image.prop.repeatX = 3;
    CMangaVector comic;
    comic.setDocument(&doc);
    comic.setComicFrame(u"c");
    CMangaVector flat;
    // A side of zero is raised to one pixel while the other side and the corner stay as set.
    flat.setRect(5, 5, 0, 7);
    const std::pair<const CMangaVector*, TCase> cases[] = {
        {&polygon, {"polygon", TRect(0, 0, 81, 41)}},      {&rounded, {"smoothed polygon", TRect(-10, -5, 101, 51)}},
        {&frame, {"frame polygon", TRect(0, 0, 81, 41)}},  {&line, {"line", TRect(6, 6, 19, 9)}},
        {&stroke, {"stroke", TRect(8, 8, 15, 5)}},         {&image, {"image", TRect(10, 20, 300, 100)}},
        {&comic, {"comic frame", TRect(0, 0, 1000, 800)}}, {&flat, {"zero width", TRect(5, 5, 1, 7)}},
    };
    for (const auto& [object, c] : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(object->getBounds(), c.bounds);
    }
    // The displayed size of one repeat: 100 x 2 x 0.5 by 50 x 2.
    EXPECT_EQ(image.displayedWidth(), 100.0);
    EXPECT_EQ(image.displayedHeight(), 100.0);
}

TEST(VectorObject, MovesCarryStrokeValuesAndCopiesAreDeep)
{
    CMangaVector stroke;
    stroke.setStroke({{1, 2, 0.75}}, 2, 0.5, 0);
    // The move shifts x and y; the third value of a stroke point is not a coordinate and must come
    // through unchanged.
    stroke.moveBy(5, -3);
    ASSERT_EQ(stroke.strokePoints.size(), 1u);
    EXPECT_EQ(stroke.strokePoints[0].x, 6.0);
    EXPECT_EQ(stroke.strokePoints[0].y, -1.0);
    EXPECT_EQ(stroke.strokePoints[0].z, 0.75);
    EXPECT_EQ(stroke.prop.strokeFlag, 0);

    CMangaVector image;
    tolv::CImageTile<tolv::CImage1> bits;
    ASSERT_TRUE(bits.resize(3, 3));
    bits.setPixel(2, 2, 1);
    image.setImage1(bits, CMangaVector::kindImage);
    image.textStyle.addLine(u"x");
    CMangaVector copy;
    copy.copyFrom(image, nullptr);
    // Clearing the source pixel after the copy tells a deep copy from shared pixels: the copy must
    // still read 1.
    image.image1.setPixel(2, 2, 0);
    EXPECT_EQ(copy.bpp, 1);
    EXPECT_EQ(copy.image1.getPixel1(2, 2), 1);
    EXPECT_EQ(copy.textStyle.lineCount(), 1);
    EXPECT_EQ(copy.rect, TRect(0, 0, 3, 3));
    EXPECT_GT(copy.memorySize(), 0);
}

TEST(VectorObject, PreviewsFitTheContentIntoFortyPixels)
{
    CMangaVector image;
    tolv::CImageTile<tolv::CImage8> grey;
    ASSERT_TRUE(grey.resize(100, 50));
    image.setImage8(grey, CMangaVector::kindImage);
    // The longer side becomes 40 and the other follows in proportion: 50 x 40 / 100 = 20.
    EXPECT_EQ(image.preview.width, 40);
    EXPECT_EQ(image.preview.height, 20);
    EXPECT_EQ(image.previewMask.width, 40);
    CMangaVector comic;
    // The spread flag is set before the setter, because the preview is checked straight after it
    // and a spread is wider than a single page.
    comic.prop.comicFrame.open = true;
    comic.setComicFrame(u"spread");
    EXPECT_EQ(comic.preview.width, 40);
    EXPECT_EQ(comic.preview.height, 28);
}

TEST(VectorObject, ImagePreviewsAverageWhatTheyReduce)
{
    // 80 x 80 columns alternating red and blue: every preview pixel covers two of each, half way
    // between them. A 4 x 2 image enlarged ten times takes the nearest pixel.
    tolv::CImageTile<tolv::CImage32> stripes;
    ASSERT_TRUE(stripes.resize(80, 80));
    for (int32_t y = 0; y < 80; ++y)
        for (int32_t x = 0; x < 80; ++x)
            stripes.setPixel(x, y, x % 2 ? 0xFF0000FFu : 0xFFFF0000u);
    CMangaVector image;
    image.setImage32(stripes, CMangaVector::kindImage);
    ASSERT_EQ(image.preview.width, 40);
    // Preview column 17 covers source columns 34 and 35, one red and one blue. The mean of 255 and
    // 0 is 127.5, so the tolerance accepts either 127 or 128.
    const uint32_t mixed = image.preview.getPixel(17, 23);
    EXPECT_EQ(mixed >> 24, 0xFFu);
    EXPECT_NEAR(double((mixed >> 16) & 0xFF), 127.5, 0.5);
    EXPECT_EQ((mixed >> 8) & 0xFF, 0u);
    EXPECT_NEAR(double(mixed & 0xFF), 127.5, 0.5);

    tolv::CImageTile<tolv::CImage32> small;
    ASSERT_TRUE(small.resize(4, 2));
    small.setPixel(3, 1, 0xFF00FF00u);
    CMangaVector enlarged;
    enlarged.setImage32(small, CMangaVector::kindImage);
    ASSERT_EQ(enlarged.preview.width, 40);
    // At ten times the size, (35, 15) falls in source pixel (3, 1), the green one, while (29, 15)
    // falls in its neighbour (2, 1), which was never set. A blend across the edge would fail the
    // second check.
    EXPECT_EQ(enlarged.preview.getPixel(35, 15), 0xFF00FF00u);
    EXPECT_EQ(enlarged.preview.getPixel(29, 15), 0u);

    // Greys go into the mask; the preview stays white.
    tolv::CImageTile<tolv::CImage8> grey;
    ASSERT_TRUE(grey.resize(4, 4));
    grey.setPixel(0, 0, 200);
    CMangaVector mask;
    mask.setImage8(grey, CMangaVector::kindImage);
    EXPECT_EQ(mask.previewMask.getPixel(0, 0), 200);
    EXPECT_EQ(mask.previewMask.getPixel(39, 39), 0);
    EXPECT_EQ(mask.preview.getPixel(0, 0), 0xFFFFFFFFu);
}

TEST(VectorObject, ShapePreviewsKeepAMarginOnATransparentGround)
{
    // An 80 x 40 rectangle: preview 40 x 20 of the bounds grown by 10 and 5 on each side, a
    // scale of 0.4: the rectangle covers x 4 .. 36, y 2 .. 18.
    CMangaVector rect;
    rect.prop.color = 0xFF3366CCu;
    rect.setRect(0, 0, 80, 40);
    // Colour and rectangle are in place before the preview is sized and drawn. Preview x 20 maps
    // back to 20 / 0.4 - 10 = 40, the middle of the rectangle.
    rect.updateThumbnailSize();
    rect.renderThumbnail();
    ASSERT_EQ(rect.preview.width, 40);
    ASSERT_EQ(rect.preview.height, 20);
    EXPECT_EQ(rect.preview.getPixel(20, 10), 0xFF3366CCu);
    EXPECT_EQ(rect.preview.getPixel(5, 3), 0xFF3366CCu);
    EXPECT_EQ(rect.preview.getPixel(2, 10), 0u);
    EXPECT_EQ(rect.preview.getPixel(20, 0), 0u);
    EXPECT_EQ(rect.preview.getPixel(38, 19), 0u);
}

TEST(VectorObject, SceneCopiesAreDeep)
{
    tolv::CMangaVector object;
    object.setScene3D(u"3D");
    int32_t index = -1;
    tolv::CMangaObject3D* box = object.scene->addObject(index);
    box->setBox(10, 20, 30);
    box->name = u"Box1";
    object.scene->boxCounter = 4;
    object.camera3D.distance = 250;
    object.camera3D.culling = 1;
    tolv::CMangaVector copy;
    copy.copyFrom(object, nullptr);
    EXPECT_EQ(copy.camera3D.distance, 250.0);
    EXPECT_EQ(copy.camera3D.culling, 1);
    ASSERT_NE(copy.scene, nullptr);
    // The scene is held by pointer, so the copy needs a scene of its own; a shared one would pass
    // the content checks below.
    ASSERT_NE(copy.scene.get(), object.scene.get());
    ASSERT_EQ(copy.scene->objectCount(), 1);
    EXPECT_EQ(copy.scene->objectAt(0)->name, u"Box1");
    EXPECT_EQ(copy.scene->objectAt(0)->vertices.size(), 8u);
    EXPECT_EQ(copy.scene->boxCounter, 4);
    EXPECT_EQ(copy.rect, tolv::TRect(0, 0, 640, 480));
    // A copy of an object without a scene drops it.
    tolv::CMangaVector plain;
    copy.copyFrom(plain, nullptr);
    EXPECT_EQ(copy.scene, nullptr);
    // A full scene adds nothing more.
    tolv::CMangaScene3D scene;
    for (int32_t i = 0; i < tolv::CMangaScene3D::maxObjects; ++i)
        ASSERT_NE(scene.addObject(index), nullptr);
    // Once maxObjects have been added the result is null, so callers have to test it before use.
    EXPECT_EQ(scene.addObject(index), nullptr);
}

TEST(VectorObject, CanvasTurnsUseTheDisplayedSizeAndTurnImageContent)
{
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    ASSERT_TRUE(doc.clearToEmpty(1000, 800));
    CMangaVector box;
    box.setDocument(&doc);
    box.setRect(100, 50, 200, 100);
    box.rotateRight(1000, 800);
    // The arguments are the canvas size before the turn. The old bottom edge sets the new x, 800 -
    // (50 + 100) = 650, the old x becomes y, and the sides swap.
    EXPECT_EQ(box.rect, TRect(650, 100, 100, 200));
    box.setRect(100, 50, 200, 100);
    box.rotateLeft(1000, 800);
    // To the left, the old y becomes x and the old right edge sets y: 1000 - (100 + 200) = 700.
    EXPECT_EQ(box.rect, TRect(50, 700, 100, 200));

    // 100 x 50 pixels at 300 dpi in a 600-dpi page, half as wide: one repeat shows 100 x 100.
    CMangaVector image;
    image.setDocument(&doc);
    tolv::CImageTile<tolv::CImage8> grey;
    ASSERT_TRUE(grey.resize(100, 50));
    grey.setPixel(0, 0, 9);
    image.setImage8(grey, CMangaVector::kindImage);
    image.setPosition(10, 20);
    image.prop.dpi = 300;
    image.prop.zoomX = 0.5;
    image.prop.repeatX = 3;
    image.mirror(1000, 800);
    // Mirroring uses the displayed width of one repeat, not all three: 1000 - (10 + 100) = 890.
    // The rectangle keeps its 100 x 50 stored pixels.
    EXPECT_EQ(image.rect, TRect(890, 20, 100, 50));
    EXPECT_EQ(image.image8.getPixel8(99, 0), 9);
    EXPECT_EQ(image.image8.getPixel8(0, 0), 0);
    image.rotateRight(1000, 800);
    // Across 800 rows: 800 - (20 + 100) = 680; the pixels turn with the object.
    EXPECT_EQ(image.rect, TRect(680, 890, 50, 100));
    EXPECT_EQ(image.image8.width(), 50);
    // The marked pixel went from (0, 0) to (99, 0) in the mirror; the right turn takes (x, y) to
    // (49 - y, x), hence (49, 99).
    EXPECT_EQ(image.image8.getPixel8(49, 99), 9);
}

} // namespace
