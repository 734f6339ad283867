#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/document/layer_stroke_levels.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/tile/tile_traits.h"
#include "tests/engine/document/layer_level_expect.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;

// A fixed sequence of pseudo-random numbers, so that every run paints the same pixels.
struct TLayerPyramidRandom {
    uint32_t seed = 12345;
    uint32_t next()
    {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    }
};

// Pixel values of each depth for the random painting: a mix of transparent, opaque and
// partly transparent colours (32-bit), of 0, 255 and grey (8-bit), and of bits.
uint32_t layerPyramidValue(TLayerPyramidRandom& random, const CImageTile<CImage32>&)
{
    const uint32_t r = random.next();
    switch (r % 4) {
    case 0:
        return 0;
    case 1:
        return 0xff000000u | (r & 0xffffffu);
    default:
        return ((r >> 3) & 0xff000000u) | (r & 0xffffffu);
    }
}

uint8_t layerPyramidValue(TLayerPyramidRandom& random, const CImageTile<CImage8>&)
{
    const uint32_t r = random.next();
    return r % 3 == 0 ? 0 : r % 3 == 1 ? 255 : uint8_t(r >> 4);
}

uint8_t layerPyramidValue(TLayerPyramidRandom& random, const CImageTile<CImage1>&)
{
    return uint8_t(random.next() & 1);
}

// Changes one rectangle of the image: noise, a flat value, or clearing to 0.
template <class Image>
void layerPyramidPaint(Image& image, TLayerPyramidRandom& random, const tolv::TRect& r, int32_t how)
{
    if (how == 0) {
        for (int32_t y = r.y; y < r.y + r.h; ++y)
            for (int32_t x = r.x; x < r.x + r.w; ++x)
                image.setPixel(x, y, layerPyramidValue(random, image));
        return;
    }
    typename Image::Pixel value = 0;
    if (how == 1) {
        value = layerPyramidValue(random, image);
        if (value == 0)
            value = 1;
    }
    image.fillRect(r.x, r.y, r.w, r.h, value);
}

// The image of the layer's kind.
template <class Image>
Image& layerPyramidImage(CMangaLayer& layer)
{
    if constexpr (Image::isDepth32)
        return layer.image32;
    else if constexpr (Image::isDepth8)
        return layer.image8;
    else
        return layer.image1;
}

// Level k of the pyramid of the layer's kind.
const CImageTile<CImage32>* layerPyramidLevel32(const CMangaLayer& layer, int32_t k)
{
    return layer.pyramid32.levelAt(k);
}
const CImageTile<CImage8>* layerPyramidLevel8(const CMangaLayer& layer, int32_t k)
{
    return layer.kind == 1 ? layer.pyramid8.levelAt(k) : layer.pyramid1.levelAt(k);
}

void expectSamePyramid(const CMangaLayer& a, const CMangaLayer& b, const std::string& where)
{
    for (int32_t k = 1; k < 8; ++k) {
        const std::string level = where + " level " + std::to_string(k);
        if (a.kind == 2)
            expectSameLevel(*layerPyramidLevel32(a, k), *layerPyramidLevel32(b, k), level);
        else
            expectSameLevel(*layerPyramidLevel8(a, k), *layerPyramidLevel8(b, k), level);
    }
}

template <class Image>
void checkRefreshEqualsRebuild(int32_t kind)
{
    constexpr int32_t w = 1100;
    constexpr int32_t h = 450;
    CMangaLayer layer;
    layer.kind = kind;
    Image& image = layerPyramidImage<Image>(layer);
    ASSERT_TRUE(image.resize(w, h));
    layer.resizeThumbnail();
    TLayerPyramidRandom random;
    layerPyramidPaint(image, random, tolv::TRect(100, 60, 300, 200), 0);
    layerPyramidPaint(image, random, tolv::TRect(384, 256, 128, 128), 1);
    layer.rebuildPyramid();

    struct TChange {
        tolv::TRect rect;
        int32_t how; // 0 noise, 1 flat, 2 clear
    };
    const TChange changes[] = {
        {{5, 5, 10, 10}, 0},       // a dab in the first tile
        {{0, 200, w, 1}, 0},       // one row across every tile
        {{333, 0, 1, h}, 0},       // one column
        {{128, 128, 128, 128}, 1}, // one whole tile flat
        {{128, 128, 128, 64}, 2},  // cleared in two strips: uniform again only after the second
        {{128, 192, 128, 64}, 2},  {{128, 128, 128, 128}, 2}, // and cleared again
        {{768, 0, 256, 256}, 1},                              // one whole level-1 tile flat, away from the origin
        {{1000, 400, 100, 50}, 0},                            // up to the right and bottom edges
        {{-40, -40, 80, 80}, 0},                              // partly outside
        {{100, 60, 300, 200}, 2},                             // most of the content cleared
        {{0, 0, w, h}, 1},                                    // everything flat
        {{250, 190, 3, 3}, 0},                                // a dab on the flat layer
    };
    int32_t step = 0;
    for (const TChange& c : changes) {
        layerPyramidPaint(image, random, c.rect, c.how);
        layer.updatePyramidRect(c.rect.x, c.rect.y, c.rect.w, c.rect.h);

        CMangaLayer rebuilt;
        rebuilt.kind = kind;
        ASSERT_TRUE(layerPyramidImage<Image>(rebuilt).copyFrom(image));
        rebuilt.resizeThumbnail();
        rebuilt.rebuildPyramid();
        const std::string where = "kind " + std::to_string(kind) + " change " + std::to_string(step++);
        expectSamePyramid(layer, rebuilt, where);
        EXPECT_TRUE(layer.thumbnail.equals(rebuilt.thumbnail)) << where;
        EXPECT_TRUE(layer.thumbnailMask.equals(rebuilt.thumbnailMask)) << where;
    }
}

