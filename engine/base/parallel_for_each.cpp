#include "engine/base/parallel_for_each.h"

#include <QFuture>
#include <QSemaphore>

#include <algorithm>
#include <array>
#include <atomic>

#include "engine/base/parallel_task.h"
#include "engine/base/thread_count.h"

namespace tolv {

namespace {

// What the workers of one run share: the list, the next item to hand out, and one release of
// done per finished item.
struct TForEachQueue {
    ParallelForEachJob job = nullptr;
    const std::vector<void*>* items = nullptr;
    std::atomic<int32_t> next{0};
    QSemaphore done;
};

// The slot of the batch worker running on this thread, -1 on any other thread. A job that starts
// a loop of its own runs that loop on its thread: a worker waiting for items queued behind the
// other workers' own waits could stall the pool.
thread_local int32_t forEachWorkerSlot = -1;

// A worker owns one slot for the whole run and takes items in list order until none is left, so
// a thread that finishes early goes on at once with the next item instead of waiting for the
// others, and no two running jobs ever share a slot.
void forEachWorkerRun(TParallelFuncParam* worker)
{
    auto* queue = static_cast<TForEachQueue*>(worker->item);
    const int32_t count = int32_t(queue->items->size());
    const int32_t outerSlot = forEachWorkerSlot;
    forEachWorkerSlot = worker->slot;
    for (int32_t i = queue->next++; i < count; i = queue->next++) {
        TParallelFuncParam param;
        param.slot = worker->slot;
        param.batchSize = parallelBatchSize;
        param.jobId = parallelJobIdBase + i;
        param.item = (*queue->items)[size_t(i)];
        queue->job(&param);
        queue->done.release();
    }
    forEachWorkerSlot = outerSlot;
}

// A loop started inside a worker's job: its items in order on this thread, in the worker's slot,
// whose per-slot resources no other running job holds.
void runNestedForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress)
{
    const int32_t count = int32_t(items.size());
    for (int32_t i = 0; i < count; ++i) {
        TParallelFuncParam param;
        param.slot = forEachWorkerSlot;
        param.batchSize = parallelBatchSize;
        param.jobId = parallelJobIdBase + i;
        param.item = items[size_t(i)];
        job(&param);
        reportProgress(progress, i, count);
    }
}

} // namespace

void runParallelForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress)
{
    if (isMultiThreadEnabled())
        runParallelBatches(job, items, progress);
    else
        runSerialForEach(job, items, progress);
}

void runParallelBatches(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress)
{
    if (job == nullptr || items.empty())
        return;
    if (forEachWorkerSlot >= 0) {
        runNestedForEach(job, items, progress);
        return;
    }
    const int32_t count = int32_t(items.size());
    TForEachQueue queue;
    queue.job = job;
    queue.items = &items;
    const int32_t workers = std::min(count, parallelBatchSize);
    // Without progress to report the calling thread is the last worker itself: it starts on the
    // items at once instead of waiting for a pool thread to wake, and a run of few short items (the
    // bands of one dab) is not held up by a busy pool.
    const int32_t pooled = progress ? workers : workers - 1;
    std::array<QFuture<void>, parallelBatchSize> futures;
    std::array<TParallelFuncParam, parallelBatchSize> params;
    for (int32_t slot = 0; slot < workers; ++slot) {
        params[slot].slot = slot;
        params[slot].item = &queue;
    }
    for (int32_t slot = 0; slot < pooled; ++slot)
        futures[slot] = startParallelJob(forEachWorkerRun, &params[slot]);
    if (pooled < workers)
        forEachWorkerRun(&params[pooled]);
    // Progress counts finished items in groups of 12, on this thread.
    const int32_t groups = (count + parallelBatchSize - 1) / parallelBatchSize;
    for (int32_t group = 0; group < groups; ++group) {
        queue.done.acquire(std::min(parallelBatchSize, count - group * parallelBatchSize));
        reportProgress(progress, group, groups);
    }
    for (int32_t slot = 0; slot < pooled; ++slot)
        futures[slot].waitForFinished();
}

void runSerialForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress)
{
    if (job == nullptr)
        return;
    const int32_t count = int32_t(items.size());
    for (int32_t i = 0; i < count; ++i) {
        TParallelFuncParam param;
        param.slot = 0;
        param.batchSize = parallelBatchSize;
        param.jobId = serialJobIdBase + i;
        param.item = items[i];
        job(&param);
        reportProgress(progress, i, count);
    }
}

} // namespace tolv
