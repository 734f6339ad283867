#pragma once

#include <cstdint>

#include "engine/page/paint_context.h"
#include "engine/page/refresh_flag.h"
#include "engine/view/shape_input.h"

namespace tolv {

class CMangaEvent;
struct TMangaEventState;

// Shapes entered click by click: the corner points of the polygon, line and frame fills and
// selections, the lasso's drag, and the curve points of the shape brush's curve mode.
class CMangaEventMultiClick {
public:
    CMangaEventMultiClick(CMangaEvent& owner, TMangaEventState& state) : owner_(owner), state_(state) {}
    CMangaEventMultiClick(const CMangaEventMultiClick&) = delete;
    CMangaEventMultiClick& operator=(const CMangaEventMultiClick&) = delete;

    // A press of a multi-click or curve tool: the left button removes a curve point by its
    // delete box, grabs one by its grab box or prepares a new one, and adds the click (rounded
    // to whole pixels) to the corner points unless it repeats the last one; the right button
    // takes back the last curve point, else the last corner point. Then the move runs once more.
    RefreshFlags multiClickPress(TPaintContext* target);
    // A move with the shape brush's polyline, polygon or curve mode: the hovered point, the new
    // or grabbed point dragged to the pointer; a change between the multi-click and the curve
    // tools discards the points.
    RefreshFlags multiClickMove(TPaintContext* target);
    // A left-button drag of the lasso or lasso eraser adds the pointer to the corner points.
    void lassoMove();
    // The curve point whose grab box holds the pointer, -1 for none.
    int32_t shapePointAtPointer() const;
    // Points of the shape being entered.
    TShapeInput& shape() { return shapeInput; }
    const TShapeInput& shape() const { return shapeInput; }

private:
    // Removes the first curve point whose delete box holds the pointer; false when none does.
    bool removeShapePointAtPointer();
    bool multiClickLayerAllows() const;
    bool multiClickKeysAllow() const;

    CMangaEvent& owner_;
    TMangaEventState& state_;
    TShapeInput shapeInput;
};

} // namespace tolv
