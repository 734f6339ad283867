#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/filterscript/manga_filter_program.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/text/text_style.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/shown_canvas.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/material/material_item.h"

namespace {

class CanvasCommandsTest : public ::testing::Test {
protected:
    void open(int32_t width, int32_t height)
    {
        uiTestApplication();
        ASSERT_TRUE(data.isValid());
        host.dataPath = data.path() + QLatin1Char('/');
        canvas = showCanvas(host, width, height);
        ASSERT_TRUE(canvas);
        setCanvasBox([this](const TCanvasBoxRequest& box) {
            boxes.push_back(box);
            return answer;
        });
    }
    void TearDown() override
    {
        setCanvasBox({});
        setCanvasResizeDialog({});
        setResolutionDialog({});
        setPartnerTermsDialog({});
        canvas.reset();
    }
    tolv::CMangaDocument& document() { return *canvasEngine(*canvas).document; }
    tolv::CMangaView& view() { return *canvasEngine(*canvas).view; }
    std::string newestEntryName()
    {
        const tolv::CMangaUndo& history = *canvasEngine(*canvas).history;
        return history.getUndoCount() > 0 ? history.entryAt(history.getHead() - 1).name : std::string();
    }

    QTemporaryDir data;
    FakeCanvasHost host;
    std::unique_ptr<WidgetChild> canvas;
    std::vector<TCanvasBoxRequest> boxes;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
};

// A canvas turn keeps the content that was in the middle of the view there: the centre's document
// point moves with the page.
TEST_F(CanvasCommandsTest, CanvasTurnsKeepTheViewedPointInTheCentre)
{
    struct TCase {
        const char* what;
        void (CanvasEditCommands::*turn)();
        double cx, cy; // centre before, on the 1600 x 1200 page
        int32_t w, h;  // page after
        double ex, ey; // centre after
    };
    const TCase cases[] = {
        {"left at the middle", &CanvasEditCommands::rotateCanvasLeft, 800, 600, 1200, 1600, 600, 800},
        {"left off the middle", &CanvasEditCommands::rotateCanvasLeft, 1000, 300, 1200, 1600, 300, 600},
        {"right off the middle", &CanvasEditCommands::rotateCanvasRight, 1000, 300, 1200, 1600, 900, 1000},
        {"mirror", &CanvasEditCommands::mirrorCanvas, 1000, 300, 1600, 1200, 600, 300},
    };
    for (const TCase& c : cases) {
        open(1600, 1200);
        document().getActiveLayer()->image32.setPixel(0, 0, 0xFF112233u);
        view().centerOn(c.cx, c.cy);
        host.refreshes.clear();
        (canvas->edit().*c.turn)();
        EXPECT_EQ(document().width, c.w) << c.what;
        EXPECT_EQ(document().height, c.h) << c.what;
        double x = 0.0;
        double y = 0.0;
        view().getCenterOnCanvas(x, y);
        EXPECT_NEAR(x, c.ex, 1e-6) << c.what;
        EXPECT_NEAR(y, c.ey, 1e-6) << c.what;
        EXPECT_EQ(host.refreshes.back(), 0x21u) << c.what;
        EXPECT_TRUE(canvas->hasUnsavedChanges()) << c.what;
        // One step of the history takes the page back.
        ASSERT_TRUE(canvas->undo()) << c.what;
        EXPECT_EQ(document().width, 1600) << c.what;
        EXPECT_EQ(document().getActiveLayer()->image32.getPixel32(0, 0), 0xFF112233u) << c.what;
    }
}

TEST_F(CanvasCommandsTest, CanvasSizeTakesTheAnchorAndDeletesOutsideOnlyWhenAsked)
{
    open(400, 300);
    // Without its dialog the command does nothing.
    canvas->edit().resizeCanvas();
    EXPECT_EQ(document().width, 400);
    struct TCase {
        const char* what;
        TCanvasResizeAnswer answer;
        int32_t layerWidth; // of the active layer after
        // where the page's bottom right pixel lands, in layer pixels
        int32_t x, y;
    };
    const TCase cases[] = {
        {"bottom right, delete outside", {200, 100, 8, true}, 200, 199, 99},
        {"top left, keep outside", {200, 100, 0, false}, 400, 399, 299},
        {"centre, delete outside", {200, 100, 4, true}, 200, 299, 199},
    };
    for (const TCase& c : cases) {
        open(400, 300);
        document().getActiveLayer()->image32.setPixel(399, 299, 0xFF00FF00u);
        setCanvasResizeDialog([&c](QWidget*, tolv::CMangaDocument& d) {
            EXPECT_EQ(d.width, 400);
            return std::optional<TCanvasResizeAnswer>(c.answer);
        });
        canvas->edit().resizeCanvas();
        EXPECT_EQ(document().width, 200) << c.what;
        EXPECT_EQ(document().height, 100) << c.what;
        EXPECT_EQ(document().getActiveLayer()->getWidth(), c.layerWidth) << c.what;
        if (c.x < 200 && c.y < 100) {
            EXPECT_EQ(document().getActiveLayer()->image32.getPixel32(c.x, c.y), 0xFF00FF00u) << c.what;
        }
        EXPECT_EQ(host.refreshes.back(), 0x820u) << c.what;
    }
    // The same size with layers lying off the page: only "delete outside" makes the command run.
    open(400, 300);
    setCanvasResizeDialog([](QWidget*, tolv::CMangaDocument&) {
        return std::optional<TCanvasResizeAnswer>(TCanvasResizeAnswer{400, 300, 4, true});
    });
    const int32_t before = canvasEngine(*canvas).history->getUndoCount();
    canvas->edit().resizeCanvas();
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), before);
}

