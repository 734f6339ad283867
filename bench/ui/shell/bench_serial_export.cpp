// The numbered-PNG export of an animation: 120 frames of 1920 x 1080 drawn and written as File > Export
// Layers does (each frame drawn over the document's paper, written through a file renamed into place),
// against the ImageMagick command-line tool writing the same frames as PNG files from their raw pixels.
// The peer is started once per frame, as the export writes once per frame; both report frames per second.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>
#include <vector>

#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "ui/commandgroups/animation_frames.h"

namespace {

constexpr int32_t serialBenchFrames = 120;
constexpr int32_t serialBenchWidth = 1920;
constexpr int32_t serialBenchHeight = 1080;
constexpr uint32_t serialBenchPaper = 0xFFFFFFFFu;

// One top-level layer per frame: a figure moving across the page over a band of fine strokes, so that
// each frame differs and compresses like a drawing.
struct TSerialBenchAnimation {
    tolv::CMangaDocument document{nullptr, nullptr};
    std::vector<int32_t> frames;

    TSerialBenchAnimation()
    {
        document.clearToEmpty(serialBenchWidth, serialBenchHeight);
        while (document.layers.count() < serialBenchFrames) {
            int32_t index = -1;
            document.addLayer32(index, false, false);
        }
        for (int32_t n = 0; n < serialBenchFrames; ++n) {
            tolv::CImageTile<tolv::CImage32>& image = document.layers.at(n)->image32;
            const int32_t x0 = (n * 13) % (serialBenchWidth - 400);
            image.fillRect(x0, 300 + (n * 5) % 300, 400, 300, 0xFF000000u | uint32_t(n * 0x020305));
            for (int32_t y = 100; y < serialBenchHeight - 100; y += 4)
                for (int32_t x = (y * 7 + n) % 9; x < serialBenchWidth; x += 6)
                    image.setPixel(x, y, 0xFF202020u);
        }
        document.getAnimation().enabled = 1;
        int32_t background = 0;
        frames = document.getAnimation().getFrames(background);
    }
};

TSerialBenchAnimation& serialBenchAnimation()
{
    static TSerialBenchAnimation animation;
    return animation;
}

// Frame i as the export draws it.
bool serialBenchFrame(TSerialBenchAnimation& animation, int32_t i, QImage& image)
{
    tolv::CImageTile<tolv::CImage32> frame;
    return tolv::renderAnimationFrame(frame, animation.document, animation.frames, i, 0)
        && finishFrameImage(frame, serialBenchPaper, int32_t(animation.document.dpi), image);
}

void BM_SerialExport(benchmark::State& state)
{
    TSerialBenchAnimation& animation = serialBenchAnimation();
    QTemporaryDir out;
    QImage image;
    for (auto _ : state) {
        for (int32_t i = 0; i < serialBenchFrames; ++i) {
            if (!serialBenchFrame(animation, i, image) || !writeFramePng(image, out.filePath(serialFrameFileName(i))))
                state.SkipWithError("a frame was not written");
        }
    }
    state.SetItemsProcessed(state.iterations() * serialBenchFrames);
}
BENCHMARK(BM_SerialExport)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The same frames' pixels, drawn once outside the measurement, as raw BGRA files.
const QTemporaryDir& serialBenchRawFrames()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        TSerialBenchAnimation& animation = serialBenchAnimation();
        QImage image;
        for (int32_t i = 0; i < serialBenchFrames; ++i) {
            serialBenchFrame(animation, i, image);
            QFile raw(dir.filePath(QStringLiteral("%1.bgra").arg(i)));
            if (raw.open(QIODevice::WriteOnly))
                raw.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        }
        return true;
    }();
    (void)written;
    return dir;
}

void BM_SerialExportImageMagickTool(benchmark::State& state)
{
    const QTemporaryDir& raw = serialBenchRawFrames();
    QTemporaryDir out;
    const QString size = QStringLiteral("%1x%2").arg(serialBenchWidth).arg(serialBenchHeight);
    for (auto _ : state) {
        for (int32_t i = 0; i < serialBenchFrames; ++i) {
            QProcess convert;
            convert.start(QStringLiteral("convert"),
                          {QStringLiteral("-size"), size, QStringLiteral("-depth"), QStringLiteral("8"),
                           QStringLiteral("bgra:") + raw.filePath(QStringLiteral("%1.bgra").arg(i)),
                           out.filePath(serialFrameFileName(i))});
            if (!convert.waitForFinished(-1) || convert.exitCode() != 0)
                state.SkipWithError("convert failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * serialBenchFrames);
}
BENCHMARK(BM_SerialExportImageMagickTool)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace
