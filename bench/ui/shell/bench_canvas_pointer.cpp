// A pen stroke through the canvas window's own mouse path: a 4096 x 4096 page of 20 painted 32-bit
// layers shown whole in a full-HD main window (offscreen), the pen at size 10 and 100. Each
// iteration is one move event, from the window's handler through the stroke segment, the view's
// composite of the changed area and the repaint of the window, as one event of a pen sending 1000
// events a second; its budget is 4 ms. The stroke ends and a new one starts every 1000 events.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <cstdint>
#include <numbers>

#include "bench/ui/bench_ui_application.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_tool.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/shell/main_window.h"

namespace {

constexpr int32_t pointerPageSide = 4096;
constexpr int32_t pointerLayers = 20;
constexpr int32_t pointerEventsPerStroke = 1000;
// Screen pixels the pen moves between two events, and the radius of the circle it runs round.
constexpr double pointerStep = 2.0;
constexpr double pointerCircle = 300.0;

void sendPointer(QWidget* widget, QEvent::Type type, const QPointF& pos, Qt::MouseButton button,
                 Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The window with its canvas holding the page: every tile of every layer painted, in 64-pixel
// blocks of varied colours, every fourth row of blocks half transparent.
struct TPointerScene {
    MainWindow window;
    WidgetChild* child = nullptr;

    TPointerScene()
    {
        window.resize(1920, 1080);
        window.show();
        window.startupTick();
        child = window.currentChild();
        if (!child || !child->initDocument(pointerPageSide, pointerPageSide, 350, 2)) {
            child = nullptr;
            return;
        }
        tolv::CMangaDocument& document = *canvasEngine(*child).document;
        for (int32_t i = 0; i < pointerLayers; ++i) {
            int32_t index = -1;
            tolv::CMangaLayer* layer = i == 0 ? document.getActiveLayer() : document.addLayer32(index, false, false);
            if (!layer) {
                child = nullptr;
                return;
            }
            for (int32_t y = 0; y < pointerPageSide; y += 64)
                for (int32_t x = 0; x < pointerPageSide; x += 64) {
                    const uint32_t alpha = (y / 64 + i) % 4 == 0 ? 0x80u : 0xffu;
                    layer->image32.fillRect(x, y, 64, 64,
                                            (alpha << 24) | (uint32_t(x * 7 + y * 3 + i * 977) * 2654435761u >> 8));
                }
            layer->rebuildPyramid();
        }
        child->readyToRedud = true;
        child->rebuildView();
        child->viewCommands().zoomToFit();
        child->repaint();
    }
};

// Argument: the pen size in page pixels.
void BM_CanvasPointerEvent(benchmark::State& state)
{
    benchUiApplication();
    TPointerScene scene;
    if (!scene.child) {
        state.SkipWithError("no canvas");
        return;
    }
    tolv::CMangaEngine& engine = tolv::CMangaEngine::instance();
    tolv::TBrushInfo* brush = engine.redudState() ? engine.redudState()->strokeInput.getBrush() : nullptr;
    if (!brush || !engine.tool() || !engine.tool()->isBrushGroup()) {
        state.SkipWithError("no pen");
        return;
    }
    brush->setKind(tolv::kBrushPen);
    brush->size = double(state.range(0));
    WidgetChild* widget = scene.child;
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    double angle = 0.0;
    const auto at = [&] { return centre + QPointF(std::cos(angle), std::sin(angle)) * pointerCircle; };
    int32_t events = 0;
    const int32_t entriesBefore = canvasEngine(*widget).history->getUndoCount();
    sendPointer(widget, QEvent::MouseButtonPress, at(), Qt::LeftButton, Qt::LeftButton);
    for (auto _ : state) {
        angle += pointerStep / pointerCircle;
        sendPointer(widget, QEvent::MouseMove, at(), Qt::NoButton, Qt::LeftButton);
        if (++events % pointerEventsPerStroke == 0) {
            state.PauseTiming();
            sendPointer(widget, QEvent::MouseButtonRelease, at(), Qt::LeftButton, Qt::NoButton);
            sendPointer(widget, QEvent::MouseButtonPress, at(), Qt::LeftButton, Qt::LeftButton);
            state.ResumeTiming();
        }
    }
    sendPointer(widget, QEvent::MouseButtonRelease, at(), Qt::LeftButton, Qt::NoButton);
    // Each stroke leaves one undo entry: the count shows that the events painted.
    state.counters["strokes"] = double(canvasEngine(*widget).history->getUndoCount() - entriesBefore);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CanvasPointerEvent)->Arg(10)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
