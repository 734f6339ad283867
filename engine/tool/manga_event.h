#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/key_state_table.h"
#include "engine/base/progress.h"
#include "engine/geometry/point2.h"
#include "engine/gesture/cursor_kind.h"
#include "engine/gesture/key_mode.h"
#include "engine/gesture/tablet_sample.h"
#include "engine/gesture/transform_hit.h"
#include "engine/gesture/vector_hit.h"
#include "engine/image/image8.h"
#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/stroke_point.h"
#include "engine/tile/image_tile.h"
#include "engine/tool/manga_event_brush.h"
#include "engine/tool/manga_event_tool.h"
#include "engine/view/shape_input.h"
#include "engine/view/view_event_controller.h"

namespace tolv {

// b moved onto the first multiple of 45 degrees (from -360 up) within 5 degrees of the direction
// from a, at the same distance; left alone when none is that near.
void snapLineTo45(double ax, double ay, double& bx, double& by);

// The leak level of a gap level option (1..5 give 2, 4, 8, 12 and 15 pixels); 0 when off.
int32_t leakCheckLevel(uint32_t gapLevel);

class CImage1;
class CImage32;
class CMangaDocument;
class CMangaLayer;
class CMangaRedudState;
class CMangaTool;
class CMangaUndo;
class CMangaVector;
class CMangaView;
struct TExportOptions;
struct TMangaEventState;
struct TRect;
struct TTextureFillParam;

// The canvas event controller: tool dispatch of pointer presses, moves and releases in view
// pixels, brush strokes, the zoom steps, and the edit commands of its canvas.
//
// Every edit command runs on the GUI thread in one frame: the caller's guards, for long pixel
// commands the engine's busy flag (TEditBusyScope), the wait cursor, exactly one named entry in
// the canvas's history (or a group between " start" and " end" entries), the change, the view's
// notification, the document's modified flag. A refused command changes nothing and records
// nothing. The tool handlers of this form change nothing and ask for no refresh.
//
// This is the face: it holds no state, and a group's names forward to the handler that holds the
// group's state and bodies (manga_event_state.h); a group's full contract is above its definitions.
class CMangaEvent : public IViewEventController {
public:
    CMangaEvent();
    CMangaEvent(const CMangaEvent&) = delete;
    CMangaEvent& operator=(const CMangaEvent&) = delete;
    virtual ~CMangaEvent();

    // Wiring: attach registers with the view (nothing is owned); release lets go of all and drops
    // a stroke in progress, while the view still exists. The getters are null when unattached.
    void attach(CMangaView* view, CMangaTool* tool, CMangaUndo* undo, CMangaRedudState* state);
    void release();
    CMangaDocument* getDocument() const;
    CMangaView* getView() const;
    CMangaTool* getTool() const;
    CMangaUndo* getUndo() const;
    CMangaRedudState* getRedudState() const;

    // The stroke handler, the tool handlers' press-to-release state, the keys that reached the
    // canvas with the key mode their chord turned on, the shape entered click by click, the last
    // dispatched position in view pixels, and whether any tablet sample has arrived.
    CMangaEventBrush& strokeHandler();
    const CMangaEventBrush& strokeHandler() const;
    CMangaEventTool& toolState();
    const CMangaEventTool& toolState() const;
    TKeyStateTable& keyTable();
    const TKeyStateTable& keyTable() const;
    KeyMode currentKeyMode() const;
    TShapeInput& enteredShape();
    const TShapeInput& enteredShape() const;
    double lastPointerX() const;
    double lastPointerY() const;
    bool hasSeenTabletInput() const;

    // Stroke input in view pixels, from pointer events or tablet samples (manga_event_stroke.h);
    // endStroke ends a stroke in progress without a pointer release.
    virtual void endStroke(TPaintContext* context);
    bool routesStrokesViaMouse() const;
    void penPoint(TPaintContext* context, int32_t button, double x, double y, double pressure);
    RefreshFlags tabletInput(TPaintContext* context, double x, double y, double pressure, double aux, bool& ended);
    RefreshFlags tabletInputFromEvent(TPaintContext* context, double x, double y, double pressure, double aux,
                                      bool& ended);
    RefreshFlags penUp(TPaintContext* context, const TStrokePoint& point);
    void setTabletSample(const TTabletSample* sample);

