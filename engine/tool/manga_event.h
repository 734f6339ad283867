#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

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
#include "engine/tile/image_tile.h"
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
class CMangaMaterial;
class CMangaRedudState;
class CMangaSnap;
class CMangaTool;
class CMangaUndo;
class CMangaVector;
class CMangaView;
struct TExportOptions;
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
class CMangaEvent : public IViewEventController {
public:
    CMangaEvent() = default;
    CMangaEvent(const CMangaEvent&) = delete;
    CMangaEvent& operator=(const CMangaEvent&) = delete;
    virtual ~CMangaEvent() = default;

    // Wires the controller to its canvas's view and undo history and to the engine's tool and
    // paint state, and registers it with the view; none is owned.
    void attach(CMangaView* view, CMangaTool* tool, CMangaUndo* undo, CMangaRedudState* state);
    // Lets go of everything attached and unregisters from the view; a stroke in progress is
    // dropped. The owner calls it while the view still exists.
    void release();
    // The document of the attached view; null without one.
    CMangaDocument* getDocument() const;

    // What the controller was attached to; null before attach and after release.
    CMangaView* getView() const { return view; }
    CMangaTool* getTool() const { return tool; }
    CMangaUndo* getUndo() const { return undo; }
    CMangaRedudState* getRedudState() const { return redudState; }
    // The brush-stroke handler and what the tool handlers keep between press and release.
    CMangaEventBrush& strokeHandler() { return brush; }
    const CMangaEventBrush& strokeHandler() const { return brush; }
    CMangaEventTool& toolState() { return eventTool; }
    const CMangaEventTool& toolState() const { return eventTool; }
    // The keys that reached the canvas, with their times, and the key mode their chord turned on.
    TKeyStateTable& keyTable() { return keyGesture.table(); }
    const TKeyStateTable& keyTable() const { return keyGesture.table(); }
    KeyMode currentKeyMode() const { return keyGesture.mode(); }
    // Points of the shape being entered click by click.
    TShapeInput& enteredShape() { return multiClickGesture.shape(); }
    const TShapeInput& enteredShape() const { return multiClickGesture.shape(); }
    // The last position the tool dispatch saw, in view pixels.
    double lastPointerX() const { return lastX; }
    double lastPointerY() const { return lastY; }
    // A tablet sample has arrived since the controller was made.
    bool hasSeenTabletInput() const { return strokeInput.hasSeenTabletInput(); }

    // Ends a brush stroke in progress without a pointer release.
    virtual void endStroke(TPaintContext* context);

    // Stroke input in view pixels, from pointer events or tablet samples (see manga_event_stroke.h).
    bool routesStrokesViaMouse() const { return strokeInput.routesStrokesViaMouse(); }
    void penPoint(TPaintContext* context, int32_t button, double x, double y, double pressure)
    {
        strokeInput.penPoint(context, button, x, y, pressure);
    }
    RefreshFlags tabletInput(TPaintContext* context, double x, double y, double pressure, double aux, bool& ended)
    {
        return strokeInput.tabletInput(context, x, y, pressure, aux, ended);
    }
    RefreshFlags tabletInputFromEvent(TPaintContext* context, double x, double y, double pressure, double aux,
                                      bool& ended)
    {
        return strokeInput.tabletInputFromEvent(context, x, y, pressure, aux, ended);
    }
    RefreshFlags penUp(TPaintContext* context, const TStrokePoint& point) { return strokeInput.penUp(context, point); }
    void setTabletSample(const TTabletSample* sample) { strokeInput.setTabletSample(sample); }

    // Tool dispatch; each returns the main window's refresh flags. Button 1 primary, 2
    // secondary, 4, or 0.
    virtual RefreshFlags toolPointerDown(TPaintContext* context, int32_t button, double x, double y, double pressure);
    virtual RefreshFlags toolPointerMove(TPaintContext* context, int32_t button, double x, double y, double pressure);
    virtual RefreshFlags toolPointerUp(TPaintContext* context, int32_t button, double x, double y, double pressure);

