#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimerEvent>

#include <atomic>
#include <memory>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/history/manga_undo.h"
#include "engine/tool/manga_event.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/canvas/ui_test_application.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/canvas/widget_auto_save.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/canvasfiles/document_formats.h"
#include "ui/kesvmodel/kesv_image.h"

// A stand-in native format: a file that begins with the marker is a valid container.
static const QByteArray autoSaveMarker("KZPTEST");

class AutoSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(data.isValid());
        documentFormats().saveNative = [this](tolv::CMangaDocument&, const QString& path, const QString&,
                                              bool zlibTiles) {
            // Copies take the faster FastLZ tiles.
            EXPECT_FALSE(zlibTiles);
            ++copiesWritten;
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(autoSaveMarker) == autoSaveMarker.size();
        };
        documentFormats().isNative = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) && f.read(autoSaveMarker.size()) == autoSaveMarker;
        };
        setCanvasBox([this](const TCanvasBoxRequest& request) {
            questions.push_back(request.text);
            return answer;
        });
        autoSave = std::make_unique<WidgetAutoSave>(&host, nullptr);
        autoSave->setClock([this] { return clock; });
        autoSave->setUp(data.path() + QLatin1Char('/'), 15);
        canvas = newCanvas();
        host.current = canvas.get();
    }
    void TearDown() override
    {
        autoSave.reset();
        setCanvasBox({});
        documentFormats() = TDocumentFormats();
    }

    std::unique_ptr<WidgetChild> newCanvas()
    {
        auto made = std::make_unique<WidgetChild>(&host);
        EXPECT_TRUE(made->initDocument(16, 16, 350, 2));
        return made;
    }
    QString copyOf(const WidgetChild& c) const
    {
        return autoSave->folder().absoluteFilePath(WidgetAutoSave::idName(c.uuid) + QStringLiteral(".kzp"));
    }
    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(autoSave->folder().absoluteFilePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool exists(const QString& name) const { return QFile::exists(autoSave->folder().absoluteFilePath(name)); }
    // One tick with its copy, if it started one, written and stamped.
    void tick()
    {
        autoSave->autoSaveTick();
        autoSave->waitForCopy();
    }

    QTemporaryDir data;
    FakeCanvasHost host;
    std::unique_ptr<WidgetAutoSave> autoSave;
    std::unique_ptr<WidgetChild> canvas;
    std::vector<std::unique_ptr<WidgetChild>> reopened;
    std::vector<QString> questions;
    QMessageBox::StandardButton answer = QMessageBox::Yes;
    int64_t clock = 1000000;
    int copiesWritten = 0;
    const int64_t interval = 15 * 60000;
};

TEST_F(AutoSaveTest, OneChangeIsCopiedOnceTheIntervalHasPassedSinceItWasFound)
{
    EXPECT_EQ(autoSave->folder().path(), data.path() + QStringLiteral("/auto_save"));
    EXPECT_TRUE(autoSave->folder().exists());
    EXPECT_EQ(autoSave->interval(), interval);
    // Nothing recorded yet: not even registered, however long.
    tick();
    clock += interval * 2;
    tick();
    EXPECT_TRUE(autoSave->entries().isEmpty());
    EXPECT_EQ(copiesWritten, 0);

    // One change and nothing after it: registered at the tick that finds it, copied an interval later.
    canvasEngine(*canvas).event->addLayer(32);
    const int64_t found = clock;
    tick();
    ASSERT_EQ(autoSave->entries().size(), 1);
    EXPECT_EQ(copiesWritten, 0);
    clock = found + interval - 1;
    tick();
    EXPECT_EQ(copiesWritten, 0);
    clock = found + interval;
    const int64_t stamp = clock;
    tick();
    EXPECT_EQ(copiesWritten, 1);
    EXPECT_TRUE(QFile::exists(copyOf(*canvas)));
    const QJsonObject sidecar = WidgetAutoSave::readSidecar(QFileInfo(copyOf(*canvas)));
    EXPECT_EQ(sidecar.value(QStringLiteral("FilePath")).toString(), QStringLiteral("Untitled"));
    EXPECT_EQ(sidecar.value(QStringLiteral("ArtworkId")).toInteger(), -1);
    EXPECT_EQ(autoSave->entries().value(canvas->uuid).stampTime, stamp);

    // Changed again, but the interval has not passed since that copy.
    canvasEngine(*canvas).event->addLayer(32);
    clock = stamp + interval - 1;
    tick();
    EXPECT_EQ(copiesWritten, 1);
    clock = stamp + interval;
    tick();
    EXPECT_EQ(copiesWritten, 2);
    // Unchanged since the last copy: nothing, however long.
    clock += interval * 3;
    tick();
    EXPECT_EQ(copiesWritten, 2);
}

