#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <string>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/vector/manga_vector.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::TRect;

// A document of the given canvas size for layers to read it from.
struct TGeometryDocument {
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    TGeometryDocument(int32_t w, int32_t h)
    {
        document.width = w;
        document.height = h;
    }
};

// The image of the layer's pixel kind and a visible value of its depth.
template <class Image>
Image& geometryImage(CMangaLayer& layer)
{
    if constexpr (Image::isDepth32)
        return layer.image32;
    else if constexpr (Image::isDepth8)
        return layer.image8;
    else
        return layer.image1;
}

template <class Image>
constexpr int32_t geometryKind()
{
    return Image::isDepth32 ? CMangaLayer::kind32 : Image::isDepth8 ? CMangaLayer::kind8 : CMangaLayer::kind1;
}

template <class Image>
typename Image::Pixel geometryInk()
{
    if constexpr (Image::isDepth32)
        return 0xff2040c0u;
    else if constexpr (Image::isDepth8)
        return 200;
    else
        return 1;
}

// A layer of the kind of Image on the document, image w x h at offset (ofsx, 0), its thumbnail
// sized; content is painted by the caller.
template <class Image>
void geometryLayer(CMangaLayer& layer, tolv::CMangaDocument& document, int32_t w, int32_t h, int32_t ofsx)
{
    layer.document = &document;
    layer.kind = geometryKind<Image>();
    layer.resizeImages(w, h);
    layer.attributes.ofsx = ofsx;
    layer.resizeThumbnail();
}

template <class Level>
bool geometrySameLevel(const Level& a, const Level& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int32_t y = 0; y < a.height(); ++y)
        for (int32_t x = 0; x < a.width(); ++x) {
            typename Level::Pixel fa = 0;
            typename Level::Pixel fb = 0;
            const auto* pa = a.pixelAndFill(x, y, fa);
            const auto* pb = b.pixelAndFill(x, y, fb);
            if ((pa ? *pa : fa) != (pb ? *pb : fb))
                return false;
        }
    return true;
}

// The layer's levels and thumbnails are those a full rebuild of its present image gives.
template <class Image>
void expectGeometryRebuilt(CMangaLayer& layer, const std::string& where)
{
    CMangaLayer rebuilt;
    rebuilt.document = layer.document;
    rebuilt.kind = layer.kind;
    ASSERT_TRUE(geometryImage<Image>(rebuilt).copyFrom(geometryImage<Image>(layer))) << where;
    rebuilt.resizeThumbnail();
    rebuilt.rebuildPyramid();
    for (int32_t k = 1; k < 8; ++k) {
        if constexpr (Image::isDepth32)
            EXPECT_TRUE(geometrySameLevel(*layer.pyramid32.levelAt(k), *rebuilt.pyramid32.levelAt(k)))
                << where << " level " << k;
        else if constexpr (Image::isDepth8)
            EXPECT_TRUE(geometrySameLevel(*layer.pyramid8.levelAt(k), *rebuilt.pyramid8.levelAt(k)))
                << where << " level " << k;
        else
            EXPECT_TRUE(geometrySameLevel(*layer.pyramid1.levelAt(k), *rebuilt.pyramid1.levelAt(k)))
                << where << " level " << k;
    }
    EXPECT_TRUE(layer.thumbnail.equals(rebuilt.thumbnail)) << where;
    EXPECT_TRUE(layer.thumbnailMask.equals(rebuilt.thumbnailMask)) << where;
}

// One axis of a move on a 1000-pixel canvas: the image at offset ofs and width imageW holds
// content at image x bx, bw wide; after moving by d the offset, the image width and the
// content's place in the image are as worked out by hand.
struct TMoveCase {
    int32_t ofs;
    int32_t imageW;
    int32_t bx;
    int32_t bw;
    int32_t d;
    int32_t newOfs;
    int32_t newW;
    int32_t newX;
};

