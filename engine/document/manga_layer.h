#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/progress.h"
#include "engine/composite/layer_composite_cache.h"
#include "engine/composite/layer_stack.h"
#include "engine/document/layer_pixels.h"
#include "engine/geometry/int_point.h"
#include "engine/geometry/rect.h"
#include "engine/image/halftone_pattern.h"
#include "engine/image/image32.h"
#include "engine/image/image64.h"
#include "engine/image/image8.h"
#include "engine/material/manga_layer_materials.h"
#include "engine/page/layer_attributes.h"
#include "engine/pixel/layer_blend_mode.h"
#include "engine/pyramid/changed_tile_rects.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/text/text_style.h"
#include "engine/tile/image_tile.h"
#include "engine/vector/manga_vector_list.h"

namespace tolv {

class CMangaDocument;
struct TComicGuide;

// One layer of a page. Kinds: 0 1-bit, 1 8-bit, 2 32-bit, 3 64-bit, 4 vector and 3D, 5 text,
// 6 folder. Every layer holds the tiled image of every depth, only the one of its kind with
// content, and the data derived from it that the view and the compositor read instead of the
// pixels: display pyramids, thumbnails, the edge effect and per-job composite caches (its
// CLayerCompositeCache part, which compositing reaches through the layer-stack record). The
// document's layer list creates and deletes it; a new layer is an empty 32-bit layer of 1 x 1.
class CMangaLayer : public CLayerCompositeCache {
public:
    static constexpr int32_t kind1 = TStackLayer::kind1;
    static constexpr int32_t kind8 = TStackLayer::kind8;
    static constexpr int32_t kind32 = TStackLayer::kind32;
    static constexpr int32_t kind64 = TStackLayer::kind64;
    static constexpr int32_t kindVector = TStackLayer::kindVector;
    static constexpr int32_t kindText = TStackLayer::kindText;
    static constexpr int32_t kindFolder = TStackLayer::kindFolder;

    CMangaLayer();
    CMangaLayer(const CMangaLayer&) = delete;
    CMangaLayer& operator=(const CMangaLayer&) = delete;

    // Size: that of the kind's image for 1-, 8-, 32-bit and text layers, else the nominal size.
    int32_t getWidth() const;
    int32_t getHeight() const;

    bool isPixelKind() const { return kind == kind1 || kind == kind8 || kind == kind32; }
    bool hasImage32() const { return kind == kind32 || kind == kindText; }
    bool isVectorLayer() const { return kind == kindVector; }
    bool isFolder() const { return kind == kindFolder; }
    // A folder whose contents are composited as if they lay in its parent.
    bool isPassThroughFolder() const { return kind == kindFolder && attributes.mode == 0; }
    bool isClippingOrMasking() const { return attributes.clipping || attributes.masking; }
    // A clipping group can rest on it: a folder passing its contents through, or any layer that
    // is itself neither clipped nor a mask.
    bool isClipBase() const;
    bool hasEdgeEffect() const { return attributes.effect == 1 || attributes.effect == 2; }

    bool isFolderOpen() const { return folderOpen != 0; }
    void setFolderOpen(bool open) { folderOpen = open ? 1 : 0; }

    void setEdgeEffect(int32_t effect) { attributes.effect = effect; }
    // Kept within 1..10; returns what was stored.
    int32_t setEdgePx(int32_t px);
    // Kept within 0..255; returns what was stored.
    int32_t setEdgeAlpha(int32_t value);

    void setMoveOffset(double dx, double dy);
    void addMoveOffset(double dx, double dy);
    // The pending move. While the document's Shift latch constrains the move to one axis, the
    // axis with the smaller offset reads 0; on a tie both read as they are.
    double getMoveOffsetX() const;
    double getMoveOffsetY() const;

    // The identifier of a new vector object of this layer.
    int32_t nextVectorId() { return ++vectorCount; }
    int32_t getVectorCount() const { return vectorCount; }
    void setVectorCount(int32_t count) { vectorCount = count; }

    // What compositing reads of the layer (its entry of the document's layer-stack record) apart
    // from its place in the stack: kind, identity, attributes, images and caches, as views.
    TStackLayer stackLayer();

    // Where the layer's pixels land on the canvas with the pending move rounded to whole pixels;
    // a text layer's rendered text sits at its own offset beyond that.
    void getDrawOrigin(int64_t& x, int64_t& y) const;

    // The image starts on the canvas tile grid.
    bool isOffsetTileAligned() const;

