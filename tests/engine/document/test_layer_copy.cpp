/*
 * Checks that a copied layer matches its source down to the tile storage, then tests the text
 * rendering and the tile writes and sampling on their own. copySameSlots() and copySameLevels()
 * compare two images or pyramids, and TCopyFixture supplies a 300 x 200 document and paints layers
 * for it. The layer tests build a source, pass it through CMangaLayer::copyFrom() or a setter, and
 * compare the result with the source or with a layer rebuilt by hand. The tests on bare tiled
 * images need no document.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"
#include "engine/text/text_style.h"

namespace {

using tolv::CImage1;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::TRect;

// Slot by slot equal: the same tiles allocated, the same fills and the same pixels.
template <class Image>
bool copySameSlots(const Image& a, const Image& b)
{
    // Sizes come first, because the loops below index b by the tile counts of a.
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int32_t row = 0; row < a.tilesY(); ++row)
        for (int32_t col = 0; col < a.tilesX(); ++col) {
            typename Image::Pixel fa = 0;
            typename Image::Pixel fb = 0;
            const auto* ta = a.tileAndFill(col, row, fa);
            const auto* tb = b.tileAndFill(col, row, fb);
            // Slots differ if only one of them has a tile, if both tiles hold other pixels, or if
            // two fills have other values. A tile whose pixels all equal the other slot's fill is
            // a difference too: storage is compared, not only the look.
            if ((ta == nullptr) != (tb == nullptr) || (ta && !ta->equals(*tb)) || (!ta && fa != fb))
                return false;
        }
    return true;
}

// Comparison starts at level 1, so callers compare the full-size image themselves with
// copySameSlots(). Both pyramids need all their levels, since the pointers are dereferenced.
template <class Pyramid>
bool copySameLevels(const Pyramid& a, const Pyramid& b)
{
    for (int32_t k = 1; k < Pyramid::levelCount; ++k)
        if (!copySameSlots(*a.levelAt(k), *b.levelAt(k)))
            return false;
    return true;
}

struct TCopyFixture {
    // Declared before the document, which holds its address: members are built in this order and
    // destroyed in reverse, so the settings outlive the document.
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document{nullptr, &settings};
    TCopyFixture()
    {
        document.width = 300;
        document.height = 200;
    }

    // A layer of the kind, 300 x 200, its image painted over three tiles and rebuilt.
    void paint(CMangaLayer& layer, int32_t kind)
    {
        // The kind has to be in place before painting, because the choice of image below goes by
        // it.
        layer.document = &document;
        layer.kind = kind;
        layer.resizeImages(300, 200);
        if (layer.hasImage32()) {
            // x runs from 20 to 169 and so crosses from tile column 0 into 1 at 128; the pixel at
            // (299, 199) adds tile (2, 1).
            layer.image32.fillRect(20, 30, 150, 40, 0xc0804020u);
            layer.image32.setPixel(299, 199, 0xff000000u);
        } else if (kind == CMangaLayer::kind8) {
            layer.image8.fillRect(20, 30, 150, 40, 90);
            layer.image8.setPixel(299, 199, 255);
        } else {
            // The 1-bit image gets the rectangle alone, without the corner pixel.
            layer.image1.fillRect(20, 30, 150, 40, 1);
        }
        layer.resizeThumbnail();
        // Comes after the painting, since the levels are derived from the pixels, and the tests
        // compare copies against them.
        layer.rebuildPyramid();
    }
};

} // namespace

TEST(LayerCopy, CopyFromCopiesPixelsLevelsAndDerivedImagesOfEveryPixelKind)
{
    TCopyFixture f;
    for (const int32_t kind : {CMangaLayer::kind32, CMangaLayer::kind8, CMangaLayer::kind1}) {
        const std::string where = "kind " + std::to_string(kind);
        CMangaLayer source;
        // Effect 1 goes to the 32-bit kind alone, the one case that compares edgeImage and
        // edgePyramid below.
        source.attributes.effect = kind == CMangaLayer::kind32 ? 1 : 0;
        if (kind == CMangaLayer::kind8) {
            // The halftone is set before paint(), so that it is in force when paint() rebuilds the
            // layer. Document and kind are therefore filled in ahead, and paint() sets them again.
            source.document = &f.document;
            source.kind = kind;
            source.setHalftone(1, 60, 0, 10, true);
        }
        source.attributes.name = u"Ink";
        source.attributes.ofsx = -128;
        f.paint(source, kind);

        CMangaLayer target;
        // The target is freshly made, so its kind, sizes, attributes and document all have to come
        // from this call.
        CMangaLayer::copyFrom(target, source, &f.document);
        EXPECT_EQ(target.kind, kind) << where;
        EXPECT_EQ(target.document, &f.document) << where;
        EXPECT_EQ(target.attributes.name, u"Ink") << where;
        EXPECT_EQ(target.attributes.ofsx, -128) << where;
        EXPECT_TRUE(target.thumbnail.equals(source.thumbnail)) << where;
        EXPECT_TRUE(target.thumbnailMask.equals(source.thumbnailMask)) << where;
        switch (kind) {
        case CMangaLayer::kind32:
            EXPECT_TRUE(copySameSlots(target.image32, source.image32)) << where;
            EXPECT_TRUE(copySameLevels(target.pyramid32, source.pyramid32)) << where;
            EXPECT_TRUE(copySameSlots(target.edgeImage, source.edgeImage)) << where;
            EXPECT_TRUE(copySameLevels(target.edgePyramid, source.edgePyramid)) << where;
            break;
        case CMangaLayer::kind8:
            EXPECT_TRUE(copySameSlots(target.image8, source.image8)) << where;
            EXPECT_TRUE(copySameLevels(target.pyramid8, source.pyramid8)) << where;
            // The halftone dots are rendered again from the copied pixels.
            EXPECT_TRUE(copySameSlots(target.image1, source.image1)) << where;
            // Two empty images would pass the comparison above, so the dots must be shown to
            // exist.
            EXPECT_TRUE(target.image1.hasContent()) << where;
            break;
        default:
            EXPECT_TRUE(copySameSlots(target.image1, source.image1)) << where;
            EXPECT_TRUE(copySameLevels(target.pyramid1, source.pyramid1)) << where;
            break;
        }
    }
}

TEST(LayerCopy, TextLayerCopyTakesImageLevelsAndStyle)
{
    TCopyFixture f;
    CMangaLayer source;
    f.paint(source, CMangaLayer::kindText);
    source.textStyle.lines = {u"abc"};
    source.tofsx = 12;
    CMangaLayer target;
    CMangaLayer::copyFrom(target, source, &f.document);
    EXPECT_TRUE(copySameSlots(target.image32, source.image32));
    EXPECT_TRUE(copySameLevels(target.pyramid32, source.pyramid32));
    EXPECT_EQ(target.textStyle.lines, source.textStyle.lines);
    EXPECT_EQ(target.tofsx, 12);
}

TEST(LayerCopy, SetImage32IgnoresTinyImagesAndRebuildsTheRest)
{
    TCopyFixture f;
    CMangaLayer layer;
    layer.document = &f.document;
    layer.kind = CMangaLayer::kindText;
    CImage32 image(200, 130);
    // Cleared first, so that (9, 10), just left of the rectangle, reads 0 below.
    image.fill(0);
    image.fillRect(10, 10, 100, 100, 0xff102030u);
    layer.setImage32(image);
    EXPECT_EQ(layer.image32.width(), 200);
    EXPECT_EQ(layer.image32.getPixel32(10, 10), 0xff102030u);
    EXPECT_EQ(layer.image32.getPixel32(9, 10), 0u);
    // Setting the image does not count as an edit.
    EXPECT_FALSE(layer.isModified());

    // A reference layer with the same pixels, whose thumbnail and levels are rebuilt by hand;
    // setImage32() must have produced the same ones by itself.
    CMangaLayer rebuilt;
    rebuilt.document = &f.document;
    rebuilt.kind = CMangaLayer::kindText;
    ASSERT_TRUE(rebuilt.image32.copyFrom(layer.image32));
    rebuilt.resizeThumbnail();
    rebuilt.rebuildPyramid();
    EXPECT_TRUE(copySameLevels(layer.pyramid32, rebuilt.pyramid32));
    EXPECT_TRUE(layer.thumbnail.equals(rebuilt.thumbnail));

    // The 1 x 1 case matters because a text style without lines renders to a single transparent
    // pixel, which must not replace the layer's image.
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{1, 0}}) {
        CImage32 tiny(w, h);
        tiny.fill(0xffffffffu);
        layer.setImage32(tiny);
        EXPECT_EQ(layer.image32.width(), 200) << w << "x" << h;
        EXPECT_EQ(layer.image32.getPixel32(10, 10), 0xff102030u) << w << "x" << h;
    }
}

TEST(LayerCopy, RenderTextDrawsTheLinesInTheTextColour)
{
    TCopyFixture f;
    CMangaLayer layer;
    layer.document = &f.document;
    layer.kind = CMangaLayer::kindText;
    tolv::TTextStyle style;
    style.sizeUnit = 1;
    style.charSize = 24;
    style.color = 0xffff0000u;
    style.lines = {u"Hi"};
    layer.renderText(style);
    // Kept as the yardstick for the two-line height and for the unchanged image at the end.
    const int32_t oneLine = layer.image32.height();
    ASSERT_GT(layer.image32.width(), 2);
    ASSERT_GT(oneLine, 2);
    const TRect ink = layer.image32.getContentBounds();
    // An empty box would let the loop below pass without checking a pixel.
    ASSERT_FALSE(ink.isNull());
    for (int32_t y = ink.y; y < ink.y + ink.h; ++y)
        for (int32_t x = ink.x; x < ink.x + ink.w; ++x) {
            const uint32_t p = layer.image32.getPixel32(x, y);
            // Alpha may vary along the edges of the glyphs, so the colour bits alone are compared,
            // and empty pixels are skipped.
            if (p != 0) {
                ASSERT_EQ(p & 0x00ffffffu, 0x00ff0000u) << x << "," << y;
            }
        }

    style.lines = {u"Hi", u"Hi"};
    CImage32 twoLines;
    ASSERT_TRUE(style.render(twoLines, 72));
    EXPECT_GT(twoLines.height, oneLine);

    // Nothing to set: a single transparent pixel, and the layer keeps its image.
    style.lines.clear();
    style.render(twoLines, 72);
    EXPECT_EQ(twoLines.width, 1);
    EXPECT_EQ(twoLines.height, 1);
    EXPECT_EQ(twoLines.getPixel(0, 0) >> 24, 0u);
    layer.renderText(style);
    EXPECT_EQ(layer.image32.height(), oneLine);
}

TEST(LayerCopy, TextSizeFollowsTheResolution)
{
    tolv::TTextStyle style;
    style.charSize = 12; // points
    style.lines = {u"M"};
    CImage32 at72;
    CImage32 at288;
    ASSERT_TRUE(style.render(at72, 72));
    ASSERT_TRUE(style.render(at288, 288));
    // 12 points are 12 pixels at 72 dots per inch and 48 at 288, a ratio of 4; the tolerance
    // leaves room for heights rounded to whole pixels.
    EXPECT_NEAR(double(at288.height) / at72.height, 4.0, 0.5);
    // An absurd size from a file is held to a page-sized glyph, not allocated as asked.
    style.charSize = 1e12;
    CImage32 huge;
    // Unbounded, the size would be 1e12 x 600 / 72, about 8.3e12 pixels, far past what a 32-bit
    // integer holds. The height limit is what counts here, so the return value is not checked.
    style.render(huge, 600);
    EXPECT_LE(huge.height, 32768);
}

TEST(LayerCopy, MemorySizeCountsTheLevelsOfACopy)
{
    TCopyFixture f;
    CMangaLayer source;
    f.paint(source, CMangaLayer::kind32);
    CMangaLayer target;
    CMangaLayer::copyFrom(target, source, &f.document);
    EXPECT_EQ(target.memorySize(), source.memorySize());
    // 65536 bytes is one 128 x 128 tile at 4 bytes per pixel, and the painted layer holds more
    // than one.
    EXPECT_GT(target.memorySize(), 65536);
}

TEST(TiledPixelWrites, PlotCoveredSetsBitsFromHalfCoverage)
{
    struct TCase {
        int32_t x;
        int32_t y;
        uint8_t bit;
        uint8_t coverage;
        uint8_t expected;
        // Tiles allocated after the write: one that changes nothing must leave the slot a fill.
        int32_t tiles;
    };
    // On an empty 200 x 200 image, one write each.
    const TCase cases[] = {
        {5, 5, 1, 128, 1, 1},                             // half coverage sets the bit
        {5, 5, 1, 127, 0, 0},                             // just below changes nothing and creates no tile
        {5, 5, 0, 255, 0, 0},                             // the fill's own value creates no tile
        {199, 199, 1, 255, 1, 1}, {200, 5, 1, 255, 0, 0}, // outside
        {-1, 5, 1, 255, 0, 0},
    };
    for (const TCase& c : cases) {
        // A new image for each case, so that the tile count comes from this one write.
        CImageTile<CImage1> image;
        ASSERT_TRUE(image.resize(200, 200));
        image.plotCovered(c.x, c.y, c.bit, c.coverage);
        EXPECT_EQ(image.getPixel1(c.x, c.y), c.expected) << c.x << "," << c.y << " cover " << int(c.coverage);
        EXPECT_EQ(image.allocatedTileCount(), c.tiles) << c.x << "," << c.y << " cover " << int(c.coverage);
    }
    // Clearing a bit on a set fill creates the tile.
    CImageTile<CImage1> set;
    ASSERT_TRUE(set.resize(200, 200));
    set.setTileFill(0, 0, 1);
    // The new tile must first take over the fill's value 1; otherwise the neighbour at (4, 3)
    // would read 0.
    set.plotCovered(3, 3, 0, 200);
    EXPECT_EQ(set.getPixel1(3, 3), 0);
    EXPECT_EQ(set.getPixel1(4, 3), 1);
    EXPECT_EQ(set.allocatedTileCount(), 1);
}

TEST(TiledSampling, NearestBitReadsFillsAndNothingOutside)
{
    CImageTile<CImage1> image;
    ASSERT_TRUE(image.resize(300, 100));
    image.setTileFill(1, 0, 1);
    image.setPixel(5, 6, 1);
    // Coordinates are 16.16 fixed point and the fraction is dropped, not rounded: a hair below 6
    // still reads pixel 5.
    EXPECT_EQ(tolv::sampleNearest1(image, (5 << 16) + 0xffff, 6 << 16), 1);
    EXPECT_EQ(tolv::sampleNearest1(image, 6 << 16, 6 << 16), 0);
    // x = 200 lies in tile column 1 (128 to 255), which has no tile, so the value comes from its
    // fill.
    EXPECT_EQ(tolv::sampleNearest1(image, 200 << 16, 50 << 16), 1);
    // 300 is the first column past the image, although tile column 2 would reach to 383.
    EXPECT_EQ(tolv::sampleNearest1(image, 300 << 16, 50 << 16), 0);
    // The shifted value is negated, since shifting a negative number left was undefined before
    // C++20.
    EXPECT_EQ(tolv::sampleNearest1(image, -(1 << 16), 6 << 16), 0);
}

TEST(TiledSampling, BicubicBytes)
{
    // Weights at fraction 128 / 255: w0 = -0.0934, w1 = 0.5912, w2 = 0.5963, w3 = -0.0941.
    CImageTile<CImage8> image;
    ASSERT_TRUE(image.resize(8, 1));
    const uint8_t row[8] = {0, 0, 255, 255, 255, 255, 7, 0};
    for (int32_t x = 0; x < 8; ++x)
        image.setPixel(x, 0, row[x]);
    struct TCase {
        int32_t x; // 16.16
        bool wrap;
        uint8_t expected;
    };
    const TCase cases[] = {
        {6 << 16, false, 7},              // fraction 0: the pixel itself
        {(1 << 16) + 0x8000, false, 128}, // 0, 0, 255, 255: 255 x (w2 + w3) = 128.06
        {(2 << 16) + 0x8000, false, 255}, // 0, 255, 255, 255 overshoots to 278.8: held at 255
        {(7 << 16) + 0x8000, false, 0},   // right of the edge: transparent
    };
    for (const TCase& c : cases) {
        // Starts at 1, which no case expects, so a call that wrote nothing would be noticed.
        uint8_t out = 1;
        EXPECT_TRUE(image.sampleBicubic(c.x, 0, out, c.wrap));
        EXPECT_EQ(out, c.expected) << std::hex << c.x;
    }
    // Wrapping reads pixel 0 after pixel 7: 0, 0, 200, 0 gives 200 x w2 = 119.3.
    image.setPixel(0, 0, 200);
    // Cleared so that w2 alone counts; the old 7 would add 7 x w0 = -0.65 to the sum.
    image.setPixel(6, 0, 0);
    uint8_t out = 0;
    EXPECT_TRUE(image.sampleBicubic((7 << 16) + 0x8000, 0, out, true));
    EXPECT_EQ(out, 119);
    // Without wrapping, the same position gives 0 although pixel 0 is now 200, and the call still
    // returns true.
    EXPECT_TRUE(image.sampleBicubic((7 << 16) + 0x8000, 0, out, false));
    EXPECT_EQ(out, 0);
}

TEST(LayerCopy, PlacedMaterialsAreCopiedAndCounted)
{
    TCopyFixture f;
    CMangaLayer source;
    f.paint(source, CMangaLayer::kind32);
    source.materials.resizeImage(300, 200);
    tolv::TMaterialPlacement frame;
    frame.x0 = 10;
    frame.y0 = 10;
    frame.x1 = 60;
    frame.y1 = 50;
    frame.width = 3;
    frame.colour = 0xff00ff00u;
    ASSERT_NE(source.materials.addMaterial(frame, true, true), nullptr);
    // Measures a layer painted alike but without materials, so that the difference from the source
    // must be exactly what the materials report.
    const int64_t withoutMaterials = [&] {
        CMangaLayer plain;
        f.paint(plain, CMangaLayer::kind32);
        return plain.memorySize();
    }();
    EXPECT_EQ(source.memorySize(), withoutMaterials + source.materials.memoryUse());

    CMangaLayer target;
    CMangaLayer::copyFrom(target, source, &f.document);
    ASSERT_EQ(target.materials.list.count(), 1);
    // The frame is an outline: its corner (10, 10) carries the colour, while (30, 30) inside it
    // stays clear.
    EXPECT_EQ(target.materials.image.getPixel32(10, 10), 0xff00ff00u);
    EXPECT_EQ(target.materials.image.getPixel32(30, 30), 0u);
}
