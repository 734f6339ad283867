#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "tests/support/ui_test_application.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/opening/native_formats.h"

namespace {

constexpr int32_t pageWidth = 1600;
constexpr int32_t pageHeight = 1200;

// Every pixel of every layer, in layer order.
std::vector<std::vector<uint32_t>> documentPixels(const tolv::CMangaDocument& document)
{
    std::vector<std::vector<uint32_t>> pixels;
    for (int32_t i = 0; i < document.layers.count(); ++i) {
        const tolv::CMangaLayer& layer = *document.getLayer(i);
        std::vector<uint32_t>& plane = pixels.emplace_back();
        plane.reserve(size_t(layer.getWidth()) * size_t(layer.getHeight()));
        for (int32_t y = 0; y < layer.getHeight(); ++y)
            for (int32_t x = 0; x < layer.getWidth(); ++x)
                plane.push_back(layer.image32.getPixel32(x, y));
    }
    return pixels;
}

// A page of two full colour layers whose tiles all differ, copied by the real native format while
// the GUI thread paints strokes and runs a filter: the writer's runs and the GUI thread's runs go
// through the parallel for-each at the same time.
class AutoSaveWhilePaintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(data.isValid());
        installDocumentFormats();
        autoSave = std::make_unique<WidgetAutoSave>(&host, nullptr);
        autoSave->setClock([this] { return clock; });
        autoSave->setUp(data.path() + QLatin1Char('/'), 15);
        canvas = std::make_unique<WidgetChild>(&host);
        ASSERT_TRUE(canvas->initDocument(pageWidth, pageHeight, 350, 2));
        canvas->resize(640, 480);
        canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(canvas.get()));
        canvas->readyToRedud = true;
        canvas->rebuildView();
        host.current = canvas.get();
    }
    void TearDown() override
    {
        autoSave.reset();
        documentFormats() = TDocumentFormats();
    }

    void paintPattern(tolv::CMangaLayer& layer, uint32_t seed)
    {
        for (int32_t y = 0; y < pageHeight; ++y)
            for (int32_t x = 0; x < pageWidth; ++x) {
                const uint32_t v = (uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u + seed);
                layer.image32.setPixel(x, y, 0xff000000u | (v & 0x00ffffffu));
            }
    }
    QPoint widgetPoint(double cx, double cy) const
    {
        double vx = 0.0, vy = 0.0;
        canvasEngine(*canvas).view->canvasToScreen(cx, cy, vx, vy);
        return QPoint(int(vx), int(vy));
    }
    void stroke(int round)
    {
        const double y = 100.0 + (round * 37) % 900;
        QTest::mousePress(canvas.get(), Qt::LeftButton, {}, widgetPoint(100, y));
        for (int x = 140; x <= 1400; x += 40)
            QTest::mouseMove(canvas.get(), widgetPoint(x, y + (x % 80)));
        QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, widgetPoint(1400, y));
    }
    void blurLayer(int32_t index)
    {
        tolv::CMangaLayer& layer = *canvasEngine(*canvas).document->getLayer(index);
        tolv::CFilterApplier applier;
        applier.setup(layer.image32, 0, 0, nullptr, nullptr);
        ASSERT_TRUE(applier.gaussianBlur32(layer.image32, 3.0));
    }

    QTemporaryDir data;
    FakeCanvasHost host;
    std::unique_ptr<WidgetAutoSave> autoSave;
    std::unique_ptr<WidgetChild> canvas;
    int64_t clock = 1000000;
};

