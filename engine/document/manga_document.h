#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/manga_list.h"
#include "engine/base/progress.h"
#include "engine/colour/color_management.h"
#include "engine/composite/export_bands.h"
#include "engine/composite/page_composite_cache.h"
#include "engine/document/document_renderer.h"
#include "engine/document/export_options.h"
#include "engine/document/layer_pixels.h"
#include "engine/document/manga_animation.h"
#include "engine/document/manga_document_base.h"
#include "engine/document/manga_layer_list.h"
#include "engine/document/manga_overlay_list.h"
#include "engine/geometry/rect.h"
#include "engine/image/image1.h"
#include "engine/image/image32.h"
#include "engine/image/image8.h"
#include "engine/page/snap_ruler.h"
#include "engine/page/timelapse_queue.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/selection/manga_selection.h"
#include "engine/tile/image_tile.h"
#include "engine/tile/tile_valid_bits.h"

namespace tolv {

class CMangaLayer;
class CMangaVector;
class CMangaVectorList;
struct TLayerStack;

// One page of the engine. The engine creates every document bound to its shared snap state and settings,
// which the document only points to: they outlive every document. The page attributes and work images
// live in the base part; this class adds the layer stack, the selection masks, the composite caches and
// the rest of the page content, and owns all of it.
//
// A new document has no layers, no selection mask and unsized caches. Every allocation it makes is
// tested: a document whose tables could not be allocated reports it through isValid() and refuses every
// operation that would need them, and a canvas size that cannot be allocated leaves the old size in place.
class CMangaDocument final : public CMangaDocumentBase, public CPageCompositeCache {
public:
    static constexpr int32_t maxLayers = 1024;
    static constexpr int32_t maxSelections = 16;
    // Largest canvas side; setCanvasSize keeps both sides within 1..maxCanvasSide.
    static constexpr int32_t maxCanvasSide = 32760;

    CMangaDocument(CMangaSnap* snap, TMangaSettings* engineSettings);
    CMangaDocument(const CMangaDocument&) = delete;
    CMangaDocument& operator=(const CMangaDocument&) = delete;
    ~CMangaDocument();

    // Whether the document got every table it needs: at construction the layer and flag tables, the
    // selection table and the composite's reduced levels, and at the last canvas sizing every canvas
    // image. A document whose construction failed holds no layer or mask and refuses to size its
    // canvas; its owner drops it. One whose canvas images could neither take a new size nor go back to
    // the old one becomes valid again with the next canvas sizing that succeeds.
    bool isValid() const { return hasTables() && canvasReady_; }

    // Layer identity and lookup.
    // The layer in the slot; null for an index outside the list.
    CMangaLayer* getLayer(int32_t index) const { return layers.at(index); }
    // The lowest layer with the id; null for -1 or when none has it.
    CMangaLayer* findLayerById(int32_t id) const;
    // Index of the lowest layer with the id (-1 included); -1 when there is none.
    int32_t indexOfLayerId(int32_t id) const;
    // The largest layer id, at least 0.
    int32_t getMaxLayerId() const;
    // The id a new layer takes: one past the largest, so at least 1.
    int32_t nextLayerId() const { return getMaxLayerId() + 1; }
    // Index of the folder holding the layer; -1 at the top level or when its folder is missing.
    int32_t getParentIndex(int32_t index) const;
    // Index of the layer's top-level ancestor (the layer itself at the top level); -1 for an index without
    // a layer or a folder chain that is broken or loops.
    int32_t topLevelIndex(int32_t layerIndex) const;
    // The active layer's index; -1 while there are no layers.
    int32_t getActiveIndex() const { return layers.currentIndex(); }
    CMangaLayer* getActiveLayer() const { return layers.at(layers.currentIndex()); }
    // Whether the active layer's current placed material can move one place up or down its list;
    // false without an active layer or materials.
    bool canMoveMaterialUp() const;
    bool canMoveMaterialDown() const;

    // Pending update area, in canvas pixels. The view's owner reads and clears it when it repaints.
    void addDirtyRect(int32_t x, int32_t y, int32_t w, int32_t h) { dirtyRect.unite(TRect(x, y, w, h)); }
    void addDirtyAll() { addDirtyRect(0, 0, width, height); }
    TRect& getDirtyRect() { return dirtyRect; }

    // Marks the document and its active layer changed.
    void setModified();
    void setModifiedFlag() { modified = 1; }
    // After a save: the next save may reuse the stored data of every layer unchanged since.
    void clearLayersModified();

