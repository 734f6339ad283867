#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/document/document_composite.h"
#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"
#include "engine/page/manga_settings.h"

namespace {

using tolv::CImage32;
using tolv::CMangaDocument;
using tolv::CMangaLayer;

constexpr int32_t mergeSide = 256;
constexpr uint32_t mergeRed = 0xffff0000u;
constexpr uint32_t mergeBlue = 0xff0000ffu;

} // namespace

// A canvas of 256 x 256 whose layers are added bottom first, each sized to the canvas at the
// origin, with ids 1, 2, ... in list order.
class DocumentMerge : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.setCanvasSize(mergeSide, mergeSide)); }

    CMangaLayer& add(int32_t kind, int32_t parentId = -1)
    {
        int32_t index = -1;
        CMangaLayer* layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->kind = kind;
        layer->id = index + 1;
        layer->parentId = parentId;
        layer->setSize(mergeSide, mergeSide);
        if (kind == CMangaLayer::kindFolder)
            layer->attributes.mode = 0;
        layer->applySize(mergeSide, mergeSide);
        return *layer;
    }

    CMangaLayer& add32(uint32_t colour)
    {
        CMangaLayer& layer = add(CMangaLayer::kind32);
        layer.image32.fillRect(0, 0, mergeSide, mergeSide, colour);
        return layer;
    }

    CImage32 render()
    {
        CImage32 out(doc.width, doc.height);
        tolv::TRenderOptions options;
        tolv::renderDocumentToImage(doc, out, options, nullptr);
        return out;
    }

    tolv::TMangaSettings settings;
    CMangaDocument doc{nullptr, &settings};
};

TEST_F(DocumentMerge, UpperLayerLandsAtItsOffsetAndIsCut)
{
    CMangaLayer& lower = add(CMangaLayer::kind32);
    CMangaLayer& upper = add(CMangaLayer::kind32);
    upper.setSize(16, 16);
    upper.image32.fillRect(0, 0, 16, 16, mergeRed);
    upper.attributes.ofsx = 10;
    upper.attributes.ofsy = -5;
    doc.setActiveLayer(1);
    doc.mergeDownActive();

    ASSERT_EQ(doc.layers.count(), 1);
    EXPECT_EQ(doc.getActiveLayer(), &lower);
    // Rows 0..4 of the upper image fall above the canvas; row 5 lands on row 0.
    EXPECT_EQ(lower.image32.getPixel32(10, 0), mergeRed);
    EXPECT_EQ(lower.image32.getPixel32(25, 10), mergeRed);
    EXPECT_EQ(lower.image32.getPixel32(9, 0), 0u);
    EXPECT_EQ(lower.image32.getPixel32(26, 0), 0u);
    EXPECT_EQ(lower.image32.getPixel32(10, 11), 0u);
    EXPECT_TRUE(doc.isModified());
}

// Over an opaque lower layer, the merged layer shows exactly what the two layers composited to.
TEST_F(DocumentMerge, MergedLayerShowsTheTwoLayerComposite)
{
    struct TCase {
        int32_t kind;
        int32_t mode;
        uint8_t alpha;
        uint8_t clipping;
    };
    const TCase cases[] = {
        {CMangaLayer::kind32, 1, 180, 0}, {CMangaLayer::kind32, 2, 255, 0}, {CMangaLayer::kind32, 11, 90, 0},
        {CMangaLayer::kind32, 1, 200, 1}, {CMangaLayer::kind1, 1, 255, 0},  {CMangaLayer::kind1, 2, 120, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
        doc.layers.clear();
        CMangaLayer& lower = add32(0xff204060u);
        lower.image32.fillRect(0, 128, mergeSide, 128, 0xffc08010u);
        CMangaLayer& upper = add(c.kind);
        upper.attributes.mode = c.mode;
        upper.attributes.alpha = c.alpha;
        upper.attributes.clipping = c.clipping;
        upper.attributes.color = 0xff30a0ffu;
        if (c.kind == CMangaLayer::kind32) {
            upper.image32.fillRect(20, 30, 150, 200, 0x9040f080u);
            upper.image32.fillRect(100, 0, 40, 256, 0xff8000ffu);
        } else {
            upper.image1.fillRect(20, 30, 150, 200, 1);
        }
        lower.rebuildPyramid();
        upper.rebuildPyramid();
        const CImage32 before = render();
        doc.mergeDown(1);
        ASSERT_EQ(doc.layers.count(), 1);
        const CImage32 after = render();
        for (int32_t y = 0; y < mergeSide; y += 7)
            for (int32_t x = 0; x < mergeSide; x += 5)
                ASSERT_EQ(after.getPixel(x, y), before.getPixel(x, y)) << x << ", " << y;
    }
}

TEST_F(DocumentMerge, MasksEraseInsideOrOutside)
{
    // A mask of alpha 128 on the left half, nothing on the right, over opaque red.
    struct TCase {
        int32_t maskingType;
        uint32_t underMask;
        uint32_t besideMask;
    };
    // Inside, 255 - round(128 x 255 / 255) = 127; outside erases by 255 - 128 = 127 (inside)
    // and by the full 255 where the mask is empty.
    const TCase cases[] = {{0, 0x7fff0000u, mergeRed}, {1, 0x80ff0000u, 0x00ff0000u}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.maskingType);
        doc.layers.clear();
        CMangaLayer& lower = add32(mergeRed);
        CMangaLayer& mask = add(CMangaLayer::kind32);
        mask.attributes.masking = 1;
        mask.attributes.maskingType = c.maskingType;
        mask.image32.fillRect(0, 0, 128, mergeSide, 0x80000000u);
        doc.mergeDown(1);
        EXPECT_EQ(lower.image32.getPixel32(5, 5), c.underMask);
        EXPECT_EQ(lower.image32.getPixel32(200, 5), c.besideMask);
    }
}

