/*
 * Runs the comic export dialog against a fake cloud service and checks the files, message boxes
 * and requests that result. The fixture serves five items and keeps the cache, output, desktop and
 * work folders under one temporary directory. A test first changes the served answers or the
 * setup, then builds the dialog, then calls run(), which shows it and waits for its end. Callbacks
 * collect box texts and opened folders in the fixture, where the tests read them once the dialog
 * has closed. The last test drives stepped time instead of run(), because it checks when the
 * dialog closes.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "engine/document/manga_layer.h"
#include "engine/document/side_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/stepped_clock.h"
#include "tests/support/ui_test_application.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/comicexport/dialog_comic_export_progress.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

// The request paths below spell this id out as comics/5, so a change here must be made in those
// strings too.
constexpr qint64 comicId = 5;
constexpr int coverType = 2;
constexpr int pageType = 1;

// Draws a small square on a blank page, saves it with the engine's own writer and returns the
// bytes of that file, so the export has a real document to decode. The result is empty if the
// saved file cannot be reopened.
QByteArray pageDocument()
{
    tolv::TSideDocument side;
    tolv::CMangaDocument& doc = side.document;
    doc.setCanvasSize(120, 120);
    doc.dpi = 254;
    int32_t index = -1;
    tolv::CMangaLayer* layer = doc.layers.appendNew(index);
    layer->document = &doc;
    layer->id = 1;
    layer->setSize(120, 120);
    layer->applySize(120, 120);
    layer->image32.fillRect(0, 0, 10, 10, 0xFF000000u);
    layer->rebuildPyramid();
    // The directory is deleted when the function returns, so the bytes have to be read into memory
    // first. The file object is declared later and is therefore closed before its directory goes.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.kzp"));
    EXPECT_TRUE(tolv::saveKzpFile(doc, path.toStdU16String(), tolv::TSaveOption()));
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

QApplication& jobApplication()
{
    return uiTestApplication();
}

// A comic of five items on the fake service, covers first and last, every item with one version whose
// document is the same small page.
class ComicExportJob : public FakeCloudServiceTest<jobApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<jobApplication>::SetUp();
        ASSERT_TRUE(root.isValid());
        // The cache root is a shared setting reached by reference. The exchange installs the
        // test's folder and keeps the old value for TearDown() to put back.
        previousCache_ = std::exchange(Kesv::FileBase::cacheRoot(), root.filePath(QStringLiteral("cache/")));
        // Answers every box without a user. The answer is read when a box appears, so a test may
        // change boxAnswer at any time before that.
        previousRunner_ = setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back(box.text());
            return int(boxAnswer);
        });
        // Has to come before the loop, because serveItem() falls back to these bytes when it is
        // given no document.
        page = pageDocument();
        const int types[] = {coverType, pageType, pageType, pageType, coverType};
        for (int i = 0; i < 5; ++i) {
            auto item = std::make_unique<Kesv::ComicItem>(101 + i);
            item->setParentId(comicId);
            item->setComicItemType(types[i]);
            serveItem(101 + i, types[i], 1);
            items.push_back(std::move(item));
        }
    }
    void TearDown() override
    {
        setCloudBoxRunner(previousRunner_);
        Kesv::FileBase::cacheRoot() = previousCache_;
        FakeCloudServiceTest<jobApplication>::TearDown();
    }

    // The item, its version (none for -1) and the version's document. An applied version is the one
    // served, with a newer latest one that is not.
    void serveItem(qint64 id, int type, int version, const QByteArray& document = {}, bool applied = false)
    {
        // The three answers registered here form a chain. For id 103 and version 1 the item names
        // version 1, versions/1/ gives the address of /files/103.kzp, and that address returns the
        // document bytes.
        const QByteArray base = "/drive-api/v1/comics/5/items/" + QByteArray::number(id) + "/";
        QJsonObject item{
            {QStringLiteral("id"), double(id)},
            {QStringLiteral("type"), QStringLiteral("comicitem")},
            {QStringLiteral("comicItemType"), type == coverType ? QStringLiteral("cover") : QStringLiteral("page")},
            {QStringLiteral("colorMode"), QStringLiteral("rgba32")}};
        if (version >= 0 && applied) {
            // With version 4 the item shows 4 as applied and 5 as latest. No answer is registered
            // here for version 5, only for 4.
            item.insert(QStringLiteral("appliedVersion"), QJsonObject{{QStringLiteral("versionNumber"), version}});
            item.insert(QStringLiteral("latestVersion"), QJsonObject{{QStringLiteral("versionNumber"), version + 1}});
        } else if (version >= 0) {
            item.insert(QStringLiteral("latestVersion"), QJsonObject{{QStringLiteral("versionNumber"), version}});
        }
        server.answer(base, FakeCloudServer::envelopeReply("S000000", QJsonDocument(item).toJson()));
        // The id is padded to three digits, which completes the twelve digits of the last group
        // and gives each item its own uuid: 101 ends in 101.
        const QString uuid = QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3%1").arg(id, 3, 10, QLatin1Char('0'));
        const QByteArray fileUrl = "/files/" + QByteArray::number(id) + ".kzp";
        const QJsonObject source{{QStringLiteral("uuid"), uuid},
                                 {QStringLiteral("url"), server.baseUrl() + QString::fromLatin1(fileUrl)}};
        const QJsonObject versionJson{{QStringLiteral("versionNumber"), version},
                                      {QStringLiteral("isLoaded"), true},
                                      {QStringLiteral("sourceFile"), source}};
        // For version -1 this path is registered as well, but the item's answer then names no
        // version that would lead to it.
        server.answer(base + "versions/" + QByteArray::number(version) + "/",
                      FakeCloudServer::envelopeReply("S000000", QJsonDocument(versionJson).toJson()));
        server.answer(
            fileUrl,
            FakeCloudServer::statusReply(200, "application/octet-stream", document.isEmpty() ? page : document));
    }

    // The page pointers are borrowed from items, in item order, and that order gives the file
    // numbers: item 103 is third and becomes 0003. Tests adjust the returned setup before they
    // move it into a dialog.
    ComicExportJobSetup setup(const QString& format = QStringLiteral("PNG"))
    {
        ComicExportJobSetup s;
        for (const auto& item : items)
            s.pages.push_back(item.get());
        s.settings.format = format;
        s.settings.outputPath = root.filePath(QStringLiteral("out"));
        // Switched on so that an empty opened list in a failing or cancelled run means something:
        // a successful run would have filled it.
        s.settings.openFolder = true;
        // All items share one document, so the printed number is the only thing that can make two
        // exported pages differ.
        s.settings.printPageNumber = true;
        s.projectDpi = 254;
        s.desktopFolder = root.filePath(QStringLiteral("Desktop"));
        s.workFolder = root.filePath(QStringLiteral("data/comic_export_tmp"));
        return s;
    }

    // Runs the export to its end; the dialog's result.
    int run(DialogComicExportProgress& dialog)
    {
        // The opener and the finished handler are both set before show(), so an end reached early
        // is still recorded and the folder goes into the list.
        dialog.setFolderOpener([this](const QString& folder) { opened.push_back(folder); });
        bool done = false;
        QObject::connect(&dialog, &QDialog::finished, [&done](int) { done = true; });
        dialog.show();
        // Spins the event loop for up to 20 seconds. A timeout marks the test as failed but does
        // not stop it, and the result is still returned.
        EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, 20000));
        return dialog.result();
    }

    QStringList files(const QString& folder) const
    {
        // Hidden files are included so that a stray one breaks an exact comparison, and sorting by
        // name makes the list comparable. Sub folders are not listed, and a folder that does not
        // exist gives an empty list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir root;
    QByteArray page;
    // Owns the items whose raw pointers go into the setup. They live as long as the fixture and so
    // outlast a dialog that is local to a test body.
    std::vector<std::unique_ptr<Kesv::ComicItem>> items;
    std::vector<QString> boxes;
    std::vector<QString> opened;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;

private:
    QString previousCache_;
    TCloudBoxRunner previousRunner_;
};

TEST_F(ComicExportJob, EveryItemBecomesANumberedFileAndTheFolderOpensAtTheEnd)
{
    DialogComicExportProgress dialog(setup());
    const QString out = root.filePath(QStringLiteral("out"));
    ASSERT_EQ(run(dialog), QDialog::Accepted);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(files(out),
              (QStringList{QStringLiteral("0001.png"), QStringLiteral("0002.png"), QStringLiteral("0003.png"),
                           QStringLiteral("0004.png"), QStringLiteral("0005.png")}));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QDir(out).absolutePath());
    // Covers carry no number; the three pages do, each its own.
    const QImage cover1(out + QStringLiteral("/0001.png"));
    const QImage cover5(out + QStringLiteral("/0005.png"));
    EXPECT_EQ(cover1, cover5);
    const QImage p2(out + QStringLiteral("/0002.png"));
    const QImage p3(out + QStringLiteral("/0003.png"));
    EXPECT_NE(p2, cover1);
    EXPECT_NE(p3, cover1);
    EXPECT_NE(p2, p3);
    // No work file is left behind.
    EXPECT_TRUE(files(root.filePath(QStringLiteral("data/comic_export_tmp"))).isEmpty());
    // files() sees only files, so this second look also catches a sub folder that stayed in the
    // work folder.
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("data/comic_export_tmp")))
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                    .isEmpty());
}

TEST_F(ComicExportJob, AnItemWithoutVersionLeavesAGap)
{
    // Item 103 is the third one. It is skipped without failing the export, and the items after it
    // keep their numbers, so 0003 is absent while 0004 and 0005 are written.
    serveItem(103, pageType, -1);
    DialogComicExportProgress dialog(setup(QStringLiteral("JPEG")));
    ASSERT_EQ(run(dialog), QDialog::Accepted);
    EXPECT_EQ(files(root.filePath(QStringLiteral("out"))),
              (QStringList{QStringLiteral("0001.jpeg"), QStringLiteral("0002.jpeg"), QStringLiteral("0004.jpeg"),
                           QStringLiteral("0005.jpeg")}));
}

// A page exports the version it shows, not a newer one that was never applied.
TEST_F(ComicExportJob, APageExportsItsAppliedVersion)
{
    serveItem(103, pageType, 4, {}, true);
    DialogComicExportProgress dialog(setup());
    ASSERT_EQ(run(dialog), QDialog::Accepted);
    EXPECT_EQ(files(root.filePath(QStringLiteral("out"))).size(), 5);
    // The inequality in the loop would also hold if no version of item 103 were requested at all,
    // so the flag proves that version 4 was.
    bool applied = false;
    for (const FakeCloudServer::TRequest& request : server.requests) {
        EXPECT_NE(request.path, "/drive-api/v1/comics/5/items/103/versions/5/");
        applied |= request.path == "/drive-api/v1/comics/5/items/103/versions/4/";
    }
    EXPECT_TRUE(applied);
}

TEST_F(ComicExportJob, ADestinationWithFilesIsAskedAboutAndCancelWritesNothing)
{
    const QString out = root.filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    QFile old(out + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    boxAnswer = QMessageBox::Cancel;
    DialogComicExportProgress dialog(setup());
    ASSERT_EQ(run(dialog), QDialog::Rejected);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("There are files in the destination folder")));
    EXPECT_TRUE(boxes[0].contains(QDir(out).absolutePath()));
    EXPECT_EQ(files(out), QStringList{QStringLiteral("notes.txt")});
    // The question comes before the first download, so a cancelled run has sent nothing to the
    // service.
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(opened.empty());
}

TEST_F(ComicExportJob, AnExistingSubFolderIsAskedAbout)
{
    // The folder's name is known once the dialog is built, since destination() is read before
    // show(). The test creates exactly that folder to force the clash; it is empty, so its mere
    // existence raises the question.
    ComicExportJobSetup s = setup();
    s.settings.createSubFolder = true;
    DialogComicExportProgress dialog(std::move(s));
    // An export of the same second made the folder already.
    ASSERT_TRUE(QDir().mkpath(dialog.destination()));
    boxAnswer = QMessageBox::Cancel;
    ASSERT_EQ(run(dialog), QDialog::Rejected);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("The destination folder")));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(ComicExportJob, AnEmptyDestinationIsANewDesktopFolder)
{
    ComicExportJobSetup s = setup(QStringLiteral("KZP"));
    // Without an output path the export goes below desktopFolder from the setup, under a name the
    // test can only learn from destination().
    s.settings.outputPath.clear();
    DialogComicExportProgress dialog(std::move(s));
    ASSERT_EQ(run(dialog), QDialog::Accepted);
    EXPECT_TRUE(dialog.destination().startsWith(root.filePath(QStringLiteral("Desktop"))));
    EXPECT_EQ(files(dialog.destination()).size(), 5);
}

TEST_F(ComicExportJob, FailuresStopTheExportAndKeepWhatWasWritten)
{
    struct TCase {
        const char* name;
        bool serviceError;
        // Null means that some box must appear but its text is not compared.
        const char* expectBox;
    };
    const TCase cases[] = {
        {"a page the service refuses", true, nullptr},
        {"a damaged download", false, "Cannot continue due to a system error."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        // The flag becomes 1 or 0, giving out_1 and out_0. With a folder of its own, the second
        // case does not meet files of the first and raise the question about them.
        const QString out = root.filePath(QStringLiteral("out_") + QString::number(c.serviceError));
        // The refusal fails the request for the item itself. In the other case each request
        // succeeds, but the document is cut to half its length, so the failure only shows when the
        // file is read.
        if (c.serviceError)
            server.answer("/drive-api/v1/comics/5/items/104/", FakeCloudServer::envelopeReply("E000404", "{}", 404));
        else
            serveItem(104, pageType, 1, page.left(page.size() / 2));
        ComicExportJobSetup s = setup();
        s.settings.outputPath = out;
        DialogComicExportProgress dialog(std::move(s));
        ASSERT_EQ(run(dialog), QDialog::Rejected);
        // Must stop the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(boxes.empty());
        if (c.expectBox) {
            EXPECT_EQ(boxes.back(), QString::fromLatin1(c.expectBox));
        }
        EXPECT_FALSE(files(out).contains(QStringLiteral("0004.png")));
        // Pages finished before the failure may remain, but no file with another ending may be
        // among them.
        for (const QString& name : files(out))
            EXPECT_TRUE(name.endsWith(QStringLiteral(".png"))) << name.toStdString();
        EXPECT_TRUE(opened.empty());
        // Restores the good answers for item 104, so the next case starts from the fixture's usual
        // state.
        serveItem(104, pageType, 1);
    }
}

TEST_F(ComicExportJob, TheDialogClosesOnItsTickAfterTheEndAndCancelDropsEveryCall)
{
    SteppedClock clock;
    constexpr int64_t stepMsec = 10;
    {
        DialogComicExportProgress dialog(setup());
        // A value of -1 means not yet happened. The folder opener marks the end of the export and
        // the finished signal marks the close.
        int64_t endedAt = -1;
        int64_t closedAt = -1;
        bool visibleAtEnd = false;
        dialog.setFolderOpener([&](const QString&) {
            endedAt = SteppedClock::now();
            visibleAtEnd = dialog.isVisible();
        });
        QObject::connect(&dialog, &QDialog::finished, [&closedAt](int) { closedAt = SteppedClock::now(); });
        dialog.show();
        ASSERT_TRUE(waitSteppingIdleTime(
            dialog, [&closedAt] { return closedAt >= 0; }, stepMsec));
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // The end is carried out by the dialog's own timer, on its next tick: not inside the last answer.
        EXPECT_TRUE(visibleAtEnd);
        EXPECT_GT(closedAt, endedAt);
        // The close may take one poll interval, plus two steps of 10 ms because time only advances
        // in whole steps: the interval plus 20 ms.
        EXPECT_LE(closedAt - endedAt, DialogNetworkAccessBase::pollIntervalMsec + 2 * stepMsec);
    }
    // Cancel while the first pages are on their way: every call is dropped at once, the close follows.
    DialogComicExportProgress dialog(setup());
    dialog.setFolderOpener([this](const QString& folder) { opened.push_back(folder); });
    bool closed = false;
    QObject::connect(&dialog, &QDialog::finished, [&closed](int) { closed = true; });
    // The first dialog left its files in the same output folder, so this run meets the question
    // about existing files, and the default answer Ok lets it go on.
    dialog.show();
    ASSERT_EQ(dialog.runningCount(), 5);
    // Every page's call is counted below the dialog: the count read after the close sees them.
    EXPECT_EQ(cloudRepliesAlive(dialog), 5);
    dialog.reject();
    // Cancelling empties the count inside reject(), while the finished signal waits for a later
    // tick. Both halves are checked before time moves on.
    EXPECT_EQ(dialog.runningCount(), 0);
    EXPECT_FALSE(closed);
    ASSERT_TRUE(waitSteppingIdleTime(
        dialog, [&closed] { return closed; }, stepMsec));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(cloudRepliesAlive(dialog), 0);
    EXPECT_TRUE(opened.empty());
}
