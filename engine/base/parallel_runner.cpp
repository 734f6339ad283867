#include "engine/base/parallel_runner.h"

#include <QThreadPool>

#include <algorithm>

#include "engine/base/parallel_for_each.h"
#include "engine/base/parallel_func_param.h"
#include "engine/base/thread_count.h"

namespace tolv {

int32_t filterThreadCountFor(int32_t ideal)
{
    return std::clamp<int32_t>(ideal, 1, parallelBatchSize);
}

int32_t filterThreadCount()
{
    return filterThreadCountFor(idealThreadCount());
}

int32_t filterWorkerCount()
{
    if (!isMultiThreadEnabled())
        return 1;
    const QThreadPool* pool = QThreadPool::globalInstance();
    const int32_t ideal = filterThreadCount();
    return pool ? std::clamp<int32_t>(pool->maxThreadCount(), 1, ideal) : ideal;
}

namespace {

// One record of runParallel with its job, as the for-each's workers take it.
struct TRunnerItem {
    ParallelJob job = nullptr;
    void* record = nullptr;
};

void runnerItemRun(TParallelFuncParam* param)
{
    const auto* item = static_cast<const TRunnerItem*>(param->item);
    item->job(item->record);
}

} // namespace

void runParallel(int32_t count, ParallelJob job, const std::vector<void*>& records)
{
    if (count < 1 || job == nullptr || records.size() < size_t(count))
        return;
    // With the process-wide switch off, parallel loops take their serial form: the records in order
    // on this thread, no pool worker woken.
    if (count == 1 || !isMultiThreadEnabled()) {
        for (int32_t i = 0; i < count; ++i)
            job(records[size_t(i)]);
        return;
    }
    // At most 12 run at once, each thread going on with the next record as soon as it is free.
    std::vector<TRunnerItem> items(static_cast<size_t>(count));
    std::vector<void*> pointers(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        items[size_t(i)] = {job, records[size_t(i)]};
        pointers[size_t(i)] = &items[size_t(i)];
    }
    runParallelBatches(runnerItemRun, pointers, nullptr);
}

} // namespace tolv
