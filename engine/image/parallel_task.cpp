/*
 * Queues the job through QtConcurrent; only the pointer is copied, not the record behind it.
 */
#include "engine/image/parallel_task.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace tolv {

QFuture<void> startParallelJob(ParallelForEachJob job, TParallelFuncParam* param)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), job, param);
}

} // namespace tolv
