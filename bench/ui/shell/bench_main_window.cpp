// The main window from construction to its first painted canvas, and the single-instance hand-off from
// a second start's frames to the instance's acknowledgement. Both run offscreen; the budget they are
// held to is one second for the window and a frame (16.7 ms) for a hand-off.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include "bench/ui/bench_ui_application.h"
#include "ui/canvas/widget_child.h"
#include "ui/shell/main_window.h"
#include "ui/shell/single_instance.h"

namespace {

void benchMainWindowToFirstPaint(benchmark::State& state, bool previousRun)
{
    benchUiApplication();
    const QString data =
        MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    for (auto _ : state) {
        state.PauseTiming();
        QDir(data).removeRecursively();
        if (previousRun) {
            QDir().mkpath(data);
            QSettings config(data + QStringLiteral("Config.ini"), QSettings::IniFormat);
            config.setValue(QStringLiteral("mru/file0"), QStringLiteral("/a.kzp"));
            config.setValue(QStringLiteral("etc/transformFilter"), 1);
        }
        state.ResumeTiming();
        MainWindow window;
        window.show();
        window.startupTick();
        WidgetChild* canvas = window.currentChild();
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
BENCHMARK(BM_MainWindowToFirstPaintEmpty)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MainWindowToFirstPaintWithSettings(benchmark::State& state)
{
    benchMainWindowToFirstPaint(state, true);
}
BENCHMARK(BM_MainWindowToFirstPaintWithSettings)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_HandoffRoundTrip(benchmark::State& state)
{
    benchUiApplication();
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SingleInstance instance(QStringLiteral("bench instance"));
    if (!instance.claim()) {
        state.SkipWithError("no instance");
        return;
    }
    int received = 0;
    instance.onPaths = [&](const QStringList& paths) { received += int(paths.size()); };
    const QStringList paths {QStringLiteral("/bench/a.kzp"), QStringLiteral("/bench/b.png")};
    for (auto _ : state) {
        std::atomic<bool> done {false};
        bool delivered = false;
        std::thread sender([&] {
            delivered = SingleInstance(QStringLiteral("bench instance")).handOff(paths, QString());
            done = true;
        });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        sender.join();
        if (!delivered)
            state.SkipWithError("hand-off failed");
    }
    state.counters["paths"] = received;
}
BENCHMARK(BM_HandoffRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
