#pragma once

#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvascmd/canvas_commands.h"
#include "engine/format/save_load_options.h"
#include "engine/geometry/rect.h"
#include "engine/io/open_problem.h"
#include "engine/page/refresh_flag.h"

class IHostCanvases;
class IHostFiles;
class IHostInput;
class IHostReview;
class IHostSettings;
class IHostTools;
class KesvAnnotationPages;
class QEvent;
class QKeyEvent;
class WidgetChild;
class WidgetChildInput;

namespace Kesv {
class Annotation;
class AnnotationList;
class Comic;
class ImageBase;
class ImageContainerBase;
} // namespace Kesv

namespace tolv {
class CColorManagement;
class CFilterApplier;
class CMangaAnimation;
class CMangaAnnotationData;
class CMangaDocument;
class LayerListView;
struct LayerListAction;
struct TRenderOptions;
struct TSnapRuler;
struct TTextStyle;
class CImage32;
class CImage8;
template <class TileImage>
class CImageTile;
class CMangaCanvas;
class CMangaFilterProgram;
class CMangaLayer;
class CMangaPreview;
class CMangaSelection;
struct TExportOptions;
struct TLayerAttributes;
struct TPictureChecker;
struct TTextureFillParam;
class CMangaNaviView;
} // namespace tolv

// The canvas window's command families. Each is owned by the window, works on its engine bundle, and hands
// what a command changed to the window's one refresh place (WidgetChild::documentChanged, or
// WidgetChild::afterViewMoved for the view's moves).

// The selection commands of one canvas, for the Select menu, the layer list and the window's ticks: each
// runs the engine command on the canvas's document and hands the refresh flags it returns on. Reached as
// WidgetChild::selection().
class CanvasSelectionCommands {
public:
    CanvasSelectionCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas) : owner_(owner), canvas_(canvas) {}
    CanvasSelectionCommands(const CanvasSelectionCommands&) = delete;
    CanvasSelectionCommands& operator=(const CanvasSelectionCommands&) = delete;

    void selectAll();
    void selectClear();
    void selectInverse();
    // The selection taken from the active layer's opacity (source 0) or brightness (1), grown or shrunk
    // by a width with round or square corners; the canvas, the layer list and the navigator follow.
    void selectFromActiveLayer(int32_t source);
    void growSelection(int32_t width, bool round);
    void shrinkSelection(int32_t width, bool round);
    // The selection's border (position 0 inside, 1 centred, 2 outside) painted in the colour on the
    // active layer; nothing follows when the engine refused it.
    void fillSelectionBorder(uint32_t colour, int32_t position, int32_t width, bool round);
    // A selection from the layer's opacity, in place of the selection or added to it.
    void selectFromLayer(int32_t layerIndex, bool add);
    // After the selection was painted: its tiles of one value go back to fills and its outline follows.
    void settlePaintedSelection();
    // The view's marching ants one step on; false when there is no selection outline to animate.
    bool stepSelectionOutline(int phase);

private:
    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
};

// The view commands of one canvas: zoom, view turns and mirror, scrolling, and the navigator that pictures
// the page and moves the view. Reached as WidgetChild::viewCommands().
class CanvasViewCommands {
public:
    CanvasViewCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas) : owner_(owner), canvas_(canvas) {}
    CanvasViewCommands(const CanvasViewCommands&) = delete;
    CanvasViewCommands& operator=(const CanvasViewCommands&) = delete;

    // The zoom commands do nothing while the material paste bar works on this canvas.
    // The page fitted into the view; while nobody has zoomed, scrolled or turned it since, a resize fits
    // the page again (see isViewStillFitted).
    void zoomToFit();
    bool isViewStillFitted() const;
    void zoom100();
    void zoom200();
    void zoomIn();
    void zoomOut();
    // Mirror and turns keep the viewed content in the view's centre.
    void flipView();
    void resetViewFlip();
    void rotateViewLeft();
    void rotateViewRight();
    // The view turned to the angle in radians (-pi..pi); the canvas and its scroll bars follow.
    void setViewRotation(double radians);
    // The view's scroll bars follow its zoom and scroll.
    void updateScrollBars();
    // The view scrolls by screen pixels while a drag holds the pointer; the drag's press point moves
    // with the content.
    void autoScrollBy(int dx, int dy);

    // The document point at the view's centre, and the view's size in view pixels.
    QPointF viewCentre() const;
    QSize viewSize() const;
    double viewZoom() const;
    double viewAngle() const;
    bool isViewMirrored() const;

    // Navigator: its engine view pictures this canvas's page and moves this canvas's view.
    // The page pictured again at w x h device pixels; at once when forced, else when the document's
    // history changed since the last picture.
    void rebuildNavigator(tolv::CMangaNaviView& navi, int32_t w, int32_t h, bool force, double ratio);
    // The picture again when the document changed since it was made (its dirty rectangle, or an
    // edit the history recorded); false when it is current or the document is busy.
    bool refreshNavigatorIfChanged(tolv::CMangaNaviView& navi, int32_t w, int32_t h, double ratio);
    // A press and a drag on the navigator move the view; the canvas is drawn again.
    void pressNavigator(tolv::CMangaNaviView& navi, int32_t x, int32_t y, int32_t button);
    void dragNavigator(tolv::CMangaNaviView& navi, int32_t x, int32_t y, int32_t button);
    // The drag ends: the canvas is drawn afresh at the view's new place, without its cached levels.
    void releaseNavigator(tolv::CMangaNaviView& navi);

