#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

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

// A flag that long work polls between its passes, rows or bands, so that a time budget stops one call
// part way instead of after it: raised by its owner, or by its deadline on the budget clock when the work
// polls. Any thread may poll: the real clock is read on every thread, a test's replaced clock (which is
// not shared between threads) only on the thread that armed the flag, the others then reading the flag
// alone, so that work spread over worker jobs stops with the arming thread's next poll.
class CWorkCancel {
public:
    CWorkCancel() = default;
    CWorkCancel(const CWorkCancel&) = delete;
    CWorkCancel& operator=(const CWorkCancel&) = delete;

    // From now on poll raises the flag once the budget clock is past the deadline.
    void arm(int64_t deadlineUsec);
    // Lowers the flag and forgets the deadline.
    void disarm();
    void raise() { raised_.store(true, std::memory_order_relaxed); }
    bool raised() const { return raised_.load(std::memory_order_relaxed); }
    // Whether the work should stop: the flag, raised first when the deadline has passed.
    bool poll();

private:
    std::atomic<bool> raised_{false};
    bool armed_ = false;
    int64_t deadlineUsec_ = 0;
    std::thread::id owner_;
};

// What work that may be stopped polls; a null flag lets it run to its end.
inline bool workCancelled(CWorkCancel* cancel)
{
    return cancel && cancel->poll();
}

} // namespace tolv