    // Tool dispatch, each returning the main window's refresh flags (button 1 primary, 2
    // secondary, 4, or 0); a zoom step in or out about the last tool pointer position.
    virtual RefreshFlags toolPointerDown(TPaintContext* context, int32_t button, double x, double y, double pressure);
    virtual RefreshFlags toolPointerMove(TPaintContext* context, int32_t button, double x, double y, double pressure);
    virtual RefreshFlags toolPointerUp(TPaintContext* context, int32_t button, double x, double y, double pressure);
    RefreshFlags zoomInStep(TPaintContext* context);
    RefreshFlags zoomOutStep(TPaintContext* context);

    // What the view reads of the controller.
    const CMangaTool* viewTool() const override;
    const CMangaRedudState* viewPaintState() const override;
    TShapeInput& viewShapeInput() override;
    bool keysAllowPreview() const override;
    void noteCurveOption(int32_t option) override;

    // The material bar button (0..5) under a view point, -1 off it; the bracket around a
    // filter's pixel work on the active layer (manga_event_filter.cpp).
    int32_t materialBarButtonAt(int32_t x, int32_t y) const;
    RefreshFlags beginLayerFilter(std::string name);
    // The same record made after the filter has run, from the layer's pixels as they were (an image
    // holding the layer's tiles of before the run), for a run that may yet fail and leave nothing.
    RefreshFlags recordLayerFilter(std::string name, const CImageTile<CImage32>& before);
    RefreshFlags recordLayerFilter(std::string name, const CImageTile<CImage8>& before);
    void finishLayerFilter();

    // The layer menu's commands (manga_event_layers.h).
    RefreshFlags addLayer(int32_t kind);
    RefreshFlags addHalftoneLayer(int32_t type, int32_t lines, int32_t densityType, int32_t density);
    RefreshFlags duplicateLayers();
    RefreshFlags duplicateActiveLayer();
    RefreshFlags duplicateSelectedLayers();
    RefreshFlags deleteLayers();
    RefreshFlags deleteActiveLayer();
    RefreshFlags deleteSelectedLayers();
    RefreshFlags setLayerOpacity(int32_t opacity);
    RefreshFlags setLayerBlendMode(int32_t mode);
    RefreshFlags toggleClipping();
    RefreshFlags toggleLocked();
    RefreshFlags toggleProtectAlpha();
    RefreshFlags combineInFolder();
    RefreshFlags convertTo1bpp();
    RefreshFlags convertTo8bpp(bool colourToGrey);
    RefreshFlags convertTo32bpp();
    RefreshFlags mergeDown();
    RefreshFlags mergeFolder();
    bool mergeAllLayers(const TExportOptions& options, bool bakesBackground);
    RefreshFlags mergeMaterials(std::string name);
    bool canFlipLayer() const;
    bool canAlignLayer() const;

    // Area fills (manga_event_fill.cpp), the layer flipped (manga_event_flip.cpp) and the turn of
    // selected path objects closed (manga_event_rotate_layer.cpp).
    void fillBucket(int32_t x, int32_t y, uint32_t colour);
    void applyBucketFill(CImageTile<CImage8>& mask, uint32_t colour, CMangaLayer& layer);
    RefreshFlags fillSelected(uint32_t colour);
    RefreshFlags fillBorder(uint32_t colour, int32_t kind, int32_t width, bool round, ProgressCallback progress);
    RefreshFlags mirrorLayer();
    RefreshFlags upsideDownLayer();
    RefreshFlags rotateLayer(double centreX, double centreY);

    // The status line's texts (manga_event_status_line.h).
    std::u16string colourText() const;
    std::u16string positionText() const;
    std::u16string toolHintText() const;
    std::u16string moveOffsetText() const;
    std::u16string rectangleText() const;
    std::u16string emptyText() const;
    void showPositionAndHint();
    void showColourText();
    void showMoveOffset();
    void showRectangleText();
    void clearStatusText();
    const std::u16string& getStatusText() const;
    const std::u16string& getHintText() const;