private:
    // Zoom commands share their refusal and their ending.
    void runZoomCommand(void (CanvasViewCommands::*zoom)());
    void setZoomKeepCentre1();
    void setZoomKeepCentre2();
    void stepZoomIn();
    void stepZoomOut();
    void rotateViewStep(bool left);

    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
    // The view as the last fit left it.
    bool fitted_ = false;
    double fittedZoom_ = 0.0;
    double fittedPanX_ = 0.0;
    double fittedPanY_ = 0.0;
    double fittedAngle_ = 0.0;
};

// The floating free or mesh transform over the active layer, for the transform bars, the tools and the
// layer panel. Reached as WidgetChild::transform().
class CanvasTransformCommands {
public:
    // The window, its engine bundle, and the host role whose document area holds the transform bars.
    CanvasTransformCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostInput* host)
        : owner_(owner), canvas_(canvas), host_(host)
    {
    }
    CanvasTransformCommands(const CanvasTransformCommands&) = delete;
    CanvasTransformCommands& operator=(const CanvasTransformCommands&) = delete;

    // Ends a floating free or mesh transform: with ask and a changed transform the user chooses to
    // apply, discard or keep it floating; otherwise it is discarded.
    void finishTransform(bool ask);
    // Applies the floating transform to the layer as one undo entry.
    void applyTransform();
    // A free transform or a mesh of columns x rows begins floating over the active layer; the free
    // transform scales about its centre or its anchor; the view resamples the floating pixels by the
    // bar's filter (and lays itself out again).
    void beginFreeTransform();
    void beginMeshTransform(int32_t columns, int32_t rows);
    bool isTransformPerspective() const;
    void setTransformCentreScaling(bool centre);
    void setTransformSampling(int32_t mode);
    // The interpolation a commit uses: the mesh bar's while it shows, else the free-transform
    // bar's while it shows, else nearest neighbour.
    int transformInterpolation() const;
    // A free or mesh transform floats over the active layer; changed once it was moved, scaled or bent.
    bool isTransformFloating() const;
    bool isFloatingTransformChanged() const;

private:
    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
    IHostInput* host_;
};

// The Filter menu's commands and dialogs read the canvas's document and view through the window's const
// faces (document, view) and change them only through these commands, each returning the refresh flags of
// what it changed (none when nothing ran or nothing was kept); endFilterCommand hands them on. Reached as
// WidgetChild::filters().
class CanvasFilterCommands {
public:
    CanvasFilterCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas) : owner_(owner), canvas_(canvas) {}
    CanvasFilterCommands(const CanvasFilterCommands&) = delete;
    CanvasFilterCommands& operator=(const CanvasFilterCommands&) = delete;

    tolv::CMangaLayer* filterLayer() const;
    tolv::CMangaSelection* filterSelection() const;
    // The view's capture of the active layer: as it is, or taken afresh with margin pixels beyond the
    // visible area on every side (which undoes the last preview).
    tolv::CMangaPreview& filterPreview();
    tolv::CMangaPreview& captureFilterPreview(int32_t margin);
    // A live preview: the capture taken afresh with the margin, draw run on it, and the canvas showing it.
    void previewFilter(int32_t margin, const std::function<void(tolv::CMangaPreview&)>& draw);
    // One filter step on the active layer: one undo entry under the name over the region the filter may
    // change (the selection's content bounds, or the whole layer), the work, the finish that folds uniform
    // tiles and redraws the region. A step that changed no pixel is taken back and reports nothing.
    tolv::RefreshFlags applyLayerFilter(const std::string& undoName,
                                        const std::function<void(tolv::CMangaLayer&)>& work);
    // The pattern fill: the texture over the active layer as one filter step under the name.
    tolv::RefreshFlags fillLayerTexture(const std::string& undoName, const tolv::CImageTile<tolv::CImage32>& texture,
                                        const tolv::TTextureFillParam& param);
    // The line effects: the mask's coverage filled into the active layer in the colour, as one undo entry.
    tolv::RefreshFlags fillLayerFromMask(uint32_t colour, tolv::CImageTile<tolv::CImage8>& mask);
    // The work inside one undo group under the name, the active layer's attributes as they were before
    // (when given) recorded first.
    tolv::RefreshFlags applyFilterGroup(const std::string& group, const tolv::TLayerAttributes* attributesBefore,
                                        const std::function<void()>& work);
    // A dialog changed the active layer's attributes in place for its preview (OK records them): the layer
    // list's entry and the canvas follow.
    void showFilterLayerAttributes();
    // A filter without a dialog: work, when given, runs as one filter step (see applyLayerFilter); ran or
    // not, the canvas is laid out again and the layer list's layout and the navigator's picture follow.
    void runDirectFilter(const std::function<void(tolv::CMangaLayer&)>& work);
    // A loaded filter script on the active layer with the two colours, as a filter without a dialog;
    // false when it failed (the program says why).
    bool runFilterScript(tolv::CMangaFilterProgram& program, uint32_t fore, uint32_t back);
    // The end of a filter command: the capture dropped and the canvas drawn afresh (which is the flags'
    // canvas part), every key the dialog held released, the rest of the flags handed to the host.
    void endFilterCommand(tolv::RefreshFlags applied);
    // A filter dialog's live preview holds the view.
    bool isPreviewCaptured() const;
    // The filter dialogs' live preview leaves the view; the canvas draws the document again.
    void endFilterPreview();

