/*
 * Reads the thread count from Qt on each call and holds the multi-thread switch in one plain
 * global.
 */
#include "engine/base/thread_count.h"

#include <QThread>

#include <algorithm>

namespace tolv {

namespace {
bool threadCountMultiThread = true;
}

int idealThreadCount()
{
    return std::max(1, QThread::idealThreadCount());
}

int threadCountForJobs()
{
    // 2 gives 4, 16 gives 12.
    return std::clamp(idealThreadCount(), 4, 12);
}

bool isMultiThreadEnabled()
{
    return threadCountMultiThread;
}

void setMultiThreadEnabled(bool enabled)
{
    threadCountMultiThread = enabled;
}

} // namespace tolv
