#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/history/manga_undo_entry.h"
#include "engine/page/layer_attributes.h"
#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"
#include "engine/page/vector_prop.h"
#include "engine/tile/image_tile.h"

namespace tolv {

class CMangaDocument;
class CMangaLayer;
class CMangaSelection;
class CMangaVector;
class CMangaViewRefresh;

// The undo history of one document: a ring of 128 entry slots, each with a redo image filled
// when the entry is undone, bounded together by a 64 MiB budget. Entries between a group-begin
// and a group-end marker are one step: trimming never keeps a group without its beginning. Slots
// are made once and reused.
//
// A push takes nextSlot, fills it and then either commits it or, when the copy of what the change
// overwrites could not be made whole, abandons it: the change is then not undoable, but nothing
// half-recorded is ever applied.
class CMangaUndo {
public:
    static constexpr int32_t slotCount = 128;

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
    // Takes back the newest entry when it is a pixel region of the layer whose recorded tiles all
    // still match the layer: an edit that failed or changed nothing then leaves no step to undo. True
    // when it was taken back. The change counter keeps its count.
    bool withdrawUnchangedRegion(const CMangaLayer& layer);

    bool canUndo() const { return undoCount != 0 && undoCount + redoDepth != 0; }
    bool canRedo() const { return redoDepth != 0; }
    // The entry to undo, after filling its redo image with what the undo will overwrite; null
    // when nothing can be undone. When that redo image cannot be made whole the entry is still
    // returned for undoing, but it and every entry undone after it can no longer be redone.
    TMangaUndoEntry* takeUndo(CMangaDocument& document);
    // The redo image to apply, or null.
    TMangaUndoEntry* takeRedo();
    // Drops steps until both banks fit the budget: the oldest undoable steps first, as every push
    // trims, then the redo steps farthest from the current state. Groups go whole; one entry always
    // stays, and so does the step to redo next. Before any step goes, the steps whose layer
    // snapshots hold shared tiles are packed (the commands did not wait for that), and the history
    // counted again.
    void trimToBudget();

    // Recording a change: one push per change, made before the change, or with the document's
    // before-edit copy of the layer or selection for pixel edits. Layer indices are positions in
    // the list at the push. The name is the caller's English text. A push whose copy cannot be
    // made whole records nothing (see abandon).
    void pushLayerList(CMangaDocument& document, std::string name);
    void pushResolution(int32_t oldDpi, int32_t newDpi, std::string name);
    void pushBackground(const CMangaDocument& document, std::string name);
    // The tiles of the image meeting the rectangle; nothing is recorded for the null rectangle.
    void pushRegion32(const CImageTile<CImage32>& image, const TRect& rect, int32_t layerIndex, std::string name);
    void pushRegion8(const CImageTile<CImage8>& image, const TRect& rect, int32_t layerIndex, std::string name);
    void pushRegion1(const CImageTile<CImage1>& image, const TRect& rect, int32_t layerIndex, std::string name);
    // Recorded also for the null rectangle (a block without tiles): the state alone may change.
    void pushSelection(const CImageTile<CImage8>& mask, const TRect& rect, int32_t selectionIndex, int32_t selectState,
                       std::string name);
    void pushLayerImage(CMangaLayer& layer, int32_t index, std::string name);
    void pushLayerPair(CMangaLayer& layerA, CMangaLayer& layerB, int32_t indexA, int32_t indexB, std::string name);
    void pushLayerAndSelection(CMangaLayer& layer, int32_t index, const CMangaSelection& selection, std::string name);
    void pushFolderContent(CMangaDocument& document, int32_t first, int32_t last, std::string name);
    void pushLayersImage(CMangaDocument& document, const std::vector<int32_t>& indices, std::string name);
    void pushLayerAdded(int32_t index, std::string name);
    void pushLayerDeleted(CMangaLayer& layer, int32_t index, std::string name);
    // Moves and reorders keep every layer's parent id (and for whole reorders its id), so that
    // undo rebuilds the order and the folder membership of all layers.
    void pushLayerMove(const CMangaDocument& document, int32_t target, int32_t source, std::string name);
    void pushLayerOrder(const CMangaDocument& document, std::string name);
    void pushLayerMoveClip(const CMangaDocument& document, int32_t target, int32_t source, std::string name);
    // The target is held to the last layer.
    void pushLayerOrderClip(const CMangaDocument& document, int32_t target, int32_t clipIndex, std::string name);
    void pushMergeDown(CMangaLayer& upper, int32_t upperIndex, CMangaLayer& lower, int32_t lowerIndex, int32_t flag,
                       std::string name);
    void pushLayerGroups(const CMangaDocument& document, std::string name);
    void pushLayerAttributes(int32_t index, const TLayerAttributes& attributes, std::string name);
    void pushLayersAttributes(const CMangaDocument& document, const std::vector<int32_t>& indices, std::string name);
    void pushLayerOffset(int32_t index, int32_t dx, int32_t dy, std::string name);
    // The layer's pixels of the rectangle as a plain tiled image the rectangle's size (and, for a
    // move, a copy of the selection's mask with its state).
    void pushMoveSelected(CMangaLayer& layer, int32_t index, const CMangaSelection& selection, const TRect& rect,
                          std::string name);
    void pushCopySelected(CMangaLayer& layer, int32_t index, const TRect& rect, std::string name);
    void pushLayersOffset(const std::vector<int32_t>& indices, int32_t dx, int32_t dy, std::string name);
    void pushVectorObject(const CMangaVector& object, int32_t layerIndex, int32_t objectIndex, std::string name);
    void pushVectorObjectAdded(int32_t layerIndex, int32_t objectIndex, std::string name);
    void pushVectorObjectDeleted(const CMangaVector& object, int32_t layerIndex, int32_t objectIndex, std::string name);
    void pushTextChange(const TVectorProp& props, int32_t layerIndex, int32_t objectIndex, std::string name);
    void pushVectorObjectOrder(int32_t layerIndex, int32_t newIndex, int32_t oldIndex, std::string name);
    // The objects moved or turned are the layer's visible, selected ones at the push.
    void pushVectorMove(const CMangaLayer& layer, int32_t index, double dx, double dy, std::string name);
    void pushVectorRotate(const CMangaLayer& layer, int32_t index, double angle, double cx, double cy,
                          std::string name);
    // Rotation code: 0 right, 1 left, 2 180 degrees, 3 mirror, 4 upside down.
    void pushCanvasRotate(int32_t rotateOp, std::string name);
    // The material entries record the layer's current material: its index, its placement by
    // type and its colour (and a copy of the picture where they need it).
    void pushMaterialAdded(CMangaLayer& layer, int32_t index, const CImageTile<CImage32>& image, std::string name);
    void pushMaterialDeleted(CMangaLayer& layer, int32_t index, std::string name);
    void pushMaterialChange(CMangaLayer& layer, int32_t index, std::string name);
    void pushMaterialOrder(int32_t index, int32_t oldIndex, int32_t newIndex, std::string name);
    // Nothing is recorded unless the current material is a picture.
    void pushMaterialImage(CMangaLayer& layer, int32_t index, std::string name);
    // The pushes between a begin and its end are undone and redone as one step.
    void pushGroupBegin(std::string name);
    void pushGroupEnd(std::string name);

