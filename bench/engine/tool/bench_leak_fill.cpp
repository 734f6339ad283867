#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/image/image8.h"
#include "engine/mask/image_row_cache.h"
#include "engine/mask/flood_fill.h"
#include "engine/tile/image_tile.h"
#include "engine/mask/region_fill.h"
#include "engine/tool/manga_event.h"

// A bucket click with leak check on a 4096 x 4096 line-art boundary beside the plain flood fill
// of the region it finds, the same click on an empty page, and the row-cached region fill beside the plain flood fill over a whole
// empty 4096 x 4096 mask. Masks are rebuilt outside the timing before every iteration.
namespace {

constexpr int32_t leakBenchSide = 4096;
constexpr int32_t leakBenchCell = 512;
constexpr int32_t leakBenchSeed = 700;

// Lines three pixels wide every 512 pixels in both directions, 255 on the lines; with gaps, every
// cell side is broken by a two-pixel gap in its middle, which a level of 2 closes.
void leakBenchLineArt(tolv::CImageTile<tolv::CImage8>& art, bool gaps)
{
    art.resize(leakBenchSide, leakBenchSide);
    uint8_t* row = art.rowBuffer();
    for (int32_t y = 0; y < leakBenchSide; ++y) {
        const int32_t cy = y % leakBenchCell;
        for (int32_t x = 0; x < leakBenchSide; ++x) {
            const int32_t cx = x % leakBenchCell;
            const bool gapX = gaps && cx >= leakBenchCell / 2 && cx < leakBenchCell / 2 + 2;
            const bool gapY = gaps && cy >= leakBenchCell / 2 && cy < leakBenchCell / 2 + 2;
            row[x] = ((cx < 3 && !gapY) || (cy < 3 && !gapX)) ? 255 : 0;
        }
        art.writeRow(0, y, leakBenchSide);
    }
}

void BM_LeakCheckBucketFill(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> art;
    leakBenchLineArt(art, true);
    tolv::CMangaEvent events;
    tolv::CImageTile<tolv::CImage8> boundary;
    tolv::CImageTile<tolv::CImage8> out;
    for (auto _ : state) {
        state.PauseTiming();
        boundary.copyFrom(art);
        out.resize(leakBenchSide, leakBenchSide);
        out.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(events.fillWithLeakCheck(leakBenchSeed, leakBenchSeed, nullptr, nullptr, boundary,
                                                          out, int32_t(state.range(0))));
    }
}
BENCHMARK(BM_LeakCheckBucketFill)->Arg(2)->Arg(15)->Unit(benchmark::kMillisecond);

// The same click on an empty 4096 x 4096 page: the fill covers the whole page (its peer is the
// plain flood fill of the whole empty mask below, BM_WholeRegionFill/0).
void BM_LeakCheckBucketFillEmptyPage(benchmark::State& state)
{
    tolv::CMangaEvent events;
    tolv::CImageTile<tolv::CImage8> boundary;
    tolv::CImageTile<tolv::CImage8> out;
    for (auto _ : state) {
        state.PauseTiming();
        boundary.resize(leakBenchSide, leakBenchSide);
        boundary.clear();
        out.resize(leakBenchSide, leakBenchSide);
        out.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(events.fillWithLeakCheck(leakBenchSeed, leakBenchSeed, nullptr, nullptr, boundary,
                                                          out, int32_t(state.range(0))));
    }
}
BENCHMARK(BM_LeakCheckBucketFillEmptyPage)->Arg(2)->Unit(benchmark::kMillisecond);

// The same cell filled by the plain flood fill on the line art without gaps.
void BM_PlainFloodFillOfTheCell(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> art;
    leakBenchLineArt(art, false);
    tolv::CImageTile<tolv::CImage8> mask;
    for (auto _ : state) {
        state.PauseTiming();
        mask.resize(leakBenchSide, leakBenchSide);
        mask.clear();
        state.ResumeTiming();
        benchmark::DoNotOptimize(floodFill(art, mask, leakBenchSeed, leakBenchSeed, 255, 0, nullptr));
    }
}
BENCHMARK(BM_PlainFloodFillOfTheCell)->Unit(benchmark::kMillisecond);

// Arg 0: the plain flood fill; 1: the row-cached region fill; both over the whole empty mask.
void BM_WholeRegionFill(benchmark::State& state)
{
    tolv::CImageTile<tolv::CImage8> source;
    source.resize(leakBenchSide, leakBenchSide);
    tolv::CImageTile<tolv::CImage8> out;
    for (auto _ : state) {
        state.PauseTiming();
        out.resize(leakBenchSide, leakBenchSide);
        out.clear();
        state.ResumeTiming();
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(floodFill(source, out, 1, 1, 255, 0, nullptr));
        } else {
            tolv::CImageRowCache cache(source);
            benchmark::DoNotOptimize(tolv::fillRegionCached(cache, out, 1, 1, 255, 0, nullptr, nullptr));
        }
    }
    state.counters["Mpixel/s"] = benchmark::Counter(double(state.iterations()) * leakBenchSide * leakBenchSide / 1e6,
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRegionFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
