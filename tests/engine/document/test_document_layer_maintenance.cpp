/*
 * These tests check upkeep and lookup on a document held in memory: layer renumbering, the list of
 * shown rows, export depth, colour picking, selection slots and font collection. Most of them
 * build a layer stack from a small table with maintBuild, adjust a few attributes, call one
 * document method and compare the outcome with written-out values. Out parameters and result lists
 * are often seeded with odd values first, so that a test can tell whether a call overwrites,
 * appends or leaves them alone.
 */
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using tolv::CMangaDocument;
using tolv::CMangaLayer;

// One row of a test stack. A parentId of -1 puts the layer at the top level; other values name a
// layer by its id, not by its position.
struct TMaintLayer {
    int32_t kind;
    int32_t id;
    int32_t parentId;
};

// Appends layers bottom first, each of the document's size.
void maintBuild(CMangaDocument& doc, const std::vector<TMaintLayer>& stack)
{
    for (const TMaintLayer& l : stack) {
        int32_t index = -1;
        CMangaLayer* layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->kind = l.kind;
        layer->id = l.id;
        layer->parentId = l.parentId;
        // The size is read from the document at this moment, so a test that needs a certain canvas
        // must set width and height before it calls maintBuild.
        layer->image32.resize(doc.width, doc.height);
    }
}

// Returns one value per layer in list order, parent ids or own ids, so a whole stack can be
// compared in a single expectation.
std::vector<int32_t> maintIds(const CMangaDocument& doc, bool parents)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < doc.layers.count(); ++i)
        out.push_back(parents ? doc.layers.at(i)->parentId : doc.layers.at(i)->id);
    return out;
}

constexpr int32_t maintK32 = CMangaLayer::kind32;
constexpr int32_t maintKFolder = CMangaLayer::kindFolder;

} // namespace

TEST(DocumentLayerMaintenance, RenumberGivesListOrderIdsAndDropsAmbiguousParents)
{
    struct TCase {
        std::vector<TMaintLayer> stack;
        std::vector<int32_t> parents;
    };
    const TCase cases[] = {
        // The parent id 7 belonged to two layers: the child moves to the top level.
        {{{maintK32, 7, -1}, {maintK32, 7, -1}, {maintK32, 3, 7}}, {-1, -1, -1}},
        {{{maintK32, 4, -1}, {maintKFolder, 9, -1}, {maintK32, 5, 9}}, {-1, -1, 2}},
        // A parent naming no layer, and a folder below its child: ids follow the list.
        {{{maintK32, 20, 30}, {maintKFolder, 30, -1}, {maintK32, 1, 30}}, {2, -1, 2}},
        {{{maintK32, 5, 99}}, {-1}},
    };
    // In the second case ids 4, 9, 5 become 1, 2, 3, and the child that named 9 must follow its
    // folder to 2. In the third the folder sits at index 1 and becomes id 2, and the children on
    // both sides of it are remapped, so parents cannot be resolved in a single upward pass.
    for (const TCase& c : cases) {
        CMangaDocument doc(nullptr, nullptr);
        maintBuild(doc, c.stack);
        doc.renumberLayerIds();
        std::vector<int32_t> expectedIds;
        for (size_t i = 0; i < c.stack.size(); ++i)
            expectedIds.push_back(int32_t(i) + 1);
        EXPECT_EQ(maintIds(doc, false), expectedIds);
        EXPECT_EQ(maintIds(doc, true), c.parents);
    }
    // A document without layers must pass through renumbering unchanged.
    CMangaDocument empty(nullptr, nullptr);
    empty.renumberLayerIds();
    EXPECT_EQ(empty.layers.count(), 0);
}

TEST(DocumentLayerMaintenance, ListedLayersSkipClosedFoldersAndKeepBrokenOrLoopingChains)
{
    CMangaDocument doc(nullptr, nullptr);
    // Layer 0 lies in closed folder 3, layer 1 in open folder 4; layer 2 names no layer;
    // folders 10 and 11 name each other.
    maintBuild(doc,
               {{maintK32, 1, 3},
                {maintK32, 2, 4},
                {maintK32, 5, 77},
                {maintKFolder, 3, -1},
                {maintKFolder, 4, -1},
                {maintKFolder, 10, 11},
                {maintKFolder, 11, 10}});
    // Folder 4 is left as it was created, which counts as open. Here index 3 and id 3 happen to be
    // the same layer.
    doc.layers.at(3)->setFolderOpen(false);
    // The placeholders show that the call appends to both lists without clearing them. The
    // expected 7 is the resulting size: one placeholder plus the six layers left after layer 0 is
    // skipped.
    std::vector<CMangaLayer*> listed{nullptr};
    std::vector<int32_t> indices{-9};
    EXPECT_EQ(doc.getListedLayers(listed, indices), 7);
    EXPECT_EQ(indices, (std::vector<int32_t>{-9, 1, 2, 3, 4, 5, 6}));
    ASSERT_EQ(listed.size(), 7u);
    // Both lists run in parallel: the entry at a position in listed is the layer whose index
    // stands at the same position in indices.
    EXPECT_EQ(listed[1], doc.layers.at(1));
    EXPECT_EQ(listed[6], doc.layers.at(6));
}

