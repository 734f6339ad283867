#include <gtest/gtest.h>

#include <cstdint>

#include "engine/document/document_composite.h"
#include "tests/engine/document/composite_test_support.h"

using compositetest::compositeAt;
using compositetest::CompositeDoc;
using tolv::CImage32;
using tolv::CMangaLayer;

namespace {

constexpr uint32_t stackWhite = 0xffffffffu;
constexpr uint32_t stackD = 0xff64c832u; // R 100, G 200, B 50
constexpr uint32_t stackS = 0xff96327du; // R 150, G 50, B 125

// Every level of the composite (full size and 1/2 .. 1/64) is the one colour.
void expectUniformAtEveryLevel(CompositeDoc& c, uint32_t expected, uint32_t background = stackWhite)
{
    for (int32_t level = 0; level <= 6; ++level) {
        const CImage32 out = compositeAt(c.doc, level, background);
        EXPECT_TRUE(out.isUniformValue(expected))
            << "level " << level << " pixel " << std::hex << out.getPixel(0, 0) << " expected " << expected;
    }
}

// Pixel of the left and the right half at every level.
void expectHalvesAtEveryLevel(CompositeDoc& c, uint32_t left, uint32_t right)
{
    for (int32_t level = 0; level <= 6; ++level) {
        const CImage32 out = compositeAt(c.doc, level, stackWhite);
        EXPECT_EQ(out.getPixel(0, 0), left) << "level " << level;
        EXPECT_EQ(out.getPixel(out.width / 2 - 1, out.height - 1), left) << "level " << level;
        EXPECT_EQ(out.getPixel(out.width / 2, 0), right) << "level " << level;
        EXPECT_EQ(out.getPixel(out.width - 1, out.height - 1), right) << "level " << level;
    }
}

} // namespace

TEST(CompositeLayers, EveryBlendModeOverAnOpaqueLayerAtEveryLevel)
{
    struct Case {
        int32_t mode;
        uint32_t below;
        uint32_t above;
        uint32_t expected;
    };
    // Opaque source onto opaque destination at full opacity: each channel is the mode's function
    // of the two channels (inverse by its own arithmetic), alpha 255.
    const Case cases[] = {
        {1, stackD, stackS, stackS},
        {0, stackD, stackS, stackS},
        {19, stackD, stackS, stackS},
        {-1, stackD, stackS, stackS},
        {2, stackD, stackS, 0xff3a2718u},
        {3, stackD, stackS, 0xfffafaafu},
        {4, stackD, stackS, 0xff7a5481u},
        {5, stackD, stackS, 0xffa9ff65u},
        {6, stackD, stackS, 0xff75a631u},
        {7, stackD, stackS, 0xffc0d397u},
        {8, stackD, stackS, 0xff96c87du},
        {9, stackD, stackS, 0xff643232u},
        {10, stackD, stackS, 0xff32964bu},
        {11, stackD, stackS, 0xfff1f861u},
        {12, stackD, stackS, 0xff000000u},
        {13, stackD, stackS, 0xff6ead31u},
        {14, stackD, stackS, 0xff804e31u},
        // Grey source: no hue and no chroma, so the three keep the destination's luma, 59.5.
        {15, 0xff643200u, 0xff5a5a5au, 0xff3b3b3bu},
        {16, 0xff643200u, 0xff5a5a5au, 0xff3b3b3bu},
        {17, 0xff643200u, 0xff5a5a5au, 0xff3b3b3bu},
        // Grey destination takes the red source's luma 0.3 x 255 = 76.5.
        {18, 0xff5a5a5au, 0xffff0000u, 0xff4c4c4cu},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        CompositeDoc c(128, 128);
        c.add32(k.below);
        c.add32(k.above, k.mode);
        expectUniformAtEveryLevel(c, k.expected);
    }
}

TEST(CompositeLayers, OpacityHiddenLayersAndEmptyDocuments)
{
    {
        CompositeDoc c(128, 128);
        c.add32(stackD);
        c.add32(stackS).attributes.alpha = 128;
        expectUniformAtEveryLevel(c, 0xff7d7c57u); // R(D x 127 + S x 128) per channel
    }
    {
        CompositeDoc c(128, 128);
        c.add32(stackD);
        c.add32(stackS).attributes.visible = 0;
        expectUniformAtEveryLevel(c, stackD);
    }
    {
        CompositeDoc c(128, 128);
        expectUniformAtEveryLevel(c, 0xff102030u, 0xff102030u);
        c.doc.checkerBG = 1;
        expectUniformAtEveryLevel(c, 0xff102030u, 0xff102030u);
    }
}