    // One zoom step in or out about the last tool pointer position.
    RefreshFlags zoomInStep(TPaintContext* context);
    RefreshFlags zoomOutStep(TPaintContext* context);

    // What the view reads of the controller.
    const CMangaTool* viewTool() const override { return tool; }
    const CMangaRedudState* viewPaintState() const override { return redudState; }
    TShapeInput& viewShapeInput() override { return multiClickGesture.shape(); }
    bool keysAllowPreview() const override;
    void noteCurveOption(int32_t option) override { curveOption = option; }

    // The material bar button (0..5, left to right) under a press at the view point; -1 off the
    // bar or without a view.
    int32_t materialBarButtonAt(int32_t x, int32_t y) const;

    // The bracket around a filter's pixel work on the active layer (manga_event_filter.cpp). begin
    // returns what the edit it opens will leave to refresh, nothing when it recorded no region.
    RefreshFlags beginLayerFilter(std::string name);
    void finishLayerFilter();

    // The layer menu's commands (see manga_event_layers.h).
    RefreshFlags addLayer(int32_t kind) { return layerCommands.addLayer(kind); }
    RefreshFlags addHalftoneLayer(int32_t type, int32_t lines, int32_t densityType, int32_t density)
    {
        return layerCommands.addHalftoneLayer(type, lines, densityType, density);
    }
    RefreshFlags duplicateLayers() { return layerCommands.duplicateLayers(); }
    RefreshFlags duplicateActiveLayer() { return layerCommands.duplicateActiveLayer(); }
    RefreshFlags duplicateSelectedLayers() { return layerCommands.duplicateSelectedLayers(); }
    RefreshFlags deleteLayers() { return layerCommands.deleteLayers(); }
    RefreshFlags deleteActiveLayer() { return layerCommands.deleteActiveLayer(); }
    RefreshFlags deleteSelectedLayers() { return layerCommands.deleteSelectedLayers(); }
    RefreshFlags setLayerOpacity(int32_t opacity) { return layerCommands.setLayerOpacity(opacity); }
    RefreshFlags setLayerBlendMode(int32_t mode) { return layerCommands.setLayerBlendMode(mode); }
    RefreshFlags toggleClipping() { return layerCommands.toggleClipping(); }
    RefreshFlags toggleLocked() { return layerCommands.toggleLocked(); }
    RefreshFlags toggleProtectAlpha() { return layerCommands.toggleProtectAlpha(); }
    RefreshFlags combineInFolder() { return layerCommands.combineInFolder(); }
    RefreshFlags convertTo1bpp() { return layerCommands.convertTo1bpp(); }
    RefreshFlags convertTo8bpp(bool colourToGrey) { return layerCommands.convertTo8bpp(colourToGrey); }
    RefreshFlags convertTo32bpp() { return layerCommands.convertTo32bpp(); }
    RefreshFlags mergeDown() { return layerCommands.mergeDown(); }
    RefreshFlags mergeFolder() { return layerCommands.mergeFolder(); }
    bool mergeAllLayers(const TExportOptions& options, bool bakesBackground)
    {
        return layerCommands.mergeAllLayers(options, bakesBackground);
    }
    RefreshFlags mergeMaterials(std::string name) { return layerCommands.mergeMaterials(std::move(name)); }
    bool canFlipLayer() const { return layerCommands.canFlipLayer(); }
    bool canAlignLayer() const { return layerCommands.canAlignLayer(); }

    // Area fills: bucket, selection and border (manga_event_fill.cpp).
    void fillBucket(int32_t x, int32_t y, uint32_t colour);
    void applyBucketFill(CImageTile<CImage8>& mask, uint32_t colour, CMangaLayer& layer);
    RefreshFlags fillSelected(uint32_t colour);
    RefreshFlags fillBorder(uint32_t colour, int32_t kind, int32_t width, bool round, ProgressCallback progress);
    // The active layer or folder flipped (manga_event_flip.cpp).
    RefreshFlags mirrorLayer();
    RefreshFlags upsideDownLayer();
    // Closes the turn of selected path objects (manga_event_rotate_layer.cpp).
    RefreshFlags rotateLayer(double centreX, double centreY);