TEST(LayerPyramid, RefreshOfAChangedRectangleEqualsAFullRebuild)
{
    checkRefreshEqualsRebuild<CImageTile<CImage32>>(2);
    checkRefreshEqualsRebuild<CImageTile<CImage8>>(1);
    checkRefreshEqualsRebuild<CImageTile<CImage1>>(0);
}

TEST(LayerPyramid, StrokeLevelsMatchTheRebuildUpToCollapsing)
{
    CMangaLayer layer;
    layer.kind = 1;
    ASSERT_TRUE(layer.image8.resize(300, 300));
    layer.rebuildPyramid();
    TLayerPyramidRandom random;
    layerPyramidPaint(layer.image8, random, tolv::TRect(10, 20, 7, 5), 0);
    layer.updateLevelsRect(10, 20, 7, 5);
    CMangaLayer rebuilt;
    rebuilt.kind = 1;
    ASSERT_TRUE(rebuilt.image8.copyFrom(layer.image8));
    rebuilt.pyramid8.rebuildLevels();
    for (int32_t k = 1; k < 8; ++k)
        for (int32_t y = 0; y < layer.pyramid8.levelAt(k)->height(); ++y)
            for (int32_t x = 0; x < layer.pyramid8.levelAt(k)->width(); ++x)
                ASSERT_EQ(layer.pyramid8.levelAt(k)->getPixel8(x, y), rebuilt.pyramid8.levelAt(k)->getPixel8(x, y))
                    << "level " << k << " at " << x << "," << y;
}

TEST(LayerPyramid, PenUpThumbnailOfADabEqualsTheRebuiltOne)
{
    // A stroke refreshes the levels per dab and the thumbnail once under the dab's rectangle:
    // every thumbnail pixel whose footprint meets it must change, however the rectangle falls.
    const tolv::TRect dabs[] = {{5, 5, 10, 10}, {97, 33, 3, 2}, {250, 3, 9, 1}, {0, 299, 1, 1}, {181, 140, 6, 29}};
    for (const int32_t kind : {1, 2}) {
        for (const int32_t side : {90, 300}) {
            CMangaLayer layer;
            layer.kind = kind;
            ASSERT_TRUE(layer.image8.resize(side, 300));
            ASSERT_TRUE(layer.image32.resize(side, 300));
            layer.resizeThumbnail();
            layer.rebuildPyramid();
            TLayerPyramidRandom random;
            for (const tolv::TRect& dab : dabs) {
                if (kind == 1)
                    layer.image8.fillRect(dab.x, dab.y, dab.w, dab.h, 255);
                else
                    layer.image32.fillRect(dab.x, dab.y, dab.w, dab.h, 0xff00ff00u);
                layer.updateLevelsRect(dab.x, dab.y, dab.w, dab.h);
                layer.updateThumbnailRect(dab.x, dab.y, dab.w, dab.h);
            }
            CMangaLayer rebuilt;
            rebuilt.kind = kind;
            ASSERT_TRUE(rebuilt.image8.copyFrom(layer.image8));
            ASSERT_TRUE(rebuilt.image32.copyFrom(layer.image32));
            rebuilt.resizeThumbnail();
            rebuilt.rebuildPyramid();
            EXPECT_TRUE(layer.thumbnail.equals(rebuilt.thumbnail)) << "kind " << kind << " width " << side;
            EXPECT_TRUE(layer.thumbnailMask.equals(rebuilt.thumbnailMask)) << "kind " << kind << " width " << side;
        }
    }
}

