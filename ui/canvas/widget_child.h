#pragma once

#include <QMap>
#include <QPointF>
#include <QUuid>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/format/save_load_options.h"
#include "engine/geometry/rect.h"
#include "engine/io/open_problem.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_canvas.h"
#include "ui/canvas/canvas_cursors.h"
#include "ui/versionupload/version_upload_window.h"

class CanvasScrollBar;
class CanvasFilterCommands;
class CanvasLayerCommands;
class CanvasMaterialCommands;
class CanvasSelectionCommands;
class CanvasTransformCommands;
class CanvasViewCommands;

namespace Kesv {
class Annotation;
class AnnotationList;
class ImageBase;
class Comic;
class ImageContainerBase;
} // namespace Kesv
class ICanvasHost;
struct TWidgetChildConstParts;
struct TWidgetChildParts;
class WidgetChildAnnotations;
class WidgetChildCloud;
class WidgetChildCommands;
class WidgetChildInput;
class WidgetChildText;
class WidgetChildTimelapse;
class WidgetMaterialPaste;

namespace tolv {
class CColorManagement;
class CImage32;
class CImage8;
template <class TileImage>
class CImageTile;
class CFilterApplier;
class CMangaAnimation;
class CMangaAnnotationData;
class CMangaDocument;
class CMangaFilterProgram;
class CMangaLayer;
class CMangaPreview;
class CMangaSelection;
class CMangaView;
struct TLayerAttributes;
struct TRenderOptions;
struct TTextStyle;
struct TTextureFillParam;
class CColorManagement;
class CMangaNaviView;
class LayerListView;
struct LayerListAction;
struct TExportOptions;
struct TSnapRuler;
} // namespace tolv

// The window of one open document. Everything the user does on the canvas goes through it to the
// document's engine bundle; it paints the bundle's view and asks before a close loses changes.
class WidgetChild : public QWidget, public KesvUploadWindow {
    Q_OBJECT

public:
    static constexpr int scrollBarThickness = 20;

    WidgetChild(ICanvasHost* host, QWidget* parent = nullptr);
    ~WidgetChild() override;

    // Empty document of w x h with one layer of the kind (0 1-bit, 1 8-bit, 2 32-bit); false when the
    // size cannot be taken.
    bool initDocument(int32_t width, int32_t height, int32_t dpi, int32_t kind);
    void bindEngine();
    // The user's colour profile (when one is known) becomes the document's monitor profile, used as
    // "env/useMonitorProfile" says.
    void applyMonitorProfile();
    // The on-canvas icons (the material bar's buttons, the annotation marks) again for the
    // interface scale.
    void onUiPixelRatioChanged();

    // Changes the history has not saved, or accepted colour settings not yet saved.
    bool hasUnsavedChanges() const;
    void rebuildView();
    // The view pixel ratio r that turns widget positions into view positions.
    double viewRatio() const;
    void zoomToFit();

    // Undo and redo of the canvas's history; false when there was nothing to do.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;

    // The Edit and View commands on this canvas. Each repaints and hands its refresh flags to the host.
    // Canvas turns and mirror keep the viewed content in the view's centre.
    void rotateCanvasLeft();
    void rotateCanvasRight();
    void mirrorCanvas();
    // Canvas size and image size through their dialogs; the image size keeps each side within
    // maxCloudSide and says so when it had to.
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
    bool isMaterialPasteTarget() const;

    // Document commands for the menus and panels outside this window: each runs on this canvas's
    // document and hands the refresh flags the command returns to the host, which applies them.
    // The command families (canvas_command_families.h): the selection's, the view's (zoom, turns,
    // scrolling, the navigator), the floating transform's, the Filter menu's and the layers' (the Layer menu
    // and the layer bar's switches) and the frame materials'.
    CanvasSelectionCommands& selection();
    CanvasViewCommands& viewCommands();
    CanvasTransformCommands& transform();
    CanvasFilterCommands& filters();
    CanvasLayerCommands& layers();
    CanvasMaterialCommands& materials();
    const CanvasFilterCommands& filters() const;

