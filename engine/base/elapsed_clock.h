#pragma once

#include <cstdint>

namespace tolv {

// Milliseconds since the first call in the process.
int64_t elapsedMsec();

// A replacement clock for tests: elapsedMsec answers what it returns. Null puts the real clock back.
using MsecClock = int64_t (*)();
void setMsecClock(MsecClock clock);
// Whether a test's clock answers elapsedMsec now.
bool msecClockReplaced();

} // namespace tolv