TEST(LayerPyramid, SmallStrokeOnALargeLayerRefreshesAsARebuildMakesIt)
{
    // 6000 x 2500 fits 36 x 15: a thumbnail pixel averages about 42 x 42 level-2 pixels, most of
    // them in slots holding only a fill, so each is summed over the level's blocks. The stroke's
    // dabs cross tile and footprint edges and land on the painted and on the empty part.
    CMangaLayer layer;
    layer.kind = 2;
    ASSERT_TRUE(layer.image32.resize(6000, 2500));
    layer.resizeThumbnail();
    ASSERT_EQ(layer.thumbnail.width, 36);
    TLayerPyramidRandom random;
    layerPyramidPaint(layer.image32, random, tolv::TRect(700, 300, 500, 260), 0);
    layerPyramidPaint(layer.image32, random, tolv::TRect(2048, 1024, 1024, 512), 1);
    layer.rebuildPyramid();
    const tolv::TRect dabs[] = {{1150, 520, 90, 70}, {1230, 580, 40, 40}, {4150, 1660, 9, 7}, {5990, 2490, 20, 20}};
    tolv::TRect stroke;
    for (const tolv::TRect& dab : dabs) {
        layerPyramidPaint(layer.image32, random, dab, 0);
        layer.updateStrokeRect(dab.x, dab.y, dab.w, dab.h);
        stroke.unite(dab);
    }
    layer.finishStrokeRect(stroke.x, stroke.y, stroke.w, stroke.h);
    // A change outside a stroke refreshes levels and thumbnail at once.
    layerPyramidPaint(layer.image32, random, tolv::TRect(3000, 100, 5, 5), 0);
    layer.updatePyramidRect(3000, 100, 5, 5);

    CMangaLayer rebuilt;
    rebuilt.kind = 2;
    ASSERT_TRUE(rebuilt.image32.copyFrom(layer.image32));
    rebuilt.resizeThumbnail();
    rebuilt.rebuildPyramid();
    expectSamePyramid(layer, rebuilt, "large layer");
    EXPECT_TRUE(layer.thumbnail.equals(rebuilt.thumbnail));
}

TEST(LayerPyramid, APixelChangeRedrawsEveryThumbnailPixelWhoseFootprintHoldsIt)
{
    // 1000 x 700 fits 36 x 25: level 2 (250 x 175) steps 6.94 and 7 of its pixels per thumbnail
    // pixel, so single changed pixels fall at every place of a footprint, on both sides of its edges.
    CMangaLayer layer;
    layer.kind = 2;
    ASSERT_TRUE(layer.image32.resize(1000, 700));
    layer.resizeThumbnail();
    ASSERT_EQ(layer.thumbnail.width, 36);
    layer.rebuildPyramid();
    CImage32 whole;
    CImage8 wholeMask;
    ASSERT_TRUE(whole.resize(layer.thumbnail.width, layer.thumbnail.height));
    ASSERT_TRUE(wholeMask.resize(layer.thumbnail.width, layer.thumbnail.height));
    for (int32_t x = 0; x < 140; ++x) {
        const int32_t y = 699 - x * 5;
        layer.image32.setPixel(x, y, 0xff000000u | uint32_t(x * 0x010305));
        layer.updatePyramidRect(x, y, 1, 1);
        layer.drawThumbnail(whole, wholeMask);
        ASSERT_TRUE(layer.thumbnail.equals(whole)) << "pixel " << x << "," << y;
    }
}

TEST(LayerPyramid, OneBitBlocksBecomeCoverage)
{
    CMangaLayer layer;
    layer.kind = 0;
    ASSERT_TRUE(layer.image1.resize(256, 128));
    layer.rebuildPyramid();
    // Tile 0: every bit set. Tile 1: a checkerboard of single pixels, except the first block,
    // which holds three set bits.
    layer.image1.fillRect(0, 0, 128, 128, 1);
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 128; x < 256; ++x)
            layer.image1.setPixel(x, y, uint8_t((x + y) & 1));
    layer.image1.setPixel(128, 0, 1);
    layer.updatePyramidRect(0, 0, 256, 128);
    const CImageTile<CImage8>& level1 = *layer.pyramid1.levelAt(1);
    ASSERT_EQ(level1.width(), 128);
    for (int32_t y = 0; y < 64; y += 9)
        for (int32_t x = 0; x < 64; x += 7)
            EXPECT_EQ(level1.getPixel8(x, y), 255) << x << "," << y;
    EXPECT_EQ(level1.getPixel8(64, 0), 192);
    EXPECT_EQ(level1.getPixel8(65, 0), 128);
    EXPECT_EQ(level1.getPixel8(127, 63), 128);
    // Level 2: (255 * 4) / 4 over the full tile, (192 + 3 * 128) / 4 at the corner.
    EXPECT_EQ(layer.pyramid1.levelAt(2)->getPixel8(0, 0), 255);
    EXPECT_EQ(layer.pyramid1.levelAt(2)->getPixel8(32, 0), 144);
    EXPECT_EQ(layer.pyramid1.levelAt(2)->getPixel8(33, 0), 128);
}

