#pragma once

#include <cstdint>

#include "engine/document/manga_undo_entry.h"

namespace tolv {

class CMangaDocument;

// The undo history of one document: a ring of 128 entry slots, each with a redo image filled
// when the entry is undone, bounded together by a 64 MiB budget. Entries between a group-begin
// (kind 40) and a group-end (kind 41) marker are one step: trimming never keeps a group without
// its beginning. Slots are made once and reused.
//
// A push takes nextSlot, fills it and then either commits it or, when the copy of what the change
// overwrites could not be made whole, abandons it: the change is then not undoable, but nothing
// half-recorded is ever applied.
class CMangaUndo {
public:
    static constexpr int32_t slotCount = 128;
    static constexpr int32_t kindGroupBegin = 40;
    static constexpr int32_t kindGroupEnd = 41;

    CMangaUndo();
    ~CMangaUndo();
    CMangaUndo(const CMangaUndo&) = delete;
    CMangaUndo& operator=(const CMangaUndo&) = delete;

    // Empties the history; the change counter keeps counting and the save point is lost.
    void clear();

    // The slot a push fills, reset; undone entries are discarded first.
    TMangaUndoEntry& nextSlot();
    // Completes the push of the slot nextSlot gave.
    void commit();
    // Drops the slot nextSlot gave, unrecorded. The document changes regardless, so the file no
    // longer matches any state of the history.
    void abandon();

    bool canUndo() const { return undoCount != 0 && undoCount + redoDepth != 0; }
    bool canRedo() const { return redoDepth != 0; }
    // The entry to undo, after filling its redo image with what the undo will overwrite; null
    // when nothing can be undone. When that redo image cannot be made whole the entry is still
    // returned for undoing, but it and every entry undone after it can no longer be redone.
    TMangaUndoEntry* takeUndo(CMangaDocument& document);
    // The redo image to apply, or null.
    TMangaUndoEntry* takeRedo();
    // Drops the oldest entries until both banks fit the budget; the newest entry always stays.
    void trimToBudget();

    // Bytes an entry counts against the budget: the allocated tiles of its pixel copies, the
    // capacities of its tile blocks and the sizes of its snapshots, summed in 64 bits. Vector
    // objects, attribute blocks and lists are not counted.
    static uint64_t entrySize(const TMangaUndoEntry& entry);

    // The document now matches its file (after a save or an open).
    void markSaved();
    // Whether the document differs from its file: the history stands elsewhere than at the save
    // point, or the save point can no longer be reached (its entries were discarded or a change
    // went unrecorded).
    bool hasUnsavedChanges() const { return !savePointValid || modificationLevel != savedLevel; }

    uint64_t getChangeCounter() const { return changeCounter; }
    int32_t getModificationLevel() const { return modificationLevel; }
    int32_t getHead() const { return head; }
    int32_t getUndoCount() const { return undoCount; }
    int32_t getRedoDepth() const { return redoDepth; }
    const TMangaUndoEntry& entryAt(int32_t slot) const { return entries[wrap(slot)]; }
    const TMangaUndoEntry& redoImageAt(int32_t slot) const { return redoImages[wrap(slot)]; }

    int32_t tileStoreMethod;
    uint64_t memoryBudget;

private:
    static int32_t wrap(int32_t slot) { return ((slot % slotCount) + slotCount) % slotCount; }
    // Forgets the undone entries, all but the oldest keep of them: the next push starts from the
    // current state.
    void discardUndone(int32_t keep);
    // Drops the oldest kept entries through the first group end.
    void dropBrokenGroup();
    // Fills the redo image of an entry about to be undone; false when a copy could not be made.
    bool captureRedoImage(const TMangaUndoEntry& entry, TMangaUndoEntry& redo, CMangaDocument& document);

    uint64_t changeCounter = 0;
    TMangaUndoEntry entries[slotCount];
    TMangaUndoEntry redoImages[slotCount];
    int32_t undoCount = 0;
    int32_t head = 0;
    int32_t redoDepth = 0;
    int32_t modificationLevel = 0;
    // The modification level at the last save, while that state can still be reached.
    int32_t savedLevel = 0;
    bool savePointValid = true;
};

} // namespace tolv