    // Applies one step: direction 0 undo, 1 redo (any other value only clears the stroke
    // buffers). target is passed on to the view's update. kind receives -1, then the kind of the
    // record applied (of the last one for a group). Returns the main window's refresh flags, 0
    // when there was nothing to do.
    RefreshFlags execute(int32_t direction, TPaintContext* target, CMangaDocument& document, CMangaViewRefresh& view,
                         int32_t* kind);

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

    // Whether a record of the kind changes the document only where the view is told by
    // rectangle: layer regions (4, 5, 6), whose edits and restores report their rectangle, and
    // the selection (7), which the composite does not show.
    static constexpr bool changesFollowedByRectangle(UndoKind kind)
    {
        return kind >= UndoKind::region32 && kind <= UndoKind::selection;
    }
    // Whether the newest recorded change is of such a kind (false with nothing recorded).
    bool newestChangeFollowedByRectangle() const
    {
        return undoCount > 0 && changesFollowedByRectangle(entries[wrap(head - 1)].kind);
    }
    uint64_t getChangeCounter() const { return changeCounter; }
    int32_t getModificationLevel() const { return modificationLevel; }
    int32_t getHead() const { return head; }
    int32_t getUndoCount() const { return undoCount; }
    int32_t getRedoDepth() const { return redoDepth; }
    const TMangaUndoEntry& entryAt(int32_t slot) const { return entries[wrap(slot)]; }
    const TMangaUndoEntry& redoImageAt(int32_t slot) const { return redoImages[wrap(slot)]; }

    int32_t tileStoreMethod;
    uint64_t memoryBudget;
    // Takes a timelapse frame after every push, undo and redo; not owned, may be null.
    CMangaDocument* timelapseDocument = nullptr;

private:
    static int32_t wrap(int32_t slot) { return ((slot % slotCount) + slotCount) % slotCount; }
    // Forgets the undone entries, all but the oldest keep of them: the next push starts from the
    // current state.
    void discardUndone(int32_t keep);
    // Drops the oldest kept entries through the first group end.
    void dropBrokenGroup();
    uint64_t slotSize(int32_t slot) const;
    // Bytes of every kept slot, entries and redo images.
    uint64_t heldBytes() const;
    // Packs the shared layer snapshots of every kept slot but the newest entry, whose command may
    // not have run yet; true when any was packed.
    bool packSharedSteps();
    void dropSlot(int32_t slot);
    // Takes back the newest entry, whose slot is given, with its change counted as undone.
    void takeBackNewest(int32_t slot);
    // The trim's two phases; each returns or takes the bytes still counted.
    uint64_t dropOldestSteps(uint64_t total);
    void dropFarthestRedoSteps(uint64_t total);
    // Fills the redo image of an entry about to be undone; false when a copy could not be made.
    bool captureRedoImage(const TMangaUndoEntry& entry, TMangaUndoEntry& redo, CMangaDocument& document);
    template <class TileImage>
    void pushRegion(UndoKind kind, const CImageTile<TileImage>& image, const TRect& rect, int32_t layerIndex,
                    std::string name);
    // The next slot, named and of the kind: how every push begins.
    TMangaUndoEntry& beginPush(UndoKind kind, std::string name);
    // Commits the slot, or abandons it when its copies are not whole.
    void finishPush(bool whole);
    // Applies a record in the direction; the refresh flags.
    RefreshFlags applyRecord(TMangaUndoEntry& record, bool undoing, TPaintContext* target, CMangaDocument& document,
                             CMangaViewRefresh& view, int32_t* kind);
    // A group marker: the whole group undone (end marker) or redone (begin marker).
    RefreshFlags applyGroup(UndoKind marker, bool undoing, TPaintContext* target, CMangaDocument& document,
                            CMangaViewRefresh& view, int32_t* kind);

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