TEST(LayerPyramid, UniformLevelTilesAreFoldedIntoFills)
{
    CMangaLayer layer;
    ASSERT_TRUE(layer.image32.resize(1024, 1024));
    layer.image32.fillRect(0, 0, 1024, 1024, 0xff336699u);
    layer.rebuildPyramid();
    // Levels 1..3 are whole tiles of the one colour: no tile is kept.
    for (int32_t k = 1; k <= 3; ++k)
        EXPECT_FALSE(layer.pyramid32.levelAt(k)->hasTiles()) << "level " << k;
    EXPECT_EQ(layer.pyramid32.levelAt(3)->getPixel32(5, 5), 0xff336699u);

    // A tile painted another colour and then painted back leaves nothing behind.
    layer.image32.fillRect(256, 384, 64, 128, 0x80ff0000u);
    layer.updatePyramidRect(256, 384, 64, 128);
    EXPECT_TRUE(layer.pyramid32.levelAt(1)->hasTiles());
    layer.image32.fillRect(256, 384, 128, 128, 0xff336699u);
    layer.updatePyramidRect(256, 384, 128, 128);
    for (int32_t k = 1; k <= 3; ++k)
        EXPECT_FALSE(layer.pyramid32.levelAt(k)->hasTiles()) << "level " << k;
}

TEST(LayerPyramid, KindsWithoutAPyramidLeaveThemAlone)
{
    for (const int32_t kind : {3, 4, 6}) {
        CMangaLayer layer;
        layer.kind = kind;
        ASSERT_TRUE(layer.image32.resize(256, 256));
        layer.image32.fillRect(0, 0, 100, 100, 0xff00ff00u);
        layer.rebuildPyramid();
        layer.updatePyramidRect(0, 0, 256, 256);
        EXPECT_EQ(layer.pyramid32.levelAt(1)->width(), 1) << "kind " << kind;
        EXPECT_FALSE(layer.pyramid32.levelAt(1)->hasTiles()) << "kind " << kind;
    }
    // A text layer is rebuilt whole, never by rectangle.
    CMangaLayer text;
    text.kind = 5;
    ASSERT_TRUE(text.image32.resize(256, 256));
    text.rebuildPyramid();
    text.image32.fillRect(0, 0, 100, 100, 0xff00ff00u);
    text.updatePyramidRect(0, 0, 256, 256);
    EXPECT_EQ(text.pyramid32.levelAt(1)->getPixel32(0, 0), 0u);
    text.rebuildPyramid();
    EXPECT_EQ(text.pyramid32.levelAt(1)->getPixel32(0, 0), 0xff00ff00u);
}

TEST(LayerPyramid, ClearDerivedEmptiesLevelsEdgeImagesAndThumbnails)
{
    CMangaLayer layer;
    layer.kind = 1;
    layer.attributes.effect = 1;
    ASSERT_TRUE(layer.image8.resize(300, 200));
    layer.image8.fillRect(0, 0, 300, 200, 77);
    layer.rebuildPyramid();
    ASSERT_TRUE(layer.edgeImage.resize(300, 200));
    layer.edgeImage.fillRect(0, 0, 50, 50, 0xff0000ffu);
    layer.edgeMask.resize(300, 200);
    layer.edgeMask.fillRect(0, 0, 50, 50, 9);
    ASSERT_TRUE(layer.thumbnail.resize(4, 4));
    layer.thumbnail.fill(0xffffffffu);
    layer.thumbnailMask.fill(200);
    layer.clearDerived();
    for (int32_t k = 1; k < 8; ++k) {
        EXPECT_EQ(layer.pyramid8.levelAt(k)->getPixel8(0, 0), 0) << "level " << k;
        EXPECT_FALSE(layer.pyramid8.levelAt(k)->hasTiles()) << "level " << k;
    }
    EXPECT_EQ(layer.pyramid8.levelAt(1)->width(), 150);
    EXPECT_FALSE(layer.edgeImage.hasTiles());
    EXPECT_EQ(layer.edgeImage.getPixel32(0, 0), 0u);
    EXPECT_EQ(layer.edgeMask.getPixel8(0, 0), 0);
    EXPECT_TRUE(layer.thumbnail.isEmpty());
    EXPECT_TRUE(layer.thumbnailMask.isEmpty());
    // The layer's own pixels stay.
    EXPECT_EQ(layer.image8.getPixel8(299, 199), 77);
}

