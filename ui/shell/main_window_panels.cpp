#include "ui/shell/main_window.h"

#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/tool/manga_event.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_bottom.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/panels/widget_layer_panel.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_palette.h"

namespace {

// The refresh flags the panels answer.
constexpr uint32_t panelFlagLayer = 0x1;
constexpr uint32_t panelFlagBrush = 0x4;
constexpr uint32_t panelFlagColor = 0x8;
constexpr uint32_t panelFlagNavi = 0x10;
constexpr uint32_t panelFlagNaviRebuild = 0x20;
constexpr uint32_t panelFlagBrushList = 0x400;
constexpr uint32_t panelFlagLayerRebuild = 0x800;
constexpr uint32_t panelFlagColorRebuild = 0x1000;
constexpr uint32_t panelFlagActiveLayer = 0x100000;
constexpr uint32_t panelFlagBrushReset = 0x800000;

// Milliseconds without a change of the active layer before the idle refreshes.
constexpr int64_t panelNaviIdleMsec = 1000;
constexpr int64_t panelNaviIdleVectorMsec = 3000;
constexpr int64_t panelPreviewIdleMsec = 500;
constexpr int64_t panelThumbnailIdleMsec = 2000;

} // namespace

void MainWindow::refreshPanels(uint32_t flags)
{
    if (!layerPanel)
        return;
    if (flags & (panelFlagLayerRebuild | panelFlagActiveLayer)) {
        layerPanel->refreshAll();
    } else if (flags & panelFlagLayer) {
        layerPanel->propertyBar->updatePanel();
        layerPanel->list->rows->viewport()->update();
    }
    if (flags & panelFlagNaviRebuild)
        naviPanel->view->rebuild(true);
    else if (flags & panelFlagNavi)
        naviPanel->view->update();
    if (flags & panelFlagColorRebuild)
        colorPanel->rebuild();
    else if (flags & panelFlagColor)
        colorPanel->refresh();
    if (flags & panelFlagBrushList)
        brushPanel->list->relayout();
    if (flags & (panelFlagBrush | panelFlagBrushList | panelFlagBrushReset)) {
        brushControlPanel->refresh();
        brushPreviewPanel->updatePreview();
    }
}

void MainWindow::syncPanels(WidgetChild*)
{
    if (!layerPanel)
        return;
    naviPanel->view->rebuild(true);
    layerPanel->refreshAll();
    naviPanel->syncWithCanvas();
    colorPanel->refresh();
}

void MainWindow::refreshIdlePanels(WidgetChild* child)
{
    if (!layerPanel || !child || !child->readyToRedud || child->canvas.document->isBusy())
        return;
    tolv::CMangaLayer* layer = child->canvas.document->getActiveLayer();
    if (!layer)
        return;
    const int64_t idle = now() - layer->getModifiedTime();
    const bool pressed = child->canvas.event->eventTool.pointerDown;
    const int64_t naviIdle = layer->kind == tolv::CMangaLayer::kindVector ? panelNaviIdleVectorMsec : panelNaviIdleMsec;
    if (idle > naviIdle && !pressed)
        naviPanel->view->checkDirty();
    if (idle > panelPreviewIdleMsec && brushPreviewPanel->previewResolution != child->canvas.document->getDpi())
        brushPreviewPanel->updatePreview();
    if (idle > panelThumbnailIdleMsec && layer->isModified() && !tolv::isEditBusy() && !pressed &&
        layer->takePanelRefresh())
        layerPanel->list->rows->viewport()->update();
}

void MainWindow::connectPanelsAtStartup()
{
    connect(palettePanel->list, &WidgetPaletteList::activeColorChanged, colorPanel, &WidgetColor::onColorChanged);
    colorPanel->gradImage->rebuildImage();
    colorPanel->refresh();
}

void MainWindow::updateLayerListKeyState(WidgetChild* canvas)
{
    if (layerPanel && canvas)
        layerPanel->list->updateKeyState(canvas->canvas.view.get());
}

void MainWindow::syncNavigator()
{
    if (naviPanel) {
        naviPanel->syncWithCanvas();
        naviPanel->view->update();
    }
}
