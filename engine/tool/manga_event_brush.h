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

    // Set while a brush stroke is in progress.
    uint8_t strokeActive = 0;
    int32_t dabMode = 0;
    // The pointer's velocity in view pixels per move, decaying at every move.
    double velocityX = 0.0;
    double velocityY = 0.0;

private:
    // The brush the current tool paints with: the eraser and clone tools have their own.
    TBrushInfo* strokeBrush() const;
    TStrokeParam strokeParam() const;
    // Binds the engine to the active layer and draws the segment that became ready.
    void drawReady();
    void refreshLayerRect(CMangaDocument& document, CMangaLayer& layer, const TRect& rect, bool withThumbnail);

    CMangaEvent* controller_ = nullptr;
    CMangaBrushEngine engine_ {nullptr};
};

} // namespace tolv