TEST_F(CanvasCommandsTest, ImageSizeSaysWhenItKeepsTheSideWithinTheLimit)
{
    struct TCase {
        const char* what;
        TResolutionAnswer asked;
        QMessageBox::StandardButton answer;
        int32_t w, h;
        uint32_t dpi;
        bool boxShown;
        bool recorded;
    };
    const TCase cases[] = {
        {"over the limit, agreed", {20001, 100, 600}, QMessageBox::Ok, 20000, 100, 600, true, true},
        {"over the limit, cancelled", {100, 20001, 600}, QMessageBox::Cancel, 400, 300, 600, true, false},
        {"at the limit", {20000, 100, 600}, QMessageBox::Ok, 20000, 100, 600, false, true},
        {"resolution only", {400, 300, 350}, QMessageBox::Ok, 400, 300, 350, false, true},
        {"nothing changes", {400, 300, 600}, QMessageBox::Ok, 400, 300, 600, false, false},
    };
    for (const TCase& c : cases) {
        open(400, 300);
        answer = c.answer;
        setResolutionDialog([&c](QWidget*, const tolv::CMangaDocument&) { return std::optional(c.asked); });
        const int32_t before = canvasEngine(*canvas).history->getUndoCount();
        canvas->edit().changeResolution();
        EXPECT_EQ(document().width, c.w) << c.what;
        EXPECT_EQ(document().height, c.h) << c.what;
        EXPECT_EQ(document().getDpi(), c.dpi) << c.what;
        EXPECT_EQ(!boxes.empty(), c.boxShown) << c.what;
        if (c.boxShown) {
            EXPECT_EQ(boxes.front().text, QStringLiteral("The image size is too large.")) << c.what;
        }
        EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount() > before, c.recorded) << c.what;
        boxes.clear();
    }
}

TEST_F(CanvasCommandsTest, TrimmingCropsOnYesOrNoAndCancelKeepsTheCanvas)
{
    struct TCase {
        QMessageBox::StandardButton answer;
        int32_t pageWidth;
        bool outsideKept; // the ink left of the selection stays on the layer
    };
    const TCase cases[] = {
        {QMessageBox::Yes, 100, false}, {QMessageBox::No, 100, true}, {QMessageBox::Cancel, 400, true}};
    for (const TCase& c : cases) {
        open(400, 300);
        document().getActiveLayer()->image32.setPixel(10, 10, 0xFF000000u);
        // Nothing selected: not even asked.
        canvas->edit().trimToSelection();
        EXPECT_TRUE(boxes.empty());
        canvasEngine(*canvas).event->selectRect(50, 60, 100, 80, 100, 80, 0);
        answer = c.answer;
        canvas->edit().trimToSelection();
        ASSERT_EQ(boxes.size(), 1u) << c.answer;
        EXPECT_EQ(boxes[0].text, QStringLiteral("Do you want to delete the area outside the canvas?"));
        EXPECT_TRUE(boxes[0].buttons.testFlag(QMessageBox::Cancel));
        EXPECT_EQ(document().width, c.pageWidth) << c.answer;
        EXPECT_EQ(document().getActiveLayer()->getWidth() > c.pageWidth || c.answer == QMessageBox::Cancel,
                  c.outsideKept)
            << c.answer;
        boxes.clear();
    }
}

