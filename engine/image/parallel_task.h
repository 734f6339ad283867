#pragma once

#include <QFuture>

#include "engine/image/parallel_func_param.h"

namespace tolv {

// Starts job(param) as one task on Qt's global thread pool. The caller keeps param alive and
// waits on the future before it reuses the record.
QFuture<void> startParallelJob(ParallelForEachJob job, TParallelFuncParam* param);

} // namespace tolv
