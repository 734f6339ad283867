/*
 * Checks that tolv::runParallel runs each record once, keeps to twelve jobs at a time and returns
 * after the last job has ended. The tests build records, pass their addresses as a pointer list,
 * and let the jobs note their thread, their call count and how many were active together. The
 * results are read on the calling thread after the call, without a lock, which relies on that
 * return guarantee. Pool size and the multi-thread switch are varied to show that neither changes
 * the outcome.
 */
#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/parallel_runner.h"
#include "engine/base/thread_count.h"
#include "tests/engine/base/global_pool_guard.h"
#include "tests/support/fresh_process.h"

namespace {

// Jobs on several threads update both counters: the number running now and the highest number
// seen. The peak never falls by itself, so a test that makes several runs has to reset it.
struct TRunnerShared {
    std::atomic<int> active{0};
    std::atomic<int> maxActive{0};
};

// Input and trace of one job; it owns neither pointer. The atomic member makes it impossible to
// copy or move, so vectors of records are created at their final size, which also keeps the
// addresses in the pointer lists valid.
struct TRunnerRecord {
    TRunnerShared* shared = nullptr;
    std::atomic<int> calls{0};
    std::thread::id thread;
    int first = 0; // band of the output written by the job
    int rows = 0;
    std::vector<uint32_t>* output = nullptr;
};

void runnerRecordJob(void* raw)
{
    auto* record = static_cast<TRunnerRecord*>(raw);
    TRunnerShared& shared = *record->shared;
    const int now = ++shared.active;
    int seen = shared.maxActive.load();
    // A failed exchange reloads seen, so the loop ends once this count is stored or a higher one
    // is found. With now at 5 and seen at 3, another job storing 6 ends it without lowering the
    // peak.
    while (now > seen && !shared.maxActive.compare_exchange_weak(seen, now)) {}
    record->thread = std::this_thread::get_id();
    if (record->output != nullptr) {
        // Bands do not overlap, so jobs write to the shared vector without a lock. Each value
        // depends on row and x alone, which makes the output independent of threads and of how the
        // rows are split.
        for (int row = record->first; row < record->first + record->rows; ++row)
            for (int x = 0; x < 64; ++x)
                (*record->output)[size_t(row) * 64 + size_t(x)] = uint32_t(row * 2654435761u) ^ uint32_t(x * 40503u);
    }
    // Yielding while still counted as active gives other jobs a chance to overlap and show up in
    // the peak.
    std::this_thread::yield();
    ++record->calls;
    --shared.active;
}

class ParallelRunnerTest : public ::testing::Test {
protected:
    // Runs count records, each writing its band of `rows` rows, and returns the output.
    std::vector<uint32_t> runBands(int count, int rows, std::vector<TRunnerRecord>& records)
    {
        std::vector<uint32_t> output(size_t(count * rows) * 64, 0);
        std::vector<void*> pointers;
        for (int i = 0; i < count; ++i) {
            records[i].shared = &shared;
            records[i].first = i * rows;
            records[i].rows = rows;
            // This points at a local vector, so it must not be followed once runBands has
            // returned; the counters and thread ids remain readable.
            records[i].output = &output;
            pointers.push_back(&records[i]);
        }
        tolv::runParallel(count, runnerRecordJob, pointers);
        return output;
    }

