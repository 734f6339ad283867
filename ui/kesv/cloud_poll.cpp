#include "ui/kesv/cloud_poll.h"

#include <algorithm>

#include "engine/base/elapsed_clock.h"

void CloudPoll::start()
{
    startMsec_ = tolv::elapsedMsec();
    wait_ = firstWaitMsec;
}

int64_t CloudPoll::nextWaitMsec()
{
    const int64_t left = deadlineMsec_ - (tolv::elapsedMsec() - startMsec_);
    if (left <= 0)
        return -1;
    // The last wait ends at the deadline, where the last ask goes out.
    const int64_t wait = std::min(wait_, left);
    wait_ = std::min(wait_ * 2, maxWaitMsec);
    return wait;
}