    // The boundary mask for a fill that stops at lines, with the image placed at its offset and
    // (x, y) in document coordinates (engine/document/layer_boundary_mask.h); with a range of
    // tiles, only the mask's tiles inside it.
    void buildBoundaryMask(CImageTile<CImage8>& mask, int32_t x, int32_t y, int32_t tolerance,
                           const TRect* tiles = nullptr);

    // Marks a change of content or attributes: modified, stamped now, panel repaint pending.
    void setModified();
    bool isModified() const { return modified != 0; }
    void setModifiedFlag(bool value) { modified = value ? 1 : 0; }
    int64_t getModifiedTime() const { return modifiedTime; }
    // Whether the layer panel owes a repaint for this layer; asking clears it.
    bool takePanelRefresh();

    // Level 0..7 of the 32-bit pyramid, or of the edge pyramid while an edge effect is chosen;
    // null outside 0..7.
    CImageTile<CImage32>* getLevel32(int32_t level) const;

    // The compositor ops of the layer's blend mode: alpha-keeping for a clipped layer,
    // alpha-compositing for everything else.
    PasteOp getPasteOp() const { return alphaKeepingOpForMode(attributes.mode); }
    PasteOp getPasteOp2() const { return alphaCompositingOpForMode(attributes.mode); }

    void setName(const std::u16string& value) { attributes.name = value; }

    // Comic panel templates for the standard 18.0 x 27.0 cm inner frame: rectangle frames of
    // frameWidth pixels placed at the front of the material list, column by column, each column
    // from the top row down, then rendered once. Two columns for a single page, four for a
    // spread; four rows of 6.3 cm, or a 1.8 cm strip above four rows of 5.8 cm. Nothing happens
    // unless the guide is visible and its inner frame is that size.
    void drawComicGuides(const TComicGuide& guide, int32_t frameWidth, int32_t dpi);
    void drawComicGuides5(const TComicGuide& guide, int32_t frameWidth, int32_t dpi);

    // Derived images. After a change of the whole layer rebuildPyramid brings every level of
    // the kind's pyramid (uniform tiles folded into fills) and the thumbnail up to date; after
    // a change inside a rectangle updatePyramidRect does the same there, leaving everything as
    // a rebuild would. During a stroke updateLevelsRect refreshes only the levels.
    void rebuildPyramid();
    // rebuildPyramid in two steps, for a rebuild of many layers at once (rebuildLayerPyramids):
    // the 32-bit pyramid whose levels the caller rebuilds first (rebuildLevels, or
    // CMipmapTile::rebuildLevelsOf for several), null for kinds without one, whose levels the
    // second step makes; then the rest of the rebuild.
    CMipmapTile* pyramidToRebuild32();
    void rebuildPyramidAfterLevels32();
    void updatePyramidRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // updatePyramidRect without the thumbnail, for the segments of a stroke: a thumbnail pixel
    // averages a footprint that grows with the layer, so redrawing a few of them on every
    // segment would cost more than the segment's own levels on a large canvas. The caller owes
    // the thumbnail an updatePyramidRect or updateThumbnailRect over the changed pixels (the
    // stroke's end does it once). Answers the rectangle aligned out to whole tiles.
    TRect updateStrokeRect(int32_t x, int32_t y, int32_t w, int32_t h);
    void updateLevelsRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // A 32-bit layer's stroke segments leave the reduced levels under their pixels owed (the
    // overlapping segments of a stroke would reduce the same pixels many times over) and
    // settleStrokeLevels brings levels 1..lastLevel current there; with every level, the level
    // tiles are also folded where uniform and nothing stays owed. Readers of reduced levels
    // settle the levels they read first (settleLayerLevels); the stroke's end calls
    // finishStrokeRect, which settles every level and redraws the thumbnail under the stroke's
    // rectangle, where every changed pixel went through updateStrokeRect.
    void settleStrokeLevels(int32_t lastLevel);
    // What updatePyramidRect (oweLevels32 false) and updateStrokeRect (true) share: the levels,
    // the halftone dots and the edge effect under the changed pixels; answers them aligned out
    // to whole tiles.
    TRect refreshDerivedRect(const TRect& changed, bool oweLevels32);
    void finishStrokeRect(int32_t x, int32_t y, int32_t w, int32_t h);
    // A layer given all its pixels at once (a file read) may leave its reduced levels and its
    // thumbnail to their first reader, so that the file opens at the speed of its pixels:
    // owePyramid marks the whole rebuild (rebuildPyramid) owed, for 32-bit layers without an edge
    // effect and 1-bit layers, whose levels and thumbnail are all a rebuild derives; other kinds
    // answer false and are left to the caller to rebuild. While it is owed, refreshes of
    // rectangles leave the levels and the thumbnail alone, copies take the debt along, and
    // settlePyramid runs the rebuild (true when it did). The readers of reduced levels settle it
    // as they settle a stroke's (settleStrokeLevels, settleLayerLevels), and so does a redraw of
    // the thumbnail.
    bool owePyramid();
    bool settlePyramid();
    bool isPyramidOwed() const { return pyramidOwed != 0; }
    bool hasOwedLevels() const { return pyramidOwed != 0 || !owedLevels32.empty(); }
    // Empties the vector preview, the reduced levels of the kind, the edge images while an edge
    // effect is chosen, and the thumbnails.
    void clearDerived();
    // Sizes both thumbnails to the layer fitted into the settings' thumbnail square; a 64-bit
    // layer keeps 1 x 1. Thumbnails given a new size start empty.
    void resizeThumbnail();
    void clearThumbnail();
    // Redraw the thumbnails whole or under a rectangle of layer pixels. A large layer draws from
    // its level 2, already averaged, so that the strong reduction still reads every pixel.
    // An owed rebuild is run instead: it draws the whole thumbnail.
    void updateThumbnail()
    {
        if (!settlePyramid())
            drawThumbnail(thumbnail, thumbnailMask);
    }
    void updateThumbnailRect(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        if (!settlePyramid())
            drawThumbnailRect(thumbnail, thumbnailMask, x, y, w, h);
    }
    void drawThumbnail(CImage32& target, CImage8& maskTarget) const;
    // Every target pixel whose footprint meets the rectangle is drawn again.
    void drawThumbnailRect(CImage32& target, CImage8& maskTarget, int32_t x, int32_t y, int32_t w, int32_t h) const;
    // A vector layer's preview emptied and drawn into the thumbnail; nothing for other kinds.
    void refreshVectorPreview();
    void clearVectorPreview();

