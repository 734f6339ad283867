// FastLZ compression and decompression of one 64 KiB 32-bit tile, at both levels.
#include <benchmark/benchmark.h>

#include "engine/codec/fastlz.h"

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// 128 x 128 BGRA: a transparent quarter, a vertical gradient and a stroke with noisy edges,
// the mix of flat and busy areas that painted tiles have.
std::vector<uint8_t> benchFastlzTile()
{
    // The fixed seed gives the same bytes on every call, so both directions and both levels work
    // on one and the same tile.
    std::mt19937 rng(42);
    std::vector<uint8_t> v(128 * 128 * 4);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            uint8_t* p = &v[size_t(y * 128 + x) * 4];
            // This quarter keeps the zeros the vector was made with, so the diagonal stroke shows
            // only outside it.
            if (x < 64 && y < 64)
                continue;
            p[0] = 230;
            p[1] = uint8_t(y * 2);
            p[2] = 200;
            p[3] = 255;
            if (std::abs(x - y) < 6) {
                p[0] = p[1] = p[2] = uint8_t(20 + (rng() & 7));
                // Alpha falls by 40 per pixel from the diagonal: 255 on it, 55 at distance 5. The
                // limit of 6 above keeps the value from going below zero.
                p[3] = uint8_t(255 - std::abs(x - y) * 40);
            }
        }
    }
    return v;
}

void BM_FastlzCompress(benchmark::State& state)
{
    const int level = int(state.range(0));
    const std::vector<uint8_t> tile = benchFastlzTile();
    // Data that does not compress can come out larger than it went in, and the call is given no
    // output capacity, so the buffer has room to spare.
    std::vector<uint8_t> out(tile.size() * 2);
    int size = 0;
    for (auto _ : state) {
        size = tolv::fastlzCompress(level, tile.data(), int(tile.size()), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(tile.size()));
    state.counters["ratio"] = double(size) / double(tile.size());
}
BENCHMARK(BM_FastlzCompress)->Arg(1)->Arg(2);

void BM_FastlzDecompress(benchmark::State& state)
{
    const int level = int(state.range(0));
    const std::vector<uint8_t> tile = benchFastlzTile();
    std::vector<uint8_t> block(tile.size() * 2);
    // Compressed once before the loop, so only decompression is timed.
    const int size = tolv::fastlzCompress(level, tile.data(), int(tile.size()), block.data());
    std::vector<uint8_t> out(tile.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(tolv::fastlzDecompress(block.data(), size, out.data(), int(out.size())));
        benchmark::DoNotOptimize(out.data());
    }
    // Counts the unpacked bytes, not the block's, so the rate compares with that of compression.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(tile.size()));
}
BENCHMARK(BM_FastlzDecompress)->Arg(1)->Arg(2);

} // namespace
