#pragma once

namespace tolv {

// What setWaitCursor replaced; restoreCursor puts it back.
struct TCursorHandle {
    bool overridden = false;
};

// Shows the wait cursor over the whole application until the matching restoreCursor. Pairs nest.
// Without a GUI application both do nothing.
TCursorHandle setWaitCursor();
void restoreCursor(TCursorHandle previous);

} // namespace tolv