    // Makes target take source's attributes, identity, kind, nominal size (source's size),
    // vector objects (vector targets), text (text targets) and thumbnails, bound to document.
    // A layer copied onto itself keeps its name. Pixel content is not copied.
    static void copyAttributes(CMangaLayer& target, const CMangaLayer& source, CMangaDocument* document);

    // Content copies, depth reduction and content queries.
    // The whole source copied into target at (x, y), pixels and empty slots alike.
    static bool copyImage1(CImageTile<CImage1>& target, int32_t x, int32_t y, CImageTile<CImage1>& source);
    static bool copyImage8(CImageTile<CImage8>& target, int32_t x, int32_t y, CImageTile<CImage8>& source);
    // A 32-bit layer drawn in one colour becomes 1-bit (every visible pixel opaque) or 8-bit
    // (its alphas); an 8-bit layer of only 0 and 255 becomes 1-bit. The layer's colour becomes
    // the drawn colour (a 1-bit layer from 8 bits keeps its own). False, with the layer
    // unchanged, when its pixels need the depth they have or for any other kind.
    bool reduceDepth();
    bool reduceDepth32();
    bool reduceDepth8();
    // Pixel kinds: the tight bounds of the pixels other than 0 of the kind's image; text: the
    // rendered image at its position; null for vector layers and folders.
    TRect getContentBounds() const;
    // A 1-, 8- or 32-bit layer's pixels as a brush tip: the image takes the content bounds (or,
    // without cropping, the whole layer) and the layer over transparency at those bounds' origin,
    // 8- and 1-bit layers in black. False, the image untouched, for an empty layer or another kind.
    bool renderToTipImage(CImage32& image, bool cropToContent) const;
    // Pixel kinds (64-bit included): the kind's image has a tile or a fill other than 0.
    bool hasContent() const;
    // Whether a move would move something: never when locked; folders and text always; vector
    // layers when a selected object other than a comic-frame set is visible.
    bool hasMovableContent() const;
    // Bytes held in the layer's images, pyramids, caches and edge images, summed in 64 bits.
    int64_t memorySize() const;
    // Pixel kinds: the target becomes the layer's pixels over its content bounds (or the whole
    // image), composited onto transparency; 1- and 8-bit pixels are drawn in black whatever
    // the layer's colour. False for other kinds, without content, or when the target cannot be
    // sized.
    bool drawToImage(CImage32& target, bool contentOnly);
    // The source copied whole into target: attributes, then the pixels of its kind with their
    // reduced levels and derived images, then its placed materials.
    static void copyFrom(CMangaLayer& target, CMangaLayer& source, CMangaDocument* document,
                         ELayerPixels pixels = ELayerPixels::copied);
    // The same layer for a snapshot: attributes, vectors, text and materials copied, while the
    // images of every depth, their reduced levels and the edge image hold the source's tiles
    // (CImageTile::shareFrom), so that the copy costs tables, not pixels. Nothing is derived
    // again: the target shows what the source showed.
    static void shareFrom(CMangaLayer& target, CMangaLayer& source, CMangaDocument* document);
    // A text layer's rendered image. An image of 1 x 1 or less is ignored; otherwise image32
    // becomes the image and its levels and thumbnail are rebuilt (the layer is not marked
    // modified).
    void setImage32(const CImage32& image);
    // Renders the style at the document's resolution and takes the result as with setImage32.
    void renderText(const TTextStyle& style);

