// What the refresh dispatcher adds to the canvas repaint it runs after every pointer event: the main
// window with a canvas and all its panels, refreshViews(0) beside repaintDirty alone on the same
// canvas and the same pending rectangle (a 64 x 64 dab near the view's corner).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "engine/tool/manga_canvas.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/shell/main_window.h"
#include "ui/shell/window_groups.h"

namespace {

constexpr int32_t refreshDabSize = 64;
constexpr int32_t refreshDabPlace = 32;

QApplication& refreshBenchApplication()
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

// The window after start-up, with its default canvas current and painted once.
struct TRefreshBenchWindow {
    TRefreshBenchWindow()
    {
        window.show();
        window.startupTick();
        // The window mapped and laid out, so that a repaint really paints.
        QCoreApplication::processEvents();
        canvas = window.currentChild();
        canvas->repaint();
    }
    ~TRefreshBenchWindow() { window.close(); }

    // The view owes the screen one dab.
    void markDab() const
    {
        tolv::CMangaView& view = *canvasEngine(*canvas).view;
        view.presentList.clear();
        view.presentList.push_back({nullptr, refreshDabPlace, refreshDabPlace, refreshDabSize, refreshDabSize});
    }

    // The application and an empty data folder before the window.
    bool ready = [] {
        refreshBenchApplication();
        return QDir(MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)))
            .removeRecursively();
    }();
    MainWindow window;
    WidgetChild* canvas = nullptr;
};

void BM_RefreshViewsNoFlags(benchmark::State& state)
{
    TRefreshBenchWindow bench;
    for (auto _ : state) {
        bench.markDab();
        bench.window.groups().refreshDispatcher.refreshViews(tolv::RefreshFlags(0));
    }
}
BENCHMARK(BM_RefreshViewsNoFlags)->Unit(benchmark::kMicrosecond);

void BM_RepaintDirtyAlone(benchmark::State& state)
{
    TRefreshBenchWindow bench;
    for (auto _ : state) {
        bench.markDab();
        benchmark::DoNotOptimize(bench.canvas->repaintDirty());
    }
}
BENCHMARK(BM_RepaintDirtyAlone)->Unit(benchmark::kMicrosecond);

} // namespace