    GlobalPoolGuard poolGuard;
    TRunnerShared shared;
};

TEST_F(ParallelRunnerTest, OneRecordRunsInlineOnTheCallingThread)
{
    std::vector<TRunnerRecord> records(1);
    runBands(1, 3, records);
    EXPECT_EQ(records[0].calls, 1);
    EXPECT_EQ(records[0].thread, std::this_thread::get_id());
}

TEST_F(ParallelRunnerTest, EveryRecordRunsOnceAndIsDoneOnReturn)
{
    // More than 12 records must neither be dropped nor run more than 12 at a time.
    for (int threads : {1, 2, 8}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        for (int count : {2, 5, 12, 13, 30}) {
            std::vector<TRunnerRecord> records(static_cast<size_t>(count));
            // Without this reset the peak of an earlier count would carry over.
            shared.maxActive = 0;
            runBands(count, 2, records);
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(records[i].calls.load(), 1) << "threads " << threads << " count " << count << " record " << i;
            EXPECT_EQ(shared.active, 0);
            EXPECT_LE(shared.maxActive, 12);
        }
    }
}

TEST_F(ParallelRunnerTest, SameBytesWithAnyPoolSizeAndInline)
{
    std::vector<TRunnerRecord> inlineRecord(1);
    // One record covering 48 rows gives the reference. Twelve records of 4 rows cover the same
    // range, the last writing rows 44 to 47.
    const std::vector<uint32_t> reference = runBands(1, 48, inlineRecord);
    for (int threads : {1, 2, 8}) {
        poolGuard.pool()->setMaxThreadCount(threads);
        std::vector<TRunnerRecord> records(12);
        EXPECT_EQ(runBands(12, 4, records), reference) << "threads " << threads;
    }
}

// With the multi-thread switch off (a run timed on one thread, or a machine told to use one), the
// records run in order on the calling thread, however large the pool: no worker takes one.
std::vector<int>* runnerOrder = nullptr;

// The push_back has no lock, so this job suits serial runs alone, and runnerOrder must be set
// beforehand.
void runnerOrderJob(void* raw)
{
    runnerOrder->push_back(static_cast<TRunnerRecord*>(raw)->first);
    runnerRecordJob(raw);
}

TEST_F(ParallelRunnerTest, SwitchOffRunsTheRecordsInOrderOnTheCallingThread)
{
    // A large pool gives a runner that ignored the switch workers to use, which the order and
    // thread checks would reveal.
    poolGuard.pool()->setMaxThreadCount(8);
    const bool saved = tolv::isMultiThreadEnabled();
    tolv::setMultiThreadEnabled(false);
    std::vector<int> order;
    runnerOrder = &order;
    std::vector<TRunnerRecord> records(13);
    std::vector<void*> pointers;
    for (int i = 0; i < 13; ++i) {
        records[size_t(i)].shared = &shared;
        // Here first is just a sequence number: output stays null, so no band is written.
        records[size_t(i)].first = i;
        pointers.push_back(&records[size_t(i)]);
    }
    tolv::runParallel(13, runnerOrderJob, pointers);
    // The switch outlives the test, so it is restored before the checks.
    tolv::setMultiThreadEnabled(saved);
    runnerOrder = nullptr;
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (const TRunnerRecord& record : records) {
        EXPECT_EQ(record.calls, 1);
        EXPECT_EQ(record.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(shared.maxActive, 1);
}

TEST_F(ParallelRunnerTest, BadArgumentsRunNothing)
{
    std::vector<TRunnerRecord> records(4);
    std::vector<void*> pointers;
    for (TRunnerRecord& record : records) {
        record.shared = &shared;
        pointers.push_back(&record);
    }
    tolv::runParallel(0, runnerRecordJob, pointers);
    tolv::runParallel(-1, runnerRecordJob, pointers);
    tolv::runParallel(2, nullptr, pointers);
    // Five records are asked for but four are listed: the whole call is refused, rather than the
    // first four being run.
    tolv::runParallel(5, runnerRecordJob, pointers);
    tolv::runParallel(1, runnerRecordJob, {});
    for (const TRunnerRecord& record : records)
        EXPECT_EQ(record.calls, 0);
}

TEST(ParallelRunnerWithoutPool, RunsOnTheCallingThreadOnceTheApplicationIsGone)
{
    // Runs in a process of its own because the global pool is gone once the application is
    // destroyed, and other tests need that pool.
    REDUD_IN_FRESH_PROCESS({
        makePoolTestApplication().reset();
        ASSERT_EQ(QThreadPool::globalInstance(), nullptr);
        TRunnerShared shared;
        std::vector<TRunnerRecord> records(3);
        std::vector<void*> pointers;
        for (TRunnerRecord& record : records) {
            record.shared = &shared;
            pointers.push_back(&record);
        }
        tolv::runParallel(3, runnerRecordJob, pointers);
        for (const TRunnerRecord& record : records) {
            EXPECT_EQ(record.calls, 1);
            EXPECT_EQ(record.thread, std::this_thread::get_id());
        }
    });
}

TEST(FilterThreadCount, IsTheIdealCountWithinOneToTwelve)
{
    const int ideal = std::clamp(QThread::idealThreadCount(), 1, 12);
    EXPECT_EQ(tolv::filterThreadCount(), ideal);
    // Each pair is a given count and its result: 0 and -1 rise to 1, 16 and 64 drop to 12.
    const std::pair<int, int> cases[] = {{0, 1}, {-1, 1}, {1, 1}, {8, 8}, {12, 12}, {16, 12}, {64, 12}};
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(tolv::filterThreadCountFor(given), expected) << given;
}

// A pass that reads the one before is a second call: no job of it starts before every job of the first
// has ended.
std::atomic<int> runnerFirstPassEnded{0};
std::atomic<int> runnerSecondPassEarly{0};

void runnerFirstPassJob(void*)
{
    // Yielding before the increment stretches the first pass, so a second pass that began too soon
    // would be likelier to see fewer than 8.
    std::this_thread::yield();
    ++runnerFirstPassEnded;
}

void runnerSecondPassJob(void*)
{
    // The 8 has to match the number of records in the test below.
    if (runnerFirstPassEnded.load() != 8)
        ++runnerSecondPassEarly;
}

TEST_F(ParallelRunnerTest, TwoCallsInARowNeverOverlap)
{
    poolGuard.pool()->setMaxThreadCount(8);
    // Neither job reads its argument, so null entries serve; they still count as records and must
    // run.
    std::vector<void*> records(8, nullptr);
    // An overlap would depend on timing, hence the repeated rounds, each with both counters back
    // at zero.
    for (int round = 0; round < 20; ++round) {
        runnerFirstPassEnded = 0;
        runnerSecondPassEarly = 0;
        tolv::runParallel(8, runnerFirstPassJob, records);
        tolv::runParallel(8, runnerSecondPassJob, records);
        EXPECT_EQ(runnerFirstPassEnded.load(), 8);
        EXPECT_EQ(runnerSecondPassEarly.load(), 0);
    }
}

} // namespace