    // Size and placement. Pixel layers keep their image on the canvas tile grid: ofsx and ofsy
    // multiples of 128, at most 0, and the image covering the canvas and every pixel of content,
    // also content lying outside the canvas. resizeImages and setSize leave the layer empty and
    // rebuild nothing; the other operations leave every derived image current.
    // Every depth's image sized to width x height (emptied), with its levels and the edge images;
    // setSize sizes the material image too. True when the layer's image took the size.
    void resizeImages(int32_t width, int32_t height);
    bool setSize(int32_t width, int32_t height);
    void resizeEdgeImages();
    // After a geometry change: the nominal size (a folder's is the canvas), edge images, level
    // sizes, thumbnail size, and a full rebuild.
    void applySize(int32_t width, int32_t height);
    // A loaded layer of another size than the canvas, or off the origin, is brought onto the
    // tile grid and rebuilt.
    void normalizeToCanvas(int32_t canvasWidth, int32_t canvasHeight);
    void swapSize() { std::swap(nominalWidth, nominalHeight); }
    // Moves the content by (dx, dy) canvas pixels and places the image on the tile grid around
    // it; an empty pixel layer is reset to the canvas at offset 0. A text layer moves its image
    // position; other kinds are left alone.
    void moveContent(int32_t dx, int32_t dy);
    // The canvas changes to the rectangle (x, y, w, h) of the old one. With crop the image
    // becomes w x h and what lies outside is lost; without it the content only moves.
    void resizeCanvas(int32_t x, int32_t y, int32_t w, int32_t h, bool crop);
    // Scales the layer by the factors of an image resize (area average).
    void resample(double sx, double sy, ProgressCallback progress);
    // Turns the layer by the angle (radians) about the centre of its image; quality 1 samples
    // bilinear, 0 nearest (always nearest for exact quarter and half turns).
    void rotate(double angle, int32_t quality, ProgressCallback progress);

    // Vector layers: their objects drawn into pixels, and what the tools ask of them. Every
    // operation leaves other kinds alone and answers as for an empty list.
    // Every visible object into the target at the target's scale of the canvas, drawn band by
    // band of 256 canvas rows; the target's uniform tiles are folded afterwards.
    void renderVectorLayer(CImageTile<CImage32>& target, ProgressCallback progress);
    // Every visible object onto the target (not cleared first), the canvas scaled to it.
    void renderVectorPreview(CImage32& target);
    // The selected objects turned about the centre (path objects move their points) and the
    // angle added to each one's rotation.
    void rotateSelected(double angle, double cx, double cy);
    // False on a locked layer.
    bool hasSelectedPathObjects() const;
    // The mean centre of the selected path objects and their number; (0, 0) and 0 without any.
    int32_t getSelectedPathCenter(double& x, double& y) const;
    // Where a tool inserts a new object: above the current one, or above the highest selected
    // one while several are selected.
    int32_t insertIndex() const;
    // Exactly the listed objects selected (indices without an object skipped), then at least one.
    void selectVectorObjects(const std::vector<int32_t>& indices);
    bool hasVisibleObject() const;

