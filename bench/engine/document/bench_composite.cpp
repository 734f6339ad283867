// Layer-stack composite of 20 layers of 4096 x 4096 in mixed blend modes and opacities, at full
// size (level 0) and at a quarter (level 2), measured against a memcpy of the bytes the
// composite reads (every layer's pixels of that level) in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "bench/engine/document/bench_layer_stack.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/manga_settings.h"

namespace {

// Times a composite of one shared layer stack and, straight after it in the same pass, one buffer
// copy per layer. The two durations are summed separately, and the counters come from those sums
// because the library's own time covers both parts. The stack is built before the timed loop, so
// its cost stays out of the results.
constexpr int32_t benchCompositeSide = 4096;
constexpr int32_t benchCompositeLayers = 20;

struct TBenchCompositeDoc {
    tolv::TMangaSettings settings;
    // The document is given the address of settings, so settings must stay declared first: it is
    // then constructed before doc and destroyed after it.
    tolv::CMangaDocument doc{nullptr, &settings};

    TBenchCompositeDoc()
    {
        doc.checkerBG = 0;
        benchBuildLayerStack(doc, benchCompositeSide, benchCompositeLayers);
    }
};

TBenchCompositeDoc& benchCompositeDoc()
{
    // Built on the first call and reused by the later run at the other level.
    static TBenchCompositeDoc document;
    return document;
}

void BM_CompositeLayers(benchmark::State& state)
{
    const auto level = int32_t(state.range(0));
    TBenchCompositeDoc& bench = benchCompositeDoc();
    // Level 2 gives 4096 >> 2 = 1024, which matches the scale of 1/4 passed to the composite.
    const int32_t side = benchCompositeSide >> level;
    tolv::CImage32 out(side, side);
    const size_t levelBytes = size_t(side) * size_t(side) * 4;
    std::unique_ptr<uint8_t, decltype(&std::free)> from(static_cast<uint8_t*>(std::malloc(levelBytes)), &std::free);
    std::unique_ptr<uint8_t, decltype(&std::free)> to(static_cast<uint8_t*>(std::malloc(levelBytes)), &std::free);
    // Writing both buffers here makes the system back their pages before timing starts, so the
    // first copy does not pay for page faults.
    std::memset(from.get(), 0x5a, levelBytes);
    std::memset(to.get(), 0, levelBytes);

    using Clock = std::chrono::steady_clock;
    double compositeSeconds = 0.0;
    double copySeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        tolv::compositeLayers(bench.doc, out, 1.0 / double(1 << level), 0xffffffffu);
        benchmark::DoNotOptimize(out.getPixel(side / 2, side / 2));
        const auto t1 = Clock::now();
        for (int32_t i = 0; i < benchCompositeLayers; ++i) {
            std::memcpy(to.get(), from.get(), levelBytes);
            benchmark::DoNotOptimize(to.get());
            // Makes the copied bytes count as observed, so the compiler cannot drop the repeated
            // identical copies.
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        compositeSeconds += std::chrono::duration<double>(t1 - t0).count();
        copySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // At level 0, 3 iterations x 20 layers x 4096 x 4096 is about 1007 million layer pixels.
    const double layerPixels = double(state.iterations()) * benchCompositeLayers * double(side) * side;
    state.counters["layer_Mpix_per_s"] = layerPixels / compositeSeconds / 1e6;
    state.counters["composite_ms"] = compositeSeconds * 1e3 / double(state.iterations());
    state.counters["memcpy_ms"] = copySeconds * 1e3 / double(state.iterations());
    // Both sums span the same iterations, so the count cancels out; 2.0 means the composite took
    // twice as long as the copies.
    state.counters["ratio_to_memcpy"] = compositeSeconds / copySeconds;
}
BENCHMARK(BM_CompositeLayers)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
