#pragma once

#include <vector>

#include "engine/base/parallel_func_param.h"
#include "engine/base/progress.h"

namespace tolv {

// Runs job once per item (the caller owns the list and the items) and returns when all are
// done. With the process-wide multi-thread switch on, items run as up to 12 concurrent jobs;
// otherwise one after another on the calling thread. Progress is reported after each group of 12
// finished items or after each item; its answer is ignored, the run cannot be cancelled. Any
// thread may call it, several at once (see runParallelBatches).
void runParallelForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress);

// Up to 12 workers on Qt's global thread pool, each in a slot of its own, take the items in list
// order, each the next one as soon as its last has finished: no thread waits for a slower one while
// items are left. Without a progress callback the calling thread is one of the workers. A pool
// worker stays awake for a moment after its run and joins the next run started meanwhile, so that
// runs of short items one after another (the bands of one dab after another) do not wait for
// sleeping threads to wake; at most one fewer than the machine's threads do, leaving the calling
// thread a core. The call returns once its items are done, not waiting for workers that came too
// late to take one. A slot is never shared by two running jobs, of this run or of a run another
// thread started at the same time: the 12 slots are one set for the whole process, and a job runs
// in a slot it took from that set. Which slot an item gets depends on timing; jobs may use the
// slot only to pick per-slot resources. Runs from several threads go on side by side, not one
// behind the other: a run that finds every slot held (an autosave writing while a stroke's bands
// run) waits only until a slot comes free, since while a thread waits every worker gives its slot
// back after its current item and takes its turn behind that thread; so a second thread's run
// waits until an item running in the other run ends, never for that run to end. When the call
// returns, none of its run's slots is held any more. A job that waits for a run of another thread
// holds its slot while it waits: were every slot held so, that run would wait for ever. Called from inside a job of a
// batch, the items run in order on that job's thread, in its slot: a job's own loop waits for no other worker, and its
// per-slot resources are the ones no other running job holds.
void runParallelBatches(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress);

// Runs the items in order on the calling thread, all in slot 0.
void runSerialForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress);

} // namespace tolv
