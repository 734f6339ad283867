// View > Onion skin playback of a 2000 x 1500 animation of 200 frames over a painted background, at
// 30 fps: one timer tick of the dialog at its opening size and at 1920 x 1080, against the 33 ms
// interval. A rendered tick composites its frame (the cache is emptied after every round of 200, so
// every tick renders); a cached tick comes after a whole round and takes the frame that round stored,
// when the budget had room for it: the cached rows time whole rounds, so they show what a playback
// loop costs, frames served and frames rendered together. The cache's peak bytes and the share of
// ticks served from it are counters.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTimerEvent>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "bench/ui/bench_ui_application.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "ui/dialogs/dialog_onion_play.h"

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
BENCHMARK(BM_OnionPlayRendered)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(onionFullHd)->UseRealTime()->MinTime(onionRoundSeconds);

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

} // namespace
