/*
 * Builds small layer stacks, runs the document's add and duplicate calls on them, and checks
 * position, parent folder, id, name and active layer of the result. Stacks are written bottom
 * first with a folder after its contents, and a layer names its folder by id, not by index. Where
 * a new layer goes depends on the active layer, so the tests build the stack, choose the active
 * layer and only then add or duplicate. Expected names come from a text table that is installed
 * outside the document and has to be in place before a layer gets its name.
 */
#include "engine/document/manga_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/document/english_engine_texts.h"

namespace {

using tolv::CMangaDocument;
using tolv::CMangaLayer;

constexpr int32_t addK32 = CMangaLayer::kind32;
constexpr int32_t addKFolder = CMangaLayer::kindFolder;

// One layer of a test stack. A parentId of -1 means the top level, and open matters only for
// folders.
struct TAddLayer {
    int32_t kind;
    int32_t id;
    int32_t parentId;
    bool open = true;
};

} // namespace

// A 256 x 256 document with English default names installed.
class DocumentLayerAdd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table is state shared by the whole program, not a part of the document, so TearDown
        // removes it again and later tests don't inherit these names.
        tolv::setEngineTextTable(englishEngineTexts());
        ASSERT_TRUE(doc.setCanvasSize(256, 256));
        int32_t index = -1;
        ASSERT_NE(doc.addSelection(index), nullptr);
        // Relies on the selection just added being the active one; its mask is sized by hand to
        // match the canvas.
        doc.activeSelectionMask()->mask.resize(256, 256);
    }
    void TearDown() override { tolv::setEngineTextTable(nullptr); }

    // Layers bottom first; the active layer is chosen afterwards.
    void build(const std::vector<TAddLayer>& stack)
    {
        // Ids and parents are taken over unchecked, so a stack can name a folder that doesn't
        // exist; one of the placement cases needs this.
        for (const TAddLayer& l : stack) {
            int32_t index = -1;
            CMangaLayer* layer = doc.layers.appendNew(index);
            layer->document = &doc;
            layer->kind = l.kind;
            layer->id = l.id;
            layer->parentId = l.parentId;
            layer->setFolderOpen(l.open);
            layer->setSize(256, 256);
        }
    }
    // Lists ids bottom first, in the same order as parents(), so the two results can be read side
    // by side.
    std::vector<int32_t> ids() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < doc.layers.count(); ++i)
            out.push_back(doc.layers.at(i)->id);
        return out;
    }
    std::vector<int32_t> parents() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < doc.layers.count(); ++i)
            out.push_back(doc.layers.at(i)->parentId);
        return out;
    }

    // No settings are given, so the tests see how a document behaves without them.
    CMangaDocument doc{nullptr, nullptr};
};

TEST_F(DocumentLayerAdd, FirstLayerOfAnEmptyDocumentReportsIndexMinusOne)
{
    // Starting from 5 shows that the call writes the index. In an empty document it reports -1
    // although the layer is at position 0, so a caller can't use the result as a position here.
    int32_t index = 5;
    CMangaLayer* layer = doc.addLayer32(index, true, false);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(doc.layers.at(0), layer);
    EXPECT_EQ(doc.layers.currentIndex(), 0);
    EXPECT_EQ(layer->kind, addK32);
    // Ids start at 1, and the number in a default name is the id plus one, so the first layer is
    // called Layer2.
    EXPECT_EQ(layer->id, 1);
    EXPECT_EQ(layer->attributes.name, u"Layer2");
    EXPECT_EQ(layer->document, &doc);
    EXPECT_EQ(layer->image32.width(), 256);
    EXPECT_EQ(layer->image32.height(), 256);
    // Activation took the before-edit copy.
    EXPECT_EQ(doc.layerCopy32.width(), 256);
}

