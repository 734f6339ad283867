#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/base/thread_count.h"
#include "engine/document/document_composite.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/engine/document/composite_test_support.h"

using compositetest::CompositeDoc;
using tolv::CImage32;
using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaLayer;
using tolv::TRect;
using tolv::TRenderOptions;

namespace {

// 64 x 400: bands 0..2 of 128 rows and a last one of 16; black on white left of x = 32.
void targetsBuild(CompositeDoc& c)
{
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(layer, 0, 0, 32, 400, 0xff000000u);
}

// The mask's value at x = 0 in the middle row of every band.
std::vector<uint8_t> targetsBandValues(const CImageTile<CImage8>& mask)
{
    std::vector<uint8_t> values;
    for (int32_t y : {64, 192, 320, 392})
        values.push_back(mask.getPixel8(0, y));
    return values;
}

struct MaskRowsCase {
    bool withRows;
    TRect rows;
    std::vector<uint8_t> bands;
};

} // namespace

TEST(CompositeTargets, ColourMaskRendersTheBandsReachingTheRows)
{
    GlobalPoolGuard guard;
    const MaskRowsCase cases[] = {
        {false, {}, {255, 255, 255, 255}},
        {true, {0, 200, 64, 10}, {0, 255, 0, 0}},
        // Both ends count: rows 128 .. 256 reach bands 0 to 2.
        {true, {0, 128, 64, 128}, {255, 255, 255, 0}},
        {true, {0, 390, 64, 100}, {0, 0, 0, 255}},
    };
    for (const MaskRowsCase& k : cases) {
        CompositeDoc c(64, 400);
        targetsBuild(c);
        CImageTile<CImage8> mask;
        ASSERT_TRUE(mask.resize(64, 400));
        TRenderOptions options;
        tolv::renderDocumentToMask8(mask, c.doc, options, 0xffffffffu, k.withRows ? &k.rows : nullptr, nullptr);
        EXPECT_EQ(targetsBandValues(mask), k.bands) << k.rows.y << " + " << k.rows.h;
        // White matches the key: nothing right of the black.
        EXPECT_EQ(mask.getPixel8(40, 64), 0) << k.rows.y;
    }
}

TEST(CompositeTargets, TargetsTakeTheCopyAndTheInkTheSameWithAndWithoutThreads)
{
    GlobalPoolGuard guard;
    const bool saved = tolv::isMultiThreadEnabled();
    for (bool parallel : {false, true}) {
        tolv::setMultiThreadEnabled(parallel);
        CompositeDoc c(64, 400);
        targetsBuild(c);
        CImageTile<CImage32> copy;
        CImageTile<CImage8> ink;
        ASSERT_TRUE(copy.resize(64, 400));
        ASSERT_TRUE(ink.resize(64, 400));
        tolv::renderDocumentToTargets(&copy, &ink, c.doc, TRenderOptions(), nullptr);
        for (int32_t y : {0, 127, 128, 399}) {
            EXPECT_EQ(copy.getPixel32(31, y), 0xff000000u) << parallel << " " << y;
            EXPECT_EQ(copy.getPixel32(32, y), 0xffffffffu) << parallel << " " << y;
            EXPECT_EQ(ink.getPixel8(31, y), 255) << parallel << " " << y;
            EXPECT_EQ(ink.getPixel8(32, y), 0) << parallel << " " << y;
        }
        CImageTile<CImage8> inkOnly;
        ASSERT_TRUE(inkOnly.resize(64, 400));
        tolv::renderDocumentToTargets(nullptr, &inkOnly, c.doc, TRenderOptions(), nullptr);
        EXPECT_EQ(inkOnly.getPixel8(0, 300), 255);
    }
    tolv::setMultiThreadEnabled(saved);
}

namespace {

// Two frames: a red background layer and a blue 10 x 10 square.
void targetsAnimationBuild(CompositeDoc& c)
{
    c.add32(0xffff0000u);
    CMangaLayer& square = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(square, 0, 0, 10, 10, 0xff0000ffu);
}

} // namespace

