/*
 * Keeps the books of the undo ring: which slots are filled, which are undone and how much memory
 * they hold. head is the slot the next push fills, undoCount counts the filled slots behind it,
 * undone ones included, and redoDepth is zero or minus the number undone, so head + redoDepth
 * marks the current state. A push calls nextSlot, fills the slot, then calls commit or abandon;
 * takeUndo and takeRedo move redoDepth and hand out the record to apply. Commits and undos add
 * memory, so both run trimToBudget.
 */
#include "engine/history/manga_undo.h"

#include <algorithm>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo_layer.h"
#include "engine/history/manga_undo_layer_list.h"
#include "engine/history/manga_undo_tiles.h"
#include "engine/tile/tile_list.h"

namespace tolv {

CMangaUndo::CMangaUndo() : tileStoreMethod(tileRecordFastLZ), memoryBudget(0x4000000)
{
}

CMangaUndo::~CMangaUndo()
{
    clear();
}

void CMangaUndo::clear()
{
    for (int32_t i = 0; i < slotCount; ++i) {
        entries[i].reset();
        redoImages[i].reset();
    }
    undoCount = 0;
    head = 0;
    redoDepth = 0;
    modificationLevel = 0;
    savePointValid = false;
}

void CMangaUndo::discardUndone(int32_t keep)
{
    const int32_t undone = -redoDepth;
    if (undone == 0)
        return;
    head = wrap(head + redoDepth);
    undoCount += redoDepth;
    redoDepth = 0;
    // Undone entries hold memory the budget no longer counts: free them now, not on reuse.
    for (int32_t k = keep; k < undone; ++k) {
        entries[wrap(head + k)].reset();
        redoImages[wrap(head + k)].reset();
    }
    // The saved state lay among the discarded steps. Saved at level 7 and undone to 5, two new
    // pushes would reach 7 again with other content, which must not pass for the saved state.
    if (savedLevel > modificationLevel)
        savePointValid = false;
}

void CMangaUndo::dropBrokenGroup()
{
    // The oldest kept entries up to the group end belong to a group whose beginning is gone.
    int32_t slot = head - undoCount;
    // slot may be negative and wrap brings it into the ring: head 3 with undoCount 127 starts at
    // -124, which is slot 4.
    while (undoCount > 0) {
        TMangaUndoEntry& entry = entries[wrap(slot)];
        const UndoKind kind = entry.kind;
        entry.reset();
        redoImages[wrap(slot)].reset();
        --undoCount;
        ++slot;
        if (kind == UndoKind::groupEnd)
            break;
    }
}

TMangaUndoEntry& CMangaUndo::nextSlot()
{
    discardUndone(0);
    TMangaUndoEntry& entry = entries[head];
    // In a full ring head - 128 wraps to head, so the slot to fill is the oldest entry. The count
    // drops first so that dropBrokenGroup starts at the entry after it.
    if (undoCount == slotCount) {
        // The oldest entry is overwritten; a group it began goes with it.
        --undoCount;
        const bool groupBegins = entry.kind == UndoKind::groupBegin;
        entry.reset();
        redoImages[head].reset();
        if (groupBegins)
            dropBrokenGroup();
    }
    // The slot can still hold an entry that discardUndone(1) left for its caller, so it is emptied
    // even when the ring is not full.
    entry.reset();
    redoImages[head].reset();
    return entry;
}

void CMangaUndo::commit()
{
    undoCount = std::min(undoCount + 1, slotCount);
    head = wrap(head + 1);
    ++changeCounter;
    trimToBudget();
    ++modificationLevel;
    if (timelapseDocument)
        timelapseDocument->captureTimelapseFrame(true);
}

void CMangaUndo::abandon()
{
    entries[head].reset();
    redoImages[head].reset();
    // The level does not move for an unrecorded change, so comparing levels alone would miss it.
    // head stays too, and the next push reuses this slot.
    savePointValid = false;
}

uint64_t CMangaUndo::slotSize(int32_t slot) const
{
    return entrySize(entries[wrap(slot)]) + entrySize(redoImages[wrap(slot)]);
}

void CMangaUndo::dropSlot(int32_t slot)
{
    entries[wrap(slot)].reset();
    redoImages[wrap(slot)].reset();
}

namespace {

// The entry's shared layer snapshots packed; true when any was.
bool undoPackEntry(TMangaUndoEntry& entry)
{
    bool packed = entry.layerList && entry.layerList->pack();
    for (auto* snapshot : {entry.layer.get(), entry.layer2.get()})
        if (snapshot && snapshot->pack())
            packed = true;
    return packed;
}

} // namespace

uint64_t CMangaUndo::heldBytes() const
{
    uint64_t total = 0;
    for (int32_t i = 0; i < undoCount; ++i)
        total += slotSize(head - 1 - i);
    return total;
}

void CMangaUndo::trimToBudget()
{
    uint64_t total = heldBytes();
    if (total <= memoryBudget)
        return;
    // Packing comes first because it loses no steps; a recount is needed only if something was
    // packed.
    if (packSharedSteps())
        total = heldBytes();
    if (total <= memoryBudget)
        return;
    total = dropOldestSteps(total);
    if (total > memoryBudget)
        dropFarthestRedoSteps(total);
}

bool CMangaUndo::packSharedSteps()
{
    bool packed = false;
    for (int32_t i = 0; i < undoCount; ++i) {
        const int32_t slot = wrap(head - 1 - i);
        if (i > 0)
            packed = undoPackEntry(entries[slot]) || packed;
        // The call stands before || so that it runs even when packed is already true.
        packed = undoPackEntry(redoImages[slot]) || packed;
    }
    return packed;
}

uint64_t CMangaUndo::dropOldestSteps(uint64_t total)
{
    int32_t undoable = undoCount + redoDepth;
    while (total > memoryBudget && undoable > 0 && undoCount > 1) {
        // A group goes whole: an end kept without its beginning would undo past it.
        int32_t openGroups = 0;
        // A plain entry leaves openGroups at 0 and goes alone; begin, edit, end count 1, 1, 0 and
        // go together. undoable keeps the loop off the undone entries.
        do {
            const int32_t slot = head - undoCount;
            const UndoKind kind = entries[wrap(slot)].kind;
            if (kind == UndoKind::groupBegin)
                ++openGroups;
            else if (kind == UndoKind::groupEnd)
                --openGroups;
            total -= slotSize(slot);
            dropSlot(slot);
            --undoCount;
            --undoable;
        } while (openGroups > 0 && undoable > 0);
    }
    return total;
}

void CMangaUndo::dropFarthestRedoSteps(uint64_t total)
{
    // Offsets from head: -1 is the newest entry, redoDepth the step to redo next, which stays.
    while (total > memoryBudget && redoDepth < -1) {
        int32_t first = -1;
        int32_t openGroups = 0;
        // Walking back from the newest entry meets a group's end before its beginning, so the
        // signs are the reverse of those in dropOldestSteps.
        for (;; --first) {
            const UndoKind kind = entries[wrap(head + first)].kind;
            if (kind == UndoKind::groupEnd)
                ++openGroups;
            else if (kind == UndoKind::groupBegin)
                --openGroups;
            if (openGroups <= 0 || first == redoDepth)
                break;
        }
        if (first <= redoDepth)
            return;
        for (int32_t offset = -1; offset >= first; --offset) {
            total -= slotSize(head + offset);
            dropSlot(head + offset);
        }
        // head and redoDepth shift by opposite amounts, so the current state stays put: head 10
        // and redoDepth -4 become 9 and -3 after one drop, and slot 6 is still redone next.
        const int32_t dropped = -first;
        head = wrap(head - dropped);
        undoCount -= dropped;
        redoDepth += dropped;
    }
}

TMangaUndoEntry* CMangaUndo::takeRedo()
{
    if (!canRedo())
        return nullptr;
    ++changeCounter;
    // The slot is worked out before redoDepth rises, as the step to redo sits at the old head +
    // redoDepth.
    const int32_t slot = wrap(head + redoDepth);
    ++modificationLevel;
    ++redoDepth;
    if (timelapseDocument)
        timelapseDocument->captureTimelapseFrame(true);
    return &redoImages[slot];
}

TMangaUndoEntry* CMangaUndo::takeUndo(CMangaDocument& document)
{
    if (!canUndo())
        return nullptr;
    ++changeCounter;
    // Lowering redoDepth first makes head + redoDepth the newest entry not yet undone: with head 5
    // and redoDepth 0 that is slot 4.
    --redoDepth;
    --modificationLevel;
    const int32_t slot = wrap(head + redoDepth);
    TMangaUndoEntry& entry = entries[slot];
    TMangaUndoEntry& redo = redoImages[slot];
    redo.reset();
    redo.kind = entry.kind;
    redo.name = entry.name;
    // The document must still be in its state before the undo here, so the caller applies the
    // returned entry only afterwards.
    if (!captureRedoImage(entry, redo, document)) {
        // A redo image missing part of what the undo overwrites must never be applied: the
        // history ends at this entry, which is still returned for undoing.
        redo.reset();
        // The one entry kept is this one, now at head and outside undoCount, so the trim below
        // cannot free it before the caller has applied it.
        discardUndone(1);
    }
    // The redo image is new memory: the history, both banks, stays within its budget.
    trimToBudget();
    if (timelapseDocument)
        timelapseDocument->captureTimelapseFrame(true);
    return &entry;
}

void CMangaUndo::markSaved()
{
    savedLevel = modificationLevel;
    savePointValid = true;
}

uint64_t CMangaUndo::entrySize(const TMangaUndoEntry& entry)
{
    uint64_t size = 0;
    if (entry.pixels32)
        size += entry.pixels32->memorySize();
    if (entry.pixels8)
        size += entry.pixels8->memorySize();
    if (entry.maskCopy)
        size += entry.maskCopy->memorySize();
    if (entry.pixels1)
        size += entry.pixels1->memorySize();
    for (const auto* block : {entry.tiles32.get(), entry.tiles8.get(), entry.tiles1.get()})
        if (block)
            size += block->memorySize();
    if (entry.layerList)
        size += entry.layerList->memorySize();
    for (const auto* snapshot : {entry.layer.get(), entry.layer2.get()})
        if (snapshot)
            size += snapshot->memorySize();
    return size;
}

} // namespace tolv
