#pragma once

#include <cstdint>

namespace tolv {

// The wait cursor around a long operation. Calls nest: each endWaitCursor undoes its own
// beginWaitCursor, so the cursor of before the outermost begin comes back only with the outermost end.
// An end without a begin does nothing. The argument is not read. GUI thread only.
void beginWaitCursor(int32_t unused = 0);
void endWaitCursor();

} // namespace tolv
