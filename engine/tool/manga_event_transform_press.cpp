/*
 * Starts a drag of the floating transform: the press is hit-tested, results 0 to 2 each set one
 * drag flag in transformHit, and a scaling press also fires an optional state hook.
 */
#include "engine/base/key_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int transformPressKeyCtrl = 17;

} // namespace

void CMangaEvent::transformPress(TPaintContext* target)
{
    if (!view || !view->floatingTransform.isActive())
        return;
    CMangaTransform& transform = view->floatingTransform;
    const int32_t result = hitTestTransformHandles(int32_t(eventTool.pressViewX), int32_t(eventTool.pressViewY),
                                                   transformHit, true);
    if (result == 0) {
        transformHit.dragScale = 1;
        // Ctrl on a handle drags the corners one by one.
        if (isKeyDown(transformPressKeyCtrl) && transform.mode != CMangaTransform::modeFree) {
            // The mode is switched before update, so that redraw already uses the free mode; a
            // transform already free needs neither step.
            transform.mode = CMangaTransform::modeFree;
            view->update(target);
        }
        noteTransformStateChanged();
    } else if (result == 1) {
        transformHit.dragMove = 1;
    } else if (result == 2) {
        transformHit.dragRotate = 1;
    }
}

void CMangaEvent::noteTransformStateChanged()
{
    // The hook is optional; without one the change goes unreported.
    if (transformStateHook)
        transformStateHook();
}

} // namespace tolv
