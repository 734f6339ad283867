// Adding 1000 32-bit layers, one after another with placement, to a 4096 x 4096 document whose
// bottom layer is fully painted. Every addition activates the new layer (before-edit copy of an
// empty layer, stroke buffers), so the cost must not grow with the painted layer's pixels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"

namespace {

constexpr int32_t benchDocSide = 4096;
constexpr int32_t benchDocAdds = 1000;

std::unique_ptr<tolv::CMangaDocument> benchDocMake()
{
    auto doc = std::make_unique<tolv::CMangaDocument>(nullptr, nullptr);
    doc->setCanvasSize(benchDocSide, benchDocSide);
    int32_t index = -1;
    doc->addSelection(index)->mask.resize(benchDocSide, benchDocSide);
    tolv::CMangaLayer* base = doc->addLayer32(index, true, false);
    uint32_t* row = base->image32.rowBuffer();
    for (int32_t y = 0; y < benchDocSide; ++y) {
        for (int32_t x = 0; x < benchDocSide; ++x)
            row[x] = 0xff000000u | uint32_t(x * 13 + y * 7);
        base->image32.writeRow(0, y, benchDocSide);
    }
    return doc;
}

void BM_DocumentAddLayers(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<tolv::CMangaDocument> doc = benchDocMake();
        state.ResumeTiming();
        for (int32_t i = 0; i < benchDocAdds; ++i) {
            int32_t index = -1;
            benchmark::DoNotOptimize(doc->addLayer32(index, true, false));
        }
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * benchDocAdds);
}
BENCHMARK(BM_DocumentAddLayers)->Unit(benchmark::kMillisecond);

} // namespace
