#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace tolv {

// Two-by-two block averages for halving images: p is the top-left pixel, stride the row stride
// in pixels; the block is p[0], p[1], p[stride], p[stride + 1].

template <typename Channel>
Channel average2x2Plain(const Channel* p, ptrdiff_t stride)
{
    const uint32_t sum = uint32_t{p[0]} + p[1] + p[stride] + p[stride + 1];
    return static_cast<Channel>(sum >> 2);
}

inline uint8_t average2x2Byte(const uint8_t* p, ptrdiff_t stride)
{
    return average2x2Plain(p, stride);
}

inline uint16_t average2x2Word(const uint16_t* p, ptrdiff_t stride)
{
    return average2x2Plain(p, stride);
}

// Alpha-weighted average of pixels with four channels B, G, R, A of ChannelBits each, so that
// transparent pixels neither darken nor tint the result. Four opaque pixels give the plain
// average and full alpha; otherwise each colour channel is sum(c * w) / W with the weights
// w = alpha >> WeightShift and W = (sum of alphas) >> WeightShift (0 when W is 0), and the alpha
// is the alpha sum >> 2.
template <typename Pixel, int ChannelBits, int WeightShift>
Pixel average2x2Weighted(const Pixel* p, ptrdiff_t stride)
{
    // 8-bit channels keep every sum (at most 4 * 255 * 255) in 32 bits, where division is cheaper.
    using Sum = std::conditional_t<ChannelBits <= 8, uint32_t, uint64_t>;
    constexpr Sum full = (Sum{1} << ChannelBits) - 1;
    constexpr int alphaShift = 3 * ChannelBits;
    const Sum px[4][4] = {
        {p[0] & full, (p[0] >> ChannelBits) & full, (p[0] >> 2 * ChannelBits) & full, (p[0] >> alphaShift) & full},
        {p[1] & full, (p[1] >> ChannelBits) & full, (p[1] >> 2 * ChannelBits) & full, (p[1] >> alphaShift) & full},
        {p[stride] & full, (p[stride] >> ChannelBits) & full, (p[stride] >> 2 * ChannelBits) & full,
         (p[stride] >> alphaShift) & full},
        {p[stride + 1] & full, (p[stride + 1] >> ChannelBits) & full, (p[stride + 1] >> 2 * ChannelBits) & full,
         (p[stride + 1] >> alphaShift) & full},
    };
    const Sum alphaSum = px[0][3] + px[1][3] + px[2][3] + px[3][3];
    if (alphaSum == 0)
        return 0;

    Pixel out = 0;
    if (alphaSum == 4 * full) {
        for (int c = 0; c < 3; ++c)
            out |= static_cast<Pixel>((px[0][c] + px[1][c] + px[2][c] + px[3][c]) >> 2) << (c * ChannelBits);
        return static_cast<Pixel>(out | (static_cast<Pixel>(full) << alphaShift));
    }
    const Sum weightSum = alphaSum >> WeightShift;
    if (weightSum == 0)
        return 0;
    Sum weight[4];
    for (int i = 0; i < 4; ++i)
        weight[i] = px[i][3] >> WeightShift;
    for (int c = 0; c < 3; ++c) {
        const Sum sum = px[0][c] * weight[0] + px[1][c] * weight[1] + px[2][c] * weight[2] + px[3][c] * weight[3];
        out |= static_cast<Pixel>(sum / weightSum) << (c * ChannelBits);
    }
    return static_cast<Pixel>(out | (static_cast<Pixel>(alphaSum >> 2) << alphaShift));
}

// 32-bit BGRA: weights are the alphas themselves.
inline uint32_t average2x2Pixel(const uint32_t* p, ptrdiff_t stride)
{
    return average2x2Weighted<uint32_t, 8, 0>(p, stride);
}

// 64-bit: weights are the alphas >> 2, so a block of nearly transparent pixels collapses to 0.
inline uint64_t average2x2Pixel64(const uint64_t* p, ptrdiff_t stride)
{
    return average2x2Weighted<uint64_t, 16, 2>(p, stride);
}

} // namespace tolv
