#include <gtest/gtest.h>

#include <cmath>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDockWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/document_composite.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/image/image32.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/selection_in_force.h"
#include "engine/tool/manga_event.h"
#include "engine/vector/manga_vector.h"
#include "engine/view/manga_view.h"
#include "tests/ui/shell/fresh_main_window_test.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/commandgroups/option_bars.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/widget_combo_slider.h"
#include "ui/common/widget_trackbar_simple2.h"
#include "ui/dialogs/widget_new_standard.h"
#include "ui/features/newcanvas/dialog_new2.h"
#include "ui/kesvmodel/kesv_annotation.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/panels/widget_brush_control.h"
#include "ui/panels/widget_brush_size.h"
#include "ui/panels/widget_color.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_layer.h"
#include "ui/panels/widget_layer_bottom.h"
#include "ui/panels/widget_layer_panel.h"
#include "ui/panels/widget_navi.h"
#include "ui/panels/widget_navi_panel.h"
#include "ui/panels/widget_palette.h"
#include "ui/panels/widget_trackbar_simple.h"
#include "ui/shell/main_window_ui.h"
#include "ui/shell/window_groups.h"
#include <QToolButton>

namespace {

// What the document holds: each layer's blend mode, opacity and pixels.
struct TLayerState {
    int32_t mode = 0;
    int32_t alpha = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const TLayerState&) const = default;
};

std::vector<TLayerState> documentState(const tolv::CMangaDocument& doc)
{
    std::vector<TLayerState> state;
    for (int32_t i = 0; i < doc.layers.count(); ++i) {
        const tolv::CMangaLayer& layer = *doc.getLayer(i);
        TLayerState s{layer.attributes.mode, layer.attributes.alpha, {}};
        tolv::CImage32 plain;
        const int32_t w = layer.image32.width();
        const int32_t h = layer.image32.height();
        if (layer.image32.hasContent() && plain.resize(w, h) && layer.image32.copyToImage(plain))
            for (int32_t y = 0; y < std::min(h, doc.height); ++y)
                for (int32_t x = 0; x < std::min(w, doc.width); ++x)
                    s.pixels.push_back(plain.getPixelUnchecked(x, y));
        state.push_back(std::move(s));
    }
    return state;
}

// The flattened picture as a PNG of it would hold: opaque, on the document's background.
QImage compositeOf(tolv::CMangaDocument& doc)
{
    tolv::CImage32 flat;
    EXPECT_TRUE(flat.resize(doc.width, doc.height));
    tolv::TRenderOptions options;
    options.background = doc.background.value();
    options.colorManaged = 1;
    tolv::renderDocumentToImage(doc, flat, options, nullptr);
    QImage image(doc.width, doc.height, QImage::Format_ARGB32);
    flat.toQImage(image, int32_t(doc.getDpi()));
    return image;
}

int alphaAt(const tolv::CMangaLayer& layer, int x, int y)
{
    return int(layer.image32.getPixel32(x, y) >> 24);
}

// Transparent pixels of the row y between x0 and x1.
int clearRun(const tolv::CMangaLayer& layer, int y, int x0, int x1)
{
    int run = 0;
    for (int x = x0; x <= x1; ++x)
        run += alphaAt(layer, x, y) == 0 ? 1 : 0;
    return run;
}

} // namespace

// A new user paints a picture through the main window's own widgets: every step is a mouse or key
// event, and every check reads the document.
class PaintingJourneyTest : public FreshMainWindowTest {
protected:
    void SetUp() override
    {
        FreshMainWindowTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The user's palette from an earlier session holds a blue.
        window.reset();
        {
            QSettings palette(data + QStringLiteral("Palette.ini"), QSettings::IniFormat);
            palette.setValue(QStringLiteral("0/name"), QStringLiteral("Blue"));
            palette.setValue(QStringLiteral("0/r"), 0);
            palette.setValue(QStringLiteral("0/g"), 0);
            palette.setValue(QStringLiteral("0/b"), 255);
        }
        window = std::make_unique<MainWindow>();
        setSaveFileDialog([this](QWidget*, const QString&, const QString& proposed, const QString&) {
            proposals << proposed;
            return savePath;
        });
        setOpenFileDialog([this](QWidget*, const QString&, const QString&, const QString&) { return openPath; });
    }
    void TearDown() override
    {
        setSaveFileDialog({});
        setOpenFileDialog({});
        FreshMainWindowTest::TearDown();
    }

    // The window as the user first sees it, back from maximised at a size that leaves room for the
    // page, with the canvas the start-up tick opens.
    void showWithFirstCanvas()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
        window->showNormal();
        window->resize(1600, 1000);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    WidgetChild& canvas() { return *window->currentChild(); }
    tolv::CMangaDocument& document() { return *canvasEngine(canvas()).document; }
    tolv::CMangaLayer& activeLayer() { return *document().getActiveLayer(); }

    // The widget position that shows the document point.
    QPoint at(double x, double y)
    {
        double vx = 0.0, vy = 0.0;
        canvasEngine(canvas()).view->canvasToScreen(x, y, vx, vy);
        const double r = canvasEngine(canvas()).view->screenImage.devicePixelRatio();
        return QPoint(int(std::lround(vx / r)), int(std::lround(vy / r)));
    }

