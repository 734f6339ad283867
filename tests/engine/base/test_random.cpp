/*
 * Pins the random generator to values worked out by hand, then checks the unit, range and normal
 * draws built on it. The sequence belongs to the calling thread and every draw advances it, so
 * each test seeds first and does not depend on what ran before.
 */
#include <gtest/gtest.h>

#include "engine/base/random.h"

#include <cmath>
#include <thread>
#include <vector>

namespace {

// Seed 1: 1 * 214013 + 2531011 = 2745024, >> 16 = 41.
// Then 2745024 * 214013 + 2531011 = 587473352323, mod 2^32 = 3357800067, >> 16 = 51235,
// & 0x7fff = 18467; and so on by the same recurrence.
const std::vector<int> randomSeedOneValues{41, 18467, 6334, 26500, 19169};

std::vector<int> randomDraw(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(tolv::randomValue());
    return v;
}

TEST(Random, FixedSeedGivesTheRuntimeSequence)
{
    tolv::seedRandom(1);
    EXPECT_EQ(randomDraw(5), randomSeedOneValues);
    // Seed 0: 2531011 >> 16 = 38.
    tolv::seedRandom(0);
    EXPECT_EQ(tolv::randomValue(), 38);
    tolv::seedRandom(1);
    EXPECT_EQ(randomDraw(5), randomSeedOneValues);
}

TEST(Random, EachThreadStartsAtSeedOne)
{
    // Moves this thread off seed 1, so that a state shared between threads would show up in the
    // worker's values.
    tolv::seedRandom(12345);
    std::vector<int> other;
    std::thread t([&other] { other = randomDraw(5); });
    t.join();
    EXPECT_EQ(other, randomSeedOneValues);
}

TEST(Random, ScaledValues)
{
    tolv::seedRandom(1);
    EXPECT_EQ(tolv::randomUnit(), 41 / 32767.0);
    // The second draw, 18467, gives about 0.5636 * 2 + 2 = 3.127.
    EXPECT_EQ(tolv::randomRange(2.0, 4.0), 18467 / 32767.0 * 2.0 + 2.0);

    tolv::seedRandom(7);
    for (int i = 0; i < 100000; ++i) {
        const double u = tolv::randomUnit();
        ASSERT_GE(u, 0.0);
        // The top is inclusive, since a draw of 32767 divided by 32767 is exactly 1.
        ASSERT_LE(u, 1.0);
    }

    // Zero spread gives the mean, and the draw uses 48 values of the sequence.
    tolv::seedRandom(3);
    EXPECT_EQ(tolv::randomNormal(5.0, 0.0), 5.0);
    const int next = tolv::randomValue();
    tolv::seedRandom(3);
    // The values are thrown away; only the advance by 48 matters.
    randomDraw(48);
    EXPECT_EQ(tolv::randomValue(), next);

    tolv::seedRandom(9);
    const double first = tolv::randomNormal(10.0, 2.0);
    tolv::seedRandom(9);
    EXPECT_EQ(tolv::randomNormal(10.0, 2.0), first);
}

TEST(Random, NormalHasTheRequestedSpread)
{
    tolv::seedRandom(2024);
    const int n = 20000;
    double sum = 0.0, sumSq = 0.0;
    for (int i = 0; i < n; ++i) {
        const double v = tolv::randomNormal(3.0, 2.0);
        sum += v;
        sumSq += v * v;
    }
    const double mean = sum / n;
    // Variance is the mean square less the squared mean. Over 20000 draws the mean's standard
    // error is about 2 / 141 = 0.014, well inside the 0.1 tolerance.
    const double sd = std::sqrt(sumSq / n - mean * mean);
    EXPECT_NEAR(mean, 3.0, 0.1);
    EXPECT_NEAR(sd, 2.0, 0.1);
}

} // namespace
