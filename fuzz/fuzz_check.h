#pragma once

#include <cstdlib>

// A property every input must keep: a broken one ends the run the way a crash does, so the fuzzer
// keeps the input that broke it.
inline void fuzzCheck(bool holds)
{
    if (!holds)
        std::abort();
}
