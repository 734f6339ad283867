#pragma once

#include <QPointF>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry/rect.h"
#include "engine/page/refresh_flag.h"

class IHostCanvases;
class WidgetChild;

namespace tolv {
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
};

// The floating free or mesh transform over the active layer, for the transform bars, the tools and the
// layer panel. Reached as WidgetChild::transform().
class CanvasTransformCommands {
public:
    // The window, its engine bundle, and the host role whose document area holds the transform bars.
    CanvasTransformCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostCanvases* host)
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
    IHostCanvases* host_;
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
