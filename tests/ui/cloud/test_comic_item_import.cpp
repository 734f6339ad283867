#include <gtest/gtest.h>

#include <QComboBox>
#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QNetworkReply>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "engine/base/msec_timer.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/fifo_deadline.h"
#include "tests/support/hostile_image_files.h"
#include "tests/support/picture_side_cases.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/cloud_call_chain.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_comic_item_import.h"
#include "ui/cloud/dialog_submit_local_file_progress.h"
#include "ui/kesv/artwork_metadata.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/cloud_poll.h"
#include "ui/kesvmodel/kesv_image_container.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_team.h"

namespace {

QJsonObject importSentBody(const FakeCloudServer::TRequest& request)
{
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
}

// 2835 dots a metre are 72 an inch.
constexpr int dotsPerMetreAt72 = 2835;

} // namespace

class ComicItemImportTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(data.isValid());
        previousData_ = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
        Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":5,"primaryTeamId":9})").object());
        // The user's teams, kept from an earlier fetch: two they own and one they only write in.
        Kesv::signedInTeams().clear();
        for (const char* team : {R"({"id":9,"name":"Mine","requesterPermission":"owner"})",
                                 R"({"id":12,"name":"Studio","requesterPermission":"owner"})",
                                 R"({"id":14,"name":"Guests","requesterPermission":"writer"})"}) {
            Kesv::Team kept;
            kept.importFromJson(QJsonDocument::fromJson(team).object());
            Kesv::signedInTeams().append(kept);
        }
        previousRunner_ = setCloudDialogRunner([this](QDialog& dialog) {
            dialogs.push_back(dialog.objectName());
            // Time moves by a tick of the network dialogs' close whenever no call is under way.
            dialog.show();
            EXPECT_TRUE(waitSteppingIdleTime(
                dialog, [&dialog] { return !dialog.isVisible(); }, DialogNetworkAccessBase::pollIntervalMsec));
            return dialog.result();
        });
    }
    void TearDown() override
    {
        setCloudDialogRunner(previousRunner_);
        cloudDataFolder() = previousData_;
        Kesv::authUser().setNull(true);
        Kesv::signedInTeams().clear();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    QString picture(const QString& name, int width, int height, const char* format = "PNG")
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(0xFF336699u);
        image.setDotsPerMeterX(dotsPerMetreAt72);
        image.setDotsPerMeterY(dotsPerMetreAt72);
        const QString path = files.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    QString document(const QString& name, qint64 artworkId)
    {
        tolv::CMangaSnap snap;
        tolv::TMangaSettings settings;
        tolv::CMangaDocument made(&snap, &settings);
        EXPECT_TRUE(made.setCanvasSize(40, 30));
        int32_t index = -1;
        EXPECT_NE(made.addLayer32(index, false, false), nullptr);
        made.artworkId = artworkId;
        made.setArtworkType("illustration");
        const QString path = files.filePath(name);
        EXPECT_TRUE(tolv::saveKzpFile(made, path.toStdU16String(), tolv::TSaveOption()));
        return path;
    }
    QString writeBytes(const QString& name, const QByteArray& bytes)
    {
        QFile file(files.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // The service of one new comic 70 whose first page is item 100.
    void answerImport(const QByteArray& itemCode = "S000000")
    {
        server.answer(
            "/drive-api/v1/comics/_create/",
            FakeCloudServer::envelopeReply("S000000", R"({"id":70,"type":"comic","title":"Book","ownerId":9})"));
        server.answer("/drive-api/v1/comics/70/items/_create/",
                      FakeCloudServer::envelopeReply(itemCode, R"({"id":100,"type":"comicitem"})"));
        server.answer("/drive-api/v1/comics/70/items/100/",
                      FakeCloudServer::envelopeReply("S000000", R"({"id":100,"type":"comicitem"})"));
        server.answer("/drive-api/v1/comics/70/items/100/versions/_create/",
                      FakeCloudServer::envelopeReply("S000000",
                                                     R"({"versionNumber":1,"sourceFileUploadInfo":{)"
                                                     R"("uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11","url":")"
                                                         + server.baseUrl().toUtf8()
                                                         + R"(/bucket/","filePropertyName":"file"}})"));
        FakeCloudServer::TReply stored;
        stored.body = "";
        server.answer("/bucket/", stored);
        server.answer("/drive-api/v1/comics/70/items/100/versions/1/_create_completed/",
                      FakeCloudServer::envelopeReply("S000000", R"({"versionNumber":1})"));
    }
    static void addThroughTheFileButton(DialogComicItemImport& dialog, const QStringList& paths)
    {
        dialog.chooseFiles = [paths] { return paths; };
        dialog.button_openFileDialog->click();
        EXPECT_TRUE(dialog.buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
    }
    const FakeCloudServer::TRequest* request(const QByteArray& path) const
    {
        for (const FakeCloudServer::TRequest& sent : server.requests) {
            if (sent.path == path)
                return &sent;
        }
        return nullptr;
    }

    QTemporaryDir data;
    QTemporaryDir files;
    std::vector<QString> dialogs;

private:
    QString previousData_;
    TCloudDialogRunner previousRunner_;
};

TEST_F(ComicItemImportTest, EachFileIsARowMarkedByWhatCanBeImported)
{
    const AppContext& context = AppContext::instance();
    DialogComicItemImport dialog;
    EXPECT_EQ(dialog.lineEdit_title->text(), QStringLiteral("Untitled"));
    EXPECT_EQ(dialog.label_canvasSize->text(), context.messageText(50063).arg("-", "-", "-"));
    EXPECT_FALSE(dialog.buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
    const struct {
        const char* name;
        QString path;
        bool importable;
        bool checked;
        int message;
        int width;
    } rows[] = {
        {"a picture that sets the page", picture(QStringLiteral("first.png"), 40, 30), true, true, 0, 40},
        {"a capital suffix of another size", picture(QStringLiteral("second.PNG"), 20, 30), true, false, 50059, 20},
        {"a format that is not taken", writeBytes(QStringLiteral("anim.gif"), "GIF89a"), false, false, 50058, 0},
        {"a document already in the cloud", document(QStringLiteral("linked.kzp"), 5), false, false, 50060, 40},
        {"a document that does not read", writeBytes(QStringLiteral("broken.kzp"), "kzipack"), false, false, 50071, 1},
        {"a local document of the page's size", document(QStringLiteral("local.kzp"), -1), true, false, 50059, 40},
    };
    QStringList paths;
    for (const auto& row : rows)
        paths.append(row.path);
    dialog.chooseFiles = [&paths] { return paths; };
    dialog.button_openFileDialog->click();
    ASSERT_EQ(dialog.model->rowCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(rows[i].name);
        const QStandardItem* cell = dialog.model->item(i, 0);
        EXPECT_EQ(cell->data(DialogComicItemImport::ImportableRole).toBool(), rows[i].importable);
        EXPECT_EQ(cell->isEnabled(), rows[i].importable);
        EXPECT_EQ(cell->checkState() == Qt::Checked, rows[i].checked);
        EXPECT_EQ(dialog.rowMessage(i), rows[i].message ? context.messageText(rows[i].message) : QString());
        EXPECT_EQ(cell->data(DialogComicItemImport::WidthRole).toInt(), rows[i].width);
        EXPECT_EQ(dialog.rowStatus(i), DialogComicItemImport::notStarted);
    }
    // A document's resolution is its own (600 dpi by default), so it does not match a 72 dpi page.
    EXPECT_EQ(dialog.model->item(5, 0)->data(DialogComicItemImport::DpiRole).toInt(), 600);
    EXPECT_EQ(dialog.label_canvasSize->text(), context.messageText(50063).arg("40", "30", "72"));
    EXPECT_TRUE(dialog.buttonBox->button(QDialogButtonBox::Ok)->isEnabled());

    // The check column's header checks and unchecks the importable rows only.
    dialog.onTableViewHeaderClicked(0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog.model->item(i, 0)->checkState() == Qt::Checked, rows[i].importable) << rows[i].name;
    dialog.onTableViewHeaderClicked(0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog.model->item(i, 0)->checkState(), Qt::Unchecked) << rows[i].name;

    // An empty title cannot start a run.
    dialog.lineEdit_title->clear();
    QTest::keyClicks(dialog.lineEdit_title, QStringLiteral("a"));
    QTest::keyClick(dialog.lineEdit_title, Qt::Key_Backspace);
    EXPECT_FALSE(dialog.buttonBox->button(QDialogButtonBox::Ok)->isEnabled());
}

TEST_F(ComicItemImportTest, ARunCreatesTheComicAndUploadsEachCheckedFileAsANewPage)
{
    answerImport();
    CloudBoxRecorder boxes;
    DialogComicItemImport dialog;
    dialog.lineEdit_title->setText(QStringLiteral("Book"));
    addThroughTheFileButton(
        dialog, {picture(QStringLiteral("first.png"), 40, 30), picture(QStringLiteral("other.png"), 20, 10)});
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible());
    ASSERT_TRUE(
        QTest::qWaitFor([&dialog] { return dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible(); }, 10000));
    EXPECT_EQ(dialogs, std::vector<QString>{QStringLiteral("DialogKesvImageContainerCreateProgress")});
    EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::completed);
    EXPECT_EQ(dialog.rowStatus(1), DialogComicItemImport::skipped);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, AppContext::instance().messageText(50073));
    ASSERT_NE(dialog.comic(), nullptr);
    EXPECT_EQ(dialog.comic()->id(), 70);

    const QJsonObject comic = importSentBody(*request("/drive-api/v1/comics/_create/"));
    EXPECT_EQ(comic.value(QStringLiteral("title")).toString(), QStringLiteral("Book"));
    EXPECT_EQ(comic.value(QStringLiteral("ownerId")).toInt(), 9);
    const QJsonObject page = importSentBody(*request("/drive-api/v1/comics/70/items/_create/"));
    EXPECT_EQ(page.value(QStringLiteral("comicItemType")).toString(), QStringLiteral("page"));
    EXPECT_EQ(page.value(QStringLiteral("ownerId")).toInt(), 9);
    const QJsonObject stat = importSentBody(*request("/drive-api/v1/comics/70/items/100/versions/_create/"))
                                 .value(QStringLiteral("sourceFileStat"))
                                 .toObject();
    EXPECT_EQ(stat.value(QStringLiteral("contentType")).toString(), QStringLiteral("image/vnd.emberlyn"));
    EXPECT_EQ(stat.value(QStringLiteral("width")).toInt(), 40);
    EXPECT_EQ(stat.value(QStringLiteral("height")).toInt(), 30);
    EXPECT_EQ(stat.value(QStringLiteral("dpi")).toInt(), 72);
    EXPECT_EQ(stat.value(QStringLiteral("colorMode")).toString(), QStringLiteral("rgba32"));
    EXPECT_EQ(stat.value(QStringLiteral("numberOfLayers")).toInt(), 1);
    const QJsonObject done =
        importSentBody(*request("/drive-api/v1/comics/70/items/100/versions/1/_create_completed/"));
    EXPECT_TRUE(done.value(QStringLiteral("withApply")).toBool());

    // The page went up as a native document that names its item; the converted copy is gone.
    const QString converted = dialog.model->item(0, 0)->data(DialogComicItemImport::ConvertedPathRole).toString();
    EXPECT_FALSE(converted.isEmpty());
    EXPECT_FALSE(QFile::exists(converted));
    const FakeCloudServer::TRequest* upload = request("/bucket/");
    ASSERT_NE(upload, nullptr);
    ASSERT_NE(upload->part("file"), nullptr);
    const QString sent = writeBytes(QStringLiteral("sent.kzp"), upload->part("file")->body);
    bool unreadable = true;
    EXPECT_TRUE(readArtworkMetadata(unreadable, sent));
    EXPECT_FALSE(unreadable);

    dialog.buttonBox->button(QDialogButtonBox::Close)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// A page scanned at print resolution, 6000 x 6000 and so 137 MiB as 32-bit pixels, is over what Qt
