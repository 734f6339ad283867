#include "ui/shell/main_window.h"

#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/document/manga_selection.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/noise_param.h"
#include "engine/page/refresh_flag.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/commands/command_guard.h"

namespace {

// The filters of the Filter menu that run at once, by their kind number.
enum class QuickFilter { cloud = 0, sand = 1, transparent = 2, opaque = 3, invert = 4 };

} // namespace

// The Filter menu's command of a one-step filter: the canvas the filters may work on, if any.
WidgetChild* MainWindow::quickFilterCanvas(ActionId action)
{
    WidgetChild* canvas = nullptr;
    if (!isCommandAllowed(action, &MainWindow::onFilterMenu) || !filterTargetCanvas(canvas))
        return nullptr;
    return canvas;
}

void MainWindow::onFilterCloud()
{
    if (WidgetChild* canvas = quickFilterCanvas(ActionId::FilterCloud))
        applyQuickFilter(int(QuickFilter::cloud), canvas);
}

void MainWindow::onFilterSand()
{
    if (WidgetChild* canvas = quickFilterCanvas(ActionId::FilterSand))
        applyQuickFilter(int(QuickFilter::sand), canvas);
}

void MainWindow::onFilterTransparent()
{
    WidgetChild* canvas = quickFilterCanvas(ActionId::FilterTransparent);
    if (!canvas)
        return;
    applyQuickFilter(int(QuickFilter::transparent), canvas);
    if (!canvas->canvas.document->checkerBG)
        onViewTrans();
}

void MainWindow::onFilterOpaque()
{
    if (WidgetChild* canvas = quickFilterCanvas(ActionId::FilterOpaque))
        applyQuickFilter(int(QuickFilter::opaque), canvas);
}

void MainWindow::onFilterInverse()
{
    if (WidgetChild* canvas = quickFilterCanvas(ActionId::FilterInverse))
        applyQuickFilter(int(QuickFilter::invert), canvas);
}

void MainWindow::applyQuickFilter(int kind, WidgetChild* canvas)
{
    if (!canvas)
        return;
    tolv::CMangaDocument& document = *canvas->canvas.document;
    tolv::CMangaEvent& event = *canvas->canvas.event;
    tolv::CMangaLayer* layer = document.getActiveLayer();
    {
        const tolv::CWaitCursorScope wait;
        const bool colour = layer && layer->kind == tolv::CMangaLayer::kind32;
        const bool grey = layer && layer->kind == tolv::CMangaLayer::kind8;
        // A selection with content limits the filter to it; an empty one counts as none.
        tolv::CMangaSelection* selection = document.activeSelectionMask();
        tolv::CImageTile<tolv::CImage8>* mask = selection ? &selection->mask : nullptr;
        tolv::CFilterApplier applier;
        if (colour)
            applier.setup(layer->image32, layer->attributes.ofsx, layer->attributes.ofsy, mask, nullptr);
        else if (grey)
            applier.setup(layer->image8, layer->attributes.ofsx, layer->attributes.ofsy, mask, nullptr);
        // Each filter that runs is one undo step without a name of its own.
        const auto bracket = [&event](const auto& work) {
            event.beginLayerFilter(std::string());
            work();
            event.finishLayerFilter();
        };
        switch (QuickFilter(kind)) {
        case QuickFilter::cloud:
        case QuickFilter::sand:
            if (colour || grey) {
                tolv::TNoiseParam param =
                    QuickFilter(kind) == QuickFilter::cloud ? tolv::noiseCloudParam() : tolv::noiseSandParam();
                const tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
                param.setColors(state.getForeColor(), state.getBackColor());
                param.randomizeZ();
                bracket([&] {
                    if (colour)
                        applier.perlinNoise32(layer->image32, param);
                    else
                        applier.perlinNoise8(layer->image8, param);
                });
            }
            break;
        case QuickFilter::transparent:
            if (colour)
                bracket([&] { applier.transparent32(layer->image32); });
            break;
        case QuickFilter::opaque:
            if (colour)
                bracket([&] { applier.opaque32(layer->image32); });
            break;
        case QuickFilter::invert:
            if (colour)
                bracket([&] { applier.invert32(layer->image32); });
            else if (grey)
                bracket([&] { applier.invert8(layer->image8); });
            break;
        }
    }
    refreshViews(tolv::RefreshFlag::NAVI_R | tolv::RefreshFlag::CHILD_R | tolv::RefreshFlag::LAYER_R);
}

void MainWindow::onFilterGradMap()
{
    // A floating edit is finished first; a floating bar or a busy canvas stops the command.
    WidgetChild* canvas = nullptr;
    if (!isCommandAllowed(ActionId::FilterGradMap, &MainWindow::onFilterMenu) || !editTargetCanvas(*this, canvas))
        return;
    // The list first: made on first use, it hands its first preset to the bar.
    showGradMapListDock(true);
    central->gradMap->show();
}
