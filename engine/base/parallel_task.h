#pragma once

#include <QFuture>

#include <functional>

#include "engine/base/parallel_func_param.h"

namespace tolv {

// Starts job(param) as one task on Qt's global thread pool. The caller keeps param alive and
// waits on the future before it reuses the record. Once the application object has been
// destroyed Qt has no global pool any more; the job then runs at once on the calling thread.
QFuture<void> startParallelJob(ParallelForEachJob job, TParallelFuncParam* param);

// Starts task on Qt's global thread pool with no future to wait on: the task owns what it uses.
// Without a global pool it runs at once on the calling thread.
void startParallelTask(std::function<void()> task);

} // namespace tolv