private:
    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
};

// The layers' commands of one canvas: the Layer menu's on the active (or every multi-selected) layer, the
// layer bar's switches, and the layer list's folder commands. Reached as WidgetChild::layers().
class CanvasLayerCommands {
public:
    CanvasLayerCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas) : owner_(owner), canvas_(canvas) {}
    CanvasLayerCommands(const CanvasLayerCommands&) = delete;
    CanvasLayerCommands& operator=(const CanvasLayerCommands&) = delete;

    // The active (or every multi-selected) layer's opacity, and the active layer's blend mode.
    void setLayerOpacity(int32_t opacity);
    void setLayerBlendMode(int32_t mode);
    // Layers: the layer bar's switches on the active (or every multi-selected) layer. Clipping changes
    // the picture; lock and alpha protect only the layer list and its bar.
    void toggleLayerClipping();
    void toggleLayerLock();
    void toggleLayerProtectAlpha();

    // The active layer can be flipped, or aligned to the canvas.
    bool canFlipLayer() const;
    bool canAlignLayer() const;

    // The active layer's folder commands of the layer list.
    void combineInFolder();
    void mergeFolder();

    // Layer-menu commands on the active (or every multi-selected) layer. Each redraws the canvas, the
    // navigator and the layer list's layout, and what the engine reports beside; the title and the
    // status bar follow. The turn by an angle, the merge of everything and the mask switch hand on
    // only what they change.
    // A new layer of the engine's kind, named when a name is given; the view's cached levels go. A mask or
    // stencil (the kinds -4 and -5) also lays the canvas out again.
    void addLayer(int32_t kind, const QString& name = QString());
    // An 8-bit layer with the halftone screen (line count at least 5, density 1..100).
    void addHalftoneLayer(int32_t type, int32_t lines, int32_t densityType, int32_t density);
    void duplicateLayers();
    void deleteLayers();
    void mergeDown();
    void mergeMaterials();
    void convertLayerToColour();
    void convertLayerToGrey();
    void convertLayerToMono();
    // The active layer moved to one of the canvas's nine anchor points (0..8).
    void alignLayer(int32_t position);
    void clearSelected();
    void fillSelected(uint32_t colour);
    void flipLayerVertically();
    void flipLayerHorizontally();
    // The active pixel layer turned by radians (the engine's sense) with the smoothing, as one undo entry.
    void rotateActiveLayer(double radians, int32_t smoothing);
    // Every shown layer flattened as one undo step (see tolv::CMangaEvent::mergeAllLayers).
    void mergeAllLayers(const tolv::TExportOptions& options, bool bakesBackground);
    // The active 8-bit layer becomes a mask (type 0) or a stencil (1), or stops being one when it is
    // already that kind.
    void toggleMaskType(int32_t type);

private:
    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
};