    // The document's composite at its full size into target (resized to it), drawn by the options; false
    // when it cannot be made.
    bool renderComposite(tolv::CImage32& target, const tolv::TRenderOptions& options);

    // Read-only views of the document and its view for the panels and dialogs that show them; every
    // change goes through a named command of this window.
    const tolv::CMangaDocument& document() const;
    const tolv::CMangaView& view() const;

    // Layers: the layer list's commands on a layer by its index, each one undo entry that hands the
    // refresh flags of its change to the host.
    // Pictures as new layers, each one undo entry, with one refresh for them all.
    void addPictureLayers(const std::vector<tolv::CImage32>& pictures);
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
    // The text editor on a text layer, or on a vector layer's text object.
    void editLayerText(int32_t layerIndex);
    void editVectorText(int32_t layerIndex, int32_t objectIndex);
    // Where the layer list shows this document, kept with the document.
    void setLayerListScroll(int32_t value);
    // Every layer's thumbnail again at the size the settings now give.
    void refreshLayerThumbnails();

    // Previews: a dialog's or bar's live change to the active layer, shown at once and not recorded
    // (the properties dialog's result goes through changeLayerAttributes or revertLayerAttributes).
    // The change is followed by the view rebuilt; false, changing nothing, without an active layer.
    bool previewActiveLayer(const std::function<void(tolv::CMangaLayer&)>& change);
    // The active layer's colour as the colour bar moves over it; the canvas draws it without its
    // cached levels.
    void previewLayerColour(uint32_t colour);

    // Brushes: a brush change ends the brush script's cursor on this canvas.
    void resetBrushScriptCursor();

    // The canvas as a picture for the brush and material panels: the document flattened by the
    // export options into target; a native copy at path with no cloud link (the document keeps its
    // own), its parts written in scratchFolder, false when it could not be written.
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

    // Colour: the colour management the canvas shows its document through, for the panels that draw
    // colours as the canvas shows them (its display transforms are built on first use).
    tolv::CColorManagement& displayColourManagement();

    // Layer list: the list's engine view lays out, draws and hit-tests through this canvas's view (read
    // only, see view()); its presses, drags and releases go through these commands, which change the
    // document and hand what they changed to the host. Positions are the list's device pixels. A press
    // does the multi-selection and the selection from a layer's opacity it asks for; a release drops
    // dragged layers as one undo entry and says in action when the layer's properties are to open.
    void pressOnLayerList(tolv::LayerListView& list, int32_t x, int32_t y, int32_t button);
    void dragOnLayerList(tolv::LayerListView& list, int32_t x, int32_t y);
    void releaseOnLayerList(tolv::LayerListView& list, int32_t x, tolv::LayerListAction& action);

    // Reads for the shell and the command groups. The menus, the status bar, the ticks and the exports
    // look at the document through this; what changes it goes through the commands of this window,
    // so that each says what to refresh.
    // A load or a long edit holds the document: the canvas takes no command meanwhile.
    bool isDocumentBusy() const;
    // A tool holds the pointer on the canvas, or a stroke is running.
    bool isPointerDown() const;
    bool isStrokeActive() const;
    // The pointer is down, and not only for a selection move that waits for its drag.
    bool isPointerDragging() const;
    // A polygon or path is being clicked in.
    bool hasEnteredShape() const;
    // The engine's virtual key is held on this canvas's key table and no other.
    bool isOnlyKeyHeld(uint32_t virtualKey) const;
    // Colour management can show the document through the monitor profile, and soft-proof it in CMYK
    // (the transforms are built on first ask).
    bool hasColourDisplayTransform() const;
    bool canSoftProofCmyk() const;
    // The active layer can be flipped, or aligned to the canvas.
    bool canFlipLayer() const;
    bool canAlignLayer() const;