TEST(LayerPyramid, ThumbnailPixelsOfTinyLayers)
{
    // 4 x 2 layers in a 2-pixel square: each thumbnail pixel is the area average of one 2 x 2
    // block, every pixel of it weighing 255: 255 * (sum of values) / 1020, truncated.
    tolv::TMangaSettings settings;
    settings.setThumbnailSize(2);
    tolv::CMangaDocument document(nullptr, &settings);
    const uint32_t pixels32[2][4] = {{0xff000010u, 0xff000020u, 0xff0000ffu, 0u}, {0xff000030u, 0xff000041u, 0u, 0u}};
    const uint8_t bytes[2][4] = {{10, 20, 255, 255}, {30, 41, 255, 254}};
    const uint8_t bits[2][4] = {{1, 1, 0, 0}, {1, 0, 1, 0}};
    for (const int32_t kind : {0, 1, 2, 5}) {
        CMangaLayer layer;
        layer.document = &document;
        layer.kind = kind;
        ASSERT_TRUE(layer.image1.resize(4, 2));
        ASSERT_TRUE(layer.image8.resize(4, 2));
        ASSERT_TRUE(layer.image32.resize(4, 2));
        for (int32_t y = 0; y < 2; ++y) {
            for (int32_t x = 0; x < 4; ++x) {
                layer.image1.setPixel(x, y, bits[y][x]);
                layer.image8.setPixel(x, y, bytes[y][x]);
                layer.image32.setPixel(x, y, pixels32[y][x]);
            }
        }
        layer.resizeThumbnail();
        layer.rebuildPyramid();
        ASSERT_EQ(layer.thumbnail.width, 2);
        ASSERT_EQ(layer.thumbnail.height, 1);
        if (kind == 2 || kind == 5) {
            // 161 / 4 = 40 in blue; one opaque pixel of four: colour kept, alpha 255 * 255 / 1020.
            EXPECT_EQ(layer.thumbnail.getPixel(0, 0), 0xff000028u) << "kind " << kind;
            EXPECT_EQ(layer.thumbnail.getPixel(1, 0), 0x3f0000ffu) << "kind " << kind;
            EXPECT_TRUE(layer.thumbnailMask.isEmpty()) << "kind " << kind;
        } else if (kind == 1) {
            EXPECT_EQ(layer.thumbnailMask.getPixel(0, 0), 25);  // 101 / 4
            EXPECT_EQ(layer.thumbnailMask.getPixel(1, 0), 254); // 255 * 1019 / 1020
        } else {
            EXPECT_EQ(layer.thumbnailMask.getPixel(0, 0), 191); // 255 * 765 / 1020
            EXPECT_EQ(layer.thumbnailMask.getPixel(1, 0), 63);  // 255 * 255 / 1020
        }
    }
}

TEST(LayerPyramid, LargeLayersDrawTheirThumbnailFromLevelTwo)
{
    // Level 2 is marked with full values it could not have from the empty image: the thumbnail
    // shows them only where it is drawn from that level (narrower than level 2).
    struct TCase {
        int32_t kind, side;
        bool fromLevel2;
    };
    const TCase cases[] = {{2, 160, true}, {1, 160, true}, {0, 160, true},
                           {2, 40, false}, {1, 40, false}, {0, 40, false}};
    for (const TCase& c : cases) {
        CMangaLayer layer;
        layer.kind = c.kind;
        ASSERT_TRUE(layer.image1.resize(c.side, c.side));
        ASSERT_TRUE(layer.image8.resize(c.side, c.side));
        ASSERT_TRUE(layer.image32.resize(c.side, c.side));
        layer.resizeThumbnail();
        layer.rebuildPyramid();
        ASSERT_EQ(layer.thumbnail.width, 36);
        if (c.kind == 2)
            layer.pyramid32.levelAt(2)->fillAllTiles(0xffffffffu);
        else if (c.kind == 1)
            layer.pyramid8.levelAt(2)->fillAllTiles(255);
        else
            layer.pyramid1.levelAt(2)->fillAllTiles(255);
        layer.updateThumbnail();
        const uint32_t seen = c.kind == 2 ? layer.thumbnail.getPixel(17, 30) : layer.thumbnailMask.getPixel(17, 30);
        EXPECT_EQ(seen, c.fromLevel2 ? (c.kind == 2 ? 0xffffffffu : 255u) : 0u) << "kind " << c.kind << " " << c.side;
    }
}