    // Sizes every canvas-sized image and cache to the canvas (each side kept within 1..maxCanvasSide),
    // all emptied; layers and selection masks are left to the caller. False when something could not be
    // allocated: the document then keeps its old size and row tables, and its images go back to the old
    // size; when even that fails, isValid() turns false.
    bool setCanvasSize(int32_t w, int32_t h);

    // Selection masks. A new empty mask in the next slot, made current and bound to this document;
    // index receives its slot. Null, index unchanged, when there are 16 already or the document lacks
    // its tables.
    CMangaSelection* addSelection(int32_t& index);
    CMangaSelection* addSelection()
    {
        int32_t index = -1;
        return addSelection(index);
    }

    // Whole-document copies. copyStructureFrom gives this document other's page part and canvas size and
    // as many empty default layers (the last one active) and empty selection masks (the last one current)
    // as other has; copyFrom then copies every layer, mask and overlay and takes other's active layer.
    // False when something could not be allocated; what was made up to there is kept.
    // With shared pixels the layers hold other's tiles (for an other about to be dropped).
    bool copyStructureFrom(const CMangaDocument& other);
    bool copyFrom(const CMangaDocument& other, ELayerPixels pixels = ELayerPixels::copied);
    // A snapshot of other for writing it elsewhere (another thread may save it while other is
    // painted on): its page part, cloud identity, snap rulers, colour profiles, animation state
    // and every layer through CMangaLayer::shareFrom; selection masks stay empty and overlays are
    // left out. False as copyStructureFrom fails.
    bool shareFrom(const CMangaDocument& other);

    // Folder tree, inherited state and clipping groups, all derived from the layers' ids and parent
    // ids. A parent id that names no layer (a missing folder) ends every walk up the tree. An index
    // outside the list gives false, -1, 0 or an empty list.
    // Whether the folder id occurs on the layer's parent chain; -1 answers true for every layer whose
    // chain reaches the top level.
    bool isInsideFolder(int32_t index, int32_t folderId) const;
    bool isInFolderChain(int32_t index, int32_t folderId) const { return isInsideFolder(index, folderId); }
    // Ascending indices of every layer inside the folder at any depth; empty for a layer that is no
    // folder.
    std::vector<int32_t> getFolderContents(int32_t index) const;
    // A folder's run: first its lowest content, last the folder itself. False for a layer that is no
    // folder (first and last untouched) or an empty folder (first -1, last untouched).
    bool getFolderRange(int32_t index, int32_t& first, int32_t& last) const;
    // Every flagged layer and every layer inside a flagged folder, ascending, each once.
    std::vector<int32_t> getSelectedLayerIndices() const;
    // Number of folders up the chain.
    int32_t getLayerDepth(int32_t index) const;
    int32_t getLayerDepthAndClip(int32_t index, bool& clipped) const;
    // The layers the layer panel shows as rows: every layer whose folders up the chain are all
    // open, bottom first, as parallel lists of layers and indices (appended); returns the number of
    // layers.
    int32_t listShownLayers(std::vector<CMangaLayer*>& shown, std::vector<int32_t>& indices) const;
    // The layer's own flag and every folder's up its chain. A missing folder hides a layer; for the
    // other questions it ends the walk with the answer so far.
    bool isLayerShown(int32_t index) const;
    bool isLayerLocked(int32_t index) const;
    bool isDraftInTree(int32_t index) const;
    bool isInLinkGroup(int32_t index, int32_t group) const;
    bool areAncestorsOpen(int32_t index) const;
    // Index of the nearest folder up the chain that is not pass-through; -1 when there is none. Each
    // pass-through folder passed on the way scales opacity by its alpha and, when hidden, clears
    // visible.
    int32_t findBlendingParent(int32_t index, bool& visible, int32_t& opacity) const;
    // Whether the next layer above in the same folder belongs to a clipping group resting on this one.
    bool hasClippingAbove(int32_t index) const;
    // The base of a clipping or masking layer: the nearest layer at or below it in the same folder
    // that is neither. -1 with found true for a layer that needs none, -1 with found false when none
    // exists.
    int32_t getClipBaseIndex(int32_t index, bool& found) const;
    // The group's base when the layer is the topmost member of its clipping group (members above that
    // are pass-through folders do not count); -1 otherwise.
    int32_t getClipGroupBase(const CMangaLayer* layer, int32_t index) const;
    // The clip cache of the job slot of the nearest layer at or below index, in the same folder, that
    // can be a clip base; rect receives its rectangle. Null when there is none.
    CImage32* getClipBaseCache(int32_t index, TRect& rect, int32_t slot);
    // The union of the pixel bounds (tight, or whole tiles) of the shown, unlocked pixel layers in the
    // active folder's run, on the canvas; the null rectangle when the active layer is no folder with
    // contents.
    TRect getFolderContentBounds(TRect& rect, bool tight) const;