TEST(CompositeLayers, TransparentBackgroundIsFlattenedAtTheEnd)
{
    CompositeDoc c(128, 128);
    c.doc.checkerBG = 1;
    // A multiplied layer over transparency keeps its own colour, the background comes last.
    c.add32(0xff808080u, 2);
    expectUniformAtEveryLevel(c, 0xff808080u, 0xff0000ffu);
    c.doc.checkerBG = 0;
    expectUniformAtEveryLevel(c, 0xff000080u, 0xff0000ffu);

    CompositeDoc half(128, 128);
    half.doc.checkerBG = 1;
    half.add32(0x80ff0000u);
    // White x 127 + red x 128 over 255, rounded as the flatten rounds.
    expectUniformAtEveryLevel(half, 0xffff7f7fu);
}

TEST(CompositeLayers, ClipGroupsMasksAndStencils)
{
    {
        // The clipped layer multiplies only where its base has alpha.
        CompositeDoc c(128, 128);
        CMangaLayer& base = c.add(CMangaLayer::kind32);
        CompositeDoc::paint(base, 0, 0, 64, 128, stackD);
        c.add32(stackS, 2).attributes.clipping = 1;
        expectHalvesAtEveryLevel(c, 0xff3a2718u, stackWhite);
    }
    {
        // A mask keeps the group where it is painted, a stencil where it is not.
        for (int32_t type : {1, 0}) {
            CompositeDoc c(128, 128);
            c.add32(stackD);
            CMangaLayer& mask = c.add(CMangaLayer::kind32);
            mask.attributes.masking = 1;
            mask.attributes.maskingType = type;
            CompositeDoc::paint(mask, 0, 0, 64, 128, 0xff000000u);
            if (type == 1)
                expectHalvesAtEveryLevel(c, stackD, stackWhite);
            else
                expectHalvesAtEveryLevel(c, stackWhite, stackD);
        }
    }
    {
        // A stencil at half opacity leaves the group at alpha 127 over white.
        CompositeDoc c(128, 128);
        c.add32(stackD);
        CMangaLayer& stencil = c.add32(0xff000000u);
        stencil.attributes.masking = 1;
        stencil.attributes.alpha = 128;
        expectUniformAtEveryLevel(c, 0xffb1e398u);
    }
    {
        // A clipped layer above a hidden base shows nothing; the base's group still closes.
        CompositeDoc c(128, 128);
        c.add32(stackD);
        c.add32(stackS).attributes.visible = 0;
        c.add32(0xff0000ffu).attributes.clipping = 1;
        expectUniformAtEveryLevel(c, stackD);
    }
    {
        // A clipped layer at the bottom of its folder has no base and is not drawn.
        CompositeDoc c(128, 128);
        c.add32(stackD);
        c.add32(stackS, 1, 3).attributes.clipping = 1;
        c.addFolder(1);
        expectUniformAtEveryLevel(c, stackD);
    }
    {
        // Two clipped layers: the group closes once, after the topmost.
        CompositeDoc c(128, 128);
        CMangaLayer& base = c.add(CMangaLayer::kind32);
        CompositeDoc::paint(base, 0, 0, 64, 128, stackD);
        c.add32(stackS, 2).attributes.clipping = 1;
        c.add32(0xff0000ffu, 9).attributes.clipping = 1; // darken with blue
        expectHalvesAtEveryLevel(c, 0xff000018u, stackWhite);
    }
}

