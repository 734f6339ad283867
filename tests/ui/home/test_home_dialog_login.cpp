/*
 * Runs DialogNetwork with a LoginManager against a fake server and checks the visitor id, the
 * login states, the user picture, the language selector and the how-to buttons filled from a feed;
 * the bounded picture reader is tested on its own. The fixture points the service at the server
 * through a temporary Network.ini. A test scripts replies, shows the dialog, which starts its
 * requests, and waits for a signal or for the call objects to vanish before it reads widgets and
 * request counts. A reply marked hold stays at the server until released, so a test can act while
 * its request is running. The visitor id and the signed-in user are shared by the whole process,
 * which is why they are put back around the tests.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <memory>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/png_bytes.h"
#include "tests/ui/home/home_test_support.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/home/dialog_network.h"
#include "ui/home/home_picture.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_auth_proxies.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesv/login_form.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/signin/dialog_login_form.h"

namespace {

constexpr char profilePath[] = "/auth-api/v1/profile/";
constexpr char allocatePath[] = "/auth-api/v1/allocate/";
// Used both to build the collector's address in the ini file and to find its requests in the log,
// so the two have to agree.
constexpr char collectPath[] = "/collect";

// Only the body is set; the other fields keep the defaults of TReply.
FakeCloudServer::TReply envelopeOk(const QByteArray& body)
{
    FakeCloudServer::TReply reply;
    reply.body = FakeCloudServer::envelope("S000000", "", body);
    return reply;
}

// A PNG file of the size, one colour.
QByteArray pngBytes(int width, int height)
{
    return pngBytesOf(QSize(width, height), QColor(200, 40, 40));
}

// Overwrites four bytes in place, highest first, as PNG stores its numbers. The shifts run 24, 16,
// 8, 0, so 100000 (0x000186a0) becomes 00 01 86 a0.
void putBigEndian(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

// The CRC-32 a PNG chunk ends with.
quint32 pngCrc(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        // The cast keeps a byte above 0x7f, such as the 0x89 a PNG starts with, from being
        // sign-extended into the upper bits where char is signed.
        crc ^= quint8(byte);
        // Subtracting the low bit from 0 gives a mask of all ones when the bit is set and of zeros
        // when it is not, so the polynomial is applied only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

// A PNG whose well-formed header declares the side and whose data holds one pixel.
QByteArray pngClaiming(quint32 side)
{
    // Starts from a valid picture of one pixel, so that only the declared size is out of line with
    // the data.
    QByteArray bytes = pngBytes(1, 1);
    // The IHDR's width and height follow the 8-byte signature, the chunk length and its type; its CRC
    // covers the type and the 13 data bytes.
    putBigEndian(bytes, 16, side);
    putBigEndian(bytes, 20, side);
    // Computed after both sides are written, since it covers them. The data starts at 16 and is 13
    // bytes long, so the CRC sits at 29; the 17 bytes from 12 on are the 4 of the type and those
    // 13. With a CRC that does not match, a decoder could reject the picture as damaged before its
    // size matters.
    putBigEndian(bytes, 29, pngCrc(bytes.mid(12, 17)));
    return bytes;
}

// Replaces an existing file and reports a short write as a failure. The file is closed on return,
// so a reader opened next finds the bytes on disk.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Gives a test a fake server, a login manager and a data folder of its own, with nobody signed in.
// The dialogs are built by the tests themselves, because most of what is checked happens at their
// first show.
class HomeDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cloudTestApplication();
        resetNetworkIni();
        // The signed-in user is process state; a test that left one behind would otherwise change
        // what the next dialog shows.
        Kesv::authUser() = Kesv::AuthUser();
        ASSERT_TRUE(folder.isValid());
        iniPath = folder.filePath(QStringLiteral("Network.ini"));
        pointServiceAt(server, iniPath);
        // A show asks for the contest list too. Answering it with an empty one keeps that request
        // from adding results or error boxes to tests about something else.
        answerNoContests(server);
        // The manager gets the same file the service addresses came from; the visitor id is later
        // read back from it.
        manager.networkIniPath = iniPath;
        data = folder.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        resetNetworkIni();
        Kesv::authUser() = Kesv::AuthUser();
    }
    // Usage events go to the fake server too, so that a test reads them in order.
    void collectEvents()
    {
        server.answer(collectPath, FakeCloudServer::statusReply(200, "image/gif", "GIF89a"));
        {
            // The inner block matters: the destructor of QSettings writes the pending value to the
            // file, which has to happen before loadNetworkIni reads it.
            QSettings file(iniPath, QSettings::IniFormat);
            file.setValue(QStringLiteral("endpoints/analyticsCollector"),
                          server.baseUrl() + QString::fromLatin1(collectPath));
        }
        loadNetworkIni(iniPath);
    }
    int requestsTo(const char* path) const
    {
        int count = 0;
        // The log covers the whole test unless the test clears it, so a caller either compares
        // totals or takes a count beforehand.
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == path;
        return count;
    }
    // "category/action/label" of every event received so far, once count have come.
    QStringList events(int count)
    {
        // The result is dropped on purpose: after a timeout the list is merely too short, and the
        // caller's comparison reports it with the events that did come.
        static_cast<void>(QTest::qWaitFor([this, count] { return requestsTo(collectPath) >= count; }, 5000));
        QStringList result;
        for (const FakeCloudServer::TRequest& request : server.requests) {
            if (request.path != collectPath)
                continue;
            // The body is form data and has the syntax of a query string, so QUrlQuery can take it
            // apart.
            const QUrlQuery form(QString::fromUtf8(request.body));
            result << form.queryItemValue(QStringLiteral("ec")) + QLatin1Char('/')
                    + form.queryItemValue(QStringLiteral("ea")) + QLatin1Char('/')
                    + form.queryItemValue(QStringLiteral("el"));
        }
        return result;
    }

    QTemporaryDir folder;
    QString iniPath;
    QString data;
    FakeCloudServer server;
    // Dialogs are given a pointer to this manager. As a member of the fixture it outlives those
    // created within a test body.
    LoginManager manager;
};

TEST_F(HomeDialogTest, AsksOnceForAVisitorIdAndKeepsIt)
{
    server.answer(allocatePath, envelopeOk(R"({"visitorId":"visitor-77"})"));
    DialogNetwork dialog(data);
    dialog.setLoginManager(&manager);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitFor([] { return !currentVisitorId().isEmpty(); }, 10000));
    EXPECT_EQ(currentVisitorId(), QStringLiteral("visitor-77"));
    EXPECT_EQ(QSettings(iniPath, QSettings::IniFormat).value(QStringLiteral("network/visitor_id")).toString(),
              QStringLiteral("visitor-77"));
    ASSERT_EQ(requestsTo(allocatePath), 1);
    for (const FakeCloudServer::TRequest& request : server.requests) {
        if (request.path == allocatePath) {
            EXPECT_EQ(request.body, R"({"body":{}})");
        }
    }
    // Later shows, and runs that have an id, ask nothing.
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.findChildren<KesvApiProxy*>().isEmpty(); }, 10000));
    // A visible dialog gets no new show event, so it is hidden first.
    dialog.hide();
    dialog.show();
    // The search needs no wait, because a show creates its allocation call at once, as the size
    // check in the loop below confirms.
    EXPECT_TRUE(dialog.findChildren<KesvAuthAllocateProxy*>().isEmpty());
    EXPECT_EQ(requestsTo(allocatePath), 1);
    // A failed allocation, and a reply without an id, are silent and leave the id empty.
    for (const FakeCloudServer::TReply& reply : {FakeCloudServer::statusReply(503, "text/plain", "down"),
                                                 envelopeOk(R"({"visitor":"x"})"), envelopeOk(R"({"visitorId":17})")}) {
        // Without this the dialog would still have the id of the previous part and ask for
        // nothing.
        currentVisitorId().clear();
        server.answer(allocatePath, reply);
        CloudBoxRecorder recorder;
        // The request log keeps growing over the rounds, so the new request is counted against
        // this figure.
        const int before = requestsTo(allocatePath);
        DialogNetwork second(data);
        second.setLoginManager(&manager);
        second.show();
        // The allocation is asked at once; its end has been handled once its call has gone.
        ASSERT_EQ(second.findChildren<KesvAuthAllocateProxy*>().size(), 1);
        ASSERT_TRUE(
            QTest::qWaitFor([&second] { return second.findChildren<KesvAuthAllocateProxy*>().isEmpty(); }, 10000));
        EXPECT_EQ(requestsTo(allocatePath), before + 1);
        EXPECT_TRUE(currentVisitorId().isEmpty());
        EXPECT_TRUE(recorder.boxes.empty());
    }
}

TEST_F(HomeDialogTest, AVisitorIdThatCannotBeWrittenIsKeptForTheRunAndLoggedWithoutIt)
{
    server.answer(allocatePath, envelopeOk(R"({"visitorId":"visitor-secret-5"})"));
    // Network.ini's place is a folder: the write fails.
    manager.networkIniPath = folder.filePath(QStringLiteral("taken"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("taken")));
    // Starts before the dialog is shown, so that it covers the request, its reply and the failed
    // write.
    LogCapture log;
    DialogNetwork dialog(data);
    dialog.setLoginManager(&manager);
    dialog.show();
    // The id is set in memory although the file cannot take it, so the run goes on with it and
    // only the log tells of the failure.
    ASSERT_TRUE(QTest::qWaitFor([] { return !currentVisitorId().isEmpty(); }, 10000));
    EXPECT_EQ(currentVisitorId(), QStringLiteral("visitor-secret-5"));
    EXPECT_TRUE(log.contains(QStringLiteral("visitor id could not be written")));
    log.expectNoSecret(QStringLiteral("visitor-secret-5"));
    currentVisitorId().clear();
}

TEST_F(HomeDialogTest, WithAKeyAndTheServiceDownItShowsTheStoppedStateAndLaterShowsCheckNothing)
{
    collectEvents();
    // A stored key makes the show check the profile; the visitor id set next keeps it from asking
    // for one, which the count of 0 at the end confirms.
    currentApiKey() = QStringLiteral("stored-key");
    currentVisitorId() = QStringLiteral("visitor");
    server.answer(profilePath, FakeCloudServer::statusReply(503, "text/plain", "down"));
    CloudBoxRecorder boxes;
    DialogNetwork dialog(data);
    dialog.setLoginManager(&manager);
    // Attached before the show, so the signal cannot be missed.
    QSignalSpy finished(&manager, &LoginManager::profileFinished);
    dialog.show();
    // Read straight after the show, before the reply is waited for: this is the state in between,
    // with both actions locked.
    EXPECT_EQ(dialog.labelLoginStatus->text(), QStringLiteral("Checking login status..."));
    EXPECT_FALSE(dialog.actReload->isEnabled());
    EXPECT_FALSE(dialog.actLogout->isEnabled());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(dialog.labelLoginStatus->text(), QStringLiteral("Services are stopped. Please try later."));
    EXPECT_FALSE(dialog.widgetLogin->isVisible());
    EXPECT_TRUE(dialog.widgetUserInfo->isVisible());
    // With the service down the user can try again but has nothing to log out from, hence the two
    // different states.
    EXPECT_TRUE(dialog.actReload->isEnabled());
    EXPECT_FALSE(dialog.actLogout->isEnabled());
    EXPECT_EQ(dialog.labelUserName->text(), QStringLiteral("(Not logged in)"));

    dialog.hide();
    dialog.show();
    // The launch is reported once for the dialog and showEvent at both shows, which makes three
    // events in this order.
    const QStringList expected{QStringLiteral("Application/Launch/"), QStringLiteral("DialogNetwork/showEvent/"),
                               QStringLiteral("DialogNetwork/showEvent/")};
    EXPECT_EQ(events(3), expected);
    EXPECT_EQ(requestsTo(profilePath), 1);
    EXPECT_EQ(requestsTo(allocatePath), 0);
    currentVisitorId().clear();
}

TEST_F(HomeDialogTest, ALogoutTheUserCallsOffShowsTheLoginAgain)
{
    currentApiKey() = QStringLiteral("stored-key");
    server.answer(profilePath, envelopeOk(R"({"id":42,"name":"Kim","url":"https://service.kestrova.invalid/u/42"})"));
    DialogNetwork dialog(data);
    dialog.setLoginManager(&manager);
    currentVisitorId() = QStringLiteral("visitor");
    QSignalSpy finished(&manager, &LoginManager::profileFinished);
    dialog.show();
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_EQ(manager.loginState, LoginManager::LoggedIn);
    EXPECT_EQ(dialog.labelUserName->text(), QStringLiteral("Kim"));
    // The hand stands for a page that can be opened; the profile reply carries its address.
    EXPECT_EQ(dialog.labelUserIcon->cursor().shape(), Qt::PointingHandCursor);

    // Queued uploads the user keeps (No), then a canvas that stays open: each calls the logout off.
    const struct {
        const char* name;
        int queued;
        bool canvasesClose;
    } refusals[] = {{"uploads kept", 1, true}, {"canvas kept open", 0, false}};
    // The first case stops at the queued upload. The second has none queued, so it gets past that
    // question and is stopped by the canvas instead. The hooks are set before the action is
    // triggered, as the logout asks them then.
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        manager.queuedUploadCount = [&refusal] { return refusal.queued; };
        manager.closeCloudCanvases = [&refusal] { return refusal.canvasesClose; };
        CloudBoxRecorder noToEverything;
        QSignalSpy refused(&manager, &LoginManager::logoutRefused);
        dialog.actLogout->trigger();
        // Checked without a wait: the refusal is signalled while the action is still being
        // triggered.
        EXPECT_EQ(refused.count(), 1);
        EXPECT_TRUE(dialog.labelLoginStatus->text().isEmpty());
        EXPECT_EQ(dialog.labelUserName->text(), QStringLiteral("Kim"));
        EXPECT_FALSE(dialog.widgetLogin->isVisible());
        EXPECT_TRUE(dialog.widgetUserInfo->isVisible());
        EXPECT_TRUE(dialog.actLogout->isEnabled());
        EXPECT_TRUE(dialog.actReload->isEnabled());
    }
    // Both refusals come before the service is told, so the session there stays as it was.
    EXPECT_EQ(requestsTo("/auth-api/v1/logout/"), 0);
    currentVisitorId().clear();
}

TEST_F(HomeDialogTest, DestructionAbortsTheRunningRequests)
{
    FakeCloudServer::TReply held = envelopeOk(R"({"visitorId":"late"})");
    // Holding the reply makes it certain that the request is still running when the dialog goes.
    held.hold = true;
    server.answer(allocatePath, held);
    {
        // The inner block ends the dialog's life before the reply is released. The checks inside
        // make sure that the request has reached the server and that exactly one call belongs to
        // the dialog.
        DialogNetwork dialog(data);
        dialog.setLoginManager(&manager);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount(allocatePath) == 1; }, 10000));
        ASSERT_EQ(dialog.findChildren<KesvAuthAllocateProxy*>().size(), 1);
    }
    // The one call went with the dialog, so the answer released now has nobody to reach.
    server.releaseHeld();
    EXPECT_TRUE(currentVisitorId().isEmpty());
}

namespace {

// The colour at the centre of the user picture button's icon.
QColor userPictureCentre(const DialogNetwork& dialog)
{
    // The icon is drawn at the width of the button and sampled in the middle, away from the round
    // edge. The test pictures have one colour, so scaling and cropping do not change the result.
    const int side = dialog.labelUserIcon->width();
    return dialog.labelUserIcon->icon().pixmap(side, side).toImage().pixelColor(side / 2, side / 2);
}

// A profile reply naming the signed-in user and, when the address is given, the user's picture.
FakeCloudServer::TReply profileWithPicture(const QString& pictureUrl)
{
    // The object is left open here. The optional picture brings its own leading comma and the
    // closing brace comes last, so the body is valid JSON with and without it.
    QByteArray body = R"({"id":42,"name":"Kim","url":"https://service.kestrova.invalid/u/42")";
    if (!pictureUrl.isEmpty())
        body += R"(,"thumbnail":{"contentType":"image/png","uuid":"{6a1b2c3d-0000-4000-8000-00000000002a}","url":")"
            + pictureUrl.toUtf8() + R"("})";
    return envelopeOk(body + "}");
}

constexpr char avatarPath[] = "/files/avatar.png";

} // namespace

TEST_F(HomeDialogTest, TheSignedInUsersPictureIsDownloadedAndEveryFailureKeepsTheUnknownOne)
{
    currentApiKey() = QStringLiteral("stored-key");
    currentVisitorId() = QStringLiteral("visitor");
    const QString pictureUrl = server.baseUrl() + QString::fromLatin1(avatarPath);
    // The colour pngBytes paints with; finding it at the centre means that the downloaded picture
    // is shown.
    const QColor red(200, 40, 40);
    // The two failures differ in what the user is told: a download that fails raises one box,
    // while bytes that arrive but are no picture are passed over in silence.
    const struct {
        const char* name;
        bool withPicture;
        FakeCloudServer::TReply download;
        bool shown;
        int errorBoxes;
    } cases[] = {
        {"a picture", true, FakeCloudServer::statusReply(200, "image/png", pngBytes(120, 90)), true, 0},
        {"no picture", false, {}, false, 0},
        {"a broken image", true, FakeCloudServer::statusReply(200, "image/png", "this is no png"), false, 0},
        {"a failed download", true, FakeCloudServer::statusReply(404, "text/plain", "gone"), false, 1},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The cases use the same picture address, so each needs its own data folder; a picture
        // cached by the first would otherwise be shown in the later ones.
        QTemporaryDir own;
        ASSERT_TRUE(own.isValid());
        // Starts the count afresh, so that the expected number of downloads is 1 or 0 in any case.
        server.requests.clear();
        server.answer(profilePath, profileWithPicture(entry.withPicture ? pictureUrl : QString()));
        server.answer(avatarPath, entry.download);
        CloudBoxRecorder boxes;
        DialogNetwork dialog(own.path() + QLatin1Char('/'));
        dialog.setLoginManager(&manager);
        QSignalSpy finished(&manager, &LoginManager::profileFinished);
        dialog.show();
        ASSERT_TRUE(finished.wait(10000));
        ASSERT_EQ(manager.loginState, LoginManager::LoggedIn);
        // Both showings of the state after the check share one download.
        ASSERT_TRUE(
            QTest::qWaitFor([&dialog] { return dialog.findChildren<KesvFileDownloadProxy*>().isEmpty(); }, 10000));
        EXPECT_EQ(requestsTo(avatarPath), entry.withPicture ? 1 : 0);
        EXPECT_EQ(userPictureCentre(dialog) == red, entry.shown);
        // A failure leaves the picture for an unknown user in place and not an empty button.
        EXPECT_FALSE(dialog.labelUserIcon->icon().isNull());
        EXPECT_EQ(int(boxes.boxes.size()), entry.errorBoxes);
        // A picture once downloaded is shown from the cache at the next check.
        if (entry.shown) {
            // Shows the state again without a new check. A download would have created its call at
            // once, so the empty search and the unchanged count both point to the cache.
            dialog.networkStatusToUi();
            EXPECT_TRUE(dialog.findChildren<KesvFileDownloadProxy*>().isEmpty());
            EXPECT_EQ(userPictureCentre(dialog), red);
            EXPECT_EQ(requestsTo(avatarPath), 1);
        }
        // The manager is shared by the cases; without this the next one would begin with a user
        // already signed in.
        manager.loginState = LoginManager::Offline;
        Kesv::authUser() = Kesv::AuthUser();
    }
    currentVisitorId().clear();
}

TEST_F(HomeDialogTest, APictureArrivingAfterTheLogoutOrTheDialogIsNotShown)
{
    currentApiKey() = QStringLiteral("stored-key");
    currentVisitorId() = QStringLiteral("visitor");
    server.answer(profilePath, profileWithPicture(server.baseUrl() + QString::fromLatin1(avatarPath)));
    FakeCloudServer::TReply held = FakeCloudServer::statusReply(200, "image/png", pngBytes(60, 60));
    held.hold = true;
    server.answer(avatarPath, held);
    // First the dialog survives and the user goes, then the dialog itself goes. Both happen after
    // the request has reached the server and before its answer is released.
    for (const bool dialogGoes : {false, true}) {
        SCOPED_TRACE(dialogGoes ? "dialog destroyed" : "user logged out");
        QTemporaryDir own;
        ASSERT_TRUE(own.isValid());
        // Held by pointer so that it can be destroyed in the middle of a round.
        auto dialog = std::make_unique<DialogNetwork>(own.path() + QLatin1Char('/'));
        dialog->setLoginManager(&manager);
        QSignalSpy finished(&manager, &LoginManager::profileFinished);
        dialog->show();
        ASSERT_TRUE(finished.wait(10000));
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount(avatarPath) == 1; }, 10000));
        if (dialogGoes) {
            dialog.reset();
        } else {
            // The account is gone by the time the picture comes.
            Kesv::authUser() = Kesv::AuthUser();
            manager.loginState = LoginManager::LoggedOut;
        }
        server.releaseHeld();
        // With the dialog gone there is no icon left to look at; that round shows that the late
        // answer does no harm.
        if (dialog) {
            ASSERT_TRUE(
                QTest::qWaitFor([&dialog] { return dialog->findChildren<KesvFileDownloadProxy*>().isEmpty(); }, 10000));
            EXPECT_NE(userPictureCentre(*dialog), QColor(200, 40, 40));
        }
        Kesv::authUser() = Kesv::AuthUser();
    }
    currentVisitorId().clear();
}

TEST_F(HomeDialogTest, SignUpOpensTheLoginFormInItsSignUpPart)
{
    currentVisitorId() = QStringLiteral("visitor");
    installLoginForm(manager);
    manager.screenInfos.importFromJson(QJsonObject());
    QList<int> modes;
    // Takes the place of running the form: it notes the mode the form was opened in and returns
    // Rejected, so no login follows.
    manager.formRunner = [&modes](KesvLoginForm& form) {
        modes << form.mode();
        return int(QDialog::Rejected);
    };
    DialogNetwork dialog(data);
    dialog.setLoginManager(&manager);
    // Set before the show, which then offers the two entry buttons without checking a profile.
    manager.loginState = LoginManager::LoggedOut;
    dialog.show();
    ASSERT_TRUE(dialog.buttonOpenUserEntryForm->isVisible());
    ASSERT_TRUE(dialog.buttonOpenUserEntryForm->isEnabled());
    QTest::mouseClick(dialog.buttonOpenUserEntryForm, Qt::LeftButton);
    QTest::mouseClick(dialog.buttonOpenLoginForm, Qt::LeftButton);
    // The modes appear in the order of the clicks: 1 for the sign-up button, 0 for the login
    // button.
    EXPECT_EQ(modes, (QList<int>{1, 0}));
    currentVisitorId().clear();
}

TEST(HomePicture, OutsidePicturesDecodeOnlyWithinTheirBounds)
{
    // This test has no fixture, so it sees to the application object itself.
    cloudTestApplication();
    // A complete picture followed by padding. A decoder can stop at the picture's end and ignore
    // the rest, so the refusal expected here has to come from the limit on bytes.
    QByteArray tooLong = pngBytes(4, 4);
    tooLong.append(QByteArray(maxOutsidePictureBytes, '\0'));
    // The limit on the side is inclusive: exactly maxOutsidePictureSide decodes, one pixel more
    // does not. The cut picture keeps its whole header, which ends after 8 + 25 = 33 bytes, so its
    // size can still be read; what is missing are the pixels.
    const struct {
        const char* name;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"a small picture", pngBytes(3, 2), QSize(3, 2)},
        {"the largest side", pngBytes(maxOutsidePictureSide, 1), QSize(maxOutsidePictureSide, 1)},
        {"one pixel wider", pngBytes(maxOutsidePictureSide + 1, 1), QSize()},
        {"a header claiming 100000 pixels a side", pngClaiming(100000), QSize()},
        {"a body over the byte bound", tooLong, QSize()},
        {"no picture", QByteArray("<html>not found</html>"), QSize()},
        {"cut short", pngBytes(40, 40).left(40), QSize()},
        {"empty", QByteArray(), QSize()},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The bytes and a file holding them go through the two overloads, which have to give the same
    // answer.
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        const QImage fromBytes = readOutsidePicture(entry.bytes);
        const QString path = folder.filePath(QStringLiteral("picture"));
        ASSERT_TRUE(writeFile(path, entry.bytes));
        const QImage fromFile = readOutsidePicture(path);
        // A null image reports 0 x 0, whereas QSize() is -1 x -1. Mapping null to QSize() lets the
        // table state a refusal as an empty size.
        EXPECT_EQ(fromBytes.isNull() ? QSize() : fromBytes.size(), entry.size);
        EXPECT_EQ(fromFile.isNull() ? QSize() : fromFile.size(), entry.size);
    }
    EXPECT_TRUE(readOutsidePicture(folder.filePath(QStringLiteral("missing"))).isNull());
    EXPECT_TRUE(readOutsidePicture(QString()).isNull());
}

TEST_F(HomeDialogTest, TheUserPictureIsRoundAndABrokenOneKeepsThePrevious)
{
    DialogNetwork dialog(data);
    const QString good = folder.filePath(QStringLiteral("avatar.png"));
    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    const QString huge = folder.filePath(QStringLiteral("huge.png"));
    ASSERT_TRUE(writeFile(good, pngBytes(120, 90)));
    // The signature is genuine and the rest is not. The length of 17 is made up of 8 signature
    // bytes, 8 of text and the literal's closing zero.
    ASSERT_TRUE(writeFile(broken, QByteArray("\x89PNG\r\n\x1a\n garbage", 17)));
    ASSERT_TRUE(writeFile(huge, pngClaiming(60000)));
    dialog.setUserIcon(good);
    // The key changes when another icon is set, so an equal key later means that the icon was left
    // alone.
    const qint64 shown = dialog.labelUserIcon->icon().cacheKey();
    ASSERT_FALSE(dialog.labelUserIcon->icon().isNull());
    // Only the disc takes clicks: the corners are outside the mask, the centre inside.
    const int side = dialog.labelUserIcon->width();
    EXPECT_TRUE(dialog.labelUserIcon->mask().contains(QPoint(side / 2, side / 2)));
    EXPECT_FALSE(dialog.labelUserIcon->mask().contains(QPoint(0, 0)));
    EXPECT_FALSE(dialog.labelUserIcon->mask().contains(QPoint(side - 1, side - 1)));
    // These files exist but do not decode within the limits, and the earlier picture stays. An
    // empty path or a missing file, tested further down, clears it instead.
    for (const QString& path : {broken, huge}) {
        dialog.setUserIcon(path);
        EXPECT_EQ(dialog.labelUserIcon->icon().cacheKey(), shown) << path.toStdString();
    }
    // No picture at all: an empty icon, and the whole button reacts again.
    for (const QString& path : {QString(), folder.filePath(QStringLiteral("gone.png"))}) {
        // Puts the picture and its mask back first, so that each path has something to clear.
        dialog.setUserIcon(good);
        dialog.setUserIcon(path);
        EXPECT_TRUE(dialog.labelUserIcon->icon().isNull()) << path.toStdString();
        EXPECT_TRUE(dialog.labelUserIcon->mask().isEmpty());
    }
    // Without a signed-in user with a page, the pointer is the arrow.
    EXPECT_EQ(dialog.labelUserIcon->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dialog.labelUserName->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(HomeDialogTest, TheLanguageSelectorHandsItsChoiceOnlyWithoutACanvas)
{
    currentVisitorId() = QStringLiteral("visitor");
    DialogNetwork dialog(data);
    dialog.setLoginManager(&manager);
    QComboBox& combo = *dialog.comboBoxLanguage;
    ASSERT_EQ(combo.count(), 18);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("(auto)"));
    EXPECT_EQ(combo.itemData(0).toInt(), -100);
    EXPECT_EQ(combo.itemText(5), QStringLiteral("German"));
    EXPECT_EQ(combo.itemData(5).toInt(), 7);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("label_language"))->text(), QStringLiteral("Language:"));
    // Without a main window a choice goes nowhere and changes nothing.
    combo.setCurrentIndex(5);

    // The hooks capture these variables by reference, so changing one changes what the dialog is
    // told at its next question.
    bool canvasOpen = true;
    QString stored = QStringLiteral("English");
    QStringList handed;
    THomeWindowHooks hooks;
    hooks.hasCanvasWindow = [&canvasOpen] { return canvasOpen; };
    hooks.languageName = [&stored] { return stored; };
    hooks.changeLanguage = [&handed](const QString& name) { handed << name; };
    dialog.setWindowHooks(hooks);
    dialog.show();
    // The current language (English, row 3) is selected; with a canvas open nothing can be chosen.
    EXPECT_FALSE(combo.isEnabled());
    EXPECT_EQ(combo.currentIndex(), 3);
    // A disabled combo box still takes a new index from code. That nothing is handed on therefore
    // shows that the open canvas is asked about as well, not just the enabled state.
    combo.setCurrentIndex(1);
    EXPECT_TRUE(handed.isEmpty());

    canvasOpen = false;
    // The state of the canvas and the stored language are looked up again at a show, which also
    // takes the selection from row 1 back to row 3.
    dialog.hide();
    dialog.show();
    EXPECT_TRUE(combo.isEnabled());
    EXPECT_EQ(combo.currentIndex(), 3);
    combo.setCurrentIndex(0);
    combo.setCurrentIndex(5);
    // Row 0 reads "(auto)" but is handed on as "Auto"; the German row is handed on as it reads.
    EXPECT_EQ(handed, (QStringList{QStringLiteral("Auto"), QStringLiteral("German")}));
    // With "Auto" stored the selection stays as the user left it.
    stored = QStringLiteral("Auto");
    combo.setCurrentIndex(0);
    dialog.syncLanguageCombo();
    EXPECT_EQ(combo.currentIndex(), 0);
    currentVisitorId().clear();
}

namespace {

QByteArray feedItem(const QString& title, const QString& link, const QString& picture, const QByteArray& date)
{
    // The title is escaped, so markup in it travels as text through the XML. The picture sits in a
    // CDATA section because the description carries markup of its own. Link and picture address go
    // in unescaped and must not contain an ampersand or an angle bracket.
    return "<item><title>" + title.toHtmlEscaped().toUtf8() + "</title><link>" + link.toUtf8()
        + "</link><description><![CDATA[<image><url>" + picture.toUtf8() + "</url></image>]]></description><pubDate>"
        + date + "</pubDate></item>";
}

QImage iconPicture(const QToolButton* button)
{
    // Brought to one known format and to the size of the button's picture, so pixels can be
    // compared with plain ARGB values.
    return button->icon().pixmap(QSize(315, 177)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST_F(HomeDialogTest, EveryShowFillsTheHowToButtonsFromTheSitesFeed)
{
    collectEvents();
    currentVisitorId() = QStringLiteral("visitor");
    const QString base = server.baseUrl();
    // Two items are dated now and one years back, which is what separates the new ones from the
    // old one further down.
    const QByteArray today = QDateTime::currentDateTimeUtc().toString(Qt::RFC2822Date).toLatin1();
    const QByteArray feed = "<?xml version=\"1.0\"?><rss><channel><title>Site</title>"
        + feedItem(QStringLiteral("Red <b>pen</b>"), base + "/a/1", base + "/img/1.png",
                   "Mon, 07 Dec 2020 10:00:00 +0000")
        + feedItem(QStringLiteral("Not a picture"), base + "/a/2", base + "/img/2.png", today)
        + feedItem(QStringLiteral("Missing"), base + "/a/3", base + "/img/3.png", today) + "</channel></rss>";
    FakeCloudServer::TReply heldFeed = FakeCloudServer::statusReply(200, "application/rss+xml", feed);
    // Held so that the second show certainly falls into the time the first request is running.
    heldFeed.hold = true;
    server.answer("/en/feed/", heldFeed);
    // Twice the 315 x 177 at which the icons are read. No answer is scripted for the third
    // picture, so its download is the one that fails.
    QImage red(630, 354, QImage::Format_ARGB32);
    red.fill(0xffff0000u);
    QByteArray redPng;
    QBuffer buffer(&redPng);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    server.answer("/img/1.png", FakeCloudServer::statusReply(200, "image/png", redPng));
    server.answer("/img/2.png", FakeCloudServer::statusReply(200, "image/png", "<html>not a picture</html>"));
    QStringList opened;
    const TExternalUrlOpener previous = setExternalUrlOpener([&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    });

    DialogNetwork dialog(data);
    dialog.setLoginManager(&manager);
    // The low 32 bits are 1, and 1 modulo 3 picks the second item. The whole value is divisible by
    // 3 and would pick the first, so the title of the tips link tells the two ways apart.
    dialog.randomValue = [] { return quint64(0x500000001ull); };
    dialog.show();
    // A second show while the feed is under way asks for no second one.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/en/feed/") == 1; }, 10000));
    dialog.hide();
    dialog.show();
    // Right after the show two calls are under way: the first feed's and the contest list's.
    EXPECT_EQ(cloudRepliesAlive(dialog), 2);
    EXPECT_EQ(requestsTo("/en/feed/"), 1);
    ASSERT_EQ(dialog.howToUseButtons.size(), 6);
    EXPECT_FALSE(dialog.buttonTips->isVisible());
    server.release("/en/feed/");
    // Two entries are all that can come: the picture and the bytes that are none. The failed
    // download adds nothing, so its end shows only in the empty set of downloads.
    ASSERT_TRUE(QTest::qWaitFor(
        [&dialog] { return dialog.headlineThumbCache.size() == 2 && dialog.headlineDownloads.isEmpty(); }, 10000));

    // Three items fill three buttons, their titles shown as the text they are.
    EXPECT_EQ(dialog.howToUseButtons[0]->toolTip(), QStringLiteral("<qt>Red &lt;b&gt;pen&lt;/b&gt;</qt>"));
    EXPECT_EQ(dialog.howToUseButtons[2]->property("url").toString(), base + "/a/3");
    EXPECT_TRUE(dialog.howToUseButtons[0]->property("isNew").toBool() == false);
    EXPECT_TRUE(dialog.howToUseButtons[1]->property("isNew").toBool());
    for (int i = 3; i < 6; ++i) {
        EXPECT_TRUE(dialog.howToUseButtons[i]->toolTip().isEmpty()) << i;
        EXPECT_TRUE(dialog.howToUseButtons[i]->property("url").toString().isEmpty()) << i;
    }
    // The tips link: the low 32 bits of the random value, 1, modulo 3.
    EXPECT_TRUE(dialog.buttonTips->isVisible());
    EXPECT_EQ(dialog.buttonTips->text(), QStringLiteral("Not a picture"));
    // The red picture fills its button; bytes that are no picture give the grey canvas with the new
    // badge; a failed download keeps the placeholder and is not cached.
    const QImage first = iconPicture(dialog.howToUseButtons[0]);
    // The point 157, 88 is the middle of the 315 x 177 picture; 14, 14 below lies in the corner
    // that carries the badge.
    EXPECT_EQ(first.pixel(157, 88), 0xffff0000u);
    const QImage second = iconPicture(dialog.howToUseButtons[1]);
    EXPECT_EQ(second.pixel(157, 88), 0xff666666u);
    EXPECT_EQ(second.pixel(14, 14), 0xfff1981cu);
    EXPECT_EQ(iconPicture(dialog.howToUseButtons[2]).pixel(157, 88), 0xff666666u);
    EXPECT_TRUE(dialog.headlineThumbCache.contains(base + "/img/1.png_noad"));
    EXPECT_FALSE(dialog.headlineThumbCache.contains(base + "/img/3.png_noad"));

    // A click on a filled button opens its article; on an empty one it opens nothing. Both are counted.
    dialog.howToUseButtons[0]->click();
    dialog.howToUseButtons[5]->click();
    EXPECT_EQ(opened, QStringList{base + "/a/1"});
    // One launch, two shows and two clicks make five. Only the last two are compared, so the test
    // does not depend on what was reported before the clicks.
    const QStringList received = events(5);
    ASSERT_GE(received.size(), 2);
    EXPECT_EQ(received.mid(received.size() - 2),
              (QStringList{QStringLiteral("DialogNetwork/headlineClicked/") + base + "/a/1",
                           QStringLiteral("DialogNetwork/headlineClicked/")}));

    // The next show asks for the feed again; cached pictures show without a download, the failed one
    // is tried again.
    server.answer("/en/feed/", FakeCloudServer::statusReply(200, "application/rss+xml", feed));
    dialog.hide();
    dialog.show();
    // The new request for the failed picture is awaited first. The set of downloads is still empty
    // until the feed has arrived, so waiting on that alone could end too early.
    ASSERT_TRUE(QTest::qWaitFor([this] { return requestsTo("/img/3.png") == 2; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return dialog.headlineDownloads.isEmpty(); }, 10000));
    EXPECT_EQ(requestsTo("/en/feed/"), 2);
    EXPECT_EQ(requestsTo("/img/1.png"), 1);
    EXPECT_EQ(requestsTo("/img/2.png"), 1);
    // The opener captures a local list and has to be taken out before the test returns.
    setExternalUrlOpener(previous);
    currentVisitorId().clear();
}