    // Canvas-state commands for the shell and the command groups: the view and the input state, which
    // no refresh follows beyond the canvas's own.
    // The canvas shown again after a change of state that is not the document's, the one way callers
    // outside this window redraw it (but for a filter dialog's live preview, which its filter commands
    // show): overlay repaints it (the snap guide, the brush circle, the tool's colour shape); display also drops the
    // view's cached levels, which hold what the engine's display settings show (the grids, the guides,
    // the selection's highlight or painting, a window that came back to the front); layout lays the view
    // out again (a grid of another size, a tool whose guides the layout holds, a window first shown).
    enum class TEditorStateShown { overlay, display, layout };
    void showEditorState(TEditorStateShown shown);
    // The engine's virtual key pressed or released on this canvas's key table; the key table
    // emptied (the window lost the keyboard).
    void pressVirtualKey(uint32_t virtualKey);
    void releaseVirtualKey(uint32_t virtualKey);
    void clearHeldKeys();
    // A polygon or path being clicked in is dropped, and the canvas no longer shows it.
    void dropEnteredShape();

    // Set-up of a new canvas before the host shows it: fill writes its document (a picture, the
    // clipboard, a flattened copy, a link's page, the new-canvas dialog's choices), then the engine is
    // bound to it and, with TSavePoint::saved, the history takes it as saved. False, with the canvas
    // left to the caller, when fill fails.
    enum class TSavePoint { unsaved, saved };
    bool setUpDocument(const std::function<bool(tolv::CMangaDocument&)>& fill, TSavePoint savePoint);
    // A document read from a local file is a local copy: the cloud ids the file carried go.
    void dropCloudIds();

    // View-menu commands on this canvas's document: each hands what it changed to the host.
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
    // An onion-skin switch of the document's animation, and the active frame stepped forward or
    // back (past the last comes the first again); both redraw the active layer's before-edit copies.
    void toggleOnionSwitch(uint8_t tolv::CMangaAnimation::*flag);
    void setActiveFrameLayer(int32_t layerIndex);
    // Timelapse recording of this document on or off.
    void setTimelapseRecording(bool enabled);

    // Snap-menu commands on the guides the document keeps.
    // The engine's snap guide kept with the document, first of its list.
    void keepSnapRuler(tolv::TSnapRuler ruler);
    // The kept guide at the index becomes the engine's snap guide and the first of the list; the canvas
    // shows it. False when there is no such guide.
    bool loadSnapRuler(size_t index);
    // The snap curve's own points stroked with the current brush as a smooth open curve, fading out
    // with fade.
    void strokeSnapCurve(bool fade);

    // Pictures pasted as new layers in one undo group under the name: next gives the next picture and
    // false when none is left.
    void pasteAsLayers(const std::string& undoName, const std::function<bool(tolv::CImage32&)>& next);

    // Text commands for the text dialog: the cloud's rendering of the active text layer becomes its
    // pixels, finished by the layer's style; nothing when the active layer is no text layer.
    void takeRenderedText(tolv::CImage32 image);
    // The text dialog's live restyle, not recorded: restyle writes the dialog's style into the active text
    // layer's style, or into the active vector object's (which takes the colour too), and the text is
    // drawn again; the canvas and the layer list follow. False, changing nothing, without such text.
    bool restyleActiveText(const std::function<void(tolv::TTextStyle&)>& restyle, uint32_t objectColour);
    // The same restyle of the active text layer for the cloud to draw (its rendering comes back through
    // takeRenderedText): the style, stamped with the document's resolution; null without a text layer or
    // when the style has no line to draw.
    const tolv::TTextStyle* restyleTextForCloud(const std::function<void(tolv::TTextStyle&)>& restyle);

    // The largest side the image-size command and the cloud take.
    static constexpr int32_t maxCloudSide = 20000;

    // The one place a change of this canvas reaches the views: it announces the refresh flags the engine command
    // returned (documentChangedBy), then the title and the status bar follow. The bars over the canvas hand their
    // changes here too.
    void documentChanged(tolv::RefreshFlags flags);
    // After a pointer move or a key that changed no view: the title and the status bar follow the document.
    void afterInput();
    // After a zoom or a turn of the view: the scroll bars and the canvas, then the views named by the flags
    // through documentChanged, and the display area is reported changed.
    void afterViewMoved(tolv::RefreshFlags flags);