    // What may be done to a layer.
    bool canEditLayer(int32_t index) const;
    bool isActivePaintable() const;
    bool isActivePixelEditable() const;
    bool canToggleClipping(int32_t activeIndex) const;
    bool canClipOrMask(bool flag) const;
    bool canMergeDown() const;
    bool canMergeFolder() const;
    // The layer panel's "include as selection": the same rule as moving the active content, at
    // most one layer selected and pixels (or a folder's pixels) to take.
    bool canSelectFromLayer() const { return canMoveActiveContent(); }
    // A folder or vector layer active and room for the layer it becomes.
    bool canRasterizeActive() const;
    bool canLowerActive() const;
    bool canRaiseActive() const;
    bool canLinkLayer(int32_t index) const;
    bool hasMovableContent(const CMangaLayer* layer) const;
    bool canMoveActiveContent() const;
    bool canTransformActive() const;
    bool canLowerMaterial() const;
    bool canRaiseMaterial() const;
    // Whether the layer list may move the dragged layer (or the multi-selection) to the drop position
    // target, where it ends up directly below the layer standing there (the layer count: the top).
    // noOp stays set for a drop that would change nothing or that would put a folder inside itself;
    // it is cleared for an allowed move and for the place directly above the source, where only a
    // drop into the folder standing there moves the layer.
    bool canMoveLayer(int32_t target, int32_t source, bool& noOp) const;

    // Whole-document questions.
    bool anyLayerClipping() const;
    bool anyMaskingLayer() const;
    bool anyVectorLayer() const;
    bool anyHalftoneLayer() const;
    // A 1-bit or 8-bit layer shown in a colour other than black or white.
    bool anyColouredMonoLayer() const;
    int32_t countNonFolderLayers() const;
    // Comic-frame objects of all vector layers.
    int32_t countComicObjects() const;