// The frame-material commands on the active pixel layer, for the Layer menu's material entries. Reached as
// WidgetChild::materials().
class CanvasMaterialCommands {
public:
    CanvasMaterialCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas) : owner_(owner), canvas_(canvas) {}
    CanvasMaterialCommands(const CanvasMaterialCommands&) = delete;
    CanvasMaterialCommands& operator=(const CanvasMaterialCommands&) = delete;

    // Comic frames of the line width at the document rectangles, in the foreground colour or black.
    void addFrameMaterials(const std::vector<tolv::TRect>& frames, int32_t lineWidth, bool foreground);
    // The whole frame divided into rows x columns with the gap (in the engine's frame units) between them.
    void divideFrame(int32_t rows, int32_t columns, int32_t gap);
    // The current material's scale back to 100 %, or its turn back to 0 degrees.
    void resetMaterialScale();
    void resetMaterialAngle();
    // The current material's line width and colour, as one undo entry.
    void setMaterialLine(int32_t lineWidth, uint32_t colour);

private:
    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
};

// The Edit menu's commands on the page: canvas turns and sizes, the clipboard, material drops and pastes;
// and the source of the filter dialogs' live preview. Reached as WidgetChild::edit().
class CanvasEditCommands {
public:
    // The window, its engine bundle, and the host's roles the commands ask: the bars that take the pointer,
    // the data folder, the tool shown.
    CanvasEditCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostInput* input, IHostSettings* settings,
                       IHostTools* tools)
        : owner_(owner), canvas_(canvas), input_(input), settings_(settings), tools_(tools)
    {
    }
    CanvasEditCommands(const CanvasEditCommands&) = delete;
    CanvasEditCommands& operator=(const CanvasEditCommands&) = delete;

    // Canvas turns and mirror keep the viewed content in the view's centre.
    void rotateCanvasLeft();
    void rotateCanvasRight();
    void mirrorCanvas();
    // Canvas size and image size through their dialogs; the image size keeps each side within
    // WidgetChild::maxCloudSide and says so when it had to.
    void resizeCanvas();
    void changeResolution();
    // Crops the canvas to the selection's content after asking whether the layers' area outside goes.
    void trimToSelection();
    void copy();
    void cut();
    void paste();
    // A material list entry (its item data roles) dropped at a widget point; the file it names is
    // taken only from inside the library.
    void dropMaterial(const QMap<int, QVariant>& item, const QPointF& point);
    // A material of the category (kind) from a file of this side's own (the library, a cloud download),
    // placed at a widget point: an item at once, a tile or tone through the paste bar.
    void pasteMaterialFile(int kind, const QString& path, const QPointF& point);
    // The filter dialogs' live preview: fills the applier from the view's preview and returns the
    // document pixels per preview pixel, at least 1.
    int fillPreviewApplier(tolv::CFilterApplier& applier);
    void repaintCanvas();
    // The material paste bar works on this canvas.
    bool isMaterialPasteTarget() const;

private:
    // The page turned or mirrored by the engine; the view laid out again when the size changed, else repainted.
    void turnCanvas(tolv::CanvasTurn turn);

    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
    IHostInput* input_;
    IHostSettings* settings_;
    IHostTools* tools_;
};

// The layer list's commands on a layer by its index and the live previews of the layer dialogs and the
// colour bar. Each change is one undo entry whose refresh flags go to the window's refresh place; a
// preview is shown at once and not recorded. Reached as WidgetChild::layerList().
class CanvasLayerListCommands {
public:
    CanvasLayerListCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas) : owner_(owner), canvas_(canvas) {}
    CanvasLayerListCommands(const CanvasLayerListCommands&) = delete;
    CanvasLayerListCommands& operator=(const CanvasLayerListCommands&) = delete;

    // Pictures as new layers, each one undo entry, with one refresh for them all.
    void addPictureLayers(const std::vector<tolv::CImage32>& pictures);
    // Pictures pasted as new layers in one undo group under the name: next gives the next picture and
    // false when none is left.
    void pasteAsLayers(const std::string& undoName, const std::function<bool(tolv::CImage32&)>& next);
    // The colour a coverage layer draws in (0xRRGGBB, taken opaque).
    void setLayerColour(int32_t layerIndex, uint32_t colour);
    // A halftone layer's screen becomes its pixels.
    void entrenchLayerHalftone(int32_t layerIndex);
    // The layer properties dialog's result: the layer gets back the attributes it had before the
    // dialog previewed into it, they are recorded, and change writes the dialog's values. revert only
    // puts them back, with the halftone and the levels drawn again.
    void changeLayerAttributes(int32_t layerIndex, const tolv::TLayerAttributes& before,
                               const std::function<void(tolv::CMangaLayer&)>& change);
    void revertLayerAttributes(int32_t layerIndex, const tolv::TLayerAttributes& before);
    // The 3D editor on a 3D layer's scene.
    void editLayerScene3D(int32_t layerIndex);
    // Where the layer list shows this document, kept with the document.
    void setLayerListScroll(int32_t value);
    // Every layer's thumbnail again at the size the settings now give.
    void refreshLayerThumbnails();
    // A dialog's or bar's live change to the active layer, followed by the view rebuilt; false, changing
    // nothing, without an active layer.
    bool previewActiveLayer(const std::function<void(tolv::CMangaLayer&)>& change);
    // The active layer's colour as the colour bar moves over it; the canvas draws it without its
    // cached levels.
    void previewLayerColour(uint32_t colour);
    // An 8-bit layer alone as this canvas shows it, fitted into the picture over the checkerboard
    // (tolv::drawLayer8AsViewed); false, leaving the picture as it was, for another kind or index.
    bool drawLayer8AsShown(int32_t layerIndex, tolv::CImage32& picture, const tolv::TPictureChecker& checker);
    // The list's engine view lays out, draws and hit-tests through this canvas's view (read only); its
    // presses, drags and releases change the document here. Positions are the list's device pixels. A
    // press does the multi-selection and the selection from a layer's opacity it asks for; a release
    // drops dragged layers as one undo entry and says in action when the layer's properties are to open.
    void pressOnLayerList(tolv::LayerListView& list, int32_t x, int32_t y, int32_t button);
    void dragOnLayerList(tolv::LayerListView& list, int32_t x, int32_t y);
    void releaseOnLayerList(tolv::LayerListView& list, int32_t x, tolv::LayerListAction& action);

