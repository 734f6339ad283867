/*
 * Passes the program's refresh requests on to the dock panels, and hands those panels the services
 * they work with. Most calls do nothing while their panel is not built. Three routes lead to the
 * panels: direct refreshes of one panel, syncWithCanvas when the current canvas changes, and
 * refreshIdle, which holds costlier updates back until the active layer has rested. The services
 * live in one record kept here, and the panels get a pointer to it.
 */
#include "ui/commandgroups/window_panels.h"

#include <QDockWidget>

#include "engine/base/edit_busy.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/tool/manga_event.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_bottom.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/panels/widget_layer_panel.h"
#include "ui/panels/widget_material.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_palette.h"
#include "ui/reference/widget_reference.h"
#include "ui/reference/widget_reference_main.h"

namespace {

// Milliseconds without a change of the active layer before the idle refreshes.
constexpr int64_t panelNaviIdleMsec = 1000;
// Used in place of the value above when the active layer is a vector layer.
constexpr int64_t panelNaviIdleVectorMsec = 3000;
constexpr int64_t panelPreviewIdleMsec = 500;
constexpr int64_t panelThumbnailIdleMsec = 2000;

} // namespace

void WindowPanels::repaintLayerList()
{
    if (layerPanel)
        layerPanel->list->update();
}

void WindowPanels::relayoutLayerList()
{
    if (layerPanel)
        layerPanel->list->relayout();
}

void WindowPanels::scrollToActiveLayer()
{
    if (layerPanel)
        layerPanel->list->scrollToActiveLayer();
}

void WindowPanels::updateLayerPanel()
{
    if (layerPanel)
        layerPanel->propertyBar->updatePanel();
}

void WindowPanels::updateLayerButtons()
{
    if (layerPanel)
        layerPanel->bottom->updatePanel();
}

void WindowPanels::repaintNavigator()
{
    if (naviPanel)
        naviPanel->view->update();
}

void WindowPanels::rebuildNavigator()
{
    if (naviPanel)
        naviPanel->view->rebuild(true);
}

void WindowPanels::refreshColor()
{
    if (colorPanel)
        colorPanel->refresh();
    // The palette's swatches are shown through the current canvas's colour management too.
    if (palettePanel)
        palettePanel->update();
}

void WindowPanels::rebuildColor()
{
    if (colorPanel)
        colorPanel->rebuild();
}

void WindowPanels::refreshBrushPreview()
{
    if (brushPreviewPanel)
        brushPreviewPanel->updatePreview();
}

void WindowPanels::refreshBrushControl()
{
    if (brushControlPanel)
        brushControlPanel->updateControl();
}

// The sample is renewed before the preview, so that the preview is drawn with the new one.
void WindowPanels::renderBrushSample()
{
    if (brushPreviewPanel) {
        brushPreviewPanel->updateSample();
        brushPreviewPanel->updatePreview();
    }
}

// Lays the list out again, which goes further than the plain update() used for the layer list.
void WindowPanels::repaintBrushList()
{
    if (brushPanel)
        brushPanel->list->relayout();
}

void WindowPanels::syncWithCanvas()
{
    // The layer panel stands for the side docks here: once it exists, the navigator and colour
    // panels are used without a test of their own.
    if (!layerPanel)
        return;
    naviPanel->view->rebuild(true);
    // The rows are refreshed for the new document first, since its scroll position refers to them.
    layerPanel->refreshAll();
    // Each document keeps where its layer list was scrolled to.
    layerPanel->list->restoreScrollPosition();
    naviPanel->syncWithCanvas();
    colorPanel->refresh();
}