// allows a picture by default: its row still learns its size and resolution, and its conversion on
// the preparation pool makes the page that goes up.
TEST_F(ComicItemImportTest, APageLargerThanQtsDefaultLimitIsKnownConvertedAndSent)
{
    answerImport();
    CloudBoxRecorder boxes;
    DialogComicItemImport dialog;
    dialog.lineEdit_title->setText(QStringLiteral("Book"));
    const QString page = writeBytes(QStringLiteral("scan.jpg"), hostileFlatJpeg(6000, 6000));
    addThroughTheFileButton(dialog, {page});
    const QStandardItem* cell = dialog.model->item(0, 0);
    EXPECT_TRUE(cell->data(DialogComicItemImport::ImportableRole).toBool());
    EXPECT_EQ(cell->data(DialogComicItemImport::WidthRole).toInt(), 6000);
    // Qt gives a JPEG without a density its default of 96 dots an inch.
    EXPECT_EQ(cell->data(DialogComicItemImport::DpiRole).toInt(), 96);
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&dialog] { return dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible(); }, 60000));
    EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::completed);
    EXPECT_EQ(dialog.rowMessage(0), QString());
    const FakeCloudServer::TRequest* version = request("/drive-api/v1/comics/70/items/100/versions/_create/");
    ASSERT_NE(version, nullptr);
    const QJsonObject stat = importSentBody(*version).value(QStringLiteral("sourceFileStat")).toObject();
    EXPECT_EQ(stat.value(QStringLiteral("width")).toInt(), 6000);
    EXPECT_EQ(stat.value(QStringLiteral("height")).toInt(), 6000);
}

