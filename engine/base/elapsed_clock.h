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

// The clock of time budgets in microseconds: the coarse monotonic clock (a few milliseconds'
// resolution, read without a time-stamp read, so that looking at it often costs a few nanoseconds),
// or the replaced clock while a test steps it, so that what a budget stops is exact.
int64_t budgetClockUsec();

} // namespace tolv
