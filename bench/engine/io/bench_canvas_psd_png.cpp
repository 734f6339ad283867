// The canvas page of the document file benchmarks as PSD and as a flattened PNG, the way the canvas
// writes and opens them, beside its native file save in bench/engine/format/bench_kzp_save_load.cpp.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdint>
#include <cstring>
#include <string>

#include "bench/engine/document/bench_kzp_page.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/image/image32.h"
#include "engine/io/psd_read.h"
#include "engine/io/psd_write.h"
#include "engine/page/render_options.h"

namespace {

// The canvas page as PSD: written with packed channels, read back into a new document.
void benchKzpCanvasPsdSave(benchmark::State& state)
{
    // The page is taken by reference and shared by the benchmarks in this group, so its making
    // stays outside the timed loops.
    TBenchKzpPage& page = benchKzpCanvas();
    const std::u16string path = benchKzpPath("redud_bench_canvas.psd");
    tolv::TPsdWriteOptions options;
    for (auto _ : state)
        benchmark::DoNotOptimize(tolv::writePsd(path, page.document, options, nullptr, nullptr, nullptr));
    benchKzpCounters(state, page);
    // Read after the loop, when the last save has left the finished file on disk.
    state.counters["fileMB"] = double(QFileInfo(QString::fromStdU16String(path)).size()) / 1e6;
}
// The fixed count of two replaces the library's own choice of how many iterations to run.
BENCHMARK(benchKzpCanvasPsdSave)->Iterations(2)->Unit(benchmark::kMillisecond);

// Writes its own PSD before timing starts, under a name of its own, so it can run alone or in any
// order with the save benchmark.
void benchKzpCanvasPsdOpen(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    const std::u16string path = benchKzpPath("redud_bench_canvas_open.psd");
    tolv::TPsdWriteOptions write;
    tolv::writePsd(path, page.document, write, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        // Each iteration reads into a fresh document, so the time includes creating and destroying
        // it as well as the parse.
        tolv::CMangaDocument read(nullptr, nullptr);
        tolv::TPsdReadOptions options;
        benchmark::DoNotOptimize(tolv::readPsd(path, read, options, nullptr));
    }
    benchKzpCounters(state, page);
}
BENCHMARK(benchKzpCanvasPsdOpen)->Iterations(2)->Unit(benchmark::kMillisecond);

// The canvas page as a transparent PNG: flattened, turned into a QImage and written through
// QImageWriter beside the target; opened by QImageReader into a one-layer document.
const QString& benchKzpPngPath()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("redud_bench_canvas.png"));
    return path;
}

// Returns false if the flat image cannot be allocated, the file cannot be opened, or the write or
// commit fails. Flattening, conversion and encoding all happen in here, so the save benchmark
// times the whole path.
bool benchKzpWritePng(tolv::CMangaDocument& document)
{
    tolv::TRenderOptions options;
    options.background = 0;
    options.colorManaged = 1;
    tolv::CImage32 flat;
    if (!flat.resize(document.width, document.height))
        return false;
    tolv::renderDocumentToImage(document, flat, options, nullptr);
    // ARGB32 holds straight, not premultiplied, alpha in 32-bit words.
    QImage image(document.width, document.height, QImage::Format_ARGB32);
    flat.toQImage(image, int32_t(document.getDpi()));
    // QSaveFile writes to a temporary file and puts it in place of the target on commit, so an
    // incomplete PNG does not replace an earlier one.
    QSaveFile file(benchKzpPngPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "PNG");
    // The order matters: commit runs only after a successful write. If the write fails, the file
    // object is destroyed uncommitted and its data is dropped.
    return writer.write(image) && file.commit();
}

void benchKzpCanvasPngSave(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    for (auto _ : state)
        benchmark::DoNotOptimize(benchKzpWritePng(page.document));
    state.SetItemsProcessed(state.iterations() * int64_t(page.document.width) * page.document.height);
    state.counters["fileMB"] = double(QFileInfo(benchKzpPngPath()).size()) / 1e6;
}
BENCHMARK(benchKzpCanvasPngSave)->Iterations(2)->Unit(benchmark::kMillisecond);

void benchKzpCanvasPngOpen(benchmark::State& state)
{
    TBenchKzpPage& page = benchKzpCanvas();
    // The PNG is written again before the loop, so this benchmark does not depend on the save
    // benchmark having run.
    benchKzpWritePng(page.document);
    for (auto _ : state) {
        QImageReader reader(benchKzpPngPath());
        // The decoder may return another pixel format; converting to ARGB32 guarantees the four
        // bytes per pixel that the row copy below relies on.
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        tolv::CImage32 pixels;
        if (!pixels.resize(image.width(), image.height()))
            continue;
        // Copying row by row lets each image keep its own row stride.
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(pixels.pixelPtr(0, y), image.constScanLine(y), size_t(image.width()) * 4);
        tolv::CMangaDocument opened(nullptr, nullptr);
        // The document is built from the decoded pixels inside the timed loop, so the figure
        // covers the full open and not just the PNG decode.
        benchmark::DoNotOptimize(opened.initFromImage(pixels));
    }
    state.SetItemsProcessed(state.iterations() * int64_t(page.document.width) * page.document.height);
}
BENCHMARK(benchKzpCanvasPngOpen)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
