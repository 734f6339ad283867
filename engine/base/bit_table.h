#pragma once

#include <cstdint>

namespace tolv {

// Layout of the process-wide bit table.
enum : int32_t {
    BIT_TABLE_MASK = 0,       // 8 entries: 1 << i
    BIT_TABLE_LOW_MASK = 8,   // 9 entries: (1 << n) - 1 for n = 0..8
    BIT_TABLE_HIGH_MASK = 16, // 8 entries: (255 << n) & 255 for n = 0..7 (shares entry 16)
    BIT_TABLE_FILL_MASK = 24, // 8 entries: (2 << n) - 1 for n = 0..7
    BIT_TABLE_COUNT8 = 32,    // 256 entries: set bits of each byte value
    BIT_TABLE_COUNT4 = 288,   // 16 entries: set bits of each value 0..15
    BIT_TABLE_COUNT2 = 304,   // 4 entries: set bits of each value 0..3
    BIT_TABLE_SIZE = 308,
};

// The bit masks and set-bit counts shared by the 1-bit code: BIT_TABLE_SIZE entries, never
// changed after start-up.
const int32_t* bitTables();

} // namespace tolv
