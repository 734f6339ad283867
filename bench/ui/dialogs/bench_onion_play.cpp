// View > Onion skin playback of a 2000 x 1500 animation of 200 frames over a painted background, at
// 30 fps: one timer tick of the dialog at its opening size, against the 33 ms interval. A rendered
// tick composites its frame (the cache is emptied after every round of 200, so every tick renders);
// a cached tick copies the frame the previous round stored. The cache's peak bytes are a counter.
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

// The dialog as View > Onion skin playback opens it, shown and laid out, at 30 fps.
struct TOnionBenchDialog {
    TOnionBenchDialog()
    {
        dialog.setSpeedIndex(onionBenchRate);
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

void reportOnion(benchmark::State& state, const TOnionBenchDialog& bench, int64_t wrongTicks)
{
    const WidgetOnionFrame& player = *bench.dialog.player;
    state.counters["peak_bytes"] = double(player.cache.peakBytes());
    state.counters["frame_w"] = player.frameImage.width;
    state.counters["frame_h"] = player.frameImage.height;
    if (wrongTicks > 0)
        state.SkipWithError("a tick took its frame from the other source than measured");
}

void BM_OnionPlayRendered(benchmark::State& state)
{
    onionDocument();
    TOnionBenchDialog bench;
    int64_t ticks = 0;
    int64_t wrong = 0;
    for (auto _ : state) {
        bench.tick();
        wrong += bench.dialog.player->fromCache ? 1 : 0;
        if (++ticks % onionBenchFrames == 0) {
            state.PauseTiming();
            bench.dialog.player->clearCache();
            state.ResumeTiming();
        }
    }
    reportOnion(state, bench, wrong);
}
BENCHMARK(BM_OnionPlayRendered)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OnionPlayCached(benchmark::State& state)
{
    onionDocument();
    TOnionBenchDialog bench;
    for (int32_t frame = 0; frame < onionBenchFrames; ++frame)
        bench.tick();
    int64_t wrong = 0;
    for (auto _ : state) {
        bench.tick();
        wrong += bench.dialog.player->fromCache ? 0 : 1;
    }
    reportOnion(state, bench, wrong);
}
BENCHMARK(BM_OnionPlayCached)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
