/*
 * Runs the material download and upload dialogs against a scripted HTTP server and checks the
 * outcome on disk, in the library model and in the server's request log. The fixture points the
 * global data folders at a temporary directory. Each case sets answers by path, shows a dialog,
 * spins the event loop until it hides, and then compares its result, the items' cloud ids and
 * files, and the order of requests. Cases that depend on polling or on the dialog's tick advance a
 * stepped clock by hand, so minutes of service time pass without real waiting.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include "engine/base/msec_timer.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/cloud/dialog_sync_material_down.h"
#include "ui/cloud/dialog_sync_material_up.h"
#include "ui/cloud/material_preference.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvwidgets/dialog_network_access.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"

namespace {

// A step of the test's clock: a tenth of the poll's first wait.
constexpr int64_t pollStepMsec = CloudPoll::firstWaitMsec / 10;

// The callback runs before each look at the visibility, so it can cancel the dialog, step the
// clock or change a server answer while the event loop spins. The limit is ten seconds of real
// time; running out marks the test failed but still returns the current result.
int runMaterialSyncUntilClosed(QDialog& dialog, const std::function<void()>& meanwhile = {})
{
    dialog.show();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            if (meanwhile)
                meanwhile();
            return !dialog.isVisible();
        },
        10000));
    return dialog.result();
}

QByteArray pngBytes(int width, int height)
{
    return pngBytesOf(QSize(width, height), QColor::fromRgba(0xFF336699u));
}

// The payload sits under "body" in the request's JSON. A request that is no JSON, or has no such
// key, gives an empty object, so a comparison fails instead of crashing.
QJsonObject sentMaterialBody(const FakeCloudServer::TRequest& request)
{
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
}

// Kept with braces and dashes, as the service sends it; a downloaded file carries the same digits
// without them in its name.
const char* const fiveUuid = "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}";
const char* const localUuid = "{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}";

// The service takes item 101: created, its bytes to go to the bucket.
void answerItemCreate(FakeCloudServer& server)
{
    // The upload address is built from the fake server's own base address, so the bucket request
    // returns here and is logged in order with the service calls. "filePropertyName" names the
    // form part that the upload test later looks up.
    const QByteArray created = R"({"id":101,"materialType":"item","fileUploadInfo":{"uuid":")"
                               "0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11"
                               R"(","url":")"
        + server.baseUrl().toUtf8() + R"(/bucket/","filePropertyName":"file"}})";
    server.answer("/drive-api/v1/materials/items/_create/", FakeCloudServer::envelopeReply("S000000", created));
    server.answer("/bucket/", {204, "text/plain", {}, {}, false});
}

} // namespace

class SyncMaterialTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(data.isValid());
        // cloudDataFolder() gives a reference to global state, so the old value is kept for
        // TearDown to put back. The slash is added because the directory's path comes without one.
        previousData_ = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
        MaterialItem::setDataFolder(data.path() + QLatin1Char('/'));
        FakeCloudServer::TReply png;
        png.contentType = "image/png";
        // Downloaded pictures are 6 x 4 while the library's own files are 3 x 3, so an image size
        // or its bytes tell which source was used.
        png.body = pngBytes(6, 4);
        server.answer("/files/five", png);
    }
    void TearDown() override
    {
        // The global folder is restored before the base class tears down, so the next test does
        // not inherit a path in this test's directory.
        cloudDataFolder() = previousData_;
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
    QByteArray materialReply(int id, const char* type, const char* uuid, const char* file = "/files/five")
    {
        // The number fills %1 first; the call with four texts then fills %2 to %5 in a single
        // pass, so a percent sign inside an address or uuid is not taken for a placeholder. %3%4
        // joins server address and path, for instance the base address and /files/five.
        return QStringLiteral(R"({"id":%1,"materialType":"%2","file":{"url":"%3%4","uuid":"%5",)"
                              R"("contentType":"image/png","width":6,"height":4}})")
            .arg(id)
            .arg(QLatin1String(type), server.baseUrl(), QLatin1String(file), QLatin1String(uuid))
            .toUtf8();
    }
    // A material of the library with its file in its category's folder.
    MaterialItem* libraryMaterial(QStandardItem* parent, const QString& label, qint64 id, bool withFile = true)
    {
        MaterialItem* item = MaterialItem::createMaterial(parent);
        item->setText(label);
        // An id of -1 marks a material the service does not know yet, which makes it a candidate
        // for upload; a positive id such as 3 counts as already there.
        item->setCloudId(id);
        item->setFileName(label + QStringLiteral(".png"));
        // The parent row takes ownership, so the returned pointer is good only as long as the
        // model lives and the row stays in it.
        parent->appendRow(item);
        if (withFile) {
            // The temporary directory starts empty, and opening a file for writing does not create
            // its folders. With withFile false the entry names a file that does not exist.
            QDir().mkpath(item->folderPath());
            QFile file(item->filePath());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pngBytes(3, 3));
        }
        return item;
    }
    // Counts requests, not stored files: a picture fetched twice counts twice, even if both end in
    // one file.
    int filesDownloaded() const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path.startsWith("/files/") ? 1 : 0;
        return count;
    }

    // Each test has its own fixture object and so its own directory, which is removed with it.
    QTemporaryDir data;

private:
    QString previousData_;
};

TEST_F(SyncMaterialTest, TheDownloadStoresNewFilesInTheirCategoryAndReusesThePanelsOwn)
{
    MaterialItemModel panel;
    // The one copy already at hand: id 7 with localUuid, stored as local.png among the tones. The
    // tile below has the same uuid on purpose, to show that a match counts only within its own
    // category.
    MaterialItem* local = libraryMaterial(panel.item(MaterialItem::Tone), QStringLiteral("local"), 7);
    local->setCloudUuid(QLatin1String(localUuid));
    local->setImageSize(QSize(3, 3));
    // Material 5 is listed twice, once in group G and once outside it, so the set has four entries
    // but only three distinct materials.
    server.answer(
        "/drive-api/v1/preferences/materials/self/",
        FakeCloudServer::envelopeReply("S000000",
                                       R"({"items":{"groups":[{"label":"G","materials":[{"id":5,"label":"Five"}]}],)"
                                       R"("materials":[{"id":5,"label":"Again"}]},)"
                                       R"("tiles":{"materials":[{"id":9,"label":"Nine"}]},)"
                                       R"("tones":{"materials":[{"id":7,"label":"Seven"}]}})"));
    // The panel's tone is no copy for a tile, which looks for its file among the tiles.
    server.answer("/drive-api/v1/materials/tiles/9/",
                  FakeCloudServer::envelopeReply("S000000", materialReply(9, "tile", localUuid)));
    server.answer("/drive-api/v1/materials/items/5/",
                  FakeCloudServer::envelopeReply("S000000", materialReply(5, "item", fiveUuid)));
    server.answer("/drive-api/v1/materials/tones/7/",
                  FakeCloudServer::envelopeReply("S000000", materialReply(7, "tone", localUuid)));

    Kesv::MaterialPreference set(&panel);
    DialogSyncMaterialDown dialog(&panel, &set);
    ASSERT_EQ(runMaterialSyncUntilClosed(dialog), QDialog::Accepted);
    // The file of material 5 came once, the tile's once; the tone's is the panel's own.
    EXPECT_EQ(filesDownloaded(), 2);
    EXPECT_EQ(dialog.progressBar->value(), dialog.progressBar->maximum());
    // Both entries of material 5 stay in the set. The order is the group's entry, the ungrouped
    // one, the tile and then the tone, which the indexes below rely on.
    ASSERT_EQ(set.items().size(), 4);

    const MaterialItem* five = set.items()[0];
    // The name is made of digits, "_cloud_", the cloud id and the uuid stripped of braces and
    // dashes: {3f2504e0-4f89-...} becomes 3f2504e04f89... here.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+_cloud_5_3f2504e04f8911d39a0c0305e82c3301\\.png$"))
                    .match(five->fileName())
                    .hasMatch())
        << five->fileName().toStdString();
    EXPECT_EQ(five->category(), MaterialItem::Item);
    EXPECT_EQ(five->cloudId(), 5);
    EXPECT_EQ(five->cloudUuid(), QLatin1String(fiveUuid));
    EXPECT_EQ(five->imageSize(), QSize(6, 4));
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("material2/item/") + five->fileName())).isFile());
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("material2/item/icons/") + five->fileName())).isFile());
    // One preview is expected, not two, because both entries of material 5 share one stored file.
    EXPECT_TRUE(QDir(data.filePath(QStringLiteral("material2/item/previews"))).entryList(QDir::Files).size() == 1);

    // The second entry has another label but points at the same file, and its size is filled in
    // although nothing was fetched for it.
    EXPECT_EQ(set.items()[1]->fileName(), five->fileName());
    EXPECT_EQ(set.items()[1]->imageSize(), QSize(6, 4));

    const MaterialItem* nine = set.items()[2];
    EXPECT_EQ(nine->category(), MaterialItem::Tile);
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("material2/tile/") + nine->fileName())).isFile());

    const MaterialItem* seven = set.items()[3];
    // The name local.png and the size 3 x 3 show that the tone was taken from the panel; the
    // service's answer for it says 6 x 4.
    EXPECT_EQ(seven->fileName(), QStringLiteral("local.png"));
    EXPECT_EQ(seven->imageSize(), QSize(3, 3));
    EXPECT_EQ(seven->cloudUuid(), QLatin1String(localUuid));
    // The panel itself is not changed by the download.
    EXPECT_EQ(panel.item(MaterialItem::Item)->rowCount(), 0);
    EXPECT_EQ(panel.item(MaterialItem::Tone)->rowCount(), 1);

    // Copied into the panel, the entries find their files and icons.
    set.applyCategory(MaterialItem::Item);
    // The first child is group G and its first child the material "Five". The cast is unchecked
    // and holds because the rows placed under a category are material items.
    const auto* placed = static_cast<const MaterialItem*>(panel.item(MaterialItem::Item)->child(0)->child(0));
    EXPECT_TRUE(QFileInfo(placed->filePath()).isFile());
    EXPECT_FALSE(placed->icon().isNull());
}

TEST_F(SyncMaterialTest, TheSecondPartnersSetIsAskedForByNameAndLandsInItsCategory)
{
    server.answer("/drive-api/v1/preferences/materials/zuvo_redud/",
                  FakeCloudServer::envelopeReply("S000000", R"({"items":{"materials":[{"id":5,"label":"Five"}]}})"));
    server.answer("/drive-api/v1/materials/items/5/",
                  FakeCloudServer::envelopeReply("S000000", materialReply(5, "item", fiveUuid)));
    MaterialItemModel panel;
    Kesv::MaterialPreference set(&panel);
    // The folder becomes the last part of the preference path, so it has to end with a slash to
    // match the answer set above.
    set.folder = QStringLiteral("zuvo_redud/");
    set.partner = true;
    set.orlet = true;
    DialogSyncMaterialDown dialog(&panel, &set);
    ASSERT_EQ(runMaterialSyncUntilClosed(dialog), QDialog::Accepted);
    // The first request is the one for the set. Its body names the category, since the path is the
    // partner's and does not tell the two sets apart.
    EXPECT_EQ(sentMaterialBody(server.requests[0]), QJsonObject({{"zuvoCategory", "orlet"}}));
    ASSERT_EQ(set.items().size(), 1);
    // The reply calls the material a plain "item" and it is fetched from the items path; the
    // category comes from the set's flags instead, and the file goes to that category's folder.
    EXPECT_EQ(set.items()[0]->category(), MaterialItem::OrletItem);
    EXPECT_TRUE(QFileInfo(data.filePath(QStringLiteral("material2/orletItem/") + set.items()[0]->fileName())).isFile());
}

TEST_F(SyncMaterialTest, AFailedDownloadStopsWithItsMessageAndLeavesThePanelAndFoldersClean)
{
    FakeCloudServer::TReply notAPicture;
    notAPicture.contentType = "image/png";
    notAPicture.body = "not a png";
    server.answer("/files/broken", notAPicture);
    // An empty preference body stands for the usual one-material set, and a material of "E" for a
    // refusal by the service. Every case must end Rejected; messageShown only tells whether a
    // message box is recorded too, as for a refused call or a missing file, but not for an
    // unusable uuid or picture.
    const struct {
        const char* what;
        FakeCloudServer::TReply preference;
        QByteArray material;
        bool messageShown;
    } cases[] = {
        {"the set is refused", FakeCloudServer::envelopeReply("E000001", "{}"), "", true},
        {"the set is no JSON", {200, "application/json", "<html>", {}, false}, "", true},
        {"the material is refused", {}, "E", true},
        {"the material has no file", {}, R"({"id":5,"materialType":"item"})", false},
        {"the file's uuid does not read", {}, materialReply(5, "item", "not-a-uuid"), false},
        {"the file is not there", {}, materialReply(5, "item", fiveUuid, "/files/missing"), true},
        {"the file is not a picture", {}, materialReply(5, "item", fiveUuid, "/files/broken"), false},
        {"the file is on another host",
         {},
         R"({"id":5,"file":{"url":"file:///etc/passwd","uuid":")" + QByteArray(fiveUuid) + R"("}})",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.requests.clear();
        // Answers are set anew in each round because the server object outlives the round and
        // would otherwise still hold those of the previous case.
        server.answer("/drive-api/v1/preferences/materials/self/",
                      c.preference.body.isEmpty() ? FakeCloudServer::envelopeReply(
                          "S000000", R"({"items":{"materials":[{"id":5,"label":"Five"}]}})")
                                                  : c.preference);
        server.answer("/drive-api/v1/materials/items/5/",
                      c.material == "E" ? FakeCloudServer::envelopeReply("E000002", "{}")
                                        : FakeCloudServer::envelopeReply("S000000", c.material));
        CloudBoxRecorder boxes;
        MaterialItemModel panel;
        // The data folder is shared by all rounds, so kept.png is rewritten each time. A file left
        // behind by one case would show up in the folder check of that case and of the later ones.
        libraryMaterial(panel.item(MaterialItem::Item), QStringLiteral("kept"), 3);
        Kesv::MaterialPreference set(&panel);
        DialogSyncMaterialDown dialog(&panel, &set);
        EXPECT_EQ(runMaterialSyncUntilClosed(dialog), QDialog::Rejected);
        EXPECT_EQ(boxes.boxes.size(), c.messageShown ? 1u : 0u);
        EXPECT_EQ(panel.item(MaterialItem::Item)->rowCount(), 1);
        // Only the panel's own file is in the item folder.
        EXPECT_EQ(QDir(data.filePath(QStringLiteral("material2/item"))).entryList(QDir::Files),
                  QStringList({"kept.png"}));
    }
}

TEST_F(SyncMaterialTest, TheUploadCreatesOnlyNewMaterialsRecordsThemAndWritesTheSetLast)
{
    MaterialItemModel panel;
    // The model must be free to save here, because the new cloud id is read back from its list
    // file on disk at the end.
    panel.savingHeld = false;
    QStandardItem* items = panel.item(MaterialItem::Item);
    MaterialItem* folder = MaterialItem::createFolder(items, QStringLiteral("G"));
    items->appendRow(folder);
    MaterialItem* fresh = libraryMaterial(folder, QStringLiteral("fresh"), -1);
    // A folder in a folder is not uploaded.
    MaterialItem* inner = MaterialItem::createFolder(folder, QStringLiteral("In"));
    folder->appendRow(inner);
    libraryMaterial(inner, QStringLiteral("deep"), -1);
    libraryMaterial(items, QStringLiteral("known"), 3);
    // This tone has an entry but no file, so there is nothing to send: it is passed over without a
    // request and without failing the upload.
    MaterialItem* gone = libraryMaterial(panel.item(MaterialItem::Tone), QStringLiteral("gone"), -1, false);
    MaterialItem* tile = libraryMaterial(panel.item(MaterialItem::Tile), QStringLiteral("tile"), -1);
    // A partner's material is new too, yet no create request for it appears in the expected list
    // below.
    libraryMaterial(panel.item(MaterialItem::ZuvoItem), QStringLiteral("partner"), -1);
    // Replaces whatever user an earlier test left in the global state.
    Kesv::authUser() = Kesv::AuthUser();

    answerItemCreate(server);
    // This answer has the same code as the "not ready" one below, and the upload still goes on to
    // ask for the material.
    server.answer("/drive-api/v1/materials/items/101/_create_completed/",
                  FakeCloudServer::envelopeReply("R000001", "{}"));
    // Not ready at first: asked again until it is.
    server.answer("/drive-api/v1/materials/items/101/", FakeCloudServer::envelopeReply("R000001", "{}"));
    // A tile the service needs no bytes for is recorded at once.
    server.answer("/drive-api/v1/materials/tiles/_create/",
                  FakeCloudServer::envelopeReply("S000000", materialReply(102, "tile", localUuid)));
    server.answer("/drive-api/v1/preferences/materials/self/_put/", FakeCloudServer::envelopeReply("S000000", "{}"));

    SteppedClock clock;
    DialogSyncMaterialUp dialog(&panel);
    int polls = 0;
    const int result = runMaterialSyncUntilClosed(dialog, [&] {
        // The waits between asks pass on the test's clock whenever nothing is under way.
        if (cloudRepliesAlive(dialog) == 0) {
            // Time moves only while no reply is alive, so a request under way never sees the clock
            // jump. One step is a tenth of the first wait, so that wait takes about ten rounds of
            // this callback.
            SteppedClock::advance(pollStepMsec);
            tolv::msecClockStepped();
        }
        // After the second ask the answer is switched to the finished material, so the third ask
        // succeeds; that gives the three equal paths in the list below. The polls variable makes
        // the switch happen once.
        int asked = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            asked += request.path == "/drive-api/v1/materials/items/101/" ? 1 : 0;
        if (asked == 2 && polls == 0) {
            polls = asked;
            server.answer("/drive-api/v1/materials/items/101/",
                          FakeCloudServer::envelopeReply("S000000", materialReply(101, "item", fiveUuid)));
        }
    });
    ASSERT_EQ(result, QDialog::Accepted);

    QList<QByteArray> paths;
    for (const FakeCloudServer::TRequest& request : server.requests)
        paths << request.path;
    // The order matters: "fresh" goes through create, bytes, completion and polling before the
    // tile starts, and the set is put after both. "deep", "known", "gone" and "partner" cause no
    // request at all.
    EXPECT_EQ(paths,
              QList<QByteArray>({"/drive-api/v1/materials/items/_create/", "/bucket/",
                                 "/drive-api/v1/materials/items/101/_create_completed/",
                                 "/drive-api/v1/materials/items/101/", "/drive-api/v1/materials/items/101/",
                                 "/drive-api/v1/materials/items/101/", "/drive-api/v1/materials/tiles/_create/",
                                 "/drive-api/v1/preferences/materials/self/_put/"}));
    const QJsonObject create = sentMaterialBody(server.requests[0]);
    EXPECT_EQ(create.value(QStringLiteral("title")).toString(), QStringLiteral("fresh"));
    EXPECT_EQ(create.value(QStringLiteral("usability")).toString(), QStringLiteral("private"));
    EXPECT_EQ(create.value(QStringLiteral("visibility")).toString(), QStringLiteral("private"));
    EXPECT_EQ(create.value(QStringLiteral("fileStat")).toObject().value(QStringLiteral("contentType")).toString(),
              QStringLiteral("image/png"));
    // The bytes sent are those of the material's own file.
    ASSERT_NE(server.requests[1].part("file"), nullptr);
    EXPECT_EQ(server.requests[1].part("file")->body, pngBytes(3, 3));
    // The upload's uuid from the create answer has to be handed back on completion; it is not the
    // material's own uuid.
    EXPECT_EQ(sentMaterialBody(server.requests[2]).value(QStringLiteral("fileUploadUUID")).toString(),
              QStringLiteral("0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11"));

    EXPECT_EQ(fresh->cloudId(), 101);
    // Only the ready answer of the poll carries this uuid, so finding it here shows that the item
    // was filled from that answer and not from the create.
    EXPECT_EQ(fresh->cloudUuid(), QLatin1String(fiveUuid));
    EXPECT_EQ(tile->cloudId(), 102);
    EXPECT_EQ(gone->cloudId(), -1);
    // Read from disk rather than from the model, to prove that the id was saved and would outlast
    // this run.
    QSettings list(data.filePath(QStringLiteral("material2/item/material.ini")), QSettings::IniFormat);
    EXPECT_EQ(list.value(QStringLiteral("material_1/cloud_id")).toLongLong(), 101);

    // The set written last describes the library as it now is.
    const QJsonObject put = sentMaterialBody(server.requests.last());
    // Group G holds "fresh" under its new id 101, and the inner folder is left out. The ungrouped
    // "known" keeps its id 3 although it was not uploaded.
    EXPECT_EQ(put.value(QStringLiteral("items")).toObject(),
              QJsonDocument::fromJson(R"({"groups":[{"label":"G","materials":[{"id":101,"label":"fresh"}]}],)"
                                      R"("materials":[{"id":3,"label":"known"}]})")
                  .object());
    EXPECT_EQ(put.value(QStringLiteral("tiles")).toObject().value(QStringLiteral("materials")).toArray().size(), 1);
}

TEST_F(SyncMaterialTest, AFailedOrCancelledUploadStopsAndKeepsWhatWasRecorded)
{
    // Columns: the code answered to the second create ("hold" keeps it unanswered), the code for
    // the set, whether to cancel, the dialog's result and the id the second material ends with. In
    // the second case the set is refused but 202 stays, since an id is recorded as soon as its
    // material exists.
    const struct {
        const char* what;
        QByteArray secondCreate;
        QByteArray put;
        bool cancel;
        int result;
        qint64 secondId;
    } cases[] = {
        {"the second create is refused", "E000001", "S000000", false, QDialog::Rejected, -1},
        {"the set is refused", "S000000", "E000003", false, QDialog::Rejected, 202},
        {"cancelled while the second create is out", "hold", "S000000", true, QDialog::Rejected, -1},
        {"nothing goes wrong", "S000000", "S000000", false, QDialog::Accepted, 202},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.requests.clear();
        MaterialItemModel panel;
        MaterialItem* first = libraryMaterial(panel.item(MaterialItem::Item), QStringLiteral("first"), -1);
        MaterialItem* second = libraryMaterial(panel.item(MaterialItem::Tone), QStringLiteral("second"), -1);
        server.answer("/drive-api/v1/materials/items/_create/",
                      FakeCloudServer::envelopeReply("S000000", materialReply(201, "item", fiveUuid)));
        FakeCloudServer::TReply secondCreate =
            FakeCloudServer::envelopeReply(c.secondCreate.left(7), materialReply(202, "tone", localUuid));
        // A held reply keeps the second create open, which gives the callback a moment to cancel
        // in.
        secondCreate.hold = c.secondCreate == "hold";
        server.answer("/drive-api/v1/materials/tones/_create/", secondCreate);
        server.answer("/drive-api/v1/preferences/materials/self/_put/", FakeCloudServer::envelopeReply(c.put, "{}"));
        CloudBoxRecorder boxes;
        DialogSyncMaterialUp dialog(&panel);
        const int result = runMaterialSyncUntilClosed(dialog, [&] {
            // Two requests mean that the first create has been answered and the second is out. The
            // visibility check keeps the dialog from being rejected again once it has closed.
            if (c.cancel && server.requests.size() == 2 && dialog.isVisible())
                dialog.reject();
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(first->cloudId(), 201);
        EXPECT_EQ(second->cloudId(), c.secondId);
        const bool putSent = !server.requests.isEmpty()
            && server.requests.last().path == "/drive-api/v1/preferences/materials/self/_put/";
        // The set is sent exactly when the second material got its id: a refused or cancelled
        // create must not be followed by a set that lacks it.
        EXPECT_EQ(putSent, c.secondId > 0);
        // A refusal shows one box; a cancel is the user's own doing and shows none.
        EXPECT_EQ(boxes.boxes.size(), c.result == QDialog::Rejected && !c.cancel ? 1u : 0u);
    }
}

// Cancel drops the call under way at once, but the window closes only on its next tick, never inside the
// slot that asked; the answer that comes later reaches nobody.
TEST_F(SyncMaterialTest, ACancelDropsTheCallAtOnceAndClosesOnTheNextTick)
{
    SteppedClock clock{0};
    MaterialItemModel panel;
    MaterialItem* first = libraryMaterial(panel.item(MaterialItem::Item), QStringLiteral("first"), -1);
    FakeCloudServer::TReply held = FakeCloudServer::envelopeReply("S000000", materialReply(201, "item", fiveUuid));
    held.hold = true;
    server.answer("/drive-api/v1/materials/items/_create/", held);
    DialogSyncMaterialUp dialog(&panel);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount() == 1; }, 10000));
    ASSERT_EQ(dialog.runningCount(), 1);
    // The held call is counted below the dialog: the count read at the end sees its calls.
    EXPECT_EQ(cloudRepliesRunning(dialog), 1);

    // The count is checked right after, with no event loop turn between, so the call has to be
    // dropped inside reject() itself.
    dialog.reject();
    EXPECT_EQ(dialog.runningCount(), 0);
    const auto step = [](int64_t msec) {
        SteppedClock::advance(msec);
        tolv::msecClockStepped();
        QCoreApplication::processEvents();
    };
    // One millisecond short of the tick the window must still be open; the single millisecond
    // after it completes the interval and lets it close.
    step(DialogNetworkAccessBase::pollIntervalMsec - 1);
    EXPECT_TRUE(dialog.isVisible());
    step(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 10000));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // The aborted call may already have closed its connection; whatever the server still sends is lost,
    // since no reply that could take it is left.
    server.releaseHeld();
    EXPECT_EQ(cloudRepliesRunning(dialog), 0);
    // The held answer would have set 201; the id stays -1 because the cancelled call no longer has
    // a receiver.
    EXPECT_EQ(first->cloudId(), -1);
}

TEST_F(SyncMaterialTest, TheInstalledDialogsRunOnTheModelTheyAreGiven)
{
    // Both answers hold an empty body: the set lists nothing to fetch and the empty panel has
    // nothing to create, so each dialog makes one request, two in all.
    server.answer("/drive-api/v1/preferences/materials/default/", FakeCloudServer::envelopeReply("S000000", "{}"));
    server.answer("/drive-api/v1/preferences/materials/self/_put/", FakeCloudServer::envelopeReply("S000000", "{}"));
    installCloudDialogs();
    const TCloudDialogRunner previous =
        setCloudDialogRunner([](QDialog& dialog) { return runMaterialSyncUntilClosed(dialog); });
    MaterialItemModel panel;
    Kesv::MaterialPreference set(&panel);
    set.folder = QStringLiteral("default/");
    EXPECT_TRUE(cloudSyncDialogs().materialDown(nullptr, set));
    EXPECT_TRUE(cloudSyncDialogs().materialUp(nullptr, panel));
    EXPECT_EQ(server.requests.size(), 2);
    // The runner and both dialog tables are global, so they are put back or emptied here for the
    // tests that follow.
    setCloudDialogRunner(previous);
    cloudSyncDialogs() = {};
    cloudArtworkDialogs() = {};
}

TEST_F(SyncMaterialTest, AMaterialNeverReadyEndsTheUploadAtTheDeadlineWithTheServicesAnswer)
{
    MaterialItemModel panel;
    panel.savingHeld = false;
    libraryMaterial(panel.item(MaterialItem::Item), QStringLiteral("fresh"), -1);
    Kesv::authUser() = Kesv::AuthUser();
    answerItemCreate(server);
    server.answer("/drive-api/v1/materials/items/101/_create_completed/",
                  FakeCloudServer::envelopeReply("S000000", "{}"));
    server.answer("/drive-api/v1/materials/items/101/", FakeCloudServer::envelopeReply("R000001", "{}"));

    SteppedClock clock;
    CloudBoxRecorder boxes;
    DialogSyncMaterialUp dialog(&panel);
    dialog.show();
    // The helper steps the clock while the dialog is idle, up to the poll's longest total wait, so
    // the ten minutes do not pass in real time.
    ASSERT_TRUE(waitSteppingIdleTime(
        dialog, [&dialog] { return !dialog.isVisible(); }, CloudPoll::maxWaitMsec));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("R000001"));
    // Asked with waits doubling from 1 s to 16 s until the ten minutes are over: past the five growing
    // waits, and about 40 asks where a fixed short wait would have made thousands.
    int asked = 0;
    for (const FakeCloudServer::TRequest& request : server.requests)
        asked += request.path == "/drive-api/v1/materials/items/101/" ? 1 : 0;
    // The waits 1 + 2 + 4 + 8 + 16 take 31 s, and the 569 s left of 600 hold about 35 more of 16
    // s. The bounds leave room on both sides of that.
    EXPECT_GT(asked, 5);
    EXPECT_LT(asked, 60);
    // A poll is the last request, so no set is written after the upload has given up.
    EXPECT_EQ(server.requests.last().path, QByteArray("/drive-api/v1/materials/items/101/"));
}