TEST_F(CanvasCommandsTest, CopyCutAndPasteGoThroughTheClipboard)
{
    open(200, 100);
    tolv::CImageTile<tolv::CImage32>& pixels = document().getActiveLayer()->image32;
    pixels.setPixel(10, 10, 0xFF0000FFu);
    canvasEngine(*canvas).event->selectRect(0, 0, 20, 20, 20, 20, 0);
    canvas->edit().copy();
    EXPECT_EQ(pixels.getPixel32(10, 10), 0xFF0000FFu);
    canvas->edit().cut();
    EXPECT_EQ(pixels.getPixel32(10, 10) >> 24, 0u);
    EXPECT_EQ(newestEntryName(), "Cut");
    canvas->edit().paste();
    const tolv::CMangaLayer* pasted = document().getActiveLayer();
    ASSERT_NE(pasted, document().getLayer(0));
    EXPECT_EQ(pasted->image32.getPixel32(10, 10), 0xFF0000FFu);
}

TEST_F(CanvasCommandsTest, ZoomCommandsWaitForTheMaterialPasteAndViewTurnsFollowTheirSteps)
{
    open(400, 300);
    canvas->viewCommands().zoom200();
    host.materialPaste = true;
    const double zoom = view().transform.zoom;
    CanvasViewCommands& viewCommands = canvas->viewCommands();
    for (void (CanvasViewCommands::*command)() : {&CanvasViewCommands::zoom100, &CanvasViewCommands::zoom200,
                                                  &CanvasViewCommands::zoomIn, &CanvasViewCommands::zoomOut})
        (viewCommands.*command)();
    canvas->viewCommands().zoomToFit();
    EXPECT_DOUBLE_EQ(view().transform.zoom, zoom);
    host.materialPaste = false;
    canvas->viewCommands().zoom100();
    EXPECT_DOUBLE_EQ(view().transform.zoom, 1.0);
    canvas->viewCommands().zoom200();
    EXPECT_DOUBLE_EQ(view().transform.zoom, 2.0);
    EXPECT_EQ(host.refreshes.back(), 0x14u);
    canvas->viewCommands().zoomIn();
    EXPECT_GT(view().transform.zoom, 2.0);
    canvas->viewCommands().zoom100();
    EXPECT_DOUBLE_EQ(view().transform.zoom, 1.0);

    tolv::CMangaEngine::instance().settings()->rotateStep = 30;
    canvas->viewCommands().rotateViewRight();
    const double step = 30.0 * M_PI / 180.0;
    EXPECT_NEAR(std::min(view().transform.angle, 2 * M_PI - view().transform.angle), step, 1e-9);
    canvas->viewCommands().rotateViewLeft();
    EXPECT_NEAR(std::min(view().transform.angle, 2 * M_PI - view().transform.angle), 0.0, 1e-9);
    canvas->viewCommands().flipView();
    EXPECT_TRUE(view().transform.isMirrored());
    EXPECT_EQ(host.refreshes.back(), 0x20u);
    canvas->viewCommands().rotateViewRight();
    canvas->viewCommands().resetViewFlip();
    EXPECT_FALSE(view().transform.isMirrored());
    EXPECT_DOUBLE_EQ(view().transform.angle, 0.0);
}

