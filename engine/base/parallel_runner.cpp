#include "engine/base/parallel_runner.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <array>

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

void runParallel(int32_t count, ParallelJob job, const std::vector<void*>& records)
{
    if (count < 1 || job == nullptr || records.size() < size_t(count))
        return;
    if (count == 1) {
        job(records[0]);
        return;
    }
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool == nullptr) {
        // Qt has no global pool once the application object is gone; run on this thread then.
        for (int32_t i = 0; i < count; ++i)
            job(records[i]);
        return;
    }
    // Callers pass at most 12 records; more are run in waves of 12 so that no record is
    // skipped and no more than 12 jobs run at once.
    std::array<QFuture<void>, parallelBatchSize> futures;
    for (int32_t first = 0; first < count; first += parallelBatchSize) {
        const int32_t started = std::min(count - first, parallelBatchSize);
        for (int32_t i = 0; i < started; ++i)
            futures[i] = QtConcurrent::run(pool, job, records[first + i]);
        for (int32_t i = 0; i < started; ++i)
            futures[i].waitForFinished();
    }
}

} // namespace tolv