TEST_F(DocumentMerge, ClippedLayerPaintsOnlyWhereTheLowerHasAlpha)
{
    CMangaLayer& lower = add(CMangaLayer::kind32);
    lower.image32.fillRect(0, 0, 64, mergeSide, mergeRed);
    CMangaLayer& upper = add32(mergeBlue);
    upper.attributes.clipping = 1;
    doc.mergeDown(1);
    EXPECT_EQ(lower.image32.getPixel32(10, 10), mergeBlue);
    // Where the lower layer is transparent it stays so.
    EXPECT_EQ(lower.image32.getPixel32(100, 10) >> 24, 0u);
}

TEST_F(DocumentMerge, CoverageLayersMergeByDepth)
{
    // 8 onto 8: g = 128 x 128 / 255 = 64, then (191 x 100 + 255 x 64) / 255 = 138, truncated.
    CMangaLayer& grey = add(CMangaLayer::kind8);
    grey.image8.fillRect(0, 0, mergeSide, mergeSide, 100);
    CMangaLayer& grey2 = add(CMangaLayer::kind8);
    grey2.attributes.alpha = 128;
    grey2.image8.fillRect(0, 0, 32, 32, 128);
    doc.mergeDown(1);
    EXPECT_EQ(grey.image8.getPixel8(5, 5), 138);
    EXPECT_EQ(grey.image8.getPixel8(40, 5), 100);

    // 1 onto 8: 255 where a bit is set, the rest kept; colour and opacity play no part.
    CMangaLayer& bits = add(CMangaLayer::kind1);
    bits.attributes.alpha = 10;
    bits.image1.fillRect(40, 0, 8, 8, 1);
    doc.mergeDown(1);
    EXPECT_EQ(grey.image8.getPixel8(41, 1), 255);
    EXPECT_EQ(grey.image8.getPixel8(5, 5), 138);

    // 1 onto 1: ORed, the red is lost.
    doc.layers.clear();
    CMangaLayer& base = add(CMangaLayer::kind1);
    base.image1.fillRect(0, 0, 8, 8, 1);
    CMangaLayer& red = add(CMangaLayer::kind1);
    red.attributes.color = mergeRed;
    red.image1.fillRect(100, 0, 8, 8, 1);
    doc.mergeDown(1);
    EXPECT_EQ(base.image1.getPixel1(1, 1), 1);
    EXPECT_EQ(base.image1.getPixel1(101, 1), 1);
    EXPECT_EQ(base.image1.getPixel1(50, 1), 0);
    EXPECT_EQ(base.attributes.color, 0xff000000u);

    // 1 onto 32: red where the bits were set.
    doc.layers.clear();
    CMangaLayer& white = add32(0xffffffffu);
    CMangaLayer& red2 = add(CMangaLayer::kind1);
    red2.attributes.color = mergeRed;
    red2.image1.fillRect(100, 0, 8, 8, 1);
    doc.mergeDown(1);
    EXPECT_EQ(white.image32.getPixel32(101, 1), mergeRed);
    EXPECT_EQ(white.image32.getPixel32(50, 1), 0xffffffffu);
}