TEST(DocumentLayerMaintenance, ExportDepthLooksForColourInShownLayersOnly)
{
    struct TCase {
        int32_t kind;
        uint8_t visible;
        uint32_t color;
        uint32_t objectKind; // vector layers: one object of this kind, shown, in color
        int32_t depth;
    };
    // Opaque black and opaque white fit in 8 bits, while blue or a half-transparent black
    // (0x80000000) asks for 32. An object of kind 11 asks for 32 even in black, and a coloured
    // attribute on a text layer asks for nothing.
    const TCase cases[] = {
        {CMangaLayer::kind32, 0, 0xff000000u, 0, 8},       {CMangaLayer::kind32, 1, 0xff000000u, 0, 32},
        {CMangaLayer::kind8, 1, 0xff000000u, 0, 8},        {CMangaLayer::kind8, 1, 0xffffffffu, 0, 8},
        {CMangaLayer::kind1, 1, 0xff0000ffu, 0, 32},       {CMangaLayer::kind8, 1, 0x80000000u, 0, 32},
        {CMangaLayer::kindVector, 1, 0xff000000u, 1, 8},   {CMangaLayer::kindVector, 1, 0xff336699u, 1, 32},
        {CMangaLayer::kindVector, 1, 0xff000000u, 11, 32}, {CMangaLayer::kindText, 1, 0xff336699u, 0, 8},
    };
    for (const TCase& c : cases) {
        CMangaDocument doc(nullptr, nullptr);
        // The 8-bit layer at the bottom keeps its initial colour and adds no need for depth, so
        // the second layer alone decides the result.
        maintBuild(doc, {{CMangaLayer::kind8, 1, -1}, {c.kind, 2, -1}});
        CMangaLayer* layer = doc.layers.at(1);
        layer->attributes.visible = c.visible;
        layer->attributes.color = c.color;
        if (c.objectKind != 0) {
            tolv::CMangaVector* object = layer->vectors.insertNew(0);
            object->prop.kind = c.objectKind;
            object->prop.color = c.color;
        }
        EXPECT_EQ(doc.getExportDepth(), c.depth) << c.kind << " " << std::hex << c.color;
    }
}

TEST(DocumentLayerMaintenance, HiddenVectorObjectsNeedNoColour)
{
    CMangaDocument doc(nullptr, nullptr);
    maintBuild(doc, {{CMangaLayer::kindVector, 1, -1}});
    tolv::CMangaVector* object = doc.layers.at(0)->vectors.insertNew(0);
    // Kind 11 would force 32 if it were shown, as the table in the previous test has it, so the 8
    // below comes from the hidden flag alone.
    object->prop.kind = 11;
    object->prop.visible = 0;
    EXPECT_EQ(doc.getExportDepth(), 8);
    // The arguments are the layer index, then the object index; an index out of range on either
    // side gives null.
    EXPECT_EQ(doc.getVectorObject(0, 0), object);
    EXPECT_EQ(doc.getVectorObject(0, 1), nullptr);
    EXPECT_EQ(doc.getVectorObject(1, 0), nullptr);
    EXPECT_EQ(doc.getVectorObject(-1, 0), nullptr);
}