// With now at 10000 and the layer last changed at 8500, idle is 1500. That is enough for the
// navigator on most layers (1000) but not on a vector layer (3000), enough for the brush preview
// (500), and too short for the thumbnails (2000).
void WindowPanels::refreshIdle(WidgetChild* child, int64_t now)
{
    if (!layerPanel || !child || !child->readyToRedud || child->isDocumentBusy())
        return;
    tolv::CMangaLayer* layer = child->document().getActiveLayer();
    if (!layer)
        return;
    // Both times must come from the same clock, otherwise the difference means nothing.
    const int64_t idle = now - layer->getModifiedTime();
    const bool pressed = child->input().isPointerDown();
    const int64_t naviIdle = layer->kind == tolv::CMangaLayer::kindVector ? panelNaviIdleVectorMsec : panelNaviIdleMsec;
    if (idle > naviIdle && !pressed)
        naviPanel->view->checkDirty();
    // The preview is redrawn here only when its resolution differs from the document's. A pressed
    // pointer does not hold it back, unlike the other two refreshes.
    if (idle > panelPreviewIdleMsec && brushPreviewPanel->previewResolution != child->document().getDpi())
        brushPreviewPanel->updatePreview();
    // takePanelRefresh() stands last so that it is asked only when all the other conditions hold.
    // During a stroke or a running edit it is not called, and the request waits for a later tick.
    if (idle > panelThumbnailIdleMsec && layer->isModified() && !tolv::isEditBusy() && !pressed
        && layer->takePanelRefresh())
        layerPanel->list->update();
}

// WindowOptions uses this order as the index for its watchers and the stored visibility, so a
// changed order would give docks each other's state. Entries are null for docks not built yet.
std::array<QDockWidget*, optionDockCount> WindowPanels::optionDocks() const
{
    return {colorDock, paletteDock, brushPreviewDock, brushControlDock, brushDock,
            naviDock,  layerDock,   referenceDock,    brushSizeDock};
}

// Needs the palette panel to be built. The result is a copy, so later changes to the panel do not
// reach it.
std::vector<tolv::CMangaPalette> WindowPanels::paletteEntries() const
{
    const WidgetPaletteList& list = *palettePanel->list;
    std::vector<tolv::CMangaPalette> colours;
    for (int i = 0; i < list.count(); ++i)
        colours.push_back({list.colorAt(i), list.nameAt(i).toStdU16String()});
    return colours;
}

// Needs the palette and colour panels to be built, and is meant to run once: a second call would
// connect the signal again and each colour change would arrive twice.
void WindowPanels::connectAtStartup()
{
    QObject::connect(palettePanel->list, &WidgetPaletteList::activeColorChanged, colorPanel,
                     &WidgetColor::onColorChanged);
    colorPanel->gradImage->rebuildImage();
    colorPanel->refresh();
}

void WindowPanels::updateLayerListKeyState(WidgetChild* canvas)
{
    if (layerPanel && canvas)
        layerPanel->list->updateKeyState(&canvas->view());
}

void WindowPanels::editLayerText(int layerIndex, int objectIndex)
{
    if (!layerPanel)
        return;
    // Index 0 is a valid object, so only a negative index means the layer itself. (3, 0) edits the
    // text of object 0 in layer 3, while (3, -1) edits layer 3 as a text layer.
    if (objectIndex >= 0)
        layerPanel->list->editVectorText(layerIndex, objectIndex);
    else
        layerPanel->list->editTextLayer(layerIndex);
}

// Lighter than syncWithCanvas: the view is repainted but not rebuilt, and the layer list is left
// alone.
void WindowPanels::syncNavigator()
{
    if (naviPanel) {
        naviPanel->syncWithCanvas();
        naviPanel->view->update();
    }
}

void WindowPanels::openCloudReference(Kesv::ImageBase& image, int version)
{
    if (!referencePanel)
        return;
    referenceDock->show();
    referencePanel->view->openCloudImage(image, version);
}

void WindowPanels::handServices(const TPanelServices& services)
{
    // The record is stored before the panels are told, because they receive the address of this
    // member and not of the argument. This object must therefore stay in place for as long as a
    // panel holds that pointer.
    services_ = services;
    // In the reference dock the view inside the panel takes the services, hence the test before
    // reaching into it. Panels not built yet are null here and are skipped below.
    PanelServicesHolder* const holders[] = {colorPanel,        palettePanel,
                                            brushPreviewPanel, brushControlPanel,
                                            brushPanel,        naviPanel,
                                            layerPanel,        brushSizePanel,
                                            materialPanel,     referencePanel ? referencePanel->view : nullptr};
    for (PanelServicesHolder* holder : holders) {
        if (holder)
            handServicesTo(*holder);
    }
}

void WindowPanels::handServicesTo(PanelServicesHolder& panel) const
{
    // Without a window the panel gets a null pointer instead of a record with nothing behind it.
    panel.setPanelServices(services_.window ? &services_ : nullptr);
}