TEST_F(DocumentMerge, LowerKeepsItsAttributesAndBecomesActive)
{
    add32(0xff000000u);
    CMangaLayer& lower = add32(0xff000000u);
    lower.attributes.name = u"ink";
    lower.attributes.alpha = 77;
    lower.attributes.mode = 2;
    add32(mergeRed).attributes.visible = 0;
    add32(mergeBlue);
    doc.setActiveLayer(2);
    doc.mergeDownActive();
    ASSERT_EQ(doc.layers.count(), 3);
    EXPECT_EQ(doc.getActiveIndex(), 1);
    EXPECT_EQ(doc.getActiveLayer(), &lower);
    EXPECT_EQ(lower.attributes.name, u"ink");
    EXPECT_EQ(lower.attributes.alpha, 77);
    EXPECT_EQ(lower.attributes.mode, 2);
    // The hidden upper layer was merged all the same: its own visibility is not looked at.
    EXPECT_EQ(lower.image32.getPixel32(0, 0), mergeRed);
    EXPECT_EQ(doc.layers.at(2)->id, 4);

    // Missing neighbours change nothing.
    doc.mergeDown(0);
    doc.mergeDown(3);
    doc.mergeDown(-1);
    EXPECT_EQ(doc.layers.count(), 3);
}

TEST_F(DocumentMerge, FolderBecomesOneLayerInItsPlace)
{
    struct TCase {
        int32_t folderMode;
        int32_t mergedMode;
        uint8_t clipping;
        uint8_t masking;
    };
    const TCase cases[] = {{0, 1, 0, 0}, {2, 2, 1, 0}, {1, 1, 0, 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.folderMode);
        doc.layers.clear();
        // Bottom first: a layer, the folder's content, the folder, the outer folder holding
        // them both, a top layer.
        add32(0xffffffffu).id = 1;
        CMangaLayer& inner = add(CMangaLayer::kind32, 4);
        inner.id = 3;
        inner.image32.fillRect(0, 0, 64, 64, mergeRed);
        CMangaLayer& folder = add(CMangaLayer::kindFolder, 2);
        folder.id = 4;
        folder.attributes.mode = c.folderMode;
        folder.attributes.name = u"Panel";
        folder.attributes.clipping = c.clipping;
        folder.attributes.masking = c.masking;
        folder.attributes.maskingType = 1;
        add(CMangaLayer::kindFolder).id = 2;
        add32(mergeBlue).id = 5;
        doc.setActiveLayer(2);
        ASSERT_EQ(doc.getActiveLayer(), &folder);

        doc.mergeFolder();
        ASSERT_EQ(doc.layers.count(), 4);
        CMangaLayer* merged = doc.getActiveLayer();
        ASSERT_NE(merged, nullptr);
        EXPECT_EQ(doc.getActiveIndex(), 1);
        EXPECT_EQ(merged->kind, CMangaLayer::kind32);
        EXPECT_EQ(merged->attributes.name, u"Panel");
        EXPECT_EQ(merged->attributes.mode, c.mergedMode);
        EXPECT_EQ(merged->parentId, 2);
        EXPECT_EQ(merged->attributes.clipping, c.clipping);
        EXPECT_EQ(merged->attributes.masking, c.masking);
        EXPECT_EQ(merged->attributes.maskingType, c.masking ? 1 : 0);
        EXPECT_EQ(merged->attributes.alpha, 255);
        EXPECT_EQ(merged->image32.getPixel32(10, 10), mergeRed);
        EXPECT_EQ(merged->image32.getPixel32(100, 100), 0u);
        EXPECT_EQ(doc.layers.at(0)->id, 1);
        EXPECT_EQ(doc.layers.at(2)->id, 2);
        EXPECT_EQ(doc.layers.at(3)->id, 5);
    }
}

TEST_F(DocumentMerge, MergeFolderIgnoresOtherKinds)
{
    add32(mergeRed);
    doc.setActiveLayer(0);
    doc.mergeFolder();
    EXPECT_EQ(doc.layers.count(), 1);
    EXPECT_EQ(doc.layers.at(0)->kind, CMangaLayer::kind32);
}

TEST_F(DocumentMerge, MergeAllReplacesTheDocumentByItsComposite)
{
    add32(mergeRed);
    CMangaLayer& top = add(CMangaLayer::kind32);
    top.attributes.mode = 2;
    top.image32.fillRect(0, 0, 64, 64, 0xff00ff00u);
    const CImage32 before = render();
    tolv::TExportOptions options;
    doc.mergeAllLayers(options);
    ASSERT_EQ(doc.layers.count(), 1);
    const CMangaLayer* merged = doc.layers.at(0);
    EXPECT_EQ(merged->kind, CMangaLayer::kind32);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 63}, std::pair{64, 0}, std::pair{255, 255}})
        EXPECT_EQ(merged->image32.getPixel32(x, y), before.getPixel(x, y)) << x << ", " << y;
}