TEST(LayerPyramid, ThumbnailFitsTheLayerIntoTheSettingsSquare)
{
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document(nullptr, &settings);
    struct TCase {
        int32_t kind, w, h, side, tw, th;
    };
    const TCase cases[] = {
        {2, 40, 20, 36, 36, 18}, {1, 20, 40, 36, 18, 36},   {0, 100, 100, 36, 36, 36}, {5, 1600, 30, 36, 36, 1},
        {2, 90, 60, 30, 30, 20}, {4, 300, 100, 30, 30, 10}, {6, 10, 50, 20, 4, 20},    {3, 300, 100, 36, 1, 1},
    };
    for (const TCase& c : cases) {
        settings.setThumbnailSize(c.side);
        CMangaLayer layer;
        layer.document = &document;
        layer.kind = c.kind;
        layer.nominalWidth = c.w;
        layer.nominalHeight = c.h;
        ASSERT_TRUE(layer.image1.resize(c.w, c.h));
        ASSERT_TRUE(layer.image8.resize(c.w, c.h));
        ASSERT_TRUE(layer.image32.resize(c.w, c.h));
        layer.resizeThumbnail();
        EXPECT_EQ(layer.thumbnail.width, c.tw) << "kind " << c.kind << " " << c.w << "x" << c.h;
        EXPECT_EQ(layer.thumbnail.height, c.th) << "kind " << c.kind << " " << c.w << "x" << c.h;
        EXPECT_EQ(layer.thumbnailMask.width, c.tw) << "kind " << c.kind;
        EXPECT_EQ(layer.thumbnailMask.height, c.th) << "kind " << c.kind;
    }
    // Outside a document the default square holds.
    CMangaLayer loose;
    ASSERT_TRUE(loose.image32.resize(72, 36));
    loose.resizeThumbnail();
    EXPECT_EQ(loose.thumbnail.width, 36);
    EXPECT_EQ(loose.thumbnail.height, 18);
}

// Pseudo-random content over the square of the side at (1000, 1000), row by row: no tile of
// the layer or of its levels is uniform, so nothing folds into a fill and every tile is paid.
template <class Image>
void layerPyramidNoiseSquare(Image& image, int32_t side)
{
    TLayerPyramidRandom random;
    constexpr int32_t origin = 1000;
    for (int32_t y = origin; y < origin + side; ++y) {
        auto* row = image.readRow(origin, y, side);
        if (!row)
            continue;
        if constexpr (Image::isDepth1) {
            for (int32_t b = origin / 8; b < (origin + side) / 8; ++b)
                row[b] = uint8_t(random.next());
        } else {
            for (int32_t x = origin; x < origin + side; ++x)
                row[x] = layerPyramidValue(random, image);
        }
        image.writeRow(origin, y, side);
    }
}

template <class Image>
void checkLevelMemoryOfAPaintedSquare(int32_t kind, int32_t side)
{
    CMangaLayer layer;
    layer.kind = kind;
    Image& image = layerPyramidImage<Image>(layer);
    ASSERT_TRUE(image.resize(8192, 8192));
    layer.resizeThumbnail();
    layerPyramidNoiseSquare(image, side);
    layer.rebuildPyramid();
    uint64_t levels = 0;
    for (int32_t k = 1; k < 8; ++k)
        levels += kind == 2 ? layerPyramidLevel32(layer, k)->memorySize() : layerPyramidLevel8(layer, k)->memorySize();
    // Levels of a 1-bit layer hold a coverage byte a pixel: they are weighed against the bytes
    // its tiles would take at 8 bits.
    const double layerBytes = double(image.memorySize()) * (kind == 0 ? 8.0 : 1.0);
    const double ratio = double(levels) / layerBytes;
    EXPECT_LE(ratio, 0.4) << "kind " << kind << " square " << side;
    EXPECT_GT(ratio, 0.25) << "kind " << kind << " square " << side;
}

TEST(LayerPyramid, LevelsOfAPaintedSquareCostUnderTwoFifthsOfItsTiles)
{
    for (const int32_t side : {200, 1000, 4000}) {
        checkLevelMemoryOfAPaintedSquare<CImageTile<CImage32>>(2, side);
        checkLevelMemoryOfAPaintedSquare<CImageTile<CImage8>>(1, side);
        checkLevelMemoryOfAPaintedSquare<CImageTile<CImage1>>(0, side);
    }
}

// The pixels of levels 1..last of two 32-bit pyramids, whatever holds them (tiles or fills).
void expectSameLevelPixels32(const CMangaLayer& a, const CMangaLayer& b, int32_t last, const std::string& where)
{
    for (int32_t k = 1; k <= last; ++k) {
        const CImageTile<CImage32>& la = *layerPyramidLevel32(a, k);
        const CImageTile<CImage32>& lb = *layerPyramidLevel32(b, k);
        ASSERT_EQ(la.width(), lb.width()) << where;
        ASSERT_EQ(la.height(), lb.height()) << where;
        for (int32_t y = 0; y < la.height(); ++y)
            for (int32_t x = 0; x < la.width(); ++x)
                ASSERT_EQ(la.getPixel32(x, y), lb.getPixel32(x, y))
                    << where << " level " << k << " at " << x << "," << y;
    }
}