    // A drag in document points, in small steps as a hand moves.
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = &canvas();
        QTest::mouseMove(target, at(from.x(), from.y()));
        QTest::mousePress(target, Qt::LeftButton, modifiers, at(from.x(), from.y()));
        constexpr int steps = 24;
        for (int i = 1; i <= steps; ++i) {
            const QPointF p = from + (to - from) * (double(i) / steps);
            QTest::mouseMove(target, at(p.x(), p.y()));
        }
        QTest::mouseRelease(target, Qt::LeftButton, modifiers, at(to.x(), to.y()));
    }

    // How much of its view the whole page fills in the direction it fits: 1 when fitted.
    double pageFill()
    {
        const QPoint topLeft = at(0, 0);
        const QPoint bottomRight = at(document().width, document().height);
        const double r = canvasEngine(canvas()).view->screenImage.devicePixelRatio();
        const double w = canvasEngine(canvas()).viewWidth() / r;
        const double h = canvasEngine(canvas()).viewHeight() / r;
        if (topLeft.x() < 0 || topLeft.y() < 0 || bottomRight.x() > w + 1 || bottomRight.y() > h + 1)
            return 0.0;
        return std::max((bottomRight.x() - topLeft.x()) / w, (bottomRight.y() - topLeft.y()) / h);
    }

    // A press and a drag whose release never comes back to the canvas.
    void dragWithoutRelease(QPointF from, QPointF to)
    {
        QTest::mouseMove(&canvas(), at(from.x(), from.y()));
        QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, at(from.x(), from.y()));
        constexpr int steps = 20;
        for (int i = 1; i <= steps; ++i) {
            const QPointF p = from + (to - from) * (double(i) / steps);
            QTest::mouseMove(&canvas(), at(p.x(), p.y()));
        }
    }

    void click(QPointF point)
    {
        QTest::mouseClick(&canvas(), Qt::LeftButton, Qt::NoModifier, at(point.x(), point.y()));
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.get(), k, modifiers);
    }

    // Clicks a tool's button on the tool bar.
    void clickTool(int index)
    {
        QWidget* button =
            window->findChild<QToolBar*>(QStringLiteral("ToolBar"))->widgetForAction(window->toolActionOf(index));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Opens a menu of the menu bar and clicks one of its entries.
    void chooseMenuItem(const char* menuName, const char* actionName)
    {
        QMenu* menu = window->ui->menu(QString::fromLatin1(menuName));
        QAction* action = window->ui->action(QString::fromLatin1(actionName));
        ASSERT_TRUE(menu && action);
        menu->popup(window->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        ASSERT_TRUE(action->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    }

    // Chooses the menu entry and presses Return in the dialog it opens, as a user taking what the
    // dialog offers.
    void chooseMenuItemAndAccept(const char* menuName, const char* actionName)
    {
        QTimer watcher;
        watcher.setInterval(0);
        bool answered = false;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                watcher.stop();
                answered = true;
                QTest::keyClick(dialog, Qt::Key_Return);
            }
        });
        watcher.start();
        chooseMenuItem(menuName, actionName);
        watcher.stop();
        EXPECT_TRUE(answered) << actionName;
    }

    // Opens the list and clicks the entry.
    void chooseInCombo(QComboBox& combo, const QString& text)
    {
        const int row = combo.findText(text);
        ASSERT_GE(row, 0);
        QTest::mouseClick(&combo, Qt::LeftButton);
        QAbstractItemView* list = combo.view();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
        const QModelIndex entry = list->model()->index(row, 0);
        list->scrollTo(entry);
        // The list takes no release as a choice until the pointer has rested on it a moment.
        const QPoint centre = list->visualRect(entry).center();
        QTest::mouseMove(list->viewport(), centre);
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        ASSERT_FALSE(list->window()->isVisible());
    }

    // Clicks the palette's first swatch.
    void pickSwatch()
    {
        WidgetPaletteList* list = AppContext::instance().palettePanel->list;
        ASSERT_GE(list->count(), 1);
        list->repaint();
        QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->cellCentre(0));
    }

    // Clicks the top of the colour panel's hue strip (red), then the top right corner of its square:
    // the most saturated, brightest colour of the hue.
    void pickRed()
    {
        WidgetColorGradImage* editor = AppContext::instance().colorPanel->gradImage;
        const tolv::TRect hue = editor->selector.hueRect();
        const tolv::TRect square = editor->selector.svRect();
        const double r = editor->devicePixelRatioF();
        QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(int((hue.x + hue.w / 2) / r), int(hue.y / r)));
        QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier,
                          QPoint(int((square.x + square.w - 1) / r), int(square.y / r)));
    }

    static uint32_t foreground() { return tolv::CMangaEngine::instance().redudState()->getForeColor(); }

    // Picks a size in the brush size panel: the pointer moves onto its cell and clicks it.
    void pickBrushSize(double size)
    {
        WidgetBrushSize* sizes = AppContext::instance().brushSizePanel;
        const std::vector<double>& list = sizes->sizes();
        const auto found = std::find(list.begin(), list.end(), size);
        ASSERT_NE(found, list.end());
        const int index = int(found - list.begin());
        const int row = index / sizes->view.columns();
        const int column = index % sizes->view.columns();
        sizes->scrollBar->setValue(row * 50);
        const double r = sizes->devicePixelRatioF();
        const QPoint at(int((column + 0.5) * sizes->view.cellWidth() / r),
                        int((row + 0.5) * sizes->view.cellHeight() / r) - sizes->scrollBar->value());
        QTest::mouseMove(sizes, at);
        QTest::mouseClick(sizes, Qt::LeftButton, Qt::NoModifier, at);
    }

    // What the screen shows of the canvas: the window's own pixels, marching ants included.
    QImage shownCanvas()
    {
        const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
        const qreal r = shot.devicePixelRatio();
        const QPoint origin = canvas().mapTo(window.get(), QPoint(0, 0));
        return shot.copy(QRect(origin * r, canvas().size() * r)).convertToFormat(QImage::Format_RGB32);
    }

    // The canvas as its view draws it, without the marching ants laid over it.
    QImage plainCanvas() { return canvas().grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Screen pixels along the outline of the document rectangle where the shown canvas differs from
    // the plain one: the ants of an outline drawn there.
    static int antsAlong(const QImage& shown, const QImage& plain, const QRect& widgetRect)
    {
        int differing = 0;
        const auto probe = [&](int x, int y) {
            for (int d = -1; d <= 1; ++d)
                for (const QPoint p : {QPoint(x, y + d), QPoint(x + d, y)})
                    if (shown.rect().contains(p) && plain.rect().contains(p) && shown.pixel(p) != plain.pixel(p)) {
                        ++differing;
                        return;
                    }
        };
        for (int x = widgetRect.left() + 2; x < widgetRect.right() - 2; ++x) {
            probe(x, widgetRect.top());
            probe(x, widgetRect.bottom());
        }
        for (int y = widgetRect.top() + 2; y < widgetRect.bottom() - 2; ++y) {
            probe(widgetRect.left(), y);
            probe(widgetRect.right(), y);
        }
        return differing;
    }
    int antsAround(const QRectF& documentRect)
    {
        const QRect onScreen(at(documentRect.left(), documentRect.top()),
                             at(documentRect.right(), documentRect.bottom()));
        return antsAlong(shownCanvas(), plainCanvas(), onScreen);
    }

    // Rows of the layer's column x that hold ink.
    int inkedRows(int x, int y0, int y1)
    {
        int rows = 0;
        for (int y = y0; y <= y1; ++y)
            rows += alphaAt(activeLayer(), x, y) > 0 ? 1 : 0;
        return rows;
    }

    QTemporaryDir folder;
    QString savePath;
    QString openPath;
    QStringList proposals;
};

// Where a click on the layer bar's opacity bar gives an opacity of 128, whatever width the dock gives it.
static QPoint halfOpacityPoint(const WidgetLayerPanel& bar)
{
    const tolv::TrackbarView& view = bar.opacityBar->view;
    const double ratio = bar.opacityBar->devicePixelRatioF();
    return QPoint(int(std::lround((view.bounds().x + view.valueToPixel(128.0)) / ratio)), bar.opacityBar->height() / 2);
}

