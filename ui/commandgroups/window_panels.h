#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/settings/options.h"
#include "ui/commands/annotation_window.h"
#include "ui/commands/colour_window.h"
#include "ui/commands/command_panels.h"
#include "ui/panels/panel_canvas.h"

class QDockWidget;
class QWidget;
class WidgetBrush;
class WidgetBrushControl;
class WidgetBrushPreview;
class WidgetBrushSize;
class WidgetCentral;
class WidgetChild;
class WidgetColor;
class WidgetGradMapList;
class WidgetKesvAnnotationDetail;
class WidgetLayer;
class WidgetMaterial;
class WidgetNavi;
class WidgetPalette;
class WidgetPaletteGenerator;
class WidgetReference;

namespace Kesv {
class ImageBase;
}
namespace tolv {
struct CMangaPalette;
}

// The window's docks and the panels in them. The window builds them, the nine side docks once in a fixed
// order and the material, gradation-map list and palette generator docks on first opening; each pointer
// is null until then. The panels answer the refresh flags' steps and what the colour and annotation
// commands read of them.
class WindowPanels : public ICommandPanels, public IColourWindow, public IAnnotationWindow {
public:
    void repaintLayerList() override;
    void relayoutLayerList() override;
    void repaintNavigator() override;
    void rebuildNavigator() override;
    void refreshColor() override;
    void rebuildColor() override;
    void scrollToActiveLayer() override;
    void refreshBrushPreview() override;
    void refreshBrushControl() override;
    void renderBrushSample() override;
    void repaintBrushList() override;
    void updateLayerPanel() override;
    void updateLayerButtons() override;

    WidgetColor* colourSelector() const override { return colorPanel; }
    WidgetPalette* colourPalette() const override { return palettePanel; }
    WidgetBrushPreview* colourBrushPreview() const override { return brushPreviewPanel; }
    QDockWidget* annotationDetailDock() const override { return annotationDock; }
    WidgetKesvAnnotationDetail* annotationDetailPanel() const override { return annotationPanel; }
    // The version of the cloud image in the reference window, its dock shown.
    void openCloudReference(Kesv::ImageBase& image, int version);

    // A changed current canvas: the navigator and the layer list rebuilt for it, the colour panel
    // refreshed.
    void syncWithCanvas();
    // The navigator, brush preview and layer thumbnails refreshed once the active layer has been left
    // alone long enough (now on the ticks' clock, in milliseconds).
    void refreshIdle(WidgetChild* child, int64_t now);
    // The palette's active colour reaches the colour panel from the start-up tick on.
    void connectAtStartup();
    // The canvas-side calls that reach the layer list and the navigator.
    void updateLayerListKeyState(WidgetChild* canvas);
    void editLayerText(int layerIndex, int objectIndex);
    void syncNavigator();
    // The docks with a visibility key, in the order of OptionDock.
    std::array<QDockWidget*, optionDockCount> optionDocks() const;
    // The palette panel's entries in order.
    std::vector<tolv::CMangaPalette> paletteEntries() const;
    // Keeps the services of the panels (the host, the window, the document area and the panels themselves)
    // and hands them to every dock panel; the parts of a panel read them through it. A record without a
    // window takes them away, as the window closes, so that no panel reads what is being destroyed.
    void handServices(const TPanelServices& services);
    // A dock panel made later (the material panel on first use) reads the services kept now.
    void handServicesTo(PanelServicesHolder& panel) const;
    const TPanelServices& services() const { return services_; }

    QDockWidget* colorDock = nullptr;
    WidgetColor* colorPanel = nullptr;
    QDockWidget* paletteDock = nullptr;
    WidgetPalette* palettePanel = nullptr;
    QDockWidget* brushPreviewDock = nullptr;
    WidgetBrushPreview* brushPreviewPanel = nullptr;
    QDockWidget* brushControlDock = nullptr;
    WidgetBrushControl* brushControlPanel = nullptr;
    QDockWidget* brushDock = nullptr;
    WidgetBrush* brushPanel = nullptr;
    QDockWidget* naviDock = nullptr;
    WidgetNavi* naviPanel = nullptr;
    QDockWidget* layerDock = nullptr;
    WidgetLayer* layerPanel = nullptr;
    QDockWidget* referenceDock = nullptr;
    WidgetReference* referencePanel = nullptr;
    QDockWidget* brushSizeDock = nullptr;
    WidgetBrushSize* brushSizePanel = nullptr;
    QDockWidget* annotationDock = nullptr;
    WidgetKesvAnnotationDetail* annotationPanel = nullptr;
    QDockWidget* gradMapListDock = nullptr;
    WidgetGradMapList* gradMapListPanel = nullptr;
    QDockWidget* materialDock = nullptr;
    WidgetMaterial* materialPanel = nullptr;
    QDockWidget* paletteGeneratorDock = nullptr;
    WidgetPaletteGenerator* paletteGeneratorPanel = nullptr;

private:
    TPanelServices services_;
};