// A zoomed-in preview stands for less than a document pixel per pixel; the scale never falls to 0.
// The layer menu hands the host what the command changed, once, after one step of the history: the layer
// switches (shared with the layer bar) exactly the engine's flags, the other layer commands the engine's
// flags together with what every one of them redraws (the canvas, the navigator's thumbnail, the layer
// list's layout).
TEST_F(CanvasCommandsTest, LayerMenuCommandsHandTheEngineFlagsWithTheirRedraw)
{
    struct TCase {
        const char* what;
        void (CanvasLayerCommands::*run)();
        uint32_t flags;
    };
    const TCase cases[] = {
        // Lock and alpha protection show only as the list's marks: LAYER.
        {"lock", &CanvasLayerCommands::toggleLayerLock, 0x001u},
        {"alpha protection", &CanvasLayerCommands::toggleLayerProtectAlpha, 0x001u},
        // Clipping changes the composite: LAYER, CHILD and NAVI_R.
        {"clipping", &CanvasLayerCommands::toggleLayerClipping, 0x121u},
        // CHILD, NAVI_R and LAYER_R.
        {"duplicate", &CanvasLayerCommands::duplicateLayers, 0x920u},
    };
    for (const TCase& c : cases) {
        open(64, 48);
        const int32_t before = canvasEngine(*canvas).history->getUndoCount();
        host.refreshes.clear();
        (canvas->layers().*c.run)();
        ASSERT_EQ(host.refreshes.size(), 1u) << c.what;
        EXPECT_EQ(host.refreshes.back(), c.flags) << c.what;
        EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), before + 1) << c.what;
    }
}

// The commands that change the document without a history step of a fixed name hand one refresh each: the
// filters without a dialog (ran or not), a script, the colour settings dialog, a new masking layer.
TEST_F(CanvasCommandsTest, FiltersWithoutADialogColourSettingsAndMasksHandTheirFlags)
{
    struct TCase {
        const char* what;
        std::function<void(WidgetChild&)> run;
        uint32_t flags;
        int32_t entries;
    };
    const auto invert = [](tolv::CMangaLayer& layer) {
        tolv::CFilterApplier applier;
        applier.setup(layer.image32, 0, 0, nullptr, nullptr);
        applier.invert32(layer.image32);
    };
    const auto script = [](WidgetChild& c, const char* source) {
        tolv::CMangaFilterProgram program;
        ASSERT_TRUE(program.load(source));
        c.filters().runFilterScript(program, 0xFF000000u, 0xFFFFFFFFu);
    };
    const TCase cases[] = {
        // CHILD_R, LAYER_R and NAVI_R, ran or not.
        {"direct filter", [&](WidgetChild& c) { c.filters().runDirectFilter(invert); }, 0xA20u, 1},
        {"direct filter, none ran", [](WidgetChild& c) { c.filters().runDirectFilter(nullptr); }, 0xA20u, 0},
        {"script", [&](WidgetChild& c) { script(c, "function main() fs_inverse() end"); }, 0xA20u, 1},
        // The script's own error before it changed a pixel leaves no step.
        {"script that fails", [&](WidgetChild& c) { script(c, "function main() error('no') end"); }, 0xA20u, 0},
        // CHILD_R, COLOR and NAVI while the dialog shows; CHILD_R, NAVI_R and COLOR when it closes.
        {"colour settings shown", [](WidgetChild& c) { c.page().showColourSettingsEdit(); }, 0x218u, 0},
        {"colour settings closed", [](WidgetChild& c) { c.page().finishColourSettingsEdit(false); }, 0x228u, 0},
        // CHILD, NAVI_R and LAYER_R of every layer command, and CHILD_R.
        {"mask layer", [](WidgetChild& c) { c.layers().addLayer(-4); }, 0xB20u, 1},
        {"stencil layer", [](WidgetChild& c) { c.layers().addLayer(-5); }, 0xB20u, 1},
    };
    for (const TCase& c : cases) {
        open(64, 48);
        document().getActiveLayer()->image32.fillRect(10, 10, 20, 20, 0xFFFF0000u);
        const int32_t before = canvasEngine(*canvas).history->getUndoCount();
        host.refreshes.clear();
        c.run(*canvas);
        ASSERT_EQ(host.refreshes.size(), 1u) << c.what;
        EXPECT_EQ(host.refreshes.back(), c.flags) << c.what;
        EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), before + c.entries) << c.what;
    }
}

// A script on a layer it does not take fails, says why and begins no step; accepted colour settings that
// changed leave the document changed with no step to undo them.
TEST_F(CanvasCommandsTest, AScriptRefusesAFolderAndChangedColourSettingsMarkTheDocument)
{
    open(64, 48);
    canvas->layers().addLayer(0);
    const int32_t before = canvasEngine(*canvas).history->getUndoCount();
    tolv::CMangaFilterProgram program;
    ASSERT_TRUE(program.load("function main() fs_inverse() end"));
    EXPECT_FALSE(canvas->filters().runFilterScript(program, 0xFF000000u, 0xFFFFFFFFu));
    EXPECT_NE(program.errorMessage().find("Unsupported Layer Type"), std::string::npos);
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), before);

    open(64, 48);
    canvas->page().finishColourSettingsEdit(false);
    EXPECT_FALSE(canvas->hasUnsavedChanges());
    canvas->page().finishColourSettingsEdit(true);
    EXPECT_TRUE(canvas->hasUnsavedChanges());
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), 0);
}

