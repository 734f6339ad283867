#pragma once

// The canvas window's private collaborators, one for each of its command groups. `WidgetChild` keeps
// the names its callers know as one-line forwarders; the bodies and the state of each group live
// here. Only the canvas window's own sources include this header.

#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/canvascmd/canvas_commands.h"
#include "engine/gesture/tablet_sample.h"
#include "engine/page/refresh_flag.h"

class ICanvasHost;
class IHostCanvases;
class IHostFiles;
class IHostInput;
class IHostReview;
class IHostSettings;
class IHostTools;
class QEvent;
class QKeyEvent;
class QObject;
class QMouseEvent;
class QPinchGesture;
class QTabletEvent;
class QWheelEvent;
class KesvAnnotationPages;
class WidgetChild;
class WidgetMaterialPaste;

namespace Kesv {
class Annotation;
class AnnotationList;
class Comic;
class ImageBase;
class ImageContainerBase;
} // namespace Kesv

namespace tolv {
class CFilterApplier;
class CMangaAnnotationData;
class CMangaCanvas;
} // namespace tolv

// The Edit and View commands: canvas turns and sizes, clipboard, zoom and view turns, material drops
// and the filter preview's source.
class WidgetChildCommands {
public:
    // The window's public face, its engine bundle, and the host's roles the commands ask: the bars that take the
    // pointer, the data folder, the tool shown.
    WidgetChildCommands(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostInput* input, IHostSettings* settings,
                        IHostTools* tools)
        : owner_(owner), canvas_(canvas), input_(input), settings_(settings), tools_(tools)
    {
    }
    WidgetChildCommands(const WidgetChildCommands&) = delete;
    WidgetChildCommands& operator=(const WidgetChildCommands&) = delete;

    void rotateCanvasLeft();
    void rotateCanvasRight();
    void mirrorCanvas();
    void resizeCanvas();
    void changeResolution();
    void trimToSelection();
    void copy();
    void cut();
    void paste();
    void dropMaterial(const QMap<int, QVariant>& item, const QPointF& point);
    void pasteMaterialFile(int kind, const QString& path, const QPointF& point);
    int fillPreviewApplier(tolv::CFilterApplier& applier);
    void repaintCanvas();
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

// Every input path: mouse, tablet, keys, wheel, pinch, scroll bars and hover.
class WidgetChildInput {
public:
    // The window's public face, its engine bundle, and the host whose bars and settings the input asks.
    WidgetChildInput(WidgetChild& owner, tolv::CMangaCanvas& canvas, ICanvasHost* host);
    WidgetChildInput(const WidgetChildInput&) = delete;
    WidgetChildInput& operator=(const WidgetChildInput&) = delete;

    void mousePressEvent(QMouseEvent* event);
    void mouseReleaseEvent(QMouseEvent* event);
    void mouseDoubleClickEvent(QMouseEvent* event);
    void mouseMoveEvent(QMouseEvent* event);
    void wheelEvent(QWheelEvent* event);
    void tabletEvent(QTabletEvent* event);
    // The gestures the widget's event() takes before the base class; true when taken.
    bool gestureEvent(QEvent* event);
    void enterEvent();
    void leaveEvent();
    void keyPress(QKeyEvent* event);
    void keyRelease(QKeyEvent* event);
    void onProximity(QEvent* event);
    void zoomStep(bool down);
    void updateHover();
    void endPointerGesture();
    void scrollBarMoved();

    // The pointer as the last hover update and the last handled events left it.
    QPoint hoverGlobalPos;
    QPoint hoverLocalPos;
    bool pointerOverWidget = false;
    bool pointerInsideView = false;
    QPointF lastMovePos;
    QPointF lastPressPos;
    bool rightButtonDown = false;
    double nativePressure = -1.0;
    // The pen as the stroke input sees it: the latest tablet sample and whether the pen is near.
    tolv::TTabletSample penSample;
    bool pinchActive = false;

private:
    double pressureOf() const;
    // The keyboard-substitute bar sees every mouse press, move and release before the canvas; true
    // when it works the pointer itself and the tool must leave the event alone.
    bool showToKeyboardSupport(QMouseEvent* event);
    // The key goes to the tool as its virtual key, pressed or released; the views, the cursor and the
    // layer list's key state follow.
    void passKeyToTool(const QKeyEvent* event, bool down);
    // Shift, Ctrl or Alt that the tool still counts as held, though the pointer event says it is up and
    // no on-screen key holds it, goes up in the tool: its release went elsewhere (a dialog, a field).
    void releaseModifiersUp(Qt::KeyboardModifiers held);
    void onPointerPress(const QPointF& pos, bool right, double pressure);
    void onPointerMove(const QPointF& pos, double pressure);
    void onPointerRelease(const QPointF& pos, bool right, double pressure);
    // The material paste bar takes this canvas's pointer (it works on this canvas and the tool is not
    // a hand or zoom tool) and gets the event through handler; the gradation-map bar holds the pointer
    // and nothing gets it. Either way the cursor follows and the event goes no further: true.
    bool barTakesPointer(const QMouseEvent* event, void (WidgetMaterialPaste::*handler)(const QPointF&));
    void pinchGestureTriggered(QPinchGesture* gesture);