TEST_F(DocumentLayerAdd, NewLayerAboveALayerInAFolderJoinsItAndOpensTheChain)
{
    // The inner folder starts open in one round and closed in the other; the outer one is closed
    // in both. Both have to be open at the end.
    for (const bool open : {true, false}) {
        CMangaDocument& d = doc;
        d.layers.clear();
        build({{addK32, 1, -1},
               {addK32, 2, 7},
               {addK32, 3, 7},
               {addK32, 4, 7},
               {addKFolder, 7, 8, open},
               {addKFolder, 8, -1, false}});
        // Index 3 is the layer with id 4, inside folder 7. The new layer goes to index 4 and
        // pushes the folders to 5 and 6. The largest id is 8, so it gets id 9 and the name
        // Layer10.
        d.setActiveLayer(3);
        int32_t index = -1;
        CMangaLayer* layer = d.addLayer8(index, true, 0);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(index, 4);
        EXPECT_EQ(d.layers.at(4), layer);
        EXPECT_EQ(d.layers.currentIndex(), 4);
        EXPECT_EQ(layer->kind, CMangaLayer::kind8);
        EXPECT_EQ(layer->parentId, 7);
        EXPECT_EQ(layer->id, 9);
        EXPECT_EQ(layer->attributes.name, u"Layer10");
        EXPECT_TRUE(d.layers.at(5)->isFolderOpen());
        EXPECT_TRUE(d.layers.at(6)->isFolderOpen());
    }
}

TEST_F(DocumentLayerAdd, PlacementOnFolders)
{
    struct TCase {
        const char* what;
        std::vector<TAddLayer> stack;
        int32_t active;
        bool addFolder;
        int32_t index;
        int32_t parentId;
    };
    // When the new layer goes into the active folder, its index equals the folder's old index,
    // because contents lie just below their folder: in the first case the layer takes index 2 and
    // the folder moves up to 3. When it goes beside the folder, its index is one higher than the
    // active one.
    const TCase cases[] = {
        // An open folder takes the new layer at the top of its contents.
        {"open folder", {{addK32, 1, -1}, {addK32, 2, 6}, {addKFolder, 6, -1}}, 2, false, 2, 6},
        // A new folder goes beside an open but empty folder.
        {"empty folder", {{addK32, 1, -1}, {addKFolder, 6, -1}}, 1, true, 2, -1},
        // An open folder with contents takes a new folder too.
        {"folder in folder", {{addK32, 1, 6}, {addKFolder, 6, -1}}, 1, true, 1, 6},
        // A closed folder: above it, in its own parent.
        {"closed folder", {{addK32, 1, 6}, {addKFolder, 6, -1, false}}, 1, false, 2, -1},
        {"closed inner folder", {{addK32, 1, 6}, {addKFolder, 6, 9, false}, {addKFolder, 9, -1}}, 1, false, 2, 9},
        // A parent id that names no layer: placed, but at the top level.
        {"missing folder", {{addK32, 1, 44}, {addK32, 2, -1}}, 0, false, 1, -1},
    };
    for (const TCase& c : cases) {
        doc.layers.clear();
        build(c.stack);
        doc.setActiveLayer(c.active);
        // Taken before the addition, so the check at the end can follow the layer itself and not
        // its index.
        const CMangaLayer* folder = doc.layers.at(c.active);
        int32_t index = -1;
        CMangaLayer* layer = c.addFolder ? doc.addFolder(index, true) : doc.addLayer1(index, true);
        ASSERT_NE(layer, nullptr) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
        EXPECT_EQ(doc.layers.at(c.index), layer) << c.what;
        EXPECT_EQ(layer->parentId, c.parentId) << c.what;
        EXPECT_EQ(doc.layers.count(), int32_t(c.stack.size()) + 1) << c.what;
        // The folder that was active moved up when the layer went under it.
        if (c.index == c.active) {
            EXPECT_EQ(doc.layers.at(c.active + 1), folder) << c.what;
        }
    }
}