// A border the engine refused (no selection) asks for nothing; one it painted asks for the layer list, the
// navigator and the canvas to be repainted.
TEST_F(CanvasCommandsTest, ASelectionBorderRefreshesOnlyWhenItWasPainted)
{
    open(64, 48);
    host.refreshes.clear();
    canvas->selection().fillSelectionBorder(0xFF000000u, 0, 4, false);
    EXPECT_TRUE(host.refreshes.empty());
    canvas->selection().selectAll();
    const int32_t before = canvasEngine(*canvas).history->getUndoCount();
    host.refreshes.clear();
    canvas->selection().fillSelectionBorder(0xFF000000u, 0, 4, false);
    ASSERT_EQ(host.refreshes.size(), 1u);
    // LAYER | NAVI | CHILD
    EXPECT_EQ(host.refreshes.back(), 0x111u);
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), before + 1);
}

// The text dialog's live restyle touches nothing without text; on a text layer it writes the style, draws
// the text and asks only for the layer list's thumbnails. The cloud's restyle asks for nothing until the
// rendering comes back, and sends the style only with a line to draw, stamped with the document's resolution.
TEST_F(CanvasCommandsTest, TheTextRestyleAsksForTheLayerListOnlyWhenThereIsText)
{
    open(64, 48);
    host.refreshes.clear();
    int calls = 0;
    const auto empty = [&calls](tolv::TTextStyle&) { ++calls; };
    EXPECT_FALSE(canvas->text().restyleActiveText(empty, 0));
    EXPECT_EQ(canvas->text().restyleTextForCloud(empty), nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(host.refreshes.empty());

    int32_t index = -1;
    ASSERT_NE(canvasEngine(*canvas).document->addTextLayer(index, true), nullptr);
    ASSERT_EQ(document().getActiveLayer()->kind, tolv::CMangaLayer::kindText);
    host.refreshes.clear();
    EXPECT_TRUE(canvas->text().restyleActiveText(empty, 0));
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(host.refreshes.size(), 1u);
    // LAYER_R
    EXPECT_EQ(host.refreshes.back(), 0x800u);

    host.refreshes.clear();
    EXPECT_EQ(canvas->text().restyleTextForCloud(empty), nullptr);
    const tolv::TTextStyle* sent =
        canvas->text().restyleTextForCloud([](tolv::TTextStyle& style) { style.lines = {u"A"}; });
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent, &document().getActiveLayer()->textStyle);
    EXPECT_EQ(sent->dpi, uint32_t(document().getDpi()));
    EXPECT_TRUE(host.refreshes.empty());
}

TEST_F(CanvasCommandsTest, PreviewScaleIsAtLeastOne)
{
    open(400, 300);
    struct TCase {
        double zoom;
        int scale;
    };
    for (const TCase& c : {TCase{4.0, 1}, TCase{1.0, 1}, TCase{0.25, 4}}) {
        view().control.setZoomKeepCenter(c.zoom);
        tolv::CFilterApplier applier;
        EXPECT_EQ(canvas->edit().fillPreviewApplier(applier), c.scale) << c.zoom;
        EXPECT_EQ(applier.scale, c.scale) << c.zoom;
        EXPECT_EQ(applier.selection, nullptr);
    }
}

class CanvasMaterialDropTest : public CanvasCommandsTest {
protected:
    // A 4 x 4 red picture in the kind's folder of the library; its path.
    QString writeMaterial(int kind, const QString& name)
    {
        const QString folder = MaterialItem::libraryFolder(host.dataPath) + MaterialItem::categoryName(kind);
        QDir().mkpath(folder);
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(0xFFFF0000u);
        const QString path = folder + QLatin1Char('/') + name;
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }
    static QMap<int, QVariant> item(int kind, const QString& fileName, const QString& path = QString())
    {
        return {
            {MaterialItem::CategoryRole, kind}, {MaterialItem::FileNameRole, fileName}, {MaterialItem::PathRole, path}};
    }
};

