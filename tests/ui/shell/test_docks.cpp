#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QTimerEvent>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "app/app_context.h"
#include "app/theme_model.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/redud_state.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "tests/ui/shell/main_window_parts.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvas/widget_transform.h"
#include "ui/canvas/widget_transform_mesh.h"
#include "ui/commandgroups/colour_commands.h"
#include "ui/commandgroups/window_docks.h"
#include "ui/commandgroups/window_options.h"
#include "ui/commandgroups/window_ticks.h"
#include "ui/common/clickable_label.h"
#include "ui/common/widget_combo_slider.h"
#include "ui/features/palettegen/widget_palette_generator.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_color_info.h"
#include "ui/panels/widget_kesv_annotation_detail.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_list.h"
#include "ui/panels/widget_material.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_palette.h"
#include "ui/reference/widget_reference.h"
#include "ui/shell/main_window.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"

namespace {

// The colour information's swatches, values, code and buttons lie inside it and apart.
void expectColourInformationApart(MainWindow& window)
{
    const WidgetColorInfo2& info = *panelOf<WidgetColor>(window, "DockColor")->colorInfo;
    ASSERT_TRUE(info.isVisible());
    std::vector<QWidget*> parts;
    for (QWidget* part : info.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (part->isVisible())
            parts.push_back(part);
    ASSERT_EQ(parts.size(), 5u);
    for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(info.rect().contains(parts[i]->geometry())) << parts[i]->objectName().toStdString();
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                << parts[i]->objectName().toStdString() << " over " << parts[j]->objectName().toStdString();
    }
}

// The size of the light mark a button shows on the theme's dark ground: the box around its light pixels.
QSize lightMarkOf(QWidget& button)
{
    const QImage look = button.grab().toImage();
    QRect mark;
    for (int y = 0; y < look.height(); ++y)
        for (int x = 0; x < look.width(); ++x)
            if (qGray(look.pixel(x, y)) > 128)
                mark |= QRect(x, y, 1, 1);
    return mark.size();
}

// Whether the widget lies in what a scroll area of the dock scrolls, or is one of its scroll bars' own
// parts, which show as much as the area's height leaves them.
bool scrolledInView(const QWidget& part, const QDockWidget& dock)
{
    for (const QWidget* up = part.parentWidget(); up && up != &dock; up = up->parentWidget())
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(up->parentWidget()))
            if (up == area->viewport())
                return true;
    return false;
}

} // namespace

// A main window over an empty data folder; closing its canvases answers No.
class DocksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(MainWindow::dataFolderUnder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)))
            .removeRecursively();
        setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::No; });
        window = std::make_unique<MainWindow>();
    }
    void TearDown() override
    {
        window.reset();
        setCanvasBox({});
        // The tests after one under the theme run without it, as all others do.
        if (!application.styleSheet().isEmpty())
            application.setStyleSheet(QString());
    }

    // The program's theme in place, and the window made again under it, as at start-up.
    void useTheme()
    {
        kbp_model::ThemeModel theme;
        theme.loadStylesheet();
        application.setStyleSheet(theme.stylesheet());
        window = std::make_unique<MainWindow>();
    }

    void tick(int id)
    {
        QTimerEvent event(id);
        QCoreApplication::sendEvent(window.get(), &event);
    }
    // Shows the window and runs the start-up tick: one "Untitled" canvas.
    WidgetChild* start()
    {
        window->show();
        tick(window->groups().ticks.timerId(WindowTick::startup));
        return window->currentChild();
    }

    QApplication& application = uiTestApplication();
    std::unique_ptr<MainWindow> window;
};

