#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

// Runs the statements in a process of their own, started afresh for this one test (GoogleTest re-runs the
// binary with only this test selected), so that they see the state a new process has (no application object,
// no global thread pool, no override cursor) whatever the tests before them left alive. The child's failures
// are printed with its output and fail the test here.
#define REDUD_IN_FRESH_PROCESS(...)                                                                                    \
    do {                                                                                                               \
        GTEST_FLAG_SET(death_test_style, "threadsafe");                                                                \
        EXPECT_EXIT(                                                                                                   \
            {                                                                                                          \
                __VA_ARGS__;                                                                                           \
                std::_Exit(::testing::Test::HasFailure() ? 1 : 0);                                                     \
            },                                                                                                         \
            ::testing::ExitedWithCode(0), "");                                                                         \
    } while (0)
