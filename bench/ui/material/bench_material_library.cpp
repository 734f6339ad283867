// The material panel's library: loading a category of 2,000 materials and painting its first page,
// and adding one material (copy, icon, preview, list rewrite), each beside reading the same PNG
// files with QImageReader alone.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <memory>

#include "bench/ui/bench_ui_application.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/material/material_item_view.h"

namespace {

// Sets up one temporary material library, shared by the benchmarks, and times the panel's model
// and view on it. Each benchmark calls libraryBench() before its loop, so the costly setup is
// never timed. The two peers decode the same PNG files without model or view, which gives the
// floor to compare with.
constexpr int libraryBenchMaterials = 2000;
constexpr int libraryBenchImageWidth = 200;
constexpr int libraryBenchImageHeight = 100;

// A data folder whose item category holds 2,000 materials, made once per run.
struct LibraryBench {
    LibraryBench()
    {
        benchUiApplication();
        // Set before the model exists, so that the materials go to the temporary folder; path()
        // has no separator at its end, so one is added.
        MaterialItem::setDataFolder(data.path() + QLatin1Char('/'));
        QImage image(libraryBenchImageWidth, libraryBenchImageHeight, QImage::Format_ARGB32);
        image.fill(0xFF336699u);
        source = sources.filePath(QStringLiteral("source.png"));
        image.save(source, "PNG");
        MaterialItemModel model;
        model.savingHeld = false;
        for (int i = 0; i < libraryBenchMaterials; ++i) {
            MaterialItem* item = model.addMaterialFile(model.categoryIndex(MaterialItem::Item), source, QString());
            // A null result is skipped, so files names only materials that were really added.
            if (item)
                files.append(item->filePath());
        }
    }

    QTemporaryDir data;
    QTemporaryDir sources;
    QString source;
    QStringList files;
};

LibraryBench& libraryBench()
{
    // Built on the first call and kept until the program ends, when the temporary folders are
    // removed.
    static LibraryBench bench;
    return bench;
}

void BM_MaterialCategoryLoad(benchmark::State& state)
{
    libraryBench();
    for (auto _ : state) {
        MaterialItemModel model;
        model.loadCategory(MaterialItem::Item);
        MaterialItemView view;
        MaterialItemDelegate delegate;
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        // Comes after setModel, which resets the root index.
        view.setRootIndex(model.categoryIndex(MaterialItem::Item));
        view.resize(300, 600);
        // grab() makes the unshown view lay out and paint; its size limits the painting to the
        // first page.
        benchmark::DoNotOptimize(view.grab());
    }
}
// Real time includes waiting for the disk, which CPU time would leave out.
BENCHMARK(BM_MaterialCategoryLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MaterialCategoryReadPeer(benchmark::State& state)
{
    const QStringList& files = libraryBench().files;
    for (auto _ : state)
        for (const QString& file : files) {
            QImageReader reader(file);
            benchmark::DoNotOptimize(reader.read());
        }
}
BENCHMARK(BM_MaterialCategoryReadPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MaterialAdd(benchmark::State& state)
{
    LibraryBench& bench = libraryBench();
    MaterialItemModel model;
    model.loadCategory(MaterialItem::Item);
    model.savingHeld = false;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            model.addMaterialFile(model.categoryIndex(MaterialItem::Item), bench.source, QString()));
}
// Added materials stay in the shared folder, so a fixed count limits its growth: 2,000 become
// 2,020 in one run.
BENCHMARK(BM_MaterialAdd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_MaterialAddReadPeer(benchmark::State& state)
{
    const QString& source = libraryBench().source;
    for (auto _ : state) {
        QImageReader reader(source);
        benchmark::DoNotOptimize(reader.read());
    }
}
BENCHMARK(BM_MaterialAddReadPeer)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