// Every open canvas is looked at, the current one first, and one copy is written a tick: a canvas
// changed and then put behind another is copied all the same, one never changed never is.
TEST_F(AutoSaveTest, CanvasesBehindAreCopiedOneATick)
{
    reopened.push_back(newCanvas());
    WidgetChild* behind = reopened.back().get();
    reopened.push_back(newCanvas());
    WidgetChild* untouched = reopened.back().get();
    reopened.push_back(newCanvas());
    WidgetChild* front = reopened.back().get();
    host.behind = {canvas.get(), behind, untouched, front};
    // Changed in front, each then put behind the next.
    for (WidgetChild* each : {canvas.get(), behind, front}) {
        host.current = each;
        canvasEngine(*each).event->addLayer(32);
        tick();
    }
    ASSERT_EQ(autoSave->entries().size(), 3);
    EXPECT_FALSE(autoSave->entries().contains(untouched->uuid));
    EXPECT_EQ(copiesWritten, 0);
    clock += interval;
    // The canvas in front first, then the others in the area's order, one a tick.
    const std::vector<WidgetChild*> order{front, canvas.get(), behind};
    for (size_t i = 0; i < order.size(); ++i) {
        tick();
        EXPECT_EQ(copiesWritten, int(i) + 1);
        EXPECT_TRUE(QFile::exists(copyOf(*order[i]))) << i;
    }
    for (int i = 0; i < 3; ++i)
        tick();
    EXPECT_EQ(copiesWritten, 3);
    EXPECT_FALSE(QFile::exists(copyOf(*untouched)));
    EXPECT_FALSE(autoSave->entries().contains(untouched->uuid));
}

// A canvas changed while another is in front, which never changes, is registered by the tick that
// finds it and copied at the first tick an interval after that one; a second change behind does not put
// the copy off, and the canvas in front is never copied.
TEST_F(AutoSaveTest, ACanvasChangedBehindIsCopiedAnIntervalAfterTheTickThatFoundIt)
{
    reopened.push_back(newCanvas());
    WidgetChild* behind = reopened.back().get();
    host.behind = {behind, canvas.get()};
    tick();
    clock += WidgetAutoSave::tickMsec;
    canvasEngine(*behind).event->addLayer(32);
    ASSERT_EQ(host.currentChild(), canvas.get());
    const int64_t found = clock;
    tick();
    ASSERT_TRUE(autoSave->entries().contains(behind->uuid));
    EXPECT_EQ(autoSave->entries().value(behind->uuid).stampTime, found);
    while (!QFile::exists(copyOf(*behind)) && clock - found <= 2 * interval) {
        clock += WidgetAutoSave::tickMsec;
        if (clock - found == interval / 2)
            canvasEngine(*behind).event->addLayer(32);
        tick();
    }
    ASSERT_TRUE(QFile::exists(copyOf(*behind)));
    EXPECT_EQ(clock - found, interval);
    EXPECT_EQ(copiesWritten, 1);
    EXPECT_FALSE(autoSave->entries().contains(canvas->uuid));
    EXPECT_FALSE(QFile::exists(copyOf(*canvas)));
}

