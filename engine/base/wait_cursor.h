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

// The wait cursor for the life of the scope: a command's work between setWaitCursor and the
// restore of what it replaced.
class CWaitCursorScope {
public:
    CWaitCursorScope() : previous_(setWaitCursor()) {}
    ~CWaitCursorScope() { restoreCursor(previous_); }
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

private:
    TCursorHandle previous_;
};

} // namespace tolv