TEST_F(PaintingJourneyTest, ANewUserPaintsSavesAndReopensAPicture)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The start-up tick opens the first canvas.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));

    // The first canvas follows the window to a larger size; a new one fits the view it gets.
    window->showNormal();
    window->resize(1600, 1000);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_GT(pageFill(), 0.95);
    const int before = int(window->canvasArea()->mdiArea->subWindowList().size());
    // Ctrl+N asks for the new canvas: on a white background, the size it offers.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DialogNew2*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->standardPane->backgroundBox->setCurrentIndex(1);
        dialog->standardPane->onComboBG(1);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(int(window->canvasArea()->mdiArea->subWindowList().size()), before + 1);
    EXPECT_GT(pageFill(), 0.95);
    QTest::qWait(0);

    // A blue from the palette (shown through the Window menu), then a red in the colour square.
    chooseMenuItem("menu_Window", "action_WindowPalette");
    pickSwatch();
    EXPECT_EQ(foreground(), 0xFF0000FFu);
    pickRed();
    const uint32_t red = 0xFFFF0000u;
    EXPECT_EQ(foreground(), red);

    // A pen stroke of 10 pixels: red along its path, anti-aliased at its edge.
    pickBrushSize(10);
    drag({200, 300}, {700, 300});
    {
        const tolv::CMangaLayer& layer = activeLayer();
        EXPECT_EQ(alphaAt(layer, 450, 300), 255);
        bool partial = false;
        for (int y = 290; y <= 310; ++y)
            partial = partial || (alphaAt(layer, 450, y) > 0 && alphaAt(layer, 450, y) < 255);
        EXPECT_TRUE(partial);
        EXPECT_EQ(alphaAt(layer, 450, 330), 0);
    }

    const uint32_t ink = activeLayer().image32.getPixel32(450, 300);
    EXPECT_EQ(ink, red);

    // The eraser at 30 pixels cuts a gap of about that width.
    key(Qt::Key_E);
    pickBrushSize(30);
    drag({450, 200}, {450, 400});
    {
        const int gap = clearRun(activeLayer(), 300, 400, 500);
        EXPECT_GE(gap, 26);
        EXPECT_LE(gap, 34);
    }

    // Back to the pen by its key: it paints again, in its colour and at its own size.
    key(Qt::Key_B);
    EXPECT_EQ(AppContext::instance().brushControlPanel->sizeSlider->view.value(), 10);
    drag({200, 500}, {700, 500});
    EXPECT_EQ(activeLayer().image32.getPixel32(450, 500), ink);
    EXPECT_EQ(clearRun(activeLayer(), 500, 440, 460), 0);
    // And after the eraser's own button and the pen's button again.
    clickTool(2);
    clickTool(0);
    drag({200, 600}, {700, 600});
    EXPECT_EQ(activeLayer().image32.getPixel32(450, 600), ink);

    // The bucket fills a closed shape and nothing outside it.
    // Four sides, each drawn past the corners as a hand closes a shape.
    drag({880, 200}, {1220, 200});
    drag({1200, 180}, {1200, 470});
    drag({1220, 450}, {880, 450});
    drag({900, 470}, {900, 180});
    key(Qt::Key_G);
    click({1050, 325});
    EXPECT_EQ(activeLayer().image32.getPixel32(1050, 325), ink);
    EXPECT_EQ(alphaAt(activeLayer(), 1300, 325), 0);

    // A rectangle selection, Delete clears inside it only; then nothing is selected.
    key(Qt::Key_M);
    drag({1000, 280}, {1100, 370});
    key(Qt::Key_Delete);
    EXPECT_EQ(alphaAt(activeLayer(), 1050, 325), 0);
    EXPECT_EQ(activeLayer().image32.getPixel32(950, 325), ink);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(tolv::isSelectionLimiting(document().activeSelectionMask()));

    // A new layer from the layer panel, painted across the first line.
    auto* commands = AppContext::instance().layerPanel->findChild<WidgetLayerBottom*>();
    ASSERT_NE(commands, nullptr);
    QTest::mouseClick(commands->toolBar->widgetForAction(commands->addAction), Qt::LeftButton);
    ASSERT_EQ(document().layers.count(), 2);
    const auto afterAdd = documentState(document());
    // Blue on it across the red line; then half its opacity and Multiply through the layer bar.
    key(Qt::Key_B);
    pickSwatch();
    drag({300, 250}, {300, 350});
    EXPECT_EQ(activeLayer().image32.getPixel32(300, 300), 0xFF0000FFu);
    const auto afterStroke = documentState(document());
    auto* layerBar = AppContext::instance().layerPanel->findChild<WidgetLayerPanel*>();
    ASSERT_NE(layerBar, nullptr);
    WidgetLayerPanel& bar = *layerBar;
    ASSERT_TRUE(bar.blendCombo->isEnabled());
    QTest::mouseClick(bar.opacityBar, Qt::LeftButton, Qt::NoModifier, halfOpacityPoint(bar));
    EXPECT_EQ(bar.opacityLabel->text(), QStringLiteral("50 %"));
    const int alpha = activeLayer().attributes.alpha;
    EXPECT_NEAR(alpha, 128, 1);
    const auto afterOpacity = documentState(document());
    ASSERT_EQ(bar.blendCombo->currentText(), QStringLiteral("Normal"));
    chooseInCombo(*bar.blendCombo, QStringLiteral("Multiply"));
    EXPECT_EQ(bar.blendCombo->currentText(), QStringLiteral("Multiply"));
    EXPECT_EQ(activeLayer().attributes.mode, 2);
    {
        // Blue times red is black, blue times white is blue; each at the layer's opacity a over the
        // layer below: c = below + (product - below) a / 255.
        const QImage picture = compositeOf(document());
        const auto mix = [alpha](int below, int product) { return below + (product - below) * alpha / 255.0; };
        const QRgb overRed = picture.pixel(300, 300);
        EXPECT_NEAR(qRed(overRed), mix(255, 0), 2);
        EXPECT_NEAR(qGreen(overRed), 0, 2);
        EXPECT_NEAR(qBlue(overRed), 0, 2);
        const QRgb overWhite = picture.pixel(300, 260);
        EXPECT_NEAR(qRed(overWhite), mix(255, 0), 2);
        EXPECT_NEAR(qGreen(overWhite), mix(255, 0), 2);
        EXPECT_NEAR(qBlue(overWhite), 255, 2);
    }

    // Undo three times and redo once: the document as it was after each step.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(documentState(document()) == afterOpacity);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(documentState(document()) == afterStroke);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(documentState(document()) == afterAdd);
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(documentState(document()) == afterStroke);
    // Opacity and mode again, for the files.
    QTest::mouseClick(bar.opacityBar, Qt::LeftButton, Qt::NoModifier, halfOpacityPoint(bar));
    chooseInCombo(*bar.blendCombo, QStringLiteral("Multiply"));
    EXPECT_EQ(activeLayer().attributes.mode, 2);
    const auto saved = documentState(document());
    // The label's text moves the bar by a pixel or two, so the same click may land one step apart.
    ASSERT_NEAR(saved.back().alpha, alpha, 2);

    // Save As the native format: the dialog proposes a folder, not a file called after it.
    savePath = folder.filePath(QStringLiteral("journey.kzp"));
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(proposals.size(), 1);
    EXPECT_TRUE(QFileInfo(proposals.first()).fileName().isEmpty()) << proposals.first().toStdString();
    ASSERT_TRUE(QFileInfo::exists(savePath));
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("journey.kzp"))) << window->windowTitle().toStdString();
    EXPECT_FALSE(window->canvasArea()->isProgressShown());

    // Close, reopen: every layer as it was.
    chooseMenuItem("menu_File", "action_FileClose");
    ASSERT_EQ(int(window->canvasArea()->mdiArea->subWindowList().size()), before);
    openPath = savePath;
    key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(int(window->canvasArea()->mdiArea->subWindowList().size()), before + 1);
    EXPECT_TRUE(documentState(document()) == saved);
    EXPECT_FALSE(window->canvasArea()->isProgressShown());

    // Save As PNG: the file holds the composite.
    savePath = folder.filePath(QStringLiteral("journey.png"));
    // The question whether to flatten the layers into the image: yes.
    setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::Ok; });
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    const QImage png(savePath);
    ASSERT_FALSE(png.isNull());
    EXPECT_TRUE(png.convertToFormat(QImage::Format_ARGB32) == compositeOf(document()));

    // The pen paints in the reopened document, as wide at its end as along its way: a mouse
    // presses fully to the release.
    key(Qt::Key_B);
    drag({200, 800}, {700, 800});
    EXPECT_EQ(activeLayer().image32.getPixel32(450, 800), 0xFF0000FFu);
    const int width = inkedRows(450, 780, 820);
    EXPECT_GE(width, 9);
    for (const int x : {690, 695})
        EXPECT_GE(inkedRows(x, 780, 820), width - 1) << x;

    // A selection, then another: only the live one shows its marching ants; none after Ctrl+D.
    // The ants' clock goes on from the real one, a step at every look.
    int64_t ticks = tolv::elapsedMsec();
    window->hooks().clock = [&ticks] { return ticks += 200; };
    key(Qt::Key_M);
    const QRectF first(100, 650, 200, 100);
    drag(first.topLeft(), first.bottomRight());
    ASSERT_TRUE(QTest::qWaitFor([&] { return antsAround(first) > 40; }, 5000));
    const QRectF second(400, 780, 100, 40);
    drag(second.topLeft(), second.bottomRight());
    ASSERT_TRUE(QTest::qWaitFor([&] { return antsAround(second) > 40; }, 5000));
    EXPECT_EQ(antsAround(first), 0);
    key(Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(tolv::isSelectionLimiting(document().activeSelectionMask()));
    // Some ticks of the ants later, still none.
    const int64_t after = ticks;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > after + 2000; }, 5000));
    EXPECT_EQ(antsAround(second), 0);
    EXPECT_EQ(antsAround(first), 0);
    window->hooks().clock = {};

    // Free transform of the selected piece of the stroke: the view holds still, the frame shows
    // its handles, and a corner dragged out to twice the distance from the centre doubles the piece.
    drag(second.topLeft(), second.bottomRight());
    const double zoom = canvasEngine(canvas()).view->transform.zoom;
    const QImage beforeFrame = plainCanvas();
    key(Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(canvasEngine(canvas()).view->floatingTransform.isActive());
    EXPECT_EQ(canvasEngine(canvas()).view->transform.zoom, zoom);
    {
        // Every corner and side middle of the frame (the lifted area grows by a pixel) shows a handle.
        const QImage framed = plainCanvas();
        const double x0 = second.left() - 1, y0 = second.top() - 1;
        const double x1 = second.right() + 1, y1 = second.bottom() + 1;
        const double xm = (x0 + x1) / 2, ym = (y0 + y1) / 2;
        for (const QPointF& handle : {QPointF(x0, y0), QPointF(xm, y0), QPointF(x1, y0), QPointF(x1, ym),
                                      QPointF(x1, y1), QPointF(xm, y1), QPointF(x0, y1), QPointF(x0, ym)}) {
            const QPoint p = at(handle.x(), handle.y());
            int changed = 0;
            for (int dy = -6; dy <= 6; ++dy)
                for (int dx = -6; dx <= 6; ++dx)
                    changed += framed.pixel(p + QPoint(dx, dy)) != beforeFrame.pixel(p + QPoint(dx, dy)) ? 1 : 0;
            EXPECT_GT(changed, 8) << handle.x() << "," << handle.y();
        }
        drag({x1, y1}, {x1 + (x1 - xm), y1 + (y1 - ym)});
    }
    key(Qt::Key_Return);
    EXPECT_FALSE(canvasEngine(canvas()).view->floatingTransform.isActive());
    // The 10-pixel stroke is 20 pixels thick from x 350 to 550 now, and as it was elsewhere.
    EXPECT_GT(alphaAt(activeLayer(), 380, 808), 128);
    EXPECT_EQ(alphaAt(activeLayer(), 380, 805), 255);
    EXPECT_EQ(alphaAt(activeLayer(), 540, 792), 255);
    EXPECT_EQ(alphaAt(activeLayer(), 450, 814), 0);
    EXPECT_EQ(alphaAt(activeLayer(), 600, 808), 0);
    EXPECT_EQ(alphaAt(activeLayer(), 600, 800), 255);
    key(Qt::Key_D, Qt::ControlModifier);

    // Merge Down of the half-opaque Multiply layer onto the red one: one layer, and the picture as
    // the two showed it wherever the red layer was empty or opaque. (On the stroke's soft edge the
    // blue goes into the red's own pixels, not over the page below them.)
    ASSERT_EQ(document().layers.count(), 2);
    const tolv::CMangaLayer& redLayer = *document().getLayer(0);
    const QImage beforeMerge = compositeOf(document());
    std::vector<QPoint> settled;
    for (int y = 0; y < beforeMerge.height(); y += 3)
        for (int x = 0; x < beforeMerge.width(); x += 3)
            if (const int a = alphaAt(redLayer, x, y); a == 0 || a == 255)
                settled.emplace_back(x, y);
    chooseMenuItem("menu_Layer", "action_LayerMerge");
    ASSERT_EQ(document().layers.count(), 1);
    const QImage afterMerge = compositeOf(document());
    int changed = 0;
    for (const QPoint& p : settled)
        changed += afterMerge.pixel(p) != beforeMerge.pixel(p) ? 1 : 0;
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(afterMerge.pixel(300, 300), beforeMerge.pixel(300, 300));
}

