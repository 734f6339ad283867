// What the reviewer waits for on each selection or resize of the version list: a page's export picture
// composed into the preview with its marks, beside the same fit done with QImage::scaled and drawn on the
// background with QPainter (the peer), which lacks the checkerboard and the marks.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "engine/image/image32.h"
#include "engine/view/manga_annotation.h"
#include "ui/project/version_preview.h"

namespace {

// An A4 page at 350 dpi into a preview pane of a 1600 x 1000 main window.
constexpr int kPageWidth = 2894;
constexpr int kPageHeight = 4093;
constexpr int kViewWidth = 900;
constexpr int kViewHeight = 880;
constexpr int kMarkSize = 16;
constexpr int kMarks = 40;

QImage benchPage()
{
    QImage page(kPageWidth, kPageHeight, QImage::Format_ARGB32);
    page.fill(QColor(240, 230, 220, 255));
    return page;
}

void BM_VersionPreviewCompose(benchmark::State& state)
{
    const QImage page = benchPage();
    tolv::CMangaAnnotation marks;
    marks.enabled = true;
    marks.markSize = kMarkSize;
    for (int i = 0; i < 5; ++i)
        marks.icons.push_back(std::make_unique<tolv::CImage32>(kMarkSize, kMarkSize));
    for (int i = 0; i < kMarks; ++i)
        marks.list.items.emplace_back(i, (i % 8 + 0.5) / 8, (i / 8 + 0.5) / 5, 3, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(composeVersionPreview(page, QSize(kViewWidth, kViewHeight), kMarkSize, &marks));
}
BENCHMARK(BM_VersionPreviewCompose)->Unit(benchmark::kMillisecond);

void BM_VersionPreviewPeerScaled(benchmark::State& state)
{
    const QImage page = benchPage();
    for (auto _ : state) {
        QImage view(kViewWidth, kViewHeight, QImage::Format_ARGB32);
        view.fill(QColor(0x4A, 0x47, 0x47));
        const QImage fitted = page.scaled(kViewWidth - 2 * kMarkSize, kViewHeight - 2 * kMarkSize, Qt::KeepAspectRatio,
                                          Qt::SmoothTransformation);
        QPainter painter(&view);
        painter.drawImage((kViewWidth - fitted.width()) / 2, (kViewHeight - fitted.height()) / 2, fitted);
        painter.end();
        benchmark::DoNotOptimize(view);
    }
}
BENCHMARK(BM_VersionPreviewPeerScaled)->Unit(benchmark::kMillisecond);

} // namespace
