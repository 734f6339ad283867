#include "engine/document/manga_animation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/document/manga_document.h"
#include "tests/engine/document/composite_test_support.h"

namespace {

using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaAnimation;
using tolv::CMangaDocument;

// One layer of a test stack: its id and the id of its folder (-1 at the top level).
struct TAnimLayer {
    int32_t id;
    int32_t parentId;
};

void animBuildStack(CMangaDocument& doc, std::initializer_list<TAnimLayer> stack)
{
    for (const TAnimLayer& entry : stack) {
        int32_t index = -1;
        tolv::CMangaLayer* layer = doc.layers.appendNew(index);
        ASSERT_NE(layer, nullptr);
        layer->id = entry.id;
        layer->parentId = entry.parentId;
    }
}

// Bottom first: A (top level), C (inside folder B), B (top-level folder), D (top level).
void animBuildFolderStack(CMangaDocument& doc)
{
    animBuildStack(doc, {{1, -1}, {3, 2}, {2, -1}, {4, -1}});
}

TEST(MangaAnimation, NewRecordDefaults)
{
    CMangaDocument doc(nullptr, nullptr);
    const CMangaAnimation& anim = doc.animation;
    EXPECT_EQ(anim.document, &doc);
    EXPECT_EQ(anim.enabled, 0);
    EXPECT_EQ(anim.onionSkin, 1);
    EXPECT_EQ(anim.currentFrame, 0);
    EXPECT_EQ(anim.backgroundFirst, 0);
    EXPECT_EQ(anim.prevPyramid.base(), &anim.prevImage);
    EXPECT_EQ(anim.nextPyramid.base(), &anim.nextImage);
    EXPECT_EQ(anim.prevImage.width(), 0);
    // Levels of an empty image are 1 x 1.
    EXPECT_EQ(anim.nextPyramid.levelAt(7)->width(), 1);
    EXPECT_EQ(CMangaAnimation::onionOpacity(), 64);
    EXPECT_EQ(CMangaAnimation::prevOnionColor(), 0xffff0000u);
    EXPECT_EQ(CMangaAnimation::nextOnionColor(), 0xff00ff00u);
}

TEST(MangaAnimation, FramesOfAFolderStack)
{
    CMangaDocument doc(nullptr, nullptr);
    animBuildFolderStack(doc);
    const CMangaAnimation& anim = doc.animation;

    const int32_t frameOf[] = {0, 1, 1, 2};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(anim.frameOfLayer(i), frameOf[i]) << "layer " << i;
    EXPECT_EQ(anim.frameOfLayer(4), -1);
    EXPECT_EQ(anim.frameOfLayer(-1), -1);

    EXPECT_EQ(anim.listFrames(), (std::vector<int32_t>{0, 2, 3}));
    const int32_t layerOf[][2] = {{-1, -1}, {0, 0}, {1, 2}, {2, 3}, {3, -1}};
    for (const auto& c : layerOf)
        EXPECT_EQ(anim.layerOfFrame(c[0]), c[1]) << "frame " << c[0];

    EXPECT_EQ(doc.topLevelIndex(1), 2);
    EXPECT_EQ(doc.topLevelIndex(3), 3);
    EXPECT_EQ(doc.topLevelIndex(4), -1);
}

TEST(MangaAnimation, BrokenFolderChainsBelongToNoFrame)
{
    CMangaDocument doc(nullptr, nullptr);
    // Layer 1 names a folder that does not exist; layers 2 and 3 name each other.
    animBuildStack(doc, {{1, -1}, {2, 99}, {3, 4}, {4, 3}, {5, -1}});
    EXPECT_EQ(doc.topLevelIndex(1), -1);
    EXPECT_EQ(doc.topLevelIndex(2), -1);
    EXPECT_EQ(doc.topLevelIndex(3), -1);
    EXPECT_EQ(doc.animation.listFrames(), (std::vector<int32_t>{0, 4}));
}

TEST(MangaAnimation, BackgroundIsTakenOutOnlyWithTwoFrames)
{
    struct TCase {
        std::initializer_list<TAnimLayer> stack;
        uint8_t backgroundFirst;
        std::vector<int32_t> frames;
        int32_t background;
    };
    const TCase cases[] = {
        {{{1, -1}}, 1, {0}, 0},
        {{{1, -1}, {3, 2}, {2, -1}, {4, -1}}, 0, {0, 2, 3}, 0},
        {{{1, -1}, {3, 2}, {2, -1}, {4, -1}}, 1, {2, 3}, 0},
        // The bottom frame is a folder whose content lies below it.
        {{{3, 2}, {2, -1}, {4, -1}}, 1, {2}, 1},
        {{}, 1, {}, 0},
    };
    for (const TCase& c : cases) {
        CMangaDocument doc(nullptr, nullptr);
        animBuildStack(doc, c.stack);
        doc.animation.backgroundFirst = c.backgroundFirst;
        int32_t background = -7;
        EXPECT_EQ(doc.animation.getFrames(background), c.frames);
        EXPECT_EQ(background, c.background);
    }
}

TEST(MangaAnimation, OnlyTheCurrentFrameAndTheBackgroundAreShown)
{
    CMangaDocument doc(nullptr, nullptr);
    animBuildFolderStack(doc);
    CMangaAnimation& anim = doc.animation;

    struct TCase {
        uint8_t backgroundFirst;
        int32_t currentFrame;
        bool shown[5]; // layers 0..3 and the index past the end
    };
    const TCase cases[] = {
        {0, 0, {true, false, false, false, false}}, {0, 1, {false, true, true, false, false}},
        {0, 2, {false, false, false, true, false}}, {1, 1, {true, true, true, false, false}},
        {1, 2, {true, false, false, true, false}},  {0, 5, {false, false, false, false, false}},
    };
    for (const TCase& c : cases) {
        anim.backgroundFirst = c.backgroundFirst;
        anim.currentFrame = c.currentFrame;
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(anim.isLayerShown(i), c.shown[i])
                << "background " << int(c.backgroundFirst) << " frame " << c.currentFrame << " layer " << i;
    }
    // An index without a layer is never shown, whatever the current frame.
    anim.backgroundFirst = 0;
    anim.currentFrame = -1;
    EXPECT_FALSE(anim.isLayerShown(4));

    EXPECT_EQ(anim.setCurrentFrameFromLayer(2), 1);
    EXPECT_EQ(anim.currentFrame, 1);
    EXPECT_EQ(anim.setCurrentFrameFromLayer(3), 2);
}

TEST(MangaAnimation, NeighbourFramesOfTheActiveLayer)
{
    CMangaDocument doc(nullptr, nullptr);
    animBuildFolderStack(doc);
    const CMangaAnimation& anim = doc.animation;

    const int32_t cases[][3] = {
        // active layer, next frame layer, previous frame layer
        {0, 2, -1},
        {1, 3, 0}, // C counts as its folder B
        {2, 3, 0},
        {3, -1, 2},
    };
    for (const auto& c : cases) {
        doc.layers.setCurrentAndSelectOnly(c[0]);
        EXPECT_EQ(anim.nextFrameLayer(), c[1]) << "active " << c[0];
        EXPECT_EQ(anim.prevFrameLayer(), c[2]) << "active " << c[0];
    }

    CMangaDocument single(nullptr, nullptr);
    animBuildStack(single, {{1, -1}});
    EXPECT_EQ(single.animation.nextFrameLayer(), -1);
    EXPECT_EQ(single.animation.prevFrameLayer(), -1);
}

TEST(MangaAnimation, BackgroundHasNoNextOnionAndTheFrameAfterItNoPrevious)
{
    CMangaDocument doc(nullptr, nullptr);
    animBuildFolderStack(doc);
    CMangaAnimation& anim = doc.animation;

    const bool withoutBackground[][2] = {{true, true}, {true, true}, {true, true}, {true, true}};
    const bool withBackground[][2] = {{false, true}, {true, false}, {true, false}, {true, true}};
    for (int32_t i = 0; i < 4; ++i) {
        anim.backgroundFirst = 0;
        EXPECT_EQ(anim.hasNextOnion(i), withoutBackground[i][0]) << i;
        EXPECT_EQ(anim.hasPrevOnion(i), withoutBackground[i][1]) << i;
        anim.backgroundFirst = 1;
        EXPECT_EQ(anim.hasNextOnion(i), withBackground[i][0]) << i;
        EXPECT_EQ(anim.hasPrevOnion(i), withBackground[i][1]) << i;
    }
}

// Every frame layer holds the same 256 x 256 picture: (0, 0) opaque black, (1, 0) black at
// alpha 128, (2, 0) opaque white, (3, 0) opaque grey 0x80, and the whole tile (1, 1) opaque
// black; and a marker of its own, opaque black at (200 + frame, 10).
void animPaintFrame(tolv::CMangaLayer& layer, int32_t frame)
{
    CImageTile<tolv::CImage32>& target = layer.image32;
    target.setPixel(0, 0, 0xff000000u);
    target.setPixel(1, 0, 0x80000000u);
    target.setPixel(2, 0, 0xffffffffu);
    target.setPixel(3, 0, 0xff808080u);
    target.fillRect(128, 128, 128, 128, 0xff000000u);
    target.setPixel(200 + frame, 10, 0xff000000u);
    layer.pyramid32.rebuildLevels();
}

// Bottom first: A (frame 0), C inside folder B (frame 1), D (frame 2), on a 256 x 256 page.
void animBuildPaintedStack(compositetest::CompositeDoc& c)
{
    animPaintFrame(c.add(tolv::CMangaLayer::kind32), 0);
    animPaintFrame(c.add(tolv::CMangaLayer::kind32, 3), 1);
    c.addFolder(1);
    animPaintFrame(c.add(tolv::CMangaLayer::kind32), 2);
}

// The frame whose marker the onion image shows; -1 for none.
int32_t animMarkedFrame(const CImageTile<CImage8>& image)
{
    for (int32_t frame = 0; frame < 3; ++frame)
        if (image.width() == 256 && image.getPixel8(200 + frame, 10) == 255)
            return frame;
    return -1;
}

void animExpectRenderedOnion(const CImageTile<CImage8>& image, const tolv::CImagePyramid<CImage8>& pyramid)
{
    ASSERT_EQ(image.width(), 256);
    // Ink is 255 minus the luminance, blended at the pixel's alpha: 255 * 128 / 255 = 128 for
    // half-transparent black; grey 128 has ink 127.
    EXPECT_EQ(image.getPixel8(0, 0), 255);
    EXPECT_EQ(image.getPixel8(1, 0), 128);
    EXPECT_EQ(image.getPixel8(2, 0), 0);
    EXPECT_EQ(image.getPixel8(3, 0), 127);
    EXPECT_EQ(image.getPixel8(0, 1), 0);
    // The all-black tile is kept as a fill.
    uint8_t fill = 0;
    EXPECT_EQ(image.tileAndFill(1, 1, fill), nullptr);
    EXPECT_EQ(fill, 255);
    ASSERT_EQ(pyramid.base(), &image);
    const auto* level1 = pyramid.levelAt(1);
    ASSERT_EQ(level1->width(), 128);
    EXPECT_EQ(level1->getPixel8(0, 0), (255 + 128 + 0 + 0) >> 2);
    EXPECT_EQ(level1->getPixel8(1, 0), (0 + 127) >> 2);
    EXPECT_EQ(level1->getPixel8(64, 64), 255);
    EXPECT_EQ(level1->getPixel8(63, 63), 0);
}

void animExpectEmptyOnion(const CImageTile<CImage8>& image, const tolv::CImagePyramid<CImage8>& pyramid)
{
    EXPECT_FALSE(image.hasTiles());
    EXPECT_TRUE(image.getTileBounds().isNull());
    for (int32_t k = 1; k < 8; ++k)
        EXPECT_TRUE(pyramid.levelAt(k)->getTileBounds().isNull()) << "level " << k;
}

TEST(MangaAnimation, OnionSkinsAreTheInkOfTheNeighbourFrames)
{
    compositetest::CompositeDoc c(256, 256);
    animBuildPaintedStack(c);
    CMangaAnimation& anim = c.doc.animation;

    struct TCase {
        int32_t layer;
        int32_t previous; // frame shown, -1 for an empty skin
        int32_t next;
    };
    const TCase cases[] = {
        {0, -1, 1}, // first frame: nothing before it
        {1, 0, 2},  // C is in frame 1 with its folder
        {3, 1, -1}, // last frame: nothing after it
        {4, -1, 0}, // past the last layer: frame -1, so frame 0 comes next
    };
    for (const TCase& t : cases) {
        anim.updateOnionSkins(t.layer);
        EXPECT_EQ(animMarkedFrame(anim.prevImage), t.previous) << "layer " << t.layer;
        EXPECT_EQ(animMarkedFrame(anim.nextImage), t.next) << "layer " << t.layer;
        if (t.previous < 0)
            animExpectEmptyOnion(anim.prevImage, anim.prevPyramid);
        else
            animExpectRenderedOnion(anim.prevImage, anim.prevPyramid);
        if (t.next < 0)
            animExpectEmptyOnion(anim.nextImage, anim.nextPyramid);
        else
            animExpectRenderedOnion(anim.nextImage, anim.nextPyramid);
    }
    // A frame that does not exist is no failure; it empties the image.
    EXPECT_TRUE(anim.renderFrame(7, anim.prevImage, anim.prevPyramid));
    animExpectEmptyOnion(anim.prevImage, anim.prevPyramid);
}

} // namespace
