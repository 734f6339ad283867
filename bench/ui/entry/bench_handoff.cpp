// The single-instance hand-off from a second start's frames to the instance's acknowledgement, offscreen;
// the budget it is held to is a frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include "bench/ui/bench_ui_application.h"
#include "ui/entry/single_instance.h"

namespace {

// Times one hand-off per iteration: a sender thread builds a second SingleInstance of the same
// name and calls handOff, while this thread, which claimed the name first, turns the event loop
// until the sender is done.
void BM_HandoffRoundTrip(benchmark::State& state)
{
    benchUiApplication();
    QTemporaryDir runtime;
    // Set before the first SingleInstance is built, so that both ends see the same private
    // directory.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SingleInstance instance(QStringLiteral("bench instance"));
    if (!instance.claim()) {
        state.SkipWithError("no instance");
        return;
    }
    int received = 0;
    instance.onPaths = [&](const QStringList& paths) { received += int(paths.size()); };
    const QStringList paths{QStringLiteral("/bench/a.kzp"), QStringLiteral("/bench/b.png")};
    for (auto _ : state) {
        // The plain bool delivered is read only after join, so it needs no atomic; done is polled
        // while the sender still runs.
        std::atomic<bool> done{false};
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
    // Two paths per hand-off, so 200 iterations that all arrive give 400.
    state.counters["paths"] = received;
}
BENCHMARK(BM_HandoffRoundTrip)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
