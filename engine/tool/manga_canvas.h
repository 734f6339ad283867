#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geometry/point2.h"
#include "engine/geometry/rect.h"
#include "engine/image/image32.h"
#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"
#include "engine/view/canvas_pointer.h"

class QPainter;
class QPaintEvent;

namespace tolv {

class CMangaDocument;
class CMangaEngine;
class CMangaEvent;
class CMangaUndo;
class CMangaView;

// The engine side of one open document: owns the document, its view, its undo history and its
// event controller, and is the first engine stop of every pointer event. One pointer down goes
// to the tool dispatch; two or more pan and zoom the view. Each pointer call returns the main
// window's refresh flags (0 when nothing needs refreshing).
class CMangaCanvas {
public:
    // Pointer kinds 0..2 are touch, 3..5 pen or mouse.
    static constexpr int32_t kindTouch = 0;
    static constexpr int32_t kindTouchBlocking = 1;
    // Live updates of a gesture come at most this often.
    static constexpr uint64_t gestureIntervalMsec = 30;

    // A document from the engine, a view bound to it, a history of it and an event controller
    // wired to them and to the engine's tool and paint state.
    explicit CMangaCanvas(CMangaEngine& engine);
    CMangaCanvas();
    CMangaCanvas(const CMangaCanvas&) = delete;
    CMangaCanvas& operator=(const CMangaCanvas&) = delete;
    ~CMangaCanvas();

    // The document becomes one empty active layer of the kind (32-bit unless given) at w x h
    // and the resolution; false when the canvas cannot take the size.
    bool resetDocument(int32_t w, int32_t h, int32_t dpi);
    bool resetDocument(int32_t w, int32_t h, int32_t kind, int32_t dpi);

    // context is the caller's paint context, passed on unchanged; positions in view pixels.
    RefreshFlags press(TPaintContext* context, double x, double y, double pressure, int32_t id, int32_t kind);
    RefreshFlags move(TPaintContext* context, double x, double y, double pressure, int32_t id);
    RefreshFlags release(TPaintContext* context, double x, double y, double pressure, int32_t id);

    // Pointer list queries.
    TCanvasPointer* findPointer(int32_t id);
    TCanvasPointer pointerAt(int32_t index) const;
    bool hasPointer(int32_t id) const;
    int32_t pointerCount() const { return int32_t(pointers.size()); }
    bool isSinglePointer() const { return pointers.size() == 1; }
    bool isMultiTouch() const { return pointers.size() >= 2; }
    bool hasPointerOfKind(int32_t kind) const;
    bool hasTouchPointer() const { return hasPointerOfKind(kindTouch); }
    // Id of the pointer added last; -1 when none is down.
    int32_t lastPointerId() const { return pointers.empty() ? -1 : pointers.back().id; }
    void removePointer(int32_t id);
    static bool isPenOrMouseKind(int32_t kind) { return kind >= 3 && kind <= 5; }
    // Milliseconds since the pointer's last update; 0 when it is not down.
    uint64_t pointerAge(int32_t id) const;
    // Tool button of the pointer's kind: 3 primary (1), 4 (4), 5 secondary (2), else the
    // engine's default button.
    int32_t buttonOfPointer(int32_t id) const;

    // Gesture measures from the first two pointers (or the only one).
    TPoint2 currentCentroid() const;
    TPoint2 startCentroid() const;
    TPoint2 gesturePan() const;
    // Their distance now over their distance at the start; 1 when either is not positive.
    double gestureRatio() const;

    RefreshFlags undo(TPaintContext* context, int32_t option);
    RefreshFlags redo(TPaintContext* context, int32_t option);
    bool canUndo() const;
    bool canRedo() const;

    int32_t viewWidth() const;
    int32_t viewHeight() const;
    void resizeView(TPaintContext* context, int32_t w, int32_t h, double ratio);
    // Negative: one step in; positive: one step out.
    RefreshFlags zoomStep(TPaintContext* context, int32_t direction);
    // The union of the view's present list; false when it is empty.
    bool pendingUpdateBounds(TRect& bounds) const;
    // Paints each entry of the present list from its own image (and empties the list), or else the
    // event's rectangle of the screen image.
    void redud(QPainter* painter, const QPaintEvent* event);
    // Takes the document; the old one is deleted and the view shows the new one.
    void replaceDocument(std::unique_ptr<CMangaDocument> replacement);
    // The flattened document at the largest scale 1, 1/2, 1/4 ... that fits w x h.
    void renderPreview(int32_t w, int32_t h);
    // Scale and top-left of the preview image in the view during a gesture.
    void previewPlacement(double& scale, double& x, double& y) const;

    std::unique_ptr<CMangaDocument> document;
    std::unique_ptr<CMangaEvent> event;
    std::unique_ptr<CMangaView> view;
    std::unique_ptr<CMangaUndo> history;
    std::vector<TCanvasPointer> pointers;
    uint8_t gestureActive = 0;
    uint64_t lastGestureUpdate = 0;
    CImage32 previewImage;
    double previewScale = 1.0;
    double gesturePanX = 0.0;
    double gesturePanY = 0.0;
    double gestureScale = 1.0;

private:
    // Mean of the first two pointers' (x, y) fields, or of the only one.
    TPoint2 gestureCentroid(double TCanvasPointer::*x, double TCanvasPointer::*y) const;
    void measureGesture();
    // Zooms by the gesture scale about the start centroid, which lands on the current centroid.
    void applyGesture(double zoom);

    CMangaEngine* engine_;
};

} // namespace tolv