TEST_F(DocksTest, NineEdgeDocksInOrderWithTheirNamesTitlesAndAreas)
{
    struct Expected {
        const char* name;
        const char* title;
        Qt::DockWidgetArea area;
    };
    const Expected expected[] = {
        {"DockColor", "Color", Qt::LeftDockWidgetArea},
        {"DockPalette", "Palette", Qt::LeftDockWidgetArea},
        {"DockBrushPreview", "Brush Preview", Qt::LeftDockWidgetArea},
        {"DockBrushControl", "Brush Settings", Qt::LeftDockWidgetArea},
        {"DockBrush", "Brush", Qt::LeftDockWidgetArea},
        {"DockNavi", "Navigator", Qt::RightDockWidgetArea},
        {"DockLayer", "Layer", Qt::RightDockWidgetArea},
        {"DockReference", "Reference", Qt::RightDockWidgetArea},
        {"DockBrushSize", "Brush Size", Qt::RightDockWidgetArea},
    };
    const QList<QDockWidget*> docks = window->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly);
    int edgeIndex = 0;
    for (QDockWidget* dock : docks) {
        if (dock->objectName() == QLatin1String("DockAnnotation"))
            continue;
        ASSERT_LT(edgeIndex, 9);
        const Expected& e = expected[edgeIndex++];
        EXPECT_EQ(dock->objectName(), QLatin1String(e.name));
        // The brush dock names the active brush after its title.
        const QString title = QLatin1String(e.title);
        if (dock->objectName() == QLatin1String("DockBrush"))
            EXPECT_TRUE(dock->windowTitle().startsWith(title + QStringLiteral(": ")))
                << dock->windowTitle().toStdString();
        else
            EXPECT_EQ(dock->windowTitle(), title) << e.name;
        EXPECT_EQ(window->dockWidgetArea(dock), e.area) << e.name;
        EXPECT_EQ(dock->allowedAreas(), Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea) << e.name;
        EXPECT_FALSE(dock->isFloating()) << e.name;
    }
    EXPECT_EQ(edgeIndex, 9);
    EXPECT_TRUE(window->dockOptions() & QMainWindow::AllowNestedDocks);
    EXPECT_TRUE(window->dockOptions() & QMainWindow::AllowTabbedDocks);
    // Each area stacks its docks top to bottom in table order.
    EXPECT_EQ(dockOf(*window, "DockColor")->widget(), panelOf<WidgetColor>(*window, "DockColor"));
    EXPECT_EQ(dockOf(*window, "DockLayer")->widget(), panelOf<WidgetLayer>(*window, "DockLayer"));
    window->show();
    EXPECT_LT(dockOf(*window, "DockColor")->y(), dockOf(*window, "DockBrushPreview")->y());
    EXPECT_LT(dockOf(*window, "DockNavi")->y(), dockOf(*window, "DockLayer")->y());
}

// Window > Initialize gives the narrowest window the program makes, 800 pixels wide, with every dock
// shown. Under the program's theme every menu can still be reached by the mouse: on the menu bar, or
// behind the bar's button for those it has no room for, whose mark shows on the bar; and the colour
// information's swatches, values, code and buttons stand apart.
TEST_F(DocksTest, AtTheInitialWidthEveryMenuIsReachableAndTheColourInformationStandsApart)
{
    useTheme();
    start();
    window->groups().docks.restoreWindowState();
    window->resize(800, 690);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->width(), 800);

    QMenuBar& bar = *window->menuBar();
    auto* more = bar.findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(more, nullptr);
    std::vector<QString> titles;
    std::vector<QString> reachable;
    for (QAction* menu : bar.actions()) {
        if (!menu->isVisible())
            continue;
        titles.push_back(menu->text());
        const QRect place = bar.actionGeometry(menu);
        if (bar.rect().contains(place) && !(more->isVisible() && place.intersects(more->geometry())))
            reachable.push_back(menu->text());
    }
    ASSERT_EQ(titles.size(), 12u);
    if (more->isVisible()) {
        ASSERT_NE(more->menu(), nullptr);
        for (const QAction* menu : more->menu()->actions())
            reachable.push_back(menu->text());
        EXPECT_TRUE(bar.rect().contains(more->geometry()));
        // Its mark stands out from the bar: light strokes of some size, not Qt's dark arrow squeezed to
        // nothing by the theme's tool-button padding.
        const QImage look = more->grab().toImage();
        QRect mark;
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x)
                if (qGray(look.pixel(x, y)) > 128)
                    mark |= QRect(x, y, 1, 1);
        EXPECT_GE(mark.width(), 5) << "the button's mark";
        EXPECT_GE(mark.height(), 5) << "the button's mark";
    }
    std::sort(titles.begin(), titles.end());
    std::sort(reachable.begin(), reachable.end());
    EXPECT_EQ(reachable, titles);

    expectColourInformationApart(*window);
}

