/*
 * Turns a pointer press into the start of a free transform drag. The press point is tested against
 * the transform's handles, and the result sets one drag flag in the hit record, which other code
 * reads through hit(). Without a view or an active transform nothing happens.
 */
#include "engine/tool/manga_event_transform.h"
#include "engine/base/key_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_transform.h"
#include "engine/view/manga_view.h"

namespace tolv {

namespace {

constexpr int transformPressKeyCtrl = 17;

} // namespace

void CMangaEventTransform::transformPress(TPaintContext* target)
{
    if (!owner_.view || !owner_.view->floatingTransform.isActive())
        return;
    CMangaTransform& transform = owner_.view->floatingTransform;
    const int32_t result = owner_.hitTestTransformHandles(int32_t(owner_.eventTool.pressViewX),
                                                          int32_t(owner_.eventTool.pressViewY), transformHit, true);
    // 0 is a handle, 1 moves and 2 rotates; any other result starts no drag.
    if (result == 0) {
        transformHit.dragScale = 1;
        // Ctrl on a handle drags the corners one by one.
        if (isKeyDown(transformPressKeyCtrl) && transform.mode != CMangaTransform::modeFree) {
            transform.mode = CMangaTransform::modeFree;
            owner_.view->update(target);
        }
        // Runs on each handle press, whether or not the mode changed, but not for a move or
        // rotation.
        noteTransformStateChanged();
    } else if (result == 1) {
        transformHit.dragMove = 1;
    } else if (result == 2) {
        transformHit.dragRotate = 1;
    }
}

void CMangaEventTransform::noteTransformStateChanged()
{
    // The hook may be unset, and calling an empty std::function throws.
    if (transformStateHook)
        transformStateHook();
}

} // namespace tolv
