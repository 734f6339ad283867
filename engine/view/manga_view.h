#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/image/image_view.h"
#include "engine/page/manga_view_refresh.h"
#include "engine/page/refresh_flag.h"
#include "engine/view/manga_preview.h"
#include "engine/view/manga_render_cache.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view_composite.h"
#include "engine/view/manga_view_control.h"
#include "engine/view/manga_view_transform.h"
#include "engine/view/overlay_button.h"
#include "engine/view/present_entry.h"
#include "engine/view/shape_input.h"
#include "engine/view/view_level_cache.h"
#include "engine/view/view_update_options.h"

class QPainter;

namespace tolv {

class CMangaSelection;

class CMangaDocument;
class CMangaUndo;
class IViewEventController;
class CMangaViewOverlay;
class CViewSlider;

// The engine side of one document view: its transform and navigation, the images a view is
// rendered into and the list of rectangles the canvas window paints next. View pixels are device
// pixels of the screen image (W x H); document coordinates are pixels of the page.
class CMangaView : public CMangaViewRefresh {
public:
    static constexpr int32_t maxPresentEntries = 32;
    // Scroll memory meaning "no scroll image rendered yet".
    static constexpr int32_t noScrollPan = -10000000;
    // The scroll image is this much larger than the view on each axis.
    static constexpr int32_t scrollMargin = 512;

    CMangaView();
    CMangaView(const CMangaView&) = delete;
    CMangaView& operator=(const CMangaView&) = delete;
    virtual ~CMangaView();

    void setDocument(CMangaDocument* doc) { document = doc; }
    void setEventController(IViewEventController* controller) { eventController = controller; }
    IViewEventController* getEventController() const { return eventController; }

    // Size and buffers.
    void resize(int32_t w, int32_t h, double ratio);
    void resizeKeepRatio(int32_t w, int32_t h) { resize(w, h, devicePixelRatio); }
    // Shrinks every buffer to 1 x 1 while a document is written; resizeKeepRatio with the
    // returned size restores them.
    void releaseBuffers(int32_t& outW, int32_t& outH);
    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    double getDevicePixelRatio() const { return devicePixelRatio; }
    void resetScrollMemory();

    // Presenting. A full list does not drop a further rectangle: its last entry grows to the
    // bounding rectangle of both, so that every changed area is still repainted.
    void present(CImage32* image);
    void presentRect(CImage32* image, int32_t x, int32_t y, int32_t w, int32_t h);
    // The screen image to the window, with the tool previews of the overlay lists painted on.
    void presentScreen();
    void presentWithRulers();
    // With the rulers on (the settings' margin band): both ruler images redrawn and copied to
    // the screen image's top and left edges.
    void updateRulers();
    // The same redraw, then the rulers painted straight onto the window, past the corner.
    void redudRulers(QPainter* painter);
    void saveCleanImage();
    // The screen image goes back to the last clean render and is presented.
    void restoreClean();

    // Redraws. Without a document nothing happens; while the document is busy the screen image
    // is presented as it is.
    void update();
    void invalidate(TViewUpdateOptions& options);
    void invalidateRotating();
    // A quality redraw that neither draws the screen-space overlays nor presents.
    void renderSilently();
    // Renders the document rectangle (x, y, w, h) into the screen image; an all-zero rectangle is
    // the whole view. A rectangle of 2048 x 2048 pixels or more at the display level renders the
    // whole view.
    void redrawRect(int32_t x, int32_t y, int32_t w, int32_t h, TViewUpdateOptions& options);
    void renderRect(int32_t x, int32_t y, int32_t w, int32_t h, TViewUpdateOptions& options);
    // The scale a render composites and magnifies at (renderScale: the display level's scale up
    // to zoom 1, else the smallest power of two from 2 up not below the zoom) and the factor
    // left to the final resampling (renderResidual, in (0.5, 1]).
    void setRenderScale();
    // Whether the final resampling of a render interpolates.
    bool useSmoothSampling(double residual, double angle, const TViewUpdateOptions& options) const;
    // Where a document point lies in the compose image of the region r composited at scale.
    static void toComposePixels(double x, double y, double scale, const TRect& r, double& outX, double& outY)
    {
        outX = (x - r.x) * scale;
        outY = (y - r.y) * scale;
    }

