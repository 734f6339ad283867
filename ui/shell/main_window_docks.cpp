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
    panels_.colorDock =
        addEdgeDock(this, panels_.colorPanel, "DockColor", DockTitleText::color, Qt::LeftDockWidgetArea);
    panels_.paletteDock =
        addEdgeDock(this, panels_.palettePanel, "DockPalette", DockTitleText::palette, Qt::LeftDockWidgetArea);
    panels_.brushPreviewDock = addEdgeDock(this, panels_.brushPreviewPanel, "DockBrushPreview",
                                           DockTitleText::brushPreview, Qt::LeftDockWidgetArea);
    panels_.brushControlDock = addEdgeDock(this, panels_.brushControlPanel, "DockBrushControl",
                                           DockTitleText::brushControl, Qt::LeftDockWidgetArea);
    panels_.brushDock =
        addEdgeDock(this, panels_.brushPanel, "DockBrush", DockTitleText::brush, Qt::LeftDockWidgetArea);
    panels_.naviDock =
        addEdgeDock(this, panels_.naviPanel, "DockNavi", DockTitleText::navigator, Qt::RightDockWidgetArea);
    panels_.layerDock =
        addEdgeDock(this, panels_.layerPanel, "DockLayer", DockTitleText::layer, Qt::RightDockWidgetArea);
    panels_.referenceDock =
        addEdgeDock(this, panels_.referencePanel, "DockReference", DockTitleText::reference, Qt::RightDockWidgetArea);
    // The reference view remembers its picture in the data folder and its folder in the options.
    panels_.referencePanel->view->dataFolder = dataFolder_;
    panels_.referencePanel->view->options = settings_.get();
    panels_.brushSizeDock =
        addEdgeDock(this, panels_.brushSizePanel, "DockBrushSize", DockTitleText::brushSize, Qt::RightDockWidgetArea);

    panels_.annotationDock = new QDockWidget(this);
    panels_.annotationPanel = new WidgetKesvAnnotationDetail(panels_.annotationDock);
    panels_.annotationPanel->host = this;
    panels_.annotationDock->setObjectName(QStringLiteral("DockAnnotation"));
    panels_.annotationDock->setWidget(panels_.annotationPanel);
    panels_.annotationDock->setAllowedAreas(Qt::NoDockWidgetArea);
    panels_.annotationDock->setFloating(true);
    panels_.annotationDock->hide();
    connect(panels_.annotationPanel, &QWidget::windowTitleChanged, panels_.annotationDock, &QWidget::setWindowTitle);

    panels_.gradMapListPanel = nullptr;
    panels_.gradMapListDock = nullptr;
    panels_.materialPanel = nullptr;
    panels_.materialDock = nullptr;
    panels_.paletteGeneratorPanel = nullptr;
    panels_.paletteGeneratorDock = nullptr;
    setDockOptions(dockOptions() | QMainWindow::AllowNestedDocks);
}

void MainWindow::showGradMapListDock(bool visible)
{
    if (!panels_.gradMapListDock) {
        panels_.gradMapListPanel = new WidgetGradMapList(dataFolder_, nullptr);
        panels_.gradMapListDock = floatingPanelDock(this, panels_.gradMapListPanel, "DockGradMapList",
                                                    AppContext::instance().miscText(gradMapDockText));
        placeSideDock(this, panels_.gradMapListDock);
        panels_.gradMapListDock->setVisible(visible);
        // The bar takes the list's choice, and its current preset at once.
        connect(panels_.gradMapListPanel, qOverload<int>(&WidgetGradMapList::itemSelected), central->gradMap,
                &WidgetGradMap::gradMakerSelected);
        central->gradMap->gradMakerSelected(0);
        return;
    }
    panels_.gradMapListDock->setVisible(visible);
}

void MainWindow::showMaterialDock(bool visible)
{
    if (panels_.materialDock) {
        panels_.materialDock->setVisible(visible);
        return;
    }
    settingsSync_.installFirstMaterialRestore();
    panels_.materialPanel = new WidgetMaterial(nullptr);
    panels_.materialDock = floatingPanelDock(this, panels_.materialPanel, "DockMaterial",
                                             AppContext::instance().comicMaterialText(materialDockText));
    // The cloud bar's material button shows whether the dock does.
    connect(panels_.materialDock, &QDockWidget::visibilityChanged, commandBars.material, &QToolButton::setChecked);
    // The settings sync makes the panel without showing it.
    panels_.materialDock->setVisible(visible);
    placeSideDock(this, panels_.materialDock);
}

void MainWindow::showPaletteGeneratorDock(bool visible)
{
    if (panels_.paletteGeneratorDock) {
        panels_.paletteGeneratorDock->setVisible(visible);
        return;
    }
    panels_.paletteGeneratorPanel =
        new WidgetPaletteGenerator(WidgetPaletteGenerator::settingsPathIn(dataFolder_), nullptr);
    panels_.paletteGeneratorDock = floatingPanelDock(this, panels_.paletteGeneratorPanel, "DockPaletteGenerator",
                                                     AppContext::instance().messageText(colorPickerDockText));
    panels_.paletteGeneratorPanel->loadSettings();
    // A colour chosen in the colour panel or the palette re-bases the generator's current tab.
    if (panels_.colorPanel)
        connect(panels_.colorPanel, &WidgetColor::colorChanged, panels_.paletteGeneratorPanel,
                &WidgetPaletteGenerator::onColorChanged);
    if (panels_.palettePanel && panels_.palettePanel->list)
        connect(panels_.palettePanel->list, &WidgetPaletteList::activeColorChanged, panels_.paletteGeneratorPanel,
                &WidgetPaletteGenerator::onColorChanged);
    panels_.paletteGeneratorDock->show();
}

void MainWindow::toggleMaterialDock()
{
    showMaterialDock(!panels_.materialDock || panels_.materialDock->isHidden());
}

void MainWindow::togglePaletteGeneratorDock()
{
    showPaletteGeneratorDock(!panels_.paletteGeneratorDock || panels_.paletteGeneratorDock->isHidden());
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