    CMangaDocument* document = nullptr; // not owned
    int32_t kind = kind32;
    TLayerAttributes attributes;
    // Identity within the document; folders are named by it.
    int32_t id = 0;
    // Link group: layers of the same non-negative group move together.
    int32_t group = -1;
    // Id of the containing folder, -1 at the top level.
    int32_t parentId = -1;
    uint8_t folderOpen = 1;
    // Layer-panel thumbnail: 32-bit, text and vector layers draw into thumbnail, 8-bit and
    // 1-bit layers into thumbnailMask.
    CImage32 thumbnail;
    CImage8 thumbnailMask;
    // A vector layer's content at the canvas aspect, scaled into the thumbnail.
    CImage32 vectorPreview;
    CImageTile<CImage64> image64;
    CImageTile<CImage32> image32;
    CImageTile<CImage8> image8;
    CImageTile<CImage1> image1;
    // Objects of a vector or 3D layer; empty for every other kind.
    CMangaVectorList vectors;
    CMangaLayerMaterials materials;
    // A text layer's text and the canvas position of its rendered image.
    TTextStyle textStyle;
    int32_t tofsx = 0;
    int32_t tofsy = 0;
    // The last identifier given to a vector object.
    int32_t vectorCount = 0;
    // Halftone screen of an 8-bit layer and edge effect of a 32-bit layer, rendered next to the
    // pixels (the dots into image1 and pyramid1, the tinted edge into edgeImage and edgePyramid)
    // so that the compositor only reads finished images.
    // Settings of 8-bit layers (others ignore them): the density within 1..100, at least 5 lines;
    // then rebuildHalftone. Rendering is left to refreshHalftone or updateHalftoneRect.
    void setHalftoneAll(int32_t type, int32_t line, int32_t densityType, int32_t densityValue, int32_t originX,
                        int32_t originY, bool resizeImage1);
    void setHalftone(int32_t type, int32_t line, int32_t densityType, int32_t densityValue, bool resizeImage1);
    void clearHalftoneType(bool resizeImage1);
    // Builds the eight patterns (or frees their cells without a screen) and the fixed tone
    // table; with the flag, image1 and pyramid1 are emptied and sized to image8.
    void rebuildHalftone(bool resizeImage1);
    // Tone per pixel value: the fixed tone table, or the identity for tones taken as they are.
    const uint8_t* getToneTable() const;
    // The screen origin on the layer image: fixed to the canvas, so it follows the offsets.
    TIntPoint getHalftoneOrigin() const;
    // Renders the dots under the rectangle into image1 and the levels of pyramid1 (read from
    // the levels of pyramid8, which must be current).
    void updateHalftoneRect(const TRect& rect);
    // Empties image1 and pyramid1 and renders the dots of all of image8's tiles.
    void refreshHalftone();
    // Turns the dots into the layer's pixels (0 or 255) and drops the screen.
    void applyHalftone();
    // Rebuilds the edge effect inside the rectangle, or over the whole layer for null.
    void updateEdgeEffect(const TRect* rect);
    // Pattern 0 for the document resolution, pattern k for display level k.
    CHalftonePattern halftonePatterns[CMipmapTile::levelCount];
    // Tone of the fixed halftone density.
    uint8_t toneTable[256] = {};
    // Size of kinds without a pixel store of their own, and the size last set.
    int32_t nominalWidth = 1;
    int32_t nominalHeight = 1;
    uint8_t modified = 0;
    // Milliseconds of elapsedMsec at the last change.
    int64_t modifiedTime = 0;
    uint8_t panelRefreshPending = 0;
    // Display pyramids; level 0 of each is the layer's image of that depth. Their level tiles
    // halve with each level, so a small painted area keeps small levels.
    CMipmapTile pyramid32{&image32, ELevelTiles::halving};
    CImagePyramid<CImage8> pyramid8{&image8, ELevelTiles::halving};
    CImagePyramid<CImage1> pyramid1{&image1, ELevelTiles::halving};
    // Where pyramid32's levels are owed a refresh after stroke segments.
    CChangedTileRects owedLevels32;
    // The whole rebuild of the levels and the thumbnail is owed (owePyramid).
    uint8_t pyramidOwed = 0;
    // Edge effect: the mask of the edge, its work image, the tinted edge and its pyramid.
    CImageTile<CImage8> edgeMask;
    CImageTile<CImage8> edgeMaskWork;
    CImageTile<CImage32> edgeImage;
    CMipmapTile edgePyramid{&edgeImage, ELevelTiles::halving};
    // A vector layer's content at the view's zoom over the visible area.
    CImage32 vectorViewImage;
};

} // namespace tolv