CMangaLayer* layerPyramidRebuilt32(const CMangaLayer& layer)
{
    auto* rebuilt = new CMangaLayer;
    rebuilt->kind = CMangaLayer::kind32;
    EXPECT_TRUE(rebuilt->image32.copyFrom(layer.image32));
    rebuilt->resizeThumbnail();
    rebuilt->rebuildPyramid();
    return rebuilt;
}

// Stroke segments leave a 32-bit layer's reduced levels owed. Settling some levels makes exactly
// those what a rebuild gives; the stroke's end makes every level, fill and the thumbnail so,
// also after segments that came after a partial settling, flat ones that fold a tile only once
// both halves are cleared, and segments partly outside the layer.
TEST(LayerPyramid, LevelsOwedByStrokeSegmentsAreSettledAsARebuildMakesThem)
{
    constexpr int32_t w = 1100;
    constexpr int32_t h = 450;
    struct TSegment {
        tolv::TRect rect;
        int32_t how;    // 0 noise, 1 flat, 2 clear
        int32_t settle; // levels settled after the segment, as a view reading level settle does
    };
    const TSegment segments[] = {
        {{5, 5, 10, 10}, 0, 0},       {{120, 100, 30, 40}, 0, 2}, // across four tiles; levels 1..2 read mid-stroke
        {{128, 128, 128, 64}, 2, 0},                              // a tile cleared in two strips
        {{130, 150, 4, 4}, 0, 0},                                 // painted again after being settled
        {{128, 192, 128, 64}, 2, 3},  {{128, 128, 128, 128}, 2, 0},
        {{768, 0, 256, 256}, 1, 0},   // a whole level-1 tile flat
        {{1000, 400, 100, 50}, 0, 1}, // up to the right and bottom edges
        {{-40, -40, 80, 80}, 0, 0},   // partly outside
    };
    CMangaLayer layer;
    layer.kind = CMangaLayer::kind32;
    ASSERT_TRUE(layer.image32.resize(w, h));
    layer.resizeThumbnail();
    TLayerPyramidRandom random;
    layerPyramidPaint(layer.image32, random, tolv::TRect(100, 60, 300, 200), 0);
    layerPyramidPaint(layer.image32, random, tolv::TRect(384, 256, 128, 128), 1);
    layer.rebuildPyramid();
    const CImage32 before = layer.thumbnail;

    tolv::TRect stroke;
    int32_t step = 0;
    for (const TSegment& s : segments) {
        const std::string where = "segment " + std::to_string(step++);
        layerPyramidPaint(layer.image32, random, s.rect, s.how);
        layer.updateStrokeRect(s.rect.x, s.rect.y, s.rect.w, s.rect.h);
        stroke.unite(s.rect);
        EXPECT_TRUE(layer.hasOwedLevels()) << where;
        if (s.settle > 0) {
            layer.settleStrokeLevels(s.settle);
            std::unique_ptr<CMangaLayer> rebuilt(layerPyramidRebuilt32(layer));
            expectSameLevelPixels32(layer, *rebuilt, s.settle, where);
        }
    }
    // The thumbnail waits for the stroke's end.
    EXPECT_TRUE(layer.thumbnail.equals(before));
    layer.finishStrokeRect(stroke.x, stroke.y, stroke.w, stroke.h);
    EXPECT_FALSE(layer.hasOwedLevels());
    std::unique_ptr<CMangaLayer> rebuilt(layerPyramidRebuilt32(layer));
    expectSamePyramid(layer, *rebuilt, "stroke end");
    EXPECT_TRUE(layer.thumbnail.equals(rebuilt->thumbnail));
}

