#pragma once

#include <cstdint>
#include <string>

#include "engine/brush/manga_brush_engine.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_point.h"

namespace tolv {

class CMangaDocument;
class CMangaEvent;
class CMangaLayer;
struct TBrushInfo;

// The event controller's brush-stroke handler: turns the stroke points of one pointer into
// painted pixels of the active layer and, at pen-up, into one undo entry. It feeds the paint
// state's stroke smoother, binds its brush engine to the layer and its copy from before the
// stroke before every segment, and abandons a stroke by putting that copy back.
class CMangaEventBrush {
public:
    explicit CMangaEventBrush(CMangaEvent* controller = nullptr) : controller_(controller) {}
    virtual ~CMangaEventBrush() = default;
    CMangaEventBrush(const CMangaEventBrush&) = delete;
    CMangaEventBrush& operator=(const CMangaEventBrush&) = delete;

    // One point of a press or move in canvas coordinates (force: a closing point of pen-up).
    void addPoint(void* context, TStrokePoint point, bool force);
    // The release at canvas position (x, y): closing points, the script's last(), the undo entry
    // from the copy before the stroke, which is then brought up to date. Refresh flags.
    uint32_t penUp(void* context, double x, double y, double pressure);
    // Abandons the stroke: the layer comes back from its copy, the buffers are emptied, nothing
    // is recorded.
    void endStroke(void* context);

    bool canRedudActiveLayer() const;
    void prepareStrokeInput(bool precise);
    // The dab mode and erase flag of the stroke from the tool and the first point.
    bool prepareEngineMode(const TStrokePoint& first);
    CMangaBrushEngine& engine() { return engine_; }
    // What the current brush strokes with: its size at full pressure, its opacity, the colours
    // and the stroke switches of the paint state.
    TStrokeParam strokeParam() const;

    // Ruler-guided strokes (engine/tool/manga_event_brush_ruler.cpp), in canvas pixels. A ruler
    // guides while one is chosen and the brush draws freehand. The parallel, axis and
    // perspective rulers settle the stroke's direction once it has left its start by 15 view
    // pixels (or at pen-up); redrawAlongRuler then moves every point onto the ruler and draws
    // the stroke again from the copy before it (build-up brushes lose the first part instead).
    bool isRulerActive() const;
    void redrawAlongRuler(void* context);
    void projectOnParallelRuler(double& x, double& y) const;
    void projectOnAxisRuler(double& x, double& y) const;
    // The sampled curve point nearest the snap state's pointer position (view pixels, below 100),
    // -1 unless the curve ruler is in force and not being edited.
    int32_t nearestCurveRulerPoint(double& distance) const;

    // Set while a brush stroke is in progress.
    uint8_t strokeActive = 0;
    int32_t dabMode = 0;
    // The pointer's velocity in view pixels per move, decaying at every move.
    double velocityX = 0.0;
    double velocityY = 0.0;
    // The stroke's direction along the ruler, once settled: a unit vector.
    uint8_t rulerDirectionFixed = 0;
    double rulerDirectionX = 0.0;
    double rulerDirectionY = 0.0;

private:
    // The brush the current tool paints with: the eraser and clone tools have their own.
    TBrushInfo* strokeBrush() const;
    // Binds the engine to the active layer (false for a kind it cannot paint), and draws the
    // segment that became ready.
    bool bindActiveLayer();
    void drawReady();
    void refreshLayerRect(CMangaDocument& document, CMangaLayer& layer, const TRect& rect, bool withThumbnail);
    // The direction test and the projection of a new layer-relative point onto the ruler.
    void guidePoint(TStrokePoint& point, const CMangaLayer& layer);
    // Every point of the stroke so far moved by the projection (canvas pixels).
    template <class Project>
    void reprojectPoints(const CMangaLayer& layer, Project project);

    CMangaEvent* controller_ = nullptr;
    CMangaBrushEngine engine_ {nullptr};
};

} // namespace tolv
