#include <benchmark/benchmark.h>

#include "engine/image/image32.h"
#include "engine/image/image8.h"

namespace {

// A layer tile composited onto a screen buffer: the commonest blit.
void benchImage32BlitNormal(benchmark::State& state)
{
    tolv::CImage32 source(128, 128);
    source.fill(0x80336699);
    tolv::CImage32 target(512, 512);
    target.fill(0xffffffff);
    tolv::TLayerBlend params;
    params.op = tolv::PASTE_NORMAL;
    params.opacity = 200;
    for (auto _ : state) {
        target.blitAll(params, 100, 100, source);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(benchImage32BlitNormal);

void benchImage32Stretch(benchmark::State& state)
{
    tolv::CImage32 source(1024, 1024);
    source.fill(0xff123456);
    tolv::CImage32 target(300, 300);
    for (auto _ : state) {
        target.stretchAll(source);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 300 * 300);
}
BENCHMARK(benchImage32Stretch);

// Tiles are tested for uniformity before they are stored.
void benchImage8IsUniform(benchmark::State& state)
{
    tolv::CImage8 tile(128, 128);
    tile.fill(255);
    for (auto _ : state)
        benchmark::DoNotOptimize(tile.isUniformValue(255));
    state.SetBytesProcessed(state.iterations() * 128 * 128);
}
BENCHMARK(benchImage8IsUniform);

void benchImage8FillRectBlend(benchmark::State& state)
{
    tolv::CImage8 tile(128, 128);
    tile.fill(10);
    tolv::TRowFill fill;
    fill.op = 1;
    fill.opacity = 100;
    fill.value = 200;
    for (auto _ : state) {
        tile.fillRect(fill, 3, 3, 120, 120);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 120 * 120);
}
BENCHMARK(benchImage8FillRectBlend);

} // namespace
