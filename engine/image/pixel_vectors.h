#pragma once

#include <cstdint>

namespace tolv {

// Lane types for the hand-vectorised row loops, in the compiler's generic vector form so that one
// template compiles to SSE2 (4 pixels) and to AVX2 (8 pixels). u16 views the same bits as
// 16-bit lanes, whose multiply is one cheap instruction where a 32-bit multiply is not.
struct TPixelVec4 {
    static constexpr int32_t lanes = 4;
    using u8 [[gnu::vector_size(4)]] = uint8_t;
    using u16 [[gnu::vector_size(16)]] = uint16_t;
    using u32 [[gnu::vector_size(16)]] = uint32_t;
    using i32 [[gnu::vector_size(16)]] = int32_t;
    using f32 [[gnu::vector_size(16)]] = float;
};

struct TPixelVec8 {
    static constexpr int32_t lanes = 8;
    using u8 [[gnu::vector_size(8)]] = uint8_t;
    using u16 [[gnu::vector_size(32)]] = uint16_t;
    using u32 [[gnu::vector_size(32)]] = uint32_t;
    using i32 [[gnu::vector_size(32)]] = int32_t;
    using f32 [[gnu::vector_size(32)]] = float;
};

} // namespace tolv