// The copy read back holds the page as it was when the copy began, pixel for pixel, though every
// layer was painted over and blurred while it was written.
TEST_F(AutoSaveWhilePaintingTest, CopyReadBackIsThePageAsTheCopyBegan)
{
    tolv::CMangaDocument& live = *canvasEngine(*canvas).document;
    canvasEngine(*canvas).event->addLayer(32);
    autoSave->autoSaveTick(); // registers the canvas
    canvasEngine(*canvas).event->addLayer(32);
    ASSERT_GE(live.layers.count(), 2);
    for (int32_t i = 0; i < live.layers.count(); ++i)
        paintPattern(*live.getLayer(i), uint32_t(i) * 977u);
    clock += 15 * 60000;
    const auto atStart = documentPixels(live);

    autoSave->autoSaveTick();
    ASSERT_TRUE(autoSave->isWritingCopy());
    // At least a few strokes and filters whatever the machine's speed, and more while the copy is
    // still being written.
    int round = 0;
    for (; round < 3 || (autoSave->isWritingCopy() && round < 200); ++round) {
        stroke(round);
        blurLayer(round % live.layers.count());
        QCoreApplication::processEvents();
    }
    autoSave->waitForCopy();
    ASSERT_FALSE(autoSave->isWritingCopy());
    // The page did change meanwhile: a copy of the live page could not pass.
    ASSERT_NE(documentPixels(live), atStart);

    const QString copy =
        autoSave->folder().absoluteFilePath(WidgetAutoSave::idName(canvas->uuid) + QStringLiteral(".kzp"));
    tolv::CMangaDocument read(nullptr, nullptr);
    tolv::TLoadOption report;
    ASSERT_TRUE(documentFormats().loadNative(read, copy, report));
    EXPECT_TRUE(report.unreadableLayers.empty());
    ASSERT_EQ(read.layers.count(), int32_t(atStart.size()));
    const auto readBack = documentPixels(read);
    for (size_t i = 0; i < atStart.size(); ++i)
        EXPECT_TRUE(readBack[i] == atStart[i]) << "layer " << i << " differs after " << round << " rounds";
}

// One stroke and nothing after it: the tick that finds the stroke registers the page, the tick an
// interval later copies it, and the next start's recovery (after a kill, the copy still in the folder)
// opens the page as it was painted.
TEST_F(AutoSaveWhilePaintingTest, OneStrokeThenIdleIsCopiedAndRecovered)
{
    const auto blank = documentPixels(*canvasEngine(*canvas).document);
    // One stroke across the middle of the view.
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(200, 200));
    for (int x = 210; x <= 400; x += 10)
        QTest::mouseMove(canvas.get(), QPoint(x, 200 + x % 30));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(400, 210));
    ASSERT_EQ(canvasEngine(*canvas).history->getUndoCount(), 1);
    const auto painted = documentPixels(*canvasEngine(*canvas).document);
    ASSERT_NE(painted, blank);
    const QString copy =
        autoSave->folder().absoluteFilePath(WidgetAutoSave::idName(canvas->uuid) + QStringLiteral(".kzp"));
    const int64_t interval = 15 * 60000;
    const int64_t found = clock;
    for (; clock - found <= interval + WidgetAutoSave::tickMsec && !QFile::exists(copy);
         clock += WidgetAutoSave::tickMsec) {
        autoSave->autoSaveTick();
        autoSave->waitForCopy();
    }
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_EQ(clock - WidgetAutoSave::tickMsec - found, interval);

    // The next start, with the killed run's copy left where it was.
    FakeCanvasHost next;
    std::vector<std::unique_ptr<WidgetChild>> reopened;
    next.opener = [&](const QString& path) {
        auto made = std::make_unique<WidgetChild>(&next);
        if (!made->initDocument(16, 16, 350, 2) || !made->files().loadKzp(path))
            return false;
        next.current = made.get();
        reopened.push_back(std::move(made));
        return true;
    };
    setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::Yes; });
    WidgetAutoSave restarted(&next, nullptr);
    restarted.setUp(data.path() + QLatin1Char('/'), 15);
    restarted.recover(false);
    setCanvasBox({});
    ASSERT_EQ(reopened.size(), 1u);
    EXPECT_TRUE(reopened[0]->hasUnsavedChanges());
    const auto recovered = documentPixels(*canvasEngine(*reopened[0]).document);
    ASSERT_EQ(recovered.size(), painted.size());
    for (size_t i = 0; i < painted.size(); ++i)
        EXPECT_TRUE(recovered[i] == painted[i]) << "layer " << i;
}

} // namespace
