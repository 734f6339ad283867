// View > Onion skin playback of a 2000 x 1500 animation of 200 frames over a painted background, at
// 30 fps: one timer tick of the dialog at its opening size and at 1920 x 1080, against the 33 ms
// interval. A rendered tick composites its frame (the cache is emptied after every round of 200, so
// every tick renders); a cached tick comes after a whole round and takes the frame that round stored,
// when the budget had room for it: the cached rows time whole rounds, so they show what a playback
// loop costs, frames served and frames rendered together. The cache's peak bytes and the share of
// ticks served from it are counters. A paced tick comes at the timer's interval, as in use, so that
// the pool has the time between two ticks to finish the coming frames; it counts the share of ticks
// that took longer than the interval.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <thread>

#include "bench/ui/bench_ui_application.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "ui/features/onionplay/dialog_onion_play.h"

namespace {

constexpr int32_t onionBenchWidth = 2000;
constexpr int32_t onionBenchHeight = 1500;
constexpr int32_t onionBenchFrames = 200;
// The rate combo's first entry: 30 fps, a 33 ms timer.
constexpr int onionBenchRate = 0;
constexpr double onionRoundSeconds = 8.0;
constexpr int onionWideWidth = 16;
constexpr int onionWideHeight = 9;
constexpr int onionFullHd = 1080;
constexpr std::chrono::milliseconds onionInterval{33};
// Each frame's drawing: a box that walks across the page.
constexpr int32_t onionFigureWidth = 320;
constexpr int32_t onionFigureHeight = 240;
constexpr int32_t onionFigureStepX = 8;
constexpr int32_t onionFigureStepY = 5;

void paintOnionBackground(tolv::CMangaLayer& layer)
{
    uint32_t* row = layer.image32.rowBuffer();
    for (int32_t y = 0; y < onionBenchHeight; ++y) {
        for (int32_t x = 0; x < onionBenchWidth; ++x)
            row[x] = 0xff000000u | uint32_t(x * 13 + y * 7);
        layer.image32.writeRow(0, y, onionBenchWidth);
    }
}

void paintOnionFigure(tolv::CMangaLayer& layer, int32_t frame)
{
    const int32_t left = (frame * onionFigureStepX) % (onionBenchWidth - onionFigureWidth);
    const int32_t top = (frame * onionFigureStepY) % (onionBenchHeight - onionFigureHeight);
    const uint32_t colour = 0xff000000u | uint32_t(frame * 0x010305);
    uint32_t* row = layer.image32.rowBuffer();
    std::fill(row, row + onionBenchWidth, 0u);
    std::fill(row + left, row + left + onionFigureWidth, colour);
    for (int32_t y = top; y < top + onionFigureHeight; ++y)
        layer.image32.writeRow(0, y, onionBenchWidth);
}

// The background layer first, then one layer per frame; the background plays under every frame.
std::unique_ptr<tolv::CMangaDocument> makeOnionDocument()
{
    auto document = std::make_unique<tolv::CMangaDocument>(nullptr, nullptr);
    document->setCanvasSize(onionBenchWidth, onionBenchHeight);
    int32_t index = -1;
    document->addSelection(index)->mask.resize(onionBenchWidth, onionBenchHeight);
    paintOnionBackground(*document->addLayer32(index, true, false));
    for (int32_t frame = 0; frame < onionBenchFrames; ++frame)
        paintOnionFigure(*document->addLayer32(index, true, false), frame);
    document->animation.enabled = 1;
    document->animation.backgroundFirst = 1;
    return document;
}

tolv::CMangaDocument& onionDocument()
{
    static const std::unique_ptr<tolv::CMangaDocument> document = makeOnionDocument();
    return *document;
}

// The dialog as View > Onion skin playback opens it, shown and laid out, at 30 fps; a height other
// than 0 resizes it to a 16:9 window of that height, as when the user enlarges it.
struct TOnionBenchDialog {
    explicit TOnionBenchDialog(int height)
    {
        dialog.setSpeedIndex(onionBenchRate);
        if (height > 0)
            dialog.resize(height * onionWideWidth / onionWideHeight, height);
        dialog.show();
        QCoreApplication::processEvents();
    }
    ~TOnionBenchDialog() { dialog.close(); }

    // What the dialog's timer does on each tick.
    void tick()
    {
        QTimerEvent event(dialog.timerId());
        dialog.timerEvent(&event);
    }