    // Merged pixels, composite caches, previews and timelapse frames.
    // The page as the viewer sees it, read a row or a pixel at a time without compositing the
    // whole document: the rows and tiles made are kept until freeCompositeCache, which every
    // reading operation calls before it starts (the caches do not follow later edits).
    // Row y composited over all layers on transparency (8-bit layers as grey), from the row
    // cache, which is filled 64 rows at a time. withSelection pushes every byte of the pixels
    // under the current selection mask away from mid-grey; without a mask the answer is null and
    // nothing is cached. Null for y outside the canvas. A row that cannot be cached comes back in
    // rowFallback, which the next such row overwrites. The cache does not remember the mode: a
    // caller that mixes both frees it first.
    const uint32_t* getCompositeRow(int32_t y, bool withSelection);
    // The merged pixel from its tile of sampleComposite; 0 outside the canvas.
    uint32_t getCompositePixel(int32_t x, int32_t y);
    // Frees every cached row (the table stays) and every merged tile.
    void freeCompositeCache();
    // The 4-connected region around (x, y) of the composite rows matching the seed pixel within
    // the tolerance (colorDiffers32, pixels as read), stored into a canvas-sized mask as mark;
    // only the bands the region reaches are composited. markSelection reads the rows with the
    // selection marked into them. A positive area limit stops the fill once the bounding
    // rectangle of the marked spans covers that many pixels. False when the seed lies outside,
    // its row cannot be had, or the area limit stopped the fill (the spans found stay marked).
    // The caches stay for the caller to free; floodFill frees them in every case.
    bool floodFillComposite(CImageTile<CImage8>& mask, int32_t x, int32_t y, uint8_t mark, int32_t tolerance,
                            bool markSelection, const TRect* limit, int64_t areaLimit);
    bool floodFill(CImageTile<CImage8>& mask, int32_t x, int32_t y, uint8_t mark, int32_t tolerance, bool markSelection,
                   const TRect* limit, int64_t areaLimit);
    // The merged tile of sampleComposite, composited on white when absent; null outside the grid
    // or when the tile cannot be allocated.
    CImage32* getMergedTile(int32_t col, int32_t row);
    // A quick merged pixel without folders, clipping, masks or the compositor: the shown 1-, 8-
    // and 32-bit layers of the current frame blended by their modes onto the background
    // (transparency on a checkered one), then over white, so always opaque.
    uint32_t getMergedPixel(int32_t x, int32_t y) const;
    // image becomes w x h, pixel (j, i) the merged pixel at source (x + j sw / w, y + i sh / h).
    void sampleMergedScaled(const TRect& source, int32_t w, int32_t h, CImage32& image) const;
    // One pixel through the compositor: on the page background (transparency on a checkered
    // one), over opaque white with layer colours reduced to black or white, and over white with
    // the chosen colours and drafts, its raw pixel stored through raw when given. 0 for x
    // outside the canvas.
    uint32_t getMergedPixelAt(int32_t x, int32_t y);
    uint32_t getMergedPixelMono(int32_t x, int32_t y);
    uint32_t getMergedPixelOverWhite(int32_t x, int32_t y, bool blackColours, bool skipDrafts, uint32_t* raw);
    // The indices of the shown layers with something at the canvas point, top first: their
    // pixels, their placed materials, and for a clipping layer only where its visible base has
    // content too. False when none (or the point is outside the canvas).
    bool findLayersAtPoint(int32_t x, int32_t y, bool skipDrafts, std::vector<int32_t>& found) const;
    // Opaque black for a colour of luminance below 128, else opaque white.
    static uint32_t contrastColour(uint32_t colour);
    // The record compositing reads (engine/composite/layer_stack.h): the canvas, its background
    // and the layers with their folder structure, attributes and images as views of the layers'
    // own data, so that it costs a table, not pixels. It holds while the layer list stays as it is.
    TLayerStack layerStack() const;
    // The tiled composite cache (its CPageCompositeCache part): one valid bit per tile of
    // composite. It is only kept while compositeCacheOn is set, which nothing sets today.
    void renderCompositeTile(int32_t col, int32_t row);
    // Renders the first invalid tile in row-major order; true (done, percent 100) when there is
    // none or the cache is off, else false with the share of tiles before it in percent.
    bool renderNextCompositeTile(int32_t& percent);
    bool isCompositeCacheComplete() const;
    // Clears the valid bits of the tiles under the rectangle (only while the cache is on). The
    // rectangle also joins compositeChangedRect, whatever the cache.
    void invalidateCompositeRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // Clears every valid bit and counts a change of the whole composite in compositeSerial.
    void invalidateComposite();
    // Sizes the view image to w x h and the reduced preview to the canvas times the smallest
    // power of two from 1/32 to 1 not below w / canvas width; vector layers' previews follow.
    void setPreviewSize(int32_t w, int32_t h);
    // The preview reduction for a view w pixels wide.
    double previewScaleFor(int32_t w) const;
    // The undo manager calls this with true after every push, undo and redo: while recording, a
    // flattened frame of the page fitted into 640 x 640 joins the timelapse queue. False when
    // no frame was queued.
    bool captureTimelapseFrame(bool flag);
    // The canvas window's timer writes one frame per tick (see CTimelapseQueue::writeOldest).
    bool writeOldestTimelapseFrame(std::u16string path) { return timelapseFrames.writeOldest(std::move(path)); }
    // Bytes held by the document for the undo manager's budget: previews, work images,
    // before-edit copies, caches, layers and selection masks.
    int64_t memoryUsage() const;

    void setArtworkType(const std::string& type) { artworkType = type; }

    // Accessors.
    CMangaAnimation& getAnimation() { return animation; }
    CMangaOverlayList& getOverlays() { return overlays; }
    CMangaDocumentRenderer& getRenderer() { return renderer; }
    CColorManagement& getColorManagement() { return colorManagement; }
    bool isTimelapseRecording() const { return timelapseRecording != 0; }
    void setTimelapseRecording(bool recording) { timelapseRecording = recording ? 1 : 0; }
    int32_t getTimelapseFrameCount() const { return timelapseFrames.size(); }
    // The object list of the active layer when it is a vector layer; null otherwise.
    CMangaVectorList* getActiveVectorList() const;
    int32_t getCompositeTilesX() const { return composite.tilesX(); }
    int32_t getCompositeTilesY() const { return composite.tilesY(); }
    CImageTile<CImage32>& getUndoImage32() { return layerCopy32; }
    CImageTile<CImage8>& getUndoImage8() { return layerCopy8; }
    CImageTile<CImage1>& getUndoImage1() { return layerCopy1; }
    CImageTile<CImage8>& getUndoSelection() { return selectionCopy; }
    void setBusy(bool value) { busy = value ? 1 : 0; }
    bool isBusy() const { return busy != 0; }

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

