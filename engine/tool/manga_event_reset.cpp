#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"

namespace tolv {

// Forgets the input in progress: the tool state's pointer, the stroke flag, the paint state's
// stroke input and the clicked points, then resetToolPointer. resetToolPointer drops the tool
// state's pending operations and, with clearKeys, the key mode and the key table.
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