private:
    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
};

// The page's own settings that the View and Snap menus and the colour settings dialog change: the comic
// guide, the background, colour management, the onion skin, timelapse recording and the snap guides kept
// with the document. Each hands what it changed to the window's refresh place. Reached as WidgetChild::page().
class CanvasPageCommands {
public:
    CanvasPageCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas) : owner_(owner), canvas_(canvas) {}
    CanvasPageCommands(const CanvasPageCommands&) = delete;
    CanvasPageCommands& operator=(const CanvasPageCommands&) = delete;

    // The comic guide shown or hidden.
    void toggleComicGuide();
    // The guide dialog's change as one undo entry ("Change ComicGuide"): apply writes the dialog's guide
    // into the document.
    void changeComicGuide(const std::function<void(tolv::CMangaDocument&)>& apply);
    // The canvas grows or shrinks to the comic guide's page about the anchor (0..8), as one undo entry.
    void fitCanvasToComicGuide(int32_t anchor);
    // The checkerboard in place of the background colour, and back; one undo entry.
    void toggleCheckerBackground();
    // The background colour (0xAARRGGBB) as one undo entry; nothing when it is the document's already.
    void setBackgroundColour(uint32_t colour);
    // The colour settings dialog edits the document's colour management in place. Each of its live
    // changes is shown on the canvas, the navigator and the colour panels; when it closes (changed: it was
    // accepted with a change, and the document then counts as changed though no history entry holds the
    // change) the canvas, the navigator's picture, the colour panels and the title follow.
    tolv::CColorManagement& colourManagementToEdit();
    void showColourSettingsEdit();
    void finishColourSettingsEdit(bool changed);
    // Colour management's display transform, and its CMYK soft proof, on or off.
    void toggleColourManagement();
    void toggleCmykView();
    // Colour management can show the document through the monitor profile, and soft-proof it in CMYK
    // (the transforms are built on first ask).
    bool hasColourDisplayTransform() const;
    bool canSoftProofCmyk() const;
    // The colour management the canvas shows its document through, for the panels that draw colours as
    // the canvas shows them (its display transforms are built on first use).
    tolv::CColorManagement& displayColourManagement();
    // An onion-skin switch of the document's animation, and the active frame stepped forward or
    // back (past the last comes the first again); both redraw the active layer's before-edit copies.
    void toggleOnionSwitch(uint8_t tolv::CMangaAnimation::*flag);
    void setActiveFrameLayer(int32_t layerIndex);
    // Timelapse recording of this document on or off.
    void setTimelapseRecording(bool enabled);
    // The engine's snap guide kept with the document, first of its list.
    void keepSnapRuler(tolv::TSnapRuler ruler);
    // The kept guide at the index becomes the engine's snap guide and the first of the list; the canvas
    // shows it. False when there is no such guide.
    bool loadSnapRuler(size_t index);
    // The snap curve's own points stroked with the current brush as a smooth open curve, fading out
    // with fade.
    void strokeSnapCurve(bool fade);

private:
    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
};