    // Adding and duplicating layers. A new layer takes the next free id and the name of its
    // kind followed by id + 1, is sized to the canvas and becomes the active layer. With place
    // on it goes where the user works: above an ordinary layer into that layer's folder, at the
    // top of an open folder's contents, above a closed folder beside it; with place off (file
    // readers) directly above the active layer at the top level. Null at 1024 layers.
    CMangaLayer* addLayer1(int32_t& index, bool place);
    // Sub-type 0 an ordinary 8-bit layer, 1 a mask, 2 a stencil.
    CMangaLayer* addLayer8(int32_t& index, bool place, int32_t subType);
    // below puts the layer at the active layer's index, under it.
    CMangaLayer* addLayer32(int32_t& index, bool place, bool below);
    CMangaLayer* addFolder(int32_t& index, bool place);
    CMangaLayer* addTextLayer(int32_t& index, bool place);
    CMangaLayer* addVectorLayer(int32_t& index, bool place);
    // A 1-bit layer "BG" at the bottom with every pixel set, shown in the colour; it becomes the
    // list's active index without the activation follow-up.
    CMangaLayer* addBackgroundLayer(uint32_t colour);
    // The set-up shared by the 1-, 8- and 32-bit layers (depth 1, 8, 32 or 64), ending with the
    // layer made active at index and put into the folder parent (null: top level).
    void initNewLayer(int32_t depth, int32_t subType, CMangaLayer* parent, CMangaLayer* layer, int32_t index);
    // The folder a new layer goes into (null: the top level). The flags are only ever set:
    // inFolder when the layer goes into a folder, atActive when it goes at the active index.
    CMangaLayer* getInsertParent(uint8_t& inFolder, uint8_t& atActive, bool newIsFolder, bool place) const;
    // Opens every folder up the layer's chain.
    void openAncestorFolders(int32_t index);
    // A copy of source (identity, attributes, pixels, levels, materials) at index + 1; no new id.
    CMangaLayer* insertLayerCopy(int32_t index, CMangaLayer* source);
    // Duplicates the active layer (returned, index receives its position) or the active folder
    // with its contents, as a block above it with shifted ids (null, index untouched).
    CMangaLayer* duplicateLayer(int32_t& index);
    // Duplicates the multi-selection with the contents of selected folders as one block above
    // the topmost selected layer, in its folder, with the links among the copies kept.
    void duplicateSelectedLayers();
    // A new empty object at position in a vector layer's list; null for other layers.
    CMangaVector* addVectorObject(CMangaLayer* layer, int32_t position);
    // After a caller resized a layer's image: stroke buffers to the canvas, levels to the image.
    void resetLayerLevels(CMangaLayer* layer);
    bool canAddLayer() const { return layers.count() != maxLayers; }
    bool canDuplicateLayers() const;
    bool canDeleteLayers() const;
    // The active layer is no folder or an empty one.
    bool isActiveLayerLeaf() const;

    // Merging layers. mergeDown draws the layer at index into the one below it, as the two would
    // composite, removes it and makes the lower layer active; the lower layer keeps its kind,
    // name, mode, opacity and flags. Nothing happens when either layer is missing; pairs that
    // canMergeDown refuses leave the lower layer as it was but still lose the upper one.
    void mergeDown(int32_t index);
    void mergeDownActive() { mergeDown(getActiveIndex()); }
    // The active folder with its contents becomes one 32-bit layer in its place, with its name,
    // mode (a pass-through folder gives a normal layer), parent and clipping or masking.
    // Nothing for another kind or when no layer can be added.
    void mergeFolder();

