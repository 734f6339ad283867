// The main window from construction to its first painted canvas, offscreen; the budget it is held to is
// one second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include "bench/ui/bench_ui_application.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window.h"

namespace {

// Each pass resets the data folder with the timer paused, then times one window from its
// constructor to a painted canvas. The two benchmarks differ only in previousRun, which decides
// whether the window finds a settings file.
void benchMainWindowToFirstPaint(benchmark::State& state, bool previousRun)
{
    benchUiApplication();
    const QString data =
        MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    for (auto _ : state) {
        state.PauseTiming();
        // Anything the previous pass's window stored here would otherwise carry over into this
        // start.
        QDir(data).removeRecursively();
        if (previousRun) {
            QDir().mkpath(data);
            // No separator is added, so data has to end in one. The QSettings destructor writes
            // the file at the closing brace, before timing resumes.
            QSettings config(data + QStringLiteral("Config.ini"), QSettings::IniFormat);
            config.setValue(QStringLiteral("mru/file0"), QStringLiteral("/a.kzp"));
            config.setValue(QStringLiteral("etc/transformFilter"), 1);
        }
        state.ResumeTiming();
        MainWindow window;
        window.show();
        window.startupTick();
        WidgetChild* canvas = window.currentChild();
        // repaint() paints before it returns, whereas update() would only queue a paint for an
        // event loop that is not run here.
        canvas->repaint();
        benchmark::DoNotOptimize(canvas);
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
}

void BM_MainWindowToFirstPaintEmpty(benchmark::State& state)
{
    benchMainWindowToFirstPaint(state, false);
}
// The fixed count replaces the library's own search for an iteration count.
BENCHMARK(BM_MainWindowToFirstPaintEmpty)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MainWindowToFirstPaintWithSettings(benchmark::State& state)
{
    benchMainWindowToFirstPaint(state, true);
}
BENCHMARK(BM_MainWindowToFirstPaintWithSettings)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
