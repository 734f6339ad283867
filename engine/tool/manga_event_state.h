#pragma once

#include <cstdint>
#include <string>

#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "engine/tool/manga_event_brush.h"
#include "engine/tool/manga_event_cursor.h"
#include "engine/tool/manga_event_curve_ruler.h"
#include "engine/tool/manga_event_keys.h"
#include "engine/tool/manga_event_layers.h"
#include "engine/tool/manga_event_material_drag.h"
#include "engine/tool/manga_event_multi_click.h"
#include "engine/tool/manga_event_navigation.h"
#include "engine/tool/manga_event_pointer.h"
#include "engine/tool/manga_event_previews.h"
#include "engine/tool/manga_event_ruler_edit.h"
#include "engine/tool/manga_event_shape_stroke.h"
#include "engine/tool/manga_event_status_line.h"
#include "engine/tool/manga_event_stroke.h"
#include "engine/tool/manga_event_text_tool.h"
#include "engine/tool/manga_event_tool.h"
#include "engine/tool/manga_event_transform.h"
#include "engine/tool/manga_event_vector_path.h"

namespace tolv {

class CMangaDocument;
class CMangaEvent;
class CMangaLayer;
class CMangaMaterial;
class CMangaRedudState;
class CMangaTool;
class CMangaUndo;
class CMangaVector;
class CMangaView;

// The clipboard of the canvas: the active layer's selected pixels copied or cut, and the clipboard's
// or a given image pasted as a new layer at the origin the settings give or at a point.
class CMangaEventClipboard {
public:
    CMangaEventClipboard(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventClipboard(const CMangaEventClipboard&) = delete;
    CMangaEventClipboard& operator=(const CMangaEventClipboard&) = delete;

    void copyLayer();
    RefreshFlags cutLayer();
    RefreshFlags paste();
    bool pasteImage32(const CImage32& image, std::string name);
    bool pasteImage8(const CImage8& image, std::string name);
    bool pasteImage1(const CImage1& image, std::string name);
    bool pasteImage32At(const CImage32& image, int32_t x, int32_t y, std::string name);
    bool pasteImage8At(const CImage8& image, int32_t x, int32_t y, std::string name);
    bool pasteImage1At(const CImage1& image, int32_t x, int32_t y, std::string name);

private:
    void pasteOrigin(int32_t& x, int32_t& y) const;
    template <class Image>
    bool pasteImageAt(const Image& image, int32_t x, int32_t y, std::string name);

    CMangaEvent& owner_;
    TMangaEventState& state_;
};

// Placed materials of the active pixel layer: added from an image or as a frame, deleted, moved
// one place up or down the drawing order, and their scale or turn reset.
class CMangaEventMaterials {
public:
    CMangaEventMaterials(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventMaterials(const CMangaEventMaterials&) = delete;
    CMangaEventMaterials& operator=(const CMangaEventMaterials&) = delete;

    bool addMaterial(const CImage32& image, int32_t x, int32_t y);
    RefreshFlags addFrameMaterial(int32_t x, int32_t y, int32_t width, int32_t height, int32_t frameWidth,
                                  bool useForeColor);
    void deleteMaterial();
    void raiseMaterial(std::string name);
    void lowerMaterial(std::string name);
    RefreshFlags resetMaterialTransform(bool resetScale, bool resetRotation, std::string name);

private:
    // The active layer when it is a pixel layer and a history is attached; index receives the
    // active index.
    CMangaLayer* materialLayer(int32_t& index) const;
    void moveMaterialBy(int32_t step, std::string name);

    CMangaEvent& owner_;
    TMangaEventState& state_;
};

// Comic frame division: the frames a stroke crosses cut in two (frame materials, or frame objects
// on a vector layer), a frame cut into a grid of cells, and the frame object under a point.
class CMangaEventDivideFrames {
public:
    CMangaEventDivideFrames(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventDivideFrames(const CMangaEventDivideFrames&) = delete;
    CMangaEventDivideFrames& operator=(const CMangaEventDivideFrames&) = delete;

    void divideFrames(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool noGap);
    void divideFrameMaterials(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void divideFrameObjects(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool noGap);
    RefreshFlags divideFrameGrid(int32_t x, int32_t y, int32_t rows, int32_t columns, int32_t gapX, int32_t gapY,
                                 bool gapsInPixels);
    RefreshFlags divideFrameMaterialGrid(int32_t rows, int32_t columns);
    RefreshFlags divideFrameObjectGrid(int32_t x, int32_t y, int32_t rows, int32_t columns, int32_t gapX, int32_t gapY,
                                       bool gapsInPixels);
    bool findFrameObjectAt(int32_t x, int32_t y, int32_t& index) const;

private:
    // The divide tool's gaps in pixels (its values in pixels or millimetres).
    void toolFrameGaps(int32_t& gapX, int32_t& gapY) const;

    CMangaEvent& owner_;
    TMangaEventState& state_;
};

// Bucket and wand fills that stop at gaps in the lines, against the canvas as the page shows it
// or against one layer.
class CMangaEventLeakFill {
public:
    CMangaEventLeakFill(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventLeakFill(const CMangaEventLeakFill&) = delete;
    CMangaEventLeakFill& operator=(const CMangaEventLeakFill&) = delete;

    bool fillWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip, CImageTile<CImage8>& boundary,
                           CImageTile<CImage8>& out, int32_t level);
    bool selectAutoWithLeakCheckInLayer(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip,
                                        CImageTile<CImage8>& out);
    void fillBucketWithLeakCheck(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer, const TRect* clip);
    void fillBucketWithLeakCheckInLayer(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer, const TRect* clip);
    bool selectAutoWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, CImageTile<CImage8>& out,
                                 bool excludeSelection);

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
};

// The selection commands: all, clear, inverse, the box, ellipse and polygon shapes, its move,
// growing and shrinking, the magic wand, selections from layers, the canvas trimmed to the
// selection, and the object tool's pick on the active vector layer.
class CMangaEventSelection {
public:
    CMangaEventSelection(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventSelection(const CMangaEventSelection&) = delete;
    CMangaEventSelection& operator=(const CMangaEventSelection&) = delete;

    RefreshFlags selectAll();
    RefreshFlags selectClear();
    RefreshFlags selectInverse();
    void selectRect(double x, double y, double w, double h, double boxW, double boxH, int32_t mode);
    void selectEllipse(double x, double y, double w, double h, double boxW, double boxH, int32_t mode);
    void selectPolygon(TPointList& points, int32_t mode);
    void selectMove(int32_t dx, int32_t dy);
    RefreshFlags selectExtend(int32_t radius, bool round, ProgressCallback progress);
    RefreshFlags selectShrink(int32_t radius, bool round, ProgressCallback progress);
    void selectAuto(int32_t x, int32_t y, int32_t mode, int32_t extend, ProgressCallback progress);
    RefreshFlags selectPixels(int32_t layerIndex, int32_t mode, bool add);
    RefreshFlags trimCanvasToSelection(bool deleteOutside, ProgressCallback progress);
    void selectVectorObjects(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode);

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
};

// The fill-shape tool's fills into the active pixel layer: boxes, ellipses, box frames, polygons,
// lines and frames along points.
class CMangaEventShapeFill {
public:
    CMangaEventShapeFill(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventShapeFill(const CMangaEventShapeFill&) = delete;
    CMangaEventShapeFill& operator=(const CMangaEventShapeFill&) = delete;

    bool isActiveLayerPixel() const;
    void fillRect(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour, uint8_t opacity);
    void fillEllipse(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour,
                     uint8_t opacity);
    void fillRectFrame(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour,
                       uint8_t opacity);
    void fillPolygon(TPointList& points, uint32_t colour, uint8_t opacity);
    void fillLine(TPointList& points, uint32_t colour, uint8_t opacity);
    void fillFrame(TPointList& points, uint32_t colour, uint8_t opacity);

private:
    // The shape fills' shared frame (manga_event_shape_fill.cpp).
    template <class Draw>
    void fillShapeMask(uint32_t colour, const char* name, Draw draw);

    CMangaEvent& owner_;
    TMangaEventState& state_;
};

// The active layer or folder flipped left-right or top-to-bottom.
class CMangaEventFlip {
public:
    CMangaEventFlip(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventFlip(const CMangaEventFlip&) = delete;
    CMangaEventFlip& operator=(const CMangaEventFlip&) = delete;

    RefreshFlags mirrorLayer();
    RefreshFlags upsideDownLayer();

private:
    RefreshFlags flipActiveLayer(bool horizontal);

    CMangaEvent& owner_;
    TMangaEventState& state_;
};

// Moves, aligns and clears of the active layer, the multi-selected layers and the selection's
// pixels, and the refresh after vector objects changed.
class CMangaEventMove {
public:
    CMangaEventMove(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventMove(const CMangaEventMove&) = delete;
    CMangaEventMove& operator=(const CMangaEventMove&) = delete;

    void setMoveOffsets(double dx, double dy);
    void resetMoveOffsets();
    RefreshFlags commitMove(bool snap);
    RefreshFlags moveLayers(bool snap);
    RefreshFlags moveLayersBy(int32_t dx, int32_t dy);
    RefreshFlags moveSelected();
    RefreshFlags alignLayer(int32_t position);
    RefreshFlags clearSelected();
    RefreshFlags clearSelectedLayer();
    RefreshFlags clearSelectedLayers();
    void refreshVectorLayer(CMangaLayer& layer, CMangaVector* object);

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
};

// Area fills of the active layer: the bucket, the selection, its border and a texture filled,
// and the gradient tool's gradients.
class CMangaEventAreaFill {
public:
    CMangaEventAreaFill(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventAreaFill(const CMangaEventAreaFill&) = delete;
    CMangaEventAreaFill& operator=(const CMangaEventAreaFill&) = delete;

    void fillBucket(int32_t x, int32_t y, uint32_t colour);
    void applyBucketFill(CImageTile<CImage8>& mask, uint32_t colour, CMangaLayer& layer);
    RefreshFlags fillSelected(uint32_t colour);
    RefreshFlags fillBorder(uint32_t colour, int32_t kind, int32_t width, bool round, ProgressCallback progress);
    void gradation(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ProgressCallback progress);
    void gradation2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ProgressCallback progress);
    void fillTexture(const CImageTile<CImage32>* texture32, const CImageTile<CImage8>* texture8,
                     const CImageTile<CImage1>* texture1, const TTextureFillParam& options);

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
};

// Services of the tool handlers, about the last move's canvas position: the editing gates, the
// held keys, the selection under the pointer, the eyedropper, the layer and material picks, the
// view turn step, the ellipse ruler, the points near the pointer and the corner points entered
// click by click.
class CMangaEventServices {
public:
    CMangaEventServices(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventServices(const CMangaEventServices&) = delete;
    CMangaEventServices& operator=(const CMangaEventServices&) = delete;

    bool isPointerOnCanvas() const;
    bool allowsShapeOnLayer() const;
    bool keysAllowTool() const;
    bool isNoKeyHeld() const;
    bool onlyCtrlHeld() const;
    int32_t selectionCombineMode() const;
    bool isInSelection() const;
    uint8_t selectionValueAt() const;
    double outlineDragDX() const;
    double outlineDragDY() const;
    RefreshFlags pickColor(int32_t x, int32_t y, bool allLayers);
    RefreshFlags pickLayerAt(int32_t x, int32_t y);
    int32_t findMaterialAtPointer() const;
    RefreshFlags rotateViewStep(TPaintContext* target, bool forward, int32_t step);
    bool buildEllipseRuler(bool checkSize);
    RefreshFlags applyPointPath(TPaintContext* target);
    bool isNearScreenPoint(double vx, double vy, double dx, double dy, double& distance) const;
    int32_t curvePointNearPointer() const;

private:
    CMangaEvent& owner_;
    TMangaEventState& state_;
};

// Everything the event controller keeps, behind its face: what it is attached to, the pointer as
// the dispatch last saw it, and the handlers it forwards to. The handlers are made with the face
// (for its public commands) and this state (for each other and the shared data); only engine/tool
// and the controller's test probe see this header.
struct TMangaEventState {
    explicit TMangaEventState(CMangaEvent& owner);
    TMangaEventState(const TMangaEventState&) = delete;
    TMangaEventState& operator=(const TMangaEventState&) = delete;

