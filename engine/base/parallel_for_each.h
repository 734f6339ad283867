#pragma once

#include <vector>

#include "engine/base/parallel_func_param.h"
#include "engine/base/progress.h"

namespace tolv {

// Runs job once per item (the caller owns the list and the items) and returns when all are
// done. With the process-wide multi-thread switch on, items run in batches of 12 concurrent
// jobs; otherwise one after another on the calling thread. Progress is reported after each
// batch or item; its answer is ignored, the run cannot be cancelled. Call from the GUI thread.
void runParallelForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress);

// Batch b runs items 12b .. 12b + 11 in slots 0..11 on Qt's global thread pool and is waited
// for before batch b + 1 starts, so a slot is never shared by two running jobs.
void runParallelBatches(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress);

// Runs the items in order on the calling thread, all in slot 0.
void runSerialForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress);

} // namespace tolv