    // The status line's texts (see manga_event_status_line.h).
    std::u16string colourText() const { return statusLine.colourText(); }
    std::u16string positionText() const { return statusLine.positionText(); }
    std::u16string toolHintText() const { return statusLine.toolHintText(); }
    std::u16string moveOffsetText() const { return statusLine.moveOffsetText(); }
    std::u16string rectangleText() const { return statusLine.rectangleText(); }
    std::u16string emptyText() const { return statusLine.emptyText(); }
    void showPositionAndHint() { statusLine.showPositionAndHint(); }
    void showColourText() { statusLine.showColourText(); }
    void showMoveOffset() { statusLine.showMoveOffset(); }
    void showRectangleText() { statusLine.showRectangleText(); }
    void clearStatusText() { statusLine.clearStatusText(); }
    const std::u16string& getStatusText() const { return statusLine.getStatusText(); }
    const std::u16string& getHintText() const { return statusLine.getHintText(); }

    // Services of the tool handlers; the pointer is the last move's canvas position.
    bool isPointerOnCanvas() const;
    // False only for the rectangle, ellipse and rectangle-frame fills on an active vector layer
    // seen through a turned or mirrored view.
    bool allowsShapeOnLayer() const;
    // The active layer is shown and unlocked, no free transform runs and the middle button is
    // not the one pressed.
    bool canEditActiveLayer() const;
    // No free transform runs and the middle button is not the one pressed.
    bool canRedud() const;
    // The cursor code for the current tool, layer, keys and editing state (see manga_event_cursor.h).
    CursorKind getCursorKind() const { return cursorCode.getCursorKind(); }
    // No key held, only Shift, only Ctrl, or exactly Shift and Ctrl.
    bool keysAllowTool() const;
    bool isNoKeyHeld() const;
    bool onlyCtrlHeld() const;
    // 2 (subtract) with only Ctrl held, 1 (add) with only Shift, else 0 (replace).
    int32_t selectionCombineMode() const;
    // The selection mask has content and is not 0 under the pointer.
    bool isInSelection() const;
    // The mask value under the pointer; 255 while the mask has no tile (all is selected).
    uint8_t selectionValueAt() const;
    // The selection outline's drag so far, 0 while none is dragged.
    double outlineDragDX() const;
    double outlineDragDY() const;
    // The eyedropper (manga_event_services.cpp).
    RefreshFlags pickColor(int32_t x, int32_t y, bool allLayers);
    // The layer under the point becomes active (manga_event_services.cpp).
    RefreshFlags pickLayerAt(int32_t x, int32_t y);
    // The active layer's placed material under the pointer, -1 for none.
    int32_t findMaterialAtPointer() const;
    // Turns the view to the next multiple of step degrees (forward, reversed on a mirrored
    // view) or the previous one; 0x10.
    RefreshFlags rotateViewStep(TPaintContext* target, bool forward, int32_t step);
    // The curve ruler's points become an ellipse of 33 points in the box from the press to the
    // pointer; with checkSize a box whose half sides multiply to 9 or less makes none (false).
    bool buildEllipseRuler(bool checkSize);
    // The corner points entered click by click applied with the tool (manga_event_services.cpp).
    RefreshFlags applyPointPath(TPaintContext* target);

