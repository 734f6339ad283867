/*
 * Runs the brush set upload dialog against a fake cloud server and checks the requests it sends,
 * the materials it reports and how it closes. The fixture fills a temporary data folder with a tip
 * and scripts, registers good replies for the file upload and the set, and collects every call of
 * the source's record callback next to the number of requests seen so far. That pairing lets a
 * test prove the order of uploading, recording and writing the set. Waiting for unfinished
 * materials runs on a stepped clock, so minutes of polling pass without real waiting. Tests
 * register replies first, then run or cancel the dialog, then read the request log by index.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/brush_info.h"
#include "engine/paint/manga_snap.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_call_chain.h"
#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/cloud/dialog_sync_brush_up.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_resources.h"

namespace {

// Takes the payload out of the request's envelope. Text that does not parse gives an empty object,
// so a value looked up in it comes back as a default and the comparison fails without a crash.
QJsonObject brushUpSentBody(const FakeCloudServer::TRequest& request)
{
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
}

// The file goes into scriptFile for a script and into tipFile for every other kind, so a pen is
// given an empty name. The default cloudId of -1 means the brush has no material yet; one made
// with 55 is already stored and is not uploaded again.
tolv::TBrushInfo brushUpBrush(uint32_t kind, const char16_t* name, const char16_t* file, int64_t cloudId = -1)
{
    tolv::TBrushInfo brush;
    brush.setKind(kind);
    brush.name = name;
    (kind == tolv::kBrushScript ? brush.scriptFile : brush.tipFile) = file;
    brush.cloudId = cloudId;
    return brush;
}

// One call of the record callback. The index is the brush's position in the list handed to the
// dialog, not its position among the brushes that are uploaded.
struct TBrushUpRecord {
    size_t index;
    int64_t cloudId;
    std::u16string cloudUuid;
    // How many requests the service had seen when the brush was recorded.
    qsizetype requestsBefore;
};

const QByteArray brushUpCreatePath = "/drive-api/v1/materials/brushes/_create/";
const QByteArray brushUpPutPath = "/drive-api/v1/preferences/lamorabrushes/self/_put/";
// The service's replies carry the uuids bare; the records and the written set are expected to hold
// them inside braces.
const char* const brushUpUuidA = "0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11";
const char* const brushUpUuidB = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";

// Holds what the dialog reads and what it reports. The source's callback writes into this object,
// so a dialog must not outlive the fixture; the tests keep theirs in local scope.
class SyncBrushUpTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(data.isValid());
        QDir(data.path()).mkpath(QStringLiteral("brush_bitmap"));
        QDir(data.path()).mkpath(QStringLiteral("brush_script"));
        // The width of 4 is looked for again in the fileStat of the creation request, which shows
        // that the image was really read.
        QImage tip(4, 3, QImage::Format_ARGB32);
        tip.fill(Qt::black);
        ASSERT_TRUE(tip.save(data.filePath(QStringLiteral("brush_bitmap/tip.png"))));
        writeScript("mine.bs", "function main(x, y, p) end\n");
        // This script compiles and fails when main is called, so leaving it out takes a trial run
        // and not just a syntax check.
        writeScript("broken.bs", "function main(x, y, p) error('boom') end\n");
        writeScript("empty.bs", "");
        // The default for the tip's bytes is an empty success, status 204. The test of failures
        // replaces this reply and the one for the set.
        FakeCloudServer::TReply stored;
        stored.status = 204;
        server.answer("/bucket/", stored);
        server.answer(brushUpPutPath, FakeCloudServer::envelopeReply("S000000", "{}"));
    }
    // Returns void because ASSERT_TRUE needs that. The bytes reach the disk when the QFile is
    // closed by its destructor, so the script is complete once the call returns.
    void writeScript(const char* name, const QByteArray& text)
    {
        QFile file(data.filePath(QStringLiteral("brush_script/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // A create reply of the id; with a uuid it says where the tip's bytes go.
    QByteArray created(int id, const char* uuid) const
    {
        // The object stays open until the return adds the last brace, which lets the upload place
        // be spliced in. created(102, nullptr) gives {"id":102,"materialType":"brush"}, the reply
        // for a script, whose text needs no separate upload.
        QByteArray body = R"({"id":)" + QByteArray::number(id) + R"(,"materialType":"brush")";
        if (uuid)
            body += R"(,"fileUploadInfo":{"uuid":")" + QByteArray(uuid) + R"(","url":")" + server.baseUrl().toUtf8()
                + R"(/bucket/","filePropertyName":"file"})";
        return body + "}";
    }
    // The confirmation's reply. Its file address lies outside the fake server, so a fetch of it
    // would not appear in server.requests.
    static QByteArray completed(int id, const char* uuid)
    {
        return R"({"id":)" + QByteArray::number(id) + R"(,"materialType":"brush","file":{"uuid":")" + uuid
            + R"(","url":"https://files.example/t.png"}})";
    }
    static QByteArray completedPath(int id)
    {
        return "/drive-api/v1/materials/brushes/" + QByteArray::number(id) + "/_create_completed/";
    }
    // The single group G has index 0, so a brush joins it by setting group to 0. The brushes are
    // taken by value and moved into the source.
    TBrushUploadSource source(std::vector<tolv::TBrushInfo> brushes)
    {
        TBrushUploadSource made;
        made.brushes = std::move(brushes);
        made.groups = {{false, u"G"}};
        // The request count is read at the moment of the call, which is what later tells whether a
        // brush was recorded before or after a given request.
        made.record = [this](size_t index, int64_t id, const std::u16string& uuid) {
            records.push_back({index, id, uuid, server.requests.size()});
        };
        return made;
    }
    // Runs the dialog until it closes, each wait for new materials ended by stepping time.
    int runUntilClosed(DialogSyncBrushUp& dialog)
    {
        // The steps are maxWaitMsec long, so the growing waits between polls do not matter to
        // callers. The deadline test steps by 1000 to see them.
        dialog.show();
        EXPECT_TRUE(waitSteppingIdleTime(
            dialog, [&dialog] { return !dialog.isVisible(); }, CloudPoll::maxWaitMsec));
        return dialog.result();
    }
    // The paths keep the order of arrival, so one list comparison checks both which calls were
    // made and their sequence.
    QStringList requestPaths() const
    {
        QStringList paths;
        for (const FakeCloudServer::TRequest& request : server.requests)
            paths.append(QString::fromUtf8(request.path));
        return paths;
    }

    QTemporaryDir data;
    std::vector<TBrushUpRecord> records;
    // Time stands still but for the steps the waits take.
    SteppedClock clock{0};
};

TEST_F(SyncBrushUpTest, NewBrushesBecomeMaterialsWithTheirFilesAndTheSetIsWrittenLast)
{
    // The replies are handed out in order of asking: 101 to the tip, 102 to the script and 103 to
    // the ribbon. The script's has no upload place, and no confirmation is registered for 102.
    server.answerInTurn(brushUpCreatePath,
                        {FakeCloudServer::envelopeReply("S000000", created(101, brushUpUuidA)),
                         FakeCloudServer::envelopeReply("S000000", created(102, nullptr)),
                         FakeCloudServer::envelopeReply("S000000", created(103, brushUpUuidB))});
    server.answer(completedPath(101), FakeCloudServer::envelopeReply("S000000", completed(101, brushUpUuidA)));
    server.answer(completedPath(103), FakeCloudServer::envelopeReply("S000000", completed(103, brushUpUuidB)));
    tolv::TBrushInfo tip = brushUpBrush(tolv::kBrushBitmap, u"Tip", u"tip.png");
    tip.group = 0;
    // Positions matter because the records refer to them: 1, 2 and 9 become materials, 3 and 4 are
    // built in, 5 is already stored, and 6, 7 and 8 have a file that is absent, fails or is empty.
    // The pen at 0 needs no file. The last argument, 77, comes back as ownerId.
    DialogSyncBrushUp dialog(
        source({brushUpBrush(tolv::kBrushPen, u"Pen", u""), tip, brushUpBrush(tolv::kBrushScript, u"Mine", u"mine.bs"),
                brushUpBrush(tolv::kBrushBitmap, u"Lamora", u"Sub_CloudLamora.PNG"),
                brushUpBrush(tolv::kBrushScript, u"G-pen", u"KESV_GPen.bs"),
                brushUpBrush(tolv::kBrushBitmap, u"Stored", u"stored.png", 55),
                brushUpBrush(tolv::kBrushBitmap, u"Gone", u"gone.png"),
                brushUpBrush(tolv::kBrushScript, u"Broken", u"broken.bs"),
                brushUpBrush(tolv::kBrushScript, u"Empty", u"empty.bs"),
                brushUpBrush(tolv::kBrushRibbon, u"Ribbon", u"tip.png")}),
        data.path() + QLatin1Char('/'), 77);
    CloudBoxRecorder boxes;
    ASSERT_EQ(runUntilClosed(dialog), QDialog::Accepted);
    EXPECT_TRUE(boxes.boxes.empty());
    // A step for each of the three new materials; the set's step finds the bar full.
    EXPECT_EQ(dialog.progressBar->maximum(), 3);
    EXPECT_EQ(dialog.progressBar->value(), 3);

    // One brush after the other: the tip is created, sent and confirmed; the script goes in its
    // creation; the ribbon like the tip. The set comes last.
    const QString completed101 = QString::fromUtf8(completedPath(101));
    const QString completed103 = QString::fromUtf8(completedPath(103));
    const QString create = QString::fromUtf8(brushUpCreatePath);
    EXPECT_EQ(requestPaths(),
              QStringList({create, QStringLiteral("/bucket/"), completed101, create, create, QStringLiteral("/bucket/"),
                           completed103, QString::fromUtf8(brushUpPutPath)}));
    // Indexes follow the list above: 0 to 2 belong to the tip, 3 is the script, 4 to 6 are the
    // ribbon and 7 is the set.
    const QJsonObject tipSent = brushUpSentBody(server.requests[0]);
    EXPECT_EQ(tipSent.value(QStringLiteral("title")).toString(), QStringLiteral("Tip"));
    EXPECT_EQ(tipSent.value(QStringLiteral("ownerId")).toDouble(), 77.0);
    EXPECT_EQ(tipSent.value(QStringLiteral("usability")).toString(), QStringLiteral("private"));
    EXPECT_EQ(tipSent.value(QStringLiteral("visibility")).toString(), QStringLiteral("private"));
    EXPECT_EQ(tipSent.value(QStringLiteral("fileStat")).toObject().value(QStringLiteral("width")).toInt(), 4);
    EXPECT_EQ(tipSent.value(QStringLiteral("defaultSettings")).toObject().value(QStringLiteral("label")).toString(),
              QStringLiteral("Tip"));
    // The tip's own file goes up, in an octet-stream part that carries no file name.
    const FakeCloudServer::TPart* tipFile = server.requests[1].part("file");
    // The lookup gives null when the request has no such part, so the test must stop here before
    // using the pointer.
    ASSERT_NE(tipFile, nullptr);
    EXPECT_FALSE(tipFile->hasFileName);
    QFile tipBytes(data.filePath(QStringLiteral("brush_bitmap/tip.png")));
    ASSERT_TRUE(tipBytes.open(QIODevice::ReadOnly));
    EXPECT_EQ(tipFile->body, tipBytes.readAll());
    // The confirmation sends back the uuid from the creation's reply, which ties the uploaded
    // bytes to the material.
    EXPECT_EQ(brushUpSentBody(server.requests[2]).value(QStringLiteral("fileUploadUUID")).toString(),
              QLatin1String(brushUpUuidA));
    const QJsonObject scriptSent = brushUpSentBody(server.requests[3]);
    EXPECT_EQ(scriptSent.value(QStringLiteral("scriptText")).toString(),
              QStringLiteral("function main(x, y, p) end\n"));
    EXPECT_FALSE(scriptSent.contains(QStringLiteral("fileStat")));
    // The ribbon becomes a material with its tip, but its creation carries no brush settings.
    EXPECT_FALSE(brushUpSentBody(server.requests[4]).contains(QStringLiteral("defaultSettings")));

    // The built-in brushes are recorded at once with the service's ids, the new ones as each ends.
    const std::u16string braced = u"{0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11}";
    ASSERT_EQ(records.size(), 5u);
    // Each row is the index, the material id and the braced uuid. Indexes 3 and 4 come before 1
    // because built-in brushes wait for no reply, and the script's uuid is empty because no file
    // was uploaded for it.
    const std::vector<std::tuple<size_t, int64_t, std::u16string>> expected = {
        {3, 201829, u""},
        {4, 201830, u""},
        {1, 101, braced},
        {2, 102, u""},
        {9, 103, u"{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(records[i].index, std::get<0>(expected[i])) << i;
        EXPECT_EQ(records[i].cloudId, std::get<1>(expected[i])) << i;
        EXPECT_EQ(records[i].cloudUuid, std::get<2>(expected[i])) << i;
    }
    // The first two records are the built-in brushes, so this one is the tip. Three requests are
    // its creation, upload and confirmation: it is recorded before the script's creation goes out.
    EXPECT_EQ(records[2].requestsBefore, 3);

    // The set holds every brush that has what it needs, the group with its brush; those whose file is
    // missing or whose script does not run are left out, and the service keeps no ribbon.
    const QJsonObject set = brushUpSentBody(server.requests.last());
    const QJsonArray groups = set.value(QStringLiteral("groups")).toArray();
    ASSERT_EQ(groups.size(), 1);
    const QJsonArray grouped = groups[0].toObject().value(QStringLiteral("brushes")).toArray();
    ASSERT_EQ(grouped.size(), 1);
    EXPECT_EQ(grouped[0].toObject().value(QStringLiteral("artworkId")).toDouble(), 101.0);
    EXPECT_EQ(grouped[0].toObject().value(QStringLiteral("uuid")).toString(), QString::fromStdU16String(braced));
    // Each loose brush is written as label:id. A brush without an artworkId shows the fallback -1,
    // as the pen does, and the grouped tip must not turn up here a second time.
    QStringList loose;
    for (const QJsonValue& brush : set.value(QStringLiteral("brushes")).toArray())
        loose.append(brush.toObject().value(QStringLiteral("label")).toString() + QLatin1Char(':')
                     + QString::number(brush.toObject().value(QStringLiteral("artworkId")).toDouble(-1)));
    EXPECT_EQ(loose, QStringList({"Pen:-1", "Mine:102", "Lamora:201829", "G-pen:201830", "Stored:55"}));
}

// The confirmation answers R000001, which sends the dialog into polling. The material is recorded
// at that point, after three requests, so its id is kept whatever the polling brings.
TEST_F(SyncBrushUpTest, AMaterialTheServiceHasNotFinishedIsRecordedAndAskedForUntilReady)
{
    server.answer(brushUpCreatePath, FakeCloudServer::envelopeReply("S000000", created(101, brushUpUuidA)));
    server.answer(completedPath(101), FakeCloudServer::envelopeReply("R000001", completed(101, brushUpUuidA)));
    const QByteArray pollPath = "/drive-api/v1/materials/brushes/101/";
    // Two unfinished answers and then a good one make three polls, after which the set may be
    // written.
    server.answerInTurn(pollPath,
                        {FakeCloudServer::envelopeReply("R000001", "{}"),
                         FakeCloudServer::envelopeReply("R000001", "{}"),
                         FakeCloudServer::envelopeReply("S000000", R"({"id":101})")});
    DialogSyncBrushUp dialog(source({brushUpBrush(tolv::kBrushBitmap, u"Tip", u"tip.png")}),
                             data.path() + QLatin1Char('/'), 77);
    bool waitedDuringPoll = false;
    // The flag tells that the signal was emitted at some time during the run, not at which point.
    QObject::connect(&dialog, &DialogSyncBrushUp::syncBrushUpFinished, [&] { waitedDuringPoll = true; });
    CloudBoxRecorder boxes;
    ASSERT_EQ(runUntilClosed(dialog), QDialog::Accepted);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(waitedDuringPoll);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].cloudId, 101);
    EXPECT_EQ(records[0].requestsBefore, 3);
    const QString poll = QString::fromUtf8(pollPath);
    // The first three paths, creation, upload and confirmation, are skipped.
    EXPECT_EQ(requestPaths().mid(3), QStringList({poll, poll, poll, QString::fromUtf8(brushUpPutPath)}));
    EXPECT_TRUE(brushUpSentBody(server.requests[3]).value(QStringLiteral("multiBrushSupported")).toBool());
    EXPECT_FALSE(dialog.uploadingPreference());
}

// A material the service never finishes is asked for after waits that double from a second to 16 s; at
// the ten-minute deadline the upload fails with the service's last word and the set is not written.
TEST_F(SyncBrushUpTest, AMaterialNeverFinishedFailsTheUploadAtTheDeadline)
{
    server.answer(brushUpCreatePath, FakeCloudServer::envelopeReply("S000000", created(101, brushUpUuidA)));
    server.answer(completedPath(101), FakeCloudServer::envelopeReply("R000001", completed(101, brushUpUuidA)));
    const QByteArray pollPath = "/drive-api/v1/materials/brushes/101/";
    // The poll answers with another code than the confirmation, so finding R000007 in the box
    // proves that the message comes from the last poll. It also shows that R000007 keeps the wait
    // going just as R000001 does.
    server.answer(pollPath, FakeCloudServer::envelopeReply("R000007", "{}"));
    DialogSyncBrushUp dialog(source({brushUpBrush(tolv::kBrushBitmap, u"Tip", u"tip.png")}),
                             data.path() + QLatin1Char('/'), 77);
    // Time moves by a second at a time and only while no call is under way, so the time an ask is
    // first seen is the time its wait ended.
    std::vector<int64_t> askedAt;
    // Besides telling whether the dialog has closed, this appends the present time for each poll
    // request not yet noted. It has to run on every turn of the wait, or several asks would get
    // the same late time.
    const auto closedNoting = [&] {
        const auto asks = size_t(std::count_if(server.requests.begin(), server.requests.end(),
                                               [&](const FakeCloudServer::TRequest& r) { return r.path == pollPath; }));
        while (askedAt.size() < asks)
            askedAt.push_back(SteppedClock::now());
        return !dialog.isVisible();
    };
    CloudBoxRecorder boxes;
    dialog.show();
    // closedNoting() stands first so that it runs before the size is read; behind the size check
    // it would be skipped once seven asks are noted.
    ASSERT_TRUE(waitSteppingIdleTime(
        dialog, [&] { return closedNoting() || askedAt.size() >= 7; }, 1000));
    ASSERT_EQ(askedAt.size(), 7u);
    // The start is worked back from the first ask, so the first comparison holds by construction
    // and the other six test the waits.
    const int64_t start = askedAt[0] - 1000;
    // Running sums of the waits 1, 2, 4, 8, 16, 16 and 16 seconds, in milliseconds.
    const int64_t expected[] = {1000, 3000, 7000, 15000, 31000, 47000, 63000};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(askedAt[i] - start, expected[i]) << i;
    // Then every 16 s: 33 more asks up to 591 s, and the last at the deadline itself.
    ASSERT_TRUE(waitSteppingIdleTime(dialog, closedNoting, CloudPoll::maxWaitMsec));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // From 63 s, 33 waits of 16 s lead to 591 s. Another full wait would end at 607 s, beyond the
    // 600 s limit, so it is cut short and ends in one final ask.
    EXPECT_EQ(askedAt.size(), 7u + 33u + 1u);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("R000007"))
                || boxes.boxes[0].informativeText.contains(QStringLiteral("R000007")));
    EXPECT_FALSE(requestPaths().contains(QString::fromUtf8(brushUpPutPath)));
    EXPECT_FALSE(dialog.uploadingPreference());
}

TEST_F(SyncBrushUpTest, ANativeDocumentTipIsDescribedFromWhatItHoldsAndOneThatDoesNotReadIsLeftOut)
{
    // The document is given pointers to both objects; being declared first, they are destroyed
    // after it.
    tolv::CMangaSnap snap;
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document(&snap, &settings);
    ASSERT_TRUE(document.setCanvasSize(40, 30));
    int32_t index = -1;
    ASSERT_NE(document.addLayer32(index, false, false), nullptr);
    ASSERT_TRUE(tolv::saveKzpFile(document, data.filePath(QStringLiteral("brush_bitmap/doc.kzp")).toStdU16String(),
                                  tolv::TSaveOption()));
    // The file exists and can be opened, so it is its content that gets this brush left out,
    // unlike a tip that is not there.
    QFile bad(data.filePath(QStringLiteral("brush_bitmap/bad.kzp")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("kzipack, but not a document");
    bad.close();
    server.answer(brushUpCreatePath, FakeCloudServer::envelopeReply("S000000", created(101, brushUpUuidA)));
    server.answer(completedPath(101), FakeCloudServer::envelopeReply("S000000", completed(101, brushUpUuidA)));
    // The unreadable tip comes first on purpose: the good one must still be recorded under index
    // 1, its place in the source, although it is the first to be uploaded.
    DialogSyncBrushUp dialog(source({brushUpBrush(tolv::kBrushBitmap, u"Bad", u"bad.kzp"),
                                     brushUpBrush(tolv::kBrushScatter, u"Doc", u"doc.kzp")}),
                             data.path() + QLatin1Char('/'), 77);
    ASSERT_EQ(runUntilClosed(dialog), QDialog::Accepted);
    ASSERT_EQ(server.requests.size(), 4);
    const QJsonObject stat = brushUpSentBody(server.requests[0]).value(QStringLiteral("fileStat")).toObject();
    EXPECT_EQ(stat.value(QStringLiteral("contentType")).toString(), QStringLiteral("image/vnd.emberlyn"));
    EXPECT_EQ(stat.value(QStringLiteral("width")).toInt(), 40);
    EXPECT_EQ(stat.value(QStringLiteral("height")).toInt(), 30);
    EXPECT_EQ(stat.value(QStringLiteral("colorMode")).toString(), QStringLiteral("rgba32"));
    const FakeCloudServer::TPart* docFile = server.requests[1].part("file");
    ASSERT_NE(docFile, nullptr);
    QFile docBytes(data.filePath(QStringLiteral("brush_bitmap/doc.kzp")));
    ASSERT_TRUE(docBytes.open(QIODevice::ReadOnly));
    // The document goes up byte for byte as it lies on disk; reading it serves to fill in
    // fileStat.
    EXPECT_EQ(docFile->body, docBytes.readAll());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].index, 1u);
    const QJsonArray kept = brushUpSentBody(server.requests[3]).value(QStringLiteral("brushes")).toArray();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].toObject().value(QStringLiteral("label")).toString(), QStringLiteral("Doc"));
}

TEST_F(SyncBrushUpTest, AFailureOrAMalformedReplyStopsWithNothingMoreRecordedOrWritten)
{
    // The defaults describe a run in which every reply is good, so a case sets just the replies it
    // spoils and the counts it expects. One box is the default as well.
    struct TCase {
        const char* name;
        QByteArray createCode = "S000000";
        // Empty: a good reply with a place for the tip's bytes.
        QByteArray createBody;
        int uploadStatus = 204;
        QByteArray completedCode = "S000000";
        QByteArray completedBody;
        QByteArray pollCode = "S000000";
        QByteArray putCode = "S000000";
        // When not empty, these bytes are given to the reply as its raw form, for answers the
        // envelope helper cannot build.
        QByteArray rawCreate;
        // What the run leaves: brushes recorded, requests made, error boxes.
        size_t records = 0;
        qsizetype requests = 0;
        size_t boxes = 1;
    };
    // Like a good creation reply, except that the upload address names a host other than the fake
    // server.
    const QByteArray elsewhere = R"({"id":101,"fileUploadInfo":{"uuid":")" + QByteArray(brushUpUuidA)
        + R"(","url":"http://upload.example/bucket/","filePropertyName":"file"}})";
    // The list is filled by index, so the size has to grow with each case added.
    std::vector<TCase> cases(11);
    cases[0].name = "the creation is refused";
    cases[0].createCode = "E000001";
    cases[0].requests = 1;
    cases[1].name = "the bytes are refused";
    cases[1].uploadStatus = 500;
    cases[1].requests = 2;
    cases[2].name = "the confirmation is refused";
    cases[2].completedCode = "E000002";
    cases[2].requests = 3;
    cases[3].name = "the wait for the material fails";
    cases[3].completedCode = "R000001";
    cases[3].pollCode = "E000003";
    // The material already exists on the service when the poll fails, so it stays recorded. The
    // same goes for the next case, where only the writing of the set is refused.
    cases[3].records = 1;
    cases[3].requests = 4;
    cases[4].name = "the set is refused";
    cases[4].putCode = "E000004";
    cases[4].records = 1;
    cases[4].requests = 4;
    cases[5].name = "a creation without an id";
    cases[5].createBody =
        R"({"materialType":"brush","fileUploadInfo":{"uuid":"0e6f4e8c-4b0a-4a53-9b44-0d7b8d2f1a11"}})";
    cases[5].requests = 1;
    // No box is expected where the reply carries a success or unfinished code but its content
    // cannot be used; cases 6, 9 and 10 are alike in this.
    cases[5].boxes = 0;
    cases[6].name = "a tip's creation without its upload place";
    cases[6].createBody = R"({"id":101})";
    cases[6].requests = 1;
    cases[6].boxes = 0;
    cases[7].name = "an upload place on another host";
    cases[7].createBody = elsewhere;
    // One request means that the creation was made and the tip's bytes were not sent to the fake
    // server.
    cases[7].requests = 1;
    cases[8].name = "a creation reply that is no JSON";
    // The length of 5 covers exactly the bytes {"id", so the HTTP reply is complete and it is the
    // JSON that breaks off.
    cases[8].rawCreate = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 5\r\n\r\n{\"id\"";
    cases[8].requests = 1;
    cases[9].name = "an unfinished material without an id";
    cases[9].completedCode = "R000001";
    // The id is a string here and does not count as one; without a number there is nothing to
    // record or to poll for.
    cases[9].completedBody = R"({"id":"101"})";
    cases[9].requests = 3;
    cases[9].boxes = 0;
    cases[10].name = "a confirmation that is no object";
    cases[10].completedBody = "[1]";
    cases[10].requests = 3;
    cases[10].boxes = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture, so the logs are emptied and every reply is registered anew;
        // otherwise one case's spoiled reply would carry over into the next.
        server.requests.clear();
        records.clear();
        FakeCloudServer::TReply create = FakeCloudServer::envelopeReply(
            c.createCode, c.createBody.isEmpty() ? created(101, brushUpUuidA) : c.createBody);
        create.raw = c.rawCreate;
        server.answer(brushUpCreatePath, create);
        FakeCloudServer::TReply upload;
        upload.status = c.uploadStatus;
        server.answer("/bucket/", upload);
        server.answer(completedPath(101),
                      FakeCloudServer::envelopeReply(
                          c.completedCode, c.completedBody.isEmpty() ? completed(101, brushUpUuidA) : c.completedBody));
        server.answer("/drive-api/v1/materials/brushes/101/",
                      FakeCloudServer::envelopeReply(c.pollCode, R"({"id":101})"));
        server.answer(brushUpPutPath, FakeCloudServer::envelopeReply(c.putCode, "{}"));
        DialogSyncBrushUp dialog(source({brushUpBrush(tolv::kBrushBitmap, u"Tip", u"tip.png")}),
                                 data.path() + QLatin1Char('/'), 77);
        CloudBoxRecorder boxes;
        EXPECT_EQ(runUntilClosed(dialog), QDialog::Rejected);
        EXPECT_EQ(records.size(), c.records);
        EXPECT_EQ(server.requests.size(), c.requests) << requestPaths().join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(boxes.boxes.size(), c.boxes);
        EXPECT_FALSE(dialog.uploadingPreference());
    }
}

// The first round cancels while the creation is unanswered, the second while a poll is.
TEST_F(SyncBrushUpTest, CancelDropsTheRunningCallAndNothingFollows)
{
    FakeCloudServer::TReply held;
    held.hold = true;
    const QByteArray pollPath = "/drive-api/v1/materials/brushes/101/";
    for (const QByteArray& heldPath : {brushUpCreatePath, pollPath}) {
        SCOPED_TRACE(heldPath.constData());
        server.requests.clear();
        records.clear();
        server.answer(brushUpCreatePath, FakeCloudServer::envelopeReply("S000000", created(101, brushUpUuidA)));
        server.answer(completedPath(101), FakeCloudServer::envelopeReply("R000001", completed(101, brushUpUuidA)));
        // Registered last so that it replaces the good creation reply in the first round. In the
        // second round the creation has its good reply back and the poll is held.
        server.answer(heldPath, held);
        DialogSyncBrushUp dialog(source({brushUpBrush(tolv::kBrushBitmap, u"Tip", u"tip.png")}),
                                 data.path() + QLatin1Char('/'), 77);
        dialog.show();
        ASSERT_TRUE(waitSteppingIdleTime(
            dialog, [&] { return !server.requests.isEmpty() && server.requests.last().path == heldPath; },
            CloudPoll::maxWaitMsec));
        // The flag is false during the creation and true once the dialog polls for the material.
        EXPECT_EQ(dialog.uploadingPreference(), heldPath == pollPath);
        // The held call is counted below the dialog: the count read after the cancel sees its calls.
        EXPECT_EQ(cloudRepliesAlive(dialog), 1);
        CloudBoxRecorder boxes;
        dialog.reject();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        // The held call went with the wait: with no call under way and the poll stopped, no answer can
        // come and nothing more can be asked.
        const qsizetype made = server.requests.size();
        // A dropped reply object may need turns of the event loop to go away, so its end is waited
        // for.
        ASSERT_TRUE(QTest::qWaitFor([&dialog] { return cloudRepliesAlive(dialog) == 0; }, 10000));
        EXPECT_EQ(server.requests.size(), made);
        EXPECT_TRUE(boxes.boxes.empty());
        // In the second round the material was recorded before its poll, and cancelling does not
        // take that back.
        EXPECT_EQ(records.size(), heldPath == pollPath ? 1u : 0u);
        EXPECT_FALSE(dialog.uploadingPreference());
    }
}

// Cancel while the brushes' files are still being read drops what the reading makes: once it has ended
// nothing is asked of the service, and only the built-in brush, recorded at once, is recorded.
TEST_F(SyncBrushUpTest, CancelWhileTheFilesAreReadAsksNothing)
{
    // The creation would be answered if it were asked for, so an empty request log is due to the
    // cancel.
    server.answer(brushUpCreatePath, FakeCloudServer::envelopeReply("S000000", created(101, brushUpUuidA)));
    CloudBoxRecorder boxes;
    {
        DialogSyncBrushUp dialog(source({brushUpBrush(tolv::kBrushBitmap, u"Tip", u"tip.png"),
                                         brushUpBrush(tolv::kBrushScript, u"Mine", u"mine.bs"),
                                         brushUpBrush(tolv::kBrushBitmap, u"Lamora", u"Sub_CloudLamora.PNG")}),
                                 data.path() + QLatin1Char('/'), 77);
        dialog.show();
        // The reading's end reaches the dialog through its event loop, which has not turned yet.
        dialog.reject();
        // The order counts: first the reading must end on the pool's threads, then the calls it
        // posted are delivered, so that the cancelled dialog really receives the result it has to
        // drop.
        cloudchain::preparationPool().waitForDone();
        ASSERT_TRUE(settlePostedCalls());
        // No material call went out, and the window still says it reads the brushes.
        EXPECT_EQ(cloudRepliesAlive(dialog), 0);
        EXPECT_EQ(dialog.label_message->text(), AppContext::instance().accountText(5001));
        ASSERT_TRUE(waitSteppingIdleTime(
            dialog, [&dialog] { return !dialog.isVisible(); }, DialogNetworkAccessBase::pollIntervalMsec));
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // Checked after the dialog is destroyed, so a call made while it shuts down would be noticed
    // too.
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_EQ(records.size(), 1u);
    // Index 2 is the built-in tip; the two brushes whose files were being read leave no record.
    EXPECT_EQ(records[0].index, 2u);
    EXPECT_EQ(records[0].cloudId, 201829);
}

TEST_F(SyncBrushUpTest, ASetWithoutNewMaterialsIsWrittenAloneAndTheInstalledUploadMakesTheDialog)
{
    installCloudDialogs();
    // brushUp() takes just the source, so the signed-in user and the data folder are set as
    // globals before it is called.
    Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 12}});
    const QString previousData = std::exchange(cloudDataFolder(), data.path() + QLatin1Char('/'));
    // The factory hands back a plain pointer that the test owns from here on. The stored brush
    // names s.png, which is not in the folder; with its id 5 it needs no upload.
    std::unique_ptr<QDialog> made(cloudSyncDialogs().brushUp(source(
        {brushUpBrush(tolv::kBrushPen, u"Pen", u""), brushUpBrush(tolv::kBrushBitmap, u"Stored", u"s.png", 5)})));
    auto* dialog = qobject_cast<DialogSyncBrushUp*>(made.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(runUntilClosed(*dialog), QDialog::Accepted);
    EXPECT_EQ(requestPaths(), QStringList({QString::fromUtf8(brushUpPutPath)}));
    EXPECT_TRUE(records.empty());
    // The data folder, the user and the dialog tables are global and were changed by this test, so
    // it resets them before the next one runs.
    cloudDataFolder() = previousData;
    Kesv::authUser().setNull(true);
    cloudSyncDialogs() = {};
    cloudArtworkDialogs() = {};
}

} // namespace