constexpr TMoveCase moveCases[] = {
    // t = -130: offset -256, content at 126; 126 + 300 - 130 < 1000, so 1000 + 256.
    {0, 1000, 20, 300, -150, -256, 1256, 126},
    // Already at canvas -130 on an offset off the grid: aligned without moving a pixel.
    {-130, 1130, 0, 10, 0, -256, 1256, 126},
    // Pushed past the right edge: the image grows to hold it, offset 0.
    {0, 1000, 0, 600, 500, 0, 1100, 500},
    // Full width moved 10 left: -128, and max(1000, 1000) + 128 because it reaches the edge.
    {0, 1000, 0, 1000, -10, -128, 1128, 118},
    // Content back inside the canvas: the image shrinks to the canvas.
    {-256, 1256, 300, 50, 0, 0, 1000, 44},
    // Content wider than the canvas starting on the grid at -128.
    {0, 1280, 0, 1200, -128, -128, 1328, 0},
};

template <class Image>
void checkMoveCases()
{
    TGeometryDocument doc(1000, 200);
    for (const TMoveCase& c : moveCases) {
        const std::string where = "kind " + std::to_string(geometryKind<Image>()) + " move from "
            + std::to_string(c.ofs) + "+" + std::to_string(c.bx) + " by " + std::to_string(c.d);
        CMangaLayer layer;
        geometryLayer<Image>(layer, doc.document, c.imageW, 200, c.ofs);
        Image& image = geometryImage<Image>(layer);
        image.fillRect(c.bx, 3, c.bw, 4, geometryInk<Image>());
        layer.moveContent(c.d, 0);
        EXPECT_EQ(layer.attributes.ofsx, c.newOfs) << where;
        EXPECT_EQ(layer.attributes.ofsy, 0) << where;
        EXPECT_EQ(image.width(), c.newW) << where;
        EXPECT_EQ(image.height(), 200) << where;
        EXPECT_EQ(image.getContentBounds(), TRect(c.newX, 3, c.bw, 4)) << where;
        EXPECT_TRUE(layer.isOffsetTileAligned()) << where;
        // The other depths follow the size, empty.
        EXPECT_EQ(layer.image32.width(), c.newW) << where;
        EXPECT_EQ(layer.image1.width(), c.newW) << where;
        expectGeometryRebuilt<Image>(layer, where);
    }
}

} // namespace

TEST(LayerGeometry, MoveContentPlacesTheImageOnTheTileGrid)
{
    checkMoveCases<CImageTile<CImage32>>();
    checkMoveCases<CImageTile<CImage8>>();
    checkMoveCases<CImageTile<CImage1>>();
}

TEST(LayerGeometry, MoveContentMovesTheContentVertically)
{
    TGeometryDocument doc(300, 300);
    CMangaLayer layer;
    geometryLayer<CImageTile<CImage8>>(layer, doc.document, 300, 300, 0);
    layer.image8.setPixel(5, 40, 9);
    layer.moveContent(3, -50);
    // Canvas y -10: offset -128, the pixel at 118 of an image 300 + 128 high.
    EXPECT_EQ(layer.attributes.ofsy, -128);
    EXPECT_EQ(layer.image8.height(), 428);
    EXPECT_EQ(layer.image8.getPixel8(8, 118), 9);
    EXPECT_EQ(layer.image8.getContentBounds(), TRect(8, 118, 1, 1));
}

TEST(LayerGeometry, EmptyLayerIsResetToTheCanvas)
{
    TGeometryDocument doc(300, 200);
    CMangaLayer layer;
    geometryLayer<CImageTile<CImage32>>(layer, doc.document, 700, 500, -256);
    layer.attributes.ofsy = -128;
    layer.moveContent(77, -3);
    EXPECT_EQ(layer.image32.width(), 300);
    EXPECT_EQ(layer.image32.height(), 200);
    EXPECT_EQ(layer.attributes.ofsx, 0);
    EXPECT_EQ(layer.attributes.ofsy, 0);
    EXPECT_EQ(layer.pyramid32.levelAt(1)->width(), 150);
}

TEST(LayerGeometry, TextLayersMoveTheirImagePositionAndOtherKindsStay)
{
    TGeometryDocument doc(300, 200);
    CMangaLayer text;
    text.document = &doc.document;
    text.kind = CMangaLayer::kindText;
    text.tofsx = 10;
    text.tofsy = 20;
    text.moveContent(-15, 4);
    EXPECT_EQ(text.tofsx, -5);
    EXPECT_EQ(text.tofsy, 24);

    CMangaLayer folder;
    folder.document = &doc.document;
    folder.kind = CMangaLayer::kindFolder;
    folder.attributes.ofsx = -128;
    folder.moveContent(5, 5);
    EXPECT_EQ(folder.attributes.ofsx, -128);
    EXPECT_EQ(folder.image32.width(), 1);
}