    // What undo, redo and the edit commands ask of the view after they changed the document.
    void update(TPaintContext* target) override;
    void redrawRect(const TRect& rect) override;
    void clearCache() override;
    // The render cache and the scroll image, which do not follow changes; the kept composite of
    // the display level (levelCache), which does, stays.
    void clearRenderCopies();
    void notifyLayerRect(CMangaLayer& layer, int32_t x, int32_t y, int32_t w, int32_t h) override;
    void notifyLayerRebuilt(CMangaLayer& layer, bool refreshCanvas) override;
    void notifyLayerCleared(CMangaLayer& layer) override;
    // After a command changed a selection mask (engine/view/manga_view_selection.cpp): inside the
    // rectangle; rebuilt from empty with nothing outside the rectangle; emptied; 255 everywhere
    // as fills. Each folds uniform tiles (changed, replaced), brings the reduced levels and the
    // thumbnail and the document's before-edit copy up to date and stamps the selection.
    void notifySelectionChanged(CMangaSelection& selection, int32_t x, int32_t y, int32_t w, int32_t h);
    void notifySelectionReplaced(CMangaSelection& selection, int32_t x, int32_t y, int32_t w, int32_t h);
    void notifySelectionCleared(CMangaSelection& selection);
    void notifySelectionFull(CMangaSelection& selection);

    // The layer panel's drop of dragged layers at drop position k (0..count: the layers end up
    // directly below the layer that stood at k) into the folder with the given id, or with -1
    // into the folder of the layer below the drop position. One multi-selected layer moves as
    // the dragged one (a folder with its contents, a moved layer adapting its clipping to its new
    // neighbours), several move as the multi-selection. Each records one entry in the history;
    // a drop that would put a folder inside itself changes and records nothing. dropLayers
    // returns the refresh flags 0x920.
    RefreshFlags dropLayers(CMangaUndo& history, int32_t k, int32_t dragged, int32_t folder);
    void insertLayer(CMangaUndo& history, int32_t k, int32_t dragged, int32_t folder);
    void insertSelectedLayers(CMangaUndo& history, int32_t k, int32_t folder);

    // Pointer state.
    void setPointerInside(bool inside) { pointerInside = inside ? 1 : 0; }
    bool isPointerInside() const { return pointerInside != 0; }
    // The brush outline is drawn only up to a diameter of 512 view pixels.
    void prepareBrushCursor(double diameter) { brushCursorShown = diameter <= 512.0 ? 1 : 0; }

    // Overlay buttons: the first enabled one containing the point, or null.
    TOverlayButton* findOverlayButtonAt(int32_t x, int32_t y);
    void drawOverlayButtons();

    // Geometry between view pixels and document coordinates.
    void screenToCanvas(double x, double y, double& outX, double& outY) const;
    void canvasToScreen(double x, double y, double& outX, double& outY) const;
    // Replaces a document point with its view point; returns the new x.
    double canvasToScreenInPlace(double& x, double& y) const;
    void getCenterOnCanvas(double& outX, double& outY) const;
    // The document area the view shows, kept to the document's top-left corner and size.
    TRect getVisibleRect() const;
    // View pixels covering a document rectangle drawn at the render scale (never below the zoom).
    TRect screenRectOfCanvasRect(double x, double y, double w, double h, bool rotated, double scale) const;
    // Pans so that the document point shows at the view centre.
    void centerOn(double cx, double cy);
    void centerDocument() override { centerOn(documentWidth() * 0.5, documentHeight() * 0.5); }
    // Pans so that the document point (cx, cy) shows at the view point (sx, sy).
    void zoomAround(double cx, double cy, double sx, double sy);
    // Coupling with the canvas window's scroll bars; each does nothing while either bar is unset.
    // The bars are not owned.
    void setScrollBars(CViewSlider* horizontal, CViewSlider* vertical);
    // Ranges of the rotated document at the zoom plus a view on each side, page steps of a view.
    void updateScrollBars();
    // The bars' values from the pan.
    void syncScrollBars();
    // The pan from the bars' values (the user moved one).
    void scrollFromScrollBars();

    // The shape a brush tool is entering click by click, drawn over the clean render when the
    // tool, the paint state's shape-input mode and the held keys call for it.
    void drawToolPreview();
    // The screen image goes back to the clean render, the curve or polyline of the entered
    // points is drawn over it in the colour at the opacity (0..255) and width (view pixels),
    // then their point markers, and the screen image is presented.
    void drawShapePreview(TShapeInput& input, bool polyline, bool curve, bool closed, uint32_t colour, uint8_t opacity,
                          double size, double zoom);
    // Renders the vector layer at index (-1: every layer) into its display image for the
    // current zoom and pan; an index without a layer does nothing.
    void updateVectorLayers(int32_t index);
    void updateVectorLayer(int32_t index);

    // Moves the end of a line onto the nearest 45-degree direction from its start, as seen in the
    // view, when it lies within 5 degrees of one.
    void snapLineEnd(double startX, double startY, double& endX, double& endY) const;

    // The view has moved (and changed zoom): annotation markers are laid out again at the next
    // paint, which clears the marks.
    void markViewMoved(bool zoomChanged);
    // View and document sizes as the conversions use them; 0 for the document without one.
    void viewAndDocumentSize(double& w, double& h, double& docW, double& docH) const;
    double documentWidth() const;
    double documentHeight() const;

