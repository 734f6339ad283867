#pragma once

#include <cstdint>

namespace tolv {

// Process-wide stopwatches for diagnostics: 32 slots, each accumulating the milliseconds between
// its start and stop calls. Slot numbers outside 0..31 are ignored. GUI thread only.
class CProfiler {
public:
    static constexpr int32_t slotCount = 32;

    static CProfiler& instance();

    void start(int32_t slot);
    // Adds the time since the slot's last start; stopping again without a new start adds the
    // whole time since that start once more.
    void stop(int32_t slot);
    // Adds milliseconds timed by other means (work timed in many short stretches by a cheaper
    // clock); nothing outside 0..31.
    void add(int32_t slot, uint64_t milliseconds);
    // Low 32 bits of the slot's accumulated milliseconds; 0 outside 0..31.
    uint32_t elapsed(int32_t slot) const;
    // Every slot's accumulated time back to 0.
    void resetSlots();

private:
    static bool validSlot(int32_t slot) { return uint32_t(slot) < uint32_t(slotCount); }

    uint64_t startTimes_[slotCount] = {};
    uint64_t accumulated_[slotCount] = {};
};

} // namespace tolv