TEST_F(CanvasMaterialDropTest, PartnerTermsAreAskedOnceAndAnItemBecomesAMaterial)
{
    open(400, 300);
    writeMaterial(0, QStringLiteral("a.png"));
    int asked = 0;
    bool agree = false;
    setPartnerTermsDialog([&](QWidget*, int kind) {
        EXPECT_EQ(kind, 0);
        ++asked;
        return agree;
    });
    const QString agreed = MaterialItem::libraryFolder(host.dataPath) + QStringLiteral("zuvoItem/agreed");
    canvas->edit().dropMaterial(item(0, QStringLiteral("a.png")), QPointF(10, 10));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(agreed));
    EXPECT_FALSE(document().getActiveLayer()->materials.hasMaterials());
    agree = true;
    canvas->edit().dropMaterial(item(0, QStringLiteral("a.png")), QPointF(10, 10));
    canvas->edit().dropMaterial(item(0, QStringLiteral("a.png")), QPointF(20, 20));
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(QFile::exists(agreed));
    EXPECT_EQ(newestEntryName(), "Add Material");
    EXPECT_EQ(host.pathToolSelections, 2);
    EXPECT_EQ(host.refreshes.back(), 0x21u);

    // An item of the library needs no terms; a file that does not load adds nothing.
    writeMaterial(4, QStringLiteral("b.png"));
    const int32_t before = canvasEngine(*canvas).history->getUndoCount();
    canvas->edit().dropMaterial(item(4, QStringLiteral("missing.png")), QPointF(10, 10));
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), before);
    canvas->edit().dropMaterial(item(4, QStringLiteral("b.png")), QPointF(10, 10));
    EXPECT_EQ(canvasEngine(*canvas).history->getUndoCount(), before + 1);
    EXPECT_EQ(asked, 2);
}

TEST_F(CanvasMaterialDropTest, TilesAndTonesStartThePasteOnlyOnPixelLayers)
{
    open(400, 300);
    const QString tile = writeMaterial(2, QStringLiteral("t.png"));
    struct TCase {
        const char* what;
        int32_t addKind; // addLayer kind made active first; 32 keeps a pixel layer
        size_t pastes;
    };
    const TCase cases[] = {{"pixel layer", 32, 1}, {"folder", 0, 0}, {"vector layer", -1, 0}};
    for (const TCase& c : cases) {
        open(400, 300);
        writeMaterial(2, QStringLiteral("t.png"));
        canvasEngine(*canvas).event->addLayer(c.addKind);
        canvas->edit().dropMaterial(item(2, QStringLiteral("t.png")), QPointF(0, 0));
        ASSERT_EQ(host.materialPastes.size(), c.pastes) << c.what;
        if (c.pastes) {
            EXPECT_TRUE(host.materialPastes[0].tile);
            EXPECT_TRUE(host.materialPastes[0].path.endsWith(QStringLiteral("/tile/t.png")));
        }
        host.materialPastes.clear();
    }
    (void)tile;
}

// The path in a drag is outside data another program may set: it is taken only inside the library.
TEST_F(CanvasMaterialDropTest, ADraggedPathOutsideTheLibraryIsNotRead)
{
    open(400, 300);
    const QString inside = writeMaterial(3, QStringLiteral("tone.png"));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + QStringLiteral("/secret.png");
    QFile::copy(inside, outside);
    struct TCase {
        const char* what;
        QMap<int, QVariant> entry;
        QString expected;
    };
    const QString library = MaterialItem::libraryFolder(host.dataPath);
    const TCase cases[] = {
        {"inside", item(3, QStringLiteral("x.png"), inside), QFileInfo(inside).canonicalFilePath()},
        {"outside", item(3, QStringLiteral("tone.png"), outside),
         QDir::cleanPath(library) + QStringLiteral("/tone/tone.png")},
        {"climbing out", item(3, QString(), library + QStringLiteral("tone/../../../secret.png")), QString()},
        {"name with a folder", item(3, QStringLiteral("../../secret.png")),
         QDir::cleanPath(library) + QStringLiteral("/tone/secret.png")},
        {"unknown kind", item(9, QStringLiteral("tone.png")), QString()},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MaterialItem::dropFilePath(c.entry, host.dataPath), c.expected) << c.what;
}

} // namespace
