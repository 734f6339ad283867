#pragma once

#include <cstdint>
#include <vector>

namespace tolv {

// Average of the last ten measured durations, in milliseconds of elapsedMsec.
struct TRollingTimer {
    std::vector<uint64_t> durations;
    int64_t startTime = 0;

    void start();
    void lap();
    uint64_t average() const;
};

} // namespace tolv