// The progress bar under the canvases belongs to one write or load: it never outlives it.
TEST_F(PaintingJourneyTest, TheProgressBarGoesWithTheWriteOrLoadItShowed)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->currentChild() != nullptr; }, 10000));
    // Every report comes a long time after the last, so each one shows the bar at once.
    int64_t clock = 0;
    window->canvasArea()->setClock([&clock] { return clock += 5000; });
    canvasEngine(canvas()).event->addLayer(32);
    struct TStep {
        const char* file;
        Qt::Key key;
    };
    const TStep steps[] = {{"two layers.psd", Qt::Key_S}, {"two layers.psd", Qt::Key_O}};
    for (const TStep& step : steps) {
        savePath = openPath = folder.filePath(QString::fromLatin1(step.file));
        // Opening the file just saved opens it a second time when the user agrees.
        if (step.key == Qt::Key_O)
            setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::Ok; });
        key(step.key, step.key == Qt::Key_S ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        ASSERT_TRUE(QFileInfo::exists(savePath)) << step.file;
        EXPECT_FALSE(window->canvasArea()->isProgressShown()) << step.file << " " << int(step.key);
    }
    EXPECT_EQ(window->canvasArea()->mdiArea->subWindowList().size(), 2);
    window->canvasArea()->setClock({});
}

TEST_F(PaintingJourneyTest, AStrokeWaitsWhileTheAnnotationDetailShows)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
    const uint32_t before = activeLayer().image32.getPixel32(200, 120);
    Kesv::Illustration artwork(1);
    Kesv::Annotation annotation(1, 2);
    window->OpenAnnotationDetail(QPoint(0, 0), &artwork, &annotation);
    drag({100, 120}, {300, 120});
    EXPECT_EQ(activeLayer().image32.getPixel32(200, 120), before);
    window->CloseAnnotationDetail();
    drag({100, 120}, {300, 120});
    EXPECT_NE(activeLayer().image32.getPixel32(200, 120), before);
}