// The canvas's input state for the shell and the command groups: the pointer, the held keys, the shape
// being clicked in, and the keys and pen events the main window hands on. Reached as WidgetChild::input().
class CanvasInputCommands {
public:
    CanvasInputCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas, WidgetChildInput& input)
        : owner_(owner), canvas_(canvas), input_(input)
    {
    }
    CanvasInputCommands(const CanvasInputCommands&) = delete;
    CanvasInputCommands& operator=(const CanvasInputCommands&) = delete;

    // A tool holds the pointer on the canvas, or a stroke is running.
    bool isPointerDown() const;
    bool isStrokeActive() const;
    // The pointer is down, and not only for a selection move that waits for its drag.
    bool isPointerDragging() const;
    // A right-button press is in progress.
    bool isRightButtonDown() const;
    // A polygon or path is being clicked in; dropEnteredShape drops it and the canvas no longer shows it.
    bool hasEnteredShape() const;
    void dropEnteredShape();
    // The engine's virtual key is held on this canvas's key table and no other.
    bool isOnlyKeyHeld(uint32_t virtualKey) const;
    // The engine's virtual key pressed or released on this canvas's key table; the key table emptied
    // (the window lost the keyboard).
    void pressVirtualKey(uint32_t virtualKey);
    void releaseVirtualKey(uint32_t virtualKey);
    void clearHeldKeys();
    // Key events the main window hands on; auto-repeats are dropped here.
    void keyPress(QKeyEvent* event);
    void keyRelease(QKeyEvent* event);
    // The pen came near the tablet or left it.
    void onProximity(QEvent* event);
    // One zoom step at the pointer, as the wheel makes it.
    void zoomStep(bool down);
    // Re-reads the pointer: inside the view or not; hoverPosition is it in widget pixels at the last update.
    void updateHover();
    QPoint hoverPosition() const;
    // A press that opened a modal dialog never gets its release, which the dialog took: the tool
    // is released at (0, 0) so that the canvas holds no pointer afterwards.
    void endPointerGesture();
    // A brush change ends the brush script's cursor on this canvas.
    void resetBrushScriptCursor();

private:
    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
    WidgetChildInput& input_;
};

// The document's files: saves, exports, loads, and the canvas as a picture or a copy for the brush and
// material panels, the print, the animation's frames and the posted native copy. Reached as
// WidgetChild::files().
class CanvasFileCommands {
public:
    // The window, its engine bundle, and the host's settings (folders, qualities) and files roles (the
    // recent files, the save's report).
    CanvasFileCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostSettings* settings, IHostFiles* files)
        : owner_(owner), canvas_(canvas), settings_(settings), files_(files)
    {
    }
    CanvasFileCommands(const CanvasFileCommands&) = delete;
    CanvasFileCommands& operator=(const CanvasFileCommands&) = delete;

    // File > Save: Save As for a document that was never saved, else the document's own path.
    bool save();
    bool saveAs();
    // The Save As dialog's choice; empty when cancelled.
    QString getSavePath();
    // What a file dialog for this document proposes: a saved document's own folder and name (without
    // its suffix); else the folder under the settings key, the desktop, or the home folder, whichever
    // is first to exist, with no name.
    QString proposedFilePath(const QString& folderKey) const;
    // Writes the canvas in the format of the path's suffix; on success the canvas takes the path and,
    // with rememberFolder, the folder and the recent-file entry are remembered.
    bool saveToPath(const QString& path, bool rememberFolder);
    // File > Export: the export dialog's format, written to a chosen file or put on the clipboard,
    // flattened and, when asked, scaled down; a file name whose suffix names another format is written
    // in that one. The canvas keeps its name and modified state. True when a file was written or the
    // clipboard set.
    bool exportImage();
    // File > Export CMYK: a flat CMYK PSD through the document's colour management, which must show
    // its CMYK soft proof; true when the file was written.
    bool exportPsdCmyk();
    // A PSD thumbnail as JPEG bytes in a malloc'd block the PSD writer frees.
    static bool encodeJpeg(const tolv::CImage32& image, uint8_t*& data, int32_t& length);
    // The program's private temporary folder, made when missing.
    static QString tempFolderPath();
    // Fill the document of a new canvas from a native or PSD file; false, with the document as it
    // was, when the file cannot be read.
    bool loadKzp(const QString& path);
    bool loadPsd(const QString& path);
    // A draft comic item (a zipped canvas picture with text layers): the document starts empty at
    // 350 dpi and becomes what the package holds; a package that cannot be read leaves nothing.
    bool importCanvasTextPackage(const QString& path);
    // Why the last PSD or package read failed, when the reader could say.
    tolv::TOpenProblem openProblem;
    // What the last native read could not give back whole: the layers it could not read, and of
    // those the ones read in part.
    tolv::TLoadOption nativeLoad;

    // The document's composite at its full size into target (resized to it), drawn by the options; false
    // when it cannot be made.
    bool renderComposite(tolv::CImage32& target, const tolv::TRenderOptions& options);
    // The document flattened by the export options into target; a native copy at path with no cloud link
    // (the document keeps its own), its parts written in scratchFolder, false when it could not be written.
    void renderFlattened(tolv::CImageTile<tolv::CImage32>& target, const tolv::TExportOptions& options);
    bool saveUnlinkedCopy(const QString& path, const QString& scratchFolder);
    // A native copy at path as the document is, cloud link and all, its parts written in scratchFolder;
    // the document stays this window's and unsaved. False when it could not be written.
    bool writeNativeCopy(const QString& path, const QString& scratchFolder, const tolv::TSaveOption& option);
    // Entry i of the animation's frame list over the background frame (see tolv::renderAnimationFrame);
    // false when it cannot be drawn.
    bool renderAnimationFrame(tolv::CImageTile<tolv::CImage32>& target, const std::vector<int32_t>& frames,
                              int32_t entry, int32_t background);
    // The onion-skin player composes frames ahead through the document's own render caches while its
    // dialog runs: it writes those caches and nothing the history or the views keep.
    tolv::CMangaDocument& playbackDocument();