// Window > Initialize with every dock shown, under the program's theme: each tool bar that has no room for
// all its tools shows the button for the rest with a light mark of some size (not Qt's dark arrow squeezed
// to nothing by the theme's tool-button padding), and every tool is on its bar or behind that button. On
// the window's edge the button spreads the bar out to show the rest, and a tool picked there is taken;
// in a panel it lists them in its menu.
TEST_F(DocksTest, AtTheInitialSizeEveryToolIsOnItsBarOrBehindItsMarkedButton)
{
    useTheme();
    start();
    window->groups().docks.restoreWindowState();
    window->resize(800, 687);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->width(), 800);
    // The spread bar takes its place at once: an animation would step it on the real-time clock.
    window->setAnimated(false);

    const auto onItsBar = [](QToolBar& bar, QAction* tool) {
        const QWidget* button = bar.widgetForAction(tool);
        return button && button->isVisible() && bar.rect().contains(button->geometry());
    };
    int barsShort = 0;
    for (QToolBar* bar : window->findChildren<QToolBar*>()) {
        if (!bar->isVisible())
            continue;
        SCOPED_TRACE((bar->objectName() + u' ' + bar->parentWidget()->objectName()).toStdString());
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(more, nullptr);
        std::vector<QAction*> rest;
        for (QAction* tool : bar->actions())
            if (tool->isVisible() && !tool->isSeparator() && !onItsBar(*bar, tool))
                rest.push_back(tool);
        if (rest.empty())
            continue;
        ++barsShort;
        ASSERT_TRUE(more->isVisible());
        EXPECT_TRUE(bar->rect().contains(more->geometry()));
        const QSize mark = lightMarkOf(*more);
        EXPECT_GE(mark.width(), 5) << "the button's mark";
        EXPECT_GE(mark.height(), 5) << "the button's mark";
        if (const QMenu* menu = more->menu()) {
            for (QAction* tool : rest)
                EXPECT_TRUE(menu->actions().contains(tool)) << tool->toolTip().toStdString();
            continue;
        }
        QTest::mouseClick(more, Qt::LeftButton);
        QCoreApplication::processEvents();
        for (QAction* tool : rest)
            ASSERT_TRUE(onItsBar(*bar, tool)) << tool->toolTip().toStdString();
        QAction* picked = rest.back();
        QTest::mouseClick(bar->widgetForAction(picked), Qt::LeftButton);
        QCoreApplication::processEvents();
        if (picked->isCheckable())
            EXPECT_TRUE(picked->isChecked()) << picked->toolTip().toStdString();
    }
    // At this size the tool bar on the left has no room for its last tools, nor some panels' bars for theirs.
    EXPECT_GT(barsShort, 0);
}

// Under the program's theme the tool bar moved from the left edge to the top and back marks its button for
// the tools it has no room for as a bar of its new orientation does: chevrons on along a horizontal bar,
// down a vertical one, never the style's own dark arrow a turn would give it.
TEST_F(DocksTest, AToolBarMovedBetweenEdgesMarksItsButtonForTheRestAsItsNewOrientationDoes)
{
    useTheme();
    start();
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("ToolBar"));
    ASSERT_NE(bar, nullptr);
    auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(more, nullptr);
    const auto marked = [more](const char* image) {
        const QSize size(10, 10);
        const QImage expected = QIcon(QStringLiteral(":/stylesheet/images/") + QLatin1String(image))
                                    .pixmap(size)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        return !expected.isNull()
            && more->icon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected;
    };
    EXPECT_TRUE(marked("more_tools.png"));
    window->addToolBar(Qt::TopToolBarArea, bar);
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_TRUE(marked("more_menus.png"));
    window->addToolBar(Qt::LeftToolBarArea, bar);
    QCoreApplication::processEvents();
    ASSERT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_TRUE(marked("more_tools.png"));
}

