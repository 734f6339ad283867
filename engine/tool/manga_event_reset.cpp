/*
 * Clears input state at two depths: resetInput ends the stroke and drops the clicked points, then
 * runs resetToolPointer, which touches the key state only when clearKeys is set.
 */
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"

namespace tolv {

void CMangaEvent::resetInput(bool clearKeys)
{
    eventTool.resetPointer();
    brush.strokeActive = 0;
    if (redudState)
        redudState->strokeInput.reset();
    multiClickGesture.shape().clickPoints.clear();
    resetToolPointer(clearKeys);
}

void CMangaEvent::resetToolPointer(bool clearKeys)
{
    eventTool.reset();
    if (!clearKeys)
        return;
    keyGesture.setMode(KeyMode::none);
    keyGesture.table().reset();
}

} // namespace tolv
