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

// A worker owns one slot for the whole run and takes items in list order until none is left, so
// a thread that finishes early goes on at once with the next item instead of waiting for the
// others, and no two running jobs ever share a slot.
void forEachWorkerRun(TParallelFuncParam* worker)
{
    auto* queue = static_cast<TForEachQueue*>(worker->item);
    const int32_t count = int32_t(queue->items->size());
    for (int32_t i = queue->next++; i < count; i = queue->next++) {
        TParallelFuncParam param;
        param.slot = worker->slot;
        param.batchSize = parallelBatchSize;
        param.jobId = parallelJobIdBase + i;
        param.item = (*queue->items)[size_t(i)];
        queue->job(&param);
        queue->done.release();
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
    const int32_t count = int32_t(items.size());
    TForEachQueue queue;
    queue.job = job;
    queue.items = &items;
    const int32_t workers = std::min(count, parallelBatchSize);
    std::array<QFuture<void>, parallelBatchSize> futures;
    std::array<TParallelFuncParam, parallelBatchSize> params;
    for (int32_t slot = 0; slot < workers; ++slot) {
        params[slot].slot = slot;
        params[slot].item = &queue;
        futures[slot] = startParallelJob(forEachWorkerRun, &params[slot]);
    }
    // Progress counts finished items in groups of 12, on this thread.
    const int32_t groups = (count + parallelBatchSize - 1) / parallelBatchSize;
    for (int32_t group = 0; group < groups; ++group) {
        queue.done.acquire(std::min(parallelBatchSize, count - group * parallelBatchSize));
        reportProgress(progress, group, groups);
    }
    for (int32_t slot = 0; slot < workers; ++slot)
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