// Pages are imported up to the largest canvas, each as the first page of a new comic: a JPEG 20001 wide
// (known by decoding, as JPEG and TIFF are), PNGs 20000 and 20001 wide and a strip of 800 x 30000, a 600-dpi
// A4 page in group 4 and a grey JPEG of 5800 x 5800 go up at their size; a PNG 32761 wide, and PNGs whose data or text
// inflates far past their one row, are known from their headers but cannot be opened, and their rows say so with
// nothing sent; a JPEG of 10000 empty scans, a FIFO and WebP (which the dialog does not take) are refused as they are
// added.
TEST_F(ComicItemImportTest, PagesUpToTheLargestCanvasAreConvertedAndSent)
{
    answerImport();
    CloudBoxRecorder boxes;
    std::vector<TPictureSideCase> cases(std::begin(pictureSideCases), std::end(pictureSideCases));
    const QString jpeg = writeBytes(QStringLiteral("wide_20001.jpg"), hostileFlatJpeg(20001, 8));
    cases.insert(cases.begin(), TPictureSideCase{"wide_20001.jpg", 20001, 8, true});
    for (const TPictureSideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString page = c.name == std::string("wide_20001.jpg") ? jpeg : writePictureSideCase(files.path(), c);
        ASSERT_FALSE(page.isEmpty());
        server.requests.clear();
        DialogComicItemImport dialog;
        dialog.lineEdit_title->setText(QStringLiteral("Book"));
        addThroughTheFileButton(dialog, {page});
        const QStandardItem* cell = dialog.model->item(0, 0);
        // A JPEG is known by decoding it: one that cannot be decoded is refused as it is added, as a
        // FIFO is and WebP, a kind the dialog does not take.
        const bool knownFromHeader =
            c.hazard != TPictureHazard::scans && c.hazard != TPictureHazard::fifo && !pictureSideWebp(c);
        ASSERT_EQ(cell->data(DialogComicItemImport::ImportableRole).toBool(), knownFromHeader);
        if (!knownFromHeader) {
            // "Incorrect file format." for a kind not taken.
            EXPECT_EQ(dialog.rowMessage(0), AppContext::instance().messageText(pictureSideWebp(c) ? 50058 : 50071));
            continue;
        }
        EXPECT_EQ(cell->data(DialogComicItemImport::WidthRole).toInt(), int(c.width));
        dialog.show();
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&dialog] { return dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible(); }, 60000));
        const FakeCloudServer::TRequest* version = request("/drive-api/v1/comics/70/items/100/versions/_create/");
        if (!c.opens) {
            EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::failed);
            EXPECT_EQ(dialog.rowMessage(0), AppContext::instance().messageText(50071));
            EXPECT_EQ(version, nullptr);
            continue;
        }
        EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::completed);
        ASSERT_NE(version, nullptr);
        const QJsonObject stat = importSentBody(*version).value(QStringLiteral("sourceFileStat")).toObject();
        EXPECT_EQ(stat.value(QStringLiteral("width")).toInt(), int(c.width));
        EXPECT_EQ(stat.value(QStringLiteral("height")).toInt(), int(c.height));
    }
}