TEST_F(DocumentLayerAdd, KindsAndNames)
{
    // The existing layer has id 3 so that the ids and names below don't depend on counting from 1.
    build({{addK32, 3, -1}});
    doc.setActiveLayer(0);
    struct TCase {
        int32_t which; // 0 1-bit, 1..3 8-bit sub-type 0..2, 4 32-bit, 5 folder, 6 text, 7 vector
        int32_t kind;
        const char16_t* name;
        uint8_t masking;
        int32_t maskingType;
    };
    // Each new layer takes the next id: 4, 5, ...; its name ends in id + 1.
    const TCase cases[] = {
        {0, CMangaLayer::kind1, u"Layer5", 0, 0},
        {1, CMangaLayer::kind8, u"Layer6", 0, 0},
        {2, CMangaLayer::kind8, u"Mask7", 1, 0},
        {3, CMangaLayer::kind8, u"Stencil8", 1, 1},
        {4, addK32, u"Layer9", 0, 0},
        {5, addKFolder, u"Folder10", 0, 0},
        {6, CMangaLayer::kindText, u"Layer11", 0, 0},
        {7, CMangaLayer::kindVector, u"Layer12", 0, 0},
    };
    for (const TCase& c : cases) {
        int32_t index = -1;
        CMangaLayer* layer = nullptr;
        switch (c.which) {
        case 0:
            layer = doc.addLayer1(index, false);
            break;
        case 4:
            layer = doc.addLayer32(index, false, false);
            break;
        case 5:
            layer = doc.addFolder(index, false);
            break;
        case 6:
            layer = doc.addTextLayer(index, false);
            break;
        case 7:
            layer = doc.addVectorLayer(index, false);
            break;
        default:
            // Turns case numbers 1 to 3 into sub-types 0 to 2: plain, mask and stencil. Mask and
            // stencil both set masking, and maskingType tells them apart.
            layer = doc.addLayer8(index, false, c.which - 1);
            break;
        }
        ASSERT_NE(layer, nullptr) << c.which;
        EXPECT_EQ(layer->kind, c.kind) << c.which;
        EXPECT_EQ(layer->attributes.name, c.name) << c.which;
        EXPECT_EQ(layer->attributes.masking, c.masking) << c.which;
        EXPECT_EQ(layer->attributes.maskingType, c.maskingType) << c.which;
        EXPECT_EQ(layer->getWidth(), 256) << c.which;
        EXPECT_EQ(doc.layers.at(index), layer) << c.which;
    }
    // Without the setting a new folder passes its contents through.
    EXPECT_EQ(doc.layers.at(6)->attributes.mode, 0);
    // A new vector layer's preview has the size of the document's reduced preview.
    EXPECT_EQ(doc.layers.at(8)->vectorPreview.width, doc.previewImage.width);
    EXPECT_EQ(doc.layers.at(8)->vectorPreview.height, doc.previewImage.height);
}

TEST_F(DocumentLayerAdd, WithoutPlacementTheLayerGoesAboveOrBelowTheActiveOneAtTheTopLevel)
{
    // The active layer lies inside folder 5, yet without placement the new layers go to the top
    // level, even though they end up between the folder and its contents in the list.
    build({{addK32, 1, 5}, {addK32, 2, 5}, {addKFolder, 5, -1}});
    CMangaLayer* was = doc.layers.at(1);
    doc.setActiveLayer(1);
    int32_t index = -1;
    CMangaLayer* above = doc.addLayer32(index, false, false);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(above->parentId, -1);
    // Adding made the new layer the active one, so the old layer is made active again before the
    // second addition.
    doc.setActiveLayer(1);
    // The last argument puts the layer below the active one: it takes index 1 and the old layer
    // moves up to 2.
    CMangaLayer* below = doc.addLayer32(index, false, true);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(doc.layers.at(1), below);
    EXPECT_EQ(doc.layers.at(2), was);
    EXPECT_EQ(below->parentId, -1);
}

TEST_F(DocumentLayerAdd, BackgroundLayerAtTheBottomWithEveryPixelSet)
{
    build({{addK32, 4, -1}});
    // The pixel is set before the layer is activated, because activation takes the before-edit
    // copy that the last check reads.
    doc.layers.at(0)->image32.setPixel(7, 7, 0xff0000ffu);
    doc.setActiveLayer(0);
    CMangaLayer* bg = doc.addBackgroundLayer(0xff336699u);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(doc.layers.at(0), bg);
    EXPECT_EQ(doc.layers.currentIndex(), 0);
    EXPECT_EQ(bg->kind, CMangaLayer::kind1);
    EXPECT_EQ(bg->id, 5);
    EXPECT_EQ(bg->attributes.name, u"BG");
    EXPECT_EQ(bg->attributes.color, 0xff336699u);
    // The set pixels are held as a fill, so a full background needs no pixel tiles.
    EXPECT_EQ(bg->image1.allocatedTileCount(), 0);
    // The three positions are (0, 255), (130, 125) and (255, 0), which spreads them over different
    // tiles.
    for (int32_t p : {0, 130, 255})
        EXPECT_EQ(bg->image1.getPixel1(p, 255 - p), 1);
    // No activation: the before-edit copy is still that of the 32-bit layer.
    EXPECT_EQ(doc.layerCopy1.getPixel1(130, 125), 0);
    EXPECT_EQ(doc.layerCopy32.getPixel32(7, 7), 0xff0000ffu);
}

