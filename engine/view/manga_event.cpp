/*
 * Connects pointer input to the view's zoom steps. The pointer handlers here just record the
 * position and return 0; a zoom step, which gets no position of its own, zooms at the recorded
 * one. The step needs a view from attach to have an effect.
 */
#include "engine/view/manga_event.h"

#include "engine/view/manga_view.h"

namespace tolv {

void CMangaEvent::attach(CMangaView* v, CMangaTool* t, CMangaUndo* u, CMangaRedudState* state)
{
    view = v;
    tool = t;
    undo = u;
    redudState = state;
}

// The pointers are dropped without deleting what they point to, and the stroke mark is cleared
// with them.
void CMangaEvent::release()
{
    brush.strokeActive = 0;
    view = nullptr;
    tool = nullptr;
    undo = nullptr;
    redudState = nullptr;
}

void CMangaEvent::endStroke(void* context)
{
    (void)context;
    brush.strokeActive = 0;
}

void CMangaEvent::notePointer(double x, double y)
{
    lastX = x;
    lastY = y;
}

uint32_t CMangaEvent::toolPointerDown(void* context, int32_t button, double x, double y, double pressure)
{
    (void)context;
    (void)button;
    (void)pressure;
    notePointer(x, y);
    return 0;
}

uint32_t CMangaEvent::toolPointerMove(void* context, int32_t button, double x, double y, double pressure)
{
    (void)context;
    (void)button;
    (void)pressure;
    notePointer(x, y);
    return 0;
}

uint32_t CMangaEvent::toolPointerUp(void* context, int32_t button, double x, double y, double pressure)
{
    (void)context;
    (void)button;
    (void)pressure;
    notePointer(x, y);
    return 0;
}

// Without a view the zoom is skipped, but the same flags are returned.
uint32_t CMangaEvent::zoomInStep(void* context)
{
    (void)context;
    if (view)
        view->control.zoomInAt(lastX, lastY);
    return zoomStepFlags;
}

uint32_t CMangaEvent::zoomOutStep(void* context)
{
    (void)context;
    if (view)
        view->control.zoomOutAt(lastX, lastY);
    return zoomStepFlags;
}

} // namespace tolv
