#pragma once

#include <cstddef>
#include <cstdint>

namespace tolv {

// Two-by-two block averages for halving images: p is the top-left pixel, stride the row stride
// in pixels; the block is p[0], p[1], p[stride], p[stride + 1].

template <typename Channel>
Channel average2x2Plain(const Channel* p, ptrdiff_t stride)
{
    const uint32_t sum = uint32_t {p[0]} + p[1] + p[stride] + p[stride + 1];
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
    constexpr uint64_t full = (uint64_t {1} << ChannelBits) - 1;
    constexpr int alphaShift = 3 * ChannelBits;
    const uint64_t px[4] = {p[0], p[1], p[stride], p[stride + 1]};
    uint64_t alphaSum = 0;
    for (uint64_t v : px)
        alphaSum += (v >> alphaShift) & full;
    if (alphaSum == 0)
        return 0;

    uint64_t out = 0;
    if (alphaSum == 4 * full) {
        for (int c = 0; c < 3; ++c) {
            const int shift = c * ChannelBits;
            uint64_t sum = 0;
            for (uint64_t v : px)
                sum += (v >> shift) & full;
            out |= (sum >> 2) << shift;
        }
        return static_cast<Pixel>(out | (full << alphaShift));
    }
    const uint64_t weightSum = alphaSum >> WeightShift;
    if (weightSum == 0)
        return 0;
    for (int c = 0; c < 3; ++c) {
        const int shift = c * ChannelBits;
        uint64_t sum = 0;
        for (uint64_t v : px)
            sum += ((v >> shift) & full) * (((v >> alphaShift) & full) >> WeightShift);
        out |= (sum / weightSum) << shift;
    }
    return static_cast<Pixel>(out | ((alphaSum >> 2) << alphaShift));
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
