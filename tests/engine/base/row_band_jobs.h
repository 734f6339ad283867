#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/parallel_for_each.h"
#include "engine/base/parallel_func_param.h"

// Splits rows 0 .. height - 1 into bands of bandRows rows and runs band(slot, first row, row
// count) for each on the parallel for-each, every job in its own slot.
using RowBandFunction = std::function<void(int32_t slot, int32_t y0, int32_t rows)>;

struct TRowBandJob {
    const RowBandFunction* band = nullptr;
    int32_t y0 = 0;
    int32_t rows = 0;
};

inline void runRowBandJob(tolv::TParallelFuncParam* param)
{
    int32_t slot = 0;
    int32_t batchSize = 0;
    int32_t jobId = 0;
    const auto* job = static_cast<const TRowBandJob*>(param->get(slot, batchSize, jobId));
    (*job->band)(slot, job->y0, job->rows);
}

inline void runRowBands(int32_t height, int32_t bandRows, const RowBandFunction& band)
{
    std::vector<TRowBandJob> jobs;
    for (int32_t y = 0; y < height; y += bandRows)
        jobs.push_back({&band, y, height - y < bandRows ? height - y : bandRows});
    std::vector<void*> items;
    for (TRowBandJob& job : jobs)
        items.push_back(&job);
    tolv::runParallelForEach(runRowBandJob, items, nullptr);
}