TEST(CompositeLayers, NormalAndThroughFolders)
{
    {
        // A buffered folder composites its content first, then blends it at its opacity.
        CompositeDoc c(128, 128);
        c.add32(stackD);
        c.add32(stackS, 1, 3);
        c.addFolder(1, 128);
        expectUniformAtEveryLevel(c, 0xff7d7c57u);
    }
    {
        // Inside a through folder a multiplied child meets the layers below the folder; inside
        // a normal folder it meets only the folder's transparent buffer.
        CompositeDoc through(128, 128);
        through.add32(stackD);
        through.add32(stackS, 2, 3);
        through.addFolder(0);
        expectUniformAtEveryLevel(through, 0xff3a2718u);

        CompositeDoc normal(128, 128);
        normal.add32(stackD);
        normal.add32(stackS, 2, 3);
        normal.addFolder(1);
        expectUniformAtEveryLevel(normal, stackS);
    }
    {
        // Opacity 200 inside a through folder of 128 composites at 200 x 128 / 255 = 100.
        CompositeDoc c(128, 128);
        c.add32(stackD);
        c.add32(stackS, 1, 3).attributes.alpha = 200;
        c.addFolder(0, 128);
        expectUniformAtEveryLevel(c, 0xff778d4fu);
        c.layer(2).attributes.visible = 0;
        expectUniformAtEveryLevel(c, stackD);
    }
    {
        // A mask inside a through folder erases with its opacity times the folder's, as the
        // group's other layers are drawn: base alpha 97, mask 139 x 97 / 255 = 52, so where it
        // erases 45 remain, like the folder's factor applied to the finished group. On a
        // transparent background the flatten onto white gives (255 (255 - a) + c a) / 255 per
        // channel, rounded as it rounds: alpha 97 gives c4 ea b1, alpha 45 gives e3 f5 da.
        struct {
            int32_t maskingType;
            uint32_t left;
            uint32_t right;
        } cases[] = {
            {1, 0xffc4eab1u, 0xffe3f5dau}, // a mask painted on the left keeps the left
            {0, 0xffe3f5dau, 0xffc4eab1u}, // a stencil painted on the left erases it
        };
        for (const auto& k : cases) {
            CompositeDoc c(128, 128);
            c.doc.checkerBG = 1;
            CMangaLayer& inked = c.add(CMangaLayer::kind1, 3);
            inked.attributes.color = stackD;
            CompositeDoc::paint(inked, 0, 0, 128, 128, 1);
            CMangaLayer& mask = c.add(CMangaLayer::kind8, 3);
            mask.attributes.masking = 1;
            mask.attributes.maskingType = k.maskingType;
            mask.attributes.alpha = 139;
            CompositeDoc::paint(mask, 0, 0, 64, 128, 255);
            c.addFolder(0, 97);
            expectHalvesAtEveryLevel(c, k.left, k.right);
        }
    }
    {
        // A hidden buffered folder hides its content; a folder in a folder multiplies in.
        CompositeDoc c(128, 128);
        c.add32(stackD);
        c.add32(stackS, 1, 3);
        c.addFolder(1, 255, 4);
        CMangaLayer& outer = c.addFolder(1, 128);
        expectUniformAtEveryLevel(c, 0xff7d7c57u);
        outer.attributes.visible = 0;
        expectUniformAtEveryLevel(c, stackD);
    }
    {
        // A folder's own mode applies to its finished buffer.
        CompositeDoc c(128, 128);
        c.add32(stackD);
        c.add32(stackS, 1, 3);
        c.addFolder(2);
        expectUniformAtEveryLevel(c, 0xff3a2718u);
    }
}

TEST(CompositeLayers, CoverageLayersPaintTheirColour)
{
    {
        // 8-bit value 128 in blue over white: (C x 128 + D x 128) >> 8; colour 0 paints black.
        CompositeDoc c(128, 128);
        CMangaLayer& grey = c.add(CMangaLayer::kind8);
        grey.attributes.color = 0xff0000ffu;
        CompositeDoc::paint(grey, 0, 0, 128, 128, 128);
        expectUniformAtEveryLevel(c, 0xff7f7fffu);
        grey.attributes.color = 0;
        CompositeDoc::paint(grey, 0, 0, 128, 128, 255);
        expectUniformAtEveryLevel(c, 0xff000000u);
    }
    {
        // 1-bit pixels at full size, their coverage levels below.
        CompositeDoc c(128, 128);
        CMangaLayer& bits = c.add(CMangaLayer::kind1);
        bits.attributes.color = 0xffff0000u;
        CompositeDoc::paint(bits, 0, 0, 64, 128, 1);
        expectHalvesAtEveryLevel(c, 0xffff0000u, stackWhite);
    }
}