    WidgetChild& owner_;
    tolv::CMangaCanvas& canvas_;
    ICanvasHost* host_;
};

// The text tool's clicks: a new text at a click, the editor on a double click.
class WidgetChildText {
public:
    // The window's public face, its engine bundle, the host that opens the text editor and the pointer input
    // whose last press a release is checked against.
    WidgetChildText(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostCanvases* host, const WidgetChildInput& input)
        : owner_(owner), canvas_(canvas), host_(host), input_(input)
    {
    }
    WidgetChildText(const WidgetChildText&) = delete;
    WidgetChildText& operator=(const WidgetChildText&) = delete;

    // The release that ended a pointer gesture at pos: a new text starts there unless the double
    // click this release belongs to already opened one.
    void onRelease(const QPointF& pos);
    // The text tool's double click: the text object or the active text layer under the last press
    // opens in the text editor; false when there is none.
    bool openTextUnderPointer();

private:
    // The text tool's click: a release inside the document, the tool idle and nothing floating.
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

// The review annotations of the linked cloud image.
class WidgetChildAnnotations {
public:
    // The window's public face, its engine bundle and the host's review role (the filter, the detail panel).
    WidgetChildAnnotations(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostReview* review);
    ~WidgetChildAnnotations();
    WidgetChildAnnotations(const WidgetChildAnnotations&) = delete;
    WidgetChildAnnotations& operator=(const WidgetChildAnnotations&) = delete;

    bool requireCloudSaveForAnnotation();
    bool startAnnotationMode();
    void clearAnnotationDrawing();
    bool isAnnotationMode() const { return annotationMode; }
    void rebuildAnnotations();
    bool reloadAnnotations();
    void markAnnotationsRead();
    void onAnnotationFilterChanged();
    void onAnnotationChanged(Kesv::Annotation* annotation);
    void onAnnotationDeleted(Kesv::Annotation* annotation);
    void clearSelectedAnnotation();
    bool openAnnotationAt(double x, double y, const std::vector<tolv::CMangaAnnotationData>& candidates);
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

// The link to a cloud image and its saves.
class WidgetChildCloud {
public:
    // The window's public face, its engine bundle, the host's files and review roles, and the annotations that
    // follow the link.
    WidgetChildCloud(WidgetChild& owner, tolv::CMangaCanvas& canvas, IHostFiles* files, IHostReview* review,
                     WidgetChildAnnotations& annotations)
        : owner_(owner), canvas_(canvas), files_(files), review_(review), annotations_(annotations)
    {
    }
    WidgetChildCloud(const WidgetChildCloud&) = delete;
    WidgetChildCloud& operator=(const WidgetChildCloud&) = delete;

    void setCloudImage(Kesv::ImageBase* image, int versionNumber, bool fromResource);
    void unlinkCloud();
    bool saveAsCloud();
    void initFromCloudImage(Kesv::ImageContainerBase* container, Kesv::ImageBase* image);
    void convertFromDraft(const Kesv::Comic& comic);
    bool saveToCloud();
    bool saveToCloudAsNewVersion();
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
    WidgetChildAnnotations& annotations_;
    // The history's change count when the running upload took its copy: a successful upload makes the
    // canvas saved only while the history still stands there.
    uint64_t uploadChangeStamp_ = 0;
};

// Timelapse capture: a 100 ms timer writes the document's queued frames into this window's folder.
class WidgetChildTimelapse {
public:
    // Starts the timer on the owner and names this window's frame folder below the settings' data folder; the
    // frames are the canvas's document's.
    WidgetChildTimelapse(QObject& owner, tolv::CMangaCanvas& canvas, IHostSettings* settings);
    ~WidgetChildTimelapse();
    WidgetChildTimelapse(const WidgetChildTimelapse&) = delete;
    WidgetChildTimelapse& operator=(const WidgetChildTimelapse&) = delete;

    // A tick of one of the owner's timers: the oldest queued frame is written when it is ours.
    void onTimer(int timerId);
    int timerId() const { return timelapseTimerId; }
    const QString& folder() const { return timelapseFolder; }
    QString folderPath() const;

private:
    QObject& owner_;
    tolv::CMangaCanvas& canvas_;
    IHostSettings* settings_;
    int timelapseTimerId = 0;
    // 32 hex digits of a fresh id and "/", below the data folder's "timelapse/".
    QString timelapseFolder;
    // A frame write is running (a nested event loop could tick again meanwhile).
    bool timelapseBusy_ = false;
};