// Window > Initialize with every dock shown, under the program's theme, while the active brush has option
// rows: the window with its frame fits the work area of a screen 768 pixels high under a panel, and each
// dock at its minimum shows all it holds within its own rect, nothing squeezed below the least it needs
// (what its scrolled areas hold scrolls to view).
TEST_F(DocksTest, AtTheInitialSizeTheWindowFitsASmallScreenAndEveryDockShowsItsContentWhole)
{
    useTheme();
    start();
    WidgetBrushControl& control = *panelOf<WidgetBrushControl>(*window, "DockBrushControl");
    control.panelActiveBrush()->setKind(tolv::kBrushWaterColor);
    control.updateControl();
    window->groups().docks.restoreWindowState();
    window->resize(800, 600);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->width(), 800);
    // 768 less a panel and the window's title bar.
    EXPECT_LE(window->height(), 690);

    for (const char* name : {"DockColor", "DockPalette", "DockBrushPreview", "DockBrushControl", "DockBrush",
                             "DockNavi", "DockLayer", "DockReference", "DockBrushSize"}) {
        SCOPED_TRACE(name);
        QDockWidget& dock = *dockOf(*window, name);
        ASSERT_TRUE(dock.isVisible());
        for (QWidget* part : dock.widget()->findChildren<QWidget*>()) {
            if (!part->isVisibleTo(&dock) || scrolledInView(*part, dock))
                continue;
            const std::string what = part->metaObject()->className();
            const QRect place(part->mapTo(&dock, QPoint(0, 0)), part->size());
            EXPECT_TRUE(dock.rect().contains(place)) << what;
            // A scroll bar beside a panel's options may be shorter than its arrows and handle at the least:
            // the options scroll with the wheel too, and the brush list's is checked below.
            if (qobject_cast<QScrollBar*>(part) || part->findChild<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
                continue;
            const int least = part->minimumHeight() > 0 ? part->minimumHeight() : part->minimumSizeHint().height();
            EXPECT_GE(part->height(), least) << what;
        }
    }
    // Each option's slider can be scrolled wholly into view under the size and opacity rows; the brush list
    // keeps room for its scroll bar's arrows and handle.
    ASSERT_TRUE(control.scrollArea->isVisible());
    const QWidget& viewport = *control.scrollArea->viewport();
    for (size_t row = 0; row < 2; ++row) {
        QSlider& slider = *control.optionSliders[row];
        ASSERT_TRUE(slider.isVisible()) << row;
        control.scrollArea->ensureWidgetVisible(&slider, 0, 0);
        EXPECT_TRUE(viewport.rect().contains(QRect(slider.mapTo(&viewport, QPoint(0, 0)), slider.size()))) << row;
    }
    const QScrollBar& brushes = *panelOf<WidgetBrush>(*window, "DockBrush")->list->scrollBar;
    EXPECT_GE(brushes.height(), brushes.sizeHint().height());
    expectColourInformationApart(*window);
}

TEST_F(DocksTest, AnnotationDockFloatsHiddenAndTakesThePanelsTitle)
{
    QDockWidget* dock = dockOf(*window, "DockAnnotation");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->objectName(), QStringLiteral("DockAnnotation"));
    EXPECT_EQ(dock->allowedAreas(), Qt::NoDockWidgetArea);
    EXPECT_TRUE(dock->isFloating());
    window->show();
    EXPECT_TRUE(dock->isHidden());
    panelOf<WidgetKesvAnnotationDetail>(*window, "DockAnnotation")->setWindowTitle(QStringLiteral("Comment 3"));
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Comment 3"));
}

// Code that reaches a panel through the application context reaches the one the user sees in its
// dock, and nothing once the window is gone.
TEST_F(DocksTest, PanelsAreReachedThroughTheApplicationContext)
{
    const AppContext& context = AppContext::instance();
    const std::pair<QWidget*, QDockWidget*> panels[] = {
        {context.colorPanel, dockOf(*window, "DockColor")},
        {context.palettePanel, dockOf(*window, "DockPalette")},
        {context.brushPreviewPanel, dockOf(*window, "DockBrushPreview")},
        {context.brushControlPanel, dockOf(*window, "DockBrushControl")},
        {context.brushPanel, dockOf(*window, "DockBrush")},
        {context.naviPanel, dockOf(*window, "DockNavi")},
        {context.layerPanel, dockOf(*window, "DockLayer")},
        {context.referencePanel, dockOf(*window, "DockReference")},
        {context.brushSizePanel, dockOf(*window, "DockBrushSize")},
    };
    for (const auto& [panel, dock] : panels) {
        ASSERT_NE(panel, nullptr) << dock->objectName().toStdString();
        EXPECT_EQ(panel, dock->widget()) << dock->objectName().toStdString();
    }
    EXPECT_EQ(context.centralWidget, window->centralWidget());
    window.reset();
    EXPECT_EQ(context.mainWindow, nullptr);
    EXPECT_EQ(context.layerPanel, nullptr);
}

