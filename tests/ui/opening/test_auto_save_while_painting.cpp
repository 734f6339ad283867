#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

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

// The next start: its autosave reads the folder under the data path a run left, every copy it offers
// is taken, and each is opened by the native format as the program opens a file.
struct TNextStart {
    FakeCanvasHost host;
    std::vector<std::unique_ptr<WidgetChild>> reopened;
    int questions = 0;
    std::unique_ptr<WidgetAutoSave> autoSave;

    void recover(const QString& dataPath)
    {
        host.opener = [this](const QString& path) {
            auto made = std::make_unique<WidgetChild>(&host);
            if (!made->initDocument(16, 16, 350, 2) || !made->files().loadKzp(path))
                return false;
            host.current = made.get();
            reopened.push_back(std::move(made));
            return true;
        };
        setCanvasBox([this](const TCanvasBoxRequest&) {
            ++questions;
            return QMessageBox::Yes;
        });
        autoSave = std::make_unique<WidgetAutoSave>(&host, nullptr);
        autoSave->setUp(dataPath + QLatin1Char('/'), 15);
        autoSave->recover(false);
        setCanvasBox({});
    }
};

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
    // A stroke across the 640 x 480 widget, given in its own coordinates; each records one step of a
    // 32-bit region, so the page the copy is written from does change under the writer.
    void stroke(int round)
    {
        const tolv::CMangaUndo& history = *canvasEngine(*canvas).history;
        const int32_t level = history.getModificationLevel();
        const int y = 40 + (round * 37) % 360;
        QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(20, y));
        for (int x = 40; x <= 620; x += 20)
            QTest::mouseMove(canvas.get(), QPoint(x, y + x % 80));
        QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(620, y));
        ASSERT_EQ(history.getModificationLevel(), level + 1) << "stroke " << round;
        EXPECT_EQ(history.entryAt(history.getHead() - 1).kind, tolv::UndoKind::region32) << "stroke " << round;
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
        ASSERT_NO_FATAL_FAILURE(stroke(round));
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
    TNextStart next;
    next.recover(data.path());
    ASSERT_EQ(next.reopened.size(), 1u);
    EXPECT_TRUE(next.reopened[0]->hasUnsavedChanges());
    const auto recovered = documentPixels(*canvasEngine(*next.reopened[0]).document);
    ASSERT_EQ(recovered.size(), painted.size());
    for (size_t i = 0; i < painted.size(); ++i)
        EXPECT_TRUE(recovered[i] == painted[i]) << "layer " << i;
}

// A run of the program on a small page, killed by SIGKILL in a process of its own: one stroke, then
// the clock stepped tick by tick for the given time with nothing else done. The page's pixels
// after the stroke are what the same stroke on a new page gives, in this process or another.
class AutoSaveKilledTest : public ::testing::Test {
protected:
    // The child runs the test afresh up to its statement, so the folder the test's own process made is
    // handed to it through the environment rather than made again.
    static constexpr const char* dataVariable = "REDUD_TEST_KILLED_AUTOSAVE_DATA";
    static constexpr int64_t interval = 60000;

    void SetUp() override
    {
        // Started afresh, not forked: a forked child would lack the threads the copy is written on.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        uiTestApplication();
        installDocumentFormats();
        if (qEnvironmentVariableIsSet(dataVariable)) {
            dataPath = qEnvironmentVariable(dataVariable);
            return;
        }
        data.emplace();
        ASSERT_TRUE(data->isValid());
        dataPath = data->path();
        qputenv(dataVariable, QFile::encodeName(dataPath));
    }
    void TearDown() override
    {
        documentFormats() = TDocumentFormats();
        if (data)
            qunsetenv(dataVariable);
    }

    struct TPaintedPage {
        FakeCanvasHost host;
        std::unique_ptr<WidgetChild> canvas;
        std::vector<std::vector<uint32_t>> pixels;
    };
    // A new small page, shown, with one stroke across it.
    static void paintOneStroke(TPaintedPage& page)
    {
        page.canvas = std::make_unique<WidgetChild>(&page.host);
        ASSERT_TRUE(page.canvas->initDocument(96, 64, 350, 2));
        page.canvas->resize(320, 240);
        page.canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page.canvas.get()));
        page.canvas->readyToRedud = true;
        page.canvas->rebuildView();
        page.host.current = page.canvas.get();
        const auto blank = documentPixels(*canvasEngine(*page.canvas).document);
        const auto at = [&](double cx, double cy) {
            double vx = 0.0, vy = 0.0;
            canvasEngine(*page.canvas).view->canvasToScreen(cx, cy, vx, vy);
            return QPoint(int(vx), int(vy));
        };
        QTest::mousePress(page.canvas.get(), Qt::LeftButton, {}, at(10, 20));
        for (int x = 14; x <= 86; x += 4)
            QTest::mouseMove(page.canvas.get(), at(x, 20 + x % 24));
        QTest::mouseRelease(page.canvas.get(), Qt::LeftButton, {}, at(86, 40));
        ASSERT_EQ(canvasEngine(*page.canvas).history->getUndoCount(), 1);
        page.pixels = documentPixels(*canvasEngine(*page.canvas).document);
        ASSERT_NE(page.pixels, blank);
    }
    // The child's run: the stroke, then ticks up to the given time after the one that found it (the
    // copy, once one is begun, written), then the kill. A failure before the kill ends the child
    // without it, which fails the test.
    void paintThenKill(int64_t idle) const
    {
        TPaintedPage page;
        paintOneStroke(page);
        WidgetAutoSave autoSave(&page.host, nullptr);
        int64_t clock = 1000000;
        autoSave.setClock([&clock] { return clock; });
        autoSave.setUp(dataPath + QLatin1Char('/'), 1);
        if (::testing::Test::HasFailure() || autoSave.interval() != interval)
            return;
        for (const int64_t found = clock; clock - found <= idle; clock += WidgetAutoSave::tickMsec) {
            autoSave.autoSaveTick();
            autoSave.waitForCopy();
        }
        kill(getpid(), SIGKILL);
    }
    bool hasCopy() const { return !QDir(dataPath + QStringLiteral("/auto_save")).entryList({"*.kzp"}).isEmpty(); }

    std::optional<QTemporaryDir> data;
    QString dataPath;
};

// Killed an interval after the tick that found its one stroke: the copy that tick wrote is there at
// the next start, whose recovery opens the page as it was painted.
TEST_F(AutoSaveKilledTest, OneStrokeCopiedBeforeAKillIsRecovered)
{
    EXPECT_EXIT(paintThenKill(interval), ::testing::KilledBySignal(SIGKILL), "");
    ASSERT_TRUE(hasCopy());
    TPaintedPage expected;
    paintOneStroke(expected);
    TNextStart next;
    next.recover(dataPath);
    EXPECT_EQ(next.questions, 1);
    ASSERT_EQ(next.reopened.size(), 1u);
    EXPECT_TRUE(next.reopened[0]->hasUnsavedChanges());
    EXPECT_TRUE(documentPixels(*canvasEngine(*next.reopened[0]).document) == expected.pixels);
}

// Killed a tick before the interval had passed: no copy was written, and the next start has nothing
// to offer.
TEST_F(AutoSaveKilledTest, OneStrokeKilledWithinTheIntervalLeavesNoCopy)
{
    EXPECT_EXIT(paintThenKill(interval - WidgetAutoSave::tickMsec), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_FALSE(hasCopy());
    TNextStart next;
    next.recover(dataPath);
    EXPECT_EQ(next.questions, 0);
    EXPECT_TRUE(next.reopened.empty());
}

} // namespace
