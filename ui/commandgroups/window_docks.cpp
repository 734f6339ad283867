/*
 * Builds the docks around the main window and runs the commands that show, hide and reset them.
 * The side docks and the annotation detail are made up front, while the material, gradation-map
 * and palette generator docks wait behind null pointers in the shared panels until first asked
 * for. Menu commands pass through the guard, which brings the Window menu's marks up to date, then
 * flip a dock according to its own hidden state. Hiding everything saves the window's layout first
 * and brings it back on the next call. Code that moves docks on the program's behalf brackets it
 * with the closing flag, so the user's choices stay recorded.
 */
#include "ui/commandgroups/window_docks.h"

#include "ui/commandgroups/annotation_commands.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>

#include "app/app_context.h"
#include "app/settings/data_folder.h"
#include "engine/base/wait_cursor.h"
#include "engine/geometry/display_scale.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/toolbar_keyboardless_support.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_grad_map.h"
#include "ui/commandgroups/command_bars.h"
#include "ui/commandgroups/dock_visibility.h"
#include "ui/commandgroups/settings_sync_commands.h"
#include "ui/commandgroups/tool_commands.h"
#include "ui/commandgroups/window_options.h"
#include "ui/commandgroups/window_panels.h"
#include "ui/commands/command_guard.h"
#include "ui/commands/command_window.h"
#include "ui/commands/options_window.h"
#include "ui/features/palettegen/widget_palette_generator.h"
#include "ui/gradation/widget_grad_map_list.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_material.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_palette.h"
#include "ui/reference/widget_reference.h"
#include "ui/reference/widget_reference_main.h"