TEST_F(DocksTest, OnDemandDocksAreMadeAtFirstOpeningThenShownAndHidden)
{
    EXPECT_EQ(dockOf(*window, "DockMaterial"), nullptr);
    EXPECT_EQ(dockOf(*window, "DockGradMapList"), nullptr);
    EXPECT_EQ(dockOf(*window, "DockPaletteGenerator"), nullptr);
    window->show();
    // A tall menu bar (large fonts, a wrapped bar): the dock still opens below it.
    window->menuBar()->setFixedHeight(60);
    window->groups().docks.toggleMaterialDock();
    ASSERT_NE(dockOf(*window, "DockMaterial"), nullptr);
    EXPECT_GT(dockOf(*window, "DockMaterial")->frameGeometry().top(),
              window->menuBar()->mapToGlobal(QPoint(0, window->menuBar()->height())).y());
    EXPECT_EQ(dockOf(*window, "DockMaterial")->objectName(), QStringLiteral("DockMaterial"));
    EXPECT_EQ(dockOf(*window, "DockMaterial")->windowTitle(), QStringLiteral("Material"));
    EXPECT_EQ(dockOf(*window, "DockMaterial")->allowedAreas(), Qt::NoDockWidgetArea);
    EXPECT_TRUE(dockOf(*window, "DockMaterial")->isFloating());
    EXPECT_FALSE(dockOf(*window, "DockMaterial")->isHidden());
    QDockWidget* first = dockOf(*window, "DockMaterial");
    window->groups().docks.toggleMaterialDock();
    EXPECT_TRUE(dockOf(*window, "DockMaterial")->isHidden());
    EXPECT_EQ(dockOf(*window, "DockMaterial"), first);

    // The material dock shows at creation whatever is asked; the gradient map list follows it.
    window->groups().docks.showPaletteGeneratorDock(false);
    QDockWidget* generator = dockOf(*window, "DockPaletteGenerator");
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->windowTitle(), QStringLiteral("Color Picker"));
    EXPECT_FALSE(generator->isHidden());
    window->groups().docks.togglePaletteGeneratorDock();
    EXPECT_TRUE(generator->isHidden());
    window->showGradMapListDock(false);
    ASSERT_NE(dockOf(*window, "DockGradMapList"), nullptr);
    EXPECT_EQ(dockOf(*window, "DockGradMapList")->objectName(), QStringLiteral("DockGradMapList"));
    EXPECT_EQ(dockOf(*window, "DockGradMapList")->windowTitle(), QStringLiteral("Gradient Map"));
    EXPECT_TRUE(dockOf(*window, "DockGradMapList")->isHidden());
    EXPECT_EQ(dockOf(*window, "DockGradMapList")->height(), int(window->height() * 0.75));
}