TEST_F(DocumentLayerAdd, FullListRefusesEveryAddition)
{
    // The layers stay without kind or size, since only their number matters here.
    for (int32_t i = 0; i < CMangaDocument::maxLayers; ++i) {
        int32_t index = -1;
        doc.layers.appendNew(index)->id = i + 1;
    }
    doc.setActiveLayer(10);
    EXPECT_FALSE(doc.canAddLayer());
    EXPECT_FALSE(doc.canDuplicateLayers());
    int32_t index = -7;
    EXPECT_EQ(doc.addLayer8(index, true, 1), nullptr);
    // The index is written even though the addition is refused: it is the place above active layer
    // 10 that the new layer would have taken. Callers have to test the returned pointer, not the
    // index.
    EXPECT_EQ(index, 11);
    EXPECT_EQ(doc.addFolder(index, true), nullptr);
    EXPECT_EQ(doc.addBackgroundLayer(0), nullptr);
    EXPECT_EQ(doc.duplicateLayer(index), nullptr);
    EXPECT_EQ(doc.layers.count(), CMangaDocument::maxLayers);
    // A refused addition leaves the selection as it was, with only layer 10 in it.
    EXPECT_EQ(doc.layers.getFlaggedIndices(), std::vector<int32_t>{10});
}

TEST_F(DocumentLayerAdd, DuplicateLayerCopiesContentUnderANewId)
{
    build({{addK32, 1, -1}, {addK32, 2, -1}});
    CMangaLayer* source = doc.layers.at(0);
    source->setName(u"Sky");
    // A pixel away from the origin shows that the image itself was copied and not just its size.
    source->image32.setPixel(200, 3, 0xff00ff00u);
    doc.setActiveLayer(0);
    int32_t index = -1;
    CMangaLayer* copy = doc.duplicateLayer(index);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(doc.layers.at(1), copy);
    EXPECT_EQ(doc.layers.currentIndex(), 1);
    EXPECT_EQ(copy->id, 3);
    // The copy keeps its source's name, unlike a new layer, which is named after its id.
    EXPECT_EQ(copy->attributes.name, u"Sky");
    EXPECT_EQ(copy->image32.getPixel32(200, 3), 0xff00ff00u);
    // The copy becomes active, so the before-edit copy now holds its pixels.
    EXPECT_EQ(doc.layerCopy32.getPixel32(200, 3), 0xff00ff00u);
}

// The copied objects keep their ids 1..5, so the copy's next object is number 6, not 1 again.
TEST_F(DocumentLayerAdd, DuplicateVectorLayerGoesOnCountingItsObjectIds)
{
    int32_t index = -1;
    CMangaLayer* source = doc.addVectorLayer(index, false);
    ASSERT_NE(source, nullptr);
    source->setVectorCount(5);
    CMangaLayer* copy = doc.duplicateLayer(index);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getVectorCount(), 5);
    EXPECT_EQ(copy->nextVectorId(), 6);
}

TEST_F(DocumentLayerAdd, DuplicateFolderShiftsIdsAndKeepsLinksAmongTheCopies)
{
    // Run ids 4, 9, 2 (the folder last) inside folder 12; the largest id is 12, so ids move by
    // 13 - 2 = 11.
    build({{addK32, 4, 2}, {addK32, 9, 2}, {addKFolder, 2, 12}, {addKFolder, 12, -1}});
    doc.setActiveLayer(2);
    // For a folder the call returns null and leaves the index alone although the copies are made,
    // so null doesn't mean failure here. The layer list shows the result.
    int32_t index = -9;
    EXPECT_EQ(doc.duplicateLayer(index), nullptr);
    EXPECT_EQ(index, -9);
    // The copies go above the source folder in the same order: 4, 9 and 2 become 15, 20 and 13.
    EXPECT_EQ(ids(), (std::vector<int32_t>{4, 9, 2, 15, 20, 13, 12}));
    // Parents inside the copied run move by the same 11, from 2 to 13, while the copied folder
    // stays in folder 12, which wasn't copied.
    EXPECT_EQ(parents(), (std::vector<int32_t>{2, 2, 12, 13, 13, 12, -1}));
    EXPECT_EQ(doc.layers.currentIndex(), 5);
}