    // Pointer work shared by the dispatch and the gestures' handlers.
    // An object's position and points through the document's snapping at the view's zoom (whole
    // pixels without a snap mode).
    void snapVectorObject(const CMangaDocument& document, CMangaVector& object) const;
    // The engine settings' right-button eyedropper switch.
    bool rightButtonPicksColour() const;
    // Snapped canvas point of a pointer position: whole pixels, onto the grid while grid
    // snapping is on.
    void snapCanvasPoint(double x, double y, double& outX, double& outY) const;
    // The current brush is a script that asks for a base point.
    bool scriptBaseBrush() const;
    // The active pixel layer's current material, with the layer's index; null for none.
    CMangaMaterial* currentMaterial(int32_t& layerIndex) const;
    // The brush can paint the active layer: a pixel layer shown and unlocked.
    bool brushCanPaintActiveLayer() const;

    // A zoom step redraws the navigator, the scroll bars and the brush controls.
    static constexpr RefreshFlags zoomStepFlags = RefreshFlag::NAVI | RefreshFlag::SCROLL | RefreshFlag::BRUSH;

    CMangaEvent& face;
    CMangaView* view = nullptr;
    CMangaTool* tool = nullptr;
    CMangaUndo* undo = nullptr;
    CMangaRedudState* redudState = nullptr;
    CMangaEventBrush brush{&face};
    // The paint state's curve option as the shape input last read it.
    int32_t curveOption = 1;
    // The last position the tool dispatch saw, in view pixels.
    double lastX = 0.0;
    double lastY = 0.0;
    // What the tool handlers keep between press and release.
    CMangaEventTool eventTool{&face, *this};
    // Set by the canvas window when a double click opened an editor.
    uint8_t doubleClicked = 0;
    // The view distance within which handles and points are hit.
    double hitRadius = 8.0;
    // The release of a curve-ruler point drag makes no box or line of the tools.
    uint8_t curvePointReleased = 0;

