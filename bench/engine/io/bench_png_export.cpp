/*
 * Compares exporting a 2048 x 2048 document to PNG with libpng writing an equal flat image. Both
 * benchmarks lay the same sparse dots, one in a document layer and the other directly in a
 * CImage32, so the two dot loops must stay alike for the figures to be comparable. Flattening
 * falls inside the timed loop for the export and outside it for libpng.
 */
#include <benchmark/benchmark.h>
#include <png.h>

#include <QDir>
#include <QString>
#include <cstdint>
#include <string>

#include "engine/document/export_options.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/image/image32.h"
#include "engine/io/png_document.h"

namespace {

constexpr int32_t benchExportSide = 2048;

void benchExportDocument(tolv::CMangaDocument& document)
{
    document.reset(benchExportSide, benchExportSide, 2);
    tolv::CMangaLayer* layer = document.layers.at(0);
    // Every fifth pixel of every third row is set, 410 x 683 dots, with red from the low byte of x
    // and blue from that of y: (260, 3) gets 0xff040003.
    for (int32_t y = 0; y < benchExportSide; y += 3)
        for (int32_t x = 0; x < benchExportSide; x += 5)
            layer->image32.setPixel(x, y, 0xff000000u | uint32_t(x & 0xff) << 16 | uint32_t(y & 0xff));
}

// The document flattened and encoded 128 rows at a time.
void benchExportPngBands(benchmark::State& state)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    benchExportDocument(document);
    const std::u16string path = QDir::temp().filePath("redud_bench_export.png").toStdU16String();
    for (auto _ : state) {
        tolv::TExportOptions options;
        options.mode = tolv::TExportOptions::modeDocument;
        options.background = 0x00ffffffu;
        benchmark::DoNotOptimize(tolv::exportDocumentPng(path, document, options, 2, false, false));
    }
    state.SetItemsProcessed(state.iterations() * benchExportSide * benchExportSide);
}
BENCHMARK(benchExportPngBands)->Unit(benchmark::kMillisecond);

// The peer: the same pixels flattened beforehand and written whole by libpng's simplified writer.
void benchExportPngLibpngWhole(benchmark::State& state)
{
    tolv::CMangaDocument document(nullptr, nullptr);
    benchExportDocument(document);
    tolv::CImage32 flat(benchExportSide, benchExportSide);
    // The dots cover about one pixel in fifteen, so the rest needs a defined value; 0 is fully
    // transparent.
    flat.fill(0);
    for (int32_t y = 0; y < benchExportSide; y += 3)
        for (int32_t x = 0; x < benchExportSide; x += 5)
            flat.setPixel(x, y, 0xff000000u | uint32_t(x & 0xff) << 16 | uint32_t(y & 0xff));
    const std::string path = QDir::temp().filePath("redud_bench_export_libpng.png").toStdString();
    for (auto _ : state) {
        // Filled in anew for each pass, as libpng keeps the state of a single write in this
        // structure.
        png_image out{};
        out.version = PNG_IMAGE_VERSION;
        out.width = png_uint_32(benchExportSide);
        out.height = png_uint_32(benchExportSide);
        out.format = PNG_FORMAT_BGRA;
        benchmark::DoNotOptimize(png_image_write_to_file(&out, path.c_str(), 0, flat.rowRead(0), 0, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * benchExportSide * benchExportSide);
}
BENCHMARK(benchExportPngLibpngWhole)->Unit(benchmark::kMillisecond);

} // namespace