TEST_F(DocumentLayerAdd, DuplicateSelectedLayersAsOneBlockAboveTheTopmost)
{
    build({{addK32, 1, -1}, {addK32, 2, -1}, {addK32, 3, -1}, {addK32, 4, -1}, {addK32, 5, -1}});
    doc.setActiveLayer(4);
    // Index 1 joins the active layer in the selection. The copies don't go above each source but
    // together above index 4, where they get ids 6 and 7.
    doc.layers.setSelected(1, true);
    doc.duplicateSelectedLayers();
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(parents(), (std::vector<int32_t>(7, -1)));
    EXPECT_EQ(doc.layers.currentIndex(), 6);

    // A selected folder brings its contents; the copies keep their links and join the folder
    // of the topmost selected layer.
    doc.layers.clear();
    build({{addK32, 1, 3}, {addK32, 2, 3}, {addKFolder, 3, 8}, {addK32, 4, 8}, {addKFolder, 8, -1}});
    // Folder 3 and layer 4 are selected, so with the folder's contents four layers are copied. The
    // largest id is 8, so the copies get 9 to 12. The first two point to the copied folder 11; the
    // folder and the last layer join folder 8.
    doc.setActiveLayer(2);
    doc.layers.setSelected(3, true);
    doc.duplicateSelectedLayers();
    EXPECT_EQ(ids(), (std::vector<int32_t>{1, 2, 3, 4, 9, 10, 11, 12, 8}));
    EXPECT_EQ(parents(), (std::vector<int32_t>{3, 3, 8, 8, 11, 11, 8, 8, -1}));
}

TEST_F(DocumentLayerAdd, DeleteAndDuplicateAvailability)
{
    struct TCase {
        const char* what;
        std::vector<TAddLayer> stack;
        int32_t active;
        std::vector<int32_t> alsoSelected;
        uint8_t lockFolder; // locks the layer with id 9 when set
        bool canDelete;
    };
    // Deleting is refused when the selection, with the contents of selected folders, would leave
    // no layer, and when the layer lies in a locked folder. Selecting folder 9 covers the whole
    // stack in one case, while in the last a layer outside it remains.
    const TCase cases[] = {
        {"one layer", {{addK32, 1, -1}}, 0, {}, 0, false},
        {"two layers", {{addK32, 1, -1}, {addK32, 2, -1}}, 1, {}, 0, true},
        {"all selected", {{addK32, 1, -1}, {addK32, 2, -1}}, 1, {0}, 0, false},
        {"in a locked folder", {{addK32, 1, 9}, {addKFolder, 9, -1}, {addK32, 2, -1}}, 0, {}, 1, false},
        {"folder holding the rest", {{addK32, 1, 9}, {addK32, 2, 9}, {addKFolder, 9, -1}}, 2, {}, 0, false},
        {"folder and one more", {{addK32, 1, 9}, {addKFolder, 9, -1}, {addK32, 2, -1}}, 1, {}, 0, true},
    };
    for (const TCase& c : cases) {
        doc.layers.clear();
        build(c.stack);
        doc.setActiveLayer(c.active);
        for (int32_t i : c.alsoSelected)
            doc.layers.setSelected(i, true);
        if (c.lockFolder)
            doc.findLayerById(9)->attributes.locked = 1;
        EXPECT_EQ(doc.canDeleteLayers(), c.canDelete) << c.what;
        // Neither the lock nor a selection of the whole stack stands in the way of duplicating;
        // only the layer limit is seen to do that.
        EXPECT_TRUE(doc.canDuplicateLayers()) << c.what;
    }
    doc.layers.clear();
    EXPECT_FALSE(doc.canDeleteLayers());
    EXPECT_TRUE(doc.canDuplicateLayers());
    // With no layers there is no active one, and the answer is still true.
    EXPECT_TRUE(doc.isActiveLayerLeaf());
}

TEST_F(DocumentLayerAdd, VectorObjectsOnlyOnVectorLayers)
{
    build({{addK32, 1, -1}, {CMangaLayer::kindVector, 2, -1}});
    // A raster layer and a null layer are both turned down with null instead of a crash.
    EXPECT_EQ(doc.addVectorObject(doc.layers.at(0), 0), nullptr);
    EXPECT_EQ(doc.addVectorObject(nullptr, 0), nullptr);
    CMangaLayer* vector = doc.layers.at(1);
    tolv::CMangaVector* first = doc.addVectorObject(vector, 0);
    tolv::CMangaVector* second = doc.addVectorObject(vector, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->document, &doc);
    // The newer object takes index 0 and pushes the earlier one to 1. It is also the only one
    // selected afterwards.
    EXPECT_EQ(vector->vectors.at(0), second);
    EXPECT_EQ(vector->vectors.at(1), first);
    EXPECT_EQ(vector->vectors.countSelected(), 1);
    EXPECT_TRUE(vector->vectors.isSelected(0));
}