// A new comic belongs to the team chosen among those the user owns, the account's own team first; a
// given comic's team row is hidden and nothing is asked for it.
TEST_F(ComicItemImportTest, TheNewComicBelongsToTheChosenTeam)
{
    answerImport();
    CloudBoxRecorder boxes;
    DialogComicItemImport dialog;
    ASSERT_EQ(dialog.combo_team->count(), 3);
    EXPECT_TRUE(dialog.combo_team->isEnabled());
    EXPECT_EQ(dialog.combo_team->currentText(), QStringLiteral("Mine"));
    auto* teams = qobject_cast<QStandardItemModel*>(dialog.combo_team->model());
    ASSERT_NE(teams, nullptr);
    EXPECT_FALSE(teams->item(2)->isEnabled());
    dialog.combo_team->setCurrentIndex(1);
    addThroughTheFileButton(dialog, {picture(QStringLiteral("first.png"), 40, 30)});
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog.combo_team->isEnabled());
    ASSERT_TRUE(
        QTest::qWaitFor([&dialog] { return dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible(); }, 10000));
    EXPECT_EQ(importSentBody(*request("/drive-api/v1/comics/_create/")).value(QStringLiteral("ownerId")).toInt(), 12);

    Kesv::Comic comic;
    comic.importFromJson(QJsonDocument::fromJson(R"({"id":70,"type":"comic","title":"Book","ownerId":9})").object());
    Kesv::signedInTeams().clear();
    server.requests.clear();
    DialogComicItemImport given(&comic);
    EXPECT_TRUE(given.widget_team->isHidden());
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(ComicItemImportTest, AFailedRowShowsTheServicesWordsAndARefusedComicCancelsEveryRow)
{
    answerImport("E000123");
    {
        CloudBoxRecorder boxes;
        DialogComicItemImport dialog;
        addThroughTheFileButton(dialog,
                                {picture(QStringLiteral("first.png"), 40, 30),
                                 files.filePath(QStringLiteral("gone.png")),
                                 picture(QStringLiteral("third.png"), 40, 30)});
        dialog.show();
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        ASSERT_TRUE(QTest::qWaitFor(
            [&dialog] { return dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible(); }, 10000));
        // Both pictures failed at their item; the missing file, of no size, was unchecked by the size check.
        EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::failed);
        EXPECT_TRUE(dialog.rowMessage(0).contains(QStringLiteral("E000123")));
        EXPECT_EQ(dialog.rowStatus(1), DialogComicItemImport::skipped);
        EXPECT_EQ(dialog.rowStatus(2), DialogComicItemImport::failed);
        EXPECT_EQ(request("/drive-api/v1/comics/70/items/100/"), nullptr);
        EXPECT_EQ(boxes.boxes.size(), 1u);
    }

    server.requests.clear();
    server.answer("/drive-api/v1/comics/_create/", FakeCloudServer::envelopeReply("E000001", "{}"));
    CloudBoxRecorder boxes;
    DialogComicItemImport dialog;
    addThroughTheFileButton(dialog, {picture(QStringLiteral("first.png"), 40, 30)});
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::canceled);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.comic(), nullptr);
    EXPECT_EQ(server.requests.size(), 1);
}

