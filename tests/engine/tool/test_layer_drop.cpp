#include <gtest/gtest.h>

#include <vector>

#include "engine/base/manga_list.h"
#include "tests/engine/tool/edit_command_fixture.h"

using tolv::CMangaLayer;

namespace {

// A list of n ints 0..n-1 (bottom first).
struct DropIntList {
    tolv::CMangaList<int> list{16};
    explicit DropIntList(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            int32_t at = -1;
            *list.appendNew(at) = i;
        }
    }
    std::vector<int> values() const
    {
        std::vector<int> out;
        for (int32_t i = 0; i < list.count(); ++i)
            out.push_back(*list.at(i));
        return out;
    }
};

} // namespace

TEST(LayerListMoves, MoveBlockAndGatherAt)
{
    const struct {
        int32_t t, f, r;
        bool done;
        std::vector<int> order;
        int32_t current;
    } moves[] = {
        {6, 2, 3, true, {0, 1, 5, 2, 3, 4}, 5},   // a folder with two contents from 4 to drop 6
        {0, 3, 2, true, {3, 4, 0, 1, 2, 5}, 1},   // downwards: at the target
        {5, 2, 3, true, {0, 1, 2, 3, 4, 5}, 4},   // right above itself: no change
        {3, 1, 3, false, {0, 1, 2, 3, 4, 5}, -1}, // inside its own run: refused
        {2, 2, 1, false, {0, 1, 2, 3, 4, 5}, -1},  {7, 2, 1, false, {0, 1, 2, 3, 4, 5}, -1},
        {-1, 2, 1, false, {0, 1, 2, 3, 4, 5}, -1}, {0, 4, 3, false, {0, 1, 2, 3, 4, 5}, -1}, // run past the end
    };
    for (const auto& m : moves) {
        DropIntList l(6);
        EXPECT_EQ(l.list.moveBlock(m.t, m.f, m.r), m.done) << m.t << " " << m.f;
        EXPECT_EQ(l.values(), m.order) << m.t << " " << m.f;
        if (m.done) {
            EXPECT_EQ(l.list.currentIndex(), m.current);
        }
    }
    const struct {
        int32_t t;
        std::vector<int32_t> positions;
        bool done;
        std::vector<int> order;
    } gathers[] = {
        {5, {1, 3}, true, {0, 2, 4, 1, 3, 5}},
        {2, {1, 3}, true, {1, 3, 0, 2, 4, 5}}, // every gathered position is taken from the target
        {0, {2, 4}, true, {2, 4, 0, 1, 3, 5}},
        {9, {0}, true, {1, 2, 3, 4, 5, 0}},
        {3, {}, false, {0, 1, 2, 3, 4, 5}},
        {3, {3, 1}, false, {0, 1, 2, 3, 4, 5}},
        {3, {1, 6}, false, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& g : gathers) {
        DropIntList l(6);
        EXPECT_EQ(l.list.gatherAt(g.t, g.positions), g.done) << g.t;
        EXPECT_EQ(l.values(), g.order) << g.t;
    }
}

TEST(LayerDrop, SingleLayerLandsBelowTheDropPositionWithItsNeighboursClipping)
{
    {
        // Index 2 dropped at 6 lands at 5, directly below the layer that was at 6.
        EditCommandFixture f;
        for (int32_t i = 0; i < 7; ++i)
            f.add(CMangaLayer::kind32);
        const std::vector<int32_t> before = f.ids();
        f.doc.setActiveLayer(2);
        EXPECT_EQ(f.view.dropLayers(f.history, 6, 2, -1).bits(), 0x920u);
        const std::vector<int32_t> after = f.ids();
        EXPECT_EQ(after[5], before[2]);
        EXPECT_EQ(after[6], before[6]);
        EXPECT_EQ(f.doc.getActiveIndex(), 5);
        EXPECT_EQ(f.lastEntry().name, "Layer (Insert)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerMove);
    }
    {
        // A clipped layer dragged to the bottom of a folder, nothing below it there: unclipped.
        EditCommandFixture f;
        CMangaLayer* inside = f.add(CMangaLayer::kind32);
        CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
        inside->parentId = folder->id;
        CMangaLayer* moved = f.add(CMangaLayer::kind32);
        moved->attributes.clipping = 1;
        f.view.dropLayers(f.history, 0, 2, folder->id);
        EXPECT_EQ(f.doc.getLayer(0), moved);
        EXPECT_EQ(moved->parentId, folder->id);
        EXPECT_EQ(moved->attributes.clipping, 0);
        EXPECT_EQ(f.lastEntry().name, "Layer (Insert and clipping change)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerMoveClipped);
    }
    {
        // Between two clipped layers of its folder: clipped.
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.add(CMangaLayer::kind32)->attributes.clipping = 1;
        f.add(CMangaLayer::kind32)->attributes.clipping = 1;
        CMangaLayer* moved = f.add(CMangaLayer::kind32);
        f.view.dropLayers(f.history, 2, 3, -1);
        EXPECT_EQ(f.doc.getLayer(2), moved);
        EXPECT_EQ(moved->attributes.clipping, 1);
        EXPECT_EQ(f.lastEntry().name, "Layer (Insert and clipping change)");
    }
    {
        // Below a clipped layer of another folder, above an unclipped one of the target folder.
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        CMangaLayer* other = f.add(CMangaLayer::kind32);
        other->attributes.clipping = 1;
        CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
        other->parentId = folder->id;
        CMangaLayer* moved = f.add(CMangaLayer::kind32);
        f.view.dropLayers(f.history, 1, 3, -1);
        EXPECT_EQ(f.doc.getLayer(1), moved);
        EXPECT_EQ(moved->parentId, -1);
        EXPECT_EQ(moved->attributes.clipping, 0);
        EXPECT_EQ(f.lastEntry().name, "Layer (Insert)");
    }
}

TEST(LayerDrop, FolderMovesWithItsContents)
{
    {
        // A folder with two contents from index 4 to drop position 6: the run at 3..5.
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        f.add(CMangaLayer::kind32);
        CMangaLayer* a = f.add(CMangaLayer::kind32);
        CMangaLayer* b = f.add(CMangaLayer::kind32);
        CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
        a->parentId = b->parentId = folder->id;
        f.add(CMangaLayer::kind32);
        f.add(CMangaLayer::kind32);
        f.doc.setActiveLayer(4);
        f.view.dropLayers(f.history, 6, 4, -1);
        EXPECT_EQ(f.doc.getLayer(3), a);
        EXPECT_EQ(f.doc.getLayer(4), b);
        EXPECT_EQ(f.doc.getLayer(5), folder);
        EXPECT_EQ(f.doc.getActiveIndex(), 5);
        EXPECT_EQ(f.lastEntry().name, "Layer (Inserts)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerOrder);
    }
    {
        // A clipped pass-through folder is unclipped wherever it goes.
        EditCommandFixture f;
        f.add(CMangaLayer::kind32);
        CMangaLayer* folder = f.add(CMangaLayer::kindFolder);
        folder->attributes.clipping = 1;
        f.view.dropLayers(f.history, 0, 1, -1);
        EXPECT_EQ(f.doc.getLayer(0), folder);
        EXPECT_EQ(folder->attributes.clipping, 0);
        EXPECT_EQ(f.lastEntry().name, "Layer (Inserts and clipping change)");
        EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerOrderClipped);
    }
}

// Drops that would put a folder before its own run or inside itself change and record nothing.
TEST(LayerDrop, FolderIntoItselfIsRefused)
{
    EditCommandFixture f;
    f.add(CMangaLayer::kind32);                          // 0
    CMangaLayer* deep = f.add(CMangaLayer::kind32);      // 1, in sub
    CMangaLayer* sub = f.add(CMangaLayer::kindFolder);   // 2, in outer
    CMangaLayer* leaf = f.add(CMangaLayer::kind32);      // 3, in outer
    CMangaLayer* outer = f.add(CMangaLayer::kindFolder); // 4
    f.add(CMangaLayer::kind32);                          // 5
    deep->parentId = sub->id;
    sub->parentId = leaf->parentId = outer->id;
    const TEditDocumentState before = f.state();
    f.doc.setActiveLayer(4);
    f.view.dropLayers(f.history, 2, 4, -1); // below the nested sub-folder, among its contents
    f.view.dropLayers(f.history, 3, 4, -1);
    f.view.dropLayers(f.history, 6, 4, outer->id); // into itself
    f.view.dropLayers(f.history, 6, 4, sub->id);   // into a folder it holds
    EXPECT_EQ(f.entries(), 0);
    EXPECT_EQ(f.state().layers, before.layers);
    // Multi-selection dropped into a folder it moves.
    f.select({4, 5});
    f.view.dropLayers(f.history, 2, 0, -1); // below (k - 1 = 1) lies a layer of sub, inside outer
    f.view.dropLayers(f.history, 0, 0, sub->id);
    EXPECT_EQ(f.entries(), 0);
    EXPECT_EQ(f.state().layers, before.layers);
}

TEST(LayerDrop, MultiSelectionGathersAndKeepsTheSelection)
{
    EditCommandFixture f;
    for (int32_t i = 0; i < 6; ++i)
        f.add(CMangaLayer::kind32);
    const std::vector<int32_t> before = f.ids();
    f.select({3, 1});
    f.view.dropLayers(f.history, 5, 3, -1);
    const std::vector<int32_t> expected = {before[0], before[2], before[4], before[1], before[3], before[5]};
    EXPECT_EQ(f.ids(), expected);
    EXPECT_EQ(f.doc.getActiveLayer()->id, before[3]);
    EXPECT_EQ(f.doc.layers.countSelected(), 2);
    EXPECT_TRUE(f.doc.layers.isSelected(3));
    EXPECT_TRUE(f.doc.layers.isSelected(4));
    EXPECT_EQ(f.lastEntry().name, "Layer (Inserts)");
    EXPECT_EQ(f.lastEntry().kind, tolv::UndoKind::layerOrder);
    EXPECT_EQ(f.undo() != 0, true);
    EXPECT_EQ(f.ids(), before);
}
