// What the project window's user waits for while dragging the thumbnail slider: every tile of a 200-page
// project made anew at each step from 80 to 300, beside scaling the same 200 decoded pictures alone with
// QImage::scaled (the peer). The goal is at most 1.5 times the peer.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <vector>

#include "bench/ui/bench_ui_application.h"
#include "ui/project/dialog_project.h"

namespace {

constexpr int kPages = 200;
constexpr int kThumbnailWidth = 180;
constexpr int kThumbnailHeight = 256;
constexpr int kSliderFirst = 80;
constexpr int kSliderLast = 300;
constexpr int kSliderStep = 20;
// The badge band above each picture.
constexpr int kBadgeBand = 16;
constexpr int kLabelHeight = 25;

QImage pagePicture(int page)
{
    QImage image(kThumbnailWidth, kThumbnailHeight, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv(page % 360, 128, 220));
    return image;
}

void BM_ProjectGridResize(benchmark::State& state)
{
    benchUiApplication();
    QTemporaryDir folder;
    DialogProject window;
    for (int page = 0; page < kPages; ++page) {
        const QString file = folder.filePath(QStringLiteral("%1.png").arg(page));
        pagePicture(page).save(file);
        auto* item = new QStandardItem(QString::number(page + 1));
        item->setData(page % 3, int(DialogProject::ItemRole::unreadAnnotations));
        window.model->appendRow(item);
        window.setItemThumbnail(item, file);
    }
    for (auto _ : state) {
        for (int size = kSliderFirst; size <= kSliderLast; size += kSliderStep)
            window.resizeGrid(size);
    }
    state.SetItemsProcessed(state.iterations() * kPages * ((kSliderLast - kSliderFirst) / kSliderStep + 1));
}
BENCHMARK(BM_ProjectGridResize)->Unit(benchmark::kMillisecond);

void BM_ProjectGridResizePeerScaled(benchmark::State& state)
{
    benchUiApplication();
    std::vector<QImage> pictures;
    for (int page = 0; page < kPages; ++page)
        pictures.push_back(pagePicture(page));
    for (auto _ : state) {
        for (int size = kSliderFirst; size <= kSliderLast; size += kSliderStep) {
            for (const QImage& picture : pictures) {
                QImage scaled = picture.scaled(size, size + kLabelHeight - kBadgeBand, Qt::KeepAspectRatio,
                                               Qt::SmoothTransformation);
                benchmark::DoNotOptimize(scaled);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kPages * ((kSliderLast - kSliderFirst) / kSliderStep + 1));
}
BENCHMARK(BM_ProjectGridResizePeerScaled)->Unit(benchmark::kMillisecond);

} // namespace