private:
    // 1 written, 0 failed (the failure message follows), -1 refused or cancelled (nothing follows).
    int saveImageToPath(const QString& path, const QString& suffix);
    bool saveNativeToPath(const QString& path);
    // After a load: binds the engine and takes the file as the save point.
    bool finishLoad(bool ok);

    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
    IHostSettings* settings_;
    IHostFiles* files_;
};

// The text on the canvas: the text tool's clicks (a new text at a click, the editor on a double click), the
// text editor on a text layer or a vector text, and the text dialogs' restyles and the cloud's rendering.
// Reached as WidgetChild::text().
class CanvasTextCommands {
public:
    // The window, its engine bundle, the host that opens the text editor and the pointer input
    // whose last press a release is checked against.
    CanvasTextCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostCanvases* host,
                       const WidgetChildInput& input)
        : owner_(owner), canvas_(canvas), host_(host), input_(input)
    {
    }
    CanvasTextCommands(const CanvasTextCommands&) = delete;
    CanvasTextCommands& operator=(const CanvasTextCommands&) = delete;

    // The text editor on a text layer, or on a vector layer's text object.
    void editLayerText(int32_t layerIndex);
    void editVectorText(int32_t layerIndex, int32_t objectIndex);
    // The cloud's rendering of the active text layer becomes its pixels, finished by the layer's style;
    // nothing when the active layer is no text layer.
    void takeRenderedText(tolv::CImage32 image);
    // The text dialog's live restyle, not recorded: restyle writes the dialog's style into the active text
    // layer's style, or into the active vector object's (which takes the colour too), and the text is
    // drawn again; the canvas and the layer list follow. False, changing nothing, without such text.
    bool restyleActiveText(const std::function<void(tolv::TTextStyle&)>& restyle, uint32_t objectColour);
    // The same restyle of the active text layer for the cloud to draw (its rendering comes back through
    // takeRenderedText): the style, stamped with the document's resolution; null without a text layer or
    // when the style has no line to draw.
    const tolv::TTextStyle* restyleTextForCloud(const std::function<void(tolv::TTextStyle&)>& restyle);

    // The release that ended a pointer gesture at pos: a new text starts there unless the double
    // click this release belongs to already opened one.
    void onRelease(const QPointF& pos);
    // The text tool's double click: the text object or the active text layer under the last press
    // opens in the text editor; false when there is none.
    bool openTextUnderPointer();

private:
    // The text tool's click: a release inside the document, the tool idle, nothing floating and no pan
    // (Space) or text composition (the input-method key) in the way.
    bool textToolMayStart(const QPointF& releasePos) const;
    // A new text layer above the active one at the release point, kept only when its text is
    // accepted; an accepted empty text leaves the empty layer.
    void startNewText(const QPointF& releasePos);

    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
    IHostCanvases* host_;
    const WidgetChildInput& input_;
    // A double click opened a text: the release that follows it is no click of the text tool.
    bool textEditTookClick_ = false;
};

