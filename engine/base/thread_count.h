#pragma once

namespace tolv {

// The machine's thread count, at least 1.
int idealThreadCount();
// The thread count that parallel job batches plan for: idealThreadCount clamped to 4..12.
int threadCountForJobs();

// Process-wide switch between the parallel and the serial form of parallel loops; starts on.
bool isMultiThreadEnabled();
void setMultiThreadEnabled(bool enabled);

} // namespace tolv
