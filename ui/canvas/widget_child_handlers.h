#pragma once

// The canvas window's private collaborators (its input and its timelapse capture) and the bundle of its
// command families it owns. Only the canvas window's own sources include this header.

#include <QPoint>
#include <QPointF>
#include <QString>

#include "engine/gesture/tablet_sample.h"
#include "ui/canvas/canvas_command_families.h"

class ICanvasHost;
class IHostSettings;
class QEvent;
class QKeyEvent;
class QObject;
class QMouseEvent;
class QPinchGesture;
class QTabletEvent;
class QWheelEvent;
class WidgetChild;
class WidgetMaterialPaste;

namespace tolv {
class CMangaCanvas;
} // namespace tolv

// Every input path: mouse, tablet, keys, wheel, pinch, scroll bars and hover.
class WidgetChildInput {
public:
    // The window, its engine bundle, and the host whose bars and settings the input asks.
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

// The window's command families and private handlers, made together after the window's engine bundle: each
// is handed the bundle, the host's roles it calls and the handlers it follows.
struct TWidgetChildFamilies {
    TWidgetChildFamilies(WidgetChild& owner, tolv::CMangaCanvas& canvas, ICanvasHost* host);

    CanvasEditCommands edit;
    CanvasSelectionCommands selection;
    CanvasViewCommands view;
    CanvasTransformCommands transform;
    CanvasFilterCommands filters;
    CanvasLayerCommands layers;
    CanvasLayerListCommands layerList;
    CanvasMaterialCommands materials;
    CanvasPageCommands page;
    CanvasFileCommands files;
    WidgetChildInput pointer;
    CanvasInputCommands input;
    CanvasTextCommands text;
    CanvasAnnotationCommands annotations;
    CanvasCloudCommands cloud;
    WidgetChildTimelapse timelapse;
};