// While the service answers that it is still making the item, the row asks again after waits that
// double from a second; past the deadline the row fails with the service's words, and Cancel ends a
// wait at once. Time is stepped; nothing sleeps.
TEST_F(ComicItemImportTest, AnItemStillBeingMadeIsAskedForUntilTheDeadlineOrCancel)
{
    answerImport("R000001");
    server.answer("/drive-api/v1/comics/70/items/100/",
                  FakeCloudServer::envelopeReply("R000001", R"({"id":100,"type":"comicitem"})"));
    SteppedClock clock{0};
    const auto polls = [this] {
        int count = 0;
        for (const FakeCloudServer::TRequest& sent : server.requests)
            count += sent.path == "/drive-api/v1/comics/70/items/100/";
        return count;
    };
    // Each step waits until the last answer is handled, so the row is waiting on its timer. Times count
    // from the item's creation, after the new comic's progress window has closed on its tick.
    const QObject* owner = nullptr;
    int64_t createdAt = 0;
    const auto stepTo = [&](int64_t when, int expectedPolls) {
        if (!QTest::qWaitFor([&] { return cloudRepliesAlive(*owner) == 0; }, 10000))
            return false;
        SteppedClock::advance(createdAt + when - SteppedClock::now());
        tolv::msecClockStepped();
        return QTest::qWaitFor([&] { return polls() == expectedPolls; }, 10000);
    };
    {
        CloudBoxRecorder boxes;
        DialogComicItemImport dialog;
        owner = &dialog;
        addThroughTheFileButton(dialog, {picture(QStringLiteral("first.png"), 40, 30)});
        dialog.show();
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        ASSERT_TRUE(QTest::qWaitFor([this] { return request("/drive-api/v1/comics/70/items/_create/"); }, 10000));
        createdAt = SteppedClock::now();
        // Asked again 1, 3, 7, 15, 31, then every 16 s up to the ten minutes.
        const int64_t asks[] = {1000, 3000, 7000, 15000, 31000, 47000};
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(stepTo(asks[i] - 1, i)) << i;
            ASSERT_TRUE(stepTo(asks[i], i + 1)) << i;
        }
        EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::processing);
        ASSERT_TRUE(stepTo(CloudPoll::defaultDeadlineMsec, polls() + 1));
        ASSERT_TRUE(QTest::qWaitFor(
            [&dialog] { return dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible(); }, 10000));
        EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::failed);
        EXPECT_TRUE(dialog.rowMessage(0).contains(QStringLiteral("R000001")));
    }

    server.requests.clear();
    DialogComicItemImport dialog;
    owner = &dialog;
    addThroughTheFileButton(dialog, {picture(QStringLiteral("first.png"), 40, 30)});
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return request("/drive-api/v1/comics/70/items/_create/"); }, 10000));
    createdAt = SteppedClock::now();
    ASSERT_TRUE(stepTo(1000, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cloudRepliesAlive(dialog) == 0; }, 10000));
    // The row waits for its second ask; Cancel ends it now, not when the wait is over.
    dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::canceled);
    EXPECT_TRUE(dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible());
}

// An upload the host cuts off is sent again after half a second, six times at most: six cuts and then an
// answer complete the row, seven cuts fail it with the transport's code. The server got the file's MD5
// with the version. Time is stepped; nothing sleeps.
TEST_F(ComicItemImportTest, AnUploadTheHostCutsOffIsSentAgainSixTimesAtMost)
{
    const struct {
        const char* name;
        int cuts;
        int status;
    } cases[] = {
        {"six cuts, then the answer", 6, DialogComicItemImport::completed},
        {"seven cuts", 7, DialogComicItemImport::failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.requests.clear();
        answerImport();
        // An answer cut short is a connection the host closed, which the transport never sends again itself.
        FakeCloudServer::TReply cut;
        cut.body = "{";
        cut.cutShortBy = 16;
        server.queueFault("/bucket/", cut, c.cuts);
        SteppedClock clock(0);
        CloudBoxRecorder boxes;
        DialogComicItemImport dialog;
        const QString page = picture(QStringLiteral("first.png"), 40, 30);
        addThroughTheFileButton(dialog, {page});
        dialog.show();
        dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
        ASSERT_TRUE(waitSteppingIdleTime(
            dialog, [&dialog] { return dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible(); },
            DialogComicItemImport::uploadRetryWaitMsec));
        EXPECT_EQ(dialog.rowStatus(0), c.status);
        int sends = 0;
        for (const FakeCloudServer::TRequest& sent : server.requests)
            sends += sent.path == "/bucket/";
        EXPECT_EQ(sends, 7);
        if (c.status == DialogComicItemImport::failed) {
            EXPECT_FALSE(dialog.rowMessage(0).isEmpty());
            continue;
        }
        // The MD5 sent is that of the bytes uploaded.
        const FakeCloudServer::TRequest* upload = nullptr;
        for (const FakeCloudServer::TRequest& sent : server.requests) {
            if (sent.path == "/bucket/" && sent.part("file"))
                upload = &sent;
        }
        ASSERT_NE(upload, nullptr);
        const QJsonObject stat = importSentBody(*request("/drive-api/v1/comics/70/items/100/versions/_create/"))
                                     .value(QStringLiteral("sourceFileStat"))
                                     .toObject();
        EXPECT_EQ(
            stat.value(QStringLiteral("md5")).toString(),
            QString::fromLatin1(QCryptographicHash::hash(upload->part("file")->body, QCryptographicHash::Md5).toHex()));
    }
}

// Cancel while an upload waits to be sent again ends the row at once: nothing more is sent.
TEST_F(ComicItemImportTest, CancelDuringTheWaitForAnotherSendEndsTheRow)
{
    answerImport();
    FakeCloudServer::TReply cut;
    cut.body = "{";
    cut.cutShortBy = 16;
    server.queueFault("/bucket/", cut, 1);
    SteppedClock clock(0);
    CloudBoxRecorder boxes;
    DialogComicItemImport dialog;
    addThroughTheFileButton(dialog, {picture(QStringLiteral("first.png"), 40, 30)});
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return request("/bucket/") != nullptr; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return cloudRepliesAlive(dialog) == 0; }, 10000));
    const qsizetype sent = server.requests.size();
    dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::canceled);
    EXPECT_TRUE(dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible());
    SteppedClock::advance(DialogComicItemImport::uploadRetryWaitMsec);
    tolv::msecClockStepped();
    // The stepped timers fire through posted calls; a send from one would be under way at once.
    ASSERT_TRUE(settlePostedCalls());
    EXPECT_EQ(cloudRepliesAlive(dialog), 0);
    EXPECT_EQ(server.requests.size(), sent);
    // A cancelled run ends without the completion box.
    EXPECT_TRUE(boxes.boxes.empty());
}

