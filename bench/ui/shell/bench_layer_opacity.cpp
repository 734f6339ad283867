// What letting go of the layer bar's opacity handle costs on a document of 200 layers: the undo
// entry, the canvas's render cache cleared and repainted, the bar and the layer list refreshed;
// beside one full composite of the same document into a tiled image, the work the release makes
// the canvas redo.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QStandardPaths>

#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/render_options.h"
#include "engine/tool/manga_canvas.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_panel.h"
#include "ui/panels/widget_trackbar_simple.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_groups.h"

namespace {

constexpr int opacityBenchLayers = 200;
// Translucent fills, so that every layer takes part in the composite.
constexpr uint32_t opacityBenchFill = 0x40336699u;
constexpr int opacityBenchLow = 100;
constexpr int opacityBenchHigh = 200;

QApplication& opacityBenchApplication()
{
    static int argc = 1;
    static char name[] = "redud_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::No; });
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The window after start-up with its default canvas grown to 200 filled 32-bit layers.
struct TOpacityBenchWindow {
    TOpacityBenchWindow()
    {
        window.show();
        window.startupTick();
        QCoreApplication::processEvents();
        canvas = window.currentChild();
        tolv::CMangaDocument& document = *canvasEngine(*canvas).document;
        while (document.layers.count() < opacityBenchLayers) {
            int32_t index = document.getActiveIndex();
            tolv::CMangaLayer* layer = document.addLayer32(index, true, false);
            if (!layer)
                break;
            layer->image32.fillAllTiles(opacityBenchFill);
            document.setActiveLayer(index);
        }
        window.groups().refreshDispatcher.refreshViews(tolv::RefreshFlags(0xffffffffu));
        canvas->repaint();
    }
    ~TOpacityBenchWindow() { window.close(); }

    bool ready = [] {
        opacityBenchApplication();
        return QDir(MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)))
            .removeRecursively();
    }();
    MainWindow window;
    WidgetChild* canvas = nullptr;
};

void BM_LayerOpacityRelease(benchmark::State& state)
{
    TOpacityBenchWindow bench;
    // The layer panel as a user finds it: in the dock of its name.
    auto* layers =
        dynamic_cast<WidgetLayer*>(bench.window.findChild<QDockWidget*>(QStringLiteral("DockLayer"))->widget());
    WidgetTrackbarSimple& bar = *layers->propertyBar->opacityBar;
    bool high = false;
    for (auto _ : state) {
        high = !high;
        bar.view.setValue(0, high ? opacityBenchHigh : opacityBenchLow);
        bar.onRelease();
    }
    state.counters["layers"] = double(canvasEngine(*bench.canvas).document->layers.count());
}
BENCHMARK(BM_LayerOpacityRelease)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LayerStackComposite(benchmark::State& state)
{
    TOpacityBenchWindow bench;
    tolv::CMangaDocument& document = *canvasEngine(*bench.canvas).document;
    tolv::TRenderOptions options;
    for (auto _ : state) {
        tolv::CImageTile<tolv::CImage32> target;
        target.resize(document.width, document.height);
        tolv::renderDocumentToTiles(document, target, options);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(BM_LayerStackComposite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