    // Bucket and wand fills that stop at gaps in the lines (manga_event_leak_fill.cpp).
    bool fillWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip, CImageTile<CImage8>& boundary,
                           CImageTile<CImage8>& out, int32_t level);
    // The wand with leak check against the layer alone: (x, y) in the layer's coordinates, the
    // wand's tolerance and gap level from the paint state; out is the caller's empty mask.
    bool selectAutoWithLeakCheckInLayer(int32_t x, int32_t y, CMangaLayer* layer, const TRect* clip,
                                        CImageTile<CImage8>& out);
    void fillBucketWithLeakCheck(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer, const TRect* clip);
    void fillBucketWithLeakCheckInLayer(int32_t x, int32_t y, uint32_t colour, CMangaLayer* layer, const TRect* clip);
    // The wand with leak check against the canvas: every colour change is a boundary, and with
    // excludeSelection the current selection is one too.
    bool selectAutoWithLeakCheck(int32_t x, int32_t y, CMangaLayer* layer, CImageTile<CImage8>& out,
                                 bool excludeSelection);

    // View gestures of the pointer, in view pixels (see manga_event_navigation.h).
    void zoomByDrag(TPaintContext* target, double cx, double cy, double vx, double vy, double d)
    {
        navigationGesture.zoomByDrag(target, cx, cy, vx, vy, d);
    }
    void scrollView(TPaintContext* target, double x, double y) { navigationGesture.scrollView(target, x, y); }
    void zoomStepAndScroll(TPaintContext* target, double x, double y, double d)
    {
        navigationGesture.zoomStepAndScroll(target, x, y, d);
    }
    void beginNavigation(TPaintContext* target) { navigationGesture.beginNavigation(target); }
    void endNavigation(TPaintContext* target) { navigationGesture.endNavigation(target); }
    // Set by the canvas window when a double click opened an editor: the next move lets go of
    // the press and of an object being moved.
    void setDoubleClicked() { doubleClicked = 1; }
    void clearDoubleClicked() { doubleClicked = 0; }
    // The view distance within which handles and points are hit.
    void setHandleRadius(double r) { hitRadius = r; }

    // Outlines of the shape being entered and the cross-hair (see manga_event_previews.h).
    void drawRectanglePreview(TPaintContext* target) { previews.drawRectanglePreview(target); }
    void drawEllipsePreview(TPaintContext* target) { previews.drawEllipsePreview(target); }
    void drawLinePreview(TPaintContext* target) { previews.drawLinePreview(target); }
    void drawPolylinePreview(TPaintContext* target, bool closing) { previews.drawPolylinePreview(target, closing); }
    void drawCurvePreview(TPaintContext* target) { previews.drawCurvePreview(target); }
    void drawShiftLinePreview(TPaintContext* target) { previews.drawShiftLinePreview(target); }
    void drawStraightLinePreview(TPaintContext* target, const TPoint2& from, const TPoint2& to)
    {
        previews.drawStraightLinePreview(target, from, to);
    }
    void drawBaseCross(TPaintContext* target) { previews.drawBaseCross(target); }
    void drawCrosshair(TPaintContext* target, double x, double y) { previews.drawCrosshair(target, x, y); }

    // Selection commands (manga_event_select.cpp). All, clear and inverse return what they changed:
    // nothing when they were refused.
    RefreshFlags selectAll();
    RefreshFlags selectClear();
    RefreshFlags selectInverse();
    void selectRect(double x, double y, double w, double h, double boxW, double boxH, int32_t mode);
    void selectEllipse(double x, double y, double w, double h, double boxW, double boxH, int32_t mode);
    // The points are used up: the list is emptied.
    void selectPolygon(TPointList& points, int32_t mode);
    void selectMove(int32_t dx, int32_t dy);
    // Grown or shrunk by the radius ("Select (Extend)", "Select (Shrink)"): afterReselect, nothing when refused.
    RefreshFlags selectExtend(int32_t radius, bool round, ProgressCallback progress);
    RefreshFlags selectShrink(int32_t radius, bool round, ProgressCallback progress);

    // Shape fills of the fill-shape tool (manga_event_shape_fill.cpp).
    bool isActiveLayerPixel() const;
    void fillRect(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour, uint8_t opacity);
    void fillEllipse(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour,
                     uint8_t opacity);
    void fillRectFrame(double x, double y, double w, double h, double boxW, double boxH, uint32_t colour,
                       uint8_t opacity);
    void fillPolygon(TPointList& points, uint32_t colour, uint8_t opacity);
    void fillLine(TPointList& points, uint32_t colour, uint8_t opacity);
    void fillFrame(TPointList& points, uint32_t colour, uint8_t opacity);

    // The magic wand (manga_event_wand.cpp).
    void selectAuto(int32_t x, int32_t y, int32_t mode, int32_t extend, ProgressCallback progress);

    // Selections from layers, and the canvas trimmed to the selection (manga_event_select_pixels.cpp);
    // a selection from a layer returns what it changed, nothing when refused.
    RefreshFlags selectPixels(int32_t layerIndex, int32_t mode, bool add);
    RefreshFlags trimCanvasToSelection(bool deleteOutside, ProgressCallback progress);

    // The gradient tool's commands (manga_event_gradation.cpp).
    void gradation(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ProgressCallback progress);
    // The same with the paint state's gradient table (the multi-anchor gradient) on a 32-bit
    // layer ("Gradation2"); refused, with nothing recorded, on other depths or without a table.
    void gradation2(int32_t x0, int32_t y0, int32_t x1, int32_t y1, ProgressCallback progress);

    // Moves, aligns and clears (manga_event_move.cpp).
    void setMoveOffsets(double dx, double dy);
    void resetMoveOffsets();
    RefreshFlags commitMove(bool snap);
    RefreshFlags moveLayers(bool snap);
    RefreshFlags moveLayersBy(int32_t dx, int32_t dy);
    RefreshFlags moveSelected();
    // The active layer's content to align position 0..8 of the canvas ("Align Layer",
    // "Align Text"; a folder's shown, unlocked pixel content through "Move Layers"): afterLayerMenu,
    // nothing when nothing moved.
    RefreshFlags alignLayer(int32_t position);
    // The selection's pixels taken off the active layer, or off every multi-selected shown and
    // unlocked layer ("Clear (Selected)"); without a selection in force the layers are emptied.
    RefreshFlags clearSelected();
    RefreshFlags clearSelectedLayer();
    RefreshFlags clearSelectedLayers();
    // After vector objects changed: the view's vector render, the object's preview, the layer's
    // preview, the whole composite and the modified flags.
    void refreshVectorLayer(CMangaLayer& layer, CMangaVector* object);

    // Placed materials of the active pixel layer (manga_event_materials.cpp).
    bool addMaterial(const CImage32& image, int32_t x, int32_t y);
    bool addFrameMaterial(int32_t x, int32_t y, int32_t width, int32_t height, int32_t frameWidth, bool useForeColor);
    // "Delete Material"; the current material one place up or down the drawing order (nothing at
    // either end); its scale and/or turn reset (afterLayerMenu, nothing without a material).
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
    void divideFrameGrid(int32_t x, int32_t y, int32_t rows, int32_t columns, int32_t gapX, int32_t gapY,
                         bool gapsInPixels);
    void divideFrameMaterialGrid(int32_t rows, int32_t columns);
    void divideFrameObjectGrid(int32_t x, int32_t y, int32_t rows, int32_t columns, int32_t gapX, int32_t gapY,
                               bool gapsInPixels);
    // The lowest frame rectangle object of the active vector layer holding the point; -1 and
    // false for none.
    bool findFrameObjectAt(int32_t x, int32_t y, int32_t& index) const;

    // The object tool's pick on the active vector layer (manga_event_select_objects.cpp).
    void selectVectorObjects(int32_t x, int32_t y, int32_t w, int32_t h, int32_t mode);

    // "Fill (Texture)" (manga_event_texture_fill.cpp).
    void fillTexture(const CImageTile<CImage32>* texture32, const CImageTile<CImage8>* texture8,
                     const CImageTile<CImage1>* texture1, const TTextureFillParam& options);

    // "LassoEraser (Polygon)" (manga_event_lasso_erase.cpp).
    void lassoErase(TPointList& points);

    // "Brush (Shape)" along canvas points (see manga_event_shape_stroke.h).
    void strokePath(const TPointList& points, bool taper, bool spline, bool closed)
    {
        shapeStroke.strokePath(points, taper, spline, closed);
    }

    // "Layer Transform": the free transform written into the pixels (manga_event_transform_layer.cpp).
    RefreshFlags transformLayer(int32_t interpolation);

    // Keys of the canvas, Windows virtual-key codes (see manga_event_keys.h).
    RefreshFlags keyDown(TPaintContext* target, uint32_t key) { return keyGesture.keyDown(target, key); }
    RefreshFlags keyUp(TPaintContext* target, uint32_t key) { return keyGesture.keyUp(target, key); }
    void updateKeyMode(TPaintContext* target) { keyGesture.updateKeyMode(target); }
    void resetKeyTable(TPaintContext* target) { keyGesture.resetKeyTable(target); }
    // Forgets the input in progress.
    void resetInput(bool clearKeys);
    void resetToolPointer(bool clearKeys);
    // Whether the document point (dx, dy) lies strictly less than hitRadius view pixels from the
    // view point (vx, vy); distance receives that view distance. False without a view.
    bool isNearScreenPoint(double vx, double vy, double dx, double dy, double& distance) const;
    // The free transform's handle under the view point (x, y) (see transform_hit_test.cpp).
    int32_t hitTestTransformHandles(int32_t x, int32_t y, TTransformHit& hit, bool storeHandles);
    // The handle of the current material near the view point (material_hit_test.cpp).
    int32_t hitTestMaterialHandles(int32_t x, int32_t y) const;
    // The anchor, handle, segment or selected object of the active vector layer under the view
    // point (x, y) (see vector_hit_test.cpp): true for a point, a handle or a selected object.
    bool hitTestVectorPoints(int32_t x, int32_t y, TVectorHit& hit) const;
    // The engine settings' selection-painting mode.
    bool selectionPaintingOn() const;
    // The curve ruler's point nearest the pointer within 8 view pixels while Ctrl is held and
    // the ruler is not edited; -1 for none (and for other rulers).
    int32_t curvePointNearPointer() const;
    // A move of (dx, dy) view pixels as a move in canvas pixels (mirror, zoom and turn undone).
    void viewDeltaToCanvas(double dx, double dy, double& cx, double& cy) const;

    // The hook tells the window that the free transform's state changed (runs when set, and
    // after a press on a handle).
    void setTransformStateHook(std::function<void()> hook) { transformGesture.setStateHook(std::move(hook)); }
    void noteTransformStateChanged() { transformGesture.noteTransformStateChanged(); }
    // The text tool (see manga_event_text_tool.h).
    bool findTextLayerAt(int32_t& index) const { return textGesture.findTextLayerAt(index); }
    bool findImageObjectAt(int32_t& layerIndex, int32_t& objectIndex, bool select)
    {
        return textGesture.findImageObjectAt(layerIndex, objectIndex, select);
    }
    bool canEditLayerForText(bool noTextHit, int32_t index) const
    {
        return textGesture.canEditLayerForText(noTextHit, index);
    }
    bool canPlaceText(double x, double y) { return textGesture.canPlaceText(x, y); }
    // The free transform's handle under the pointer as the last press or hover found it.
    const TTransformHit& lastTransformHit() const { return transformGesture.hit(); }
    // Run by the material bar's properties button, and when an ellipse ruler was drawn.
    void setMaterialPropertiesHook(std::function<void()> hook) { materialGesture.setPropertiesHook(std::move(hook)); }
    void setRulerChangedHook(std::function<void()> hook) { rulerGesture.setChangedHook(std::move(hook)); }

