#pragma once

#include <cstdint>
#include <string>

#include "engine/brush/manga_brush_engine.h"
#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/stroke_param.h"
#include "engine/paint/stroke_point.h"
#include "engine/pyramid/changed_tile_rects.h"

namespace tolv {

class CMangaDocument;
class CMangaEvent;
class CMangaLayer;
class CMangaSnap;
class CMangaVector;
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
    void addPoint(TPaintContext* context, TStrokePoint point, bool force);
    // The release at canvas position (x, y): closing points, the script's last(), the undo entry
    // from the copy before the stroke, which is then brought up to date. Refresh flags.
    RefreshFlags penUp(TPaintContext* context, double x, double y, double pressure);
    // Abandons the stroke: the layer comes back from its copy, the buffers are emptied, nothing
    // is recorded.
    void endStroke(TPaintContext* context);

    bool canRedudActiveLayer() const;
    // No navigation or pick key (Space, Alt, 0x1d, A; Shift in freehand) is held, and a curve
    // ruler is neither under Ctrl nor completed within the last 300 ms.
    bool canStartStroke() const;
    // The paint state's taper flag from the current brush: a pen whose taper option is on.
    void syncTaperFlag();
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
    void redrawAlongRuler(TPaintContext* context);
    void projectOnParallelRuler(double& x, double& y) const;
    void projectOnAxisRuler(double& x, double& y) const;
    // The perspective ruler (engine/tool/manga_event_brush_perspective.cpp): onto the line from
    // the chosen 3D object's vanishing point through the press, or along its chosen fixed
    // direction like the parallel ruler; unchanged while nothing is chosen.
    void projectOnPerspectiveRuler(double& x, double& y) const;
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
    // What a change of the layer's pixels under the rectangle brings along: a segment's pixels
    // (the levels stay owed and the thumbnail waits), the end of a stroke whose pixels all came
    // through segments (owed levels settled, the thumbnail redrawn) or pixels changed otherwise
    // (every derived image refreshed there).
    enum class ELayerRefresh { segment, strokeEnd, whole };
    void refreshLayerRect(CMangaDocument& document, CMangaLayer& layer, const TRect& rect, ELayerRefresh refresh);
    // The gates a stroke point passes in order: a press the tool handler accepted (not asked of
    // pen-up's closing points), not the middle button, a brush-group tool or selection painting,
    // no right-button eyedropper, no free transform, canStartStroke, a shown and unlocked layer
    // that is no vector, text or folder layer (any layer for the selection), no Ctrl on a script
    // brush that places its base point with it.
    bool passesStrokeGates(bool force) const;
    // The right button draws the stroke, and the "Right Button" choice makes it erase.
    bool rightButtonErases() const;
    // The tool's hooks around a stroke, which keep or empty the stroke masks; without a tool the
    // buffers are simply emptied.
    void beginToolStroke(CMangaDocument& document, const TBrushInfo& brush);
    void endToolStroke(CMangaDocument& document);
    // Pen-up seeds the dither texture anew after a dithering stroke: the brush's or eraser's
    // dither option, the clone option 2, or an air or watercolour brush on a 1-bit layer.
    bool reseedsDither(const CMangaLayer& layer) const;
    // The selection pen or eraser paints the selection mask (in document pixels) in place of the
    // active layer; the eraser, or Z alone, paints it white.
    bool paintsSelection() const;
    bool erasesSelection() const;
    // The layer offset that stroke points lose; 0 while the selection is painted.
    int32_t strokeOffsetX(const CMangaLayer& layer) const;
    int32_t strokeOffsetY(const CMangaLayer& layer) const;
    // The pen-up of a selection stroke: one selection entry "SelectPen" or "SelectErase", the
    // mask's levels and copy brought up to date; 0x8080 over a vector layer.
    RefreshFlags commitSelectionStroke(CMangaDocument& document, const TRect& rect);
    // The layer's pixels inside the rectangle back from its copy before the stroke; false for a
    // kind without one.
    bool putBackFromUndoCopy(CMangaDocument& document, CMangaLayer& layer, const TRect& rect);
    // The brush tool paints a tapered pen stroke (not as the shape brush).
    bool taperApplies() const;
    // The finished stroke drawn again whole with the taper's pressures in place of the rectangle;
    // the rectangle grows by what was drawn. False when nothing was drawn.
    bool redrawTapered(CMangaDocument& document, CMangaLayer& layer, TRect& rect);
    // The direction test and the projection of a new layer-relative point onto the ruler.
    void guidePoint(TStrokePoint& point, const CMangaLayer& layer);
    // The perspective ruler's choice for a stroke running along the ruler direction and ending
    // at (lastX, lastY) (canvas pixels): the shown 3D object under the view's centre (else the
    // one whose box centre is nearest to it), then its vanishing point or fixed direction that
    // lines up best with the stroke.
    void choosePerspectiveGuide(CMangaSnap& snap, double lastX, double lastY);
    // The chosen 3D object, null when the choice names none (any more).
    const CMangaVector* perspectiveGuideObject(const CMangaSnap& snap) const;
    // Every point of the stroke so far moved by the projection (canvas pixels).
    template <class Project>
    void reprojectPoints(const CMangaLayer& layer, Project project);

    CMangaEvent* controller_ = nullptr;
    CMangaBrushEngine engine_{nullptr};
    // The layer pixels the stroke's segments changed, tile by tile: pen-up brings the copy from
    // before the stroke up to date there only, not over the whole of the stroke's rectangle.
    CChangedTileRects strokeTiles_;
};

} // namespace tolv
