/*
 * Exercises the undo ring: recording entries, taking them back and forth, trimming by memory, and
 * telling whether the document differs from its saved state. A change is recorded by filling the
 * next slot and then committing it, or abandoning it when the copy fails. Taking an undo also
 * captures the document's present state as the redo image for that slot, so it has to happen
 * before the caller restores anything.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo.h"
#include "engine/history/manga_undo_layer.h"
#include "engine/history/manga_undo_layer_list.h"
#include "engine/history/manga_undo_tiles.h"

namespace {

using tolv::CImage8;
using tolv::CImageTile;
using tolv::CMangaDocument;
using tolv::CMangaLayer;
using tolv::CMangaUndo;
using tolv::CMangaUndoTiles;
using tolv::TMangaUndoEntry;
using tolv::TRect;
using tolv::UndoKind;

// 128 x 128 pixels at one byte each.
constexpr uint64_t undoUnit = 16384; // one allocated 8-bit tile

// Pushes an entry of the kind holding units allocated 8-bit tiles.
void undoPush(CMangaUndo& undo, UndoKind kind, const std::string& name, int32_t units = 0)
{
    // This refers to a slot inside the ring; the entry does not count until the commit below.
    TMangaUndoEntry& entry = undo.nextSlot();
    entry.kind = kind;
    entry.name = name;
    if (units > 0) {
        entry.pixels8.reset(new CImageTile<CImage8>());
        ASSERT_TRUE(entry.pixels8->resize(units * 128, 128));
        // Resizing alone allocates no tiles, and only allocated ones count towards an entry's
        // size, so each has to be opened for writing.
        for (int32_t i = 0; i < units; ++i)
            entry.pixels8->tileForWrite(i, 0);
    }
    undo.commit();
}

// With nothing undone, the head is the slot after the newest entry, and back steps towards older
// ones. The index may go below zero, which entryAt wraps round the ring.
std::string undoNewestName(const CMangaUndo& undo, int32_t back = 0)
{
    return undo.entryAt(undo.getHead() - 1 - back).name;
}

TEST(MangaUndo, RingKeeps128EntriesAndOverwritesTheOldest)
{
    CMangaUndo undo;
    for (int32_t i = 0; i < 128; ++i)
        undoPush(undo, UndoKind::attributes, std::to_string(i));
    EXPECT_EQ(undo.getUndoCount(), 128);
    // After slot 127 the head wraps to 0, which now holds the oldest entry and is the next to be
    // overwritten.
    EXPECT_EQ(undo.getHead(), 0);
    undoPush(undo, UndoKind::attributes, "128");
    EXPECT_EQ(undo.getUndoCount(), 128);
    EXPECT_EQ(undo.getHead(), 1);
    EXPECT_EQ(undo.entryAt(0).name, "128");
    EXPECT_EQ(undo.entryAt(1).name, "1");
    // The level counts recorded changes, not entries still held, so it goes past the ring's 128.
    EXPECT_EQ(undo.getModificationLevel(), 129);
}

TEST(MangaUndo, UndoAndRedoTakeEntriesInOrder)
{
    CMangaDocument document(nullptr, nullptr);
    CMangaUndo undo;
    // On an empty history both calls return null, and they leave the change counter alone, as the
    // count further down shows.
    EXPECT_EQ(undo.takeUndo(document), nullptr);
    EXPECT_EQ(undo.takeRedo(), nullptr);
    for (const char* name : {"A", "B", "C"})
        undoPush(undo, UndoKind::layerDeleted, name);
    EXPECT_EQ(undo.takeUndo(document)->name, "C");
    EXPECT_EQ(undo.takeUndo(document)->name, "B");
    TMangaUndoEntry* redo = undo.takeRedo();
    ASSERT_NE(redo, nullptr);
    // Redo starts with the entry undone last, so B comes before C.
    EXPECT_EQ(redo->name, "B");
    EXPECT_EQ(redo->kind, UndoKind::layerDeleted);
    EXPECT_EQ(undo.takeRedo()->name, "C");
    EXPECT_FALSE(undo.canRedo());
    EXPECT_EQ(undo.getModificationLevel(), 3);
    // Three pushes, two undos and two redos each add one; unlike the level, this counter does not
    // go back on undo.
    EXPECT_EQ(undo.getChangeCounter(), 7u);

    // Undo everything: nothing more to undo, all can be redone.
    for (int32_t i = 0; i < 3; ++i)
        ASSERT_NE(undo.takeUndo(document), nullptr);
    EXPECT_FALSE(undo.canUndo());
    // The depth is minus the number of undone entries.
    EXPECT_EQ(undo.getRedoDepth(), -3);
    EXPECT_EQ(undo.getModificationLevel(), 0);
}

TEST(MangaUndo, PushAfterUndoDiscardsTheUndoneEntries)
{
    CMangaDocument document(nullptr, nullptr);
    CMangaUndo undo;
    for (int32_t i = 0; i < 10; ++i)
        undoPush(undo, UndoKind::layerDeleted, std::to_string(i), 1);
    for (int32_t i = 0; i < 5; ++i)
        undo.takeUndo(document);
    // Entries 5 to 9 are undone at this point, so the push takes slot 5 and leaves 0 to 4 plus
    // itself, six in all.
    undoPush(undo, UndoKind::layerDeleted, "new");
    EXPECT_EQ(undo.getUndoCount(), 6);
    EXPECT_FALSE(undo.canRedo());
    EXPECT_EQ(undoNewestName(undo), "new");
    EXPECT_EQ(undoNewestName(undo, 1), "4");
    // The discarded entries free their copies at once.
    for (int32_t slot = 6; slot < 10; ++slot)
        EXPECT_EQ(undo.entryAt(slot).kind, UndoKind::none) << slot;
}

// The kept count includes group markers, which hold no pixels and so cost nothing against the
// budget.
struct TUndoTrimCase {
    const char* what;
    std::vector<std::pair<UndoKind, int32_t>> pushes; // kind, units
    uint64_t budgetUnits;
    int32_t kept;
};

TEST(MangaUndo, TrimmingKeepsTheNewestWithinTheBudgetAndNeverHalfAGroup)
{
    constexpr UndoKind pixels = UndoKind::region32;
    constexpr UndoKind begin = UndoKind::groupBegin;
    constexpr UndoKind end = UndoKind::groupEnd;
    // Sizes are summed from the newest entry towards the oldest, and dropping starts where the sum
    // passes the budget. The newest entry stays whatever its size.
    const TUndoTrimCase cases[] = {
        {"within budget", {{pixels, 2}, {pixels, 2}}, 5, 2},
        // Newest first: 2, 4, 6 > 5 at the third.
        {"oldest dropped", {{pixels, 2}, {pixels, 2}, {pixels, 2}}, 5, 2},
        {"one entry over budget stays alone", {{pixels, 1}, {pixels, 1}, {pixels, 10}}, 5, 1},
        // C 2, end 0, B 4, A 6 > 5: C, end, B would stay, but the group lost its beginning, so B
        // and the end go too.
        {"group cut", {{begin, 0}, {pixels, 2}, {pixels, 2}, {end, 0}, {pixels, 2}}, 5, 1},
        // C 2, end 0, B 2, begin 2 (+2 for A ... ) the whole group fits: nothing dropped.
        {"group kept whole", {{begin, 0}, {pixels, 1}, {pixels, 1}, {end, 0}, {pixels, 1}}, 5, 5},
    };
    for (const TUndoTrimCase& c : cases) {
        CMangaUndo undo;
        // Has to be set before the pushes, because trimming happens as each entry is committed.
        undo.memoryBudget = c.budgetUnits * undoUnit;
        for (const auto& [kind, units] : c.pushes)
            undoPush(undo, kind, std::to_string(int32_t(kind)), units);
        EXPECT_EQ(undo.getUndoCount(), c.kept) << c.what;
        uint64_t total = 0;
        int32_t live = 0;
        for (int32_t slot = 0; slot < CMangaUndo::slotCount; ++slot) {
            // Sums over every slot, not just the counted ones, so a dropped entry that still held
            // its copies would show up here.
            total += CMangaUndo::entrySize(undo.entryAt(slot));
            live += undo.entryAt(slot).kind != UndoKind::none ? 1 : 0;
        }
        EXPECT_EQ(live, c.kept) << c.what << ": dropped slots are reset";
        // A lone entry may exceed the budget, so the limit is only checked when more than one is
        // left.
        if (c.kept > 1) {
            EXPECT_LE(total, undo.memoryBudget) << c.what;
        }
    }
}

TEST(MangaUndo, OverwritingAGroupBeginDropsTheRestOfItsGroup)
{
    CMangaUndo undo;
    undoPush(undo, UndoKind::groupBegin, "begin");
    undoPush(undo, UndoKind::region32, "inside");
    undoPush(undo, UndoKind::groupEnd, "end");
    for (int32_t i = 3; i < 128; ++i)
        undoPush(undo, UndoKind::region32, std::to_string(i));
    // The ring is full, so this lands in slot 0 and destroys the group's beginning. What remains
    // of the group could not be undone as a unit.
    undoPush(undo, UndoKind::region32, "newest");
    // 128 - the overwritten begin - inside and end + the new entry.
    EXPECT_EQ(undo.getUndoCount(), 126);
    EXPECT_EQ(undo.entryAt(1).kind, UndoKind::none);
    EXPECT_EQ(undo.entryAt(2).kind, UndoKind::none);
    // The head is 1, so going back 125 gives index -125, which wraps to slot 3, now the oldest
    // entry.
    EXPECT_EQ(undoNewestName(undo, 125), "3");
}

TEST(MangaUndo, EntrySizeSumsCopiesAndBlocks)
{
    TMangaUndoEntry entry;
    entry.pixels8.reset(new CImageTile<CImage8>());
    ASSERT_TRUE(entry.pixels8->resize(256, 128));
    // Only one of the image's two tiles is allocated, so it adds 16384 bytes and not twice that.
    entry.pixels8->tileForWrite(0, 0);
    entry.pixels32.reset(new CImageTile<tolv::CImage32>());
    ASSERT_TRUE(entry.pixels32->resize(128, 128));
    // Four bytes per pixel: 128 * 128 * 4 = 65536.
    entry.pixels32->tileForWrite(0, 0);
    entry.pixels1.reset(new CImageTile<tolv::CImage1>());
    ASSERT_TRUE(entry.pixels1->resize(128, 256));
    // One bit per pixel: 128 * 128 / 8 = 2048.
    entry.pixels1->tileForWrite(0, 1);
    entry.tiles8.reset(new CMangaUndoTiles(1));
    const TRect none;
    ASSERT_TRUE(entry.tiles8->copyTiles8(*entry.pixels8, &none));
    // 16384 + 65536 + 2048 + a 1 KiB block.
    EXPECT_EQ(CMangaUndo::entrySize(entry), 16384u + 65536u + 2048u + 1024u);
    entry.reset();
    EXPECT_EQ(CMangaUndo::entrySize(entry), 0u);
    EXPECT_EQ(entry.kind, UndoKind::none);
}

// Unsaved changes are measured against the save point. Steps: p push, u undo, r redo, s save,
// a abandoned push.
struct TUndoSaveCase {
    const char* steps;
    bool unsaved;
};

// Comparing levels is not enough. In "psup" the level is back at the saved 1, but the entry there
// is a different one. In "ppusr" the save was made at level 1 and the redo moves on to 2, which
// counts as unsaved until one more undo returns to it.
TEST(MangaUndo, UnsavedChangesAreMeasuredAgainstTheSavePoint)
{
    const TUndoSaveCase cases[] = {
        {"", false},      {"p", true},     {"pu", false},     {"ps", false}, {"psu", true}, // undone back past the save
        {"psur", false},                                                                    // back at the save
        {"psup", true},   // same level as the save, other content
        {"psupup", true}, // the saved entry was discarded: never reached again
        {"ppus", false},  {"ppusr", true}, {"ppusru", false}, {"psa", true}, // a change that could not be recorded
        {"psap", true},
    };
    for (const TUndoSaveCase& c : cases) {
        CMangaDocument document(nullptr, nullptr);
        CMangaUndo undo;
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'p')
                undoPush(undo, UndoKind::layerDeleted, "");
            else if (*step == 'u')
                undo.takeUndo(document);
            else if (*step == 'r')
                undo.takeRedo();
            else if (*step == 's')
                undo.markSaved();
            else if (*step == 'a') {
                // Stands for a change that was made but not recorded. Abandoning adds no level, so
                // the level alone could not show that the document has moved away from the save.
                undo.nextSlot().kind = UndoKind::layerDeleted;
                undo.abandon();
            }
        }
        EXPECT_EQ(undo.hasUnsavedChanges(), c.unsaved) << c.steps;
    }
}

// A 32-bit layer of 256 x 256 in a document: one tile of pixels at (0, 0).
void undoLayerDocument(CMangaDocument& document)
{
    int32_t index = -1;
    CMangaLayer* layer = document.layers.appendNew(index);
    ASSERT_NE(layer, nullptr);
    layer->document = &document;
    ASSERT_TRUE(layer->image32.resize(256, 256));
    // Writes only the first of four tiles; the others stay unallocated and read as 0. Each pixel
    // gets its own value, so a tile restored to the wrong place would be noticed.
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 128; ++x)
            layer->image32.setPixel(x, y, 0xFF000000u | uint32_t(x * 256 + y));
}

// The push of a region change as stroke commands record it: the tiles of the rectangle before
// the change. False when the copy fails; the entry is then dropped.
bool undoPushRegion(CMangaUndo& undo, const CImageTile<tolv::CImage32>& before, const TRect& rect)
{
    TMangaUndoEntry& entry = undo.nextSlot();
    entry.kind = UndoKind::region32;
    entry.rect = rect;
    entry.tiles32.reset(new CMangaUndoTiles(undo.tileStoreMethod));
    // The tiles have to be copied before the caller draws, since the entry holds the state to go
    // back to.
    if (!entry.tiles32->copyTiles32(before, &rect)) {
        undo.abandon();
        return false;
    }
    undo.commit();
    return true;
}

TEST(MangaUndo, RegionEntryUndoesAndItsRedoImageRedoes)
{
    CMangaDocument document(nullptr, nullptr);
    undoLayerDocument(document);
    CMangaLayer& layer = *document.layers.at(0);
    CMangaUndo undo;
    // Reaches from 100 to 139 on both axes, so it crosses the tile border at 128 and touches all
    // four tiles, three of them unallocated.
    const TRect rect(100, 100, 40, 40);
    ASSERT_TRUE(undoPushRegion(undo, layer.image32, rect));
    layer.image32.fillRect(rect.x, rect.y, rect.w, rect.h, 0xFF0000FFu);

    // Captures the filled pixels for redo, which is why it comes before the restore.
    TMangaUndoEntry* entry = undo.takeUndo(document);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->tiles32->restoreTiles32(layer.image32));
    // This pixel lies in a tile that did not exist before the fill, so undo must bring it back to
    // 0.
    EXPECT_EQ(layer.image32.getPixel32(135, 135), 0u);
    EXPECT_EQ(layer.image32.getPixel32(120, 120), 0xFF000000u | uint32_t(120 * 256 + 120));

    TMangaUndoEntry* redo = undo.takeRedo();
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(redo->kind, UndoKind::region32);
    EXPECT_EQ(redo->rect.x, 100);
    ASSERT_TRUE(redo->tiles32 && redo->tiles32->restoreTiles32(layer.image32));
    EXPECT_EQ(layer.image32.getPixel32(120, 120), 0xFF0000FFu);
    EXPECT_EQ(layer.image32.getPixel32(139, 139), 0xFF0000FFu);
    // Just outside the rectangle but in a tile that was stored and restored, so it has to keep its
    // first value throughout.
    EXPECT_EQ(layer.image32.getPixel32(99, 99), 0xFF000000u | uint32_t(99 * 256 + 99));
}

TEST(MangaUndo, FailedCopyDropsTheEntry)
{
    CMangaDocument document(nullptr, nullptr);
    undoLayerDocument(document);
    CMangaUndo undo;
    ASSERT_TRUE(undoPushRegion(undo, document.layers.at(0)->image32, TRect(0, 0, 10, 10)));
    // The copy refuses a rectangle this large, and the helper then abandons the slot.
    EXPECT_FALSE(undoPushRegion(undo, document.layers.at(0)->image32, TRect(0, 0, INT32_MAX, INT32_MAX)));
    EXPECT_EQ(undo.getUndoCount(), 1);
    EXPECT_EQ(undo.getModificationLevel(), 1);
    EXPECT_EQ(undo.entryAt(1).kind, UndoKind::none);
    EXPECT_EQ(undo.entryAt(1).tiles32, nullptr);
    // The older entry is next in line for undo, as though the failed push had not happened.
    EXPECT_EQ(undo.takeUndo(document)->rect.w, 10);
}

TEST(MangaUndo, RedoImageThatCannotBeMadeEndsTheRedoChain)
{
    CMangaDocument document(nullptr, nullptr);
    undoLayerDocument(document);
    CMangaUndo undo;
    ASSERT_TRUE(undoPushRegion(undo, document.layers.at(0)->image32, TRect(0, 0, 10, 10)));
    // An entry whose redo image needs more tile records than a stream can hold.
    TMangaUndoEntry& entry = undo.nextSlot();
    entry.kind = UndoKind::region32;
    entry.rect = TRect(0, 0, INT32_MAX, INT32_MAX);
    undo.commit();
    // The save point is now the state after the second entry.
    undo.markSaved();
    undoPush(undo, UndoKind::layerDeleted, "newest");

    EXPECT_EQ(undo.takeUndo(document)->name, "newest");
    TMangaUndoEntry* failing = undo.takeUndo(document);
    ASSERT_NE(failing, nullptr);
    EXPECT_EQ(failing->rect.w, INT32_MAX) << "still returned for undoing";
    // The failing entry cannot be redone, and the newer one can only be redone after it, so both
    // are dropped.
    EXPECT_FALSE(undo.canRedo());
    EXPECT_EQ(undo.redoImageAt(1).kind, UndoKind::none);
    EXPECT_EQ(undo.entryAt(2).kind, UndoKind::none) << "the newer undone entry is gone";
    EXPECT_TRUE(undo.hasUnsavedChanges()) << "the saved state can no longer be reached";
    // Only the first entry remains, and it is still waiting to be undone.
    EXPECT_EQ(undo.getUndoCount(), 1);
    // The older entry undoes and redoes as before.
    ASSERT_NE(undo.takeUndo(document), nullptr);
    EXPECT_TRUE(undo.canRedo());
    ASSERT_NE(undo.takeRedo(), nullptr);
    EXPECT_FALSE(undo.canRedo());
    // The next push reuses the slot of the entry that was undone.
    undoPush(undo, UndoKind::layerDeleted, "after");
    // The first entry was redone and occupies slot 0, so the push goes into slot 1 and leaves the
    // head at 2.
    EXPECT_EQ(undo.getHead(), 2);
    EXPECT_EQ(undoNewestName(undo), "after");
}

TEST(MangaUndo, LayerSnapshotEntriesUndoAndRedoAndCountTheirBytes)
{
    CMangaDocument document(nullptr, nullptr);
    undoLayerDocument(document);
    CMangaLayer& layer = *document.layers.at(0);
    layer.attributes.alpha = 40;
    CMangaUndo undo;
    TMangaUndoEntry& entry = undo.nextSlot();
    entry.kind = UndoKind::layerImage;
    entry.param1 = 0;
    entry.layer.reset(new tolv::CMangaUndoLayer());
    ASSERT_TRUE(entry.layer->capture(layer, &document));
    undo.commit();
    EXPECT_EQ(CMangaUndo::entrySize(undo.entryAt(0)), entry.layer->memorySize());
    EXPECT_GT(entry.layer->memorySize(), 0u);
    // Changed only after the snapshot was committed, so 40 is the value to undo to and 90 the one
    // to redo to.
    layer.attributes.alpha = 90;
    layer.image32.fillRect(0, 0, 256, 256, 0xFF00FF00u);

    TMangaUndoEntry* undone = undo.takeUndo(document);
    ASSERT_NE(undone, nullptr);
    ASSERT_TRUE(undone->layer->restore(layer, &document));
    EXPECT_EQ(layer.attributes.alpha, 40);
    // The snapshot was taken while this tile was unallocated, so restoring has to remove the green
    // fill, not just rewrite the tiles it stored.
    EXPECT_EQ(layer.image32.getPixel32(200, 200), 0u);
    TMangaUndoEntry* redo = undo.takeRedo();
    ASSERT_TRUE(redo && redo->layer);
    ASSERT_TRUE(redo->layer->restore(layer, &document));
    EXPECT_EQ(layer.attributes.alpha, 90);
    EXPECT_EQ(layer.image32.getPixel32(200, 200), 0xFF00FF00u);

    // A whole-list entry counts its snapshot; its redo image captures the list as it stands.
    TMangaUndoEntry& whole = undo.nextSlot();
    whole.kind = UndoKind::layerList;
    whole.layerList.reset(new tolv::CMangaUndoLayerList());
    ASSERT_TRUE(whole.layerList->capture(document));
    undo.commit();
    EXPECT_EQ(CMangaUndo::entrySize(undo.entryAt(1)), whole.layerList->memorySize());
    undo.takeUndo(document);
    // Redo images use the slot number of the entry they belong to.
    const TMangaUndoEntry& wholeRedo = undo.redoImageAt(1);
    ASSERT_NE(wholeRedo.layerList, nullptr);
    EXPECT_EQ(wholeRedo.layerList->count, 1);
}

// Undoes one entry of each kind and checks which document fields its redo image picks up. The undo
// itself is not applied here, so the document stays as set up.
TEST(MangaUndo, RedoImagesRecordTheStateTheUndoOverwrites)
{
    CMangaDocument document(nullptr, nullptr);
    // Every layer differs in each field, so a value read from the wrong layer or field cannot pass
    // by chance.
    for (int32_t i = 0; i < 3; ++i) {
        int32_t index = -1;
        CMangaLayer* layer = document.layers.appendNew(index);
        layer->id = 10 + i;
        layer->parentId = i == 2 ? 10 : -1;
        layer->group = i;
        layer->attributes.alpha = uint8_t(100 + i);
        layer->attributes.locked = uint8_t(i & 1);
    }
    document.layers.setCurrentAndSelectOnly(1);
    document.checkerBG = 0;
    document.background.r = 1;
    document.background.g = 2;
    document.background.b = 3;

    CMangaUndo undo;
    // Pushes one entry, undoes it at once and returns its redo image. Each call reuses the slot
    // the previous one left undone, so a returned reference has to be checked before the next
    // call.
    auto redoOf = [&](UndoKind kind, auto fill) -> const TMangaUndoEntry& {
        TMangaUndoEntry& entry = undo.nextSlot();
        entry.kind = kind;
        fill(entry);
        undo.commit();
        undo.takeUndo(document);
        // The head stays one past the undone entry and the depth is -1, so the sum is that entry's
        // slot: 1 - 1 = 0.
        return undo.redoImageAt(undo.getHead() + undo.getRedoDepth());
    };
    const TMangaUndoEntry& dpi = redoOf(UndoKind::resolution, [](TMangaUndoEntry& e) {
        e.param1 = 300;
        e.param2 = 600;
    });
    // The redo image takes the entry's second value, the one a redo has to set again, and not
    // anything read from the document.
    EXPECT_EQ(dpi.param1, 600);
    const TMangaUndoEntry& background = redoOf(UndoKind::background, [](TMangaUndoEntry&) {});
    // First the checker flag, then red, green and blue.
    EXPECT_EQ(background.param1, 0);
    EXPECT_EQ(background.param2, 1);
    EXPECT_EQ(background.param3, 2);
    EXPECT_EQ(background.param4, 3);
    const TMangaUndoEntry& order = redoOf(UndoKind::layerOrder, [](TMangaUndoEntry&) {});
    EXPECT_EQ(order.ids, (std::vector<int32_t>{10, 11, 12}));
    // The parent ids run parallel to the layer ids above, and param1 below holds the index of the
    // current layer.
    EXPECT_EQ(order.values, (std::vector<int32_t>{-1, -1, 10}));
    EXPECT_EQ(order.param1, 1);
    const TMangaUndoEntry& groups = redoOf(UndoKind::linkGroups, [](TMangaUndoEntry&) {});
    EXPECT_EQ(groups.values, (std::vector<int32_t>{0, 1, 2}));
    const TMangaUndoEntry& flags = redoOf(UndoKind::severalAttributes, [](TMangaUndoEntry& e) {
        // These are layer indices. The flags come back in the same order, and an index without a
        // layer still takes up a place, so later ones stay lined up.
        e.values = {2, 7, 1};
    });
    ASSERT_EQ(flags.layerFlags.size(), 3u);
    EXPECT_EQ(flags.layerFlags[0].alpha, 102);
    EXPECT_EQ(flags.layerFlags[0].locked, 0);
    EXPECT_EQ(flags.layerFlags[1].alpha, 0) << "no layer 7";
    EXPECT_EQ(flags.layerFlags[2].alpha, 101);
    EXPECT_EQ(flags.layerFlags[2].locked, 1);
    const TMangaUndoEntry& attributes = redoOf(UndoKind::attributes, [](TMangaUndoEntry& e) { e.param1 = 2; });
    // param1 selects the layer by index, and layer 2 has alpha 102.
    EXPECT_EQ(attributes.attributes.alpha, 102);
    const TMangaUndoEntry& marker = redoOf(UndoKind::groupEnd, [](TMangaUndoEntry& e) { e.name = "end"; });
    // A group marker holds no document state, so its redo image just carries the kind and name
    // over.
    EXPECT_EQ(marker.kind, UndoKind::groupEnd);
    EXPECT_EQ(marker.name, "end");
}

} // namespace
