#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/document/manga_animation.h"
#include "engine/document/manga_document_base.h"
#include "engine/document/manga_layer_list.h"
#include "engine/document/manga_list.h"
#include "engine/document/manga_selection.h"

namespace tolv {

// One page of the engine. The engine creates every document bound to its shared snap state and settings,
// which the document only points to: they outlive every document. The page attributes and work images
// live in the base part; the layer stack and the rest of the page content join this class as those parts
// are added.
class CMangaDocument : public CMangaDocumentBase {
public:
    CMangaDocument(CMangaSnap* snap, TMangaSettings* engineSettings);
    CMangaDocument(const CMangaDocument&) = delete;
    CMangaDocument& operator=(const CMangaDocument&) = delete;
    ~CMangaDocument();

    // Bottom first; its current element is the active layer.
    CMangaLayerList layers;

    // Selections, folder structure and animation frames.
    static constexpr int32_t maxSelections = 16;
    // A new empty selection of this document, made current; null when there are 16 already.
    CMangaSelection* addSelection();
    // Index of the layer with the id; -1 when there is none.
    int32_t indexOfLayerId(int32_t id) const;
    // Index of the layer's top-level ancestor (the layer itself at the top level); -1 for an
    // index without a layer or a folder chain that is broken or loops.
    int32_t topLevelIndex(int32_t layerIndex) const;
    // Active layer and before-edit copies. The copies hold the active layer's image (of its
    // depth) and the current selection mask as they were before the edit under way: undo takes
    // the old tiles from them and a cancelled stroke is copied back from them.
    // The index is clamped into the list (-1 without layers); the layer becomes the only one
    // selected, then onActiveLayerChanged runs.
    void setActiveLayer(int32_t index);
    // The same, except that a layer already in the multi-selection keeps the selection.
    void setActiveLayerKeepSelection(int32_t index);
    // The first layer with the id; nothing when no layer has it.
    void setActiveLayerById(int32_t id);
    // Undo and redo put layer objects back with it; the slot's old object is not deleted.
    void setLayerAt(int32_t index, CMangaLayer* layer);
    // The follow-up of every change of the active layer: fresh copies of the layer and the
    // selection, stroke buffers sized, the previously active layer's derived images brought up
    // to date, and the animation's current frame and onion skins.
    void onActiveLayerChanged(int32_t index, CMangaLayer* previous);
    // Copy of the active layer's image; false when the layer-sized stroke images cannot be sized.
    bool snapshotActiveLayer();
    // Refreshes the copy in the tiles under the rectangle (after a committed change).
    void snapshotActiveLayerRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void snapshotSelection();
    void snapshotSelectionRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // Copy the rectangle, or everything, back from the copies.
    void restoreActiveLayerRect(const TRect& rect);
    void restoreActiveLayer();
    void restoreSelectionRect(const TRect& rect);
    // The current selection mask; null when there is none.
    CMangaSelection* activeSelectionMask() const { return selections.at(selections.currentIndex()); }

    // Deleting layers and list maintenance.
    // Deletes one layer, or a folder with everything inside it, and re-selects the active layer.
    void deleteLayer(int32_t index);
    // Deletes the multi-selection with the contents of selected folders; refused when it covers
    // every layer. Layers whose folder went with it move to the top level.
    void deleteSelectedLayers();
    // Ids 1..n in list order; parents follow their folder, an id that was not unique or named
    // no layer becomes the top level. For documents being read, before anything holds an id.
    void renumberLayerIds();
    // Appends every layer whose folders are all open, with its index; returns the layer count.
    int32_t getListedLayers(std::vector<CMangaLayer*>& listed, std::vector<int32_t>& indices) const;
    // Links the layer with the active layer's link group, or unlinks it; groups left with one
    // member are dissolved.
    void toggleLayerLink(int32_t index);
    // 32 when a shown layer needs colour, else 8.
    int32_t getExportDepth() const;
    // Appends the fonts of the text objects of vector layers that the list lacks; returns the
    // layer count.
    int32_t collectFontNames(std::vector<std::u16string>& names) const;
    CMangaVector* getVectorObject(int32_t layerIndex, int32_t objectIndex) const;
    // The active 32-bit layer's pixel at a canvas point (0 outside its image; a transparent
    // value reads as opaque white). is32 is 0 and the result 0 for every other kind.
    uint32_t pickActiveLayerColor(int32_t x, int32_t y, uint8_t& is32, uint32_t* raw = nullptr) const;
    int32_t refreshAllThumbnails();
    int32_t rebuildAllPyramids();
    CMangaSelection* getSelection(int32_t index) const { return selections.at(index); }
    void deleteAllSelections() { selections.clear(); }
    // A new empty selection made current but bound to no document; null when 16 exist.
    CMangaSelection* addSelectionUnbound(int32_t& index);
    CMangaList<CMangaSelection> selections {maxSelections};
    CMangaAnimation animation {this};
};

} // namespace tolv