    bool repaintDirty();
    void repaintAll();
    void requestMarkersRepaint();
    void clearCacheAndRepaint();
    void checkRenderCache();
    void showBrushCircle(double size, bool centred);
    bool isBrushCircleShown() const;
    // The next paint draws the brush-size circle at the view's centre, of this brush size.
    bool isBrushCircleCentred() const { return circleCentred; }
    double centredBrushCircleSize() const { return centredCircleSize; }
    // Sets the cursor for the current tool, layer, keys and bars.
    void updateCursor();
    // The hand and zoom tools' cursor codes: with them the material paste bar leaves the pointer alone.
    bool isViewToolCursor() const;
    // Annotation mode is on and the main window's annotation-adding button is checked.
    bool isAddingAnnotation() const;

    // Key events the main window hands on; auto-repeats are dropped here.
    void keyPress(QKeyEvent* event);
    void keyRelease(QKeyEvent* event);
    // The pen came near the tablet or left it.
    void onProximity(QEvent* event);
    void zoomStep(bool down);
    // Re-reads the pointer: inside the view or not.
    void updateHover();
    // The pointer in widget pixels at the last hover update.
    QPoint hoverPosition() const;
    // A right-button press is in progress.
    bool isRightButtonDown() const;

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
    // flattened and, when asked, scaled down; the canvas keeps its name and modified state. True
    // when a file was written or the clipboard set.
    bool exportImage();
    // File > Export CMYK: a flat CMYK PSD through the document's colour management, which must show
    // its CMYK soft proof; true when the file was written.
    bool exportPsdCmyk();
    // A PSD thumbnail as JPEG bytes in a malloc'd block the PSD writer frees.
    static bool encodeJpeg(const tolv::CImage32& image, uint8_t*& data, int32_t& length);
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
    // The program's private temporary folder, made when missing.
    static QString tempFolderPath();

    // The document's path: "Untitled" until it is saved or opened from a file.
    QString documentPath() const;
    void setDocumentPath(const QString& path);
    // The file name of the document's path, with its folder when "env/fullPath" is on; callers may
    // pass a text, which is not used.
    void updateWindowTitle(const QString& unused = QString());

    // The link to a cloud image. setCloudImage takes the image, or a copy of it with fromResource,
    // and keeps the ids in the document; unlinkCloud drops both.
    void setCloudImage(Kesv::ImageBase* image, int versionNumber, bool fromResource);
    void unlinkCloud();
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
    // The canvas as the cloud version save sees it.
    QUuid uploadWindowUuid() const override { return uuid; }
    tolv::CMangaDocument* uploadDocument() override { return canvas.document.get(); }
    bool uploadWindowClosing() const override { return closedFlag; }
    void refreshUploadTitle() override { updateWindowTitle(); }
    void repaintUploadWindow() override { repaintAll(); }
    std::unique_ptr<Kesv::ImageBase> cloudImage;

    // Review annotations of the linked image. Adding or showing them needs the image saved in the
    // cloud and the writer role on it.
    bool requireCloudSaveForAnnotation();
    bool startAnnotationMode();
    // Annotation mode ends: no marks, nothing selected.
    void clearAnnotationDrawing();
    bool isAnnotationMode() const;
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
    Kesv::AnnotationList* cloudAnnotations() const;

    // The layer kind the document was made with (0 1-bit, 1 8-bit, 2 32-bit): a first cloud save's
    // colour mode.
    int32_t colorKind() const { return colorKind_; }
    void setColorKind(int32_t kind) { colorKind_ = kind; }

    // The engine bundle and the private parts, for the window's collaborators in this folder and for tests:
    // the types are complete only in widget_child_engine.h, which scripts/check-layers keeps inside them.
    TWidgetChildParts parts();
    TWidgetChildConstParts parts() const;

