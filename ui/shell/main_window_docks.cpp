#include "ui/shell/main_window.h"

#include "engine/document/manga_layer.h"

#include <QDockWidget>
#include <QToolButton>

#include "app/app_context.h"
#include "engine/geometry/display_scale.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/commands/command_guard.h"
#include "ui/features/gradation/widget_grad_map_list.h"
#include "ui/features/palettegen/widget_palette_generator.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_material.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_palette.h"
#include "ui/panels/widget_reference.h"
#include "ui/panels/widget_reference_main.h"

namespace {

constexpr int colorPickerDockText = 10022; // "Color Picker"
constexpr int gradMapDockText = 1601;      // "Gradient Map"
constexpr int materialDockText = 0;        // "Material"

// The edge docks' titles in the main catalog.
enum class DockTitleText {
    color = 40,        // "Color"
    brushControl = 41, // "Brush Settings"
    brush = 42,        // "Brush"
    navigator = 43,    // "Navigator"
    layer = 44,        // "Layer"
    brushPreview = 45, // "Brush Preview"
    palette = 46,      // "Palette"
    reference = 47,    // "Reference"
    brushSize = 48,    // "Brush Size"
};

// A dock of the left or right edge holding the panel, titled from the main catalog.
template <typename Panel>
QDockWidget* addEdgeDock(MainWindow* window, Panel*& panel, const char* name, DockTitleText title,
                         Qt::DockWidgetArea area)
{
    panel = new Panel(nullptr);
    auto* dock = new QDockWidget;
    dock->setObjectName(QLatin1String(name));
    dock->setWindowTitle(AppContext::instance().uiText(int(title)));
    dock->setWidget(panel);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    window->addDockWidget(area, dock, Qt::Vertical);
    return dock;
}

// An on-demand dock: floating, docking nowhere.
QDockWidget* floatingPanelDock(MainWindow* window, QWidget* panel, const char* name, const QString& title)
{
    auto* dock = new QDockWidget(window);
    dock->setObjectName(QLatin1String(name));
    dock->setWindowTitle(title);
    dock->setWidget(panel);
    dock->setAllowedAreas(Qt::NoDockWidgetArea);
    dock->setFloating(true);
    return dock;
}

// Below the main window's top left corner, a column of the interface's width and three
// quarters of the window's height.
void placeSideDock(MainWindow* window, QDockWidget* dock)
{
    dock->move(window->pos() + QPoint(0, 30));
    dock->resize(int(300 * tolv::uiScale()), int(window->height() * 0.75));
}

} // namespace

void MainWindow::buildDocks()
{
    colorDock = addEdgeDock(this, colorPanel, "DockColor", DockTitleText::color, Qt::LeftDockWidgetArea);
    paletteDock = addEdgeDock(this, palettePanel, "DockPalette", DockTitleText::palette, Qt::LeftDockWidgetArea);
    brushPreviewDock =
        addEdgeDock(this, brushPreviewPanel, "DockBrushPreview", DockTitleText::brushPreview, Qt::LeftDockWidgetArea);
    brushControlDock =
        addEdgeDock(this, brushControlPanel, "DockBrushControl", DockTitleText::brushControl, Qt::LeftDockWidgetArea);
    brushDock = addEdgeDock(this, brushPanel, "DockBrush", DockTitleText::brush, Qt::LeftDockWidgetArea);
    naviDock = addEdgeDock(this, naviPanel, "DockNavi", DockTitleText::navigator, Qt::RightDockWidgetArea);
    layerDock = addEdgeDock(this, layerPanel, "DockLayer", DockTitleText::layer, Qt::RightDockWidgetArea);
    referenceDock =
        addEdgeDock(this, referencePanel, "DockReference", DockTitleText::reference, Qt::RightDockWidgetArea);
    // The reference view remembers its picture in the data folder and its folder in the options.
    referencePanel->view->dataFolder = dataFolder_;
    referencePanel->view->options = settings_.get();
    brushSizeDock =
        addEdgeDock(this, brushSizePanel, "DockBrushSize", DockTitleText::brushSize, Qt::RightDockWidgetArea);

    annotationDock = new QDockWidget(this);
    annotationPanel = new WidgetKesvAnnotationDetail(annotationDock);
    annotationPanel->host = this;
    annotationDock->setObjectName(QStringLiteral("DockAnnotation"));
    annotationDock->setWidget(annotationPanel);
    annotationDock->setAllowedAreas(Qt::NoDockWidgetArea);
    annotationDock->setFloating(true);
    annotationDock->hide();
    connect(annotationPanel, &QWidget::windowTitleChanged, annotationDock, &QWidget::setWindowTitle);

    gradMapListPanel = nullptr;
    gradMapListDock = nullptr;
    materialPanel = nullptr;
    materialDock = nullptr;
    paletteGeneratorPanel = nullptr;
    paletteGeneratorDock = nullptr;
    setDockOptions(dockOptions() | QMainWindow::AllowNestedDocks);
}