TEST(CompositeLayers, PositionsScaleWithTheLevel)
{
    CompositeDoc c(256, 128);
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(layer, 0, 0, 64, 128, stackS);
    layer.setMoveOffset(64.4, 0.0);
    for (int32_t level = 0; level <= 6; ++level) {
        const CImage32 out = compositeAt(c.doc, level, stackWhite);
        const int32_t x0 = 64 >> level;
        EXPECT_EQ(out.getPixel(x0 - 1, 0), stackWhite) << level;
        EXPECT_EQ(out.getPixel(x0, 0), stackS) << level;
        EXPECT_EQ(out.getPixel(2 * x0 - 1, out.height - 1), stackS) << level;
        EXPECT_EQ(out.getPixel(2 * x0, 0), stackWhite) << level;
    }
}

TEST(CompositeLayers, BetweenLevelsOnlyVectorPreviewsShow)
{
    CompositeDoc c(128, 128);
    c.add32(stackS);
    CMangaLayer& vector = c.add(CMangaLayer::kindVector);
    vector.vectorPreview.resize(4, 4);
    vector.vectorPreview.fill(0xff0000ffu);
    CImage32 out(96, 96);
    tolv::compositeLayers(c.doc, out, 0.75, stackWhite);
    EXPECT_EQ(out.getPixel(3, 3), 0xff0000ffu);
    EXPECT_EQ(out.getPixel(4, 4), stackWhite);
    EXPECT_EQ(out.getPixel(95, 95), stackWhite);

    int32_t level = 0;
    double residual = 0.0;
    EXPECT_TRUE(tolv::compositeLevelForScale(0.75, level, residual));
    EXPECT_EQ(level, 0);
    EXPECT_TRUE(tolv::compositeLevelForScale(0.25, level, residual));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(residual, 1.0);
    EXPECT_TRUE(tolv::compositeLevelForScale(1.0 / 64, level, residual));
    EXPECT_EQ(level, 6);
    EXPECT_FALSE(tolv::compositeLevelForScale(1.0 / 128, level, residual));
}

TEST(CompositeLayers, AnimationShowsTheCurrentFrameAndTheBackground)
{
    CompositeDoc c(128, 128);
    CMangaLayer& frame0 = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(frame0, 0, 0, 64, 128, stackD);
    CMangaLayer& frame1 = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(frame1, 64, 0, 64, 128, stackS);
    CMangaLayer& frame2 = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(frame2, 64, 0, 64, 128, 0xff0000ffu);
    c.doc.animation.enabled = 1;
    c.doc.animation.currentFrame = 1;
    expectHalvesAtEveryLevel(c, stackWhite, stackS);
    c.doc.animation.backgroundFirst = 1;
    c.doc.animation.currentFrame = 2;
    expectHalvesAtEveryLevel(c, stackD, 0xff0000ffu);
}

TEST(CompositeLayers, MaterialsAreDrawnWithTheLayer)
{
    CompositeDoc c(128, 128);
    c.add32(stackD);
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    layer.attributes.mode = 2;
    int32_t index = 0;
    layer.materials.list.appendNew(index);
    layer.materials.image.resize(128, 128);
    layer.materials.image.fillRect(0, 0, 64, 128, stackS);
    layer.materials.pyramid.rebuildLevels();
    expectHalvesAtEveryLevel(c, 0xff3a2718u, stackD);
}

