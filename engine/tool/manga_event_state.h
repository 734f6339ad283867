#pragma once

#include <cstdint>
#include <string>

#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event_brush.h"
#include "engine/tool/manga_event_cursor.h"
#include "engine/tool/manga_event_curve_ruler.h"
#include "engine/tool/manga_event_keys.h"
#include "engine/tool/manga_event_layers.h"
#include "engine/tool/manga_event_material_drag.h"
#include "engine/tool/manga_event_multi_click.h"
#include "engine/tool/manga_event_navigation.h"
#include "engine/tool/manga_event_pointer.h"
#include "engine/tool/manga_event_previews.h"
#include "engine/tool/manga_event_ruler_edit.h"
#include "engine/tool/manga_event_shape_stroke.h"
#include "engine/tool/manga_event_status_line.h"
#include "engine/tool/manga_event_stroke.h"
#include "engine/tool/manga_event_text_tool.h"
#include "engine/tool/manga_event_tool.h"
#include "engine/tool/manga_event_transform.h"
#include "engine/tool/manga_event_vector_path.h"

namespace tolv {

class CMangaDocument;
class CMangaEvent;
class CMangaLayer;
class CMangaMaterial;
class CMangaRedudState;
class CMangaTool;
class CMangaUndo;
class CMangaVector;
class CMangaView;

// Everything the event controller keeps, behind its face: what it is attached to, the pointer as
// the dispatch last saw it, and the handlers it forwards to. The handlers are made with the face
// (for its public commands) and this state (for each other and the shared data); only engine/tool
// and the controller's test probe see this header.
struct TMangaEventState {
    explicit TMangaEventState(CMangaEvent& owner);
    TMangaEventState(const TMangaEventState&) = delete;
    TMangaEventState& operator=(const TMangaEventState&) = delete;

    // Pointer work shared by the dispatch and the gestures' handlers.
    // An object's position and points through the document's snapping at the view's zoom (whole
    // pixels without a snap mode).
    void snapVectorObject(const CMangaDocument& document, CMangaVector& object) const;
    // The engine settings' right-button eyedropper switch.
    bool rightButtonPicksColour() const;
    // Snapped canvas point of a pointer position: whole pixels, onto the grid while grid
    // snapping is on.
    void snapCanvasPoint(double x, double y, double& outX, double& outY) const;
    // The current brush is a script that asks for a base point.
    bool scriptBaseBrush() const;
    // The active pixel layer's current material, with the layer's index; null for none.
    CMangaMaterial* currentMaterial(int32_t& layerIndex) const;
    // The brush can paint the active layer: a pixel layer shown and unlocked.
    bool brushCanPaintActiveLayer() const;

    // The command groups' shared steps.
    RefreshFlags flipActiveLayer(bool horizontal);
    // The active layer when it is a pixel layer and a history is attached; index receives the
    // active index.
    CMangaLayer* materialLayer(int32_t& index) const;
    void moveMaterialBy(int32_t step, std::string name);
    void pasteOrigin(int32_t& x, int32_t& y) const;
    template <class Image>
    bool pasteImageAt(const Image& image, int32_t x, int32_t y, std::string name);
    // The divide tool's gaps in pixels (its values in pixels or millimetres).
    void toolFrameGaps(int32_t& gapX, int32_t& gapY) const;
    // The shape fills' shared frame (manga_event_shape_fill.cpp).
    template <class Draw>
    void fillShapeMask(uint32_t colour, const char* name, Draw draw);

    // A zoom step redraws the navigator, the scroll bars and the brush controls.
    static constexpr RefreshFlags zoomStepFlags = RefreshFlag::NAVI | RefreshFlag::SCROLL | RefreshFlag::BRUSH;

    CMangaEvent& face;
    CMangaView* view = nullptr;
    CMangaTool* tool = nullptr;
    CMangaUndo* undo = nullptr;
    CMangaRedudState* redudState = nullptr;
    CMangaEventBrush brush{&face};
    // The paint state's curve option as the shape input last read it.
    int32_t curveOption = 1;
    // The last position the tool dispatch saw, in view pixels.
    double lastX = 0.0;
    double lastY = 0.0;
    // What the tool handlers keep between press and release.
    CMangaEventTool eventTool{&face, *this};
    // Set by the canvas window when a double click opened an editor.
    uint8_t doubleClicked = 0;
    // The view distance within which handles and points are hit.
    double hitRadius = 8.0;
    // The release of a curve-ruler point drag makes no box or line of the tools.
    uint8_t curvePointReleased = 0;

    // The gestures' handlers.
    CMangaEventNavigation navigationGesture{face, *this};
    CMangaEventMaterialDrag materialGesture{face, *this};
    CMangaEventVectorPath vectorGesture{face, *this};
    CMangaEventCurveRuler curveGesture{face, *this};
    CMangaEventRulerEdit rulerGesture{face, *this};
    CMangaEventKeys keyGesture{face, *this};
    CMangaEventTextTool textGesture{face, *this};
    CMangaEventMultiClick multiClickGesture{face, *this};
    CMangaEventTransform transformGesture{face, *this};
    CMangaEventStatusLine statusLine{face, *this};
    CMangaEventPreviews previews{face, *this};
    CMangaEventShapeStroke shapeStroke{face, *this};
    CMangaEventCursor cursorCode{face, *this};
    CMangaEventLayers layerCommands{face, *this};
    CMangaEventStrokeInput strokeInput{face, *this};
    CMangaEventPointer pointer{face, *this};
};

} // namespace tolv