    // Whole-canvas geometry. Each runs with the busy flag set, takes every layer, selection mask
    // and ruler guide along, and re-selects the active layer. The new size is held to
    // 1..maxCanvasSide; false, with nothing changed, when the canvas images cannot take it.
    // Scales the whole page to the size (as held to the limits).
    bool resizeImage(int32_t w, int32_t h, ProgressCallback progress);
    // The canvas becomes w x h with the old content placed at the anchor: 0..8, row by row from
    // the top-left (0) over the centre (4) to the bottom-right (8); others count as 0.
    bool resizeCanvas(int32_t w, int32_t h, int32_t anchor, bool trim, ProgressCallback progress);
    // The origin of a w x h canvas at the anchor, in pixels of the current one.
    void anchorOffset(int32_t w, int32_t h, int32_t anchor, int32_t& x, int32_t& y) const;
    // The canvas becomes the rectangle of the current one (it may reach beyond it). With trim,
    // pixel layers are cut to the new canvas; without, they keep their pixels and only move.
    bool resizeCanvasTo(const TRect& rect, bool trim, ProgressCallback progress);
    // Codes: 0 turn right, 1 turn left, 2 mirror, 3 upside down, 4 half turn. Pixel and vector
    // layers and the selection masks turn with the canvas, a single-page comic guide swaps its
    // sides on a quarter turn; text, 64-bit layers and ruler guides stay. False for another code.
    bool rotateCanvas(int32_t code, ProgressCallback progress);

    // Flattened export one band at a time. The options' mode must be resolved (resolveRect):
    // 3 the whole document, 4 and 5 a rectangle that crops or extends it, 6 and 7 a sheet with
    // crop marks; any other mode gives -1 before anything is delivered. The document is
    // composited 128 rows at a time; each band of the export rectangle, top to bottom, goes to
    // the callback, whose non-zero answer stops the export and becomes the result. 0 when every
    // band was delivered, -1 when a band and -2 when the composite buffer cannot be allocated.
    // Margins show no ink in 1- and 8-bit bands and the options' background in 32-bit ones.
    using ExportBand1 = tolv::ExportBand1;
    using ExportBand8 = tolv::ExportBand8;
    using ExportBand32 = tolv::ExportBand32;
    int32_t renderExportBands1(const TExportOptions& options, ExportBand1 callback, void* user);
    int32_t renderExportBands8(const TExportOptions& options, ExportBand8 callback, void* user);
    int32_t renderExportBands32(const TExportOptions& options, ExportBand32 callback, void* user);
    // Whether a stack pays for the export's parallel windows (export_bands.h, where the bound and
    // its measurements are).
    static constexpr int32_t exportParallelMinLayers = tolv::exportParallelMinLayers;
    static constexpr int64_t exportParallelMinLayerPixels = tolv::exportParallelMinLayerPixels;
    static bool exportBandsPayInParallel(int32_t visibleLayers, int64_t pagePixels);
    bool exportsBandsInParallel() const;
    // Every visible layer flattened with the options into one layer: without mergeToLayer the
    // document becomes that single image; with it the image becomes a new bottom layer and every
    // shown layer that is no folder, no draft and (with excludeText) no text layer goes, as do
    // the folders left empty. Nothing when a layer is to be added to a full list. Undo is the
    // caller's.
    void mergeAllLayers(const TExportOptions& options);

    // Reset and whole-document maintenance.
    // The canvas sized to w x h with no layer and one empty selection mask of the canvas size.
    // False, with nothing changed, when the canvas images cannot take the size.
    bool clearToEmpty(int32_t w, int32_t h);
    // clearToEmpty and one active empty layer of the kind (0 1-bit, 1 8-bit, 2 32-bit) and the
    // canvas size, named "Layer" and 1 in the current language. The page part (name, resolution,
    // background, guides) and the dirty rectangle are kept.
    bool reset(int32_t w, int32_t h, int32_t kind);
    // The comic page (both pages and the spine of a spread, plus the bleed on every side) in
    // pixels at the document resolution, unrounded.
    double comicPageWidthPx() const;
    double comicPageHeightPx() const;
    // The canvas resized around the anchor (as resizeCanvas) to the comic page rounded up to
    // whole pixels, the pixel layers cut to it. False while the guide is hidden or when the
    // canvas cannot take the size.
    bool fitCanvasToComicGuide(int32_t anchor, ProgressCallback progress);
    // The guide is shown and the canvas is within one pixel of the page on both axes.
    bool isCanvasFitToComicGuide() const;
    // Halftone screens of 8-bit layers rebuilt for the current resolution; returns the layer count.
    int32_t rebuildResolutionDependent();
    // Some 1-, 8- or 32-bit layer lies off the origin or differs from the canvas in size.
    bool anyLayerNotCanvasAligned() const;
    // The undo mark of every object of every vector layer cleared.
    void clearVectorObjectFlags();
    // Every layer's reduced display levels emptied; the layer images stay.
    void freeAllPyramidLevels();