TEST(LayerGeometry, CropDiscardsWhatLiesOutsideTheNewCanvas)
{
    TGeometryDocument doc(256, 256);
    CMangaLayer layer;
    geometryLayer<CImageTile<CImage32>>(layer, doc.document, 256, 256, 0);
    layer.image32.setPixel(100, 50, 0xff00ff00u);
    layer.image32.setPixel(10, 10, 0xff0000ffu);
    // The new canvas starts at (64, 32) of the old one and is 128 x 64.
    doc.document.width = 128;
    doc.document.height = 64;
    layer.resizeCanvas(64, 32, 128, 64, true);
    EXPECT_EQ(layer.image32.width(), 128);
    EXPECT_EQ(layer.image32.height(), 64);
    EXPECT_EQ(layer.image32.getPixel32(36, 18), 0xff00ff00u);
    EXPECT_EQ(layer.image32.getContentBounds(), TRect(36, 18, 1, 1));
    EXPECT_EQ(layer.nominalWidth, 128);
    EXPECT_TRUE(layer.isModified());
    expectGeometryRebuilt<CImageTile<CImage32>>(layer, "crop");

    // Growing back cannot bring the lost pixel back.
    doc.document.width = 256;
    doc.document.height = 256;
    layer.resizeCanvas(-64, -32, 256, 256, true);
    EXPECT_EQ(layer.image32.getContentBounds(), TRect(100, 50, 1, 1));
}

TEST(LayerGeometry, ResizeWithoutCropKeepsEveryPixel)
{
    TGeometryDocument doc(256, 256);
    CMangaLayer layer;
    geometryLayer<CImageTile<CImage8>>(layer, doc.document, 256, 256, 0);
    layer.image8.setPixel(10, 10, 50);
    layer.image8.setPixel(200, 200, 60);
    doc.document.width = 128;
    doc.document.height = 128;
    layer.resizeCanvas(0, 0, 128, 128, false);
    // Content from 10 to 200 stays: the image reaches 201 past the smaller canvas.
    EXPECT_EQ(layer.image8.width(), 201);
    EXPECT_EQ(layer.image8.getPixel8(200, 200), 60);
    expectGeometryRebuilt<CImageTile<CImage8>>(layer, "shrink");

    doc.document.width = 256;
    doc.document.height = 256;
    layer.resizeCanvas(0, 0, 256, 256, false);
    EXPECT_EQ(layer.image8.width(), 256);
    EXPECT_EQ(layer.image8.getPixel8(10, 10), 50);
    EXPECT_EQ(layer.image8.getPixel8(200, 200), 60);
}

TEST(LayerGeometry, ResizeCanvasMovesTextAndVectorObjects)
{
    TGeometryDocument doc(256, 256);
    CMangaLayer text;
    text.document = &doc.document;
    text.kind = CMangaLayer::kindText;
    text.tofsx = 40;
    text.tofsy = 40;
    text.resizeCanvas(30, 10, 100, 100, true);
    EXPECT_EQ(text.tofsx, 10);
    EXPECT_EQ(text.tofsy, 30);

    CMangaLayer vector;
    vector.document = &doc.document;
    vector.kind = CMangaLayer::kindVector;
    vector.nominalWidth = 256;
    vector.nominalHeight = 256;
    int32_t index = -1;
    tolv::CMangaVector* object = vector.vectors.appendNew(index);
    ASSERT_NE(object, nullptr);
    object->document = &doc.document;
    object->rect = TRect(50, 60, 10, 10);
    object->points = {{50, 60}};
    vector.resizeCanvas(30, 10, 100, 100, true);
    EXPECT_EQ(object->rect, TRect(20, 50, 10, 10));
    EXPECT_DOUBLE_EQ(object->points[0].x, 20);
    EXPECT_DOUBLE_EQ(object->points[0].y, 50);
    EXPECT_EQ(object->preview.width, tolv::CMangaVector::thumbnailSide);
    EXPECT_EQ(vector.nominalWidth, 100);
}

