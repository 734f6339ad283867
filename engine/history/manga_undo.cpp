#include "engine/history/manga_undo.h"

#include <algorithm>

#include "engine/document/manga_document.h"
#include "engine/history/manga_undo_layer.h"
#include "engine/history/manga_undo_layer_list.h"
#include "engine/history/manga_undo_tiles.h"
#include "engine/tile/tile_list.h"

namespace tolv {

CMangaUndo::CMangaUndo()
    : tileStoreMethod(tileRecordFastLZ)
    , memoryBudget(0x4000000)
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
    if (savedLevel > modificationLevel)
        savePointValid = false;
}

void CMangaUndo::dropBrokenGroup()
{
    // The oldest kept entries up to the group end belong to a group whose beginning is gone.
    int32_t slot = head - undoCount;
    while (undoCount > 0) {
        TMangaUndoEntry& entry = entries[wrap(slot)];
        const int32_t kind = entry.kind;
        entry.reset();
        redoImages[wrap(slot)].reset();
        --undoCount;
        ++slot;
        if (kind == kindGroupEnd)
            break;
    }
}

TMangaUndoEntry& CMangaUndo::nextSlot()
{
    discardUndone(0);
    TMangaUndoEntry& entry = entries[head];
    if (undoCount == slotCount) {
        // The oldest entry is overwritten; a group it began goes with it.
        --undoCount;
        const bool groupBegins = entry.kind == kindGroupBegin;
        entry.reset();
        redoImages[head].reset();
        if (groupBegins)
            dropBrokenGroup();
    }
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
    savePointValid = false;
}

void CMangaUndo::trimToBudget()
{
    if (undoCount == 0)
        return;
    uint64_t sum = 0;
    int32_t kept = -1;
    for (int32_t i = 0; i < undoCount; ++i) {
        const int32_t slot = wrap(head - 1 - i);
        sum += entrySize(entries[slot]) + entrySize(redoImages[slot]);
        if (sum > memoryBudget) {
            kept = std::max(i, 1);
            break;
        }
    }
    if (kept < 0)
        return;
    undoCount = kept;
    int32_t openGroups = 0;
    for (int32_t k = 0; k < slotCount - undoCount; ++k) {
        const int32_t slot = wrap(head + k);
        if (entries[slot].kind == kindGroupBegin)
            ++openGroups;
        else if (entries[slot].kind == kindGroupEnd)
            --openGroups;
        entries[slot].reset();
        redoImages[slot].reset();
    }
    if (openGroups > 0)
        dropBrokenGroup();
}

TMangaUndoEntry* CMangaUndo::takeRedo()
{
    if (!canRedo())
        return nullptr;
    ++changeCounter;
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
    --redoDepth;
    --modificationLevel;
    const int32_t slot = wrap(head + redoDepth);
    TMangaUndoEntry& entry = entries[slot];
    TMangaUndoEntry& redo = redoImages[slot];
    redo.reset();
    redo.kind = entry.kind;
    redo.name = entry.name;
    if (!captureRedoImage(entry, redo, document)) {
        // A redo image missing part of what the undo overwrites must never be applied: the
        // history ends at this entry, which is still returned for undoing.
        redo.reset();
        discardUndone(1);
    }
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
