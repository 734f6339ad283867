#include <gtest/gtest.h>

#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/base/elapsed_clock.h"
#include "engine/base/parallel_for_each.h"
#include "engine/base/progress.h"
#include "engine/base/thread_count.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/support/fresh_process.h"

namespace {

struct TForEachShared {
    std::atomic<int> started{0};
    std::atomic<int> finished{0};
    std::array<std::atomic<bool>, 12> slotBusy{};
    std::atomic<bool> slotClash{false};
    std::array<std::array<uint32_t, 64>, 12> scratch{}; // one scratch row per slot
};

struct TForEachItem {
    TForEachShared* shared = nullptr;
    int index = 0;
    std::atomic<int> calls{0};
    int32_t slot = -1;
    int32_t batchSize = -1;
    int32_t jobId = -1;
    int sequence = -1; // start order among all items
    std::thread::id thread;
    std::array<uint32_t, 64> row{};
};

// Records what the runner handed over, and builds its row in the slot's scratch row the way
// tiled-image jobs use their per-slot buffers: a slot shared by two running jobs garbles rows.
void forEachRecordJob(tolv::TParallelFuncParam* param)
{
    int32_t slot = -1;
    int32_t batchSize = -1;
    int32_t jobId = -1;
    auto* item = static_cast<TForEachItem*>(param->get(slot, batchSize, jobId));
    TForEachShared& shared = *item->shared;
    item->sequence = shared.started++;
    item->slot = slot;
    item->batchSize = batchSize;
    item->jobId = jobId;
    item->thread = std::this_thread::get_id();
    if (slot >= 0 && slot < 12) {
        if (shared.slotBusy[slot].exchange(true))
            shared.slotClash = true;
        std::array<uint32_t, 64>& scratch = shared.scratch[slot];
        for (uint32_t x = 0; x < 64; ++x) {
            scratch[x] = uint32_t(item->index) * 2654435761u + x;
            if (x % 16 == 0)
                std::this_thread::yield();
        }
        item->row = scratch;
        shared.slotBusy[slot] = false;
    }
    ++item->calls;
    ++shared.finished;
}

// A clock that moves a second on every reading, so that no report is held back by the throttle.
int64_t forEachClockNow = int64_t(1) << 40;
int64_t forEachSteppingClock()
{
    forEachClockNow += 1000;
    return forEachClockNow;
}

std::vector<double> forEachReports;
std::thread::id forEachReportThread;
bool forEachReportAnswer = true;

bool forEachRecordProgress(tolv::TProgressInfo info)
{
    forEachReports.push_back(info.kind == 0 ? info.percent : -1.0);
    forEachReportThread = std::this_thread::get_id();
    return forEachReportAnswer;
}

class ParallelForEachTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSwitch = tolv::isMultiThreadEnabled();
        tolv::setMsecClock(forEachSteppingClock);
        tolv::clearProgressStep();
        forEachReports.clear();
        forEachReportAnswer = true;
    }
    void TearDown() override
    {
        tolv::setMultiThreadEnabled(savedSwitch);
        tolv::setMsecClock(nullptr);
    }

    // Fresh items 0 .. count - 1 and their pointer list.
    void makeItems(int count)
    {
        shared = std::make_unique<TForEachShared>();
        items = std::vector<TForEachItem>(size_t(count));
        pointers.clear();
        for (int i = 0; i < count; ++i) {
            items[i].shared = shared.get();
            items[i].index = i;
            pointers.push_back(&items[i]);
        }
    }

    std::vector<std::array<uint32_t, 64>> rows() const
    {
        std::vector<std::array<uint32_t, 64>> result;
        for (const TForEachItem& item : items)
            result.push_back(item.row);
        return result;
    }

    std::unique_ptr<TForEachShared> shared;
    std::vector<TForEachItem> items;
    std::vector<void*> pointers;
    GlobalPoolGuard poolGuard;
    bool savedSwitch = true;
};

TEST_F(ParallelForEachTest, EveryItemOnceInItsOwnSlotWithItsJobId)
{
    tolv::setMultiThreadEnabled(true);
    for (int threads : {1, 2, 8}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        for (int count : {1, 12, 13, 25}) {
            makeItems(count);
            tolv::runParallelForEach(forEachRecordJob, pointers, nullptr);
            for (int i = 0; i < count; ++i) {
                const TForEachItem& item = items[i];
                SCOPED_TRACE(testing::Message() << "threads " << threads << " count " << count << " item " << i);
                EXPECT_EQ(item.calls, 1);
                EXPECT_GE(item.slot, 0);
                EXPECT_LT(item.slot, std::min(count, 12));
                EXPECT_EQ(item.batchSize, 12);
                EXPECT_EQ(item.jobId, 1000000 + i);
            }
            EXPECT_FALSE(shared->slotClash);
            EXPECT_EQ(shared->finished, count);
        }
    }
}

