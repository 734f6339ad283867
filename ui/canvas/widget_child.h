#pragma once

#include <QUuid>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/geometry/rect.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_canvas.h"
#include "ui/canvas/canvas_cursors.h"
#include "ui/versionupload/version_upload_window.h"

class CanvasAnnotationCommands;
class CanvasCloudCommands;
class CanvasEditCommands;
class CanvasFileCommands;
class CanvasFilterCommands;
class CanvasInputCommands;
class CanvasLayerCommands;
class CanvasLayerListCommands;
class CanvasMaterialCommands;
class CanvasPageCommands;
class CanvasScrollBar;
class CanvasSelectionCommands;
class CanvasTextCommands;
class CanvasTransformCommands;
class CanvasViewCommands;
class ICanvasHost;
struct TWidgetChildConstParts;
struct TWidgetChildFamilies;
struct TWidgetChildParts;

namespace Kesv {
class ImageBase;
} // namespace Kesv

namespace tolv {
class CMangaDocument;
class CMangaView;
} // namespace tolv

// The window of one open document. Everything the user does on the canvas goes through it to the
// document's engine bundle; it paints the bundle's view and asks before a close loses changes. Its commands
// are small families it owns (canvas_command_families.h), each running the engine command and handing the
// refresh flags it returns to documentChanged, the one refresh place.
class WidgetChild : public QWidget, public KesvUploadWindow {
    Q_OBJECT

public:
    static constexpr int scrollBarThickness = 20;
    // The largest side the image-size command and the cloud take.
    static constexpr int32_t maxCloudSide = 20000;

    WidgetChild(ICanvasHost* host, QWidget* parent = nullptr);
    ~WidgetChild() override;

    // Empty document of w x h with one layer of the kind (0 1-bit, 1 8-bit, 2 32-bit); false when the
    // size cannot be taken.
    bool initDocument(int32_t width, int32_t height, int32_t dpi, int32_t kind);
    void bindEngine();
    // Set-up of a new canvas before the host shows it: fill writes its document (a picture, the
    // clipboard, a flattened copy, a link's page, the new-canvas dialog's choices), then the engine is
    // bound to it and, with TSavePoint::saved, the history takes it as saved. False, with the canvas
    // left to the caller, when fill fails.
    enum class TSavePoint { unsaved, saved };
    bool setUpDocument(const std::function<bool(tolv::CMangaDocument&)>& fill, TSavePoint savePoint);
    // A document read from a local file is a local copy: the cloud ids the file carried go.
    void dropCloudIds();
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

    // Undo and redo of the canvas's history; false when there was nothing to do.
    bool undo();
    bool redo();
    bool canUndo() const;
    bool canRedo() const;

    // The command families (canvas_command_families.h) the menus, panels and dialogs call instead of the
    // canvas's engine: the Edit menu's, the selection's, the view's (zoom, turns, scrolling, the
    // navigator), the floating transform's, the Filter menu's, the Layer menu's and the layer bar's, the
    // layer list's and the layer dialogs' previews, the frame materials', the page's settings (comic
    // guide, background, colour management, onion skin, snap guides), the input state's, the files',
    // the text's, the review annotations' and the cloud link's.
    CanvasEditCommands& edit();
    CanvasSelectionCommands& selection();
    CanvasViewCommands& viewCommands();
    CanvasTransformCommands& transform();
    CanvasFilterCommands& filters();
    const CanvasFilterCommands& filters() const;
    CanvasLayerCommands& layers();
    const CanvasLayerCommands& layers() const;
    CanvasLayerListCommands& layerList();
    CanvasMaterialCommands& materials();
    CanvasPageCommands& page();
    CanvasInputCommands& input();
    const CanvasInputCommands& input() const;
    CanvasFileCommands& files();
    CanvasTextCommands& text();
    CanvasAnnotationCommands& annotations();
    CanvasCloudCommands& cloud();

    // Read-only views of the document and its view for the panels and dialogs that show them; every
    // change goes through a named command of a family.
    const tolv::CMangaDocument& document() const;
    const tolv::CMangaView& view() const;
    // A load or a long edit holds the document: the canvas takes no command meanwhile.
    bool isDocumentBusy() const;

    // The one place a change of this canvas reaches the views: it announces the refresh flags the engine command
    // returned (documentChangedBy), then the title and the status bar follow. The bars over the canvas hand their
    // changes here too.
    void documentChanged(tolv::RefreshFlags flags);
    // After a pointer move or a key that changed no view: the title and the status bar follow the document.
    void afterInput();
    // After a zoom or a turn of the view: the scroll bars and the canvas, then the views named by the flags
    // through documentChanged, and the display area is reported changed.
    void afterViewMoved(tolv::RefreshFlags flags);

    // The canvas shown again after a change of state that is not the document's, the one way callers
    // outside this window redraw it (but for a filter dialog's live preview, which its filter commands
    // show): overlay repaints it (the snap guide, the brush circle, the tool's colour shape); display also drops the
    // view's cached levels, which hold what the engine's display settings show (the grids, the guides,
    // the selection's highlight or painting, a window that came back to the front); layout lays the view
    // out again (a grid of another size, a tool whose guides the layout holds, a window first shown).
    enum class TEditorStateShown { overlay, display, layout };
    void showEditorState(TEditorStateShown shown);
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

    // The document's path: "Untitled" until it is saved or opened from a file.
    QString documentPath() const;
    void setDocumentPath(const QString& path);
    // The path as the user reads it: a document without a file goes by the untitled name of the UI
    // language, as its tab shows it, rather than by the "Untitled" it keeps as its path.
    QString shownDocumentPath() const;
    // The file name of the document's path, with its folder when "env/fullPath" is on; callers may
    // pass a text, which is not used.
    void updateWindowTitle(const QString& unused = QString());

    // The canvas as the cloud version save sees it.
    QUuid uploadWindowUuid() const override { return uuid; }
    tolv::CMangaDocument* uploadDocument() override { return canvas.document.get(); }
    bool uploadWindowClosing() const override { return closedFlag; }
    void refreshUploadTitle() override { updateWindowTitle(); }
    void repaintUploadWindow() override { repaintAll(); }
    // The linked cloud image (see cloud()).
    std::unique_ptr<Kesv::ImageBase> cloudImage;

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
    // outside this folder reaches them through the families and the const faces above.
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
    // Runs the view's deferred rebuild once the document's busy flag has cleared.
    void rebuildWhenIdle();

    ICanvasHost* host_;
    int32_t colorKind_ = 2;
    bool rebuildPending_ = false;
    // The command families and the private handlers (widget_child_handlers.h), after the canvas they work on.
    std::unique_ptr<TWidgetChildFamilies> families_;
};