    // A document made of one image: reset to the image's size with one layer of its depth
    // holding a copy (tiled sources keep their tile grid and fills; plain ones are pasted, so
    // all-zero rows allocate no tiles). The layer is active and its before-edit copy taken.
    // False only when the reset fails.
    bool initFromImage32(const CImageTile<CImage32>& image);
    // The same for a tiled picture read only to become the document: the layer takes its tiles over
    // instead of copying them, and the picture is left empty whatever the result.
    bool initFromImage32Taking(CImageTile<CImage32>& image);
    bool initFromImage8(const CImageTile<CImage8>& image);
    bool initFromImage1(const CImageTile<CImage1>& image);
    bool initFromImage(const CImage32& image);
    // The same for a picture read only to become the document (a file opened): its rows are handed
    // back to the system a band at a time as they go into the layer, so that the picture and the layer
    // never both hold it, and it is left 1 x 1 whatever the result.
    bool initFromImageReleasing(CImage32& image);
    bool initFromPlainImage8(const CImage8& image);
    bool initFromPlainImage1(const CImage1& image);

    // Layer kind conversions, pixel by pixel and in place. Nothing for a layer already of the
    // kind; a source kind without pixels to convert only changes its kind. Dark or inked pixels
    // become set bits and ink values, ink becomes the layer's colour. colourToGrey makes a 1-bit
    // layer's colour the ink of its 8-bit values and the colour black. Progress per target row;
    // the answer of the callback is not asked.
    void convertLayerTo1(CMangaLayer* layer, ProgressCallback progress);
    void convertLayerTo8(CMangaLayer* layer, bool colourToGrey, ProgressCallback progress);
    void convertLayerTo32(CMangaLayer* layer, ProgressCallback progress);
    void convertAllLayersTo32();
    // Halftones dropped and 1-bit and vector layers raised to 8 and 32 bits.
    void simplifyLayerKinds();
    // An active 8-bit layer's halftone dots become its pixels (0 or 255).
    void applyHalftoneToActive();
    // An active 32-bit layer's ink becomes the colour at an alpha of its darkness, or every
    // pixel is laid over opaque white. Progress per row of tiles.
    void luminanceToAlphaActive(uint32_t colour, ProgressCallback progress);
    void flattenActiveOntoWhite(ProgressCallback progress);

    // Set while a whole-layer operation runs; the view then skips its full update path.
    uint8_t busy = 0;
    // Bottom first; its current element is the active layer.
    CMangaLayerList layers{maxLayers};
    // The selection masks; the current one is the active selection.
    CMangaList<CMangaSelection> selections{maxSelections};
    TRect dirtyRect;
    // The layer panel's scroll position in logical pixels, kept while another canvas is shown.
    int32_t layerListScroll = 0;
    // Merged tiles made on demand for reading single composited pixels.
    CImageTile<CImage32> sampleComposite;
    // Composited canvas rows made on demand: rowCacheCount (the canvas height) entries of malloc'd
    // rows of the canvas width, null until made; rowFallback, of the canvas width, stands in for a
    // row that cannot be composited.
    uint32_t** rowCache = nullptr;
    int32_t rowCacheCount = 0;
    uint32_t* rowFallback = nullptr;
    CMangaAnimation animation{this};
    CMangaDocumentRenderer renderer{this};
    CMangaOverlayList overlays{this};
    CColorManagement colorManagement;
    // Snap rulers, stored with the document.
    std::vector<TSnapRuler> snaps;
    // Captured timelapse frames waiting to be written, oldest first.
    CTimelapseQueue timelapseFrames;
    uint8_t timelapseRecording = 0;

private:
    bool hasTables() const;
    // Steps shared by the add members: placement and insertion, the new layer's document, size
    // and id, and its activation in its folder.
    CMangaLayer* insertNewLayer(int32_t& index, bool place, bool newIsFolder, bool below, CMangaLayer*& parent);
    void prepareNewLayer(CMangaLayer* layer);
    void finishNewLayer(CMangaLayer* layer, CMangaLayer* parent, int32_t index);

    // Frees every cached row and the row table.
    void freeRowCache();

    bool levelsReady_ = false;
    bool canvasReady_ = true;
};

} // namespace tolv
