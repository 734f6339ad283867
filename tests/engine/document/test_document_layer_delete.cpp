/*
 * Deletes and links layers in small stacks and compares the remaining ids, parents and groups with
 * the expected lists. Deleting by index and deleting the selection follow different rules: the
 * first may empty the document, the second refuses to. After a deletion that leaves layers, the
 * tests check that exactly one layer is selected and that it is the active one, without fixing
 * which layer that is. Linking is judged against the active layer, so it has to be set before a
 * link is toggled.
 */
#include "engine/document/manga_document.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using tolv::CMangaDocument;
using tolv::CMangaLayer;

// One layer of a test stack, listed bottom first with a folder above its contents. A group of -1
// means the layer isn't linked.
struct TDelLayer {
    int32_t kind;
    int32_t id;
    int32_t parentId;
    int32_t group = -1;
};

// The layers get no size, because these tests look only at the list and its links, not at pixels.
void delBuild(CMangaDocument& doc, const std::vector<TDelLayer>& stack)
{
    for (const TDelLayer& l : stack) {
        int32_t index = -1;
        CMangaLayer* layer = doc.layers.appendNew(index);
        layer->document = &doc;
        layer->kind = l.kind;
        layer->id = l.id;
        layer->parentId = l.parentId;
        layer->group = l.group;
    }
}

// Reads one int32_t member from each layer, bottom first, so the same helper serves ids, parents
// and groups.
std::vector<int32_t> delField(const CMangaDocument& doc, int32_t CMangaLayer::*field)
{
    std::vector<int32_t> out;
    for (int32_t i = 0; i < doc.layers.count(); ++i)
        out.push_back(doc.layers.at(i)->*field);
    return out;
}

constexpr int32_t delK32 = CMangaLayer::kind32;
constexpr int32_t delKFolder = CMangaLayer::kindFolder;

} // namespace

TEST(DocumentLayerDelete, FolderGoesWithItsContents)
{
    CMangaDocument doc(nullptr, nullptr);
    delBuild(doc,
             {{delK32, 1, -1},
              {delK32, 2, -1},
              {delK32, 3, 6},
              {delK32, 4, 6},
              {delK32, 5, 6},
              {delKFolder, 6, -1},
              {delK32, 7, -1},
              {delK32, 8, -1}});
    doc.setActiveLayer(5);
    // Index 5 is the folder with id 6; layers 3, 4 and 5 name it as their parent and go with it.
    doc.deleteLayer(5);
    EXPECT_EQ(delField(doc, &CMangaLayer::id), (std::vector<int32_t>{1, 2, 7, 8}));
    const int32_t active = doc.layers.currentIndex();
    ASSERT_GE(active, 0);
    EXPECT_EQ(doc.layers.getFlaggedIndices(), std::vector<int32_t>{active});

    // Four layers remain, so index 4 is just past the end. Both this and -1 are ignored.
    doc.deleteLayer(4);
    doc.deleteLayer(-1);
    EXPECT_EQ(doc.layers.count(), 4);
    doc.deleteLayer(0);
    EXPECT_EQ(delField(doc, &CMangaLayer::id), (std::vector<int32_t>{2, 7, 8}));
}

TEST(DocumentLayerDelete, LastLayerLeavesNoActiveLayer)
{
    CMangaDocument doc(nullptr, nullptr);
    delBuild(doc, {{delK32, 1, -1}});
    // Deleting by index may take the last layer, and the active index is then -1.
    doc.deleteLayer(0);
    EXPECT_EQ(doc.layers.count(), 0);
    EXPECT_EQ(doc.layers.currentIndex(), -1);
}

TEST(DocumentLayerDelete, SelectionCoveringEveryLayerIsRefused)
{
    CMangaDocument doc(nullptr, nullptr);
    delBuild(doc, {{delK32, 1, 3}, {delK32, 2, 3}, {delKFolder, 3, -1}});
    doc.setActiveLayer(2);
    // The folder and its contents are the whole stack, so nothing is deleted, not even a part of
    // the selection.
    doc.deleteSelectedLayers();
    EXPECT_EQ(delField(doc, &CMangaLayer::id), (std::vector<int32_t>{1, 2, 3}));
}

TEST(DocumentLayerDelete, SelectedFolderTakesItsContentsAndOrphansMoveToTheTop)
{
    CMangaDocument doc(nullptr, nullptr);
    delBuild(doc,
             {{delK32, 1, 3}, {delKFolder, 3, -1}, {delK32, 5, 77}, {delK32, 6, 7}, {delK32, 7, -1}, {delK32, 8, -1}});
    // Index 1 is folder 3 and index 4 is layer 7. Layer 7 isn't a folder, so layer 6, which names
    // it as parent, isn't taken along and only loses its parent.
    doc.setActiveLayer(1);
    doc.layers.setSelected(4, true);
    doc.deleteSelectedLayers();
    EXPECT_EQ(delField(doc, &CMangaLayer::id), (std::vector<int32_t>{5, 6, 8}));
    // 77 names no layer; layer 7 went with the selection.
    EXPECT_EQ(delField(doc, &CMangaLayer::parentId), (std::vector<int32_t>{-1, -1, -1}));
    const int32_t active = doc.layers.currentIndex();
    ASSERT_GE(active, 0);
    EXPECT_EQ(doc.layers.getFlaggedIndices(), std::vector<int32_t>{active});
}

TEST(DocumentLayerDelete, LinkingTakesTheNextGroupAndSinglesAreDissolved)
{
    CMangaDocument doc(nullptr, nullptr);
    // Groups 0 and 3 are in use, so the next new group is 4: one above the highest, not the first
    // free number.
    delBuild(doc,
             {{delK32, 1, -1, 0},
              {delK32, 2, -1, 0},
              {delK32, 3, -1, 3},
              {delK32, 4, -1, 3},
              {delK32, 5, -1},
              {delK32, 6, -1},
              {delKFolder, 7, -1}});
    doc.setActiveLayer(4);
    // Neither the active layer nor layer 5 has a group yet, so both get the new one.
    doc.toggleLayerLink(5);
    EXPECT_EQ(delField(doc, &CMangaLayer::group), (std::vector<int32_t>{0, 0, 3, 3, 4, 4, -1}));
    // Refused: the active layer itself, an index outside, a folder without a group.
    doc.toggleLayerLink(4);
    doc.toggleLayerLink(7);
    doc.toggleLayerLink(6);
    EXPECT_EQ(delField(doc, &CMangaLayer::group), (std::vector<int32_t>{0, 0, 3, 3, 4, 4, -1}));
    // A layer of another group joins the active layer's; its old group, left with one member,
    // is dissolved.
    doc.toggleLayerLink(2);
    EXPECT_EQ(delField(doc, &CMangaLayer::group), (std::vector<int32_t>{0, 0, 4, -1, 4, 4, -1}));
    // Toggling a member takes it out; unlinking the last partner dissolves the group.
    doc.toggleLayerLink(2);
    EXPECT_EQ(delField(doc, &CMangaLayer::group), (std::vector<int32_t>{0, 0, -1, -1, 4, 4, -1}));
    // Only the active layer would be left in group 4, so it loses its group too. Group 0 isn't
    // touched.
    doc.toggleLayerLink(5);
    EXPECT_EQ(delField(doc, &CMangaLayer::group), (std::vector<int32_t>{0, 0, -1, -1, -1, -1, -1}));
}
