// The gap fill's closing of one window of bit lines (grow by the level, then shrink by one less,
// each across the lines and down them) over dense line art, where few lines are alike or repeat,
// in each instruction-set variant.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/mask/gap_bit_lines.h"
#include "engine/pixel/kernel_isa.h"

namespace {

// The window of a tile's closing at the deepest level: the tile's lines, one each side and the
// two closings' reach each side.
constexpr int32_t benchBitLinesCount = 188;

// Runs of 1 to 40 pixels, alternately set and clear.
std::vector<tolv::TGbLine> benchBitLinesArt()
{
    std::mt19937 random(7);
    std::vector<tolv::TGbLine> lines(benchBitLinesCount, tolv::TGbLine{});
    for (tolv::TGbLine& line : lines) {
        bool on = random() % 2;
        for (int32_t x = 0; x < tolv::gbLineWords * tolv::gbWordBits;) {
            const int32_t run = 1 + int32_t(random() % 40);
            for (int32_t k = 0; k < run && x < tolv::gbLineWords * tolv::gbWordBits; ++k, ++x)
                if (on)
                    line.w[x / tolv::gbWordBits] |= uint64_t(1) << (x % tolv::gbWordBits);
            on = !on;
        }
    }
    return lines;
}

// Arguments: the level, the instruction-set variant.
void BM_GapBitLinesClosing(benchmark::State& state)
{
    const int32_t level = int32_t(state.range(0));
    const tolv::TKernelIsa active = tolv::kernelIsa();
    if (!tolv::setKernelIsa(tolv::TKernelIsa(state.range(1)))) {
        state.SkipWithError("instruction set not supported");
        return;
    }
    const std::vector<tolv::TGbLine> art = benchBitLinesArt();
    std::vector<tolv::TGbLine> lines;
    std::vector<tolv::TGbLine> scratch;
    for (auto _ : state) {
        lines = art;
        tolv::gbSlideSquare<true>(lines.data(), benchBitLinesCount, level, scratch);
        tolv::gbSlideSquare<false>(lines.data(), benchBitLinesCount - 2 * level, level - 1, scratch);
        benchmark::DoNotOptimize(lines.data());
    }
    tolv::setKernelIsa(active);
}
BENCHMARK(BM_GapBitLinesClosing)
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({15, 0})
    ->Args({15, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