private:
    // Tests reach the gesture state below through one probe.
    friend struct TEventTestProbe;

    // A zoom step redraws the navigator, the scroll bars and the brush controls.
    static constexpr RefreshFlags zoomStepFlags = RefreshFlag::NAVI | RefreshFlag::SCROLL | RefreshFlag::BRUSH;

    CMangaView* view = nullptr;
    CMangaTool* tool = nullptr;
    CMangaUndo* undo = nullptr;
    CMangaRedudState* redudState = nullptr;
    CMangaEventBrush brush{this};
    // The paint state's curve option as the shape input last read it.
    int32_t curveOption = 1;
    // The last position the tool dispatch saw, in view pixels.
    double lastX = 0.0;
    double lastY = 0.0;
    // What the tool handlers keep between press and release.
    CMangaEventTool eventTool{this};
    // Set by the canvas window when a double click opened an editor.
    uint8_t doubleClicked = 0;
    // The view distance within which handles and points are hit.
    double hitRadius = 8.0;

    // Pointer work shared by the dispatch and the gestures' handlers.
    // An object's position and points through the document's snapping at the view's zoom (whole
    // pixels without a snap mode).
    void snapVectorObject(const CMangaDocument& document, CMangaVector& object) const;
    // The engine settings' right-button eyedropper switch.
    bool rightButtonPicksColour() const;
    // Snapped canvas point of a pointer position: whole pixels, onto the grid while grid
    // snapping is on.
    void snapCanvasPoint(double x, double y, double& outX, double& outY) const;
    // The gestures' handlers.
    friend class CMangaEventNavigation;
    CMangaEventNavigation navigationGesture{*this};
    friend class CMangaEventMaterialDrag;
    CMangaEventMaterialDrag materialGesture{*this};
    friend class CMangaEventVectorPath;
    CMangaEventVectorPath vectorGesture{*this};
    friend class CMangaEventCurveRuler;
    CMangaEventCurveRuler curveGesture{*this};
    friend class CMangaEventRulerEdit;
    CMangaEventRulerEdit rulerGesture{*this};
    friend class CMangaEventKeys;
    CMangaEventKeys keyGesture{*this};
    friend class CMangaEventTextTool;
    CMangaEventTextTool textGesture{*this};
    friend class CMangaEventMultiClick;
    CMangaEventMultiClick multiClickGesture{*this};
    friend class CMangaEventTransform;
    CMangaEventTransform transformGesture{*this};
    friend class CMangaEventStatusLine;
    CMangaEventStatusLine statusLine{*this};
    friend class CMangaEventPreviews;
    CMangaEventPreviews previews{*this};
    friend class CMangaEventShapeStroke;
    CMangaEventShapeStroke shapeStroke{*this};
    friend class CMangaEventCursor;
    CMangaEventCursor cursorCode{*this};
    friend class CMangaEventLayers;
    CMangaEventLayers layerCommands{*this};
    friend class CMangaEventStrokeInput;
    CMangaEventStrokeInput strokeInput{*this};
    friend class CMangaEventPointer;
    CMangaEventPointer pointer{*this};
    friend class CMangaEventTool;
    // The release of a curve-ruler point drag makes no box or line of the tools.
    uint8_t curvePointReleased = 0;

    // The current brush is a script that asks for a base point.
    bool scriptBaseBrush() const;
    RefreshFlags flipActiveLayer(bool horizontal);
    // The active layer when it is a pixel layer and a history is attached; index receives the
    // active index.
    CMangaLayer* materialLayer(int32_t& index) const;
    void moveMaterialBy(int32_t step, std::string name);
    void pasteOrigin(int32_t& x, int32_t& y) const;
    // The divide tool's gaps in pixels (its values in pixels or millimetres).
    void toolFrameGaps(int32_t& gapX, int32_t& gapY) const;
    template <class Image>
    bool pasteImageAt(const Image& image, int32_t x, int32_t y, std::string name);
    // The active pixel layer's current material, with the layer's index; null for none.
    CMangaMaterial* currentMaterial(int32_t& layerIndex) const;
    // The brush can paint the active layer: a pixel layer shown and unlocked.
    bool brushCanPaintActiveLayer() const;
    // The shape fills' shared frame (engine/tool/manga_event_shape_fill.cpp).
    template <class Draw>
    void fillShapeMask(uint32_t colour, const char* name, Draw draw);
};

} // namespace tolv
