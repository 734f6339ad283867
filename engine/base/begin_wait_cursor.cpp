#include "engine/base/begin_wait_cursor.h"

#include "engine/base/wait_cursor.h"

#include <vector>

namespace tolv {

namespace {

// One entry per begin not yet ended, innermost last.
std::vector<TCursorHandle>& waitCursorReplaced()
{
    static std::vector<TCursorHandle> replaced;
    return replaced;
}

} // namespace

void beginWaitCursor(int32_t)
{
    waitCursorReplaced().push_back(setWaitCursor());
}

void endWaitCursor()
{
    std::vector<TCursorHandle>& replaced = waitCursorReplaced();
    if (replaced.empty())
        return;
    const TCursorHandle previous = replaced.back();
    replaced.pop_back();
    restoreCursor(previous);
}

} // namespace tolv