TEST(CompositeLayers, FlattenResamplesAReducedCompositeAndRestoresThePreviews)
{
    CompositeDoc c(1600, 1200);
    c.doc.checkerBG = 1;
    CMangaLayer& layer = c.add(CMangaLayer::kind32);
    CompositeDoc::paint(layer, 0, 0, 1600, 1200, 0x80ff0000u);
    CompositeDoc::paint(layer, 0, 0, 800, 1200, stackS);
    c.doc.viewImage.resize(30, 20);
    c.doc.previewImage.resize(7, 5);
    c.doc.previewImage.fill(0x12345678u);
    c.doc.previewFactor = 0.5;
    // An empty vector layer adds nothing; its preview at the view's reduction stays as it is.
    CMangaLayer& shapes = c.add(CMangaLayer::kindVector);
    shapes.vectorPreview.resize(7, 5);
    shapes.vectorPreview.setPixel(1, 1, 0x01020304u);

    CImage32 out(64, 64);
    tolv::flattenDocument(c.doc, out);
    // At 1/16 the canvas is 100 x 75; the left half is S, the right half red at alpha 128 over
    // the white that stands in for the transparent background; every pixel is opaque.
    EXPECT_EQ(out.getPixel(0, 0), stackS);
    EXPECT_EQ(out.getPixel(31, 63), stackS);
    EXPECT_EQ(out.getPixel(33, 0), 0xffff7f7fu);
    EXPECT_EQ(out.getPixel(63, 63), 0xffff7f7fu);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            ASSERT_EQ(out.getPixel(x, y) >> 24, 0xffu) << x << ", " << y;

    EXPECT_EQ(c.doc.viewImage.width, 30);
    EXPECT_EQ(c.doc.previewImage.width, 7);
    EXPECT_EQ(c.doc.previewImage.getPixel(6, 4), 0x12345678u);
    EXPECT_EQ(c.doc.previewFactor, 0.5);
    EXPECT_EQ(shapes.vectorPreview.width, 7);
    EXPECT_EQ(shapes.vectorPreview.getPixel(1, 1), 0x01020304u);
}

TEST(CompositeLayers, FlattenInBandsGivesTheWholeReducedCompositeResampled)
{
    // Bands of one row up to the whole composite, on destinations sampled by area at whole and
    // uneven steps and nearest where they are taller than twice the composite, with a vector layer
    // across the bands: every byte is that of the whole reduced composite stretched at once.
    struct Case {
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {{300, 290}, {150, 97}, {100, 290}, {64, 17}};
    for (const uint8_t checker : {0, 1})
        for (const Case& k : cases)
            for (const int64_t bandBytes : {int64_t(1), int64_t(600), int64_t(4800), tolv::flattenBandBytes}) {
                CompositeDoc c(300, 290);
                c.doc.checkerBG = checker;
                compositetest::buildRichStack(c);
                CMangaLayer& shapes = c.add(CMangaLayer::kindVector);
                c.addRect(shapes, 0xff10a0c0u, tolv::TRect(40, 50, 200, 181));
                const double scale = c.doc.previewScaleFor(k.width);
                CImage32 reduced(int32_t(300 * scale), int32_t(290 * scale));
                shapes.vectorPreview.resize(reduced.width, reduced.height);
                shapes.vectorPreview.fill(0);
                shapes.renderVectorPreview(shapes.vectorPreview);
                tolv::compositeLayers(c.doc, reduced, scale, checker ? stackWhite : c.doc.background.value());
                CImage32 expected(k.width, k.height);
                expected.stretchRectFrom(reduced, 0, 0, k.width, k.height, 1, nullptr);
                CImage32 out(k.width, k.height);
                tolv::flattenDocument(c.doc, out, bandBytes);
                int32_t mismatches = 0;
                for (int32_t y = 0; y < k.height; ++y)
                    for (int32_t x = 0; x < k.width; ++x)
                        mismatches += out.getPixel(x, y) != expected.getPixel(x, y);
                EXPECT_EQ(mismatches, 0) << k.width << " x " << k.height << ", band " << bandBytes << ", checker "
                                         << int(checker);
            }
}

TEST(CompositeLayers, PreviewSizeIsThePowerOfTwoThatCoversTheView)
{
    struct Case {
        int32_t viewWidth;
        double factor;
        int32_t previewWidth;
        int32_t previewHeight;
    };
    const Case cases[] = {{400, 0.125, 500, 375}, {50, 1.0 / 32, 125, 93}, {5000, 1.0, 4000, 3000}};
    for (const Case& k : cases) {
        CompositeDoc c(4000, 3000);
        c.doc.setPreviewSize(k.viewWidth, 300);
        EXPECT_EQ(c.doc.previewFactor, k.factor) << k.viewWidth;
        EXPECT_EQ(c.doc.previewImage.width, k.previewWidth);
        EXPECT_EQ(c.doc.previewImage.height, k.previewHeight);
        EXPECT_EQ(c.doc.viewImage.width, k.viewWidth);
    }
    EXPECT_EQ(tolv::CMangaDocument::contrastColour(0xff7f7f7fu), 0xff000000u);
    EXPECT_EQ(tolv::CMangaDocument::contrastColour(0x00808080u), 0xffffffffu);
}