TEST_F(DocksTest, TicksReachThePanelsWithAndWithoutACanvas)
{
    // Without a canvas: the 200 and 100 ms ticks and every refresh flag.
    window->show();
    tick(window->groups().ticks.timerId(WindowTick::sync));
    tick(window->groups().ticks.timerId(WindowTick::selection));
    window->groups().refreshDispatcher.refreshViews(tolv::RefreshFlags(0xffffffff));
    WidgetLayerList& layers = *panelOf<WidgetLayer>(*window, "DockLayer")->list;
    EXPECT_EQ(layers.rowCount(), 0);

    // With one: the layer list and the navigator show it as it opens, before any tick.
    WidgetChild* child = start();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(layers.rowCount(), 1);
    EXPECT_FALSE(panelOf<WidgetNavi>(*window, "DockNavi")->view->pageRect().isEmpty());
    // The 200 ms tick's own part: the brush preview takes the document's resolution once the active
    // layer has rested more than half a second, not before.
    const tolv::CMangaLayer& layer = *canvasEngine(*child).document->getActiveLayer();
    WidgetBrushPreview& preview = *panelOf<WidgetBrushPreview>(*window, "DockBrushPreview");
    preview.previewResolution = 0;
    static int64_t now = 0;
    now = layer.getModifiedTime() + 500;
    window->hooks().clock = [] { return now; };
    tick(window->groups().ticks.timerId(WindowTick::sync));
    EXPECT_EQ(preview.previewResolution, 0u);
    now += 1;
    tick(window->groups().ticks.timerId(WindowTick::sync));
    EXPECT_EQ(preview.previewResolution, uint32_t(child->document().getDpi()));
    // The palette reaches the colour panel once the start-up tick has joined them.
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    const uint32_t before = state->getForeColor();
    WidgetPaletteList* palette = panelOf<WidgetPalette>(*window, "DockPalette")->list;
    palette->addColor(0xff336699);
    palette->select(0);
    EXPECT_EQ(panelOf<WidgetColor>(*window, "DockColor")->colorInfo->labelForeColorHex->text(),
              QStringLiteral("#336699"));
    state->setForeColor(before);
}

namespace {

int64_t docksClockNow = 0;
int64_t docksClock()
{
    return docksClockNow;
}

} // namespace

TEST_F(DocksTest, TheHundredMillisecondTickAppliesAPendingBrushOption)
{
    // Behind the real clock, so that nothing stamped while it stands in is taken for the future.
    docksClockNow = tolv::elapsedMsec() - 1000;
    tolv::setMsecClock(docksClock);
    window->show();
    WidgetBrushControl& control = *panelOf<WidgetBrushControl>(*window, "DockBrushControl");
    tolv::TBrushInfo& brush = *control.panelActiveBrush();
    const tolv::TBrushInfo saved = brush;
    brush.setKind(tolv::kBrushWaterColor);
    control.updateControl();
    control.optionSliders[0]->setValue(30);
    ASSERT_TRUE(control.isOptionPending());
    tick(window->groups().ticks.timerId(WindowTick::selection));
    EXPECT_TRUE(control.isOptionPending());
    EXPECT_EQ(brush.params.value[0], 70);
    docksClockNow += 500;
    tick(window->groups().ticks.timerId(WindowTick::selection));
    EXPECT_FALSE(control.isOptionPending());
    EXPECT_EQ(brush.params.value[0], 30);
    brush = saved;
    tolv::setMsecClock(nullptr);
}

TEST_F(DocksTest, FreeTransformShowsItsBarWithItsInterpolationAndDropsWhenUnchanged)
{
    WidgetChild* child = start();
    ASSERT_NE(child, nullptr);
    // Something to transform.
    tolv::CMangaLayer& layer = *canvasEngine(*child).document->getActiveLayer();
    layer.image32.fillRect(40, 30, 20, 20, 0xff203040);
    layer.rebuildPyramid();
    window->canvasHost().storeTransformChoice(TransformChoice::filter, 1);
    window->canvasHost().storeTransformChoice(TransformChoice::anchor, 1);
    ASSERT_TRUE(window->beginTransformCommand(0));
    WidgetTransform* bar = window->canvasArea()->transformBar;
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(bar->filterBox->isEnabled());
    EXPECT_EQ(bar->interpolation(), 1);
    EXPECT_EQ(bar->anchorBox->currentIndex(), 1);
    tolv::CMangaTransform& transform = canvasEngine(*child).view->floatingTransform;
    EXPECT_TRUE(transform.isActive());
    EXPECT_FALSE(transform.isCentreScaling());
    EXPECT_EQ(child->transform().transformInterpolation(), 1);
    // The engine's notice of a Ctrl grab that switched to four corners checks the free box.
    EXPECT_FALSE(bar->freeBox->isChecked());
    transform.mode = tolv::CMangaTransform::modeFree;
    canvasEngine(*child).event->noteTransformStateChanged();
    EXPECT_TRUE(bar->freeBox->isChecked());
    bar->freeBox->setChecked(false);
    transform.mode = tolv::CMangaTransform::modeNormal;
    // Unchanged: the second command drops it and the bars go.
    ASSERT_TRUE(window->beginTransformCommand(0));
    EXPECT_FALSE(transform.isActive());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(child->transform().transformInterpolation(), 0);
}

