#pragma once

#include <cstdint>

namespace tolv {

// What a progress callback receives. kind 0: percent (0..100); kind 1: done of total; kind 2: value.
// A callback reads only the fields of the record's kind.
struct TProgressInfo {
    int32_t kind = 0;
    double percent = 0.0;
    int32_t done = 0;
    int32_t total = 0;
    int32_t value = 0;

    TProgressInfo() = default;
    void setPercent(double p);
    void setCount(int32_t doneCount, int32_t totalCount);
    void setValue(int32_t v);
};

// Returns false to ask the operation to stop. A null callback means no progress is wanted.
using ProgressCallback = bool (*)(TProgressInfo info);

// What callers that want no progress pass.
inline ProgressCallback noProgressCallback()
{
    return nullptr;
}

// Reports reach callbacks at most once per 100 ms across the whole process; a report held back by that
// gate answers true (go on). GUI thread only.
bool progressDue(int64_t& now);
bool reportProgress(ProgressCallback callback, int32_t done, int32_t total);
bool reportProgressPercent(ProgressCallback callback, double percent);
bool reportProgressCount(ProgressCallback callback, int32_t done, int32_t total);

// Maps the 0..100 of each sub-operation of a larger one into its share: step index of count.
void setProgressStep(int32_t index, int32_t count);
void clearProgressStep();

} // namespace tolv