    // Services of the tool handlers, about the last move's canvas position: the editing gates,
    // the cursor code (manga_event_cursor.h), the held keys, the selection under the pointer, the
    // eyedropper, the layer and material picks, the view turn step and the ellipse ruler, and
    // the corner points entered click by click (manga_event_services.cpp).
    bool isPointerOnCanvas() const;
    bool allowsShapeOnLayer() const;
    bool canEditActiveLayer() const;
    bool canRedud() const;
    CursorKind getCursorKind() const;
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

    // Bucket and wand fills that stop at gaps in the lines (manga_event_leak_fill.cpp).
    bool fillWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip, CImageTile<CImage8>& boundary,
                           CImageTile<CImage8>& out, int32_t level);
    bool selectAutoWithLeakCheckInLayer(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip,
                                        CImageTile<CImage8>& out);
    void fillBucketWithLeakCheck(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer, const TRect* clip);
    void fillBucketWithLeakCheckInLayer(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer, const TRect* clip);
    bool selectAutoWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, CImageTile<CImage8>& out,
                                 bool excludeSelection);

    // View gestures in view pixels (manga_event_navigation.h); the double click that opened an
    // editor (the next move lets go of the press and of a moved object); the hit radius.
    void zoomByDrag(TPaintContext* target, double cx, double cy, double vx, double vy, double d);
    void scrollView(TPaintContext* target, double x, double y);
    void zoomStepAndScroll(TPaintContext* target, double x, double y, double d);
    void beginNavigation(TPaintContext* target);
    void endNavigation(TPaintContext* target);
    void setDoubleClicked();
    void clearDoubleClicked();
    void setHandleRadius(double r);

    // Outlines of the shape being entered and the cross-hair (manga_event_previews.h).
    void drawRectanglePreview(TPaintContext* target);
    void drawEllipsePreview(TPaintContext* target);
    void drawLinePreview(TPaintContext* target);
    void drawPolylinePreview(TPaintContext* target, bool closing);
    void drawCurvePreview(TPaintContext* target);
    void drawShiftLinePreview(TPaintContext* target);
    void drawStraightLinePreview(TPaintContext* target, const TPoint2& from, const TPoint2& to);
    void drawBaseCross(TPaintContext* target);
    void drawCrosshair(TPaintContext* target, double x, double y);

    // Selections (manga_event_select.cpp, the wand in manga_event_wand.cpp, from layers and the
    // trim in manga_event_select_pixels.cpp, objects in manga_event_select_objects.cpp).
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

    // Shape fills (manga_event_shape_fill.cpp) and gradients (manga_event_gradation.cpp).
    bool isActiveLayerPixel() const;
    void fillRect(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour, uint8_t opacity);
    void fillEllipse(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour,
                     uint8_t opacity);
    void fillRectFrame(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour,
                       uint8_t opacity);
    void fillPolygon(TPointList& points, uint32_t colour, uint8_t opacity);
    void fillLine(TPointList& points, uint32_t colour, uint8_t opacity);
    void fillFrame(TPointList& points, uint32_t colour, uint8_t opacity);
    void gradation(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ProgressCallback progress);
    void gradation2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ProgressCallback progress);

    // Moves, aligns and clears (manga_event_move.cpp).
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

    // Placed materials of the active pixel layer (manga_event_materials.cpp).
    bool addMaterial(const CImage32& image, int32_t x, int32_t y);
    RefreshFlags addFrameMaterial(int32_t x, int32_t y, int32_t width, int32_t height, int32_t frameWidth,
                                  bool useForeColor);
    void deleteMaterial();
    void raiseMaterial(std::string name);
    void lowerMaterial(std::string name);
    RefreshFlags resetMaterialTransform(bool resetScale, bool resetRotation, std::string name);

    // The clipboard (manga_event_clipboard.cpp).
    void copyLayer();
    RefreshFlags cutLayer();
    RefreshFlags paste();
    bool pasteImage32(const CImage32& image, std::string name);
    bool pasteImage8(const CImage8& image, std::string name);
    bool pasteImage1(const CImage1& image, std::string name);
    bool pasteImage32At(const CImage32& image, int32_t x, int32_t y, std::string name);
    bool pasteImage8At(const CImage8& image, int32_t x, int32_t y, std::string name);
    bool pasteImage1At(const CImage1& image, int32_t x, int32_t y, std::string name);

    // Comic frame division (manga_event_divide_frames.cpp).
    void divideFrames(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool noGap);
    void divideFrameMaterials(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void divideFrameObjects(int32_t x0, int32_t y0, int32_t x1, int32_t y1, bool noGap);
    RefreshFlags divideFrameGrid(int32_t x, int32_t y, int32_t rows, int32_t columns, int32_t gapX, int32_t gapY,
                                 bool gapsInPixels);
    RefreshFlags divideFrameMaterialGrid(int32_t rows, int32_t columns);
    RefreshFlags divideFrameObjectGrid(int32_t x, int32_t y, int32_t rows, int32_t columns, int32_t gapX, int32_t gapY,
                                       bool gapsInPixels);
    bool findFrameObjectAt(int32_t x, int32_t y, int32_t& index) const;

    // "Fill (Texture)" (manga_event_fill.cpp), "LassoEraser (Polygon)", "Brush (Shape)" along
    // canvas points (manga_event_shape_stroke.h), "Layer Transform" (manga_event_transform_layer.cpp).
    void fillTexture(const CImageTile<CImage32>* texture32, const CImageTile<CImage8>* texture8,
                     const CImageTile<CImage1>* texture1, const TTextureFillParam& options);
    void lassoErase(TPointList& points);
    RefreshFlags strokePath(const TPointList& points, bool taper, bool spline, bool closed);
    RefreshFlags transformLayer(int32_t interpolation);

    // Keys of the canvas in Windows virtual-key codes (manga_event_keys.h); forgetting the input
    // in progress.
    RefreshFlags keyDown(TPaintContext* target, uint32_t key);
    RefreshFlags keyUp(TPaintContext* target, uint32_t key);
    void updateKeyMode(TPaintContext* target);
    void resetKeyTable(TPaintContext* target);
    void resetInput(bool clearKeys);
    void resetToolPointer(bool clearKeys);

    // Hit tests in view pixels (*_hit_test.cpp), the curve ruler's point near the pointer, and
    // view moves in canvas pixels.
    bool isNearScreenPoint(double vx, double vy, double dx, double dy, double& distance) const;
    int32_t hitTestTransformHandles(int32_t x, int32_t y, TTransformHit& hit, bool storeHandles);
    int32_t hitTestMaterialHandles(int32_t x, int32_t y) const;
    bool hitTestVectorPoints(int32_t x, int32_t y, TVectorHit& hit) const;
    bool selectionPaintingOn() const;
    int32_t curvePointNearPointer() const;
    void viewDeltaToCanvas(double dx, double dy, double& cx, double& cy) const;

    // The free transform's state hook and last hit, the text tool's finders
    // (manga_event_text_tool.h), and the hooks of the material bar and the ellipse ruler.
    void setTransformStateHook(std::function<void()> hook);
    void noteTransformStateChanged();
    const TTransformHit& lastTransformHit() const;
    bool findTextLayerAt(int32_t& index) const;
    bool findImageObjectAt(int32_t& layerIndex, int32_t& objectIndex, bool select);
    bool canEditLayerForText(bool noTextHit, int32_t index) const;
    bool canPlaceText(double x, double y);
    void setMaterialPropertiesHook(std::function<void()> hook);
    void setRulerChangedHook(std::function<void()> hook);

private:
    // Tests reach the handlers' state through one probe.
    friend struct TEventTestProbe;

    std::unique_ptr<TMangaEventState> impl;
};

} // namespace tolv
