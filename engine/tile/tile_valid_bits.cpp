/*
 * Packs the flags into 32-bit words, bit i sitting at position i & 31 of word i >> 5, so index 37
 * is bit 5 of word 1. The range checks against count_ keep a null or short table from being
 * touched.
 */
#include "engine/tile/tile_valid_bits.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/alloc_pixels.h"

namespace tolv {

namespace {
uint64_t tileBitsWordBytes(int32_t count)
{
    // Rounds up to whole words: 33 bits need 64 / 32 = 2 words, 8 bytes.
    return (uint64_t(count) + 31) / 32 * sizeof(uint32_t);
}
} // namespace

CTileValidBits::~CTileValidBits()
{
    std::free(words_);
}

bool CTileValidBits::resize(int32_t count)
{
    if (count < 0)
        return false;
    if (count == count_) {
        setAll(false);
        return true;
    }
    uint32_t* words = nullptr;
    if (count > 0) {
        words = static_cast<uint32_t*>(allocPixels(tileBitsWordBytes(count)));
        if (!words)
            return false;
        std::memset(words, 0, tileBitsWordBytes(count));
    }
    // Freed only once the new table is in hand, so a failed allocation leaves the old bits usable.
    std::free(words_);
    words_ = words;
    count_ = count;
    return true;
}

bool CTileValidBits::test(int32_t index) const
{
    if (index < 0 || index >= count_)
        return false;
    return (words_[index >> 5] >> (index & 31)) & 1u;
}

void CTileValidBits::set(int32_t index, bool value)
{
    if (index < 0 || index >= count_)
        return;
    const uint32_t bit = 1u << (index & 31);
    if (value)
        words_[index >> 5] |= bit;
    else
        words_[index >> 5] &= ~bit;
}

void CTileValidBits::setAll(bool value)
{
    if (count_ > 0)
        std::memset(words_, value ? 0xff : 0, tileBitsWordBytes(count_));
}

} // namespace tolv
