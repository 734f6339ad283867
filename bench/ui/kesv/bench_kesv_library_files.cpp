// The tutorial library's folder read as the page list reads it: ten thousand downloads of two thousand
// pages, turned once into the set of downloaded page ids, then two thousand pages looked up in it; and the
// page detail's search for a page's newest download among the same names.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QStringList>

#include "ui/kesvmodel/kesv_library_files.h"

namespace {

constexpr int kLibraryPages = 2000;
constexpr int kDownloadsPerPage = 5;

QStringList libraryNames()
{
    QStringList names;
    names.reserve(kLibraryPages * kDownloadsPerPage);
    const QDateTime start(QDate(2024, 1, 2), QTime(3, 4, 5));
    for (int page = 0; page < kLibraryPages; ++page) {
        for (int copy = 0; copy < kDownloadsPerPage; ++copy)
            names.append(
                Kesv::libraryModelFileName(page, 7, start.addMSecs(copy * 1000 + page), QStringLiteral("kzp")));
    }
    return names;
}

void BM_LibraryDownloadedMarks(benchmark::State& state)
{
    const QStringList names = libraryNames();
    for (auto _ : state) {
        const QSet<QString> ids = Kesv::libraryDownloadedPageIds(names);
        int marked = 0;
        for (int page = 0; page < kLibraryPages; ++page)
            marked += ids.contains(QString::number(page)) ? 1 : 0;
        benchmark::DoNotOptimize(marked);
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_LibraryDownloadedMarks);

void BM_LibraryNewestDownload(benchmark::State& state)
{
    const QStringList names = libraryNames();
    for (auto _ : state)
        benchmark::DoNotOptimize(Kesv::newestLibraryDownload(names, kLibraryPages / 2, 7));
    state.SetItemsProcessed(state.iterations() * names.size());
}
BENCHMARK(BM_LibraryNewestDownload);

} // namespace