// A cloud document is copied only for a user who may write its image: not without its image or with
// reader rights, and with writer rights as a local one is.
TEST_F(AutoSaveTest, ACloudDocumentIsCopiedOnlyWithWriterRights)
{
    const struct {
        const char* what;
        bool linked;
        Kesv::PermissionRole role;
        bool copied;
    } cases[] = {{"no image", false, Kesv::PermissionRole::none, false},
                 {"reader", true, Kesv::PermissionRole::reader, false},
                 {"writer", true, Kesv::PermissionRole::writer, true},
                 {"owner", true, Kesv::PermissionRole::owner, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reopened.push_back(newCanvas());
        WidgetChild* cloud = reopened.back().get();
        host.current = cloud;
        canvasEngine(*cloud).document->artworkId = 77;
        if (c.linked) {
            cloud->cloudImage = std::make_unique<Kesv::Illustration>(77);
            cloud->cloudImage->setRequesterPermission(int(c.role));
        }
        const int before = copiesWritten;
        canvasEngine(*cloud).event->addLayer(32);
        tick();
        clock += interval;
        tick();
        EXPECT_EQ(copiesWritten - before, c.copied ? 1 : 0);
        EXPECT_EQ(QFile::exists(copyOf(*cloud)), c.copied);
        EXPECT_EQ(autoSave->entries().contains(cloud->uuid), c.copied);
    }
}

TEST_F(AutoSaveTest, UndoThenANewStepIsStillAChange)
{
    canvasEngine(*canvas).event->addLayer(32);
    tick();
    canvasEngine(*canvas).event->addLayer(32);
    clock += interval;
    tick();
    ASSERT_EQ(copiesWritten, 1);
    // Undo and a different step leave level and head where they were; the document differs all the same.
    ASSERT_TRUE(canvas->undo());
    canvasEngine(*canvas).event->addLayer(8);
    clock += interval;
    tick();
    EXPECT_EQ(copiesWritten, 2);
}

TEST_F(AutoSaveTest, SwitchedOffWritesNothing)
{
    host.settings.insert(QStringLiteral("env/autoSave"), false);
    canvasEngine(*canvas).event->addLayer(32);
    tick();
    EXPECT_TRUE(autoSave->entries().isEmpty());
    EXPECT_EQ(autoSave->pickCanvas(), nullptr);
}

TEST_F(AutoSaveTest, ClosedCanvasCopyGoesAtTheNextTickAndSavesRestamp)
{
    canvasEngine(*canvas).event->addLayer(32);
    tick();
    canvasEngine(*canvas).event->addLayer(32);
    clock += interval;
    tick();
    const QString copy = copyOf(*canvas);
    ASSERT_TRUE(QFile::exists(copy));

    // A save deletes the copy and restamps: the next copy needs a new change and a full interval.
    canvasEngine(*canvas).history->markSaved();
    EXPECT_TRUE(autoSave->onCanvasSaved(canvas.get()));
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_FALSE(QFile::exists(copy + QStringLiteral(".json")));
    clock += interval;
    tick();
    EXPECT_EQ(copiesWritten, 1);
    canvasEngine(*canvas).event->addLayer(32);
    tick();
    EXPECT_EQ(copiesWritten, 2);
    ASSERT_TRUE(QFile::exists(copy));

    emit canvas->closed(canvas.get());
    EXPECT_TRUE(QFile::exists(copy));
    host.current = nullptr;
    autoSave->deleteClosedCopies(false);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(autoSave->entries().isEmpty());
}

TEST_F(AutoSaveTest, ShutdownDeletesEveryRegisteredCopy)
{
    // Two canvases, each registered and copied in its turn as the current one.
    reopened.push_back(newCanvas());
    WidgetChild* second = reopened.back().get();
    for (WidgetChild* each : {canvas.get(), second}) {
        host.current = each;
        canvasEngine(*each).event->addLayer(32);
        tick();
        canvasEngine(*each).event->addLayer(32);
        clock += interval;
        tick();
        ASSERT_TRUE(QFile::exists(copyOf(*each)));
    }
    ASSERT_EQ(copiesWritten, 2);
    autoSave->shutdown();
    EXPECT_FALSE(QFile::exists(copyOf(*canvas)));
    EXPECT_FALSE(QFile::exists(copyOf(*second)));
    // Nothing is copied after the shutdown, whatever changes.
    host.current = canvas.get();
    canvasEngine(*canvas).event->addLayer(32);
    clock += interval;
    tick();
    EXPECT_EQ(copiesWritten, 2);
}

TEST_F(AutoSaveTest, RecoverySortsOutCopiesAndReopensTheLocalOnes)
{
    const auto sidecar = [](const QJsonObject& o) { return QJsonDocument(o).toJson(); };
    writeFile(QStringLiteral("broken.kzp"), "not a container");
    writeFile(QStringLiteral("broken.kzp.json"), sidecar({{QStringLiteral("ArtworkId"), -1}}));
    writeFile(QStringLiteral("nosidecar.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("noid.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("noid.kzp.json"), sidecar({{QStringLiteral("FilePath"), QStringLiteral("/a.kzp")}}));
    writeFile(QStringLiteral("notjson.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("notjson.kzp.json"), "{\"ArtworkId\": -1,,");
    writeFile(QStringLiteral("huge.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("huge.kzp.json"), "{\"ArtworkId\": -1, \"x\": \"" + QByteArray(2 << 20, 'a') + "\"}");
    writeFile(QStringLiteral("cloud.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("cloud.kzp.json"), sidecar({{QStringLiteral("ArtworkId"), 42}}));
    writeFile(QStringLiteral("mistyped.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("mistyped.kzp.json"), sidecar({{QStringLiteral("ArtworkId"), QStringLiteral("x")}}));
    writeFile(QStringLiteral("local.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("local.kzp.json"),
              sidecar({{QStringLiteral("ArtworkId"), -1}, {QStringLiteral("FilePath"), QStringLiteral("/w/pic.kzp")}}));
    writeFile(QStringLiteral("untitled.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("untitled.kzp.json"),
              sidecar({{QStringLiteral("ArtworkId"), -1}, {QStringLiteral("FilePath"), 7}}));
    writeFile(QStringLiteral("unreadable.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("unreadable.kzp.json"), sidecar({{QStringLiteral("ArtworkId"), -5}}));

    host.opener = [this](const QString& path) {
        if (path.endsWith(QStringLiteral("unreadable.kzp")))
            return false;
        reopened.push_back(newCanvas());
        host.current = reopened.back().get();
        host.current->setDocumentPath(path);
        return true;
    };
    autoSave->recover(false);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], QStringLiteral("This application closed abnormally last time."));
    // Deleted unasked: no valid container, no "ArtworkId", not JSON, too large to be a sidecar.
    for (const char* gone :
         {"broken.kzp", "broken.kzp.json", "nosidecar.kzp", "noid.kzp", "noid.kzp.json", "notjson.kzp", "huge.kzp"})
        EXPECT_FALSE(exists(QString::fromLatin1(gone))) << gone;
    // Cloud copies (a mistyped id reads as 0) wait for a login; a copy that does not open stays.
    for (const char* kept : {"cloud.kzp", "cloud.kzp.json", "mistyped.kzp", "unreadable.kzp"})
        EXPECT_TRUE(exists(QString::fromLatin1(kept))) << kept;
    ASSERT_EQ(reopened.size(), 2u);
    QStringList paths;
    for (const auto& c : reopened) {
        paths << c->documentPath();
        EXPECT_TRUE(c->hasUnsavedChanges());
        EXPECT_TRUE(QFile::exists(copyOf(*c)));
        EXPECT_TRUE(QFile::exists(copyOf(*c) + QStringLiteral(".json")));
        EXPECT_EQ(autoSave->entries().value(c->uuid).copyFile.absoluteFilePath(), copyOf(*c));
    }
    paths.sort();
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/w/pic.kzp"), QStringLiteral("Untitled")}));
    EXPECT_FALSE(exists(QStringLiteral("local.kzp")));
    EXPECT_TRUE(autoSave->isTimerRunning());
    // Only once per process.
    autoSave->recover(false);
    EXPECT_EQ(questions.size(), 1u);
}

TEST_F(AutoSaveTest, RecoveryNoDeletesCopiesSidecarsAndImages)
{
    writeFile(QStringLiteral("one.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("one.kzp.json"), "{\"ArtworkId\": -1}");
    writeFile(QStringLiteral("one.kzp.png"), "png");
    writeFile(QStringLiteral("cloud.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("cloud.kzp.json"), "{\"ArtworkId\": 3}");
    answer = QMessageBox::No;
    autoSave->recover(false);
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_FALSE(exists(QStringLiteral("one.kzp")));
    EXPECT_FALSE(exists(QStringLiteral("one.kzp.json")));
    EXPECT_FALSE(exists(QStringLiteral("one.kzp.png")));
    EXPECT_TRUE(exists(QStringLiteral("cloud.kzp")));
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(AutoSaveTest, OnlyCloudCopiesWhileLoggedOutAskNothing)
{
    writeFile(QStringLiteral("cloud.kzp"), autoSaveMarker);
    writeFile(QStringLiteral("cloud.kzp.json"), "{\"ArtworkId\": 0}");
    autoSave->recover(false);
    EXPECT_TRUE(questions.empty());
    EXPECT_TRUE(exists(QStringLiteral("cloud.kzp")));
    EXPECT_TRUE(autoSave->isTimerRunning());
}

// A copy's write held until the test lets it go, so that the test acts while the copy is written.
// The writer records what the document it was handed holds: its layer count and every layer's
// pixel at (1, 1), read after the wait.
struct TAutoSaveGate {
    QSemaphore entered;
    QSemaphore released;
    std::atomic<int> layers{-1};
    std::vector<uint32_t> pixels;
};

class AutoSaveWhileWritingTest : public AutoSaveTest {
protected:
    void SetUp() override
    {
        AutoSaveTest::SetUp();
        documentFormats().saveNative = [gate = gate](tolv::CMangaDocument& document, const QString& path,
                                                     const QString&, bool) {
            gate->entered.release();
            gate->released.acquire();
            gate->layers = document.layers.count();
            for (int32_t i = 0; i < document.layers.count(); ++i)
                gate->pixels.push_back(document.getLayer(i)->image32.getPixel32(1, 1));
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write(autoSaveMarker) == autoSaveMarker.size();
        };
        // Registered, then changed and due.
        canvasEngine(*canvas).event->addLayer(32);
        tick();
        painted = canvasEngine(*canvas).document->getActiveIndex();
        canvasEngine(*canvas).document->getLayer(painted)->image32.setPixel(1, 1, 0xff123456u);
        canvasEngine(*canvas).event->addLayer(32);
        clock += interval;
    }
    // Starts a copy and waits (without a time limit that could fail a slow run) until its write
    // has begun.
    void startHeldCopy()
    {
        autoSave->autoSaveTick();
        ASSERT_TRUE(autoSave->isWritingCopy());
        gate->entered.acquire();
    }
    void release() { gate->released.release(); }

    std::shared_ptr<TAutoSaveGate> gate = std::make_shared<TAutoSaveGate>();
    int32_t painted = -1;
};

TEST_F(AutoSaveWhileWritingTest, CopyIsOfTheSnapshotWhileTheCanvasIsPaintedOn)
{
    const int layers = canvasEngine(*canvas).document->layers.count();
    const uint64_t atSnapshot = canvasEngine(*canvas).history->getChangeCounter();
    const int64_t snapshotTime = clock;
    startHeldCopy();
    EXPECT_FALSE(QFile::exists(copyOf(*canvas)));
    // Painting meanwhile reaches the canvas, not the copy.
    canvasEngine(*canvas).document->getLayer(painted)->image32.setPixel(1, 1, 0xff654321u);
    canvasEngine(*canvas).event->addLayer(8);
    // A tick while the copy is written does nothing.
    clock += interval;
    autoSave->autoSaveTick();
    release();
    autoSave->waitForCopy();
    EXPECT_FALSE(autoSave->isWritingCopy());
    EXPECT_EQ(gate->layers, layers);
    ASSERT_GT(gate->pixels.size(), size_t(painted));
    EXPECT_EQ(gate->pixels[size_t(painted)], 0xff123456u);
    EXPECT_EQ(canvasEngine(*canvas).document->getLayer(painted)->image32.getPixel32(1, 1), 0xff654321u);
    EXPECT_TRUE(QFile::exists(copyOf(*canvas)));
    EXPECT_TRUE(QFile::exists(copyOf(*canvas) + QStringLiteral(".json")));
    // Stamped as of the snapshot: the layer added meanwhile is a change still to be copied.
    EXPECT_EQ(autoSave->entries().value(canvas->uuid).changeCounter, atSnapshot);
    EXPECT_EQ(autoSave->entries().value(canvas->uuid).stampTime, snapshotTime);
    EXPECT_EQ(autoSave->pickCanvas(), canvas.get());
}

TEST_F(AutoSaveWhileWritingTest, SaveMeanwhileDeletesTheCopyOnceWritten)
{
    startHeldCopy();
    canvasEngine(*canvas).history->markSaved();
    autoSave->onCanvasSaved(canvas.get());
    release();
    autoSave->waitForCopy();
    EXPECT_FALSE(QFile::exists(copyOf(*canvas)));
    EXPECT_FALSE(QFile::exists(copyOf(*canvas) + QStringLiteral(".json")));
}

TEST_F(AutoSaveWhileWritingTest, ShutdownWaitsForTheCopyAndDeletesIt)
{
    startHeldCopy();
    release();
    autoSave->shutdown();
    EXPECT_FALSE(autoSave->isWritingCopy());
    EXPECT_FALSE(QFile::exists(copyOf(*canvas)));
    EXPECT_FALSE(QFile::exists(copyOf(*canvas) + QStringLiteral(".json")));
}

TEST_F(AutoSaveWhileWritingTest, CanvasClosedMeanwhileLosesItsCopyAtTheNextTick)
{
    const QString copy = copyOf(*canvas);
    const int layers = canvasEngine(*canvas).document->layers.count();
    startHeldCopy();
    // The canvas and its document go while the copy is written from the snapshot.
    emit canvas->closed(canvas.get());
    host.current = nullptr;
    canvas.reset();
    release();
    autoSave->waitForCopy();
    EXPECT_EQ(gate->layers, layers);
    ASSERT_GT(gate->pixels.size(), size_t(painted));
    EXPECT_EQ(gate->pixels[size_t(painted)], 0xff123456u);
    autoSave->deleteClosedCopies(false);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(autoSave->entries().isEmpty());
}

// Recovery of copies whose documents carry the given cloud type and book id (the name is the copy's).
struct TRecoveredCloudCopy {
    const char* name;
    const char* artworkType;
    int64_t parentId;
};

class AutoSaveProjectTest : public AutoSaveTest {
protected:
    void recoverCopies(const std::vector<TRecoveredCloudCopy>& copies)
    {
        for (const TRecoveredCloudCopy& copy : copies) {
            const QString name = QString::fromLatin1(copy.name);
            writeFile(name + QStringLiteral(".kzp"), autoSaveMarker);
            writeFile(name + QStringLiteral(".kzp.json"), "{\"ArtworkId\": -1}");
        }
        host.opener = [this, copies](const QString& path) {
            reopened.push_back(newCanvas());
            host.current = reopened.back().get();
            for (const TRecoveredCloudCopy& copy : copies) {
                if (QFileInfo(path).completeBaseName() == QLatin1String(copy.name)) {
                    canvasEngine(*host.current).document->setArtworkType(copy.artworkType);
                    canvasEngine(*host.current).document->parentArtworkId = copy.parentId;
                }
            }
            return true;
        };
        autoSave->recover(false);
        ASSERT_EQ(reopened.size(), copies.size());
        // Every copy is taken over by its canvas, whether its project opened or not.
        for (const auto& c : reopened) {
            EXPECT_EQ(c->documentPath(), QStringLiteral("Untitled"));
            EXPECT_TRUE(QFile::exists(copyOf(*c)));
        }
    }
};

TEST_F(AutoSaveProjectTest, APageOpensItsProjectAndOtherCopiesNone)
{
    recoverCopies({{"page", "comicitem", 42}, {"illustration", "illustration", 9}, {"local", "", -1}});
    ASSERT_EQ(host.openedProjects.size(), 1u);
    EXPECT_EQ(host.openedProjects[0], (std::pair<int, qint64>(2, 42)));
    // The window opened for the page is hidden again.
    EXPECT_EQ(host.projectWindowHides, 1);
}

TEST_F(AutoSaveProjectTest, ADraftPageOpensItsDraftComic)
{
    recoverCopies({{"draft", "draftcomicitem", 0}});
    ASSERT_EQ(host.openedProjects.size(), 1u);
    EXPECT_EQ(host.openedProjects[0], (std::pair<int, qint64>(4, 0)));
}

TEST_F(AutoSaveProjectTest, AnOpenProjectIsNotReplaced)
{
    host.projectOpen = true;
    recoverCopies({{"page", "comicitem", 42}});
    EXPECT_TRUE(host.openedProjects.empty());
    EXPECT_EQ(host.projectWindowHides, 0);
}

TEST_F(AutoSaveTest, IntervalStaysBetweenOneAndAHundredAndTwentyMinutes)
{
    struct Case {
        QVariant minutes;
        int64_t expectedMinutes;
    };
    // Zero or less would save at every tick; a huge count would overflow the milliseconds.
    const Case cases[] = {{0, 1}, {-5, 1}, {30, 30}, {121, 120}, {100000000, 120}, {QStringLiteral("abc"), 1}};
    for (const Case& c : cases) {
        host.settings.insert(QStringLiteral("env/autoSaveInterval"), c.minutes);
        // Any tick of the object's timers takes the setting up again.
        QTimerEvent event(-1);
        QCoreApplication::sendEvent(autoSave.get(), &event);
        EXPECT_EQ(autoSave->interval(), c.expectedMinutes * 60000) << c.minutes.toString().toStdString();
    }
    autoSave->setUp(data.path() + QLatin1Char('/'), -3);
    EXPECT_EQ(autoSave->interval(), 60000);
}