TEST(LayerGeometry, ResampleScalesImageAndOffsets)
{
    TGeometryDocument doc(128, 128);
    CMangaLayer layer;
    geometryLayer<CImageTile<CImage32>>(layer, doc.document, 256, 128, -128);
    // The only content is the tile at canvas 0..127: red on the left, green on the right.
    layer.image32.fillRect(128, 0, 64, 128, 0xffff0000u);
    layer.image32.fillRect(192, 0, 64, 128, 0xff00ff00u);
    layer.resample(0.5, 0.5, nullptr);
    EXPECT_EQ(layer.image32.width(), 128);
    EXPECT_EQ(layer.image32.height(), 64);
    EXPECT_EQ(layer.attributes.ofsx, -64);
    EXPECT_EQ(layer.image32.getPixel32(63, 10), 0u);
    EXPECT_EQ(layer.image32.getPixel32(64, 10), 0xffff0000u);
    EXPECT_EQ(layer.image32.getPixel32(95, 63), 0xffff0000u);
    EXPECT_EQ(layer.image32.getPixel32(96, 0), 0xff00ff00u);
    EXPECT_EQ(layer.image32.getPixel32(127, 63), 0xff00ff00u);
    EXPECT_TRUE(layer.isModified());
    expectGeometryRebuilt<CImageTile<CImage32>>(layer, "resample");
}

TEST(LayerGeometry, ResampleRoundsSizesHalfAwayAndTruncatesOffsets)
{
    TGeometryDocument doc(127, 3);
    CMangaLayer layer;
    geometryLayer<CImageTile<CImage1>>(layer, doc.document, 127, 3, -128);
    layer.image1.setPixel(0, 0, 1);
    // 63.5 gives 64, 1.5 gives 2; -128 x 0.3 = -38.4 gives -38.
    layer.resample(0.5, 0.5, nullptr);
    EXPECT_EQ(layer.image1.width(), 64);
    EXPECT_EQ(layer.image1.height(), 2);
    layer.attributes.ofsx = -128;
    layer.resample(0.3, 1.0, nullptr);
    EXPECT_EQ(layer.attributes.ofsx, -38);
}

TEST(LayerGeometry, HalfTurnIsExactWhateverTheQuality)
{
    TGeometryDocument doc(256, 128);
    CMangaLayer layer;
    geometryLayer<CImageTile<CImage8>>(layer, doc.document, 256, 128, 0);
    layer.image8.setPixel(10, 20, 200);
    layer.rotate(std::numbers::pi, 1, nullptr);
    // The turned image is 260 x 132 at offset (-2, -2), centres (130, 66) and (128, 64). Its
    // pixel X reads source x = trunc(-(X - 130) + 128 + 0.5), so x 10 lands at X 248, canvas
    // 246; y 20 at Y 110, canvas 108. The value is untouched: no smoothing for a half turn.
    EXPECT_EQ(layer.attributes.ofsx, 0);
    EXPECT_EQ(layer.attributes.ofsy, 0);
    EXPECT_EQ(layer.image8.getContentBounds(), TRect(246, 108, 1, 1));
    EXPECT_EQ(layer.image8.getPixel8(246, 108), 200);
    expectGeometryRebuilt<CImageTile<CImage8>>(layer, "half turn");
}

TEST(LayerGeometry, FreeRotationKeepsTheCentre)
{
    TGeometryDocument doc(256, 256);
    CMangaLayer layer;
    geometryLayer<CImageTile<CImage32>>(layer, doc.document, 256, 256, 0);
    layer.image32.fillRect(118, 118, 20, 20, 0xff000000u);
    layer.rotate(0.3, 1, nullptr);
    const TRect b = layer.image32.getContentBounds();
    // The square turned about the canvas centre stays centred there (within a pixel).
    const double cx = layer.attributes.ofsx + b.x + b.w / 2.0;
    const double cy = layer.attributes.ofsy + b.y + b.h / 2.0;
    EXPECT_NEAR(cx, 128.0, 1.0);
    EXPECT_NEAR(cy, 128.0, 1.0);
    EXPECT_GT(b.w, 20);
    EXPECT_TRUE(layer.isOffsetTileAligned());
    expectGeometryRebuilt<CImageTile<CImage32>>(layer, "rotate");
}

