#pragma once

#include <cstdint>
#include <vector>

namespace tolv {

// A band or tile-list job: runs on one caller-owned parameter record.
using ParallelJob = void (*)(void* record);

// Number of jobs a filter cuts its work into: the ideal thread count, 1..12, asked afresh each time.
int32_t filterThreadCount();
// The same rule for a given ideal count: below 1 gives 1, above 12 gives 12.
int32_t filterThreadCountFor(int32_t ideal);
// The jobs that run at once: filterThreadCount held to the most threads Qt's global pool is given (a
// run on eight threads of a larger machine cut into eight bands, not twelve of which four would
// start only once others end), 1 with the multi-thread switch off. For work whose bytes do not
// depend on its bands.
int32_t filterWorkerCount();

// Runs job on records[0 .. count - 1] and returns when every job has finished: inline, in order,
// when count is 1 or the multi-thread switch (thread_count.h) is off, otherwise on Qt's global
// thread pool, at most 12 at a time, a thread taking the next record as soon as it is free.
// Nothing runs when count < 1, job is null or there are fewer than count records.
void runParallel(int32_t count, ParallelJob job, const std::vector<void*>& records);

} // namespace tolv
