/*
 * Times writing and reading a PSD of eight 2048 x 2048 layers, and the PackBits coder by itself on
 * one channel of such a layer. The same generated document feeds them: the file benchmarks hand it
 * over whole, while the coder benchmarks take a byte plane out of it, with memcpy of that plane as
 * the yardstick. Rates count unpacked bytes throughout, so packed and raw runs can be set side by
 * side.
 */
#include <benchmark/benchmark.h>

#include <QDir>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image8.h"
#include "engine/io/psd_packbits.h"
#include "engine/io/psd_read.h"
#include "engine/io/psd_source.h"
#include "engine/io/psd_write.h"

namespace {

// Layers of strokes and flat areas, as painted pages have: long runs and short literals.
constexpr int32_t benchPsdSide = 2048;
constexpr int32_t benchPsdLayers = 8;

void benchPsdDocument(tolv::CMangaDocument& document)
{
    document.clearToEmpty(benchPsdSide, benchPsdSide);
    for (int32_t n = 0; n < benchPsdLayers; ++n) {
        int32_t index = -1;
        tolv::CMangaLayer* layer = document.addLayer32(index, false, false);
        layer->image32.fillRect(n * 64, n * 32, benchPsdSide / 2, benchPsdSide / 3, 0xFF000000u | uint32_t(n * 999));
        // The start shifts from row to row, so the dots form no straight columns: with n = 3, row
        // 700 starts at (9100 + 3) % 11 = 6 and goes on at 23, 40 and so on. x * y + n stays below
        // 2048 x 2048 = 0x400000, so it never reaches the alpha byte 0xC0.
        for (int32_t y = 0; y < benchPsdSide; y += 7)
            for (int32_t x = (y * 13 + n) % 11; x < benchPsdSide; x += 17)
                layer->image32.setPixel(x, y, 0xC0000000u | uint32_t(x * y + n));
    }
}

// One plane of a layer: what the channel coder packs row by row.
std::vector<uint8_t> benchPsdPlane()
{
    tolv::CMangaDocument document(nullptr, nullptr);
    benchPsdDocument(document);
    std::vector<uint8_t> plane(size_t(benchPsdSide) * benchPsdSide);
    tolv::CMangaLayer* layer = document.layers.at(3);
    // Takes the red byte. The rectangles' colours stay below 0x10000 and so have red 0; non-zero
    // bytes come from dots where x * y + n is at least 0x10000, such as 108 x 700 + 3 = 75603,
    // which gives 1.
    for (int32_t y = 0; y < benchPsdSide; ++y)
        for (int32_t x = 0; x < benchPsdSide; ++x)
            plane[size_t(y) * benchPsdSide + size_t(x)] = uint8_t(layer->image32.getPixel32(x, y) >> 16);
    return plane;
}

void benchPsdWrite(benchmark::State& state)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    benchPsdDocument(document);
    const std::u16string path = QDir::temp().filePath("redud_bench.psd").toStdU16String();
    tolv::TPsdWriteOptions options;
    options.compress = uint8_t(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(tolv::writePsd(path, document, options, nullptr, nullptr, nullptr));
    // 2048 x 2048 x 4 x 8 = 134217728 bytes a pass, whatever the compress argument makes of the
    // file size.
    state.SetBytesProcessed(state.iterations() * int64_t(benchPsdSide) * benchPsdSide * 4 * benchPsdLayers);
}
BENCHMARK(benchPsdWrite)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void benchPsdRead(benchmark::State& state)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    benchPsdDocument(document);
    const std::u16string path = QDir::temp().filePath("redud_bench_read.psd").toStdU16String();
    tolv::TPsdWriteOptions options;
    options.compress = uint8_t(state.range(0));
    // Written here with the same compress argument, so the timed reads get a matching file without
    // relying on benchPsdWrite.
    tolv::writePsd(path, document, options, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        tolv::CMangaDocument read(nullptr, nullptr);
        tolv::TPsdReadOptions readOptions;
        benchmark::DoNotOptimize(tolv::readPsd(path, read, readOptions, nullptr));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(benchPsdSide) * benchPsdSide * 4 * benchPsdLayers);
}
BENCHMARK(benchPsdRead)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The coder alone on the same plane, row by row, and memcpy of the same bytes.
void benchPsdPackBitsEncode(benchmark::State& state)
{
    const std::vector<uint8_t> plane = benchPsdPlane();
    std::vector<uint8_t> out;
    for (auto _ : state)
        for (int32_t y = 0; y < benchPsdSide; ++y) {
            // packBitsEncode appends, so the buffer is emptied for each row; clear keeps the
            // capacity, and allocation stops once the longest row has fitted.
            out.clear();
            tolv::packBitsEncode(plane.data() + size_t(y) * benchPsdSide, size_t(benchPsdSide), out);
            benchmark::DoNotOptimize(out.data());
        }
    state.SetBytesProcessed(state.iterations() * int64_t(plane.size()));
}
BENCHMARK(benchPsdPackBitsEncode)->Unit(benchmark::kMillisecond);

void benchPsdPackBitsDecode(benchmark::State& state)
{
    const std::vector<uint8_t> plane = benchPsdPlane();
    std::vector<uint8_t> packed;
    std::vector<uint16_t> counts;
    for (int32_t y = 0; y < benchPsdSide; ++y) {
        const size_t before = packed.size();
        tolv::packBitsEncode(plane.data() + size_t(y) * benchPsdSide, size_t(benchPsdSide), packed);
        // The decoder is given each row's packed length. Even as pure literals a 2048-byte row
        // takes 2048 + 16 = 2064 bytes in PackBits, one header per 128, which fits 16 bits.
        counts.push_back(uint16_t(packed.size() - before));
    }
    tolv::CImage8 decoded(benchPsdSide, benchPsdSide);
    for (auto _ : state) {
        // A new source lets each pass start again at the first packed row.
        tolv::CPsdSource source(packed.data(), packed.size());
        benchmark::DoNotOptimize(tolv::unpackBitsRows(source, decoded, counts, 0));
    }
    state.SetBytesProcessed(state.iterations() * int64_t(plane.size()));
}
BENCHMARK(benchPsdPackBitsDecode)->Unit(benchmark::kMillisecond);

void benchPsdMemcpy(benchmark::State& state)
{
    const std::vector<uint8_t> plane = benchPsdPlane();
    std::vector<uint8_t> copy(plane.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), plane.data(), plane.size());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(plane.size()));
}
BENCHMARK(benchPsdMemcpy)->Unit(benchmark::kMillisecond);

} // namespace