TEST_F(DocksTest, MeshTransformTakesItsDivisionsUntilTheFirstRelease)
{
    WidgetChild* child = start();
    ASSERT_NE(child, nullptr);
    WidgetTransformMesh* bar = window->canvasArea()->meshBar;
    bar->columnBox->setCurrentIndex(0);
    bar->rowBox->setCurrentIndex(1);
    ASSERT_TRUE(window->startTransform(1));
    tolv::CMangaTransform& transform = canvasEngine(*child).view->floatingTransform;
    EXPECT_TRUE(transform.isMeshMode());
    EXPECT_EQ(transform.meshColumns, 2);
    EXPECT_EQ(transform.meshRows, 3);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->interpolation(), window->groups().options.transformChoice(TransformChoice::meshFilter));
    bar->columnBox->setCurrentIndex(2);
    EXPECT_EQ(transform.meshColumns, 4);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), child->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(child, &release);
    EXPECT_FALSE(bar->columnBox->isEnabled());
    EXPECT_FALSE(bar->rowBox->isEnabled());
    // Another canvas becoming current drops the transform and hides the bars.
    window->groups().ticks.forgetSyncedCanvas();
    tick(window->groups().ticks.timerId(WindowTick::sync));
    EXPECT_FALSE(transform.isActive());
    EXPECT_FALSE(window->canvasArea()->hasFloatingBar());
}

// Without a canvas the Select menu's transform commands start nothing: no bar appears.
TEST_F(DocksTest, TransformCommandsNeedACanvas)
{
    window->show();
    for (const char* name : {"action_SelectTransform", "action_SelectMesh"}) {
        QAction* action = window->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
        EXPECT_FALSE(window->canvasArea()->hasFloatingBar()) << name;
        EXPECT_TRUE(window->canvasArea()->transformBar->isHidden()) << name;
        EXPECT_TRUE(window->canvasArea()->meshBar->isHidden()) << name;
    }
}

TEST_F(DocksTest, WindowMenuShowsAndHidesEachDock)
{
    window->show();
    // The palette and the reference view start hidden; the command shows a hidden dock and hides a shown one.
    struct TDockEntry {
        const char* action;
        const char* dock;
        bool shownAtStart;
    };
    const TDockEntry entries[] = {
        {"action_WindowColor", "DockColor", true},
        {"action_WindowPalette", "DockPalette", false},
        {"action_WindowBrushPreview", "DockBrushPreview", true},
        {"action_WindowBrushControl", "DockBrushControl", true},
        {"action_WindowBrush", "DockBrush", true},
        {"action_WindowNavigator", "DockNavi", true},
        {"action_WindowLayer", "DockLayer", true},
        {"action_WindowReference", "DockReference", false},
        {"action_WindowBrushSize", "DockBrushSize", true},
    };
    for (const TDockEntry& e : entries) {
        QAction* action = window->ui->action(QLatin1String(e.action));
        QDockWidget* dock = dockOf(*window, e.dock);
        ASSERT_NE(dock, nullptr) << e.dock;
        window->onWindowMenu();
        EXPECT_EQ(action->isChecked(), e.shownAtStart) << e.action;
        EXPECT_EQ(dock->isHidden(), !e.shownAtStart) << e.action;
        action->trigger();
        EXPECT_EQ(dock->isHidden(), e.shownAtStart) << e.action;
        window->onWindowMenu();
        EXPECT_EQ(action->isChecked(), !e.shownAtStart) << e.action;
        action->trigger();
        EXPECT_EQ(dock->isHidden(), !e.shownAtStart) << e.action;
    }
}