// The review annotations of the linked cloud image. Adding or showing them needs the image saved in the
// cloud and the writer role on it. Reached as WidgetChild::annotations().
class CanvasAnnotationCommands {
public:
    // The window, its engine bundle and the host's review role (the filter, the detail panel).
    CanvasAnnotationCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostReview* review);
    ~CanvasAnnotationCommands();
    CanvasAnnotationCommands(const CanvasAnnotationCommands&) = delete;
    CanvasAnnotationCommands& operator=(const CanvasAnnotationCommands&) = delete;

    bool requireCloudSaveForAnnotation();
    bool startAnnotationMode();
    // Annotation mode ends: no marks, nothing selected.
    void clearAnnotationDrawing();
    bool isAnnotationMode() const { return annotationMode; }
    // Annotation mode is on and the main window's annotation-adding button is checked.
    bool isAddingAnnotation() const;
    // The marks again from the fetched annotations by the host's filter, for the document's version.
    void rebuildAnnotations();
    // Fetches the annotations anew (every version under filter 4); false when not fetched.
    bool reloadAnnotations();
    void markAnnotationsRead();
    void onAnnotationFilterChanged();
    void onAnnotationChanged(Kesv::Annotation* annotation);
    void onAnnotationDeleted(Kesv::Annotation* annotation);
    void clearSelectedAnnotation();
    // A click at view point (x, y) hit the marks of the candidates: the one the user means shows in the
    // detail panel and becomes the selected one; false when none was chosen.
    bool openAnnotationAt(double x, double y, const std::vector<tolv::CMangaAnnotationData>& candidates);
    // The marks' click callback: only the host's current canvas opens an annotation.
    static bool annotationMovedCallback(double x, double y, const std::vector<tolv::CMangaAnnotationData>& candidates,
                                        void* canvas);
    // The annotations as fetched, made at the first start of annotation mode; null before.
    Kesv::AnnotationList* list() const;
    // Leaving the cloud link: no mode, no marks, no fetched annotations.
    void forget();
    // The only change of the mode: the view's marks follow it and report clicks to this canvas.
    void setAnnotationMode(bool on);

private:
    // The marks and the selection as the view keeps them, emptied.
    void resetAnnotationMarks();
    // The user may change the linked image's annotations: at least the writer role.
    bool canWriteAnnotations() const;
    // Fetches the annotations behind a progress dialog and draws them; false when they did not come.
    bool fetchAnnotations();

    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
    IHostReview* review_;
    // The review annotations are shown for editing.
    bool annotationMode = false;
    // The annotations as fetched, first at the first start of annotation mode.
    std::unique_ptr<KesvAnnotationPages> cloudAnnotations;
};

// The link to a cloud image and its saves. Reached as WidgetChild::cloud().
class CanvasCloudCommands {
public:
    // The window, its engine bundle, the host's files and review roles, and the annotations that
    // follow the link.
    CanvasCloudCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostFiles* files, IHostReview* review,
                        CanvasAnnotationCommands& annotations)
        : owner_(owner), canvas_(canvas), files_(files), review_(review), annotations_(annotations)
    {
    }
    CanvasCloudCommands(const CanvasCloudCommands&) = delete;
    CanvasCloudCommands& operator=(const CanvasCloudCommands&) = delete;

    // setCloudImage takes the image, or a copy of it with fromResource, and keeps the ids in the document;
    // unlinkCloud drops both.
    void setCloudImage(Kesv::ImageBase* image, int versionNumber, bool fromResource);
    void unlinkCloud();
    // Fetches the linked image again; its title follows.
    void refreshKesvImage();
    // The first cloud save: the user names the new illustration, the service creates it, and its first
    // version goes up as saveToCloud sends one; false when nothing was sent.
    bool saveAsCloud();
    // Makes this new canvas the page of the container's image: its size, resolution, depth,
    // background and comic guide; then the host takes it as an untitled canvas.
    void initFromCloudImage(Kesv::ImageContainerBase* container, Kesv::ImageBase* image);
    // A draft page brought to the comic's page: its resolution, its finished frame scaled into the page
    // (or the page size when there is no frame) and the comic's guide, text rescaled to keep its size
    // on paper, the project's background.
    void convertFromDraft(const Kesv::Comic& comic);
    // A new version of the linked image through the background uploader, timed autosave paused
    // meanwhile; false when nothing was sent.
    bool saveToCloud();
    bool saveToCloudAsNewVersion();
    // The uploader's report of the end of this canvas's upload. Only a successful one makes the
    // canvas count as saved.
    void onUploadEnded(bool success, int versionNumber);
    // The close's questions about changes and cloud uploads: refused while an upload of the canvas
    // runs; a changed canvas is saved when the user asks (a cloud save waited for until its upload
    // ends); a canvas whose version waits in the uploader asks first. False refuses the close.
    bool closeAllowedByUploads();

private:
    // The checks before any cloud save: the size limit and the comic guide's bleed; false, after a
    // message, when the canvas cannot be saved to the cloud.
    bool cloudSaveAllowed();

    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
    IHostFiles* files_;
    IHostReview* review_;
    CanvasAnnotationCommands& annotations_;
    // The history's change count when the running upload took its copy: a successful upload makes the
    // canvas saved only while the history still stands there.
    uint64_t uploadChangeStamp_ = 0;
};
