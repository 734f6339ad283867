#pragma once

// The peak resident memory of the test process, to bound what one read takes.
#include <cstdint>
#include <fstream>
#include <string>

// The peak resident memory since the last reset, in bytes (VmHWM), and its reset to what is
// resident now; 0 where /proc cannot tell.
inline uint64_t peakResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoull(line.substr(6)) * 1024u;
    return 0;
}

inline void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// How far the peak rose above a reading `before` taken after the reset. A later reading can come out
// lower (ThreadSanitizer's allocator hands memory back between the two): the peak then rose by nothing,
// where an unsigned difference would wrap to a huge rise.
inline uint64_t peakResidentRiseSince(uint64_t before)
{
    const uint64_t now = peakResidentBytes();
    return now > before ? now - before : 0;
}
