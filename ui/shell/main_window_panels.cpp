#include "ui/shell/main_window.h"

#include <QListWidget>

#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/page/refresh_flag.h"
#include "engine/tool/manga_event.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_control.h"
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

// Milliseconds without a change of the active layer before the idle refreshes.
constexpr int64_t panelNaviIdleMsec = 1000;
constexpr int64_t panelNaviIdleVectorMsec = 3000;
constexpr int64_t panelPreviewIdleMsec = 500;
constexpr int64_t panelThumbnailIdleMsec = 2000;

} // namespace

void MainWindow::repaintLayerList()
{
    if (layerPanel)
        layerPanel->list->update();
}

void MainWindow::relayoutLayerList()
{
    if (layerPanel)
        layerPanel->list->relayout();
}

void MainWindow::scrollToActiveLayer()
{
    if (layerPanel)
        layerPanel->list->scrollToActiveLayer();
}

void MainWindow::updateLayerPanel()
{
    if (layerPanel)
        layerPanel->propertyBar->updatePanel();
}

void MainWindow::updateLayerButtons()
{
    if (layerPanel)
        layerPanel->bottom->updatePanel();
}

void MainWindow::repaintNavigator()
{
    if (naviPanel)
        naviPanel->view->update();
}

void MainWindow::rebuildNavigator()
{
    if (naviPanel)
        naviPanel->view->rebuild(true);
}

void MainWindow::refreshColor()
{
    if (colorPanel)
        colorPanel->refresh();
}

void MainWindow::rebuildColor()
{
    if (colorPanel)
        colorPanel->rebuild();
}

void MainWindow::refreshBrushPreview()
{
    if (brushPreviewPanel)
        brushPreviewPanel->updatePreview();
}

void MainWindow::refreshBrushControl()
{
    if (brushControlPanel)
        brushControlPanel->updateControl();
}

void MainWindow::renderBrushSample()
{
    if (brushPreviewPanel) {
        brushPreviewPanel->updateSample();
        brushPreviewPanel->updatePreview();
    }
}

void MainWindow::repaintBrushList()
{
    if (brushPanel)
        brushPanel->list->relayout();
}

void MainWindow::syncPanels(WidgetChild*)
{
    if (!layerPanel)
        return;
    naviPanel->view->rebuild(true);
    layerPanel->refreshAll();
    // Each document keeps where its layer list was scrolled to.
    layerPanel->list->restoreScrollPosition();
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
    const bool pressed = child->canvas.event->toolState().pointerDown;
    const int64_t naviIdle = layer->kind == tolv::CMangaLayer::kindVector ? panelNaviIdleVectorMsec : panelNaviIdleMsec;
    if (idle > naviIdle && !pressed)
        naviPanel->view->checkDirty();
    if (idle > panelPreviewIdleMsec && brushPreviewPanel->previewResolution != child->canvas.document->getDpi())
        brushPreviewPanel->updatePreview();
    if (idle > panelThumbnailIdleMsec && layer->isModified() && !tolv::isEditBusy() && !pressed
        && layer->takePanelRefresh())
        layerPanel->list->update();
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

void MainWindow::editLayerText(int layerIndex, int objectIndex)
{
    if (!layerPanel)
        return;
    if (objectIndex >= 0)
        layerPanel->list->editVectorText(layerIndex, objectIndex);
    else
        layerPanel->list->editTextLayer(layerIndex);
}

void MainWindow::syncNavigator()
{
    if (naviPanel) {
        naviPanel->syncWithCanvas();
        naviPanel->view->update();
    }
}