// Item 0 holds its thread until item 12 has started: with two threads that happens only when the
// other thread goes on past the first twelve items without waiting for item 0. The wait is
// bounded so that a runner that does wait fails instead of hanging.
std::atomic<bool> forEachLastStarted{false};
std::atomic<bool> forEachFirstSawLast{false};

void forEachHoldingJob(tolv::TParallelFuncParam* param)
{
    const auto* item = static_cast<const TForEachItem*>(param->item);
    if (item->index == 12) {
        forEachLastStarted = true;
        return;
    }
    if (item->index != 0)
        return;
    for (int spin = 0; spin < 20000 && !forEachLastStarted; ++spin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    forEachFirstSawLast = forEachLastStarted.load();
}

// A free worker takes the next item without waiting for the others: item 0 holds its worker until item
// 12 has started. With two pool threads a pool worker runs on to it; with one, the calling thread is a
// worker too (no progress is reported), so whichever of the two holds item 0 the other runs on.
TEST_F(ParallelForEachTest, AFreeWorkerTakesTheNextItemWithoutWaitingForTheOthers)
{
    tolv::setMultiThreadEnabled(true);
    for (int poolThreads : {2, 1}) {
        SCOPED_TRACE(testing::Message() << "pool threads " << poolThreads);
        poolGuard.pool()->setMaxThreadCount(poolThreads);
        forEachLastStarted = false;
        forEachFirstSawLast = false;
        makeItems(13);
        tolv::runParallelForEach(forEachHoldingJob, pointers, nullptr);
        EXPECT_TRUE(forEachFirstSawLast);
    }
}

// Runs one after another, as the bands of one dab after another: pool workers that stay awake
// after a run join the next, and every run has finished each of its items exactly once, each in
// a slot of its own, when it returns, whatever the pool's size.
TEST_F(ParallelForEachTest, BackToBackRunsFinishEveryItemBeforeReturning)
{
    tolv::setMultiThreadEnabled(true);
    for (int threads : {1, 2, 8}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        for (int run = 0; run < 300; ++run) {
            const int count = 1 + run % 14;
            makeItems(count);
            tolv::runParallelForEach(forEachRecordJob, pointers, nullptr);
            SCOPED_TRACE(testing::Message() << "threads " << threads << " run " << run);
            ASSERT_EQ(shared->finished, count);
            for (const TForEachItem& item : items) {
                ASSERT_EQ(item.calls, 1) << item.index;
                ASSERT_LT(item.slot, std::min(count, 12));
            }
            ASSERT_FALSE(shared->slotClash);
        }
    }
}

// A run that reports progress takes no item itself: right after short runs whose workers are still
// awake, and on a pool of one thread, its items still all run and its reports all come.
TEST_F(ParallelForEachTest, ProgressRunsBetweenShortRunsRunEveryItem)
{
    tolv::setMultiThreadEnabled(true);
    for (int threads : {1, 2}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        for (int run = 0; run < 40; ++run) {
            makeItems(3);
            tolv::runParallelForEach(forEachRecordJob, pointers, nullptr);
            forEachReports.clear();
            makeItems(13);
            tolv::runParallelForEach(forEachRecordJob, pointers, forEachRecordProgress);
            SCOPED_TRACE(testing::Message() << "threads " << threads << " run " << run);
            ASSERT_EQ(shared->finished, 13);
            ASSERT_EQ(forEachReports, (std::vector<double>{0.0, 50.0}));
        }
    }
}

TEST_F(ParallelForEachTest, SerialRunsInOrderOnTheCallingThreadInSlotZero)
{
    tolv::setMultiThreadEnabled(false);
    makeItems(13);
    tolv::runParallelForEach(forEachRecordJob, pointers, nullptr);
    for (int i = 0; i < 13; ++i) {
        const TForEachItem& item = items[i];
        EXPECT_EQ(item.calls, 1) << i;
        EXPECT_EQ(item.sequence, i);
        EXPECT_EQ(item.slot, 0);
        EXPECT_EQ(item.batchSize, 12);
        EXPECT_EQ(item.jobId, 3000000 + i);
        EXPECT_EQ(item.thread, std::this_thread::get_id());
    }
}

TEST_F(ParallelForEachTest, SameResultsSerialAndWithAnyPoolSize)
{
    tolv::setMultiThreadEnabled(false);
    makeItems(40);
    tolv::runParallelForEach(forEachRecordJob, pointers, nullptr);
    const auto reference = rows();

    tolv::setMultiThreadEnabled(true);
    for (int threads : {1, 2, 8}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        makeItems(40);
        tolv::runParallelForEach(forEachRecordJob, pointers, nullptr);
        EXPECT_EQ(rows(), reference) << "threads " << threads;
    }
}

// An outer item that runs a loop of its own over inner items.
struct TForEachOuter {
    int32_t slot = -1;
    std::thread::id thread;
    std::vector<TForEachItem> inner;
    std::vector<void*> innerPointers;
};

void forEachOuterJob(tolv::TParallelFuncParam* param)
{
    auto* outer = static_cast<TForEachOuter*>(param->item);
    outer->slot = param->slot;
    outer->thread = std::this_thread::get_id();
    tolv::runParallelForEach(forEachRecordJob, outer->innerPointers, nullptr);
}

// Every worker busy with an outer item that starts a loop: were the inner items queued behind
// the outer ones, each worker would wait for items no free thread is left to run.
TEST_F(ParallelForEachTest, ALoopInsideAJobRunsOnItsThreadInItsSlot)
{
    tolv::setMultiThreadEnabled(true);
    for (int threads : {1, 2, 8}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        TForEachShared innerShared;
        std::vector<TForEachOuter> outers(24);
        std::vector<void*> outerPointers;
        for (TForEachOuter& outer : outers) {
            outer.inner = std::vector<TForEachItem>(5);
            for (int i = 0; i < 5; ++i) {
                outer.inner[size_t(i)].shared = &innerShared;
                outer.inner[size_t(i)].index = i;
                outer.innerPointers.push_back(&outer.inner[size_t(i)]);
            }
            outerPointers.push_back(&outer);
        }
        tolv::runParallelForEach(forEachOuterJob, outerPointers, nullptr);
        for (const TForEachOuter& outer : outers) {
            SCOPED_TRACE(testing::Message() << "threads " << threads);
            for (int i = 0; i < 5; ++i) {
                const TForEachItem& item = outer.inner[size_t(i)];
                EXPECT_EQ(item.calls, 1);
                EXPECT_EQ(item.slot, outer.slot);
                EXPECT_EQ(item.thread, outer.thread);
                EXPECT_EQ(item.jobId, 1000000 + i);
            }
        }
        EXPECT_FALSE(innerShared.slotClash);
        EXPECT_EQ(innerShared.finished, 24 * 5);
    }
}

TEST_F(ParallelForEachTest, ProgressAfterEachBatchOrItemOnTheCallingThread)
{
    tolv::setMultiThreadEnabled(true);
    makeItems(13);
    tolv::runParallelForEach(forEachRecordJob, pointers, forEachRecordProgress);
    EXPECT_EQ(forEachReports, (std::vector<double>{0.0, 50.0})); // batches (0, 2) and (1, 2)
    EXPECT_EQ(forEachReportThread, std::this_thread::get_id());

    tolv::setMultiThreadEnabled(false);
    forEachReports.clear();
    makeItems(4);
    tolv::runParallelForEach(forEachRecordJob, pointers, forEachRecordProgress);
    EXPECT_EQ(forEachReports, (std::vector<double>{0.0, 25.0, 50.0, 75.0})); // items (i, 4)
}

TEST_F(ParallelForEachTest, NoItemsRunNothingAndReportNothing)
{
    for (bool parallel : {true, false}) {
        tolv::setMultiThreadEnabled(parallel);
        makeItems(0);
        tolv::runParallelForEach(forEachRecordJob, pointers, forEachRecordProgress);
        EXPECT_TRUE(forEachReports.empty()) << parallel;
        EXPECT_EQ(shared->started, 0);
    }
}

TEST_F(ParallelForEachTest, ACallbackAskingToStopDoesNotCancel)
{
    forEachReportAnswer = false;
    for (bool parallel : {true, false}) {
        tolv::setMultiThreadEnabled(parallel);
        forEachReports.clear();
        makeItems(25);
        tolv::runParallelForEach(forEachRecordJob, pointers, forEachRecordProgress);
        EXPECT_EQ(forEachReports.size(), parallel ? 3u : 25u);
        for (const TForEachItem& item : items)
            EXPECT_EQ(item.calls, 1) << parallel << " item " << item.index;
    }
}

bool forEachQuietProgress(tolv::TProgressInfo)
{
    return true;
}

// One thread's runs over the scratch rows every thread's jobs share, as the export bands of an
// autosave and a stroke's bands share per-slot resources: each run's items rebuilt afresh, and
// after each run every item ran once and kept the row its own job wrote.
struct TForEachCaller {
    explicit TForEachCaller(TForEachShared* common) : shared(common) {}

    TForEachShared* shared = nullptr;
    std::vector<TForEachItem> items;
    std::vector<void*> pointers;
    int failures = 0;

    void run(int runs, int seed, bool withProgress)
    {
        for (int r = 0; r < runs; ++r) {
            const int count = 1 + (r * 7 + seed) % 25;
            items = std::vector<TForEachItem>(size_t(count));
            pointers.clear();
            for (int i = 0; i < count; ++i) {
                items[size_t(i)].shared = shared;
                items[size_t(i)].index = seed * 1000 + i;
                pointers.push_back(&items[size_t(i)]);
            }
            const bool progress = withProgress && r % 3 == 0;
            tolv::runParallelForEach(forEachRecordJob, pointers, progress ? forEachQuietProgress : nullptr);
            for (const TForEachItem& item : items) {
                bool own = item.calls == 1 && item.slot >= 0 && item.slot < 12;
                for (uint32_t x = 0; x < 64 && own; ++x)
                    own = item.row[x] == uint32_t(item.index) * 2654435761u + x;
                failures += own ? 0 : 1;
            }
        }
    }
};

// Two threads run batches at once, again and again: no slot is ever held by two running jobs, so
// no job finds another's marks in its slot's scratch row.
TEST_F(ParallelForEachTest, RunsFromTwoThreadsNeverShareASlot)
{
    tolv::setMultiThreadEnabled(true);
    for (int threads : {2, 8}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        TForEachShared common;
        TForEachCaller other(&common);
        TForEachCaller mine(&common);
        std::thread second([&other] { other.run(400, 1, false); });
        mine.run(400, 2, true);
        second.join();
        SCOPED_TRACE(testing::Message() << "threads " << threads);
        EXPECT_FALSE(common.slotClash);
        EXPECT_EQ(other.failures, 0);
        EXPECT_EQ(mine.failures, 0);
    }
}

// A long run holds the slots; one of its items starts a run on another thread and waits for it
// to end. That run finishes while the long one is still inside that item: it waited for slots
// to come free, not for the long run to end (which would never come). The wait is bounded so that
// a runner that queues whole runs fails instead of hanging.
std::atomic<bool> forEachInnerDone{false};
std::atomic<bool> forEachInnerSeenDone{false};
std::atomic<int> forEachInnerFinished{0};
std::atomic<bool> forEachInnerClash{false};
std::thread forEachInnerThread;

void forEachLongRunJob(tolv::TParallelFuncParam* param)
{
    const auto* item = static_cast<const TForEachItem*>(param->item);
    if (item->index != 0) {
        if (!forEachInnerDone)
            std::this_thread::yield();
        return;
    }
    forEachInnerThread = std::thread([] {
        TForEachShared shared;
        std::vector<TForEachItem> inner(30);
        std::vector<void*> pointers;
        for (int i = 0; i < 30; ++i) {
            inner[size_t(i)].shared = &shared;
            inner[size_t(i)].index = i;
            pointers.push_back(&inner[size_t(i)]);
        }
        tolv::runParallelForEach(forEachRecordJob, pointers, nullptr);
        forEachInnerFinished = shared.finished.load();
        forEachInnerClash = shared.slotClash.load();
        forEachInnerDone = true;
    });
    for (int spin = 0; spin < 20000 && !forEachInnerDone; ++spin)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    forEachInnerSeenDone = forEachInnerDone.load();
}

TEST_F(ParallelForEachTest, ARunFromAnotherThreadWaitsForASlotNotForTheOtherRun)
{
    tolv::setMultiThreadEnabled(true);
    poolGuard.pool()->setMaxThreadCount(16);
    forEachInnerDone = false;
    forEachInnerSeenDone = false;
    makeItems(20000);
    tolv::runParallelForEach(forEachLongRunJob, pointers, nullptr);
    ASSERT_TRUE(forEachInnerThread.joinable());
    forEachInnerThread.join();
    EXPECT_TRUE(forEachInnerSeenDone);
    EXPECT_EQ(forEachInnerFinished, 30);
    EXPECT_FALSE(forEachInnerClash);
}

TEST(ParallelForEachWithoutPool, RunsEveryItemOnceTheApplicationIsGone)
{
    REDUD_IN_FRESH_PROCESS({
        makePoolTestApplication().reset();
        ASSERT_EQ(QThreadPool::globalInstance(), nullptr);
        const bool savedSwitch = tolv::isMultiThreadEnabled();
        tolv::setMultiThreadEnabled(true);
        TForEachShared shared;
        std::vector<TForEachItem> items(13);
        std::vector<void*> pointers;
        for (int i = 0; i < 13; ++i) {
            items[i].shared = &shared;
            items[i].index = i;
            pointers.push_back(&items[i]);
        }
        tolv::runParallelForEach(forEachRecordJob, pointers, nullptr);
        tolv::setMultiThreadEnabled(savedSwitch);
        for (int i = 0; i < 13; ++i) {
            EXPECT_EQ(items[i].calls, 1) << i;
            EXPECT_EQ(items[i].slot, 0) << i; // one worker runs them all
            EXPECT_EQ(items[i].jobId, 1000000 + i);
            EXPECT_EQ(items[i].thread, std::this_thread::get_id());
        }
    });
}

} // namespace