TEST_F(DocksTest, SelectMenuTransformEntriesStartAndEndTheTransform)
{
    WidgetChild* child = start();
    ASSERT_NE(child, nullptr);
    tolv::CMangaLayer& layer = *canvasEngine(*child).document->getActiveLayer();
    layer.image32.fillRect(10, 10, 30, 30, 0xff102030);
    layer.rebuildPyramid();
    // Each entry as the Select menu shows it once it opens on what the step before left.
    const auto choose = [this](const char* name) {
        window->groups().select.onSelectMenu();
        window->ui->action(QString::fromLatin1(name))->trigger();
    };
    choose("action_SelectMesh");
    EXPECT_TRUE(canvasEngine(*child).view->floatingTransform.isMeshMode());
    EXPECT_FALSE(window->canvasArea()->meshBar->isHidden());
    choose("action_SelectTransform");
    EXPECT_FALSE(canvasEngine(*child).view->floatingTransform.isActive());
    EXPECT_FALSE(window->canvasArea()->hasFloatingBar());
    choose("action_SelectTransform");
    EXPECT_TRUE(canvasEngine(*child).view->floatingTransform.isFreeMode()
                || canvasEngine(*child).view->floatingTransform.isNormalMode());
    EXPECT_FALSE(window->canvasArea()->transformBar->isHidden());
}

TEST_F(DocksTest, LayerCommandsReachTheLayerPanel)
{
    WidgetChild* child = start();
    ASSERT_NE(child, nullptr);
    tick(window->groups().ticks.timerId(WindowTick::sync));
    ASSERT_EQ(panelOf<WidgetLayer>(*window, "DockLayer")->list->rowCount(), 1);
    window->ui->action(QStringLiteral("action_LayerAdd32"))->trigger();
    ASSERT_EQ(canvasEngine(*child).document->layers.count(), 2);
    EXPECT_EQ(panelOf<WidgetLayer>(*window, "DockLayer")->list->rowCount(), 2);
    EXPECT_EQ(canvasEngine(*child).document->getActiveIndex(), 1);
}

TEST_F(DocksTest, ColourMenuLayoutsChangeTheSelectorAndKeepTheColour)
{
    ASSERT_NE(start(), nullptr);
    // The selector needs room to show a colour beside the layer dock, whatever the brush docks ask.
    window->resize(1600, 1000);
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    const uint32_t before = state->getForeColor();
    state->setForeColor(0xffff0000u);
    window->groups().refreshDispatcher.refreshViews(tolv::RefreshFlags(0x1008));
    // The bar-and-triangle layout has no visible menu entry: its slot is called as the other panels
    // call it.
    struct Case {
        const char* action;
        int mode;
        void (ColourCommands::*slot)();
    };
    const Case cases[] = {
        {"action_ColorWheel", 1, nullptr},
        {"action_ColorWheel_Triangle", 3, nullptr},
        {"action_ColorBar_Triangle", 2, &ColourCommands::onColorBarTriangle},
        {"action_ColorBar", 0, nullptr},
    };
    for (const Case& c : cases) {
        if (c.slot)
            (window->groups().colour.*c.slot)();
        else
            window->ui->action(QLatin1String(c.action))->trigger();
        EXPECT_EQ(panelOf<WidgetColor>(*window, "DockColor")->selectorMode(), c.mode) << c.action;
        EXPECT_EQ(state->getForeColor(), 0xffff0000u) << c.action;
        window->groups().colour.onColorMenu();
        EXPECT_TRUE(window->ui->action(QLatin1String(c.action))->isChecked()) << c.action;
    }
    // Back in the bar layout the selector shows the colour again.
    EXPECT_EQ(panelOf<WidgetColor>(*window, "DockColor")->gradImage->selector.pickedColor(), 0xffff0000u);
    state->setForeColor(before);
}

TEST_F(DocksTest, TheSelectorLayoutIsKeptForTheNextRun)
{
    window->ui->action(QStringLiteral("action_ColorWheel_Triangle"))->trigger();
    ASSERT_EQ(panelOf<WidgetColor>(*window, "DockColor")->selectorMode(), 3);
    window->show();
    ASSERT_TRUE(window->close());
    window.reset();
    window = std::make_unique<MainWindow>();
    EXPECT_EQ(panelOf<WidgetColor>(*window, "DockColor")->selectorMode(), 3);
}
