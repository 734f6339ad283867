#include "engine/base/parallel_for_each.h"

#include <QFuture>

#include <algorithm>
#include <array>

#include "engine/base/parallel_task.h"
#include "engine/base/thread_count.h"

namespace tolv {

void runParallelForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress)
{
    if (isMultiThreadEnabled())
        runParallelBatches(job, items, progress);
    else
        runSerialForEach(job, items, progress);
}

void runParallelBatches(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress)
{
    if (job == nullptr)
        return;
    const int32_t count = int32_t(items.size());
    const int32_t batches = (count + parallelBatchSize - 1) / parallelBatchSize;
    std::array<QFuture<void>, parallelBatchSize> futures;
    std::array<TParallelFuncParam, parallelBatchSize> params;
    for (int32_t batch = 0; batch < batches; ++batch) {
        const int32_t first = batch * parallelBatchSize;
        const int32_t started = std::min(count - first, parallelBatchSize);
        for (int32_t slot = 0; slot < started; ++slot) {
            TParallelFuncParam& param = params[slot];
            param.slot = slot;
            param.batchSize = parallelBatchSize;
            param.jobId = parallelJobIdBase + first + slot;
            param.item = items[first + slot];
            futures[slot] = startParallelJob(job, &param);
        }
        for (int32_t slot = 0; slot < started; ++slot)
            futures[slot].waitForFinished();
        reportProgress(progress, batch, batches);
    }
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
