// The simple filter dialogs' live preview: a 4096 x 4096 painted 32-bit page fitted into a full-HD main
// window (offscreen, about a quarter of its size on screen), a posterization dialog over it. Each
// iteration is one preview as the dialog's tick runs it once the parameters have been quiet: the
// view's capture of the visible layer, the posterization of the capture and the repaint of the canvas.
// Its budget is one 60 Hz frame, 16.7 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimerEvent>

#include <cstdint>

#include "app/app_context.h"
#include "bench/ui/bench_ui_application.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/filters/filter_dialog_frame.h"
#include "ui/shell/main_window.h"

namespace {

constexpr int32_t previewPageSide = 4096;
constexpr int32_t previewLevels = 4;

int64_t previewNow = 0;
int64_t previewClock()
{
    return previewNow;
}

// Posterizes the view's capture of a 32-bit layer.
class BenchPosterizeDialog : public DialogFilterFrame {
public:
    explicit BenchPosterizeDialog(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::posterize, canvas) {}
    void changed() { requestPreview(); }

protected:
    void applyPreview(tolv::CFilterApplier& applier) override
    {
        applier.posterize32(canvas()->filters().filterPreview().image32, previewLevels);
    }
    void applyFilter(tolv::CFilterApplier& applier) override
    {
        applier.posterize32(targetLayer()->image32, previewLevels);
    }
};

void BM_FilterDialogPreviewTick(benchmark::State& state)
{
    benchUiApplication();
    MainWindow window;
    window.resize(1920, 1080);
    window.show();
    window.startupTick();
    WidgetChild* child = window.currentChild();
    if (!child || !child->initDocument(previewPageSide, previewPageSide, 350, 2)) {
        state.SkipWithError("no canvas");
        return;
    }
    tolv::CMangaLayer& layer = *canvasEngine(*child).document->getActiveLayer();
    for (int32_t y = 0; y < previewPageSide; y += 64)
        for (int32_t x = 0; x < previewPageSide; x += 64)
            layer.image32.fillRect(x, y, 64, 64, 0xff000000u | (uint32_t(x * 7 + y * 3) * 2654435761u >> 8));
    layer.rebuildPyramid();
    child->readyToRedud = true;
    child->rebuildView();
    child->viewCommands().zoomToFit();
    child->repaint();
    tolv::setMsecClock(previewClock);
    {
        BenchPosterizeDialog dialog(child);
        dialog.show();
        for (auto _ : state) {
            dialog.changed();
            previewNow += DialogFilterFrame::defaultPreviewDelayMsec + DialogFilterFrame::tickMsec;
            QTimerEvent tick(dialog.previewTimerId());
            QApplication::sendEvent(&dialog, &tick);
        }
        dialog.reject();
    }
    tolv::setMsecClock(nullptr);
}
BENCHMARK(BM_FilterDialogPreviewTick)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