// A refresh of a rectangle makes the owed levels it holds whole current; those it only meets stay
// owed. A rebuild or emptying the levels leaves nothing owed.
TEST(LayerPyramid, RefreshesAndRebuildsTakeOverOwedLevels)
{
    CMangaLayer layer;
    layer.kind = CMangaLayer::kind32;
    ASSERT_TRUE(layer.image32.resize(600, 300));
    layer.rebuildPyramid();
    TLayerPyramidRandom random;
    const auto paint = [&](const tolv::TRect& r) {
        layerPyramidPaint(layer.image32, random, r, 0);
        layer.updateStrokeRect(r.x, r.y, r.w, r.h);
    };
    paint(tolv::TRect(10, 10, 20, 20));
    layer.updatePyramidRect(0, 0, 128, 128);
    EXPECT_FALSE(layer.hasOwedLevels());

    paint(tolv::TRect(10, 10, 20, 20));
    paint(tolv::TRect(300, 200, 20, 20));
    layer.updateLevelsRect(0, 0, 200, 200);
    EXPECT_TRUE(layer.hasOwedLevels());
    layer.updatePyramidRect(250, 150, 100, 100);
    EXPECT_FALSE(layer.hasOwedLevels());

    paint(tolv::TRect(100, 100, 60, 60));
    layer.updatePyramidRect(100, 100, 30, 60); // meets the tiles' parts, holds none whole
    EXPECT_TRUE(layer.hasOwedLevels());
    layer.rebuildPyramid();
    EXPECT_FALSE(layer.hasOwedLevels());
    std::unique_ptr<CMangaLayer> rebuilt(layerPyramidRebuilt32(layer));
    expectSamePyramid(layer, *rebuilt, "rebuilt");

    paint(tolv::TRect(400, 10, 5, 5));
    layer.clearDerived();
    EXPECT_FALSE(layer.hasOwedLevels());
}

// Readers of reduced levels settle every layer's owed levels up to the level they read.
TEST(LayerPyramid, ReadersSettleTheLevelsTheyReadOnEveryLayer)
{
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    ASSERT_TRUE(doc.setCanvasSize(300, 200));
    int32_t index = -1;
    CMangaLayer* a = doc.addLayer32(index, false, false);
    CMangaLayer* b = doc.addLayer32(index, false, false);
    ASSERT_TRUE(a && b);
    TLayerPyramidRandom random;
    for (CMangaLayer* layer : {a, b}) {
        layer->rebuildPyramid();
        layerPyramidPaint(layer->image32, random, tolv::TRect(40, 50, 90, 30), 0);
        layer->updateStrokeRect(40, 50, 90, 30);
    }
    tolv::settleLayerLevels(doc, 0); // full resolution reads no reduced level
    EXPECT_TRUE(a->hasOwedLevels());
    tolv::settleLayerLevels(doc, 3);
    for (CMangaLayer* layer : {a, b}) {
        std::unique_ptr<CMangaLayer> rebuilt(layerPyramidRebuilt32(*layer));
        expectSameLevelPixels32(*layer, *rebuilt, 3, "level 3 read");
        EXPECT_TRUE(layer->hasOwedLevels());
    }
    tolv::settleLayerLevels(doc, 7);
    for (CMangaLayer* layer : {a, b}) {
        EXPECT_FALSE(layer->hasOwedLevels());
        std::unique_ptr<CMangaLayer> rebuilt(layerPyramidRebuilt32(*layer));
        expectSamePyramid(*layer, *rebuilt, "every level read");
    }
}

// A snapshot taken while a stroke has left levels owed settles them from its own pixels, as a
// rebuild of the pixels of its moment makes them; the live layer painted meanwhile reaches
// neither its pixels nor its levels.
TEST(LayerPyramid, SnapshotSettlesTheLevelsOwedAtItsMomentFromItsOwnPixels)
{
    tolv::TMangaSettings settings;
    tolv::CMangaDocument doc{nullptr, &settings};
    ASSERT_TRUE(doc.setCanvasSize(300, 200));
    int32_t index = -1;
    CMangaLayer* live = doc.addLayer32(index, false, false);
    ASSERT_NE(live, nullptr);
    live->rebuildPyramid();
    TLayerPyramidRandom random;
    layerPyramidPaint(live->image32, random, tolv::TRect(40, 50, 90, 30), 0);
    live->updateStrokeRect(40, 50, 90, 30);
    ASSERT_TRUE(live->hasOwedLevels());
    std::unique_ptr<CMangaLayer> moment(layerPyramidRebuilt32(*live));

    tolv::CMangaDocument snapshot{nullptr, &settings};
    ASSERT_TRUE(snapshot.shareFrom(doc));
    CMangaLayer* copy = snapshot.getLayer(index);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->hasOwedLevels());

    layerPyramidPaint(live->image32, random, tolv::TRect(0, 0, 300, 200), 0);
    live->updateStrokeRect(0, 0, 300, 200);
    tolv::settleLayerLevels(doc, 7);
    tolv::settleLayerLevels(snapshot, 7);
    EXPECT_FALSE(copy->hasOwedLevels());
    expectSameLevelPixels32(*copy, *moment, 7, "snapshot");
    for (int32_t y = 0; y < 200; y += 7)
        for (int32_t x = 0; x < 300; x += 5)
            ASSERT_EQ(copy->image32.getPixel32(x, y), moment->image32.getPixel32(x, y)) << x << "," << y;
}

} // namespace