// The pen after the only canvas was closed: a close leaves nothing of the canvas behind, so the
// reopened document and a new one both take the pen's strokes.
TEST_F(PaintingJourneyTest, ThePenPaintsAfterTheOnlyCanvasWasClosedAndReopened)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
    ASSERT_EQ(window->canvasArea()->mdiArea->subWindowList().size(), 1);

    key(Qt::Key_B);
    drag({100, 100}, {300, 100});
    ASSERT_GT(alphaAt(activeLayer(), 200, 100), 0);
    savePath = openPath = folder.filePath(QStringLiteral("only.kzp"));
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QFileInfo::exists(savePath));

    // A stroke whose release never comes back to its canvas (a box took it), and then the canvas
    // is closed.
    dragWithoutRelease({100, 300}, {300, 300});
    chooseMenuItem("menu_File", "action_FileClose");
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->canvasArea()->mdiArea->subWindowList().isEmpty(); }, 5000));
    QTest::qWait(0);
    chooseMenuItem("menu_File", "action_FileOpen");
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->currentChild() != nullptr; }, 5000));
    drag({100, 200}, {300, 200});
    EXPECT_GT(alphaAt(activeLayer(), 200, 200), 0);

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<DialogNew2*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(window->canvasArea()->mdiArea->subWindowList().size(), 2);
    drag({100, 200}, {300, 200});
    EXPECT_GT(alphaAt(activeLayer(), 200, 200), 0);

    // Again a stroke without its release, in the new canvas; the other canvas, made current, paints.
    dragWithoutRelease({100, 300}, {300, 300});
    QMdiArea& area = *window->canvasArea()->mdiArea;
    area.setActiveSubWindow(area.subWindowList().front());
    drag({100, 400}, {300, 400});
    EXPECT_GT(alphaAt(activeLayer(), 200, 400), 0);
}

// Closed by its shortcut, the last key goes up while no document is open; a document opened from the
// File menu by mouse then takes every button of the Layer dock and of the navigator at its first click.
TEST_F(PaintingJourneyTest, TheDocksButtonsActAtOnceOnADocumentOpenedByMouse)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
    savePath = openPath = folder.filePath(QStringLiteral("opened.kzp"));
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QFileInfo::exists(savePath));
    key(Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->canvasArea()->mdiArea->subWindowList().isEmpty(); }, 5000));
    chooseMenuItem("menu_File", "action_FileOpen");
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->currentChild() != nullptr; }, 5000));
    ASSERT_EQ(document().layers.count(), 1);

    auto* found = AppContext::instance().layerPanel->findChild<WidgetLayerBottom*>();
    ASSERT_NE(found, nullptr);
    WidgetLayerBottom& bottom = *found;
    const auto clickButton = [&bottom](QAction* action) {
        QWidget* button = bottom.toolBar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    };
    // The add-other button opens its menu as it goes down; the entry is clicked in the open menu.
    const auto chooseAddOther = [&bottom](QAction* entry) {
        QTimer::singleShot(0, [entry] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
        });
        QTest::mouseClick(bottom.addOtherButton, Qt::LeftButton);
    };
    const auto active = [this] { return activeLayer().kind; };
    clickButton(bottom.addAction);
    ASSERT_EQ(document().layers.count(), 2);
    clickButton(bottom.mergeAction);
    EXPECT_EQ(document().layers.count(), 1);
    clickButton(bottom.addAction);
    clickButton(bottom.duplicateAction);
    EXPECT_EQ(document().layers.count(), 3);
    clickButton(bottom.removeAction);
    EXPECT_EQ(document().layers.count(), 2);
    clickButton(bottom.add8Action);
    EXPECT_EQ(active(), tolv::CMangaLayer::kind8);
    clickButton(bottom.add1Action);
    EXPECT_EQ(active(), tolv::CMangaLayer::kind1);
    clickButton(bottom.addFolderAction);
    EXPECT_EQ(active(), tolv::CMangaLayer::kindFolder);
    EXPECT_EQ(document().layers.count(), 5);
    chooseAddOther(bottom.addMaskAction);
    EXPECT_TRUE(activeLayer().attributes.masking && activeLayer().attributes.maskingType == 0);
    chooseAddOther(bottom.addStencilAction);
    EXPECT_TRUE(activeLayer().attributes.masking && activeLayer().attributes.maskingType == 1);
    // The halftone entry asks its values first; the user takes what the dialog offers.
    window->hooks().dialogRunner = [](QDialog&) { return true; };
    chooseAddOther(bottom.addHalftoneAction);
    EXPECT_NE(activeLayer().attributes.halftoneType, 0);
    EXPECT_EQ(document().layers.count(), 8);

    auto* navigator = AppContext::instance().naviPanel->findChild<WidgetNaviPanel*>();
    ASSERT_NE(navigator, nullptr);
    const double zoom = canvas().viewCommands().viewZoom();
    QTest::mouseClick(navigator->toolBar->widgetForAction(navigator->zoomInAction), Qt::LeftButton);
    EXPECT_GT(canvas().viewCommands().viewZoom(), zoom);
    QTest::mouseClick(navigator->toolBar->widgetForAction(navigator->rotateRightAction), Qt::LeftButton);
    EXPECT_NE(canvas().viewCommands().viewAngle(), 0.0);
}

// Closed by its shortcut, the last key goes up while no document is open. A document then opened by
// mouse alone, from File > Open or from the recent files, takes the undo bar's buttons at their first
// click, and the first key the user presses on it runs its command: the view and layer commands were
// left off while no document was open, and their keys are single keys, with no modifier going down
// before them.
TEST_F(PaintingJourneyTest, TheFirstShortcutActsOnADocumentOpenedByMouse)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
    openPath = folder.filePath(QStringLiteral("red.png"));
    QImage red(64, 48, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(openPath));

    const auto openRecentByMouse = [this] {
        QMenu* file = window->ui->menu(QStringLiteral("menu_File"));
        QMenu* recent = window->ui->menu(QStringLiteral("menu_FileRecent"));
        file->popup(window->mapToGlobal(QPoint(10, 10)));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
        QTest::mouseClick(file, Qt::LeftButton, Qt::NoModifier, file->actionGeometry(recent->menuAction()).center());
        // The submenu opens a moment after the press on its entry.
        ASSERT_TRUE(QTest::qWaitFor([recent] { return recent->isVisible(); }, 5000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(recent));
        QAction* entry = window->ui->action(QStringLiteral("action_File0"));
        ASSERT_TRUE(entry->isVisible() && entry->isEnabled());
        QTest::mouseClick(recent, Qt::LeftButton, Qt::NoModifier, recent->actionGeometry(entry).center());
    };
    const auto inked = [this] { return alphaAt(activeLayer(), 10, 10) == 255; };
    struct TFirstKey {
        const char* how;
        bool recent;
        Qt::Key key;
        std::function<bool()> acted;
    };
    const TFirstKey cases[] = {
        {"File > Open, then Right turns the view", false, Qt::Key_Right,
         [this] { return canvas().viewCommands().viewAngle() != 0.0; }},
        {"the recent file, then Delete clears the layer", true, Qt::Key_Delete, [&inked] { return !inked(); }},
    };
    const CommandBars& bars = window->groups().commandBars;
    for (const TFirstKey& c : cases) {
        SCOPED_TRACE(c.how);
        key(Qt::Key_W, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->canvasArea()->mdiArea->subWindowList().isEmpty(); }, 5000));
        // With no document the menus offer neither command.
        ASSERT_FALSE(window->ui->action(ActionId::ViewRight)->isEnabled());
        ASSERT_FALSE(window->ui->action(ActionId::LayerClear)->isEnabled());
        if (c.recent)
            openRecentByMouse();
        else
            chooseMenuItem("menu_File", "action_FileOpen");
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->currentChild() != nullptr; }, 5000));
        ASSERT_TRUE(inked());

        QTest::mouseClick(bars.clearLayer, Qt::LeftButton);
        EXPECT_FALSE(inked());
        QTest::mouseClick(bars.undo, Qt::LeftButton);
        EXPECT_TRUE(inked());
        ASSERT_EQ(canvas().viewCommands().viewAngle(), 0.0);
        key(c.key);
        EXPECT_TRUE(c.acted());
    }
}

