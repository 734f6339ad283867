#pragma once

#include <cstdint>

namespace tolv {

// One bit per tile of a tiled image: the tiles of a cache that are up to date. Bits outside the
// table read as clear and ignore writes.
class CTileValidBits {
public:
    CTileValidBits() = default;
    CTileValidBits(const CTileValidBits&) = delete;
    CTileValidBits& operator=(const CTileValidBits&) = delete;
    ~CTileValidBits();

    // count bits, all clear. False, with the old table kept, when it cannot be allocated.
    bool resize(int32_t count);
    int32_t count() const { return count_; }
    bool test(int32_t index) const;
    void set(int32_t index, bool value);
    void setAll(bool value);

private:
    uint32_t* words_ = nullptr;
    int32_t count_ = 0;
};

} // namespace tolv
