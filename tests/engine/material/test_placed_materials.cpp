/*
 * Drives the materials placed on a manga layer through drawing, editing, geometry and colour
 * queries, and compares pixels and numbers with values worked out by hand. Small builders make
 * placements and pictures, which the tests add to a CMangaLayerMaterials holding a list, a tiled
 * layer image and that image's reduced levels. Adding with a last argument of false changes the
 * list alone, so such tests call render, or an operation that redraws, before they read the layer
 * image. Picture materials carry their own tiles and levels, from which they are drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/material/manga_layer_materials.h"
#include "engine/material/material_draw.h"

namespace {

using MaterialTile = tolv::CImageTile<tolv::CImage32>;

// Fills only the frame's fields and leaves the rest at their defaults. It does not decide the kind
// of frame: that is the second argument of addMaterial. The right and bottom sides are exclusive,
// so x1 = 100 makes column 99 the last one drawn.
tolv::TMaterialPlacement materialRectPlacement(double x0, double y0, double x1, double y1, int32_t width,
                                               uint32_t colour)
{
    tolv::TMaterialPlacement p;
    p.x0 = x0;
    p.y0 = y0;
    p.x1 = x1;
    p.y1 = y1;
    p.width = width;
    p.colour = colour;
    return p;
}

// The position is the picture's centre, not its corner, and the angle is in radians.
tolv::TMaterialPlacement materialImagePlacement(double x, double y, double scaleX = 1, double scaleY = 1,
                                                double angle = 0)
{
    tolv::TMaterialPlacement p;
    p.x = x;
    p.y = y;
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    p.angle = angle;
    return p;
}

// A picture of one colour.
tolv::CImage32 materialPicture(int32_t w, int32_t h, uint32_t colour)
{
    tolv::CImage32 picture(w, h);
    picture.fillRect(0, 0, w, h, colour);
    return picture;
}

// A picture whose pixel (x, y) is 0xff000000 | (y << 8) | x, all different and opaque.
tolv::CImage32 materialNumberedPicture(int32_t w, int32_t h)
{
    // The values differ only while w is at most 256: x = 256 in row 0 would give the same number
    // as x = 0 in row 1.
    tolv::CImage32 picture(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            *picture.pixelPtr(x, y) = 0xff000000u | uint32_t(y << 8) | uint32_t(x);
    return picture;
}

TEST(PlacedMaterials, RectangleFrameIsABandInsideTheEdges)
{
    tolv::CMangaLayerMaterials materials;
    materials.resizeImage(128, 128);
    // The first flag chooses a rectangle (true) or a polygon (false), the second asks for a render
    // at once. The layer was sized beforehand so that there is an image to draw into.
    ASSERT_NE(materials.addMaterial(materialRectPlacement(0, 0, 100, 100, 4, 0xff123456u), true, true), nullptr);
    const MaterialTile& image = materials.image;
    // Columns and rows 0..3 and 96..99 are the line; 4..95 inside and 100.. outside stay clear.
    for (int32_t x : {0, 3, 96, 99}) {
        EXPECT_EQ(image.getPixel32(x, 50), 0xff123456u) << x;
        EXPECT_EQ(image.getPixel32(50, x), 0xff123456u) << x;
    }
    for (int32_t x : {4, 50, 95, 100, 127}) {
        EXPECT_EQ(image.getPixel32(x, 50), 0u) << x;
        EXPECT_EQ(image.getPixel32(50, x), 0u) << x;
    }
    // The display levels follow the rendered image: a 2 x 2 block of the line is the line.
    ASSERT_NE(materials.pyramid.levelAt(1), nullptr);
    // Pixel (0, 25) of level 1 stands for columns 0 and 1 of rows 50 and 51, all line. Pixel (25,
    // 25) stands for columns and rows 50 and 51, all clear.
    EXPECT_EQ(materials.pyramid.levelAt(1)->getPixel32(0, 25), 0xff123456u);
    EXPECT_EQ(materials.pyramid.levelAt(1)->getPixel32(25, 25), 0u);

    // A polygon frame is drawn the same way inside its outline.
    tolv::CMangaLayerMaterials polygon;
    // The rectangle's sides stay 0 here, because a polygon frame takes its shape from points.
    polygon.resizeImage(64, 64);
    tolv::TMaterialPlacement p = materialRectPlacement(0, 0, 0, 0, 2, 0xff00ff00u);
    p.points = {{10, 10}, {30, 10}, {30, 30}, {10, 30}};
    ASSERT_NE(polygon.addMaterial(p, false, true), nullptr);
    EXPECT_EQ(polygon.list.at(0)->type, tolv::CMangaMaterial::typePolygonFrame);
    EXPECT_EQ(polygon.image.getPixel32(10, 20), 0xff00ff00u);
    EXPECT_EQ(polygon.image.getPixel32(11, 20), 0xff00ff00u);
    EXPECT_EQ(polygon.image.getPixel32(12, 20), 0u);
    // The right side at 30 is exclusive as for rectangles, so its two-pixel line is columns 28 and
    // 29.
    EXPECT_EQ(polygon.image.getPixel32(29, 20), 0xff00ff00u);
    EXPECT_EQ(polygon.image.getPixel32(30, 20), 0u);
    EXPECT_EQ(polygon.image.getPixel32(9, 20), 0u);
}

TEST(PlacedMaterials, LaterMaterialsAreDrawnOnTopAndClearEmptiesTheImage)
{
    tolv::CMangaLayerMaterials materials;
    materials.resizeImage(64, 64);
    // A line of 10 on a 20 x 20 frame leaves no hole, so this is a solid red block. The blue frame
    // covers 5..14 on its near sides, which puts (7, 7) in both and (2, 2) in red alone.
    materials.addMaterial(materialRectPlacement(0, 0, 20, 20, 10, 0xffff0000u), true, false);
    materials.addMaterial(materialRectPlacement(5, 5, 40, 40, 10, 0xff0000ffu), true, false);
    // Not rendered yet: a reader adds many and renders once.
    EXPECT_FALSE(materials.image.hasContent());
    EXPECT_TRUE(materials.render());
    EXPECT_EQ(materials.image.getPixel32(7, 7), 0xff0000ffu);
    EXPECT_EQ(materials.image.getPixel32(2, 2), 0xffff0000u);

    // Inserted at 0, a material goes below the others.
    materials.insertMaterial(0, materialRectPlacement(6, 6, 30, 30, 10, 0xff00ff00u), true, true);
    // Green covers 6..15 and 20..29, so blue still hides it at (7, 7). At (25, 25) it shows
    // through the hole of the blue frame, which spans 15..29.
    EXPECT_EQ(materials.image.getPixel32(7, 7), 0xff0000ffu);
    EXPECT_EQ(materials.image.getPixel32(25, 25), 0xff00ff00u);

    // Clearing drops the materials, their selection and the drawn pixels, but the layer keeps its
    // size.
    materials.clear();
    EXPECT_FALSE(materials.hasMaterials());
    EXPECT_EQ(materials.list.countSelected(), 0);
    EXPECT_FALSE(materials.image.hasContent());
    EXPECT_EQ(materials.image.width(), 64);
}

TEST(PlacedMaterials, InsertingKeepsOneSelectedCurrentMaterialAndRefusesThe1025th)
{
    tolv::CMangaLayerMaterials materials;
    for (int32_t i = 0; i < 3; ++i)
        materials.addMaterial(materialRectPlacement(i, 0, 10, 10, 1, 0xff000000u), true, false);
    // The distinct x0 values tell the materials apart: the one with x0 = 0 must move up to index
    // 1. The new material becomes the current one and the only one selected.
    tolv::CMangaMaterial* first = materials.insertMaterial(0, materialRectPlacement(7, 7, 9, 9, 1, 0), true, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(materials.list.at(0), first);
    EXPECT_EQ(materials.list.at(1)->placement.x0, 0.0);
    EXPECT_EQ(materials.list.currentIndex(), 0);
    EXPECT_EQ(materials.list.countSelected(), 1);
    EXPECT_TRUE(materials.list.isSelected(0));
    // The flags are a list parallel to the materials, so every insertion has to grow both or the
    // selection would belong to the wrong entries.
    EXPECT_EQ(materials.list.flags.count(), 4);

    // Four materials exist already, so 1020 more are accepted before canAddMaterial turns false.
    while (materials.canAddMaterial())
        ASSERT_NE(materials.addMaterial(tolv::TMaterialPlacement(), false, false), nullptr);
    EXPECT_EQ(materials.list.count(), 1024);
    // A refused insertion returns null and must leave both lists as they were, even at index 0,
    // where it would otherwise shift every entry.
    EXPECT_EQ(materials.addMaterial(tolv::TMaterialPlacement(), true, false), nullptr);
    EXPECT_EQ(materials.insertImageMaterial(0, materialPicture(2, 2, 0xffffffffu), tolv::TMaterialPlacement(), true),
              nullptr);
    EXPECT_EQ(materials.list.count(), 1024);
    EXPECT_EQ(materials.list.flags.count(), 1024);
    // The pointer taken before the list grew is still the one stored, so a material keeps its
    // address while others are added.
    EXPECT_EQ(materials.list.at(0), first);
}

TEST(PlacedMaterials, PictureIsCopiedSparselyWithItsLevels)
{
    // At 300 pixels the picture spans three tile columns, and the two pixels set below both fall
    // in the first.
    tolv::CImage32 picture(300, 10);
    picture.fillRect(0, 0, 300, 10, 0);
    *picture.pixelPtr(3, 4) = 0x80ff0000u;
    *picture.pixelPtr(4, 4) = 0xff00ff00u;
    tolv::CMangaLayerMaterials materials;
    const tolv::TMaterialPlacement placement = materialImagePlacement(50, 60, 1, 1, 0);
    tolv::CMangaMaterial* material = materials.addImageMaterial(picture, placement, false);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->type, tolv::CMangaMaterial::typeImage);
    EXPECT_EQ(material->placement.x, 50.0);
    EXPECT_EQ(material->image.width(), 300);
    EXPECT_EQ(material->image.height(), 10);
    // The pixel comes back bit for bit: its red of 0xff has not been multiplied by the alpha of
    // 0x80.
    EXPECT_EQ(material->image.getPixel32(3, 4), 0x80ff0000u);
    EXPECT_EQ(material->image.getPixel32(4, 4), 0xff00ff00u);
    EXPECT_EQ(material->image.getPixel32(5, 4), 0u);
    // Only the tile holding the two pixels exists.
    EXPECT_EQ(material->image.allocatedTileCount(), 1);
    ASSERT_NE(material->pyramid.levelAt(1), nullptr);
    EXPECT_EQ(material->pyramid.levelAt(1)->width(), 150);
    EXPECT_EQ(material->pyramid.levelAt(1)->height(), 6);
    EXPECT_TRUE(material->pyramid.levelAt(1)->hasContent());

    // From a tiled picture: the same pixels.
    tolv::CMangaMaterial* tiled = materials.addTiledImageMaterial(material->image, placement, false);
    // The source was the image of a material already in this list, so it had to stay readable
    // while the second one was added.
    ASSERT_NE(tiled, nullptr);
    EXPECT_EQ(tiled->image.width(), 300);
    EXPECT_EQ(tiled->image.getPixel32(3, 4), 0x80ff0000u);
    EXPECT_EQ(tiled->image.getPixel32(4, 4), 0xff00ff00u);
    EXPECT_EQ(tiled->image.allocatedTileCount(), 1);
    EXPECT_EQ(materials.list.count(), 2);
}

TEST(PlacedMaterials, UntransformedPictureLandsAtTheFlooredCentreLessItsHalfSize)
{
    tolv::CMangaLayerMaterials materials;
    materials.resizeImage(64, 64);
    // Centre (10.7, 20.2) floors to (10, 20); a 3 x 3 picture starts 1 pixel up and left.
    materials.addImageMaterial(materialNumberedPicture(3, 3), materialImagePlacement(10.7, 20.2), true);
    EXPECT_EQ(materials.image.getPixel32(9, 19), 0xff000000u);
    EXPECT_EQ(materials.image.getPixel32(11, 21), 0xff000202u);
    EXPECT_EQ(materials.image.getPixel32(10, 21), 0xff000201u);
    EXPECT_EQ(materials.image.getPixel32(8, 19), 0u);
    EXPECT_EQ(materials.image.getPixel32(12, 21), 0u);
    EXPECT_EQ(materials.image.getPixel32(9, 22), 0u);

    // A 4 x 2 picture at (-0.5, 0): floor gives -1, so it starts at (-3, -1), clipped.
    tolv::CMangaLayerMaterials edge;
    edge.resizeImage(8, 8);
    edge.addImageMaterial(materialNumberedPicture(4, 2), materialImagePlacement(-0.5, 0), true);
    // Picture pixel (3, 1) lands here, since -3 + 3 = 0 and -1 + 1 = 0. Rounding -0.5 toward zero
    // instead would start the picture at -2 and show column 2.
    EXPECT_EQ(edge.image.getPixel32(0, 0), 0xff000103u);
    EXPECT_EQ(edge.image.getPixel32(1, 0), 0u);
    EXPECT_EQ(edge.image.getPixel32(0, 1), 0u);
}

TEST(PlacedMaterials, LevelForScale)
{
    struct Case {
        double scale;
        int32_t level;
        double factor;
    };
    // The level chosen is the smallest one whose factor is still at least the scale, so drawing
    // shrinks it and does not enlarge it. For 0.01, 1/64 is large enough and 1/128 is not, hence
    // level 6. Level 7 is the last, and zero, negative and NaN scales end there too.
    const Case cases[] = {
        {2.0, 0, 1.0},
        {1.0, 0, 1.0},
        {0.51, 0, 1.0},
        {0.5, 1, 0.5},
        {0.3, 1, 0.5},
        {0.25, 2, 0.25},
        {0.2, 2, 0.25},
        {0.01, 6, 1.0 / 64},
        {0.0, 7, 1.0 / 128},
        {-1.0, 7, 1.0 / 128},
        {std::nan(""), 7, 1.0 / 128},
    };
    for (const Case& c : cases) {
        double factor = 0;
        EXPECT_EQ(tolv::materialLevelForScale(c.scale, factor), c.level) << c.scale;
        // The call above wrote the factor. Powers of two are exact in a double, so plain equality
        // is enough.
        EXPECT_EQ(factor, c.factor) << c.scale;
    }
}

// Level 0 red, level 1 made green: the colour drawn tells which level was sampled.
void materialMarkLevels(tolv::CMangaMaterial& material)
{
    // A fatal assertion needs a void function and leaves only this helper, so the calling test
    // would carry on.
    ASSERT_NE(material.pyramid.levelAt(1), nullptr);
    material.pyramid.levelAt(1)->fillAllTiles(0xff00ff00u);
}

TEST(PlacedMaterials, ReducedPicturesAreSampledFromTheMatchingLevel)
{
    struct Case {
        double scale;
        double angle;
        uint32_t centre;
    };
    // 0.3 draws level 1 at 0.6; 1.0 turned by 0.1 and 0.6 draw level 0.
    const Case cases[] = {{0.3, 0, 0xff00ff00u}, {1.0, 0.1, 0xffff0000u}, {0.6, 0, 0xffff0000u}};
    for (const Case& c : cases) {
        tolv::CMangaLayerMaterials materials;
        materials.resizeImage(256, 256);
        tolv::CMangaMaterial* material = materials.addImageMaterial(
            materialPicture(128, 128, 0xffff0000u), materialImagePlacement(100, 100, c.scale, c.scale, c.angle), false);
        ASSERT_NE(material, nullptr);
        // The material was added without a render, so the recoloured level is in place before
        // anything is drawn from it.
        materialMarkLevels(*material);
        materials.render();
        EXPECT_EQ(materials.image.getPixel32(100, 100), c.centre) << c.scale;
    }

    // A missing level draws nothing.
    tolv::CMangaLayerMaterials materials;
    materials.resizeImage(256, 256);
    tolv::CMangaMaterial* material = materials.addImageMaterial(materialPicture(128, 128, 0xffff0000u),
                                                                materialImagePlacement(100, 100, 0.3, 0.3), false);
    material->pyramid.freeLevels();
    // Level 0 is still present and red, yet it is not used in place of the freed level 1.
    materials.render();
    EXPECT_FALSE(materials.image.hasContent());
}

TEST(PlacedMaterials, GeometryOfPicturesAndFrames)
{
    tolv::CMangaLayerMaterials materials;
    tolv::CMangaMaterial* picture =
        materials.addImageMaterial(materialPicture(4, 2, 0xffffffffu), materialImagePlacement(10, 20, 2, 3), false);
    ASSERT_NE(picture, nullptr);
    tolv::TPoint2 corners[4];
    picture->corners(corners);
    // Half the scaled size is 4 * 2 / 2 = 4 across and 2 * 3 / 2 = 3 down, taken from the centre
    // (10, 20). Corners run clockwise from the top left.
    const tolv::TPoint2 expected[4] = {{6, 17}, {14, 17}, {14, 23}, {6, 23}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(corners[i].x, expected[i].x) << i;
        EXPECT_EQ(corners[i].y, expected[i].y) << i;
    }
    const tolv::TPointList handles = picture->handlePoints();
    // Handles follow the same direction but alternate corners with side midpoints, so even indices
    // are corners and odd ones are midpoints.
    const tolv::TPoint2 expectedHandles[8] = {{6, 17},  {10, 17}, {14, 17}, {14, 20},
                                              {14, 23}, {10, 23}, {6, 23},  {6, 20}};
    ASSERT_EQ(handles.size(), 8u);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(handles[i].x, expectedHandles[i].x) << i;
        EXPECT_EQ(handles[i].y, expectedHandles[i].y) << i;
    }
    // On a tie for the largest y the earlier corner (bottom-right) wins.
    EXPECT_EQ(picture->bottomPoint().x, 14.0);
    EXPECT_EQ(picture->center().x, 10.0);
    EXPECT_EQ(picture->center().y, 20.0);
    double fx = 0;
    double fy = 0;
    // The result is the whole scale, not a change to the present one: the point is 4 and 3 from
    // the centre, divided by the unscaled half sizes 2 and 1. Asking at an existing corner
    // therefore returns the scale already set.
    picture->stretchFactors(14, 17, fx, fy);
    EXPECT_EQ(fx, 2.0);
    EXPECT_EQ(fy, 3.0);

    // Turned a quarter: the top-left corner (-4, -3) from the centre goes to (3, -4).
    picture->placement.angle = M_PI / 2;
    picture->corners(corners);
    EXPECT_NEAR(corners[0].x, 13.0, 1e-9);
    EXPECT_NEAR(corners[0].y, 16.0, 1e-9);
    // The two right-hand corners (4, -3) and (4, 3) turn to (3, 4) and (-3, 4), both at y = 24.
    // Rounding in the sine and cosine may decide which one wins, so x is not checked.
    EXPECT_NEAR(picture->bottomPoint().y, 24.0, 1e-9);

    tolv::CMangaMaterial* rect = materials.addMaterial(materialRectPlacement(0, 0, 8, 10, 1, 0), true, false);
    const tolv::TPointList rectHandles = rect->handlePoints();
    ASSERT_EQ(rectHandles.size(), 8u);
    EXPECT_EQ(rectHandles[1].x, 4.0);
    EXPECT_EQ(rectHandles[3].y, 5.0);
    EXPECT_EQ(rectHandles[6].x, 0.0);
    EXPECT_EQ(rectHandles[6].y, 10.0);
    EXPECT_EQ(rect->bottomPoint().x, 8.0);
    EXPECT_EQ(rect->center().x, 4.0);
    // A frame has no picture: stretching leaves the scale.
    rect->stretchFactors(30, 30, fx, fy);
    // Both variables still held 2 and 3 from the picture, so the call has to write 1 into them and
    // not merely return early.
    EXPECT_EQ(fx, 1.0);
    EXPECT_EQ(fy, 1.0);

    tolv::TMaterialPlacement p;
    p.points = {{0, 0}, {6, 3}, {0, 3}};
    tolv::CMangaMaterial* polygon = materials.addMaterial(p, false, false);
    EXPECT_TRUE(polygon->handlePoints().empty());
    // The points (6, 3) and (0, 3) tie for the largest y, and the earlier one is taken here too.
    // The centre is the mean of the vertices: (0 + 6 + 0) / 3 = 2 and (0 + 3 + 3) / 3 = 2.
    EXPECT_EQ(polygon->bottomPoint().x, 6.0);
    EXPECT_EQ(polygon->center().x, 2.0);
    EXPECT_EQ(polygon->center().y, 2.0);
    // With no points left there is no mean to take, so the queries fall back to 0 and nothing is
    // hit.
    polygon->placement.points.clear();
    EXPECT_EQ(polygon->center().x, 0.0);
    EXPECT_EQ(polygon->bottomPoint().y, 0.0);
    EXPECT_FALSE(polygon->hitTest(0, 0));
}

TEST(PlacedMaterials, NormalizeOrdersRectanglesAndRoundsHalvesAwayFromZero)
{
    tolv::CMangaMaterial rect;
    rect.type = tolv::CMangaMaterial::typeRectFrame;
    rect.setRect(50, 60, 10, 20, 3);
    rect.normalize();
    EXPECT_EQ(rect.placement.x0, 10.0);
    EXPECT_EQ(rect.placement.y0, 20.0);
    EXPECT_EQ(rect.placement.x1, 50.0);
    EXPECT_EQ(rect.placement.y1, 60.0);
    EXPECT_EQ(rect.placement.width, 3);
    // The x pair rounds to 3 and 0 and is then swapped. The y pair rounds to -3 and -1 and is in
    // order already; adding a half and flooring would give -2 for -2.5.
    rect.setRect(2.5, -2.5, 0.4, -0.6, 3);
    rect.normalize();
    EXPECT_EQ(rect.placement.x0, 0.0);
    EXPECT_EQ(rect.placement.x1, 3.0);
    EXPECT_EQ(rect.placement.y0, -3.0);
    EXPECT_EQ(rect.placement.y1, -1.0);

    tolv::CMangaMaterial polygon;
    polygon.type = tolv::CMangaMaterial::typePolygonFrame;
    // Polygon points are rounded one by one and keep their order, because swapping coordinates
    // would change the shape.
    polygon.setPolygon({{2.5, -2.5}, {1.49, -1.5}}, 2);
    polygon.normalize();
    EXPECT_EQ(polygon.placement.points[0].x, 3.0);
    EXPECT_EQ(polygon.placement.points[0].y, -3.0);
    EXPECT_EQ(polygon.placement.points[1].x, 1.0);
    EXPECT_EQ(polygon.placement.points[1].y, -2.0);

    tolv::CMangaMaterial picture;
    picture.setImagePlacement(2.5, 3.5, 1.5, 1, 0);
    // These sides are reversed and fractional on purpose: for a picture normalize neither swaps
    // nor rounds them, and the centre keeps its 2.5.
    picture.setRect(9.5, 0, 1.5, 0, 1);
    picture.normalize();
    EXPECT_EQ(picture.placement.x, 2.5);
    EXPECT_EQ(picture.placement.x0, 9.5);
    EXPECT_FALSE(picture.isUntransformed());
}

TEST(PlacedMaterials, HitTestFindsTheUppermostMaterial)
{
    tolv::CMangaLayerMaterials materials;
    materials.addMaterial(materialRectPlacement(0, 0, 100, 100, 1, 0), true, false);
    materials.addMaterial(materialRectPlacement(50, 50, 150, 150, 1, 0), true, false);
    struct Case {
        int32_t x;
        int32_t y;
        int32_t index;
    };
    // The point (25, 25) is far from the one-pixel line and the frames have colour 0, so a hit
    // depends on the area of a frame and not on what it draws. At (75, 75) both frames contain the
    // point and the higher index wins.
    const Case cases[] = {{75, 75, 1}, {25, 25, 0}, {120, 60, 1}, {200, 200, -1}, {-1, 50, -1}};
    for (const Case& c : cases) {
        // Starts from a value no case expects, which shows that a miss writes -1 and does not
        // leave the variable alone.
        int32_t index = 99;
        EXPECT_EQ(materials.hitTest(c.x, c.y, index), c.index >= 0) << c.x << ", " << c.y;
        EXPECT_EQ(index, c.index) << c.x << ", " << c.y;
    }
}

TEST(PlacedMaterials, PickColorLooksThroughTransparentPixels)
{
    tolv::CMangaLayerMaterials materials;
    int32_t index = 99;
    EXPECT_EQ(materials.pickColor(10, 10, index), 0u);
    EXPECT_EQ(index, -1);

    // Both pictures have alpha 0 but different colour bits, so the value returned tells which of
    // them it came from.
    materials.addImageMaterial(materialPicture(4, 4, 0x00000011u), materialImagePlacement(10, 10), false);
    materials.addImageMaterial(materialPicture(4, 4, 0x0000ff00u), materialImagePlacement(10, 10), false);
    // Nothing opaque: the bottom material's transparent value.
    EXPECT_EQ(materials.pickColor(10, 10, index), 0x00000011u);
    EXPECT_EQ(index, -1);

    materials.addImageMaterial(materialPicture(4, 4, 0xffff0000u), materialImagePlacement(10, 10), false);
    materials.list.move(0, 2);
    EXPECT_EQ(materials.pickColor(10, 10, index), 0xffff0000u);
    // The red picture now lies at the bottom with the two transparent ones above it, so the search
    // has to pass through both to reach it.
    EXPECT_EQ(index, 0);
    // (10, 10) is picture pixel (2, 2); 8 is 2 left of the centre: column 0; 12 is off the picture.
    EXPECT_EQ(materials.pickColor(8, 8, index), 0xffff0000u);
    // The picture covers 8..11, so at 12 there is no pixel at all and the result is 0, not a
    // transparent colour from the bottom material.
    EXPECT_EQ(materials.pickColor(12, 10, index), 0u);
    EXPECT_EQ(index, -1);
}

TEST(PlacedMaterials, PickColorInvertsScaleAfterTurn)
{
    // An 8 x 2 picture twice as wide, turned a quarter about (50, 50): picture point (X, Y) from
    // the centre lies at (50 - Y, 50 + 2 X). Layer point (50, 56) is X = 3, Y = 0: pixel (7, 1).
    tolv::CImage32 picture = materialNumberedPicture(8, 2);
    tolv::CMangaMaterial material;
    ASSERT_TRUE(material.image.setFromImage(picture));
    material.setImagePlacement(50, 50, 2, 1, M_PI / 2);
    // The turn must be undone before dividing by the scale. Dividing the offset (0, 6) by (2, 1)
    // first would leave 6 to become X, which lies off the picture.
    EXPECT_EQ(material.pickColor(50, 56), 0xff000107u);
    // An offset of -8 is X = -4, the first column. Below, an offset of 9 is X = 4.5, just past the
    // last column.
    EXPECT_EQ(material.pickColor(50, 42), 0xff000100u);
    EXPECT_EQ(material.pickColor(50, 59), 0u);

    // Outside data may carry any numbers: nothing is read off the picture.
    const double nan = std::nan("");
    const double huge = 1e300;
    // A scale of 0 means dividing by 0, and 1 / 1e-300 gives about 1e300. Converting such a
    // result, an infinity or a NaN to an integer is undefined in C++, so the range has to be
    // tested while the value is still a double.
    const tolv::TMaterialPlacement odd[] = {
        materialImagePlacement(50, 50, 0, 1),
        materialImagePlacement(50, 50, 1, 0),
        materialImagePlacement(nan, 50),
        materialImagePlacement(50, 50, nan, 1),
        materialImagePlacement(huge, -huge),
        materialImagePlacement(50, 50, 1e-300, 1e-300),
        materialImagePlacement(50, 50, 1, 1, std::numeric_limits<double>::infinity()),
    };
    for (const tolv::TMaterialPlacement& p : odd) {
        // Only the placement is replaced, so the same valid picture is behind each case and a 0
        // can come only from the numbers.
        material.placement = p;
        EXPECT_EQ(material.pickColor(51, 51), 0u);
    }
}

TEST(PlacedMaterials, OutOfRangePlacementsDrawNothingAndDoNotCrash)
{
    const double nan = std::nan("");
    const double huge = 1e300;
    const tolv::TMaterialPlacement odd[] = {
        materialImagePlacement(huge, huge),       materialImagePlacement(-huge, 5),
        materialImagePlacement(nan, nan),         materialImagePlacement(5, 5, nan, 1),
        materialImagePlacement(5, 5, huge, huge), materialImagePlacement(5, 5, 1, 1, nan),
    };
    for (const tolv::TMaterialPlacement& p : odd) {
        tolv::CMangaLayerMaterials materials;
        materials.resizeImage(16, 16);
        // Rendering at once sends the odd placement through the drawing code. The calls after it
        // cover preview, hit test, colour pick and scaling, whose results are mostly left
        // unchecked because returning normally is the point.
        materials.addImageMaterial(materialPicture(4, 4, 0xffffffffu), p, true);
        materials.renderPreview(1.0);
        materials.renderPreview(0.3);
        int32_t index = 0;
        materials.hitTest(5, 5, index);
        materials.pickColor(5, 5, index);
        materials.scaleAll(nan, huge);
        // A NaN factor gives the smallest side, 1, and a huge one is cut to the largest, 32760,
        // before either becomes an integer size.
        EXPECT_EQ(materials.image.width(), 1);
        EXPECT_EQ(materials.image.height(), 32760);
    }

    // The widths are the two ends of int32_t, where 10 - INT32_MIN, for one, does not fit in 32
    // bits. Code that insets a frame by its width has to clamp or widen first.
    const tolv::TMaterialPlacement frames[] = {
        materialRectPlacement(nan, 0, 10, 10, 2, 0xff000000u),
        materialRectPlacement(-huge, -huge, huge, huge, 2, 0xff000000u),
        materialRectPlacement(0, 0, 10, 10, INT32_MAX, 0xff000000u),
        materialRectPlacement(0, 0, 10, 10, INT32_MIN, 0xff000000u),
    };
    for (const tolv::TMaterialPlacement& p : frames) {
        tolv::CMangaLayerMaterials materials;
        materials.resizeImage(16, 16);
        materials.addMaterial(p, true, true);
        // The same numbers are used again as a triangle, so the polygon path meets them both as
        // vertices and as the line width.
        tolv::TMaterialPlacement polygon = p;
        polygon.points = {{p.x0, p.y0}, {p.x1, p.y0}, {p.x1, p.y1}};
        materials.addMaterial(polygon, false, true);
        int32_t index = 0;
        materials.hitTest(5, 5, index);
        materials.list.at(0)->normalize();
        materials.list.at(1)->normalize();
    }
}

TEST(PlacedMaterials, CopyFromRebuildsEveryMaterial)
{
    tolv::CMangaLayerMaterials source;
    source.resizeImage(40, 30);
    source.addImageMaterial(materialNumberedPicture(3, 3), materialImagePlacement(5, 5), false);
    source.addMaterial(materialRectPlacement(10, 10, 30, 20, 2, 0xff0000ffu), true, false);
    tolv::TMaterialPlacement p;
    p.points = {{0, 20}, {10, 20}, {10, 29}};
    p.flag = 7;
    // This last call renders, so the source image shows all three materials before it is compared
    // with the copy.
    source.addMaterial(p, false, true);

    tolv::CMangaLayerMaterials copy;
    // The target starts with a material of its own, which copyFrom must discard: the count below
    // is 3, not 4.
    copy.addMaterial(tolv::TMaterialPlacement(), true, false);
    copy.copyFrom(source);
    ASSERT_EQ(copy.list.count(), 3);
    EXPECT_EQ(copy.list.at(0)->type, tolv::CMangaMaterial::typeImage);
    EXPECT_EQ(copy.list.at(0)->image.getPixel32(2, 1), 0xff000102u);
    // Different row buffers mean that the copy owns its tiles, so editing one picture leaves the
    // other alone.
    EXPECT_NE(copy.list.at(0)->image.rowBuffer(), source.list.at(0)->image.rowBuffer());
    EXPECT_EQ(copy.list.at(1)->type, tolv::CMangaMaterial::typeRectFrame);
    EXPECT_EQ(copy.list.at(1)->placement.x1, 30.0);
    EXPECT_EQ(copy.list.at(2)->type, tolv::CMangaMaterial::typePolygonFrame);
    EXPECT_EQ(copy.list.at(2)->placement.points.size(), 3u);
    EXPECT_EQ(copy.list.at(2)->placement.flag, 7);
    EXPECT_EQ(copy.list.flags.count(), 3);
    EXPECT_EQ(copy.image.width(), 40);
    EXPECT_EQ(copy.image.height(), 30);
    for (int32_t y = 0; y < 30; ++y)
        for (int32_t x = 0; x < 40; ++x)
            ASSERT_EQ(copy.image.getPixel32(x, y), source.image.getPixel32(x, y)) << x << ", " << y;
    // The 3 x 3 picture centred on (5, 5) starts at (4, 4). This fixed value rules out two images
    // that match only because both are blank.
    EXPECT_EQ(copy.image.getPixel32(4, 4), 0xff000000u);

    // Copying a layer onto itself must not empty the list it is about to read.
    copy.copyFrom(copy);
    EXPECT_EQ(copy.list.count(), 3);
}

TEST(PlacedMaterials, ScaleAndOffsetMoveEveryKind)
{
    tolv::CMangaLayerMaterials materials;
    materials.resizeImage(100, 60);
    materials.addImageMaterial(materialPicture(2, 2, 0xffffffffu), materialImagePlacement(10, 20, 1, 1), false);
    materials.addMaterial(materialRectPlacement(4, 6, 8, 10, 3, 0xff000000u), true, false);
    tolv::TMaterialPlacement p;
    p.points = {{2, 4}, {6, 8}};
    materials.addMaterial(p, false, false);

    // Coordinates and picture scales are multiplied per axis and the layer goes from 100 x 60 to
    // 200 x 30. The line width of a frame stays at 3, since it has one value for both axes.
    materials.scaleAll(2.0, 0.5);
    const tolv::TMaterialPlacement& a = materials.list.at(0)->placement;
    EXPECT_EQ(a.x, 20.0);
    EXPECT_EQ(a.y, 10.0);
    EXPECT_EQ(a.scaleX, 2.0);
    EXPECT_EQ(a.scaleY, 0.5);
    const tolv::TMaterialPlacement& b = materials.list.at(1)->placement;
    EXPECT_EQ(b.x0, 8.0);
    EXPECT_EQ(b.x1, 16.0);
    EXPECT_EQ(b.y0, 3.0);
    EXPECT_EQ(b.y1, 5.0);
    EXPECT_EQ(b.width, 3);
    const tolv::TMaterialPlacement& c = materials.list.at(2)->placement;
    EXPECT_EQ(c.points[1].x, 12.0);
    EXPECT_EQ(c.points[1].y, 4.0);
    EXPECT_EQ(materials.image.width(), 200);
    EXPECT_EQ(materials.image.height(), 30);
    // Everything was added without a render, so these pixels show that scaleAll redraws the layer
    // itself.
    EXPECT_TRUE(materials.image.hasContent());

    // 30 x 0.05 = 1.5 rounds to 2; 200 x 0.0025 = 0.5 rounds to 1; a side of 0 becomes 1.
    materials.scaleAll(0.0025, 0.05);
    EXPECT_EQ(materials.image.width(), 1);
    EXPECT_EQ(materials.image.height(), 2);
    // The sides 1 and 2 become 0.1 and 0.2, round to 0 and are raised to 1, which leaves a size
    // that the next call can enlarge.
    materials.scaleAll(0.1, 0.1);
    EXPECT_EQ(materials.image.width(), 1);
    EXPECT_EQ(materials.image.height(), 1);
    // Starting from 1 x 1, the width of 40000 is cut to 32760 while the height of 20000 is within
    // the limit.
    materials.scaleAll(40000, 20000);
    EXPECT_EQ(materials.image.width(), 32760);
    EXPECT_EQ(materials.image.height(), 20000);

    tolv::CMangaLayerMaterials moved;
    moved.resizeImage(10, 10);
    moved.addImageMaterial(materialPicture(2, 2, 0xffffffffu), materialImagePlacement(1, 1), false);
    moved.addMaterial(materialRectPlacement(0, 0, 4, 4, 1, 0xff000000u), true, false);
    // The local placement still has its original points, because scaleAll changed only the copy in
    // the list. Its first point therefore moves from (2, 4) to (7, 6).
    moved.addMaterial(p, false, false);
    // The first two arguments are the shift and the last two the new layer size. Pictures move by
    // their centre, frames by their sides or points.
    moved.offsetAll(5, 2, 30, 20);
    EXPECT_EQ(moved.list.at(0)->placement.x, 6.0);
    EXPECT_EQ(moved.list.at(0)->placement.y, 3.0);
    EXPECT_EQ(moved.list.at(1)->placement.x1, 9.0);
    EXPECT_EQ(moved.list.at(1)->placement.y0, 2.0);
    EXPECT_EQ(moved.list.at(2)->placement.points[0].x, 7.0);
    EXPECT_EQ(moved.list.at(2)->placement.points[0].y, 6.0);
    EXPECT_EQ(moved.image.width(), 30);
    EXPECT_EQ(moved.image.height(), 20);
    // The picture now covers (5, 2)..(6, 3) under the frame (5, 2)-(9, 6) of width 1.
    EXPECT_EQ(moved.image.getPixel32(6, 3), 0xffffffffu);
    // The frame's right side at 9 is exclusive, so its line is column 8. The point (7, 4) lies
    // inside the line and beyond the picture, and stays clear.
    EXPECT_EQ(moved.image.getPixel32(8, 4), 0xff000000u);
    EXPECT_EQ(moved.image.getPixel32(5, 2), 0xff000000u);
    EXPECT_EQ(moved.image.getPixel32(7, 4), 0u);
}

TEST(PlacedMaterials, PicturesTurnGreyByLuminanceFramesKeepTheirColour)
{
    tolv::CMangaLayerMaterials materials;
    materials.resizeImage(32, 32);
    tolv::CImage32 picture = materialPicture(2, 2, 0xffff0000u);
    // White stays 255 only with the division by 65535: (19595 + 38469 + 7471) x 255 / 65535.
    *picture.pixelPtr(1, 1) = 0x80ffffffu;
    tolv::CMangaMaterial* grey = materials.addImageMaterial(picture, materialImagePlacement(10, 10), false);
    materials.addMaterial(materialRectPlacement(0, 0, 4, 4, 1, 0xff00ff00u), true, false);
    EXPECT_EQ(materials.makeImagesGray(), 2);
    // Red: 255 x 19595 / 65535 = 76.
    EXPECT_EQ(grey->image.getPixel32(0, 0), 0xff4c4c4cu);
    // The weights add up to exactly 65535. Dividing by 65536 instead would turn white into 254.
    // Alpha is not part of the sum and keeps its 0x80.
    EXPECT_EQ(grey->image.getPixel32(1, 1), 0x80ffffffu);
    // The level was rebuilt from the grey picture: its pixel is grey too.
    const uint32_t reduced = grey->pyramid.levelAt(1)->getPixel32(0, 0);
    // An empty pixel would pass the two comparisons below, so it is ruled out first.
    EXPECT_NE(reduced, 0u);
    EXPECT_EQ(reduced >> 16 & 0xff, reduced & 0xff);
    EXPECT_EQ(reduced >> 8 & 0xff, reduced & 0xff);
    EXPECT_EQ(materials.list.at(1)->placement.colour, 0xff00ff00u);
    // Nothing has been drawn on the layer so far, so the grey picture and the green frame both
    // appear with this call.
    materials.render();
    EXPECT_EQ(materials.image.getPixel32(9, 9), 0xff4c4c4cu);
    EXPECT_EQ(materials.image.getPixel32(0, 2), 0xff00ff00u);
}

TEST(PlacedMaterials, PreviewDrawsOnlyPicturesIntoTheLevelOfTheScale)
{
    tolv::CMangaLayerMaterials materials;
    materials.resizeImage(64, 64);
    materials.addMaterial(materialRectPlacement(0, 0, 64, 64, 2, 0xff0000ffu), true, false);
    materials.addImageMaterial(materialPicture(4, 4, 0xffff0000u), materialImagePlacement(40, 40), true);
    // Shows that the frame was really drawn, so its absence after the preview means something.
    ASSERT_EQ(materials.image.getPixel32(0, 10), 0xff0000ffu);

    EXPECT_EQ(materials.renderPreview(1.0), 0.0);
    EXPECT_EQ(materials.image.getPixel32(0, 10), 0u);
    // The picture covers 38..41 on both axes, which puts 39 inside and 42 just outside. In level 1
    // that is 19..20.
    EXPECT_EQ(materials.image.getPixel32(39, 39), 0xffff0000u);
    EXPECT_EQ(materials.image.getPixel32(42, 42), 0u);
    EXPECT_EQ(materials.pyramid.levelAt(1)->getPixel32(19, 19), 0xffff0000u);

    // At 0.3 level 1 is redrawn at half size: the picture covers (19, 19)..(20, 20) there.
    materials.render();
    // The full render has put the frame back into the reduced levels, so its loss further down can
    // come only from the second preview.
    ASSERT_NE(materials.pyramid.levelAt(2)->getPixel32(0, 2), 0u);
    EXPECT_EQ(materials.renderPreview(0.3), 0.0);
    const MaterialTile* level = materials.pyramid.levelAt(1);
    EXPECT_EQ(level->getPixel32(0, 5), 0u);
    EXPECT_EQ(level->getPixel32(19, 19), 0xffff0000u);
    EXPECT_EQ(level->getPixel32(20, 20), 0xffff0000u);
    EXPECT_EQ(level->getPixel32(21, 21), 0u);
    // Level 2 is rebuilt from it: the frame has gone, a quarter of the red block remains.
    EXPECT_EQ(materials.pyramid.levelAt(2)->getPixel32(0, 2), 0u);
    // Of the four level 1 pixels behind (9, 9), which are (18, 18) to (19, 19), only the last is
    // red. That lowers the alpha but not the colour, so alpha is masked out.
    EXPECT_EQ(materials.pyramid.levelAt(2)->getPixel32(9, 9) & 0x00ffffffu, 0x00ff0000u);
    // Level 0 keeps the full render.
    EXPECT_EQ(materials.image.getPixel32(0, 10), 0xff0000ffu);

    materials.pyramid.freeLevels();
    // With the levels freed the call returns 0.5, the factor of the level it needed, where it
    // returned 0 after drawing.
    EXPECT_EQ(materials.renderPreview(0.3), 0.5);
}

TEST(PlacedMaterials, QueriesOfTheCurrentMaterialAndMemory)
{
    tolv::CMangaLayerMaterials materials;
    EXPECT_FALSE(materials.hasMaterials());
    EXPECT_FALSE(materials.hasFrames());
    EXPECT_FALSE(materials.isCurrentScaled());
    EXPECT_FALSE(materials.isCurrentRotated());
    EXPECT_EQ(materials.memoryUse(), 0);

    // 256 x 128 opaque: two tiles, and one tile in each of the seven levels.
    materials.addImageMaterial(materialPicture(256, 128, 0xff336699u), materialImagePlacement(0, 0, 1, 0.5), false);
    EXPECT_TRUE(materials.hasMaterials());
    EXPECT_FALSE(materials.hasFrames());
    // The picture just added is the current one, and a scale other than 1 on a single axis is
    // enough to count as scaled.
    EXPECT_TRUE(materials.isCurrentScaled());
    EXPECT_FALSE(materials.isCurrentRotated());
    // A tile is 128 x 128 pixels of 4 bytes, which is 65536. The two tiles of the picture and one
    // for each of seven levels make nine.
    EXPECT_EQ(materials.memoryUse(), 9 * 65536);

    materials.addMaterial(materialRectPlacement(0, 0, 4, 4, 1, 0), true, false);
    EXPECT_TRUE(materials.hasFrames());
    EXPECT_FALSE(materials.isCurrentScaled());
    // A frame has no pixels of its own, so adding one leaves the total unchanged.
    EXPECT_EQ(materials.memoryUse(), 9 * 65536);

    // The angle is written straight into the placement, and the query must read it from there and
    // not from a value saved when the frame was added.
    materials.list.at(1)->placement.angle = 0.25;
    EXPECT_TRUE(materials.isCurrentRotated());
}

} // namespace