// A key goes down while the view is straight, the navigator's button then turns it by mouse, and the
// first Up pressed on the focused canvas sets it straight again: Qt matches the key against the
// shortcuts before the window sees its press, so the command must be on by then.
TEST_F(PaintingJourneyTest, TheFirstShortcutActsOnAViewTurnedByMouseSinceTheLastKey)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
    canvas().setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::focusWidget() == &canvas(); }, 5000));
    ASSERT_EQ(canvas().viewCommands().viewAngle(), 0.0);
    QTest::keyClick(&canvas(), Qt::Key_Shift);

    auto* navigator = AppContext::instance().naviPanel->findChild<WidgetNaviPanel*>();
    ASSERT_NE(navigator, nullptr);
    QTest::mouseClick(navigator->toolBar->widgetForAction(navigator->rotateRightAction), Qt::LeftButton);
    ASSERT_NE(canvas().viewCommands().viewAngle(), 0.0);
    ASSERT_EQ(QApplication::focusWidget(), &canvas());
    QTest::keyClick(&canvas(), Qt::Key_Up);
    EXPECT_EQ(canvas().viewCommands().viewAngle(), 0.0);
}

// Enter in the brush size field applies the size typed there and ends with the field: the canvas
// sees neither its press nor its release, so no key stays held there and the bucket still fills.
TEST_F(PaintingJourneyTest, EnterInTheBrushSizeFieldAppliesTheSize)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
    WidgetBrushControl& control = *AppContext::instance().brushControlPanel;
    ASSERT_TRUE(control.sizeEdit->isVisible());
    QTest::mouseDClick(control.sizeEdit, Qt::LeftButton);
    control.sizeEdit->selectAll();
    QTest::keyClicks(control.sizeEdit, QStringLiteral("25"));
    QTest::keyClick(control.sizeEdit, Qt::Key_Return);
    EXPECT_EQ(tolv::CMangaEngine::instance().redudState()->getBrush()->size, 25.0);
    EXPECT_EQ(control.sizeSlider->view.value(), 25.0);

    key(Qt::Key_G);
    click({200, 200});
    EXPECT_EQ(alphaAt(activeLayer(), 200, 200), 255);
}

// Tab in a field the user types into or reads moves the focus on (in a text box it is typed), as it
// does everywhere else: a number field of a tool bar, the brush size field of a panel, a text box and a
// read-only text of the window. On the canvas it still shows and hides the panels.
TEST_F(PaintingJourneyTest, TabInATypingFieldMovesTheFocusAndKeepsThePanels)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
    key(Qt::Key_G);
    QSpinBox* expand = window->groups().optionBars.bucketExpand;
    ASSERT_TRUE(QTest::qWaitFor([expand] { return expand->isVisible(); }, 5000));
    QWidget* brushSettings = window->findChild<QWidget*>(QStringLiteral("DockBrushControl"));
    ASSERT_NE(brushSettings, nullptr);
    ASSERT_TRUE(brushSettings->isVisible());
    // No panel docked in the window holds a text box (the review comment's floats in a window of its
    // own); two on a bar of their own stand for any. A text box takes Tab itself, a read-only text
    // leaves it to the window.
    auto* note = new QPlainTextEdit;
    auto* shown = new QTextEdit(QStringLiteral("read only"));
    shown->setReadOnly(true);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    window->addToolBarBreak(Qt::BottomToolBarArea);
    QToolBar* texts = window->addToolBar(QStringLiteral("Texts"));
    window->addToolBar(Qt::BottomToolBarArea, texts);
    texts->addWidget(note);
    texts->addWidget(shown);
    ASSERT_TRUE(QTest::qWaitFor([note, shown] { return note->isVisible() && shown->isVisible(); }, 5000));
    struct Field {
        const char* name;
        QWidget* widget;
        bool typesTab;
    };
    const Field fields[] = {
        {"expansion", expand, false},
        {"brush size", AppContext::instance().brushControlPanel->sizeEdit, false},
        {"text box", note, true},
        {"read-only text", shown, false},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.name);
        QTest::mouseClick(f.widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        ASSERT_TRUE(f.widget->hasFocus());
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(brushSettings->isVisible());
        if (f.typesTab)
            EXPECT_EQ(note->toPlainText(), QStringLiteral("3\t"));
        else
            EXPECT_FALSE(f.widget->hasFocus());
    }

    canvas().setFocus();
    key(Qt::Key_Tab);
    EXPECT_FALSE(brushSettings->isVisible());
    key(Qt::Key_Tab);
    EXPECT_TRUE(brushSettings->isVisible());
}

// Shift+Tab from the fill bar's "Close Gaps" box goes back to the expansion field it came from, and on
// to the field before that, with the panels kept: the canvas further on in the tab order takes neither.
TEST_F(PaintingJourneyTest, ShiftTabFromCloseGapsGoesBackToExpand)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
    key(Qt::Key_G);
    QSpinBox* expand = window->groups().optionBars.bucketExpand;
    QCheckBox* closeGaps = window->groups().optionBars.bucketLeak;
    ASSERT_TRUE(QTest::qWaitFor([expand] { return expand->isVisible(); }, 5000));
    QWidget* brushSettings = window->findChild<QWidget*>(QStringLiteral("DockBrushControl"));
    QTest::mouseClick(expand, Qt::LeftButton);
    ASSERT_TRUE(expand->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(closeGaps->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(expand->hasFocus());
    // Once more: the field before it in the tab order, a button of an earlier bar, not the canvas.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    const QWidget* before = QApplication::focusWidget();
    ASSERT_NE(before, nullptr);
    EXPECT_FALSE(window->findChild<QMdiArea*>()->isAncestorOf(before)) << before->metaObject()->className();
    EXPECT_TRUE(brushSettings->isVisible());
}

// A 3D layer shows its stage on the screen as a white window over the layers below, the same
// after a save and reopen; the picture the document exports leaves the guide out.
TEST_F(PaintingJourneyTest, TheThreeDStageLooksTheSameAfterSaveAndReopen)
{
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->acceptsHandoffs() && window->currentChild(); }, 10000));
    pickRed();
    chooseMenuItem("menu_Layer", "action_LayerFill");
    chooseMenuItem("menu_Snap", "action_SnapAdd3D");
    const auto stagePoint = [this] {
        const tolv::CMangaLayer& top = *document().getLayer(document().layers.count() - 1);
        const tolv::CMangaVector* scene = top.vectors.at(0);
        EXPECT_NE(scene, nullptr);
        return scene ? QPointF(scene->rect.x + 20, scene->rect.y + 20) : QPointF();
    };
    // The stage is a guide over the picture: where it draws no line, the red fill shows through.
    const QPointF inside = stagePoint();
    EXPECT_EQ(plainCanvas().pixel(at(inside.x(), inside.y())), 0xffff0000u);
    EXPECT_EQ(plainCanvas().pixel(at(10, 10)), 0xffff0000u);
    const QImage stageShown = plainCanvas();

    savePath = openPath = folder.filePath(QStringLiteral("stage.kzp"));
    key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    chooseMenuItem("menu_File", "action_FileClose");
    chooseMenuItem("menu_File", "action_FileOpen");
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->currentChild() != nullptr; }, 5000));
    ASSERT_EQ(document().layers.count(), 2);
    const QPointF reopened = stagePoint();
    EXPECT_EQ(reopened, inside);
    EXPECT_TRUE(plainCanvas() == stageShown);
    EXPECT_EQ(compositeOf(document()).pixel(int(reopened.x()), int(reopened.y())), 0xffff0000u);
}