TEST(DocumentLayerMaintenance, PickReadsTheActiveLayerThroughItsOffset)
{
    CMangaDocument doc(nullptr, nullptr);
    doc.width = 300;
    doc.height = 300;
    maintBuild(doc, {{CMangaLayer::kind8, 1, -1}, {maintK32, 2, -1}});
    CMangaLayer* layer = doc.layers.at(1);
    // The image is 300 + 128 = 428 wide, so with an offset of -128 it covers canvas columns -128
    // to 299. Canvas (10, 20) therefore reads image pixel (138, 148).
    layer->image32.resize(428, 428);
    layer->attributes.ofsx = -128;
    layer->attributes.ofsy = -128;
    layer->image32.setPixel(138, 148, 0xff102030u);
    layer->image32.setPixel(139, 148, 0x00ffffffu);
    // Canvas 270 is image 398, and 398 / 128 = 3, so the point (270, 270) falls in tile (3, 3).
    layer->image32.setTileFill(3, 3, 0x80aabbccu);

    struct TCase {
        int32_t x, y;
        uint32_t result;
        uint32_t raw;
    };
    const TCase cases[] = {
        {10, 20, 0xff102030u, 0xff102030u},
        // Transparent reads as white; the raw value is the pixel itself.
        {11, 20, 0xffffffffu, 0x00ffffffu},
        {0, 0, 0xffffffffu, 0u},
        // Left of the layer's image.
        {-129, 20, 0xffffffffu, 0u},
        {-2147483647, 20, 0xffffffffu, 0u},
        // A slot without a tile reads its fill.
        {270, 270, 0x80aabbccu, 0x80aabbccu},
        {300, 0, 0xffffffffu, 0u},
    };
    // No layer was activated by hand: the one appended last is the active one. The seeds 9 and 1
    // prove that both outputs are written even for points outside the image.
    for (const TCase& c : cases) {
        uint8_t is32 = 9;
        uint32_t raw = 1;
        EXPECT_EQ(doc.pickActiveLayerColor(c.x, c.y, is32, &raw), c.result) << c.x << "," << c.y;
        EXPECT_EQ(raw, c.raw) << c.x << "," << c.y;
        EXPECT_EQ(is32, 1);
    }

    // With an 8-bit layer active the call returns 0 and clears is32, but leaves raw at its seed of
    // 5.
    doc.layers.setActive(0);
    uint8_t is32 = 9;
    uint32_t raw = 5;
    EXPECT_EQ(doc.pickActiveLayerColor(10, 20, is32, &raw), 0u);
    EXPECT_EQ(is32, 0);
    EXPECT_EQ(raw, 5u);
}

TEST(DocumentLayerMaintenance, SelectionSlots)
{
    CMangaDocument doc(nullptr, nullptr);
    // Sixteen selections fit. Each new one becomes the active mask at once and has no document
    // attached.
    for (int32_t i = 0; i < 16; ++i) {
        int32_t index = -1;
        tolv::CMangaSelection* selection = doc.addSelectionUnbound(index);
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(index, i);
        EXPECT_EQ(selection->document(), nullptr);
        EXPECT_EQ(doc.activeSelectionMask(), selection);
        EXPECT_EQ(doc.getSelection(i), selection);
    }
    // The seventeenth request fails with null and must not touch the index.
    int32_t index = 99;
    EXPECT_EQ(doc.addSelectionUnbound(index), nullptr);
    EXPECT_EQ(index, 99);
    EXPECT_EQ(doc.getSelection(16), nullptr);
    EXPECT_EQ(doc.getSelection(-1), nullptr);
    doc.deleteAllSelections();
    EXPECT_EQ(doc.selections.count(), 0);
    EXPECT_EQ(doc.activeSelectionMask(), nullptr);
}

TEST(DocumentLayerMaintenance, FontNamesOfTextObjectsAreCollectedOnce)
{
    CMangaDocument doc(nullptr, nullptr);
    maintBuild(doc,
               {{CMangaLayer::kindVector, 1, -1}, {CMangaLayer::kindText, 2, -1}, {CMangaLayer::kindVector, 3, -1}});
    struct TObject {
        int32_t layer;
        uint32_t kind;
        const char16_t* font;
    };
    const TObject objects[] = {{0, 12, u"Noto Sans"}, {0, 1, u"Ignored"},    {0, 12, u"noto sans"},
                               {2, 12, u"Serif"},     {2, 12, u"Noto Sans"}, {2, 12, u"Noto Sans "}};
    // Inserting at the current count appends, so the names are met in table order within each
    // layer.
    for (const TObject& o : objects) {
        CMangaLayer* layer = doc.layers.at(o.layer);
        tolv::CMangaVector* object = layer->vectors.insertNew(layer->vectors.count());
        object->prop.kind = o.kind;
        object->textStyle.fontName = o.font;
    }
    // The font of a text layer itself is not collected, only those of kind 12 objects in vector
    // layers.
    doc.layers.at(1)->textStyle.fontName = u"Text Layer Font";
    std::vector<std::u16string> names{u"Serif"};
    // The return value counts the names added, not the size of the list. Names are compared
    // exactly, so a different case or a trailing space makes a new entry, while the Serif already
    // in the list is not added again.
    EXPECT_EQ(doc.collectFontNames(names), 3);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Serif", u"Noto Sans", u"noto sans", u"Noto Sans "}));
}
