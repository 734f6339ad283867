/*
 * Pins down a single layer's defaults, the answers that depend on its kind, the ranges its setters
 * keep, its cache slots, its change tracking and the copying of attributes between layers. Tests
 * build their own layers on the stack, so none relies on another's results; the millisecond clock
 * is shared beyond a layer, so the test that replaces it clears it again. Where a document is
 * needed, settings, document and layer are created in that order, because each is given the
 * address of the one before and destruction runs the other way.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"

namespace {

using tolv::CMangaLayer;

// A constant time lets the modification stamp be compared exactly instead of within a tolerance.
int64_t layerTestClock()
{
    return 4242;
}

TEST(MangaLayer, NewLayerIsAnEmpty32BitLayerWithTheDefaults)
{
    CMangaLayer layer;
    EXPECT_EQ(layer.document, nullptr);
    EXPECT_EQ(layer.kind, 2);
    EXPECT_EQ(layer.getWidth(), 1);
    EXPECT_EQ(layer.getHeight(), 1);
    const tolv::TLayerAttributes& a = layer.attributes;
    EXPECT_EQ(a.mode, 1);
    EXPECT_EQ(a.visible, 1);
    EXPECT_EQ(a.alpha, 255);
    EXPECT_EQ(a.color, 0xff000000u);
    // One sum covers five flags: with flags of 0 or 1 it is zero only when each of them is clear.
    EXPECT_EQ(a.draft + a.locked + a.clipping + a.protectAlpha + a.masking, 0);
    EXPECT_EQ(a.maskingType, 0);
    EXPECT_EQ(a.ofsx, 0);
    EXPECT_EQ(a.ofsy, 0);
    EXPECT_EQ(a.moveOffsetX, 0.0);
    EXPECT_EQ(a.moveOffsetY, 0.0);
    EXPECT_EQ(a.effect, 0);
    EXPECT_EQ(a.wcEdgePx, 3);
    EXPECT_EQ(a.wcEdgeAlpha, 255);
    EXPECT_EQ(a.halftoneType, 0);
    EXPECT_EQ(a.halftoneLine, 60);
    EXPECT_EQ(a.halftoneDensityType, 0);
    EXPECT_EQ(a.halftoneDensityValue, 10);
    EXPECT_EQ(a.aa, 0);
    EXPECT_TRUE(a.name.empty());
    EXPECT_EQ(layer.id, 0);
    // A new layer already has id 0, so -1 keeps "no group" and "no parent" apart from a reference
    // to that id.
    EXPECT_EQ(layer.group, -1);
    EXPECT_EQ(layer.parentId, -1);
    EXPECT_TRUE(layer.isFolderOpen());
    EXPECT_EQ(layer.tofsx, 0);
    EXPECT_EQ(layer.tofsy, 0);
    EXPECT_EQ(layer.getVectorCount(), 0);
    EXPECT_EQ(layer.nominalWidth, 1);
    EXPECT_EQ(layer.nominalHeight, 1);
    EXPECT_FALSE(layer.isModified());
    EXPECT_EQ(layer.getModifiedTime(), 0);
    EXPECT_EQ(layer.vectors.count(), 0);
    EXPECT_EQ(layer.textStyle.charSize, 10.0);
    for (int32_t slot = 0; slot < CMangaLayer::cacheSlotCount; ++slot)
        EXPECT_TRUE(layer.getCacheFlag(slot)) << "slot " << slot;

    // Every depth's image exists, 1 x 1 and empty, and each pyramid rests on its own image.
    EXPECT_EQ(layer.image64.width(), 1);
    EXPECT_EQ(layer.image32.width(), 1);
    EXPECT_EQ(layer.image8.width(), 1);
    EXPECT_EQ(layer.image1.width(), 1);
    EXPECT_FALSE(layer.image32.hasTiles());
    // The pyramids point at images inside the same layer, so copying those pointers into another
    // layer would leave its pyramids reading the source's pixels.
    EXPECT_EQ(layer.pyramid32.base(), &layer.image32);
    EXPECT_EQ(layer.pyramid8.base(), &layer.image8);
    EXPECT_EQ(layer.pyramid1.base(), &layer.image1);
    EXPECT_EQ(layer.edgePyramid.base(), &layer.edgeImage);
    EXPECT_EQ(layer.materials.pyramid.base(), &layer.materials.image);
    // Level 0 is the base image, so the reduced levels run from 1 to 7. Halving a single pixel
    // must not reach zero: the sizes stay at 1 all the way down.
    for (int32_t k = 1; k < 8; ++k) {
        ASSERT_NE(layer.pyramid8.levelAt(k), nullptr);
        EXPECT_EQ(layer.pyramid8.levelAt(k)->width(), 1);
        ASSERT_NE(layer.pyramid1.levelAt(k), nullptr);
        EXPECT_EQ(layer.pyramid1.levelAt(k)->height(), 1);
    }
}

TEST(MangaLayer, KindsAnswerTheirQueriesAndSizes)
{
    struct TCase {
        int32_t kind;
        bool pixel, image32, vector;
        int32_t width, height; // after the test sizes every image and the nominal size apart
    };
    // Kinds 0, 1 and 2 take their size from their own image. Kind 5 is sized by image32 without
    // being a pixel kind, while 3, 4 and 6 answer with the nominal size.
    const TCase cases[] = {
        {0, true, false, false, 11, 12},  {1, true, false, false, 21, 22}, {2, true, true, false, 31, 32},
        {3, false, false, false, 41, 42}, {4, false, false, true, 41, 42}, {5, false, true, false, 31, 32},
        {6, false, false, false, 41, 42},
    };
    for (const TCase& c : cases) {
        CMangaLayer layer;
        layer.kind = c.kind;
        ASSERT_TRUE(layer.image1.resize(11, 12));
        ASSERT_TRUE(layer.image8.resize(21, 22));
        ASSERT_TRUE(layer.image32.resize(31, 32));
        // No row expects 51 x 52: even kind 3, which has neither a 32-bit image nor vectors,
        // reports 41 x 42 and not this image's size.
        ASSERT_TRUE(layer.image64.resize(51, 52));
        layer.nominalWidth = 41;
        layer.nominalHeight = 42;
        EXPECT_EQ(layer.isPixelKind(), c.pixel) << "kind " << c.kind;
        EXPECT_EQ(layer.hasImage32(), c.image32) << "kind " << c.kind;
        EXPECT_EQ(layer.isVectorLayer(), c.vector) << "kind " << c.kind;
        EXPECT_EQ(layer.getWidth(), c.width) << "kind " << c.kind;
        EXPECT_EQ(layer.getHeight(), c.height) << "kind " << c.kind;
    }
}

TEST(MangaLayer, ClipBase)
{
    struct TCase {
        int32_t kind, mode;
        uint8_t clipping, masking;
        bool base;
    };
    // Either flag, clipping or masking, stops a layer from being a base. The exception needs both
    // kind 6 and mode 0: {6, 0, 1, 0} is a base, but {6, 1, 1, 0} and {2, 0, 1, 0} are not.
    const TCase cases[] = {
        {2, 1, 0, 0, true}, {2, 1, 1, 0, false}, {1, 1, 0, 1, false}, {6, 0, 1, 0, true},
        {6, 0, 0, 1, true}, {6, 1, 1, 0, false}, {6, 1, 0, 0, true},  {2, 0, 1, 0, false},
    };
    for (const TCase& c : cases) {
        CMangaLayer layer;
        layer.kind = c.kind;
        layer.attributes.mode = c.mode;
        layer.attributes.clipping = c.clipping;
        layer.attributes.masking = c.masking;
        EXPECT_EQ(layer.isClipBase(), c.base)
            << "kind " << c.kind << " mode " << c.mode << " clip " << int(c.clipping) << " mask " << int(c.masking);
    }
}

TEST(MangaLayer, EdgeSettersKeepTheirRanges)
{
    struct TCase {
        int32_t in, px, alpha;
    };
    // The width is held to 1..10 and the alpha to 0..255, so an input of 300 gives 10 and 255, and
    // 0 gives 1 and 0. Both setters return the value they stored, not the one passed in.
    const TCase cases[] = {{0, 1, 0}, {-7, 1, 0}, {1, 1, 1}, {10, 10, 10}, {11, 10, 11}, {300, 10, 255}, {-5, 1, 0}};
    for (const TCase& c : cases) {
        CMangaLayer layer;
        EXPECT_EQ(layer.setEdgePx(c.in), c.px) << c.in;
        EXPECT_EQ(layer.attributes.wcEdgePx, c.px) << c.in;
        EXPECT_EQ(layer.setEdgeAlpha(c.in), c.alpha) << c.in;
        EXPECT_EQ(layer.attributes.wcEdgeAlpha, c.alpha) << c.in;
    }
    CMangaLayer layer;
    layer.setEdgeEffect(2);
    EXPECT_TRUE(layer.hasEdgeEffect());
    // The effect number is stored unclamped; it is the query that accepts 1 or 2 as an edge and
    // refuses 3.
    layer.setEdgeEffect(3);
    EXPECT_EQ(layer.attributes.effect, 3);
    EXPECT_FALSE(layer.hasEdgeEffect());
}

TEST(MangaLayer, ShiftLatchConstrainsTheMoveToTheLongerAxis)
{
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document(nullptr, &settings);
    struct TCase {
        double dx, dy;
        uint8_t shift;
        double x, y;
    };
    // With the latch on, the shorter axis becomes zero, judged by absolute length: |-7.0| beats
    // 3.5, so x is dropped. Equal lengths keep both axes, whatever their signs.
    const TCase cases[] = {
        {3.5, -7.0, 1, 0.0, -7.0}, {-9.0, 2.0, 1, -9.0, 0.0}, {5.0, 5.0, 1, 5.0, 5.0},
        {5.0, -5.0, 1, 5.0, -5.0}, {3.5, -7.0, 0, 3.5, -7.0},
    };
    for (const TCase& c : cases) {
        CMangaLayer layer;
        layer.document = &document;
        // The latch belongs to the document and the layer reaches it through its pointer, so both
        // must be set before the move.
        document.shiftHeld = c.shift;
        // The move is split in two to show that the constraint applies to the total. For (5.0,
        // 5.0) the first step is (4.0, 6.0); had x been dropped there, the second step would end
        // at 1.0 instead of 5.0.
        layer.setMoveOffset(c.dx - 1.0, c.dy + 1.0);
        layer.addMoveOffset(1.0, -1.0);
        EXPECT_EQ(layer.getMoveOffsetX(), c.x) << c.dx << ", " << c.dy << " shift " << int(c.shift);
        EXPECT_EQ(layer.getMoveOffsetY(), c.y) << c.dx << ", " << c.dy << " shift " << int(c.shift);
    }
    // Without a document there is no latch.
    CMangaLayer layer;
    layer.setMoveOffset(3.5, -7.0);
    EXPECT_EQ(layer.getMoveOffsetX(), 3.5);
}

TEST(MangaLayer, CacheSlotsOutsideTheRange)
{
    CMangaLayer layer;
    // Flags start out set, so they are cleared first; otherwise a fallback to slot 0 could not be
    // told from a slot of its own.
    for (int32_t slot = 0; slot < CMangaLayer::cacheSlotCount; ++slot)
        layer.setCacheFlag(false, slot);
    layer.setCacheFlag(true, 5);
    EXPECT_TRUE(layer.getCacheFlag(5));
    // Reads outside the range also use slot 0: index 12 answers false while that slot is clear,
    // and true once it has been set below.
    EXPECT_FALSE(layer.getCacheFlag(12));
    layer.setCacheFlag(true, 12); // lands on slot 0
    EXPECT_TRUE(layer.getCacheFlag(0));
    EXPECT_TRUE(layer.getCacheFlag(-1));
    EXPECT_TRUE(layer.getCacheFlag(12));
    layer.setCacheFlag(false, -3);
    EXPECT_FALSE(layer.getCacheFlag(0));

    // Images and rectangles treat the two ends differently: a negative index is taken as 0, but
    // one past the last slot gives null, which callers have to check for.
    EXPECT_EQ(layer.getCacheImage(-1), &layer.cacheImage[0]);
    EXPECT_EQ(layer.getCacheImage(11), &layer.cacheImage[11]);
    EXPECT_EQ(layer.getCacheImage(12), nullptr);
    EXPECT_EQ(layer.getClipCacheImage(-5), &layer.clipCacheImage[0]);
    EXPECT_EQ(layer.getClipCacheImage(12), nullptr);
    EXPECT_EQ(layer.getClipCacheRect(3), &layer.clipCacheRect[3]);
    EXPECT_EQ(layer.getClipCacheRect(-1), &layer.clipCacheRect[0]);
    EXPECT_EQ(layer.getClipCacheRect(40), nullptr);
}

TEST(MangaLayer, Level32FollowsTheEdgeEffect)
{
    CMangaLayer layer;
    EXPECT_EQ(layer.getLevel32(0), &layer.image32);
    EXPECT_EQ(layer.getLevel32(7), layer.pyramid32.levelAt(7));
    EXPECT_EQ(layer.getLevel32(-1), nullptr);
    EXPECT_EQ(layer.getLevel32(8), nullptr);
    // An edge effect switches the whole chain, level 0 included, from the plain image to the edge
    // image, so a pointer fetched earlier no longer names the level to show.
    layer.setEdgeEffect(1);
    EXPECT_EQ(layer.getLevel32(0), &layer.edgeImage);
    EXPECT_EQ(layer.getLevel32(3), layer.edgePyramid.levelAt(3));
}

TEST(MangaLayer, OffsetTileAlignment)
{
    struct TCase {
        int32_t x, y;
        bool aligned;
    };
    // Both offsets must be multiples of the 128-pixel tile side, negative ones included: -256 is
    // two tiles, -130 is two pixels off, and a y of -1 spoils an aligned x of 128.
    const TCase cases[] = {{-256, 0, true}, {-130, 0, false}, {0, -128, true}, {0, 64, false}, {128, -1, false}};
    for (const TCase& c : cases) {
        CMangaLayer layer;
        layer.attributes.ofsx = c.x;
        layer.attributes.ofsy = c.y;
        EXPECT_EQ(layer.isOffsetTileAligned(), c.aligned) << c.x << ", " << c.y;
    }
}

TEST(MangaLayer, ChangeTrackingAndVectorIds)
{
    // The clock must be in place before setModified, which takes the time stamp; it is removed
    // straight afterwards so that later tests do not read 4242.
    tolv::setMsecClock(&layerTestClock);
    CMangaLayer layer;
    EXPECT_FALSE(layer.takePanelRefresh());
    layer.setModified();
    tolv::setMsecClock(nullptr);
    EXPECT_TRUE(layer.isModified());
    EXPECT_EQ(layer.getModifiedTime(), 4242);
    // Taking the refresh request also consumes it, so one change yields one true answer and the
    // next call gives false.
    EXPECT_TRUE(layer.takePanelRefresh());
    EXPECT_FALSE(layer.takePanelRefresh());
    layer.setModifiedFlag(false);
    EXPECT_FALSE(layer.isModified());

    EXPECT_EQ(layer.nextVectorId(), 1);
    EXPECT_EQ(layer.nextVectorId(), 2);
    // The count is the last id handed out, not the number of objects: from 40 the next id is 41
    // and 41 is stored, while the layer's object list stays empty.
    layer.setVectorCount(40);
    EXPECT_EQ(layer.nextVectorId(), 41);
    EXPECT_EQ(layer.getVectorCount(), 41);
}

TEST(MangaLayer, CopyAttributesTakesWhatTheKindCarries)
{
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document(nullptr, &settings);
    CMangaLayer source;
    source.kind = 4;
    source.attributes.mode = 7;
    source.attributes.alpha = 90;
    source.attributes.halftoneOriginY = 13;
    source.attributes.aa = 2;
    source.attributes.moveOffsetX = 2.5;
    source.setName(u"ink");
    source.id = 9;
    source.group = 3;
    source.parentId = 4;
    source.folderOpen = 0;
    source.nominalWidth = 300;
    source.nominalHeight = 200;
    for (int32_t i = 0; i < 3; ++i) {
        int32_t index = -1;
        tolv::CMangaVector* object = source.vectors.appendNew(index);
        ASSERT_NE(object, nullptr);
        object->prop.lineWidth = 10 + i;
    }
    source.vectors.setSelected(0, true); // objects 0 and 2 picked, 2 current
    ASSERT_TRUE(source.thumbnail.resize(4, 3));
    source.thumbnail.fill(0xff102030u);

    CMangaLayer target;
    // The target starts with an object of its own, so a copy that appended instead of replacing
    // would end with four objects rather than three.
    int32_t stale = -1;
    target.vectors.appendNew(stale);
    CMangaLayer::copyAttributes(target, source, &document);
    // The document comes from the argument; the source's own pointer is null here.
    EXPECT_EQ(target.document, &document);
    EXPECT_EQ(target.kind, 4);
    EXPECT_EQ(target.attributes.mode, 7);
    EXPECT_EQ(target.attributes.alpha, 90);
    EXPECT_EQ(target.attributes.halftoneOriginY, 13);
    EXPECT_EQ(target.attributes.aa, 2);
    EXPECT_EQ(target.attributes.moveOffsetX, 2.5);
    EXPECT_EQ(target.attributes.name, u"ink");
    EXPECT_EQ(target.id, 9);
    EXPECT_EQ(target.group, 3);
    EXPECT_EQ(target.parentId, 4);
    EXPECT_FALSE(target.isFolderOpen());
    EXPECT_EQ(target.nominalWidth, 300);
    EXPECT_EQ(target.nominalHeight, 200);
    ASSERT_EQ(target.vectors.count(), 3);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(target.vectors.at(i)->prop.lineWidth, 10 + i);
        // The objects are cloned, not shared: they have equal properties but separate addresses,
        // and they point to the target's document. Changing a copy therefore leaves the source
        // object alone.
        EXPECT_EQ(target.vectors.at(i)->document, &document);
        EXPECT_NE(target.vectors.at(i), source.vectors.at(i));
        EXPECT_EQ(target.vectors.isSelected(i), i != 1);
    }
    EXPECT_EQ(target.vectors.currentIndex(), 2);
    EXPECT_TRUE(target.thumbnail.equals(source.thumbnail));

    // A copy onto itself keeps everything, its objects included.
    CMangaLayer::copyAttributes(source, source, nullptr);
    // Emptying the target before reading the source would lose the name and the three objects
    // here, because both are the same layer.
    EXPECT_EQ(source.attributes.name, u"ink");
    EXPECT_EQ(source.vectors.count(), 3);
    EXPECT_EQ(source.document, nullptr);
}

TEST(MangaLayer, CopyAttributesOfTextAndPixelLayers)
{
    CMangaLayer text;
    text.kind = 5;
    ASSERT_TRUE(text.image32.resize(70, 20));
    text.textStyle.lines = {u"one", u"two"};
    text.textStyle.bold = 1;
    text.tofsx = 12;
    text.tofsy = -3;
    CMangaLayer target;
    CMangaLayer::copyAttributes(target, text, nullptr);
    EXPECT_EQ(target.textStyle.lines.size(), 2u);
    EXPECT_EQ(target.textStyle.bold, 1);
    EXPECT_EQ(target.tofsx, 12);
    EXPECT_EQ(target.tofsy, -3);
    // The nominal size follows what the source reports for its kind. A text layer is measured by
    // its image, so 70 x 20 arrives although the source's own nominal fields were never set.
    EXPECT_EQ(target.nominalWidth, 70);
    EXPECT_EQ(target.nominalHeight, 20);
    // The pixels stay behind.
    EXPECT_EQ(target.image32.width(), 1);

    // An 8-bit target carries neither text nor objects: those it holds are left alone.
    CMangaLayer pixels;
    pixels.textStyle.lines = {u"stale"};
    int32_t index = -1;
    pixels.vectors.appendNew(index);
    CMangaLayer eight;
    eight.kind = 1;
    ASSERT_TRUE(eight.image8.resize(5, 6));
    CMangaLayer::copyAttributes(pixels, eight, nullptr);
    EXPECT_EQ(pixels.kind, 1);
    EXPECT_EQ(pixels.nominalWidth, 5);
    EXPECT_EQ(pixels.textStyle.lines.size(), 1u);
    EXPECT_EQ(pixels.vectors.count(), 1);
}

} // namespace