// Panels on the page and a 3D layer added over them: the layer's guide lies over the picture as a
// tracing would, and wherever it draws no line the canvas shows what the exported picture holds.
TEST_F(PaintingJourneyTest, TheCanvasUnderAThreeDLayerShowsWhatTheExportShows)
{
    ASSERT_NO_FATAL_FAILURE(showWithFirstCanvas());
    chooseMenuItem("menu_View", "action_ViewZoom100");
    chooseMenuItemAndAccept("menu_Layer", "action_LayerAddKoma");
    chooseMenuItemAndAccept("menu_LayerMaterial", "action_LayerMaterialDivide");
    chooseMenuItemAndAccept("menu_LayerMaterial", "action_LayerMaterialDivide");

    // Document pixels the canvas shows, each with its place on screen.
    struct TShownPixel {
        QPoint document;
        QPoint screen;
    };
    const auto shownPixels = [this](const QRect& area) {
        std::vector<TShownPixel> pixels;
        const tolv::CMangaView& view = *canvasEngine(canvas()).view;
        const double r = view.screenImage.devicePixelRatio();
        for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), document().height - 1); ++y)
            for (int x = std::max(area.left(), 0); x <= std::min(area.right(), document().width - 1); ++x) {
                double vx = 0.0, vy = 0.0;
                view.canvasToScreen(x + 0.5, y + 0.5, vx, vy);
                const QPoint s(int(std::floor(vx / r)), int(std::floor(vy / r)));
                // Not under the scroll bars.
                if (canvas().rect().contains(s) && !canvas().childAt(s))
                    pixels.push_back({QPoint(x, y), s});
            }
        return pixels;
    };
    // Of the pixels, those the canvas shows as the export has them, and of the export's dark ones
    // (the panel borders), those the canvas shows so.
    struct TMatch {
        int pixels = 0;
        int same = 0;
        int borders = 0;
        int bordersSame = 0;
    };
    const auto match = [](const std::vector<TShownPixel>& pixels, const QImage& screen, const QImage& exported) {
        TMatch m;
        for (const TShownPixel& p : pixels) {
            const QRgb e = exported.pixel(p.document) | 0xff000000u;
            const bool same = screen.pixel(p.screen) == e;
            const bool border = qGray(e) < 128;
            m.pixels += 1;
            m.same += same ? 1 : 0;
            m.borders += border ? 1 : 0;
            m.bordersSame += border && same ? 1 : 0;
        }
        return m;
    };

    // Where the 3D layer's box will go (640 x 480 around the middle of the view), the canvas shows
    // the panels exactly as the export does.
    double cx = 0.0, cy = 0.0;
    canvasEngine(canvas()).view->screenToCanvas(canvasEngine(canvas()).viewWidth() * 0.5,
                                                canvasEngine(canvas()).viewHeight() * 0.5, cx, cy);
    const QRect expectedBox(int(cx) - 320, int(cy) - 240, 640, 480);
    const TMatch before = match(shownPixels(expectedBox), plainCanvas(), compositeOf(document()));
    ASSERT_GT(before.borders, 500);
    EXPECT_EQ(before.same, before.pixels);

    chooseMenuItem("menu_Snap", "action_SnapAdd3D");
    ASSERT_EQ(document().layers.count(), 2);
    const tolv::CMangaVector* scene = document().getLayer(1)->vectors.at(0);
    ASSERT_NE(scene, nullptr);
    const QRect box(int(scene->rect.x), int(scene->rect.y), int(scene->rect.w), int(scene->rect.h));
    const std::vector<TShownPixel> underBox = shownPixels(box);
    ASSERT_GT(underBox.size(), size_t(100000));
    const QImage shown = plainCanvas();
    const QImage exported = compositeOf(document());
    const TMatch after = match(underBox, shown, exported);
    // The guide's lines cover a small part of its box; the panel borders go on under them.
    EXPECT_GT(after.same, after.pixels * 9 / 10) << after.same << " of " << after.pixels;
    EXPECT_GT(after.bordersSame, after.borders * 9 / 10) << after.bordersSame << " of " << after.borders;
    // The guide is on screen: the canvas differs from the export somewhere under the box.
    EXPECT_LT(after.same, after.pixels);
}

// The brush outline follows the pointer over the canvas only: a menu that drops over the canvas
// takes the pointer from it, and so does the dialog the menu's entry opens, for as long as it is up.
TEST_F(PaintingJourneyTest, TheBrushOutlineGoesWhenAMenuOrItsDialogTakesThePointer)
{
    ASSERT_NO_FATAL_FAILURE(showWithFirstCanvas());
    key(Qt::Key_B);
    if (!tolv::CMangaEngine::instance().settings()->showBrushSize)
        chooseMenuItem("menu_View", "action_ViewBrushSize");
    ASSERT_TRUE(tolv::CMangaEngine::instance().settings()->showBrushSize);
    // The pointer moves to the widget's point; the canvas's idle check of the pointer runs.
    const auto pointerTo = [this](QWidget* widget, QPoint local) {
        QCursor::setPos(widget->mapToGlobal(local));
        QTest::mouseMove(widget, local);
        canvas().input().updateHover();
    };
    // The screen after the canvas was drawn afresh, as any change of the document draws it.
    const auto redrawn = [this] {
        canvas().repaintAll();
        return shownCanvas();
    };
    pointerTo(&canvas(), QPoint(5, 5));
    pointerTo(window->menuBar(), QPoint(5, 5));
    ASSERT_FALSE(canvas().isBrushCircleShown());
    const QImage plain = redrawn();

    // Over the canvas the outline shows around the pointer. A pointer is always on a screen, and the
    // window is larger than the test's screen: the middle of the canvas's part on the screen.
    const QRect shownPart =
        QRect(canvas().mapToGlobal(QPoint(0, 0)), canvas().size()).intersected(canvas().screen()->geometry());
    const QPoint middle = canvas().mapFromGlobal(shownPart.center());
    pointerTo(&canvas(), middle);
    EXPECT_TRUE(canvas().isBrushCircleShown());
    EXPECT_TRUE(redrawn() != plain);

    // The Layer menu opens over the canvas. It holds the pointer while it is open, also beside it,
    // and the pointer goes down it to Add Panel Material.
    QMenu* menu = window->ui->menu(QStringLiteral("menu_Layer"));
    QAction* entry = window->ui->action(QStringLiteral("action_LayerAddKoma"));
    ASSERT_TRUE(menu && entry && entry->isEnabled());
    menu->popup(canvas().mapToGlobal(middle), entry);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QPoint beside(canvas().mapFromGlobal(menu->geometry().topLeft()).x() - 40, middle.y());
    ASSERT_TRUE(canvas().rect().contains(beside));
    pointerTo(&canvas(), beside);
    EXPECT_FALSE(canvas().isBrushCircleShown());
    const QPoint onEntry = menu->actionGeometry(entry).center();
    pointerTo(menu, onEntry);
    ASSERT_TRUE(canvas().rect().contains(canvas().mapFromGlobal(QCursor::pos())));
    EXPECT_FALSE(canvas().isBrushCircleShown());
    EXPECT_TRUE(redrawn() == plain);

    // While the entry's dialog is up, the canvas shows itself alone, also where the dialog leaves
    // the resting pointer over the canvas.
    bool dialogShown = false;
    bool outlineDuringDialog = true;
    QImage duringDialog;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watcher.stop();
        dialogShown = true;
        dialog->move(window->geometry().topLeft());
        EXPECT_FALSE(dialog->frameGeometry().contains(QCursor::pos()));
        canvas().input().updateHover();
        outlineDuringDialog = canvas().isBrushCircleShown();
        duringDialog = redrawn();
        dialog->reject();
    });
    watcher.start();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, onEntry);
    watcher.stop();
    ASSERT_TRUE(dialogShown);
    EXPECT_FALSE(outlineDuringDialog);
    EXPECT_TRUE(duringDialog == plain);

    // With the menu and the dialog gone, the resting pointer is over the canvas again: the outline
    // comes back without a move.
    canvas().input().updateHover();
    EXPECT_TRUE(canvas().isBrushCircleShown());
}