// Into a given comic, a run of rows all unchecked skips each, asks nothing and says it is done.
// Cancel while a page is still being converted ends its row at once and the run with it: the conversion
// is dropped, nothing is asked of the service, and the document it was making is gone once it has ended.
TEST_F(ComicItemImportTest, CancelDuringTheConversionEndsTheRunAndLeavesNoFile)
{
    Kesv::Comic comic;
    comic.importFromJson(QJsonDocument::fromJson(R"({"id":70,"type":"comic","title":"Book","ownerId":9})").object());
    comic.setDefaultPage(40, 30, 72, 0xFFFFFFFFu);
    CloudBoxRecorder boxes;
    DialogComicItemImport dialog(&comic);
    addThroughTheFileButton(
        dialog, {picture(QStringLiteral("first.png"), 40, 30), picture(QStringLiteral("second.png"), 40, 30)});
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    // The conversion's end reaches the dialog through its event loop, which has not turned yet.
    EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::processing);
    dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::canceled);
    EXPECT_EQ(dialog.rowStatus(1), DialogComicItemImport::canceled);
    EXPECT_TRUE(dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible());
    cloudchain::preparationPool().waitForDone();
    // The conversion's end would come as a posted call; a send from it would be under way at once.
    ASSERT_TRUE(settlePostedCalls());
    EXPECT_EQ(cloudRepliesAlive(dialog), 0);
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(QDir(data.filePath(QStringLiteral("tmp"))).entryList(QDir::Files).isEmpty());
}

// Cancel while the fetched item's link is stamped into the converted page drops that work too: no
// version is asked for, and the page, which the work was rewriting, is gone once the work has ended.
TEST_F(ComicItemImportTest, CancelWhileTheLinkIsStampedAsksForNoVersionAndLeavesNoFile)
{
    answerImport();
    FakeCloudServer::TReply held = FakeCloudServer::envelopeReply("S000000", R"({"id":100,"type":"comicitem"})");
    held.hold = true;
    server.answer("/drive-api/v1/comics/70/items/100/", held);
    Kesv::Comic comic;
    comic.importFromJson(QJsonDocument::fromJson(R"({"id":70,"type":"comic","title":"Book","ownerId":9})").object());
    comic.setDefaultPage(40, 30, 72, 0xFFFFFFFFu);
    CloudBoxRecorder boxes;
    DialogComicItemImport dialog(&comic);
    addThroughTheFileButton(dialog, {picture(QStringLiteral("first.png"), 40, 30)});
    dialog.show();
    dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return request("/drive-api/v1/comics/70/items/100/"); }, 10000));
    // The held call is counted below the dialog: the count read after the cancel sees its calls.
    ASSERT_EQ(cloudRepliesAlive(dialog), 1);
    const QList<QNetworkReply*> replies = dialog.findChildren<QNetworkReply*>();
    // Connected after the dialog's own handling, this runs once the answer has started the stamp.
    bool cancelled = false;
    QObject::connect(replies[0], &QNetworkReply::finished, &dialog, [&] {
        dialog.buttonBox->button(QDialogButtonBox::Cancel)->click();
        cancelled = true;
    });
    server.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return cancelled; }, 10000));
    EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::canceled);
    cloudchain::preparationPool().waitForDone();
    ASSERT_TRUE(settlePostedCalls());
    EXPECT_EQ(cloudRepliesAlive(dialog), 0);
    EXPECT_EQ(request("/drive-api/v1/comics/70/items/100/versions/_create/"), nullptr);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(QDir(data.filePath(QStringLiteral("tmp"))).entryList(QDir::Files).isEmpty());
}

