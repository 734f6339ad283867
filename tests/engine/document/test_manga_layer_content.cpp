/*
 * Exercises the operations that read or convert a layer's pixels: lowering the colour depth,
 * finding content, judging whether it can be moved, counting memory, copying images and drawing
 * into a plain image. The layer's kind selects which of its images is consulted, so several tests
 * change the kind while the other images keep their data. Images are split into 128 x 128 slots,
 * and a slot may hold an allocated tile or just a fill value. Both forms have to be handled, which
 * is why the tests set pixels, fills and all-zero tiles side by side.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/document/manga_layer.h"
#include "engine/vector/manga_vector.h"

namespace {

using tolv::CMangaLayer;

// A 32-bit layer of w x h whose pixels are set from a list of (x, y, value).
struct TContentPixel {
    int32_t x;
    int32_t y;
    // Alpha sits in the top byte, followed by red, green and blue: 0x80FF0000 is red at alpha 128.
    uint32_t value;
};

// A failed resize leaves only this helper, because ASSERT_TRUE returns from the function it stands
// in. The failure is recorded, but the calling test goes on.
void contentLayer32(CMangaLayer& layer, int32_t w, int32_t h, const std::vector<TContentPixel>& pixels)
{
    layer.kind = CMangaLayer::kind32;
    ASSERT_TRUE(layer.image32.resize(w, h));
    for (const TContentPixel& p : pixels)
        layer.image32.setPixel(p.x, p.y, p.value);
}

// The first bytes of row y of a tile.
template <class Tile>
std::vector<uint8_t> contentTileBytes(const Tile* tile, int32_t y, int32_t n)
{
    // A missing tile gives an empty list, so a comparison with expected bytes fails cleanly
    // instead of reading through null.
    if (!tile)
        return {};
    // Rows have a different element type at each depth; viewing them as bytes lets one helper
    // serve them all. The count n is in bytes and must not exceed the tile's stride.
    const uint8_t* row = reinterpret_cast<const uint8_t*>(tile->rowRead(y));
    return std::vector<uint8_t>(row, row + n);
}

// Every byte of a tile other than the first n of rows 0..rows-1 is zero.
template <class Tile>
bool contentTileZeroBeyond(const Tile* tile, int32_t rows, int32_t n)
{
    // The scan covers the full tile height, not just the image, so stray bits written beyond the
    // image edge are found too.
    for (int32_t y = 0; y < 128; ++y) {
        const uint8_t* row = reinterpret_cast<const uint8_t*>(tile->rowRead(y));
        // Rows below the limit skip their first n bytes, later rows are checked from byte 0. With
        // rows 2 and n 1, rows 0 and 1 start at byte 1 and rows 2 to 127 at byte 0.
        for (int32_t i = y < rows ? n : 0; i < tile->stride; ++i)
            if (row[i] != 0)
                return false;
    }
    return true;
}

constexpr uint32_t contentRed = 0xFFFF0000u;

} // namespace

TEST(LayerReduceDepth, OpaqueSingleColourBecomesBitsInThatColour)
{
    CMangaLayer layer;
    // Row 0: red, clear, red; row 1: clear, red, and a transparent green that changes nothing.
    contentLayer32(layer, 3, 2, {{0, 0, contentRed}, {2, 0, contentRed}, {1, 1, contentRed}, {2, 1, 0x0000FF00u}});
    // Pixels of zero alpha take no part in the colour comparison; otherwise the hidden green would
    // count as a second colour and block the conversion.
    ASSERT_TRUE(layer.reduceDepth());
    EXPECT_EQ(layer.kind, CMangaLayer::kind1);
    EXPECT_EQ(layer.attributes.color, 0xFFFF0000u);
    EXPECT_EQ(layer.image1.width(), 3);
    EXPECT_EQ(layer.image1.height(), 2);
    ASSERT_EQ(layer.image1.allocatedTileCount(), 1);
    const tolv::CImage1* bits = layer.image1.tileAt(0, 0);
    // Least significant bit first: pixels 0 and 2, then pixel 1.
    EXPECT_EQ(contentTileBytes(bits, 0, 1), std::vector<uint8_t>{0x05});
    // Pixel 1 sets bit 1, giving 0x02. The transparent green at pixel 2 leaves bit 2 clear.
    EXPECT_EQ(contentTileBytes(bits, 1, 1), std::vector<uint8_t>{0x02});
    EXPECT_TRUE(contentTileZeroBeyond(bits, 2, 1));
    // A successful conversion releases the source tiles, so the pixels are not held at two depths.
    EXPECT_EQ(layer.image32.allocatedTileCount(), 0);
    EXPECT_FALSE(layer.image32.hasContent());
}

TEST(LayerReduceDepth, TranslucentSingleColourBecomesItsAlphas)
{
    CMangaLayer layer;
    contentLayer32(layer, 3, 2, {{0, 0, contentRed}, {1, 0, 0x80FF0000u}, {2, 0, contentRed}, {1, 1, 0x01FF0000u}});
    ASSERT_TRUE(layer.reduceDepth());
    EXPECT_EQ(layer.kind, CMangaLayer::kind8);
    // The shared colour is stored opaque, because each pixel's alpha moves into the 8-bit image:
    // 0x80FF0000 becomes colour 0xFFFF0000 with coverage 0x80.
    EXPECT_EQ(layer.attributes.color, 0xFFFF0000u);
    ASSERT_EQ(layer.image8.allocatedTileCount(), 1);
    const tolv::CImage8* alpha = layer.image8.tileAt(0, 0);
    EXPECT_EQ(contentTileBytes(alpha, 0, 3), (std::vector<uint8_t>{0xFF, 0x80, 0xFF}));
    // Even alpha 1 survives as coverage; faint pixels are not rounded away.
    EXPECT_EQ(contentTileBytes(alpha, 1, 3), (std::vector<uint8_t>{0x00, 0x01, 0x00}));
    EXPECT_TRUE(contentTileZeroBeyond(alpha, 2, 3));
    EXPECT_EQ(layer.image32.allocatedTileCount(), 0);
}

TEST(LayerReduceDepth, SecondVisibleColourKeepsTheLayerAsItIs)
{
    CMangaLayer layer;
    // The green pixel lies in slot (2, 1), the last of the 3 x 2 slots, while slot (0, 0) alone
    // could be converted. A refusal must therefore leave no partial result behind.
    contentLayer32(layer, 300, 200, {{0, 0, contentRed}, {1, 0, 0x80FF0000u}, {299, 199, 0xFF00FF00u}});
    // A marker colour shows whether a refused conversion had already overwritten the attribute.
    layer.attributes.color = 0xFF123456u;
    EXPECT_FALSE(layer.reduceDepth());
    EXPECT_EQ(layer.kind, CMangaLayer::kind32);
    EXPECT_EQ(layer.attributes.color, 0xFF123456u);
    EXPECT_EQ(layer.image32.getPixel32(1, 0), 0x80FF0000u);
    EXPECT_EQ(layer.image32.getPixel32(299, 199), 0xFF00FF00u);
    EXPECT_EQ(layer.image32.allocatedTileCount(), 2);
    EXPECT_FALSE(layer.image1.hasContent());
    EXPECT_FALSE(layer.image8.hasContent());
}

TEST(LayerReduceDepth, FillOnlySlotsConvertAsOnePixelEach)
{
    struct TCase {
        const char* name;
        uint32_t fill;
        int32_t kind;
        uint32_t pixel;  // the converted value at the slot
        uint32_t level1; // its coverage one display level down
    };
    const TCase cases[] = {
        {"opaque blue", 0xFF0000FFu, CMangaLayer::kind1, 1, 255},
        {"translucent blue", 0x800000FFu, CMangaLayer::kind8, 0x80, 0x80},
    };
    for (const TCase& c : cases) {
        CMangaLayer layer;
        contentLayer32(layer, 300, 200, {});
        // Slot (2, 1) begins at x 256, y 128, so (260, 130) lies in the fill and (255, 130) in the
        // last column before it.
        layer.image32.setTileFill(2, 1, c.fill);
        ASSERT_TRUE(layer.reduceDepth32()) << c.name;
        EXPECT_EQ(layer.kind, c.kind) << c.name;
        EXPECT_EQ(layer.attributes.color, 0xFF0000FFu) << c.name;
        if (c.kind == CMangaLayer::kind1) {
            // A fill is converted to a fill: the value is readable at every pixel of the slot
            // without a tile being allocated.
            EXPECT_EQ(layer.image1.allocatedTileCount(), 0) << c.name;
            EXPECT_EQ(layer.image1.getPixel1(260, 130), c.pixel) << c.name;
            EXPECT_EQ(layer.image1.getPixel1(255, 130), 0u) << c.name;
        } else {
            EXPECT_EQ(layer.image8.allocatedTileCount(), 0) << c.name;
            EXPECT_EQ(layer.image8.getPixel8(260, 130), c.pixel) << c.name;
            EXPECT_EQ(layer.image8.getPixel8(255, 130), 0u) << c.name;
        }
        // The display levels of the new depth are rebuilt from the converted pixels.
        const auto* level = c.kind == CMangaLayer::kind1 ? layer.pyramid1.levelAt(1) : layer.pyramid8.levelAt(1);
        // Level 1 is half the size, so the slot's corner (256, 128) moves to (128, 64): x 130 is
        // inside and 127 just outside. Levels of a bit layer hold 8-bit coverage too, which is why
        // a set bit reads as 255 there.
        ASSERT_NE(level, nullptr) << c.name;
        EXPECT_EQ(level->width(), 150) << c.name;
        EXPECT_EQ(level->getPixel8(130, 65), c.level1) << c.name;
        EXPECT_EQ(level->getPixel8(127, 65), 0u) << c.name;
    }
}

TEST(LayerReduceDepth, EmptyLayerBecomesAnEmptyBlackBitLayer)
{
    CMangaLayer layer;
    contentLayer32(layer, 300, 200, {});
    layer.image32.tileForWrite(1, 1); // a tile of zeros is transparent too
    layer.attributes.color = 0xFF123456u;
    ASSERT_TRUE(layer.reduceDepth());
    EXPECT_EQ(layer.kind, CMangaLayer::kind1);
    // With no visible pixel there is no colour to adopt, so the previous one is replaced by opaque
    // black.
    EXPECT_EQ(layer.attributes.color, 0xFF000000u);
    EXPECT_EQ(layer.image1.width(), 300);
    EXPECT_EQ(layer.image1.height(), 200);
    EXPECT_FALSE(layer.image1.hasContent());
}

TEST(LayerReduceDepth, FullOrEmptyCoverageBecomesBitsKeepingTheColour)
{
    CMangaLayer layer;
    layer.kind = CMangaLayer::kind8;
    layer.attributes.color = 0xFF00FF00u;
    ASSERT_TRUE(layer.image8.resize(300, 200));
    layer.image8.setPixel(0, 0, 255);
    layer.image8.setPixel(3, 0, 255);
    layer.image8.setPixel(9, 1, 255);
    layer.image8.setTileFill(2, 1, 255);
    ASSERT_TRUE(layer.reduceDepth());
    EXPECT_EQ(layer.kind, CMangaLayer::kind1);
    // Coverage carries no colour of its own, so the layer's colour stays, whereas a 32-bit layer
    // takes it from its pixels.
    EXPECT_EQ(layer.attributes.color, 0xFF00FF00u);
    ASSERT_EQ(layer.image1.allocatedTileCount(), 1);
    const tolv::CImage1* bits = layer.image1.tileAt(0, 0);
    // Pixels 0 and 3 set bits 0 and 3: 1 + 8 = 0x09. Pixel 9 of the next row falls in the second
    // byte as bit 1, hence 0x02.
    EXPECT_EQ(contentTileBytes(bits, 0, 2), (std::vector<uint8_t>{0x09, 0x00}));
    EXPECT_EQ(contentTileBytes(bits, 1, 2), (std::vector<uint8_t>{0x00, 0x02}));
    EXPECT_TRUE(contentTileZeroBeyond(bits, 2, 2));
    // This pixel comes from the fill of 255, which became a fill of 1; the single allocated tile
    // is the one at the origin.
    EXPECT_EQ(layer.image1.getPixel1(299, 199), 1u);
    EXPECT_FALSE(layer.image8.hasContent());

    CMangaLayer partial;
    partial.kind = CMangaLayer::kind8;
    ASSERT_TRUE(partial.image8.resize(300, 200));
    partial.image8.setPixel(0, 0, 255);
    // Nearly full is not full: a single 254 in the last slot keeps the layer at 8 bits, since one
    // bit could not hold it.
    partial.image8.setPixel(299, 199, 254);
    EXPECT_FALSE(partial.reduceDepth());
    EXPECT_EQ(partial.kind, CMangaLayer::kind8);
    EXPECT_EQ(partial.image8.getPixel8(299, 199), 254u);

    CMangaLayer halfFill;
    halfFill.kind = CMangaLayer::kind8;
    ASSERT_TRUE(halfFill.image8.resize(300, 200));
    // Fill values are tested like pixels, so 128 blocks the conversion although no tile exists.
    halfFill.image8.setTileFill(0, 1, 128);
    EXPECT_FALSE(halfFill.reduceDepth8());
}

TEST(LayerReduceDepth, OtherKindsAreNotReduced)
{
    for (int32_t kind : {CMangaLayer::kind1, CMangaLayer::kind64, CMangaLayer::kindVector, CMangaLayer::kindText,
                         CMangaLayer::kindFolder}) {
        CMangaLayer layer;
        layer.kind = kind;
        EXPECT_FALSE(layer.reduceDepth()) << kind;
        EXPECT_EQ(layer.kind, kind);
    }
    CMangaLayer bits;
    bits.kind = CMangaLayer::kind1;
    // The depth-specific steps check the kind themselves, so calling one directly on the wrong
    // kind is refused as well.
    EXPECT_FALSE(bits.reduceDepth32());
    EXPECT_FALSE(bits.reduceDepth8());
}

TEST(LayerContent, BoundsOfSparseLayersByKind)
{
    CMangaLayer layer;
    contentLayer32(layer, 300, 300, {{130, 140, 0x01000000u}, {200, 250, contentRed}});
    // An allocated tile of zeros must not stretch the bounds to the origin; the pixels themselves
    // are examined.
    layer.image32.tileForWrite(0, 0); // zeros only
    // The rectangle is given as x, y, width, height with both end pixels counted: 200 - 130 + 1 =
    // 71 and 250 - 140 + 1 = 111.
    EXPECT_EQ(layer.getContentBounds(), tolv::TRect(130, 140, 71, 111));

    layer.kind = CMangaLayer::kind8;
    ASSERT_TRUE(layer.image8.resize(300, 200));
    EXPECT_TRUE(layer.getContentBounds().isNull());
    layer.image8.setTileFill(2, 1, 7);
    // The fill covers a full slot from (256, 128), but the bounds stop at the image edge: 300 -
    // 256 = 44 and 200 - 128 = 72.
    EXPECT_EQ(layer.getContentBounds(), tolv::TRect(256, 128, 44, 72));

    layer.kind = CMangaLayer::kind1;
    ASSERT_TRUE(layer.image1.resize(300, 200));
    layer.image1.setPixel(5, 6, 1);
    EXPECT_EQ(layer.getContentBounds(), tolv::TRect(5, 6, 1, 1));

    layer.kind = CMangaLayer::kind64;
    ASSERT_TRUE(layer.image64.resize(300, 200));
    layer.image64.setPixel(299, 0, 1);
    EXPECT_EQ(layer.getContentBounds(), tolv::TRect(299, 0, 1, 1));

    layer.kind = CMangaLayer::kindText;
    layer.tofsx = -4;
    layer.tofsy = 9;
    ASSERT_TRUE(layer.image32.resize(20, 10));
    // Text bounds are the whole image rectangle placed at the text offset, which may be negative;
    // no pixels are searched.
    EXPECT_EQ(layer.getContentBounds(), tolv::TRect(-4, 9, 20, 10));

    layer.kind = CMangaLayer::kindVector;
    EXPECT_TRUE(layer.getContentBounds().isNull());
    layer.kind = CMangaLayer::kindFolder;
    EXPECT_TRUE(layer.getContentBounds().isNull());
}

TEST(LayerContent, AnyTileOrFillOtherThanZeroIsContent)
{
    CMangaLayer layer;
    contentLayer32(layer, 300, 300, {});
    EXPECT_FALSE(layer.hasContent());
    layer.image32.setTileFill(1, 1, 0);
    EXPECT_FALSE(layer.hasContent());
    // This check is coarser than the bounds: it looks at whether a slot has a tile, not at the
    // bytes inside. A layer can thus have content and still yield null bounds.
    layer.image32.tileForWrite(2, 2); // allocated, though all zero
    EXPECT_TRUE(layer.hasContent());
    layer.image32.clear();
    layer.image32.setTileFill(2, 0, 0x01000000u);
    EXPECT_TRUE(layer.hasContent());

    layer.kind = CMangaLayer::kind8; // the 8-bit image is empty
    EXPECT_FALSE(layer.hasContent());
    layer.image8.setTileFill(0, 0, 1);
    EXPECT_TRUE(layer.hasContent());
    layer.kind = CMangaLayer::kindText;
    // The 32-bit image still holds its fill, yet a text layer answers false: the check does not
    // fall back to that image.
    EXPECT_FALSE(layer.hasContent());
}

TEST(LayerContent, MovableContentByKindAndLock)
{
    CMangaLayer empty;
    contentLayer32(empty, 300, 300, {});
    EXPECT_FALSE(empty.hasMovableContent());

    CMangaLayer painted;
    contentLayer32(painted, 300, 300, {{10, 10, contentRed}});
    EXPECT_TRUE(painted.hasMovableContent());
    painted.attributes.locked = 1;
    EXPECT_FALSE(painted.hasMovableContent());

    CMangaLayer folder;
    folder.kind = CMangaLayer::kindFolder;
    // Folders and text layers count as movable without any pixels; for the folder, the lock alone
    // decides.
    EXPECT_TRUE(folder.hasMovableContent());
    folder.attributes.locked = 1;
    EXPECT_FALSE(folder.hasMovableContent());

    CMangaLayer text;
    text.kind = CMangaLayer::kindText;
    EXPECT_TRUE(text.hasMovableContent());

    CMangaLayer deep;
    deep.kind = CMangaLayer::kind64;
    deep.image64.setPixel(0, 0, 1);
    // A 64-bit layer is refused even with a pixel set, so content by itself is not enough.
    EXPECT_FALSE(deep.hasMovableContent());
}

TEST(LayerContent, VectorLayersMoveWithAVisibleSelectedObjectOtherThanFrames)
{
    CMangaLayer layer;
    layer.kind = CMangaLayer::kindVector;
    EXPECT_FALSE(layer.hasMovableContent());

    tolv::CMangaVector* frames = layer.vectors.insertNew(-1); // becomes the only selected
    ASSERT_NE(frames, nullptr);
    // An object of kind 30 does not make the layer movable, even while it is selected and visible.
    frames->prop.kind = 30;
    EXPECT_FALSE(layer.hasMovableContent());

    // Passing -1 adds at the end, so the shape gets index 1 and the first object stays at 0; the
    // selection calls below depend on that order.
    tolv::CMangaVector* shape = layer.vectors.insertNew(-1);
    ASSERT_NE(shape, nullptr);
    shape->prop.kind = 1;
    EXPECT_TRUE(layer.hasMovableContent());
    shape->prop.visible = 0;
    EXPECT_FALSE(layer.hasMovableContent());
    shape->prop.visible = 1;
    // The selection moves back to the object of kind 30. The shape is visible again but no longer
    // selected, so it does not count.
    layer.vectors.setSelected(1, false);
    layer.vectors.setSelected(0, true);
    EXPECT_FALSE(layer.hasMovableContent());
}

TEST(LayerContent, MemorySizeCountsTilesLevelsAndCaches)
{
    CMangaLayer layer;
    // A new layer: no tiles anywhere; the view image and the 24 cache images are 1 x 1.
    const int64_t base = 25 * 4;
    EXPECT_EQ(layer.memorySize(), base);

    ASSERT_TRUE(layer.image32.resize(300, 300));
    // The two pixels lie in slots (0, 0) and (2, 0), so two 32-bit tiles are allocated at 128 x
    // 128 x 4 = 65536 bytes each.
    layer.image32.setPixel(0, 0, 1);
    layer.image32.setPixel(299, 0, 1);
    layer.image32.setTileFill(1, 1, 5); // a fill costs nothing
    layer.image8.setPixel(0, 0, 1);
    layer.image1.setPixel(0, 0, 1);
    layer.image64.setPixel(0, 0, 1);
    // A 1 x 1 image still pays for a full tile: 16384 bytes at 8 bits, 2048 at one bit and 131072
    // at 64 bits. Images of every depth are counted, whatever the layer's kind.
    EXPECT_EQ(layer.memorySize(), base + 2 * 65536 + 16384 + 2048 + 131072);

    // The levels must be set up again after the base image has changed size, before a pixel is
    // written to them.
    ASSERT_TRUE(layer.pyramid32.resetLevels());
    layer.pyramid32.levelAt(1)->setPixel(0, 0, 1);
    layer.pyramid8.levelAt(7)->setPixel(0, 0, 1);
    layer.pyramid1.levelAt(3)->setPixel(0, 0, 1);
    // Level tiles halve with each level down to 16 x 16: 64^2 x 4, 16^2 and 16^2 bytes.
    const int64_t levels = 16384 + 256 + 256;
    EXPECT_EQ(layer.memorySize(), base + 2 * 65536 + 16384 + 2048 + 131072 + levels);

    ASSERT_TRUE(layer.cacheImage[11].resize(10, 7));
    ASSERT_TRUE(layer.vectorViewImage.resize(3, 3));
    layer.edgeMask.setPixel(0, 0, 1);
    layer.edgeMaskWork.setPixel(0, 0, 1);
    layer.edgeImage.setPixel(0, 0, 1);
    ASSERT_TRUE(layer.edgePyramid.resetLevels());
    layer.edgePyramid.levelAt(2)->setPixel(0, 0, 1);
    // The base already includes 4 bytes for each of these images, so only the growth is added: 10
    // x 7 x 4 = 280 and 3 x 3 x 4 = 36, less 4 each.
    const int64_t caches = (280 - 4) + (36 - 4);
    // Two 8-bit mask tiles, one 32-bit tile of the edge image, and one level 2 tile of 32 x 32
    // pixels at 4 bytes.
    const int64_t edge = 2 * 16384 + 65536 + 32 * 32 * 4;
    EXPECT_EQ(layer.memorySize(), base + 2 * 65536 + 16384 + 2048 + 131072 + levels + caches + edge);
}

TEST(LayerContent, CopyImagesReplaceTheCoveredArea)
{
    tolv::CImageTile<tolv::CImage8> source8;
    ASSERT_TRUE(source8.resize(200, 100));
    source8.setPixel(0, 0, 77);
    tolv::CImageTile<tolv::CImage8> target8;
    ASSERT_TRUE(target8.resize(400, 300));
    target8.setPixel(11, 10, 200);
    // The source covers x 10 to 209 and y 10 to 109, so this pixel is the first one diagonally
    // past its corner.
    target8.setPixel(210, 110, 9);
    EXPECT_TRUE(CMangaLayer::copyImage8(target8, 10, 10, source8));
    EXPECT_EQ(target8.getPixel8(10, 10), 77u);
    EXPECT_EQ(target8.getPixel8(11, 10), 0u);   // copied over by the empty source
    EXPECT_EQ(target8.getPixel8(210, 110), 9u); // outside the source
    // Starting at x 400 in an image 400 wide leaves no overlap, and the copy reports false.
    EXPECT_FALSE(CMangaLayer::copyImage8(target8, 400, 0, source8));

    tolv::CImageTile<tolv::CImage1> source1;
    ASSERT_TRUE(source1.resize(200, 100));
    source1.setPixel(199, 99, 1);
    tolv::CImageTile<tolv::CImage1> target1;
    ASSERT_TRUE(target1.resize(300, 300));
    target1.setPixel(0, 0, 1);
    // A negative position crops the source: its pixel (199, 99) lands on (99, 149), and its first
    // 100 columns fall outside.
    EXPECT_TRUE(CMangaLayer::copyImage1(target1, -100, 50, source1));
    EXPECT_EQ(target1.getPixel1(99, 149), 1u);
    EXPECT_EQ(target1.getPixel1(0, 50), 0u);
    EXPECT_EQ(target1.getPixel1(0, 0), 1u);
    // Shifted up by its full height of 100, the source ends just above row 0, so again nothing
    // overlaps.
    EXPECT_FALSE(CMangaLayer::copyImage1(target1, 0, -100, source1));
}

TEST(LayerDrawToImage, ContentBoundsOrWholeImageOntoTransparency)
{
    CMangaLayer layer;
    contentLayer32(layer, 300, 200, {{130, 140, 0x80FF0000u}, {132, 141, contentRed}});
    tolv::CImage32 target(5, 5);
    // The white background must not show through: the translucent red is expected back unchanged,
    // not blended.
    target.fill(0xFFFFFFFFu);
    ASSERT_TRUE(layer.drawToImage(target, true));
    // The content spans x 130 to 132 and y 140 to 141, hence 3 x 2, and the pixel at (132, 141)
    // moves to (2, 1).
    EXPECT_EQ(target.width, 3);
    EXPECT_EQ(target.height, 2);
    EXPECT_EQ(target.getPixel(0, 0), 0x80FF0000u);
    EXPECT_EQ(target.getPixel(1, 0), 0u);
    EXPECT_EQ(target.getPixel(2, 1), contentRed);

    ASSERT_TRUE(layer.drawToImage(target, false));
    EXPECT_EQ(target.width, 300);
    EXPECT_EQ(target.height, 200);
    EXPECT_EQ(target.getPixel(130, 140), 0x80FF0000u);
    EXPECT_EQ(target.getPixel(0, 0), 0u);
}

TEST(LayerDrawToImage, BitsAndCoverageAreDrawnInBlack)
{
    CMangaLayer layer;
    layer.kind = CMangaLayer::kind8;
    // The layer's red must not reach the result; coverage of 255 becomes opaque black.
    layer.attributes.color = contentRed;
    ASSERT_TRUE(layer.image8.resize(300, 200));
    layer.image8.setPixel(10, 20, 255);
    tolv::CImage32 target;
    ASSERT_TRUE(layer.drawToImage(target, true));
    EXPECT_EQ(target.width, 1);
    EXPECT_EQ(target.getPixel(0, 0), 0xFF000000u);

    layer.kind = CMangaLayer::kind1;
    ASSERT_TRUE(layer.image1.resize(300, 200));
    // Two diagonal pixels give bounds of 2 x 2 from (7, 8), so the other corners show that clear
    // bits stay transparent.
    layer.image1.setPixel(7, 8, 1);
    layer.image1.setPixel(8, 9, 1);
    ASSERT_TRUE(layer.drawToImage(target, true));
    EXPECT_EQ(target.width, 2);
    EXPECT_EQ(target.getPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(target.getPixel(1, 0), 0u);
    EXPECT_EQ(target.getPixel(1, 1), 0xFF000000u);
}

TEST(LayerDrawToImage, NothingToDrawLeavesTheTarget)
{
    CMangaLayer empty;
    contentLayer32(empty, 300, 200, {});
    tolv::CImage32 target(4, 4);
    target.fill(0x12345678u);
    // The refusal comes before the target is resized or cleared, so a caller keeps its old
    // picture.
    EXPECT_FALSE(empty.drawToImage(target, true));
    EXPECT_EQ(target.width, 4);
    EXPECT_EQ(target.getPixel(3, 3), 0x12345678u);

    for (int32_t kind :
         {CMangaLayer::kind64, CMangaLayer::kindVector, CMangaLayer::kindText, CMangaLayer::kindFolder}) {
        CMangaLayer other;
        other.kind = kind;
        // These kinds are refused even when the whole image is asked for, and the shared target
        // has to survive all four calls.
        EXPECT_FALSE(other.drawToImage(target, false)) << kind;
    }
    EXPECT_EQ(target.getPixel(3, 3), 0x12345678u);
}
