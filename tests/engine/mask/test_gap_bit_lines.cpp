#include <gtest/gtest.h>

#include <bitset>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/mask/gap_bit_lines.h"
#include "engine/pixel/kernel_isa.h"
#include "tests/support/kernel_isa_choice.h"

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

// Marks up to r pixels long between gaps up to 12r long.
TGbLine bitLineMarks(std::mt19937& random, int32_t r)
{
    TGbLine line{};
    for (int32_t x = int32_t(random() % uint32_t(12 * r)); x < bitLinePixels;) {
        const int32_t mark = 1 + int32_t(random() % uint32_t(r));
        for (int32_t k = 0; k < mark && x < bitLinePixels; ++k, ++x)
            setBitLinePixel(line, x, true);
        x += 1 + int32_t(random() % uint32_t(12 * r));
    }
    return line;
}

// Bands of 1 to longestBand equal lines, each clear throughout, set throughout (one band in 64)
// or one of a few lines of marks (a new one in one band of 8), so that a grow by r leaves both
// values about however many bands a span meets; their complement for a shrink.
std::vector<TGbLine> bitLineSample(uint32_t seed, int32_t count, int32_t r, bool grow, int32_t longestBand)
{
    std::mt19937 random(seed);
    TGbLine marks[2] = {bitLineMarks(random, r), bitLineMarks(random, r)};
    std::vector<TGbLine> lines;
    while (int32_t(lines.size()) < count) {
        TGbLine line{};
        const uint32_t kind = random() % 64;
        if (kind == 0) {
            for (uint64_t& w : line.w)
                w = tolv::gbAll;
        } else if (kind % 2 != 0) {
            if (kind % 8 == 1)
                marks[kind / 8 % 2] = bitLineMarks(random, r);
            line = marks[kind / 2 % 2];
        }
        if (!grow)
            for (uint64_t& w : line.w)
                w = ~w;
        const int32_t band = 1 + int32_t(random() % uint32_t(longestBand));
        for (int32_t k = 0; k < band && int32_t(lines.size()) < count; ++k)
            lines.push_back(line);
    }
    return lines;
}

// Runs body once in every instruction-set variant the processor has.
template <class Body>
void onEveryBitLineIsa(Body body)
{
    const tolv::TKernelIsa active = tolv::kernelIsa();
    for (const tolv::TKernelIsa isa : {tolv::TKernelIsa::baseline, tolv::TKernelIsa::avx2, tolv::TKernelIsa::avx512}) {
        if (!testisa::useKernelIsa(isa))
            continue;
        SCOPED_TRACE(testing::Message() << "instruction set " << int32_t(isa));
        body();
    }
    tolv::setKernelIsa(active);
}

// The square rule pixel by pixel: each line's union or meet over x - r .. x + r as a set of
// pixels, then that of lines i .. i + 2r, for the lines and pixels it defines.
std::vector<std::bitset<bitLinePixels>> bitLineSquare(const std::vector<TGbLine>& lines, int32_t r, bool grow)
{
    std::vector<std::bitset<bitLinePixels>> across;
    for (const TGbLine& line : lines) {
        std::bitset<bitLinePixels> pixels;
        for (int32_t x = 0; x < bitLinePixels; ++x)
            pixels[size_t(x)] = bitLinePixel(line, x);
        std::bitset<bitLinePixels> picked = pixels;
        for (int32_t k = 1; k <= r; ++k)
            picked = grow ? (picked | (pixels << size_t(k)) | (pixels >> size_t(k)))
                          : (picked & (pixels << size_t(k)) & (pixels >> size_t(k)));
        across.push_back(picked);
    }
    std::vector<std::bitset<bitLinePixels>> square;
    for (size_t i = 0; i + size_t(2 * r) < lines.size(); ++i) {
        std::bitset<bitLinePixels> picked = across[i];
        for (size_t k = 1; k <= size_t(2 * r); ++k)
            picked = grow ? (picked | across[i + k]) : (picked & across[i + k]);
        square.push_back(picked);
    }
    return square;
}

TEST(GapBitLines, EachLineTakesTheUnionOrMeetOfItsSquare)
{
    // Line i becomes the union (grow) or meet (shrink) of pixels x - r .. x + r of lines i ..
    // i + 2r, exact for i < n - 2r and r <= x < 256 - r: every radius the fill takes, counts
    // below, at and around the span and its blocks, and the fill's windows, with a working room
    // too small to start with; lines in bands of one or two (a new line every line or two), up to
    // a span and up to 4 spans (long runs of equal lines, as line art has).
    for (const bool grow : {true, false})
        for (int32_t r = 1; r <= bitLineMaxRadius; ++r)
            for (const int32_t longestBand : {2, 2 * r + 2, 8 * r})
                for (const int32_t n : {2 * r, 2 * r + 1, 2 * r + 2, 4 * r + 3, 130, 136, 188, 200}) {
                    const std::vector<TGbLine> in = bitLineSample(uint32_t(23 * r + n), n, r, grow, longestBand);
                    const std::vector<std::bitset<bitLinePixels>> want = bitLineSquare(in, r, grow);
                    onEveryBitLineIsa([&] {
                        SCOPED_TRACE(testing::Message() << (grow ? "grow" : "shrink") << " by " << r << " of " << n
                                                        << " in bands up to " << longestBand);
                        std::vector<TGbLine> lines = in;
                        std::vector<TGbLine> scratch(3);
                        if (grow)
                            tolv::gbSlideSquare<true>(lines.data(), n, r, scratch);
                        else
                            tolv::gbSlideSquare<false>(lines.data(), n, r, scratch);
                        for (int32_t i = 0; i + 2 * r < n; ++i)
                            for (int32_t x = r; x < bitLinePixels - r; ++x)
                                ASSERT_EQ(bitLinePixel(lines[size_t(i)], x), want[size_t(i)][size_t(x)])
                                    << "line " << i << " pixel " << x;
                    });
                }
}

} // namespace
