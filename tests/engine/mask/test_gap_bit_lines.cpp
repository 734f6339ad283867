#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/mask/gap_bit_lines.h"
#include "engine/pixel/kernel_isa.h"

using tolv::TGbLine;

namespace {

constexpr int32_t bitLinePixels = tolv::gbLineWords * tolv::gbWordBits;
constexpr int32_t bitLineMaxRadius = 31;

bool bitLinePixel(const TGbLine& line, int32_t x)
{
    return (line.w[x / tolv::gbWordBits] >> (x % tolv::gbWordBits)) & 1;
}

void setBitLinePixel(TGbLine& line, int32_t x, bool on)
{
    const uint64_t bit = uint64_t(1) << (x % tolv::gbWordBits);
    uint64_t& word = line.w[x / tolv::gbWordBits];
    word = on ? (word | bit) : (word & ~bit);
}

bool sameBitLine(const TGbLine& a, const TGbLine& b)
{
    for (int32_t j = 0; j < tolv::gbLineWords; ++j)
        if (a.w[j] != b.w[j])
            return false;
    return true;
}

// Lines of runs of random lengths (so that both a grow and a shrink leave some of each value),
// with lines alike throughout and lines repeating the one before among them.
std::vector<TGbLine> bitLineSample(uint32_t seed, int32_t count)
{
    std::mt19937 random(seed);
    std::vector<TGbLine> lines(size_t(count), TGbLine{});
    for (int32_t i = 0; i < count; ++i) {
        TGbLine& line = lines[size_t(i)];
        switch (random() % 8) {
        case 0:
            break;
        case 1:
            for (uint64_t& w : line.w)
                w = tolv::gbAll;
            break;
        case 2:
            if (i > 0)
                line = lines[size_t(i - 1)];
            break;
        default: {
            // Runs up to 3 radii long, or single pixels.
            const int32_t longest = random() % 2 ? 2 : 3 * bitLineMaxRadius;
            bool on = random() % 2;
            for (int32_t x = 0; x < bitLinePixels;) {
                const int32_t run = 1 + int32_t(random() % uint32_t(longest));
                for (int32_t k = 0; k < run && x < bitLinePixels; ++k, ++x)
                    setBitLinePixel(line, x, on);
                on = !on;
            }
        }
        }
    }
    return lines;
}

// Runs body once in every instruction-set variant the processor has.
template <class Body>
void onEveryBitLineIsa(Body body)
{
    const tolv::TKernelIsa active = tolv::kernelIsa();
    for (const tolv::TKernelIsa isa : {tolv::TKernelIsa::baseline, tolv::TKernelIsa::avx2, tolv::TKernelIsa::avx512}) {
        if (!tolv::setKernelIsa(isa))
            continue;
        SCOPED_TRACE(testing::Message() << "instruction set " << int32_t(isa));
        body();
    }
    tolv::setKernelIsa(active);
}

TEST(GapBitLines, EachLineTakesTheUnionOrMeetOfItsSpanOfPixels)
{
    // Pixel x becomes the union (grow) or meet (shrink) of pixels x - r .. x + r, exact for
    // r <= x < 256 - r; a line alike throughout is left whole as it was.
    const std::vector<TGbLine> source = bitLineSample(11, 120);
    onEveryBitLineIsa([&] {
        for (const bool grow : {true, false})
            for (int32_t r = 1; r <= bitLineMaxRadius; ++r) {
                SCOPED_TRACE(testing::Message() << (grow ? "grow" : "shrink") << " by " << r);
                std::vector<TGbLine> lines = source;
                if (grow)
                    tolv::gbSlideEach<true>(lines.data(), int32_t(lines.size()), r);
                else
                    tolv::gbSlideEach<false>(lines.data(), int32_t(lines.size()), r);
                for (size_t i = 0; i < lines.size(); ++i) {
                    const TGbLine& in = source[i];
                    TGbLine none{};
                    TGbLine all{};
                    for (uint64_t& w : all.w)
                        w = tolv::gbAll;
                    if (sameBitLine(in, none) || sameBitLine(in, all)) {
                        ASSERT_TRUE(sameBitLine(lines[i], in)) << "line " << i;
                        continue;
                    }
                    for (int32_t x = r; x < bitLinePixels - r; ++x) {
                        bool want = !grow;
                        for (int32_t y = x - r; y <= x + r; ++y)
                            want = grow ? (want || bitLinePixel(in, y)) : (want && bitLinePixel(in, y));
                        ASSERT_EQ(bitLinePixel(lines[i], x), want) << "line " << i << " pixel " << x;
                    }
                }
            }
    });
}

TEST(GapBitLines, LinesTakeTheUnionOrMeetOfTheSpanOfLinesBelow)
{
    // Line i becomes the union or meet of lines i .. i + 2r, for i < n - 2r; counts below,
    // at and around the spans and their blocks, with a working room of another size left over.
    const std::vector<TGbLine> source = bitLineSample(23, 200);
    onEveryBitLineIsa([&] {
        std::vector<TGbLine> scratch(3);
        for (const bool grow : {true, false})
            for (int32_t r = 1; r <= bitLineMaxRadius; ++r)
                for (const int32_t n : {2 * r, 2 * r + 1, 2 * r + 2, 4 * r + 3, 130, 136, 188, 200}) {
                    SCOPED_TRACE(testing::Message() << (grow ? "grow" : "shrink") << " by " << r << " of " << n);
                    std::vector<TGbLine> lines(source.begin(), source.begin() + n);
                    if (grow)
                        tolv::gbSlideLines<true>(lines.data(), n, r, scratch);
                    else
                        tolv::gbSlideLines<false>(lines.data(), n, r, scratch);
                    for (int32_t i = 0; i + 2 * r < n; ++i)
                        for (int32_t j = 0; j < tolv::gbLineWords; ++j) {
                            uint64_t want = grow ? 0 : tolv::gbAll;
                            for (int32_t k = i; k <= i + 2 * r; ++k)
                                want = grow ? (want | source[size_t(k)].w[j]) : (want & source[size_t(k)].w[j]);
                            ASSERT_EQ(lines[size_t(i)].w[j], want) << "line " << i << " word " << j;
                        }
                }
    });
}

} // namespace
