/*
 * Passes window-level requests on to the side panels: palette colours to the colour panel, key
 * state and text edits to the layer list, canvas changes to the navigator.
 */
#include "ui/shell/main_window.h"

#include "ui/canvas/widget_child.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_palette.h"

void MainWindow::connectPanelsAtStartup()
{
    // Both panels must exist by now, since they are dereferenced without a check.
    connect(panels_.palettePanel->list, &WidgetPaletteList::activeColorChanged, panels_.colorPanel,
            &WidgetColor::onColorChanged);
    panels_.colorPanel->gradImage->rebuildImage();
    panels_.colorPanel->refresh();
}

void MainWindow::updateLayerListKeyState(WidgetChild* canvas)
{
    if (panels_.layerPanel && canvas)
        panels_.layerPanel->list->updateKeyState(canvas->canvas.view.get());
}

void MainWindow::editLayerText(int layerIndex, int objectIndex)
{
    if (!panels_.layerPanel)
        return;
    // Index 0 is a valid object; a negative index such as -1 means the layer itself is the text.
    if (objectIndex >= 0)
        panels_.layerPanel->list->editVectorText(layerIndex, objectIndex);
    else
        panels_.layerPanel->list->editTextLayer(layerIndex);
}

void MainWindow::syncNavigator()
{
    if (panels_.naviPanel) {
        panels_.naviPanel->syncWithCanvas();
        panels_.naviPanel->view->update();
    }
}