TEST_F(PaintingJourneyTest, ThePolylineShowsItsPointsAndSegmentsAndItsStrokeUndoesWithTheShapeToolOn)
{
    ASSERT_NO_FATAL_FAILURE(showWithFirstCanvas());
    key(Qt::Key_U);
    const OptionBars& bars = window->groups().optionBars;
    // Creation order of the shape buttons: line, polyline, ...
    QWidget* polyline = bars.shapeBrushBar->widgetForAction(bars.shapeActions[1]);
    ASSERT_TRUE(polyline && polyline->isVisible());
    QTest::mouseClick(polyline, Qt::LeftButton);
    // The window's tick hands the bar's choice to the paint state.
    ASSERT_TRUE(QTest::qWaitFor([] { return tolv::CMangaEngine::instance().redudState()->shapeMode == 2; }, 2000));
    chooseMenuItem("menu_View", "action_ViewZoom100");
    chooseMenuItem("menu_View", "action_ViewZoomIn");
    ASSERT_DOUBLE_EQ(canvasEngine(canvas()).view->transform.zoom, 1.5);

    // Two clicks, the pointer moving between them and on past the second point as a hand does.
    const QPoint a(200, 200), b(400, 300), pointer(600, 200);
    const auto moveTo = [this](QPoint from, QPoint to) {
        for (int i = 1; i <= 10; ++i)
            QTest::mouseMove(&canvas(), from + (to - from) * i / 10);
    };
    QTest::mouseMove(&canvas(), a);
    QTest::mouseClick(&canvas(), Qt::LeftButton, Qt::NoModifier, a);
    moveTo(a, b);
    QTest::mouseClick(&canvas(), Qt::LeftButton, Qt::NoModifier, b);
    moveTo(b, pointer);
    const tolv::TShapeInput& input = canvasEngine(canvas()).event->enteredShape();
    const auto documentPoint = [this](QPoint p) {
        tolv::TPoint2 d;
        canvasEngine(canvas()).view->screenToCanvas(p.x(), p.y(), d.x, d.y);
        return d;
    };
    // Each click's point is where it was clicked, to the document pixel.
    const auto placedAt = [&](size_t i, QPoint p) {
        return std::abs(input.points[i].x - documentPoint(p).x) <= 0.5
            && std::abs(input.points[i].y - documentPoint(p).y) <= 0.5;
    };
    ASSERT_EQ(input.points.size(), 2u);
    EXPECT_TRUE(placedAt(0, a));
    EXPECT_TRUE(placedAt(1, b));

    // The preview: the segment between the points and the one from the last point to the pointer in the
    // stroke's black, each point with its mark (the first a square 15 pixels out, the others a ring), and
    // nothing on the way from the view's corner to a point.
    const auto dark = [](const QImage& image, QPoint p) { return qGray(image.pixel(p)) < 100; };
    const QImage preview = plainCanvas();
    EXPECT_TRUE(dark(preview, (a + b) / 2));
    EXPECT_TRUE(dark(preview, (b + pointer) / 2));
    EXPECT_TRUE(dark(preview, a + QPoint(-15, -15)));
    int ringBelowB = 0;
    for (int dy = 12; dy <= 18; ++dy)
        ringBelowB += dark(preview, b + QPoint(0, dy)) ? 1 : 0;
    EXPECT_GT(ringBelowB, 0);
    for (const QPoint& fromCorner : {b / 4, b / 2, a / 4, a / 2})
        EXPECT_FALSE(dark(preview, fromCorner)) << fromCorner.x() << "," << fromCorner.y();

    // Return strokes the two segments and nothing more; the canvas shows the stroke without the marks.
    key(Qt::Key_Return);
    EXPECT_TRUE(input.points.empty());
    const auto inkAt = [this, &documentPoint](QPoint p) {
        const tolv::TPoint2 d = documentPoint(p);
        return alphaAt(activeLayer(), int(d.x), int(d.y)) > 0;
    };
    EXPECT_TRUE(inkAt((a + b) / 2));
    EXPECT_TRUE(inkAt((a + b * 3) / 4));
    EXPECT_FALSE(inkAt((b + pointer) / 2));
    EXPECT_FALSE(inkAt(b / 2));
    const QImage stroked = plainCanvas();
    EXPECT_TRUE(dark(stroked, (a + b) / 2));
    EXPECT_FALSE(dark(stroked, (b + pointer) / 2));
    EXPECT_FALSE(dark(stroked, a + QPoint(-15, -15)));

    // Ctrl+Z with the shape tool still on takes the stroke back.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(inkAt((a + b) / 2));
    EXPECT_FALSE(inkAt((a + b * 3) / 4));

    // The next click is the next polyline's first point.
    QTest::mouseClick(&canvas(), Qt::LeftButton, Qt::NoModifier, pointer);
    ASSERT_EQ(input.points.size(), 1u);
    EXPECT_TRUE(placedAt(0, pointer));
}

namespace {

// Where a widget stood each time it was painted.
class PaintPlaces : public QObject {
public:
    std::vector<QRect> places;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            places.push_back(static_cast<QWidget*>(watched)->geometry());
        return false;
    }
};

} // namespace

TEST_F(PaintingJourneyTest, TheReferenceDockShownFromTheWindowMenuIsPaintedOnlyWhereTheLayoutPlacesIt)
{
    ASSERT_NO_FATAL_FAILURE(showWithFirstCanvas());
    QDockWidget* reference = window->findChild<QDockWidget*>(QStringLiteral("DockReference"));
    ASSERT_TRUE(reference && reference->isHidden());
    // Never placed while hidden, the dock stands at the window's top left corner, over the menus, until
    // the layout places it: a paint there (a panel beside it repainting itself while the layout resized
    // it) left its title bar drawn over the menu bar on the screen.
    ASSERT_TRUE(reference->geometry().intersects(window->menuBar()->geometry()));
    PaintPlaces paints;
    reference->installEventFilter(&paints);
    chooseMenuItem("menu_Window", "action_WindowReference");
    ASSERT_TRUE(QTest::qWaitFor([&] { return reference->isVisible() && !paints.places.empty(); }, 1000));
    QCoreApplication::processEvents();
    reference->removeEventFilter(&paints);
    EXPECT_FALSE(reference->geometry().intersects(window->menuBar()->geometry()));
    for (const QRect& place : paints.places)
        EXPECT_FALSE(place.intersects(window->menuBar()->geometry()))
            << "painted at " << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
}