TEST(LayerGeometry, SizingOperations)
{
    TGeometryDocument doc(300, 200);
    CMangaLayer layer;
    layer.document = &doc.document;
    layer.kind = CMangaLayer::kind8;
    layer.image8.resize(10, 10);
    layer.image8.setPixel(1, 1, 5);
    ASSERT_TRUE(layer.setSize(1000, 700));
    EXPECT_FALSE(layer.image8.hasContent());
    EXPECT_EQ(layer.nominalWidth, 1000);
    EXPECT_EQ(layer.image32.width(), 1000);
    EXPECT_EQ(layer.image1.height(), 700);
    EXPECT_EQ(layer.edgeImage.width(), 1000);
    EXPECT_EQ(layer.pyramid8.levelAt(2)->width(), 250);
    EXPECT_EQ(layer.pyramid8.levelAt(2)->height(), 176);
    EXPECT_EQ(layer.edgePyramid.levelAt(1)->height(), 350);

    layer.swapSize();
    EXPECT_EQ(layer.nominalWidth, 700);
    EXPECT_EQ(layer.nominalHeight, 1000);

    // A folder takes the canvas whatever it is given.
    CMangaLayer folder;
    folder.document = &doc.document;
    folder.kind = CMangaLayer::kindFolder;
    folder.applySize(5, 5);
    EXPECT_EQ(folder.nominalWidth, 300);
    EXPECT_EQ(folder.nominalHeight, 200);
}

TEST(LayerGeometry, NormalizeToCanvasAlignsLoadedLayers)
{
    TGeometryDocument doc(300, 200);
    CMangaLayer layer;
    geometryLayer<CImageTile<CImage32>>(layer, doc.document, 330, 200, -30);
    layer.image32.setPixel(0, 0, 0xff123456u);
    layer.normalizeToCanvas(300, 200);
    EXPECT_EQ(layer.attributes.ofsx, -128);
    EXPECT_EQ(layer.image32.getPixel32(98, 0), 0xff123456u);
    expectGeometryRebuilt<CImageTile<CImage32>>(layer, "normalize");

    // Already on the canvas: untouched, content outside its bounds and all.
    CMangaLayer fitting;
    geometryLayer<CImageTile<CImage32>>(fitting, doc.document, 300, 200, 0);
    fitting.image32.setPixel(299, 199, 0xff000001u);
    fitting.normalizeToCanvas(300, 200);
    EXPECT_EQ(fitting.image32.width(), 300);
    EXPECT_EQ(fitting.image32.getPixel32(299, 199), 0xff000001u);
}

TEST(LayerGeometry, PlacedMaterialsFollowTheCanvas)
{
    TGeometryDocument doc(256, 256);
    CMangaLayer layer;
    geometryLayer<CImageTile<CImage32>>(layer, doc.document, 256, 256, 0);
    ASSERT_TRUE(layer.setSize(256, 256));
    EXPECT_EQ(layer.materials.image.width(), 256);
    tolv::TMaterialPlacement frame;
    frame.x0 = 100;
    frame.y0 = 100;
    frame.x1 = 140;
    frame.y1 = 140;
    frame.width = 2;
    ASSERT_NE(layer.materials.addMaterial(frame, true, true), nullptr);
    EXPECT_EQ(layer.materials.image.getPixel32(100, 100), 0xff000000u);

    doc.document.width = 128;
    doc.document.height = 128;
    layer.resizeCanvas(64, 32, 128, 128, true);
    EXPECT_EQ(layer.materials.image.width(), 128);
    EXPECT_EQ(layer.materials.image.getPixel32(36, 68), 0xff000000u);
    EXPECT_EQ(layer.materials.image.getPixel32(35, 68), 0u);

    layer.resample(2.0, 2.0, nullptr);
    EXPECT_EQ(layer.materials.image.width(), 256);
    EXPECT_EQ(layer.materials.image.getPixel32(72, 136), 0xff000000u);
}
