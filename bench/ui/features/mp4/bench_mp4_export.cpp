// The MP4 export of a timelapse: 1000 recorded frames of 1920 x 1080 PNG into a 25 s video (one video
// frame per recorded frame), through our job against the ffmpeg command-line tool encoding the same PNG
// files with libx264 at the same settings (40 frames per second, 12 Mbit/s, yuv420p, the default preset).
// Both report frames per second.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "ui/features/mp4/create_mp4_settings.h"

namespace {

constexpr int mp4BenchFrames = 1000;
constexpr int mp4BenchWidth = 1920;
constexpr int mp4BenchHeight = 1080;
constexpr int mp4BenchSeconds = 25;

// The frames, written once: a gradient with a block moving across it, so that each frame differs.
const QTemporaryDir& mp4BenchFolder()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        QImage frame(mp4BenchWidth, mp4BenchHeight, QImage::Format_ARGB32);
        for (int y = 0; y < mp4BenchHeight; ++y)
            for (int x = 0; x < mp4BenchWidth; ++x)
                frame.setPixel(x, y, qRgb(x * 255 / mp4BenchWidth, y * 255 / mp4BenchHeight, 128));
        for (int i = 0; i < mp4BenchFrames; ++i) {
            QImage moved = frame;
            QPainter(&moved).fillRect((i * 7) % (mp4BenchWidth - 200), (i * 3) % (mp4BenchHeight - 200), 200, 200,
                                      QColor::fromHsv(i % 360, 200, 230));
            moved.save(dir.filePath(QStringLiteral("%1.png").arg(i, 5, 10, QLatin1Char('0'))));
        }
        return true;
    }();
    (void)written;
    return dir;
}

void BM_Mp4Job(benchmark::State& state)
{
    const QTemporaryDir& frames = mp4BenchFolder();
    QTemporaryDir out;
    for (auto _ : state) {
        CreateMp4Settings job;
        for (int i = 0; i < mp4BenchFrames; ++i) {
            job.framePaths.append(frames.filePath(QStringLiteral("%1.png").arg(i, 5, 10, QLatin1Char('0'))).toUtf8());
            job.sourceWidths.append(mp4BenchWidth);
            job.sourceHeights.append(mp4BenchHeight);
        }
        job.videoLength = QTime(0, 0, mp4BenchSeconds);
        job.outputPath = out.filePath(QStringLiteral("ours.mp4"));
        if (!job.createVideoWin())
            state.SkipWithError("the job did not start");
        job.waitForFinished();
        if (job.failed)
            state.SkipWithError("the job failed");
    }
    state.SetItemsProcessed(state.iterations() * mp4BenchFrames);
}
BENCHMARK(BM_Mp4Job)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_Mp4FfmpegTool(benchmark::State& state)
{
    const QTemporaryDir& frames = mp4BenchFolder();
    QTemporaryDir out;
    for (auto _ : state) {
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {QStringLiteral("-y"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-framerate"),
                      QStringLiteral("40"), QStringLiteral("-i"), frames.filePath(QStringLiteral("%05d.png")),
                      QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-b:v"), QStringLiteral("12M"),
                      QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), out.filePath(QStringLiteral("peer.mp4"))});
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0)
            state.SkipWithError("ffmpeg failed");
    }
    state.SetItemsProcessed(state.iterations() * mp4BenchFrames);
}
BENCHMARK(BM_Mp4FfmpegTool)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