TEST_F(ComicItemImportTest, WithEveryRowUncheckedNothingIsAskedAndTheRunSaysItIsDone)
{
    Kesv::Comic comic;
    comic.importFromJson(QJsonDocument::fromJson(R"({"id":70,"type":"comic","title":"Book","ownerId":9})").object());
    CloudBoxRecorder boxes;
    DialogComicItemImport dialog(&comic);
    addThroughTheFileButton(
        dialog, {picture(QStringLiteral("first.png"), 40, 30), picture(QStringLiteral("second.png"), 40, 30)});
    for (int row = 0; row < 2; ++row)
        dialog.model->item(row, 0)->setCheckState(Qt::Unchecked);
    dialog.show();
    dialog.onOkButtonClicked();
    ASSERT_TRUE(
        QTest::qWaitFor([&dialog] { return dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible(); }, 10000));
    EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::skipped);
    EXPECT_EQ(dialog.rowStatus(1), DialogComicItemImport::skipped);
    EXPECT_TRUE(server.requests.isEmpty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, AppContext::instance().messageText(50073));
}

namespace {

// A PSD file of its header, a resolution resource and no layers, cut after cut bytes (all when -1);
// its pixels are never there, so only a header read can learn its size.
QByteArray psdHeaderOnly(quint32 width, quint32 height, quint32 dpi, int cut = -1)
{
    QByteArray bytes("8BPS");
    const auto u16 = [&bytes](quint32 v) { bytes.append(char(v >> 8)).append(char(v)); };
    const auto u32 = [&](quint32 v) {
        u16(v >> 16);
        u16(v & 0xFFFF);
    };
    u16(1);
    bytes.append(6, '\0');
    u16(3);
    u32(height);
    u32(width);
    u16(8);
    u16(3);
    u32(0);
    u32(12 + 16);
    bytes.append("8BIM");
    u16(1005);
    u16(0);
    u32(16);
    u32(dpi << 16);
    u16(1);
    u16(1);
    u32(dpi << 16);
    u16(1);
    u16(1);
    u32(0);
    return cut < 0 ? bytes : bytes.left(cut);
}

} // namespace