    double renderScale = 1.0;
    double renderResidual = 1.0;
    double originX = 0.0;
    double originY = 0.0;
    int32_t vectorOriginX = 0;
    int32_t vectorOriginY = 0;
    int32_t overlayOffsetX = 0;
    int32_t overlayOffsetY = 0;
    uint8_t scriptCursor = 0;
    CMangaDocument* document = nullptr; // not owned
    CMangaViewTransform transform{this};
    // The move and transform tools' floating pixels, the compositor of document regions, the
    // filter preview of the active layer, the cache of composited tiles of interactive renders
    // and the composite of the display level that other renders reuse.
    CMangaTransform floatingTransform{this};
    CMangaViewComposite compositor{this};
    CMangaPreview preview{this};
    CMangaRenderCache renderCache;
    CViewLevelCache levelCache;
    CMangaViewControl control{this};
    // The overlay painter: grid, guides, rulers and the other marks drawn over the document.
    std::unique_ptr<CMangaViewOverlay> overlay;
    IViewEventController* eventController = nullptr; // not owned
    // At the last tool preview: whether the shape-input mode was a polyline or polygon mode
    // ([0]) and whether it was the curve mode ([1]).
    uint8_t previewModeMemory[2] = {0, 0};
    CViewSlider* horizontalBar = nullptr; // not owned
    CViewSlider* verticalBar = nullptr;   // not owned
    std::vector<TPresentEntry> presentList;
    CImageView screenImage;
    CImage32 stretchImage;
    CImageView cleanImage;
    CImage32 composeImage;
    std::vector<std::unique_ptr<TOverlayButton>> overlayButtons;
    int32_t width = 1;
    int32_t height = 1;
    double devicePixelRatio = 1.0;
    uint8_t vectorEditMarks = 0;
    int32_t selectedVectorPoint = -1;
    CImageView scrollImage;
    int32_t scrollPanX = noScrollPan;
    int32_t scrollPanY = noScrollPan;
    uint8_t pointerInside = 1;
    uint8_t brushCursorShown = 0;
    // Set by every change of pan, angle, mirror or zoom; the annotation overlay clears them.
    uint8_t viewMovedMark = 0;
    uint8_t zoomChangedMark = 0;

private:
    // What the stages of one render share: the composited document rectangle, the compose
    // image's size and whether the whole view is rendered.
    struct TRenderPass {
        TRect region;
        int32_t composeW = 0;
        int32_t composeH = 0;
        int32_t level = 0;
        double scale = 1.0;
        bool full = false;
    };
    // Sizes the stretch image for the target; a whole render fills what it does not place with
    // the backdrop (fillStretchBackdrop).
    void prepareStretchImage(const CImage32& target);
    // The backdrop everywhere outside placed, the stretch image's part a render placed.
    void fillStretchBackdrop(const TRect& placed);
    // The document rectangle a whole-view render covers: the stretch image's extent at the
    // render scale around the panned document centre, with a pixel to spare on each side.
    TRect fullRenderBounds() const;
    // The rectangle kept to the document; false (r untouched) when none of it lies on it.
    bool clipToDocument(TRect& r) const;
    // Grown outward to whole pixels of the display level at scale (below 1); returns the step.
    static int32_t alignToLevel(TRect& r, double scale);
    // Composites the pass into the compose image, or straight into placed of the stretch image
    // where the compose image would only be copied there (true); there, what the presentation
    // will not read (outside needed) may be left out.
    bool compositeInto(const TRenderPass& pass, const TViewUpdateOptions& options, const TRect& placed,
                       const TViewReadArea& needed);
    bool compositeIntoStretch(const TRenderPass& pass, const TRect& placed, bool noVectors,
                              const TViewReadArea& needed);
    // The composite through the render cache's 256 x 256 tiles.
    void compositeCached(const TRenderPass& pass);
    // Where the pass's composite lands in the stretch image (enlarged by the render scale above
    // zoom 1), before clipping to it.
    TRect composePlacement(double px, double py, const TRenderPass& pass) const;
    // Puts the compose image at its placement unless it was composited there (placedAlready),
    // then the grid and snap guides over it.
    void placeIntoStretch(double px, double py, const TRenderPass& pass, const TViewUpdateOptions& options,
                          bool placedAlready);
    void presentStretch(CImage32& target, int32_t x, int32_t y, int32_t w, int32_t h,
                        const TViewUpdateOptions& options);
    void finishRender(int32_t x, int32_t y, int32_t w, int32_t h, TViewUpdateOptions& options, CImage32& target);
    bool prepareRulers();
    // The floating transform's frame with its handles, on the screen image.
    void drawTransformFrame();
};

// (px, py) moved onto the nearest multiple of 45 degrees around (ax, ay) when within 5 degrees.
void snapAngle45(double ax, double ay, double& px, double& py);

} // namespace tolv
