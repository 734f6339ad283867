// The reference peer for the row compositors: pixman's OVER on a8r8g8b8 rows.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

void BM_PixmanOver(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    std::vector<uint32_t> src(width), dst(width);
    std::mt19937 rng(7);
    for (int i = 0; i < width; ++i) {
        // pixman wants premultiplied pixels; keep every channel at or below alpha.
        const uint32_t a = rng() & 0xff;
        const uint32_t c = a ? rng() % (a + 1) : 0;
        src[i] = (a << 24) | (c << 16) | (c << 8) | c;
        dst[i] = 0xff000000u | (rng() & 0xffffff);
    }
    pixman_image_t* s = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, 1, src.data(), width * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, 1, dst.data(), width * 4);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, nullptr, d, 0, 0, 0, 0, 0, 0, width, 1);
        benchmark::DoNotOptimize(dst.data());
    }
    pixman_image_unref(s);
    pixman_image_unref(d);
    state.SetItemsProcessed(state.iterations() * width);
}
BENCHMARK(BM_PixmanOver)->Arg(128)->Arg(4096);

} // namespace