    bool readyToRedud = false;
    bool colourSettingsChanged = false;
    QUuid uuid;
    bool closedFlag = false;
    // The 100 ms timer that writes queued timelapse frames, and this window's own frame folder
    // below the data folder's "timelapse/" (32 hex digits of a fresh id and "/").
    int timelapseTimerId() const;
    const QString& timelapseFolder() const;
    // The data folder's "timelapse/" followed by timelapseFolder.
    QString timelapseFolderPath() const;
    // A press that opened a modal dialog never gets its release, which the dialog took: the tool
    // is released at (0, 0) so that the canvas holds no pointer afterwards.
    void endPointerGesture();

public slots:
    // Fetches the linked image again; its title follows.
    void refreshKesvImage();

signals:
    // The document changed: the views it names follow. The window subscribes where it takes the canvas in.
    void documentChangedBy(tolv::RefreshFlags flags);
    void canvasDisplayAreaChange();
    void resized(WidgetChild* canvas, int thickness);
    void closed(WidgetChild* canvas);
    void cloudFileSaved(Kesv::ImageBase* image);
    void cloudFileSaveFailed(Kesv::ImageBase* image);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void tabletEvent(QTabletEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // The document's engine bundle: its document, view, event controller and history. Everything
    // outside this folder reaches them through the commands and const faces above.
    tolv::CMangaCanvas canvas;

    int64_t renderCacheStamp = -1;
    bool fullRedraw = false;
    bool markersOnly = false;
    bool circleOnly = false;
    bool circleCentred = false;
    double centredCircleSize = 0.0;
    tolv::TRect lastCircleRect;
    CanvasScrollBar* horizontalBar = nullptr;
    CanvasScrollBar* verticalBar = nullptr;
    CanvasCursors cursors;

    enum class THistoryStep { undo, redo };
    // One step back or forward through the canvas's history: the wait cursor, the time in the debug
    // log, the canvas repainted and the views refreshed by the step's flags.
    bool stepHistory(THistoryStep step);
    void redudBrushCircle(QPainter& painter, bool centred);
    // The exposed part of the view: the screen image with the tools' guides and the brush circle.
    void paintView(QPainter& painter, const QRect& exposed);
    // The exposed part of the strip the scroll bars stand on, in the window colour.
    void paintScrollBarGutter(QPainter& painter, const QRegion& exposed);
    // The marching ants the view prepared: its point batch, or its clean image when it drew them there.
    void drawSelectionMarkers(QPainter& painter, const tolv::TRect& part);
    // 1 written, 0 failed (the failure message follows), -1 refused or cancelled (nothing follows).
    int saveImageToPath(const QString& path, const QString& suffix);
    bool saveNativeToPath(const QString& path);
    // After a load: binds the engine and takes the file as the save point.
    bool finishLoad(bool ok);
    // Runs the view's deferred rebuild once the document's busy flag has cleared.
    void rebuildWhenIdle();

    // The view as the last fit left it; while nobody has zoomed, scrolled or turned it since, a
    // resize fits the page again.
    bool viewStillFitted() const;
    bool fitted_ = false;
    double fittedZoom_ = 0.0;
    double fittedPanX_ = 0.0;
    double fittedPanY_ = 0.0;
    double fittedAngle_ = 0.0;

    ICanvasHost* host_;
    int32_t colorKind_ = 2;
    bool rebuildPending_ = false;

    // The command groups, after the canvas they work on.
    std::unique_ptr<WidgetChildCommands> commands_;
    std::unique_ptr<CanvasSelectionCommands> selection_;
    std::unique_ptr<CanvasViewCommands> viewCommands_;
    std::unique_ptr<CanvasTransformCommands> transform_;
    std::unique_ptr<CanvasFilterCommands> filters_;
    std::unique_ptr<CanvasLayerCommands> layers_;
    std::unique_ptr<CanvasMaterialCommands> materials_;
    std::unique_ptr<WidgetChildInput> input_;
    std::unique_ptr<WidgetChildText> text_;
    std::unique_ptr<WidgetChildAnnotations> annotations_;
    std::unique_ptr<WidgetChildCloud> cloud_;
    std::unique_ptr<WidgetChildTimelapse> timelapse_;
};
