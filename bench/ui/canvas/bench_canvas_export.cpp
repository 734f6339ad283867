// File > Export of a 4000 x 3000 page of 20 painted 32-bit layers through the canvas window's own
// export (flatten, convert, write beside and rename), as PNG, JPEG and PSD. The peer is ImageMagick's
// convert writing the same pixels, given flat in a raw file, to the same format (process start
// included, as a user running it would wait for it). On the same page, the navigator's image made
// anew for a 400 x 300 panel at pixel ratio 2, against one composite of a full-HD canvas view.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <optional>

#include "bench/ui/bench_ui_application.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_navi_view.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/common/file_dialogs.h"

namespace {

constexpr int32_t exportBenchWidth = 4000;
constexpr int32_t exportBenchHeight = 3000;
constexpr int32_t exportBenchLayers = 20;
constexpr int32_t exportBenchBlock = 64;

const char* const exportBenchConvert = "/usr/bin/convert-im6.q16";

// Formats of the benchmark's argument: 0 PNG, 1 JPEG, 2 PSD.
ExportFormat exportBenchFormat(int64_t which)
{
    return which == 0 ? ExportFormat::Png24 : which == 1 ? ExportFormat::Jpeg : ExportFormat::Psd;
}

const char* exportBenchSuffix(int64_t which)
{
    return which == 0 ? "png" : which == 1 ? "jpg" : "psd";
}

// A canvas of the page: each layer painted in 64-pixel blocks of varied colours, every fourth row of
// blocks of a layer half transparent, so that the stack composites everywhere.
struct TExportScene {
    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
    QTemporaryDir dir;

    TExportScene()
    {
        benchUiApplication();
        canvas = std::make_unique<WidgetChild>(&host);
        if (!canvas->initDocument(exportBenchWidth, exportBenchHeight, 350, 2)) {
            canvas.reset();
            return;
        }
        tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
        document.checkerBG = 0;
        for (int32_t i = 0; i < exportBenchLayers; ++i) {
            int32_t index = document.layers.count() - 1;
            tolv::CMangaLayer* layer = i == 0 ? document.getLayer(0) : document.addLayer32(index, false, false);
            for (int32_t y = 0; y < exportBenchHeight; y += exportBenchBlock)
                for (int32_t x = 0; x < exportBenchWidth; x += exportBenchBlock) {
                    const uint32_t alpha = (y / exportBenchBlock) % 4 == i % 4 ? 0x80u : 0xFFu;
                    const uint32_t colour = uint32_t(x * 7 + y * 3 + i * 40) & 0xFFFFFFu;
                    layer->image32.fillRect(x, y, exportBenchBlock, exportBenchBlock, alpha << 24 | colour);
                }
            layer->rebuildPyramid();
        }
    }
};

TExportScene& exportScene()
{
    static TExportScene scene;
    return scene;
}

void BM_CanvasExport(benchmark::State& state)
{
    TExportScene& scene = exportScene();
    if (!scene.canvas || !scene.dir.isValid()) {
        state.SkipWithError("no canvas");
        return;
    }
    TExportChoices choices;
    choices.format = exportBenchFormat(state.range(0));
    choices.quality = choices.format == ExportFormat::Jpeg ? 90 : -1;
    setExportDialog([choices](const tolv::CMangaDocument&) { return std::optional<TExportChoices>(choices); });
    const QString path =
        scene.dir.filePath(QStringLiteral("export.") + QLatin1String(exportBenchSuffix(state.range(0))));
    setSaveFileDialog([path](QWidget*, const QString&, const QString&, const QString&) { return path; });
    for (auto _ : state)
        if (!scene.canvas->files().exportImage())
            state.SkipWithError("export failed");
    setExportDialog({});
    setSaveFileDialog({});
}
BENCHMARK(BM_CanvasExport)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_CanvasExportConvertPeer(benchmark::State& state)
{
    TExportScene& scene = exportScene();
    if (!scene.canvas || !QFile::exists(QLatin1String(exportBenchConvert))) {
        state.SkipWithError("no canvas or no ImageMagick");
        return;
    }
    // The same flat pixels as raw RGB bytes.
    const QString raw = scene.dir.filePath(QStringLiteral("flat.rgb"));
    {
        tolv::CImageTile<tolv::CImage32> tiles;
        tiles.resize(exportBenchWidth, exportBenchHeight);
        tolv::TRenderOptions options;
        options.background = canvasEngine(*scene.canvas).document->background.value();
        tolv::renderDocumentToTiles(*canvasEngine(*scene.canvas).document, tiles, options);
        QImage flat(exportBenchWidth, exportBenchHeight, QImage::Format_ARGB32);
        tiles.toQImage(flat, 0);
        flat.convertTo(QImage::Format_RGB888);
        QFile file(raw);
        if (!file.open(QIODevice::WriteOnly))
            return;
        for (int y = 0; y < flat.height(); ++y)
            file.write(reinterpret_cast<const char*>(flat.constScanLine(y)), qint64(flat.width()) * 3);
    }
    const QString out = scene.dir.filePath(QStringLiteral("peer.") + QLatin1String(exportBenchSuffix(state.range(0))));
    const QStringList arguments = {
        QStringLiteral("-size"),      QStringLiteral("%1x%2").arg(exportBenchWidth).arg(exportBenchHeight),
        QStringLiteral("-depth"),     QStringLiteral("8"),
        QStringLiteral("rgb:") + raw, out};
    for (auto _ : state) {
        QProcess convert;
        convert.start(QLatin1String(exportBenchConvert), arguments);
        if (!convert.waitForFinished(600000) || convert.exitCode() != 0)
            state.SkipWithError("convert failed");
    }
}
BENCHMARK(BM_CanvasExportConvertPeer)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_NaviRebuild(benchmark::State& state)
{
    TExportScene& scene = exportScene();
    if (!scene.canvas) {
        state.SkipWithError("no canvas");
        return;
    }
    tolv::CMangaView& view = *canvasEngine(*scene.canvas).view;
    tolv::CMangaNaviView navi;
    uint64_t stamp = 0;
    for (auto _ : state)
        navi.rebuild(&view, 800, 600, true, ++stamp, true, 2.0);
}
BENCHMARK(BM_NaviRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NaviFullViewComposite(benchmark::State& state)
{
    TExportScene& scene = exportScene();
    if (!scene.canvas) {
        state.SkipWithError("no canvas");
        return;
    }
    tolv::CMangaView& view = *canvasEngine(*scene.canvas).view;
    view.resize(1920, 1080, 1.0);
    for (auto _ : state) {
        view.clearCache();
        view.update();
    }
}
BENCHMARK(BM_NaviFullViewComposite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
