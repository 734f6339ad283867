/*
 * Exercises the commands that restructure or rewrite layers: combining into a folder, converting
 * the depth, merging down, merging a folder or its materials, and merging everything. Each block
 * builds a small document, runs the command on the active or selected layers, then compares the
 * list, the pixels and the last undo entry. Refused commands are tested as closely as successful
 * ones, since some of them must leave the history empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/document/export_options.h"
#include "engine/material/material_placement.h"
#include "tests/engine/tool/edit_command_fixture.h"

using tolv::CMangaLayer;

TEST(LayerCombine, SelectedLayersCloseUpBelowTheNewFolder)
{
    EditCommandFixture f;
    for (int32_t i = 0; i < 5; ++i)
        f.add(CMangaLayer::kind32);
    // Saved first because the command shifts the indices; ids are what still identify the layers
    // afterwards.
    const std::vector<int32_t> before = f.ids();
    f.select({1, 3});
    f.events.combineInFolder();
    ASSERT_EQ(f.doc.layers.count(), 6);
    // The folder goes directly above the topmost selected layer, which keeps index 3, so it lands
    // at 4. Layer 1 moves up to index 2 to join layer 3, and the unselected layer 2 slides down to
    // index 1, outside the folder.
    const CMangaLayer* folder = f.doc.getLayer(4);
    EXPECT_TRUE(folder->isFolder());
    EXPECT_EQ(f.doc.getActiveIndex(), 4);
    const std::vector<int32_t> expected = {before[0], before[2], before[1], before[3], folder->id, before[4]};
    EXPECT_EQ(f.ids(), expected);
    EXPECT_EQ(f.doc.getLayer(2)->parentId, folder->id);
    EXPECT_EQ(f.doc.getLayer(3)->parentId, folder->id);
    EXPECT_EQ(f.doc.getLayer(1)->parentId, -1);
    EXPECT_EQ(f.lastEntry().name, "Combine In Folder");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerList);
}

TEST(LayerCombine, ContentsOfACombinedFolderStayInIt)
{
    EditCommandFixture f;
    f.add(CMangaLayer::kind32);
    CMangaLayer* inside = f.add(CMangaLayer::kind32);
    CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
    inside->parentId = folder->id;
    CMangaLayer* loose = f.add(CMangaLayer::kind32);
    // The selection names the folder at 2 and the loose layer at 3, but not the folder's content
    // at 1. That content must keep its old parent; giving it the new folder as parent would
    // flatten the nesting.
    f.select({2, 3});
    f.events.combineInFolder();
    const CMangaLayer* combined = f.doc.getActiveLayer();
    EXPECT_EQ(f.doc.getActiveIndex(), 4);
    EXPECT_EQ(inside->parentId, folder->id);
    EXPECT_EQ(folder->parentId, combined->id);
    EXPECT_EQ(loose->parentId, combined->id);
}

// Depth conversions by the bytes: (100, 100, 100, 255) has luminance 100 and sets a bit,
// (200, 200, 200, 255) does not; 8-bit 127 stays clear and 128 sets; (0, 0, 0, 128) becomes
// the ink 255 at opacity 128 onto 0, that is 128; opaque white becomes 0.
TEST(LayerConvert, PixelsByTheDepthRules)
{
    {
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind32);
        layer->image32.setPixel(1, 1, 0xff646464u);
        layer->image32.setPixel(2, 1, 0xffc8c8c8u);
        f.events.convertTo1bpp();
        // The conversion works on the same layer object, so the pointer from add stays usable and
        // only the kind and the image in use change.
        EXPECT_EQ(layer->kind, CMangaLayer::kind1);
        EXPECT_EQ(layer->image1.getPixel1(1, 1), 1);
        EXPECT_EQ(layer->image1.getPixel1(2, 1), 0);
        EXPECT_EQ(f.lastEntry().name, "Layer (to 1bpp)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerImage);
    }
    {
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind8);
        layer->image8.setPixel(1, 1, 127);
        layer->image8.setPixel(2, 1, 128);
        f.events.convertTo1bpp();
        EXPECT_EQ(layer->image1.getPixel1(1, 1), 0);
        EXPECT_EQ(layer->image1.getPixel1(2, 1), 1);
    }
    {
        EditCommandFixture f;
        CMangaLayer* layer = f.add(CMangaLayer::kind32);
        layer->image32.setPixel(1, 1, 0x80000000u);
        layer->image32.setPixel(2, 1, 0xffffffffu);
        f.events.convertTo8bpp(false);
        EXPECT_EQ(layer->kind, CMangaLayer::kind8);
        EXPECT_EQ(layer->image8.getPixel8(1, 1), 128);
        EXPECT_EQ(layer->image8.getPixel8(2, 1), 0);
        EXPECT_EQ(f.lastEntry().name, "Layer (to 8bpp)");
        // Continues from the 8-bit result, and each conversion records its own entry, which makes
        // two in total.
        f.events.convertTo32bpp();
        EXPECT_EQ(layer->kind, CMangaLayer::kind32);
        EXPECT_EQ(f.lastEntry().name, "Layer (to 32bpp)");
        EXPECT_EQ(f.entries(), 2);
    }
}

TEST(LayerMerge, DownFolderAndTheirRefusals)
{
    {
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.events.mergeDown(); // nothing below
        EXPECT_EQ(f.entries(), 0);
        f.add(CMangaLayer::kind32)->image32.setPixel(3, 3, 0xff0000ffu);
        // Acts on the layer just added, which is the active one. Its pixel moves into the layer
        // below, and that one remains as index 0.
        f.events.mergeDown();
        ASSERT_EQ(f.doc.layers.count(), 1);
        EXPECT_EQ(f.doc.getLayer(0)->image32.getPixel32(3, 3), 0xff0000ffu);
        EXPECT_EQ(f.lastEntry().name, "Merge Down");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::mergeDown);
    }
    {
        EditCommandFixture f;
        CMangaLayer* inside = f.add(CMangaLayer::kind32);
        inside->image32.setPixel(4, 4, 0xff00ff00u);
        CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
        inside->parentId = folder->id;
        f.events.mergeFolder();
        ASSERT_EQ(f.doc.layers.count(), 1);
        EXPECT_EQ(f.doc.getLayer(0)->kind, CMangaLayer::kind32);
        // Looked up by index because the folder and its content have been replaced by a single
        // layer, so neither earlier pointer is used again.
        EXPECT_EQ(f.doc.getLayer(0)->image32.getPixel32(4, 4), 0xff00ff00u);
        EXPECT_EQ(f.lastEntry().name, "Merge Folder");
        // Not a folder: the entry is recorded, nothing changes.
        f.events.mergeFolder();
        EXPECT_EQ(f.entries(), 2);
        EXPECT_EQ(f.doc.layers.count(), 1);
    }
}

// A material pixel at canvas (100, 100) lands on layer pixel (60, 70) of a layer at (40, 30).
TEST(LayerMerge, MaterialsLandWhereTheCanvasShowsThem)
{
    for (const int32_t kind : {CMangaLayer::kind32, CMangaLayer::kind8, CMangaLayer::kind1}) {
        SCOPED_TRACE(kind);
        EditCommandFixture f;
        CMangaLayer* layer = f.add(kind);
        layer->attributes.ofsx = 40;
        layer->attributes.ofsy = 30;
        tolv::TMaterialPlacement placement;
        ASSERT_NE(layer->materials.addMaterial(placement, true, false), nullptr);
        // Clears whatever addMaterial may have drawn, leaving the pixel set next as the only
        // content to be merged.
        layer->materials.image.fillRect(0, 0, 256, 256, 0u);
        layer->materials.image.setPixel(100, 100, 0xff000000u);
        f.events.mergeMaterials("Merge Material");
        EXPECT_EQ(f.lastEntry().name, "Merge Material");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerImage);
        EXPECT_FALSE(layer->materials.hasMaterials());
        if (kind == CMangaLayer::kind32) {
            EXPECT_EQ(layer->image32.getPixel32(60, 70), 0xff000000u);
            // This would hold the pixel if the layer offset were ignored; the right place is 100 -
            // 40 = 60 and 100 - 30 = 70.
            EXPECT_EQ(layer->image32.getPixel32(100, 100), 0u);
        } else if (kind == CMangaLayer::kind8) {
            // Opaque black turns into full ink: 255 at 8 bits and a set bit at 1 bit.
            EXPECT_EQ(layer->image8.getPixel8(60, 70), 255);
            EXPECT_EQ(layer->image8.getPixel8(100, 100), 0);
        } else {
            EXPECT_EQ(layer->image1.getPixel1(60, 70), 1);
            EXPECT_EQ(layer->image1.getPixel1(100, 100), 0);
        }
        // Undo gives the materials back along with the pixels.
        f.undo();
        // Fetched from the document again, so the checks don't depend on undo keeping the same
        // layer object.
        CMangaLayer* restored = f.doc.getLayer(0);
        EXPECT_TRUE(restored->materials.hasMaterials());
        EXPECT_EQ(restored->kind == CMangaLayer::kind32 ? restored->image32.getPixel32(60, 70) : 0u, 0u);
    }
    // Vector and text layers keep their materials and record nothing.
    EditCommandFixture f;
    CMangaLayer* layer = f.add(CMangaLayer::kindVector);
    tolv::TMaterialPlacement placement;
    layer->materials.addMaterial(placement, true, false);
    f.events.mergeMaterials("Merge Material");
    EXPECT_EQ(f.entries(), 0);
    EXPECT_TRUE(layer->materials.hasMaterials());
}

// Merging all layers with the background colour baked in: a red background under a half-covered
// layer gives red where the layer is empty, the background turns transparent white, and one undo
// brings back the layers and the red background together.
TEST(LayerMergeAll, ABakedBackgroundComesBackWithTheLayersInOneUndo)
{
    EditCommandFixture f(16);
    f.doc.checkerBG = 0;
    f.doc.background.r = 255;
    f.doc.background.g = 0;
    f.doc.background.b = 0;
    CMangaLayer* layer = f.add(CMangaLayer::kind32);
    // Opaque blue, as the bytes run alpha, red, green, blue. It must survive over the red
    // background, while the untouched (5, 5) has to show the red.
    layer->image32.setPixel(1, 1, 0xff0000ffu);
    const TEditDocumentState before = f.state();
    tolv::TExportOptions options;
    options.mode = tolv::TExportOptions::modeDocument;
    options.background = f.doc.background.value();
    options.mergeToLayer = 1;
    ASSERT_TRUE(f.events.mergeAllLayers(options, true));
    ASSERT_EQ(f.doc.layers.count(), 1);
    EXPECT_EQ(f.doc.getLayer(0)->image32.getPixel32(1, 1), 0xff0000ffu);
    EXPECT_EQ(f.doc.getLayer(0)->image32.getPixel32(5, 5), 0xffff0000u);
    EXPECT_EQ(f.doc.checkerBG, 1);
    EXPECT_EQ(f.doc.background.value(), 0xffffffffu);

    f.undo();
    EXPECT_EQ(f.state(), before);
    // The background is checked apart from the state comparison, to show that the same undo step
    // restored it.
    EXPECT_EQ(f.doc.checkerBG, 0);
    EXPECT_EQ(f.doc.background.value(), 0xffff0000u);
    // Nothing is left to undo, so the layers and the background shared one entry.
    EXPECT_FALSE(f.history.canUndo());
}

// Keeping the composite beside the layers needs room for one more: a full list records nothing and
// keeps its background; without keeping, a full list still merges.
TEST(LayerMergeAll, AFullListKeepsEverythingWhenTheCompositeWouldBeAdded)
{
    EditCommandFixture f(8);
    f.doc.checkerBG = 0;
    for (int32_t i = 0; i < tolv::CMangaDocument::maxLayers; ++i)
        f.add(CMangaLayer::kind32);
    // Makes sure the list really is full; otherwise the refusal below would prove nothing.
    ASSERT_FALSE(f.doc.canAddLayer());
    tolv::TExportOptions options;
    options.background = f.doc.background.value();
    options.mergeToLayer = 1;
    EXPECT_FALSE(f.events.mergeAllLayers(options, true));
    EXPECT_EQ(f.doc.layers.count(), tolv::CMangaDocument::maxLayers);
    EXPECT_EQ(f.entries(), 0);
    // The refusal has to come before the background is touched, or the document would change with
    // no entry to undo it.
    EXPECT_EQ(f.doc.checkerBG, 0);

    // The same options are used again on the still full list, so both fields set for the refused
    // call are cleared. This merge passes false and leaves checkerBG at 0, whereas the baked merge
    // in the test above turned it to 1.
    options.mergeToLayer = 0;
    options.background = 0;
    EXPECT_TRUE(f.events.mergeAllLayers(options, false));
    EXPECT_EQ(f.doc.layers.count(), 1);
    EXPECT_EQ(f.doc.checkerBG, 0);
}