namespace {

// These three numbers belong to three different catalogs: messageText takes this one, miscText the
// gradient map's and comicMaterialText the material's. They cannot be exchanged, and 0 is an
// ordinary text number here, not a missing one.
constexpr int colorPickerDockText = 10022; // "Color Picker"
constexpr int gradMapDockText = 1601;      // "Gradient Map"
constexpr int materialDockText = 0;        // "Material"

// Window > Initialize's question (main window texts).
constexpr int layoutInitializeQuestion = 62;

// The edge docks' titles in the main catalog.
enum class DockTitleText {
    // addEdgeDock casts the value straight to the catalog number, so the numbers carry the meaning
    // and the order of the entries does not.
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

// The Window menu's dock entries and the object name of the dock each shows.
struct TMenuDockEntry {
    ActionId action;
    const char* dock;
};

// Each name must equal the object name buildDocks gives the dock, because the lookup goes by
// string. A name that matches nothing raises no error: its menu entry stays unchecked and
// Show/Hide passes it over. The table also sets what Show/Hide puts away, so the annotation detail
// and the on-demand docks are not hidden by it.
const TMenuDockEntry menuDockEntries[] = {
    {ActionId::WindowColor, "DockColor"},
    {ActionId::WindowPalette, "DockPalette"},
    {ActionId::WindowBrushPreview, "DockBrushPreview"},
    {ActionId::WindowBrushControl, "DockBrushControl"},
    {ActionId::WindowBrush, "DockBrush"},
    {ActionId::WindowNavigator, "DockNavi"},
    {ActionId::WindowLayer, "DockLayer"},
    {ActionId::WindowReference, "DockReference"},
    {ActionId::WindowBrushSize, "DockBrushSize"},
};

// A dock of the left or right edge holding the panel, titled from the main catalog.
template <typename Panel>
QDockWidget* addEdgeDock(QMainWindow& window, Panel*& panel, const char* name, DockTitleText title,
                         Qt::DockWidgetArea area)
{
    // The panel goes into the caller's pointer by reference, so one call fills both the panel and
    // the dock field. It starts without a parent; setWidget makes the dock its owner, and
    // addDockWidget in turn makes the window the dock's owner.
    panel = new Panel(nullptr);
    auto* dock = new QDockWidget;
    // The object name is also the key by which QMainWindow's saveState and restoreState recognise
    // a dock. Renaming it cuts the dock off from layouts saved earlier.
    dock->setObjectName(QLatin1String(name));
    dock->setWindowTitle(AppContext::instance().uiText(int(title)));
    dock->setWidget(panel);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // The vertical orientation stacks docks of one side below each other, so the order of the
    // calls gives the order on the edge until a saved layout is restored.
    window.addDockWidget(area, dock, Qt::Vertical);
    return dock;
}

// An on-demand dock: floating, docking nowhere.
QDockWidget* floatingPanelDock(QMainWindow& window, QWidget* panel, const char* name, const QString& title)
{
    // The window is the parent from the start, since this dock never goes through addDockWidget.
    // That gives it an owner and keeps it floating above the window. Showing it is left to the
    // caller.
    auto* dock = new QDockWidget(&window);
    dock->setObjectName(QLatin1String(name));
    dock->setWindowTitle(title);
    dock->setWidget(panel);
    dock->setAllowedAreas(Qt::NoDockWidgetArea);
    dock->setFloating(true);
    return dock;
}

// How far below the menu bar a side dock opens.
constexpr int sideDockDrop = 30;

// Below the main window's top left corner, a column of the interface's width and three quarters of the
// window's height. Measured from the frame's corner the drop fell short of a tall title bar and menu
// bar and the dock covered the menus: it is measured from under the menu bar.
void placeSideDock(const QMainWindow& window, QDockWidget* dock)
{
    const QMenuBar* menus = window.menuBar();
    // QRect's bottom is the last row inside the rectangle, hence the 1 added. A menu bar 24 high
    // at the top has its bottom at 23, which gives 24, and the dock opens 54 below the window's
    // inner top edge. A hidden menu bar counts as height 0, leaving only the drop of 30.
    const int menuBottom = menus && menus->isVisible() ? menus->geometry().bottom() + 1 : 0;
    dock->move(window.mapToGlobal(QPoint(0, menuBottom + sideDockDrop)));
    // Only the width follows the interface scale: at a scale of 1.5 it is 450. The height follows
    // the window, so 800 gives 600; fractions are cut off.
    dock->resize(int(300 * tolv::uiScale()), int(window.height() * 0.75));
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. It holds member pointers and no object, which lets all instances share it.
const std::vector<TGroupCommand<WindowDocks>>& WindowDocks::formCommands()
{
    static const std::vector<TGroupCommand<WindowDocks>> commands = {
        {ActionId::WindowShowHide, "onWindowShowHide", &WindowDocks::onWindowShowHide},
        {ActionId::WindowInitialize, "onWindowInitialize", &WindowDocks::onWindowInitialize},
        {ActionId::WindowColor, "onWindowColor", &WindowDocks::onWindowColor},
        {ActionId::WindowPalette, "onWindowPalette", &WindowDocks::onWindowPalette},
        {ActionId::WindowBrushPreview, "onWindowBrushPreview", &WindowDocks::onWindowBrushPreview},
        {ActionId::WindowBrushControl, "onWindowBrushControl", &WindowDocks::onWindowBrushControl},
        {ActionId::WindowBrush, "onWindowBrush", &WindowDocks::onWindowBrush},
        {ActionId::WindowNavigator, "onWindowNavigator", &WindowDocks::onWindowNavigator},
        {ActionId::WindowLayer, "onWindowLayer", &WindowDocks::onWindowLayer},
        {ActionId::WindowReference, "onWindowReference", &WindowDocks::onWindowReference},
        {ActionId::WindowBrushSize, "onWindowBrushSize", &WindowDocks::onWindowBrushSize},
        {ActionId::WindowKeyboardSupport, "onWindowKeyboardSupport", &WindowDocks::onWindowKeyboardSupport},
        {ActionId::WindowStatus, "onWindowStatus", &WindowDocks::onWindowStatus},
        {ActionId::CloudMaterialDialog, "onShowMaterialDialog", &WindowDocks::onShowMaterialDialog},
    };
    return commands;
}

// Must run before any other method that reaches the docks: it fills the panel and dock pointers
// they read and sets the on-demand ones to null.
void WindowDocks::buildDocks()
{
    QMainWindow& window = options_.layoutWindow();
    panels_.colorDock =
        addEdgeDock(window, panels_.colorPanel, "DockColor", DockTitleText::color, Qt::LeftDockWidgetArea);
    panels_.paletteDock =
        addEdgeDock(window, panels_.palettePanel, "DockPalette", DockTitleText::palette, Qt::LeftDockWidgetArea);
    panels_.brushPreviewDock = addEdgeDock(window, panels_.brushPreviewPanel, "DockBrushPreview",
                                           DockTitleText::brushPreview, Qt::LeftDockWidgetArea);
    panels_.brushControlDock = addEdgeDock(window, panels_.brushControlPanel, "DockBrushControl",
                                           DockTitleText::brushControl, Qt::LeftDockWidgetArea);
    panels_.brushDock =
        addEdgeDock(window, panels_.brushPanel, "DockBrush", DockTitleText::brush, Qt::LeftDockWidgetArea);
    panels_.naviDock =
        addEdgeDock(window, panels_.naviPanel, "DockNavi", DockTitleText::navigator, Qt::RightDockWidgetArea);
    panels_.layerDock =
        addEdgeDock(window, panels_.layerPanel, "DockLayer", DockTitleText::layer, Qt::RightDockWidgetArea);
    panels_.referenceDock =
        addEdgeDock(window, panels_.referencePanel, "DockReference", DockTitleText::reference, Qt::RightDockWidgetArea);
    // The reference view remembers its picture in the data folder and its folder in the options.
    panels_.referencePanel->view->dataFolder = window_.canvasHost().dataFolder();
    // The view gets the address of the window's settings, not a copy, so the settings must outlive
    // it.
    panels_.referencePanel->view->options = &window_.settings();
    panels_.brushSizeDock =
        addEdgeDock(window, panels_.brushSizePanel, "DockBrushSize", DockTitleText::brushSize, Qt::RightDockWidgetArea);

    // Made by hand instead of through floatingPanelDock, because this panel takes its dock as
    // parent at construction and has no fixed title.
    panels_.annotationDock = new QDockWidget(&window);
    panels_.annotationPanel = new WidgetKesvAnnotationDetail(panels_.annotationDock);
    panels_.annotationPanel->host = &window_.canvasHost();
    panels_.annotationDock->setObjectName(QStringLiteral("DockAnnotation"));
    panels_.annotationDock->setWidget(panels_.annotationPanel);
    panels_.annotationDock->setAllowedAreas(Qt::NoDockWidgetArea);
    panels_.annotationDock->setFloating(true);
    panels_.annotationDock->hide();
    // The dock's title follows the panel's own, so whatever the panel sets as its window title
    // later appears on the dock's frame.
    QObject::connect(panels_.annotationPanel, &QWidget::windowTitleChanged, panels_.annotationDock,
                     &QWidget::setWindowTitle);

    // Null is the mark for "not made yet" that the show and toggle methods test, so these must be
    // cleared before the first of them runs.
    panels_.gradMapListPanel = nullptr;
    panels_.gradMapListDock = nullptr;
    panels_.materialPanel = nullptr;
    panels_.materialDock = nullptr;
    panels_.paletteGeneratorPanel = nullptr;
    panels_.paletteGeneratorDock = nullptr;
    // Added to the options already set, so the window's other dock options are kept.
    window.setDockOptions(window.dockOptions() | QMainWindow::AllowNestedDocks);
}

// The first call makes, places and wires the dock; later calls only change its visibility, so the
// signal is connected once and a choice in the list reaches the bar once. The canvas area and its
// gradation bar must exist by then.
void WindowDocks::showGradMapListDock(bool visible)
{
    if (!panels_.gradMapListDock) {
        QMainWindow& window = options_.layoutWindow();
        WidgetCentral* central = window_.canvasArea();
        panels_.gradMapListPanel = new WidgetGradMapList(window_.canvasHost().dataFolder(), nullptr);
        panels_.gradMapListDock = floatingPanelDock(window, panels_.gradMapListPanel, "DockGradMapList",
                                                    AppContext::instance().miscText(gradMapDockText));
        placeSideDock(window, panels_.gradMapListDock);
        panels_.gradMapListDock->setVisible(visible);
        // The bar takes the list's choice, and its current preset at once.
        QObject::connect(panels_.gradMapListPanel, qOverload<int>(&WidgetGradMapList::itemSelected), central->gradMap,
                         &WidgetGradMap::gradMakerSelected);
        // The connection carries only choices made from now on, so preset 0 is handed over by a
        // direct call. Without it the bar would wait for the user's first click in the list.
        central->gradMap->gradMakerSelected(0);
        return;
    }
    panels_.gradMapListDock->setVisible(visible);
}

// Making the dock and showing it are separate here: a first call with false still leaves a
// complete, hidden panel behind. The button is connected before the visibility is set, so the very
// first showing already checks it, and closing the dock from its own frame unchecks it again.
void WindowDocks::showMaterialDock(bool visible)
{
    if (panels_.materialDock) {
        panels_.materialDock->setVisible(visible);
        return;
    }
    QMainWindow& window = options_.layoutWindow();
    // Comes before the panel is constructed and, thanks to the early return above, runs only when
    // the dock is being made.
    sync_.installFirstMaterialRestore();
    panels_.materialPanel = new WidgetMaterial(nullptr);
    // The panel gets its services before it is put into a dock or shown, so it is not on screen
    // without them.
    panels_.handServicesTo(*panels_.materialPanel);
    panels_.materialDock = floatingPanelDock(window, panels_.materialPanel, "DockMaterial",
                                             AppContext::instance().comicMaterialText(materialDockText));
    // The cloud bar's material button shows whether the dock does.
    QObject::connect(panels_.materialDock, &QDockWidget::visibilityChanged, commandBars_.material,
                     &QToolButton::setChecked);
    // The settings sync makes the panel without showing it.
    panels_.materialDock->setVisible(visible);
    placeSideDock(window, panels_.materialDock);
}

// The links to the colour panel and the palette are made once, at the first opening. A panel that
// is null at that moment is skipped and not linked later; the generator then works without it.
void WindowDocks::showPaletteGeneratorDock(bool visible)
{
    if (panels_.paletteGeneratorDock) {
        panels_.paletteGeneratorDock->setVisible(visible);
        return;
    }
    panels_.paletteGeneratorPanel =
        new WidgetPaletteGenerator(WidgetPaletteGenerator::settingsPathIn(window_.canvasHost().dataFolder()), nullptr);
    panels_.paletteGeneratorDock =
        floatingPanelDock(options_.layoutWindow(), panels_.paletteGeneratorPanel, "DockPaletteGenerator",
                          AppContext::instance().messageText(colorPickerDockText));
    // Loading comes before the connections, so signals sent out while the settings are read reach
    // neither the colour panel nor the palette.
    panels_.paletteGeneratorPanel->loadSettings();
    // A colour chosen in the colour panel or the palette re-bases the generator's current tab.
    if (panels_.colorPanel)
        QObject::connect(panels_.colorPanel, &WidgetColor::colorChanged, panels_.paletteGeneratorPanel,
                         &WidgetPaletteGenerator::onColorChanged);
    if (panels_.palettePanel && panels_.palettePanel->list)
        QObject::connect(panels_.palettePanel->list, &WidgetPaletteList::activeColorChanged,
                         panels_.paletteGeneratorPanel, &WidgetPaletteGenerator::onColorChanged);
    // A swatch picked there shows in the colour panel; one chosen as an entry joins the palette.
    if (panels_.colorPanel)
        QObject::connect(panels_.paletteGeneratorPanel, &WidgetPaletteGenerator::foregroundPicked, panels_.colorPanel,
                         &WidgetColor::rebuild);
    if (panels_.palettePanel)
        QObject::connect(panels_.paletteGeneratorPanel, &WidgetPaletteGenerator::paletteEntryChosen,
                         panels_.palettePanel, &WidgetPalette::add);
    // The argument is not consulted on this path; it counts only from the second call on.
    panels_.paletteGeneratorDock->show();
}

void WindowDocks::toggleMaterialDock()
{
    // The null test comes first: with no dock yet the request is to show, which makes it, and
    // isHidden is asked only of a dock that exists.
    showMaterialDock(!panels_.materialDock || panels_.materialDock->isHidden());
}

void WindowDocks::togglePaletteGeneratorDock()
{
    showPaletteGeneratorDock(!panels_.paletteGeneratorDock || panels_.paletteGeneratorDock->isHidden());
}

bool WindowDocks::allowed(ActionId action)
{
    // The state handler is passed along as a callback, so the entries' enabled states can follow
    // allPanelsHidden_ even when a shortcut arrives without the menu having been opened.
    return window_.commandAllowed(action, [this] { onWindowMenu(); });
}

// Only reads the docks and writes the actions, so it can run any number of times without changing
// the layout.
void WindowDocks::onWindowMenu()
{
    const QMainWindow& window = options_.layoutWindow();
    const ToolBarKeyboardlessSupport* keyboardBar = window_.canvasHost().surroundings().keyboardlessBar;
    window_.action(ActionId::WindowStatus)->setChecked(!window.statusBar()->isHidden());
    // While all panels are away, one alone does not come back, nor does the layout reset.
    window_.action(ActionId::WindowInitialize)->setEnabled(!allPanelsHidden_);
    QAction* keyboard = window_.action(ActionId::WindowKeyboardSupport);
    keyboard->setEnabled(!allPanelsHidden_);
    // A missing bar counts as not showing.
    keyboard->setChecked(keyboardBar && keyboardBar->isVisible());
    for (const TMenuDockEntry& entry : menuDockEntries) {
        const QDockWidget* dock = window.findChild<QDockWidget*>(QLatin1String(entry.dock));
        QAction* own = window_.action(entry.action);
        own->setEnabled(!allPanelsHidden_);
        // isHidden is about the dock itself. It stays false for a dock that is off screen only
        // because the main window is, so the entry keeps its check mark then.
        own->setChecked(dock && !dock->isHidden());
    }
}

// Works as a pair of calls. The first saves the layout, hides the nine docks and sets
// allPanelsHidden_; the second restores the layout and clears it. A dock the user had already
// hidden is recorded as hidden in the saved layout, so it does not reappear with the others.
void WindowDocks::onWindowShowHide()
{
    if (!allowed(ActionId::WindowShowHide) || isMenuForbidden(window_))
        return;
    QMainWindow& window = options_.layoutWindow();
    const tolv::CWaitCursorScope wait;
    // Hiding everything at once is no choice about single docks: their flags stay as they were.
    setDocksClosing(true);
    if (allPanelsHidden_) {
        // The saved state covers the positions of tool bars as well as docks, so tool bars moved
        // in the meantime also return to where they were.
        window.restoreState(panelsState_);
    } else {
        // Must be taken before the loop below: saved afterwards, the layout would hold nine hidden
        // docks and nothing would come back.
        panelsState_ = window.saveState();
        for (const TMenuDockEntry& entry : menuDockEntries)
            if (QDockWidget* dock = window.findChild<QDockWidget*>(QLatin1String(entry.dock)))
                dock->hide();
    }
    // Has to follow both branches, or the docks' later show and hide events would go on being
    // ignored as the user's choice.
    setDocksClosing(false);
    allPanelsHidden_ = !allPanelsHidden_;
}

void WindowDocks::runDockCommand(ActionId action, QDockWidget* dock)
{
    if (!allowed(action) || !dock)
        return;
    // Read once before the change, so the dock and its entry get the same value. A checkable
    // action flips its own mark when triggered; setting it explicitly makes the mark follow the
    // dock, even if the two had drifted apart.
    const bool show = dock->isHidden();
    dock->setVisible(show);
    window_.action(action)->setChecked(show);
}

// This and the handlers below each pair an action with a dock. The pairing must agree with
// menuDockEntries, or the menu would show the state of one dock and switch another.
void WindowDocks::onWindowColor()
{
    runDockCommand(ActionId::WindowColor, panels_.colorDock);
}

void WindowDocks::onWindowPalette()
{
    runDockCommand(ActionId::WindowPalette, panels_.paletteDock);
}

void WindowDocks::onWindowBrushPreview()
{
    runDockCommand(ActionId::WindowBrushPreview, panels_.brushPreviewDock);
}

void WindowDocks::onWindowBrushControl()
{
    runDockCommand(ActionId::WindowBrushControl, panels_.brushControlDock);
}

void WindowDocks::onWindowBrush()
{
    runDockCommand(ActionId::WindowBrush, panels_.brushDock);
}

void WindowDocks::onWindowNavigator()
{
    runDockCommand(ActionId::WindowNavigator, panels_.naviDock);
}

void WindowDocks::onWindowLayer()
{
    runDockCommand(ActionId::WindowLayer, panels_.layerDock);
}

void WindowDocks::onWindowReference()
{
    runDockCommand(ActionId::WindowReference, panels_.referenceDock);
}

void WindowDocks::onWindowBrushSize()
{
    runDockCommand(ActionId::WindowBrushSize, panels_.brushSizeDock);
}

void WindowDocks::onWindowKeyboardSupport()
{
    ToolBarKeyboardlessSupport* keyboardBar = window_.canvasHost().surroundings().keyboardlessBar;
    const bool show = !keyboardBar->isVisible();
    keyboardBar->setVisible(show);
    window_.action(ActionId::WindowKeyboardSupport)->setChecked(show);
}

void WindowDocks::onWindowStatus()
{
    if (!allowed(ActionId::WindowStatus))
        return;
    QStatusBar* statusBar = options_.layoutWindow().statusBar();
    // Taken from the bar itself and before the change, as with the docks, so a stale check mark
    // cannot turn the command round.
    const bool show = statusBar->isHidden();
    statusBar->setVisible(show);
    window_.action(ActionId::WindowStatus)->setChecked(show);
}

// Opens and never closes: repeating the command leaves the dock showing.
void WindowDocks::onShowMaterialDialog()
{
    if (allowed(ActionId::CloudMaterialDialog))
        showMaterialDock(true);
}

void WindowDocks::onMaterialClicked(bool show)
{
    // Here false is a real request and hides the dock, or makes it hidden if it does not exist
    // yet.
    showMaterialDock(show);
}

void WindowDocks::onWindowInitialize()
{
    if (!allowed(ActionId::WindowInitialize))
        return;
    TCanvasBoxRequest question;
    question.parent = &options_.layoutWindow();
    question.icon = QMessageBox::Question;
    question.text = AppContext::instance().uiText(layoutInitializeQuestion);
    question.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    // Any answer but Ok, closing the box included, leaves the layout and annotation mode
    // untouched.
    if (showCanvasBox(question) != QMessageBox::Ok)
        return;
    // The annotation bar and detail dock are part of the layout being put back, so annotation mode
    // ends first rather than leaving its bar hidden under a mode that still thinks it shows.
    annotations_.FinishAnnotationMode();
    restoreWindowState();
}

void WindowDocks::restoreWindowState()
{
    QMainWindow& window = options_.layoutWindow();
    // Comes before the saved layout is applied, so that layout has the last word on the docks. If
    // the file lacks the two keys, the empty byte arrays are rejected, the geometry and
    // arrangement stay as they are, and the nine docks are still all showing.
    showAllDocks(true);
    {
        const QSettings initial(options_.dataPaths().initializeIniPath, QSettings::IniFormat);
        // Geometry goes first, so the docks are laid out in a window that already has its final
        // size.
        window.restoreGeometry(initial.value(QStringLiteral("main/geometry")).toByteArray());
        window.restoreState(initial.value(QStringLiteral("main/windowState")).toByteArray(), 0);
    }
    // The window state holds docks and tool bars but not the status bar, so that is shown
    // separately.
    window.statusBar()->setVisible(true);
    tools_.setTool(0);
}

// Leaves the closing flag alone, so the docks' own events count as choices unless the caller has
// set it. The annotation detail and the on-demand docks are not touched.
void WindowDocks::showAllDocks(bool visible)
{
    // The order of the docks' own keys: colour, palette, brush preview, brush control, brush, brush
    // size, navigator, layer, reference.
    for (QDockWidget* dock :
         {panels_.colorDock, panels_.paletteDock, panels_.brushPreviewDock, panels_.brushControlDock, panels_.brushDock,
          panels_.brushSizeDock, panels_.naviDock, panels_.layerDock, panels_.referenceDock})
        if (dock)
            dock->setVisible(visible);
}

// A plain flag, not a counter: with nested uses, the first call with false ends the protection for
// all of them.
void WindowDocks::setDocksClosing(bool closing)
{
    for (DockVisibility* state : windowOptions_.dockStates())
        if (state)
            state->closing = closing;
}

void WindowDocks::applyInitialDockState()
{
    // Cleared before the loop, so the hides below already count as choices. They only repeat what
    // hidden has recorded, so no dock's record is turned round.
    setDocksClosing(false);
    for (DockVisibility* state : windowOptions_.dockStates())
        if (state && state->hidden)
            state->dock->hide();
}