    bool ready = (benchUiApplication(), true);
    DialogOnionPlay dialog{[]() -> tolv::CMangaDocument* { return &onionDocument(); }};
};

// FNV-1a over the pixels of the frame shown, folded into hash: the frames of one round of an old and
// a new build compare by this counter.
uint32_t hashOnionFrame(uint32_t hash, const tolv::CImage32& image)
{
    constexpr uint32_t prime = 16777619u;
    for (int32_t y = 0; y < image.height; ++y) {
        const uint32_t* row = image.rowRead(y);
        for (int32_t x = 0; x < image.width; ++x)
            hash = (hash ^ row[x]) * prime;
    }
    return hash;
}

void reportOnion(benchmark::State& state, const TOnionBenchDialog& bench, int64_t cachedTicks)
{
    const WidgetOnionFrame& player = *bench.dialog.player;
    state.counters["peak_bytes"] = double(player.cache.peakBytes());
    state.counters["frame_w"] = player.frameImage.width;
    state.counters["frame_h"] = player.frameImage.height;
    // The share of ticks whose frame came from the cache: 0 for rendered rounds, 1 for cached ones
    // while a round's frames fit the cache's budget.
    state.counters["from_cache"] = double(cachedTicks) / double(std::max<int64_t>(state.iterations(), 1));
}

void BM_OnionPlayRendered(benchmark::State& state)
{
    onionDocument();
    TOnionBenchDialog bench(int(state.range(0)));
    int64_t ticks = 0;
    int64_t cached = 0;
    for (auto _ : state) {
        bench.tick();
        cached += bench.dialog.player->fromCache ? 1 : 0;
        if (++ticks % onionBenchFrames == 0) {
            state.PauseTiming();
            bench.dialog.player->clearCache();
            state.ResumeTiming();
        }
    }
    reportOnion(state, bench, cached);
}
// Long enough for at least one whole round of 200 rendered frames.
BENCHMARK(BM_OnionPlayRendered)
    ->Unit(benchmark::kMillisecond)
    ->Arg(0)
    ->Arg(onionFullHd)
    ->UseRealTime()
    ->MinTime(onionRoundSeconds);

void BM_OnionPlayCached(benchmark::State& state)
{
    onionDocument();
    TOnionBenchDialog bench(int(state.range(0)));
    for (int32_t frame = 0; frame < onionBenchFrames; ++frame)
        bench.tick();
    int64_t cached = 0;
    for (auto _ : state) {
        bench.tick();
        cached += bench.dialog.player->fromCache ? 1 : 0;
    }
    reportOnion(state, bench, cached);
}
// Two whole rounds.
BENCHMARK(BM_OnionPlayCached)
    ->Unit(benchmark::kMillisecond)
    ->Arg(0)
    ->Arg(onionFullHd)
    ->UseRealTime()
    ->Iterations(2 * onionBenchFrames);

// Ticks at the 33 ms interval from an empty cache through two whole rounds: the first renders every
// frame, the second serves what the cache holds. Only the ticks are timed, not the waits between.
void BM_OnionPlayPaced(benchmark::State& state)
{
    onionDocument();
    TOnionBenchDialog bench(int(state.range(0)));
    int64_t cached = 0;
    int64_t late = 0;
    int64_t ticks = 0;
    uint32_t hash = 2166136261u;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        next += onionInterval;
        std::this_thread::sleep_until(next);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        bench.tick();
        const auto took = std::chrono::steady_clock::now() - start;
        cached += bench.dialog.player->fromCache ? 1 : 0;
        late += took > onionInterval ? 1 : 0;
        if (ticks++ < onionBenchFrames) {
            state.PauseTiming();
            hash = hashOnionFrame(hash, bench.dialog.player->frameImage);
            state.ResumeTiming();
        }
        // A late tick does not make the next one come sooner.
        next = std::max(next, std::chrono::steady_clock::now() - onionInterval);
    }
    reportOnion(state, bench, cached);
    state.counters["late"] = double(late) / double(std::max<int64_t>(state.iterations(), 1));
    char label[32];
    std::snprintf(label, sizeof label, "first round hash %08x", hash);
    state.SetLabel(label);
}
BENCHMARK(BM_OnionPlayPaced)
    ->Unit(benchmark::kMillisecond)
    ->Arg(onionFullHd)
    ->UseRealTime()
    ->Iterations(2 * onionBenchFrames);

} // namespace
