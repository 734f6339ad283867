/*
 * Runs the command that joins front cover, spine and rear cover into one spread, from its refusals
 * through the questions about open canvases to the finished item. The fixture replaces the image
 * open with one that writes small native files and records what was fetched, so the joining works
 * on real files while the fake service sees just the project's own requests. Each case opens a
 * fresh window, waits for its rows, clears the request log and then calls the command. The lists
 * opened and asked hold pairs of page id and version in the order they came, and the tests compare
 * that order too.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/document/side_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/history/manga_undo.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/canvas/fake_canvas_host.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/canvas/widget_child.h"
#include "ui/canvas/widget_child_engine.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/project/dialog_kesv_create_spread_comic_item.h"
#include "ui/project/dialog_project.h"

namespace {

// The project, its list of pages and the creation of a page each have their own reply, so a test
// can tell from the path which of them was used.
const QByteArray coversComicPath = "/drive-api/v1/comics/9/";
const QByteArray coversItemsPath = "/drive-api/v1/comics/9/items/";
const QByteArray coversCreatePath = "/drive-api/v1/comics/9/items/_create/";

// At 254 dpi a hundred pixels are one centimetre: finished cover 80 x 50 px, safe area 60 x 40, bleed 10
// and spine 20; a cover page is 100 x 70 and the spine 40 x 70.
const QByteArray coversPrint =
    R"("defaultUnit":"px","defaultDPI":254,"defaultDPICover":254,"defaultColorModeCover":"grayscale8",)"
    R"("defaultOuterFrameWidth":80,"defaultOuterFrameHeight":50,"defaultInnerFrameWidth":60,)"
    R"("defaultInnerFrameHeight":40,"defaultSpineWidth":20,"pageProgressionDirection":"ltr")";

// Builds one page of the project's list as JSON. The tests use -1 for latest to describe a page
// that has no version yet.
QByteArray coverItem(int id, const char* type, const char* title, int latest)
{
    // Each arg() call fills the lowest markers left: the id takes %1, the two strings together
    // take %2 and %3, and the version takes %4. Passing the strings in one call keeps a percent
    // sign in the title from being taken for a marker.
    return QStringLiteral(
               R"({"id":%1,"type":"comicitem","comicItemType":"%2","title":"%3","latestVersion":{"versionNumber":%4}})")
        .arg(id)
        .arg(QLatin1String(type), QLatin1String(title))
        .arg(latest)
        .toUtf8();
}

// Front (version 3), Spine (2), Rear (5) and one page.
const QList<QByteArray> coverItems = {coverItem(201, "cover1", "Front", 3), coverItem(202, "spine", "Spine", 2),
                                      coverItem(203, "cover4", "Rear", 5), coverItem(204, "page", "One", 1)};

// Answers every cloud box with the given button and records it.
class CoverBoxes {
public:
    // Setting a runner returns the one before it, which is kept for the destructor. The lambda
    // holds this object's address, so the object must stay where it was built for as long as the
    // runner is installed.
    explicit CoverBoxes(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        previous_ = setCloudBoxRunner([this, answer](QMessageBox& box) {
            // The values are copied out because the box is only lent for the call and the checks
            // come after it.
            boxes.push_back({box.icon(), box.text(), box.informativeText(), box.standardButtons()});
            return int(answer);
        });
    }
    // Putting the old runner back at the end of the scope gives each case of a loop its own
    // recorder and its own answer.
    ~CoverBoxes() { setCloudBoxRunner(previous_); }

    struct TBox {
        QMessageBox::Icon icon;
        QString text;
        QString informative;
        QMessageBox::StandardButtons buttons;
    };
    std::vector<TBox> boxes;

private:
    // The runner that was active before this one, possibly empty.
    TCloudBoxRunner previous_;
};

} // namespace

// The combine command of the project window on comic 9, against the fake service; the pages' versions come
// from an image open that writes them as native files, and canvases open in a test host.
class ProjectCoversTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(data.isValid());
        previousData = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
        // The replacement captures the fixture, so TearDown has to take it out again before the
        // fixture goes.
        previousOpen =
            std::exchange(cloudArtworkDialogs().imageOpen, [this](QWidget*, Kesv::ArtworkBase& page, int version) {
                // Recorded before the file is written, so opened tells which pages were fetched,
                // at which version and in what order.
                opened.emplace_back(page.id(), version);
                const QString path = data.filePath(QStringLiteral("page-%1.kzp").arg(page.id()));
                // Page 202 is the spine and gets 40 pixels; any other page gets the 100 of a
                // cover. The version is not part of the file name, so fetching a page again
                // overwrites its file.
                writePage(path, page.id() == 202 ? 40 : 100);
                TCloudDocument file;
                file.path = path;
                file.version = version;
                return file;
            });
    }
    void TearDown() override
    {
        // The window goes while the image open and the data folder it was working with are still
        // in place.
        window.reset();
        cloudArtworkDialogs().imageOpen = previousOpen;
        cloudDataFolder() = previousData;
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    // Writes a blank page, 70 pixels high, as a native file with a print guide. The guide has to
    // agree with the project's print settings, since both describe the same finished size.
    static void writePage(const QString& path, int width)
    {
        tolv::TSideDocument side;
        ASSERT_TRUE(side.document.reset(width, 70, tolv::CMangaLayer::kind32));
        tolv::TComicGuide& guide = side.document.comicGuide;
        guide.present = 1;
        // The guide is in centimetres, where the project's settings are in pixels: at 254 dpi, 0.8
        // is the cover's 80 pixels and 0.2 the spine's 20. The bleed of 0.1 below is 10 pixels,
        // which gives a cover page 80 + 2 x 10 = 100 wide and a spine 20 + 2 x 10 = 40.
        guide.outerWidth = width == 40 ? 0.2 : 0.8;
        guide.outerHeight = 0.5;
        guide.innerWidth = 0.6;
        guide.innerHeight = 0.4;
        guide.bleed = 0.1;
        ASSERT_TRUE(tolv::saveKzpFile(side.document, path.toStdU16String(), tolv::TSaveOption()));
    }
    // Opens comic 9 with the given project and pages in a new window, replacing the window of the
    // case before. The reply decides what the project is: the draft case passes through here as
    // well and differs by the "type" in its JSON.
    void open(const QByteArray& project, const QList<QByteArray>& items)
    {
        server.answer(coversComicPath, FakeCloudServer::envelopeReply("S000000", project));
        server.answer(coversItemsPath,
                      FakeCloudServer::envelopeReply("S000000",
                                                     QByteArray(R"({"totalItems":)") + QByteArray::number(items.size())
                                                         + R"(,"items":[)" + items.join(',') + "]}"));
        window = std::make_unique<DialogProject>();
        // Agrees at once, so no canvas can hold up the closing of the project.
        window->closeCanvasesOfProject = [](qint64) { return true; };
        window->canvasHost = &host;
        // The default lookup finds no canvas for a page; it notes the question and reports the
        // match through its last parameter. The test about open canvases puts its own lookup in
        // place after this call.
        window->canvasOfArtwork = [this](qint64 id, int version, DialogProject::CanvasMatch& match) {
            asked.emplace_back(id, version);
            match = id == otherVersionOf ? DialogProject::CanvasMatch::otherVersion : DialogProject::CanvasMatch::none;
            return nullptr;
        };
        Kesv::Comic comic(9);
        window->openProject(&comic, false, false);
        window->show();
        // The rows arrive through the event loop after openProject() has returned, and the command
        // needs them to find the covers.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->model->rowCount() == items.size(); }, 10000));
        // The requests made by opening are dropped, so an empty log later means that the command
        // sent none.
        server.requests.clear();
    }
    // The print settings are inserted as bare JSON members after a comma, so they must be
    // non-empty and must not start with one. The default has no bleed, which lets a test append
    // "defaultBleedWidth" without naming it twice.
    static QByteArray comic(const char* role, const QByteArray& print = coversPrint)
    {
        return QByteArray(R"({"id":9,"type":"comic","title":"Book","requesterPermission":")") + role + "\"," + print
            + "}";
    }

    QTemporaryDir data;
    QString previousData;
    TImageOpenDialog previousOpen;
    FakeCanvasHost host;
    std::unique_ptr<DialogProject> window;
    std::vector<std::pair<qint64, int>> opened;
    std::vector<std::pair<qint64, int>> asked;
    // -1 matches no page, so by default no cover counts as open at another version.
    qint64 otherVersionOf = -1;
};

TEST_F(ProjectCoversTest, ProjectsAndCoversThatCannotBeCombinedAreRefusedBeforeAnythingIsFetched)
{
    // The lists are copies of the good set with one thing changed, so each refusal can be traced
    // to that change.
    QList<QByteArray> twoFronts = coverItems;
    twoFronts << coverItem(205, "cover1", "Front again", 1);
    QList<QByteArray> twoSpines = coverItems;
    twoSpines << coverItem(206, "spine", "Spine again", 1);
    QList<QByteArray> frontWithoutVersion = coverItems;
    frontWithoutVersion[0] = coverItem(201, "cover1", "Front", -1);
    const struct {
        const char* what;
        QByteArray project;
        QList<QByteArray> items;
        QMessageBox::Icon icon;
        QString text;
        QString informative;
    } cases[] = {
        {"a reader", comic("reader"), coverItems, QMessageBox::Warning, "This action cannot be continued",
         "Permission denied"},
        {"a draft comic", R"({"id":9,"type":"draftcomic","requesterPermission":"owner"})", coverItems,
         QMessageBox::Warning, "Processing cannot be completed", "Only Project Manga can use this feature."},
        // 2 x 80 + 20 + 2 x 10 = 200 at a bleed of 10; a bleed of 9911 makes 2 x 80 + 20 + 2 x 9911 = 20002.
        {"a spread wider than the cloud takes", comic("writer", coversPrint + R"(,"defaultBleedWidth":9911)"),
         coverItems, QMessageBox::Warning, "After merging the image exceeds the maximum canvas size.",
         "After merging the image would exceed the maximum canvas size by 20000 pixel(s) so the image could not be "
         "created."},
        // 257 x 364 mm at 1200 dpi: a spread of 514 mm is 24283 pixels.
        {"a spread in millimetres wider than the cloud takes",
         comic("writer",
               R"("defaultUnit":"mm","defaultDPI":1200,"defaultOuterFrameWidth":257,"defaultOuterFrameHeight":364)"),
         coverItems, QMessageBox::Warning, "After merging the image exceeds the maximum canvas size.",
         "After merging the image would exceed the maximum canvas size by 20000 pixel(s) so the image could not be "
         "created."},
        {"two 1st covers", comic("writer"), twoFronts, QMessageBox::Information, "The cover is not correct",
         "Change Cover 1 and Cover 4 into separate pages and try again."},
        {"two spines", comic("writer"), twoSpines, QMessageBox::Information, "The spine is 2 page(s)",
         "The spine is less than 1 page. Please try again."},
        {"a cover without a version", comic("writer"), frontWithoutVersion, QMessageBox::Information,
         "The cover is not correct", "1st Cover cannot be used. Create an image and try again please."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.project, c.items);
        // Made after open(), so a box shown while loading would not be counted as the command's.
        CoverBoxes boxes;
        window->onCreateSpreadCoverClicked();
        // Exactly one box: the first obstacle found ends the command, and no second message
        // follows.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].icon, c.icon);
        EXPECT_EQ(boxes.boxes[0].text, c.text);
        EXPECT_EQ(boxes.boxes[0].informative, c.informative);
        // The list is not cleared between cases, so it has to stay empty through the whole loop.
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(server.requests.isEmpty());
        EXPECT_TRUE(window->isVisible());
    }
}

// A cover shown in a canvas at another version, or at its latest with unsaved changes, is asked about
// (in the order 1st cover, 4th cover, spine); Cancel stops before any page is fetched, OK goes on to the
// merge form, here cancelled, which adds nothing.
TEST_F(ProjectCoversTest, ACoverOpenInACanvasIsAskedAboutAndCancelStops)
{
    using Match = DialogProject::CanvasMatch;
    WidgetChild canvas(&host);
    // The canvas has the size of a cover page, 100 x 70 at 254 dpi, and stands in for the open
    // rear cover.
    ASSERT_TRUE(canvas.initDocument(100, 70, 254, 2));
    const QString otherText = QStringLiteral("「4th Cover (Rear)」have a different version open.");
    const QString otherInformative = QStringLiteral("Do you want to continue to use Rear version:5");
    const QString editedText = QStringLiteral("「4th Cover (Rear)」version:5 is being edited.");
    const QString editedInformative =
        QStringLiteral("If you continue the changes made will not be reflected.\nContinue？");
    // An empty text means that no question is expected. The last row still answers Cancel, which
    // shows that going on there comes from no box appearing and not from a friendly answer.
    const struct {
        const char* what;
        Match match;
        bool unsaved;
        QMessageBox::StandardButton answer;
        QString text;
        QString informative;
        bool goesOn;
    } cases[] = {
        {"another version, Cancel", Match::otherVersion, false, QMessageBox::Cancel, otherText, otherInformative,
         false},
        {"another version, OK", Match::otherVersion, false, QMessageBox::Ok, otherText, otherInformative, true},
        {"unsaved changes, Cancel", Match::sameVersion, true, QMessageBox::Cancel, editedText, editedInformative,
         false},
        {"the saved version", Match::sameVersion, false, QMessageBox::Cancel, QString(), QString(), true},
    };
    // Rejects whatever dialog comes up, so a case that goes on ends at the merge form.
    const TCloudDialogRunner previous = setCloudDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With a bleed of 10 the spread is 2 x 80 + 20 + 2 x 10 = 200 wide, far below the limit,
        // so the size check does not get in the way.
        open(comic("writer", coversPrint + R"(,"defaultBleedWidth":10)"), coverItems);
        opened.clear();
        asked.clear();
        // A history cleared has lost its save point: the document no longer matches any file.
        canvasEngine(canvas).history->markSaved();
        if (c.unsaved)
            canvasEngine(canvas).history->clear();
        // Checks the setup itself; if the canvas were in the wrong state, the questions below
        // would prove nothing.
        ASSERT_EQ(canvas.hasUnsavedChanges(), c.unsaved);
        window->canvasOfArtwork = [&](qint64 id, int version, Match& match) -> WidgetChild* {
            asked.emplace_back(id, version);
            // Only the rear cover, page 203, is open in a canvas. The front and the spine report
            // no match, so they are looked up but not asked about.
            match = id == 203 ? c.match : Match::none;
            return id == 203 ? &canvas : nullptr;
        };
        CoverBoxes boxes(c.answer);
        window->onCreateSpreadCoverClicked();
        const std::vector<std::pair<qint64, int>> order = {{201, 3}, {203, 5}, {202, 2}};
        // The first two pairs, front and rear: Cancel at the rear cover means that the spine is
        // never looked up.
        const std::vector<std::pair<qint64, int>> askedUpTo4th(order.begin(), order.begin() + 2);
        EXPECT_EQ(asked, c.goesOn ? order : askedUpTo4th);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].text, c.text);
            EXPECT_EQ(boxes.boxes[0].informative, c.informative);
            EXPECT_EQ(boxes.boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
        }
        // Going on fetches the three covers before the merge form is shown; Cancel at the question
        // fetches none.
        EXPECT_EQ(opened.size(), c.goesOn ? 3u : 0u);
        // The pages come through the replaced image open, so a request here could only be an
        // attempt to change the project.
        EXPECT_TRUE(server.requests.isEmpty());
    }
    // The runner belongs to the whole process, so the one found at the start is put back.
    setCloudDialogRunner(previous);
}

// The covers' latest versions are joined (90 + 20 + 90 = 200 wide: each cover loses the bleed at its inner
// edge, the spine at both), the spread becomes a new 1st+4th cover item at the end of the project whose
// description names the sources, its canvas opens from the joined file, and no file is left behind.
TEST_F(ProjectCoversTest, ACombineAddsOneSpreadCoverItemThatListsItsSources)
{
    open(comic("writer", coversPrint + R"(,"defaultBleedWidth":10)"), coverItems);
    // The new item's id, 207, is given by the service; the canvas is expected to carry it at the
    // end.
    server.answer(coversCreatePath, FakeCloudServer::envelopeReply("S000000", R"({"id":207})"));
    auto canvas = std::make_unique<WidgetChild>(&host);
    QString openedPath;
    int openedWidth = 0;
    // Plays the part of opening a file in a canvas. It reads the joined file while that still
    // exists and keeps its path and width, because the command removes the file before the checks
    // run.
    host.opener = [&](const QString& path) {
        openedPath = path;
        tolv::TSideDocument read;
        tolv::TLoadOption load;
        if (!tolv::loadKzpFile(read.document, path.toStdU16String(), nullptr, load, nullptr))
            return false;
        openedWidth = read.document.width;
        canvas->initDocument(read.document.width, read.document.height, 254, 2);
        // Makes the new canvas the host's current one; the checks below look for the item's id on
        // it.
        host.current = canvas.get();
        return true;
    };
    SteppedClock clock{0};
    const TCloudDialogRunner previous = setCloudDialogRunner([](QDialog& dialog) {
        // The merge form is accepted as it stands, without being shown, so the covers are joined
        // with its initial choices.
        if (auto* merge = qobject_cast<DialogKesvCreateSpreadComicItem*>(&dialog)) {
            merge->accept();
            return merge->result();
        }
        // Any other dialog has to do its work to the end, so it is shown and idle time is stepped
        // until it hides itself; its own result is then passed on.
        dialog.show();
        EXPECT_TRUE(waitSteppingIdleTime(
            dialog, [&dialog] { return !dialog.isVisible(); }, 100));
        return dialog.result();
    });
    CoverBoxes boxes;
    window->onCreateSpreadCoverClicked();
    setCloudDialogRunner(previous);

    // The pages are fetched in the order front, spine, rear, which differs from the order of the
    // questions: front, rear, spine.
    EXPECT_EQ(opened, (std::vector<std::pair<qint64, int>>{{201, 3}, {202, 2}, {203, 5}}));
    // A single request, the creation. The page list is not read again.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests[0].path, coversCreatePath);
    const QJsonObject sent = QJsonDocument::fromJson(server.requests[0].body).object();
    const QJsonObject body = sent.value(QStringLiteral("body")).toObject();
    EXPECT_EQ(body.value(QStringLiteral("comicItemType")).toString(), QStringLiteral("cover14"));
    EXPECT_EQ(body.value(QStringLiteral("description")).toString(),
              QStringLiteral("Create from 1st Cover (Front) Version 3\nSpine (Spine) Version 2\n"
                             "4th Cover (Rear) Version 5\n"));
    // Without this field the service is given no page to put the new one in front of, which leaves
    // it at the end.
    EXPECT_FALSE(body.contains(QStringLiteral("insertBefore")));
    // Comes from "defaultColorModeCover" in the project's print settings.
    EXPECT_EQ(body.value(QStringLiteral("colorMode")).toString(), QStringLiteral("grayscale8"));
    EXPECT_EQ(openedWidth, 200);
    // Guards the next check: if the opener had never run, the path would be empty and no file
    // would be found for that reason alone.
    EXPECT_FALSE(openedPath.isEmpty());
    EXPECT_FALSE(QFile::exists(openedPath));
    EXPECT_EQ(canvasEngine(*canvas).document->artworkId, 207);
    // Once the canvas is open the window steps aside, unlike in the refused cases, where it stays
    // visible.
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(boxes.boxes.empty());
    // Only the pages' downloads were written in the data folder's own files; the joined file's folder went.
    EXPECT_TRUE(QDir(data.filePath(QStringLiteral("tmp"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}