void MainWindow::registerPanels()
{
    AppContext& context = AppContext::instance();
    context.mainWindow = this;
    context.naviPanel = naviPanel;
    context.layerPanel = layerPanel;
    context.brushPanel = brushPanel;
    context.brushControlPanel = brushControlPanel;
    context.brushPreviewPanel = brushPreviewPanel;
    context.brushSizePanel = brushSizePanel;
    context.colorPanel = colorPanel;
    context.palettePanel = palettePanel;
    context.centralWidget = central;
    context.referencePanel = referencePanel;
}

void MainWindow::unregisterPanels()
{
    AppContext& context = AppContext::instance();
    if (context.mainWindow != this)
        return;
    context.mainWindow = nullptr;
    context.naviPanel = nullptr;
    context.layerPanel = nullptr;
    context.brushPanel = nullptr;
    context.brushControlPanel = nullptr;
    context.brushPreviewPanel = nullptr;
    context.brushSizePanel = nullptr;
    context.colorPanel = nullptr;
    context.palettePanel = nullptr;
    context.centralWidget = nullptr;
    context.referencePanel = nullptr;
}

void MainWindow::showGradMapListDock(bool visible)
{
    if (!gradMapListDock) {
        gradMapListPanel = new WidgetGradMapList(dataFolder_, nullptr);
        gradMapListDock = floatingPanelDock(this, gradMapListPanel, "DockGradMapList",
                                            AppContext::instance().miscText(gradMapDockText));
        placeSideDock(this, gradMapListDock);
        gradMapListDock->setVisible(visible);
        // The bar takes the list's choice, and its current preset at once.
        connect(gradMapListPanel, qOverload<int>(&WidgetGradMapList::itemSelected), central->gradMap,
                &WidgetGradMap::gradMakerSelected);
        central->gradMap->gradMakerSelected(0);
        return;
    }
    gradMapListDock->setVisible(visible);
}

void MainWindow::showMaterialDock(bool visible)
{
    if (materialDock) {
        materialDock->setVisible(visible);
        return;
    }
    settingsSync_.installFirstMaterialRestore();
    materialPanel = new WidgetMaterial(nullptr);
    materialDock = floatingPanelDock(this, materialPanel, "DockMaterial",
                                     AppContext::instance().comicMaterialText(materialDockText));
    // The cloud bar's material button shows whether the dock does.
    connect(materialDock, &QDockWidget::visibilityChanged, commandBars.material, &QToolButton::setChecked);
    // The settings sync makes the panel without showing it.
    materialDock->setVisible(visible);
    placeSideDock(this, materialDock);
}

void MainWindow::showPaletteGeneratorDock(bool visible)
{
    if (paletteGeneratorDock) {
        paletteGeneratorDock->setVisible(visible);
        return;
    }
    paletteGeneratorPanel = new WidgetPaletteGenerator(WidgetPaletteGenerator::settingsPathIn(dataFolder_), nullptr);
    paletteGeneratorDock = floatingPanelDock(this, paletteGeneratorPanel, "DockPaletteGenerator",
                                             AppContext::instance().messageText(colorPickerDockText));
    paletteGeneratorPanel->loadSettings();
    // A colour chosen in the colour panel or the palette re-bases the generator's current tab.
    if (colorPanel)
        connect(colorPanel, &WidgetColor::colorChanged, paletteGeneratorPanel, &WidgetPaletteGenerator::onColorChanged);
    if (palettePanel && palettePanel->list)
        connect(palettePanel->list, &WidgetPaletteList::activeColorChanged, paletteGeneratorPanel,
                &WidgetPaletteGenerator::onColorChanged);
    paletteGeneratorDock->show();
}

void MainWindow::toggleMaterialDock()
{
    showMaterialDock(!materialDock || materialDock->isHidden());
}

void MainWindow::togglePaletteGeneratorDock()
{
    showPaletteGeneratorDock(!paletteGeneratorDock || paletteGeneratorDock->isHidden());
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
