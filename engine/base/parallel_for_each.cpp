#include "engine/base/parallel_for_each.h"

#include <QSemaphore>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/parallel_task.h"
#include "engine/base/thread_count.h"

namespace tolv {

namespace {

// How long a pool worker stays awake after its last item, ready to join the next run at once:
// back-to-back runs of short items (the bands of one dab after another) would otherwise wait for
// a sleeping pool thread to wake for every run, which costs more than the items themselves. The
// calling thread waits as long for the last item of its run before it sleeps.
constexpr auto forEachLinger = std::chrono::microseconds(200);
// Looks for a new run between two yields of a lingering worker: some 30 microseconds of pauses, so
// that a worker on its core joins a run at once (a yield on a busy machine may give the core away
// for milliseconds), while it still offers the core to other threads now and then.
constexpr int32_t forEachLingerSpins = 512;

// What the workers of one run share: the list, the next item to hand out, the workers that joined,
// and the finished items, counted and released once each. Pool workers hold it too: the caller
// returns once every item is done, without waiting for workers that joined too late to find one,
// and those find the count reached without reading the list.
struct TForEachQueue {
    ParallelForEachJob job = nullptr;
    const std::vector<void*>* items = nullptr;
    int32_t count = 0;
    int32_t workers = 0;
    std::atomic<int32_t> next{0};
    std::atomic<int32_t> claimed{0};
    std::atomic<int32_t> finished{0};
    QSemaphore done;
};

// A short pause in a busy wait, which leaves the core's resources to its other thread.
void forEachRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// The newest run that lingering workers may join, and how many pool workers linger.
struct TForEachOpenRun {
    std::atomic<std::shared_ptr<TForEachQueue>> queue;
    std::atomic<uint64_t> generation{0};
    std::atomic<int32_t> lingering{0};
};

TForEachOpenRun& forEachOpenRun()
{
    static TForEachOpenRun run;
    return run;
}

// The slot of the batch worker running on this thread, -1 on any other thread. A job that starts
// a loop of its own runs that loop on its thread: a worker waiting for items queued behind the
// other workers' own waits could stall the pool.
thread_local int32_t forEachWorkerSlot = -1;

// The 12 slots of every run in progress, whichever thread started it: a worker holds one while it
// runs an item, so two running jobs never share a slot even when two threads (the GUI's stroke and
// the autosave's writer) run batches at once. Free slots are taken without a lock; a thread that
// finds none queues, and is handed the next slot given back, first come first served. While a
// thread queues, every worker gives its slot back after its current item and queues behind it:
// a run started while another holds all the slots waits for one item per slot, not for that run.
class CForEachSlots {
public:
    int32_t take()
    {
        int32_t slot = -1;
        if (waiting_.load() == 0 && takeFree(slot))
            return slot;
        TWaiter waiter;
        std::unique_lock<std::mutex> lock(mutex_);
        waiting_.fetch_add(1);
        queue_.push_back(&waiter);
        handOutLocked();
        wake_.wait(lock, [&waiter] { return waiter.slot >= 0; });
        return waiter.slot;
    }

    void give(int32_t slot)
    {
        free_.fetch_or(uint32_t(1) << slot);
        if (waiting_.load() == 0)
            return;
        std::lock_guard<std::mutex> lock(mutex_);
        handOutLocked();
    }

    // Another thread waits for a slot: a worker gives its own back after the current item.
    bool othersWaiting() const { return waiting_.load(std::memory_order_relaxed) > 0; }

private:
    struct TWaiter {
        int32_t slot = -1;
    };

    // The lowest free slot: a run alone keeps to the slots below its number of workers.
    bool takeFree(int32_t& slot)
    {
        uint32_t free = free_.load();
        while (free != 0) {
            const uint32_t bit = free & (~free + 1);
            if (free_.compare_exchange_weak(free, free & ~bit)) {
                slot = int32_t(std::countr_zero(bit));
                return true;
            }
        }
        return false;
    }

    // Free slots go to the queued threads in their order. The queue's last thread raised the
    // waiting count before it looked for a free slot, and a slot's giver looks at the count after
    // it freed the slot: one of the two sees the other, so no freed slot is left while one waits.
    void handOutLocked()
    {
        bool handed = false;
        while (!queue_.empty()) {
            int32_t slot = -1;
            if (!takeFree(slot))
                break;
            queue_.front()->slot = slot;
            queue_.pop_front();
            waiting_.fetch_sub(1);
            handed = true;
        }
        if (handed)
            wake_.notify_all();
    }