// Rows learn sizes from the files' headers: a PSD of 8000 x 8000 whose pixels are missing still shows
// its size and sets the page, while a cut PSD, a cut PNG and a dropped web address become rows that
// cannot be imported, with their messages.
TEST_F(ComicItemImportTest, FilesAreKnownByTheirHeadersAndUnreadableOnesSayWhy)
{
    const AppContext& context = AppContext::instance();
    {
        DialogComicItemImport onlyBad;
        onlyBad.addFiles({writeBytes(QStringLiteral("anim.gif"), "GIF89a")});
        EXPECT_EQ(onlyBad.label_canvasSize->text(), context.messageText(50063).arg("0", "0", "0"));
    }
    DialogComicItemImport dialog;
    const struct {
        const char* name;
        QString path;
        bool importable;
        int message;
        int width;
        int dpi;
    } rows[] = {
        {"a large PSD known by its header", writeBytes(QStringLiteral("big.psd"), psdHeaderOnly(8000, 8000, 350)), true,
         0, 8000, 350},
        {"a PSD cut in its resources", writeBytes(QStringLiteral("cut.psd"), psdHeaderOnly(8000, 8000, 350, 40)), false,
         50071, 0, 0},
        {"a PSD of impossible sides", writeBytes(QStringLiteral("huge.psd"), psdHeaderOnly(40000, 8000, 350)), false,
         50071, 0, 0},
        {"a PNG cut after its signature", writeBytes(QStringLiteral("cut.png"), QByteArray("\x89PNG\r\n\x1a\n", 8)),
         false, 50071, 0, 0},
        {"a PNG whose resolution is its header's", picture(QStringLiteral("page.png"), 40, 30), true, 50059, 40, 72},
    };
    QStringList paths;
    for (const auto& row : rows)
        paths.append(row.path);
    dialog.addFiles(paths);
    ASSERT_EQ(dialog.model->rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(rows[i].name);
        const QStandardItem* cell = dialog.model->item(i, 0);
        EXPECT_EQ(cell->data(DialogComicItemImport::ImportableRole).toBool(), rows[i].importable);
        EXPECT_EQ(dialog.rowMessage(i), rows[i].message ? context.messageText(rows[i].message) : QString());
        EXPECT_EQ(cell->data(DialogComicItemImport::WidthRole).toInt(), rows[i].width);
        EXPECT_EQ(cell->data(DialogComicItemImport::DpiRole).toInt(), rows[i].dpi);
    }
    EXPECT_EQ(dialog.label_canvasSize->text(), context.messageText(50063).arg("8000", "8000", "350"));

    // A web address dropped on the dialog is no file: a row without a name that cannot be imported.
    QMimeData data;
    data.setUrls({QUrl(QStringLiteral("https://www.kestrova.invalid/page.png"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &drop);
    ASSERT_EQ(dialog.model->rowCount(), 6);
    EXPECT_TRUE(dialog.model->item(5, 1)->text().isEmpty());
    EXPECT_FALSE(dialog.model->item(5, 0)->data(DialogComicItemImport::ImportableRole).toBool());
    EXPECT_EQ(dialog.rowMessage(5), context.messageText(50058));
}

// A file picked to go up that is a FIFO by the time it is read is refused at once, where opening it would
// wait for a writer for ever: a comic's page document that a FIFO took the place of after it was listed
// fails its row and ends the run, and a picture to post makes no file to upload.
TEST_F(ComicItemImportTest, APickedFileThatIsAFifoIsRefusedAtOnceBeforeItGoesUp)
{
    answerImport();
    CloudBoxRecorder boxes;
    DialogComicItemImport dialog;
    dialog.lineEdit_title->setText(QStringLiteral("Book"));
    const QString page = document(QStringLiteral("page.kzp"), -1);
    addThroughTheFileButton(dialog, {page});
    ASSERT_TRUE(QFile::remove(page));
    const QByteArray pageFifo = makeFifo(page);
    const QByteArray postFifo = makeFifo(files.filePath(QStringLiteral("post.png")));
    ASSERT_FALSE(pageFifo.isEmpty());
    ASSERT_FALSE(postFifo.isEmpty());
    std::shared_ptr<TSubmitPreparation> prepared;
    const struct {
        const char* way;
        std::function<void()> pick;
        std::function<void()> refused;
    } ways[] = {
        {"comic page",
         [&dialog] {
             dialog.show();
             dialog.buttonBox->button(QDialogButtonBox::Ok)->click();
             EXPECT_TRUE(QTest::qWaitFor(
                 [&dialog] { return dialog.buttonBox->button(QDialogButtonBox::Close)->isVisible(); }, 10000));
         },
         [&dialog, this] {
             EXPECT_EQ(dialog.rowStatus(0), DialogComicItemImport::failed);
             EXPECT_EQ(request("/bucket/"), nullptr);
         }},
        {"post",
         [this, &prepared] {
             prepared = prepareSubmitFile(files.filePath(QStringLiteral("post.png")), data.path() + '/');
         },
         [&prepared] {
             ASSERT_NE(prepared, nullptr);
             EXPECT_EQ(prepared->file, nullptr);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        EXPECT_TRUE(endsBeforeDeadline({pageFifo, postFifo}, way.pick));
        way.refused();
    }
}

// A second batch checks the size of every checked row again: a row of another size that the user checked
// by hand is unchecked again with its message, and a checked row of the page's size keeps none. Escape
// before a run closes the dialog at once.
TEST_F(ComicItemImportTest, ASecondBatchChecksEveryCheckedRowAgain)
{
    const AppContext& context = AppContext::instance();
    DialogComicItemImport dialog;
    dialog.addFiles({picture(QStringLiteral("a.png"), 40, 30), picture(QStringLiteral("b.png"), 20, 30)});
    ASSERT_EQ(dialog.model->item(1, 0)->checkState(), Qt::Unchecked);
    dialog.model->item(1, 0)->setCheckState(Qt::Checked);
    dialog.setRowMessage(1, QString());
    dialog.addFiles({picture(QStringLiteral("c.png"), 40, 30)});
    ASSERT_EQ(dialog.model->rowCount(), 3);
    const struct {
        bool checked;
        int message;
    } rows[] = {{true, 0}, {false, 50059}, {true, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialog.model->item(i, 0)->checkState() == Qt::Checked, rows[i].checked) << i;
        EXPECT_EQ(dialog.rowMessage(i), rows[i].message ? context.messageText(rows[i].message) : QString()) << i;
    }
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(ArtworkMetadata, ADocumentNamesItsArtworkOnlyWithAPositiveIdUnderItsRoot)
{
    QTemporaryDir folder;
    const auto container = [](const QByteArray& xml) {
        QByteArray bytes("kzipack", 8);
        const quint32 header[3] = {0, quint32(xml.size()), 0};
        bytes.append(reinterpret_cast<const char*>(header), sizeof header);
        return bytes + xml;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        bool linked;
        bool failed;
    } cases[] = {
        {"linked", container(R"(<Kziapp><Layers/><Kestrova artworkType="comicitem" artworkId="100"/></Kziapp>)"), true,
         false},
        {"local", container("<Kziapp><Layers/></Kziapp>"), false, false},
        {"a negative id", container(R"(<Kziapp><Kestrova artworkId="-7"/></Kziapp>)"), false, true},
        {"an id that is no number", container(R"(<Kziapp><Kestrova artworkId="x"/></Kziapp>)"), false, true},
        {"another root", container(R"(<Other><Kestrova artworkId="5"/></Other>)"), false, true},
        {"a cut part", container("<Kziapp><Layers><Lay"), false, true},
        {"a cut header", QByteArray("kzipack\0\0", 10), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(folder.filePath(QStringLiteral("doc.kzp")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        bool failed = !c.failed;
        EXPECT_EQ(readArtworkMetadata(failed, file.fileName()), c.linked);
        EXPECT_EQ(failed, c.failed);
    }
}
