#pragma once

#include <cstdint>

namespace tolv {

// Jobs run together in one batch of the parallel for-each; also the number of per-slot
// resources (scratch rows, composite-cache slots) that job functions index by their slot.
inline constexpr int32_t parallelBatchSize = 12;

// What the parallel for-each hands each call of a job function. It lives only in memory for
// the duration of one batch, so it keeps natural alignment.
struct TParallelFuncParam {
    int32_t slot = 0;                      // 0..11 in a parallel batch, 0 when run serially
    int32_t batchSize = parallelBatchSize; // always 12
    int32_t jobId = 0;                     // see parallelJobIdBase / serialJobIdBase
    void* item = nullptr;                  // the work item, as given in the caller's list

    // Every job function starts here: hands out slot, batch size and job id, returns the item.
    void* get(int32_t& outSlot, int32_t& outBatchSize, int32_t& outJobId) const
    {
        outSlot = slot;
        outBatchSize = batchSize;
        outJobId = jobId;
        return item;
    }
};

// Job ids are the item index plus a base that tells which branch ran the job.
inline constexpr int32_t parallelJobIdBase = 1000000;
inline constexpr int32_t serialJobIdBase = 3000000;

// A job function: runs one item, described by its parameter record.
using ParallelForEachJob = void (*)(TParallelFuncParam* param);

} // namespace tolv