    std::atomic<uint32_t> free_{(uint32_t(1) << parallelBatchSize) - 1};
    std::atomic<int32_t> waiting_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<TWaiter*> queue_;
};

CForEachSlots& forEachSlots()
{
    static CForEachSlots set;
    return set;
}

// A worker joins the run if it is one of the run's workers (otherwise it has nothing to do) and
// takes the items in list order until none is left, so a thread that finishes early goes on at once
// with the next item instead of waiting for the others. Each item runs in a slot taken from the
// shared set, kept for the next item unless another thread waits for one, and given back before
// the worker's last item counts as finished: once a run has returned, none of its slots is held.
void forEachWorkerRun(TForEachQueue& queue)
{
    if (queue.claimed++ >= queue.workers)
        return;
    CForEachSlots& slotSet = forEachSlots();
    const int32_t count = queue.count;
    int32_t slot = -1;
    int32_t i = queue.next++;
    while (i < count) {
        if (slot < 0)
            slot = slotSet.take();
        TParallelFuncParam param;
        param.slot = slot;
        param.batchSize = parallelBatchSize;
        param.jobId = parallelJobIdBase + i;
        param.item = (*queue.items)[size_t(i)];
        forEachWorkerSlot = slot;
        queue.job(&param);
        forEachWorkerSlot = -1;
        const int32_t following = queue.next++;
        if (following >= count || slotSet.othersWaiting()) {
            slotSet.give(slot);
            slot = -1;
        }
        queue.finished.fetch_add(1, std::memory_order_release);
        queue.done.release();
        i = following;
    }
}

// A pool task: works on its run, then lingers, joining each newer run that opens meanwhile.
void forEachPoolWorker(std::shared_ptr<TForEachQueue> queue, uint64_t generation)
{
    TForEachOpenRun& open = forEachOpenRun();
    forEachWorkerRun(*queue);
    queue.reset();
    // One core is left to the thread that starts the runs: a worker lingering on it would take
    // turns with that thread, which then waits for its core in the middle of its own items.
    if (open.lingering.fetch_add(1) >= idealThreadCount() - 1) {
        open.lingering.fetch_sub(1);
        return;
    }
    auto until = std::chrono::steady_clock::now() + forEachLinger;
    for (int32_t spins = 1;; ++spins) {
        // A new run is looked for before the time: a worker put off its core for longer than the
        // linger still joins the run opened meanwhile instead of leaving it to a sleeping thread.
        const uint64_t current = open.generation.load(std::memory_order_acquire);
        if (current != generation) {
            generation = current;
            std::shared_ptr<TForEachQueue> joined = open.queue.load();
            open.lingering.fetch_sub(1);
            if (joined)
                forEachWorkerRun(*joined);
            joined.reset();
            open.lingering.fetch_add(1);
            until = std::chrono::steady_clock::now() + forEachLinger;
            spins = 0;
            continue;
        }
        if (spins % forEachLingerSpins != 0) {
            forEachRelax();
            continue;
        }
        if (std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::yield();
    }
    open.lingering.fetch_sub(1);
}

// A loop started inside a worker's job: its items in order on this thread, in the worker's slot,
// whose per-slot resources no other running job holds.
void runNestedForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress)
{
    const int32_t count = int32_t(items.size());
    for (int32_t i = 0; i < count; ++i) {
        TParallelFuncParam param;
        param.slot = forEachWorkerSlot;
        param.batchSize = parallelBatchSize;
        param.jobId = parallelJobIdBase + i;
        param.item = items[size_t(i)];
        job(&param);
        reportProgress(progress, i, count);
    }
}

} // namespace

void runParallelForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress)
{
    if (isMultiThreadEnabled())
        runParallelBatches(job, items, progress);
    else
        runSerialForEach(job, items, progress);
}

void runParallelBatches(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress)
{
    if (job == nullptr || items.empty())
        return;
    if (forEachWorkerSlot >= 0) {
        runNestedForEach(job, items, progress);
        return;
    }
    const int32_t count = int32_t(items.size());
    const auto queue = std::make_shared<TForEachQueue>();
    queue->job = job;
    queue->items = &items;
    queue->count = count;
    queue->workers = std::min(count, parallelBatchSize);
    // Without progress to report the calling thread is one of the workers itself: it starts on the
    // items at once instead of waiting for a pool thread to wake, and a run of few short items (the
    // bands of one dab) is not held up by a busy pool.
    const int32_t pooled = progress ? queue->workers : queue->workers - 1;
    TForEachOpenRun& open = forEachOpenRun();
    open.queue.store(queue);
    const uint64_t generation = open.generation.fetch_add(1, std::memory_order_acq_rel) + 1;
    // Workers still lingering from the last run join this one; only the rest are woken. A run with
    // progress wakes all its workers, since its caller takes no item and one that stopped
    // lingering just now would leave its items to nobody.
    const int32_t woken = progress ? pooled : std::max(0, pooled - open.lingering.load());
    for (int32_t k = 0; k < woken; ++k)
        startParallelTask([queue, generation] { forEachPoolWorker(queue, generation); });
    if (!progress) {
        forEachWorkerRun(*queue);
        const auto until = std::chrono::steady_clock::now() + forEachLinger;
        while (queue->finished.load(std::memory_order_acquire) < count && std::chrono::steady_clock::now() < until)
            forEachRelax();
    }
    // Progress counts finished items in groups of 12, on this thread; without progress the wait
    // above has mostly seen every item finish.
    if (!progress && queue->finished.load(std::memory_order_acquire) == count) {
        std::shared_ptr<TForEachQueue> expected = queue;
        open.queue.compare_exchange_strong(expected, nullptr);
        return;
    }
    const int32_t groups = (count + parallelBatchSize - 1) / parallelBatchSize;
    for (int32_t group = 0; group < groups; ++group) {
        queue->done.acquire(std::min(parallelBatchSize, count - group * parallelBatchSize));
        reportProgress(progress, group, groups);
    }
    std::shared_ptr<TForEachQueue> expected = queue;
    open.queue.compare_exchange_strong(expected, nullptr);
}

void runSerialForEach(ParallelForEachJob job, const std::vector<void*>& items, ProgressCallback progress)
{
    if (job == nullptr)
        return;
    const int32_t count = int32_t(items.size());
    for (int32_t i = 0; i < count; ++i) {
        TParallelFuncParam param;
        param.slot = 0;
        param.batchSize = parallelBatchSize;
        param.jobId = serialJobIdBase + i;
        param.item = items[i];
        job(&param);
        reportProgress(progress, i, count);
    }
}

} // namespace tolv
