/*
 * Builds one table of bit masks and set-bit counts at compile time and hands out a pointer to it,
 * which callers index by the BIT_TABLE offsets.
 */
#include "engine/base/bit_table.h"

#include <array>

namespace tolv {

namespace {

constexpr std::array<int32_t, BIT_TABLE_SIZE> bitTableBuild()
{
    std::array<int32_t, BIT_TABLE_SIZE> t{};
    int32_t mask = 1;
    for (int32_t i = 0; i < 8; ++i, mask <<= 1)
        t[BIT_TABLE_MASK + i] = mask;
    // The entry for n = 8 is also the first high mask; both loops write 255 there, so their order
    // does not matter.
    for (int32_t n = 0; n <= 8; ++n)
        t[BIT_TABLE_LOW_MASK + n] = (1 << n) - 1;
    for (int32_t n = 0; n < 8; ++n) {
        t[BIT_TABLE_HIGH_MASK + n] = (255 << n) & 255;
        t[BIT_TABLE_FILL_MASK + n] = (2 << n) - 1;
    }
    // Reads the single-bit masks back from the table, so the first loop must have run. For v = 13
    // and 4 bits it counts 3.
    const auto countBits = [&t](int32_t v, int32_t bits) {
        int32_t n = 0;
        for (int32_t b = 0; b < bits; ++b)
            if (v & t[BIT_TABLE_MASK + b])
                ++n;
        return n;
    };
    for (int32_t v = 0; v < 256; ++v)
        t[BIT_TABLE_COUNT8 + v] = countBits(v, 8);
    for (int32_t v = 0; v < 16; ++v)
        t[BIT_TABLE_COUNT4 + v] = countBits(v, 4);
    for (int32_t v = 0; v < 4; ++v)
        t[BIT_TABLE_COUNT2 + v] = countBits(v, 2);
    return t;
}

// Built by the compiler, so it is complete before any static initialiser can read it.
constexpr std::array<int32_t, BIT_TABLE_SIZE> bitTableData = bitTableBuild();

} // namespace

const int32_t* bitTables()
{
    return bitTableData.data();
}

} // namespace tolv