    // The gestures' handlers.
    CMangaEventNavigation navigationGesture{face, *this};
    CMangaEventMaterialDrag materialGesture{face, *this};
    CMangaEventVectorPath vectorGesture{face, *this};
    CMangaEventCurveRuler curveGesture{face, *this};
    CMangaEventRulerEdit rulerGesture{face, *this};
    CMangaEventKeys keyGesture{face, *this};
    CMangaEventTextTool textGesture{face, *this};
    CMangaEventMultiClick multiClickGesture{face, *this};
    CMangaEventTransform transformGesture{face, *this};
    CMangaEventStatusLine statusLine{face, *this};
    CMangaEventPreviews previews{face, *this};
    CMangaEventShapeStroke shapeStroke{face, *this};
    CMangaEventCursor cursorCode{face, *this};
    CMangaEventLayers layerCommands{face, *this};
    CMangaEventStrokeInput strokeInput{face, *this};
    CMangaEventPointer pointer{face, *this};
    CMangaEventServices services{face, *this};
    CMangaEventAreaFill areaFills{face, *this};
    CMangaEventMove moves{face, *this};
    CMangaEventFlip flips{face, *this};
    CMangaEventShapeFill shapeFills{face, *this};
    CMangaEventSelection selection{face, *this};
    CMangaEventLeakFill leakFill{face, *this};
    CMangaEventDivideFrames divideFrames{face, *this};
    CMangaEventMaterials materials{face, *this};
    CMangaEventClipboard clipboard{face, *this};
};

} // namespace tolv