TEST(CompositeTargets, AnimationFramesDrawOverTheBackgroundOnlyWhenAsked)
{
    CompositeDoc c(64, 64);
    targetsAnimationBuild(c);
    const std::vector<int32_t> frames{0, 1};
    CImageTile<CImage32> target;

    ASSERT_TRUE(tolv::renderAnimationFrame(target, c.doc, frames, 1, 0));
    EXPECT_EQ(target.getPixel32(5, 5), 0xff0000ffu);
    EXPECT_EQ(target.getPixel32(20, 20), 0u);

    c.doc.animation.backgroundFirst = 1;
    ASSERT_TRUE(tolv::renderAnimationFrame(target, c.doc, frames, 1, 0));
    EXPECT_EQ(target.getPixel32(5, 5), 0xff0000ffu);
    EXPECT_EQ(target.getPixel32(20, 20), 0xffff0000u);

    // The background's own frame is drawn alone.
    ASSERT_TRUE(tolv::renderAnimationFrame(target, c.doc, frames, 0, 0));
    EXPECT_EQ(target.getPixel32(5, 5), 0xffff0000u);

    EXPECT_FALSE(tolv::renderAnimationFrame(target, c.doc, frames, 2, 0));
    EXPECT_FALSE(tolv::renderAnimationFrame(target, c.doc, {7}, 0, 0));
}

namespace {

std::vector<uint32_t> targetsPixels(const CImageTile<CImage32>& image)
{
    std::vector<uint32_t> out;
    for (int32_t y = 0; y < image.height(); ++y)
        for (int32_t x = 0; x < image.width(); ++x)
            out.push_back(image.getPixel32(x, y));
    return out;
}

} // namespace

// A renderer kept across frames, as a player uses it: every frame, in any order, gives the bytes
// of a render from scratch, though the background is drawn once; its frames' squares cross tile
// edges and are half transparent in part. A new background index is drawn anew; after clear() a
// changed background layer shows.
TEST(CompositeTargets, AFrameRendererKeptAcrossFramesGivesTheBytesOfEachRenderAlone)
{
    CompositeDoc c(300, 200);
    CMangaLayer& background = c.add32(0xff204060u);
    CompositeDoc::paint(background, 0, 0, 150, 70, 0xc0ff8000u);
    CMangaLayer& first = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(first, 100, 50, 60, 100, 0xff0000ffu);
    CompositeDoc::paint(first, 120, 120, 40, 40, 0x800000ffu);
    CMangaLayer& second = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(second, 10, 10, 250, 20, 0x4000ff00u);
    c.add32(0xffffff00u);
    c.doc.animation.backgroundFirst = 1;
    const std::vector<int32_t> frames{0, 1, 2, 3};

    tolv::CAnimationFrameRenderer renderer;
    const auto same = [&](int32_t entry, int32_t backgroundIndex) {
        CImageTile<CImage32> alone;
        CImageTile<CImage32> kept;
        ASSERT_TRUE(tolv::renderAnimationFrame(alone, c.doc, frames, entry, backgroundIndex));
        ASSERT_TRUE(renderer.render(kept, c.doc.layerStack(), frames, entry, backgroundIndex));
        EXPECT_EQ(targetsPixels(kept), targetsPixels(alone)) << entry << " over " << backgroundIndex;
    };
    for (const int32_t entry : {1, 2, 1, 0, 3, 2})
        same(entry, 0);
    CImageTile<CImage32> shown;
    ASSERT_TRUE(renderer.render(shown, c.doc.layerStack(), frames, 1, 0));
    EXPECT_EQ(shown.getPixel32(110, 60), 0xff0000ffu);
    EXPECT_EQ(shown.getPixel32(200, 100), 0xff204060u);
    same(1, 3);
    EXPECT_FALSE(renderer.render(shown, c.doc.layerStack(), frames, 4, 0));

    CompositeDoc::paint(background, 0, 0, 300, 200, 0xff102030u);
    renderer.clear();
    same(2, 0);
    same(2, 0);
}