TEST_F(DocumentMerge, MergeAllIntoALayerKeepsWhatTheCompositeLeftOut)
{
    // Bottom first: shown red (1), text (2), hidden (3), draft (4), a shown layer (5) in
    // folder 6, a hidden layer (7) in folder 8, a shown layer (9) in a draft folder 10, and a
    // shown blue layer on top (11).
    add32(mergeRed);
    add(CMangaLayer::kindText);
    add32(mergeBlue).attributes.visible = 0;
    add32(mergeBlue).attributes.draft = 1;
    add(CMangaLayer::kind32, 6);
    add(CMangaLayer::kindFolder).attributes.mode = 1;
    add32(mergeBlue).attributes.visible = 0;
    doc.layers.at(6)->parentId = 8;
    add(CMangaLayer::kindFolder);
    add(CMangaLayer::kind32, 10);
    add(CMangaLayer::kindFolder).attributes.draft = 1;
    CMangaLayer& top = add(CMangaLayer::kind32);
    top.image32.fillRect(0, 0, 16, 16, mergeBlue);
    doc.setActiveLayer(5);

    tolv::TExportOptions options;
    options.mergeToLayer = 1;
    options.excludeText = 1;
    doc.mergeAllLayers(options);

    std::vector<int32_t> ids;
    for (int32_t i = 0; i < doc.layers.count(); ++i)
        ids.push_back(doc.layers.at(i)->id);
    ASSERT_EQ(ids.size(), 8u);
    // The new layer (id 12) at the bottom; 1, 5, 6 and 11 went, folder 6 being left empty.
    EXPECT_EQ(ids, (std::vector<int32_t>{12, 2, 3, 4, 7, 8, 9, 10}));
    const CMangaLayer* merged = doc.layers.at(0);
    EXPECT_EQ(merged->parentId, -1);
    EXPECT_EQ(merged->image32.getPixel32(0, 0), mergeBlue);
    EXPECT_EQ(merged->image32.getPixel32(100, 100), mergeRed);
    EXPECT_GE(doc.getActiveIndex(), 0);
}

TEST_F(DocumentMerge, MergeAllIntoALayerNeedsRoomForIt)
{
    for (int32_t i = 0; i < CMangaDocument::maxLayers; ++i) {
        int32_t index = -1;
        CMangaLayer* layer = doc.layers.appendNew(index);
        ASSERT_NE(layer, nullptr);
        layer->document = &doc;
        layer->id = i + 1;
    }
    tolv::TExportOptions options;
    options.mergeToLayer = 1;
    doc.mergeAllLayers(options);
    EXPECT_EQ(doc.layers.count(), CMangaDocument::maxLayers);
    EXPECT_EQ(doc.layers.at(0)->id, 1);
}

// Merging blends the upper layer into the lower layer's own pixels by the full-alpha kernel; where
// the lower layer is empty or opaque the picture stays as it was, where it only partly covers
// the page the kernel's result is what the merged layer holds.
TEST_F(DocumentMerge, MultiplyOntoEmptyOpaqueAndPartlyCoveredPixels)
{
    CMangaLayer& lower = add(CMangaLayer::kind32);
    lower.image32.fillRect(0, 0, 128, mergeSide, mergeRed);
    lower.image32.fillRect(0, 200, mergeSide, 20, 0x64ff0000u);
    CMangaLayer& upper = add(CMangaLayer::kind32);
    upper.attributes.mode = 2;
    upper.attributes.alpha = 128;
    upper.image32.fillRect(64, 0, 128, mergeSide, mergeBlue);
    lower.rebuildPyramid();
    upper.rebuildPyramid();
    tolv::TRenderOptions options;
    options.background = 0xffffffffu;
    CImage32 before(doc.width, doc.height);
    tolv::renderDocumentToImage(doc, before, options, nullptr);
    doc.mergeDown(1);
    CImage32 after(doc.width, doc.height);
    tolv::renderDocumentToImage(doc, after, options, nullptr);
    // Opaque red under the blue, and the blue alone: the picture is unchanged.
    for (const auto& [x, y] : {std::pair{10, 10}, {100, 10}, {150, 10}, {220, 10}})
        EXPECT_EQ(after.getPixel(x, y), before.getPixel(x, y)) << x << ", " << y;
    // Blue alone keeps its colour at alpha R(255 x 128) = 128.
    EXPECT_EQ(lower.image32.getPixel32(150, 10), 0x800000ffu);
    // Red at alpha 100 under blue at 128: P = 32640, e = 128, m = 45340, alpha R(m) = 177; the
    // weight w = R(100 x 179) = 70. Red: X = R(255 x 127) = 127, N = 127 x 100 x 255 / m = 71,
    // R(127 x 70 + 71 x 185) = 86. Blue: X = 0, N = 32640 x 255 / m = 183, R(183 x 185) = 132.
    EXPECT_EQ(lower.image32.getPixel32(100, 210), 0xb1560084u);
}
