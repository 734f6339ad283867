/*
 * Hands a job to Qt's global thread pool, or runs it on the calling thread when there is no pool.
 */
#include "engine/base/parallel_task.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace tolv {

QFuture<void> startParallelJob(ParallelForEachJob job, TParallelFuncParam* param)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool == nullptr) {
        job(param);
        // Already finished, so the caller's wait returns at once.
        return QtFuture::makeReadyFuture();
    }
    return QtConcurrent::run(pool, job, param);
}

void startParallelTask(std::function<void()> task)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool == nullptr) {
        task();
        return;
    }
    pool->start(std::move(task));
}

} // namespace tolv
