/*
 * Runs a LoginManager against a fake cloud server in the same process and follows a login from the
 * check of a stored key through sign-in, browser sign-in and sign-up to logout, with the dialogs
 * that lead there. Tests set the server's answers, put a callback in place of the form's modal run
 * so that it types and clicks in the real form, then wait on the manager's signals. Results are
 * compared where a login leaves its traces: the manager's state, the process-wide key and user,
 * and the ini file. Hooks for message boxes and external links are process-wide too, so a test
 * that replaces one through its setter puts the previous one back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/service_endpoints.h"
#include "engine/base/msec_timer.h"
#include "engine/document/manga_document.h"
#include "engine/format/kzp_container.h"
#include "engine/format/save_load_options.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/manga_snap.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/support/log_capture.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/common/clickable_label.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/signin/dialog_login_form.h"
#include "ui/signin/dialog_recommend_save_to_cloud.h"
#include "ui/signin/dialog_require_sign_up.h"
#include "ui/versionupload/version_upload_manager.h"
#include "ui/versionupload/version_upload_pending.h"

// Members are destroyed in reverse order, and the order below counts on it: the manager goes
// before the server its calls are sent to, and the temporary folder with the ini file outlives
// both. Keep a new member that talks to the server below the server.
class LoginManagerTest : public ::testing::Test {
protected:
    // A failed assertion in here ends SetUp() as a fatal failure, and the test body is then
    // skipped, so a body can count on a valid folder and a manager that points at the fake server.
    void SetUp() override
    {
        cloudTestApplication();
        // The key and the user live outside the fixture, so what an earlier test left there has to
        // go before this test looks at the login state.
        resetNetworkIni();
        Kesv::authUser() = Kesv::AuthUser();
        ASSERT_TRUE(folder.isValid());
        iniPath = folder.filePath(QStringLiteral("Network.ini"));
        pointServiceAt(server, iniPath);
        // The same file serves both sides: the manager saves the key to it and storedKey() reads
        // it back. With another path here the tests would look at a file the manager does not
        // write.
        manager.networkIniPath = iniPath;
        // Gives the manager the cloud dialogs' form. The cast in answerForm() relies on this,
        // since it takes the form it is handed for a DialogLoginForm2.
        installLoginForm(manager);
        // The form's links as if fetched already; the test of the fetch starts without them.
        manager.screenInfos.importFromJson(QJsonObject());
    }
    void TearDown() override
    {
        // Runs even when an assertion ended the body early, so a failed test does not hand its key
        // or its user on to the next one.
        resetNetworkIni();
        Kesv::authUser() = Kesv::AuthUser();
    }

    // Checks the stored key and waits for the end of the check.
    void check(bool skipMessage)
    {
        // Made before the call, since a spy records what is emitted during its own life. The check
        // has to end later, from the event loop: wait() looks for a new emission and would time
        // out after 5 seconds on a signal that came inside profile(). So a key must be set
        // beforehand; without one profile() emits no profileFinished.
        QSignalSpy finished(&manager, &LoginManager::profileFinished);
        manager.profile(skipMessage);
        ASSERT_TRUE(finished.wait(5000));
    }
    // Answers the sign-in form login() shows, which is the cloud dialogs' form.
    void answerForm(std::function<int(DialogLoginForm2& form)> answer)
    {
        // Replaces the modal run of the form: the callback gets the open form, acts as the user
        // would, and its return value counts as the dialog's result. The callback is copied into
        // the runner, but what it captures by reference must live until the form has run. A later
        // call replaces the earlier answer.
        manager.formRunner = [answer](KesvLoginForm& form) { return answer(static_cast<DialogLoginForm2&>(form)); };
    }
    QString storedKey() const
    {
        // Reads the ini file instead of currentApiKey(), so a test can tell a key that was saved
        // from one that is held in memory. A missing entry gives an empty string, which the tests
        // read as no key.
        return QSettings(iniPath, QSettings::IniFormat).value(QStringLiteral("network/api_token")).toString();
    }

    // Made before the server: its socket is served by the application's event loop, which the first
    // test of the run would otherwise not have yet.
    QApplication& application = cloudTestApplication();
    QTemporaryDir folder;
    QString iniPath;
    FakeCloudServer server;
    LoginManager manager;
    // Collects the log during a test, so that a test can check that a key was not written to it.
    LogCapture log;
};

namespace {

// The body goes out exactly as given, so a test can also send something that is no envelope, such
// as plain text or HTML. The HTTP status is separate from the code inside the envelope: a refusal
// by the service can come with status 200.
FakeCloudServer::TReply profileReply(const QByteArray& body, int status = 200)
{
    FakeCloudServer::TReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

} // namespace

TEST_F(LoginManagerTest, WithoutAKeyTheUserIsLoggedOutAtOnceAndNothingIsAsked)
{
    // Two spies tell the two endings apart: without a key the state changes inside the call and
    // loginStateChanged fires once, while profileFinished stays silent because no check took
    // place.
    QSignalSpy finished(&manager, &LoginManager::profileFinished);
    QSignalSpy state(&manager, &LoginManager::loginStateChanged);
    EXPECT_EQ(manager.loginState, LoginManager::Offline);
    EXPECT_FALSE(manager.profileChecked);
    manager.profile(true);
    EXPECT_EQ(manager.loginState, LoginManager::LoggedOut);
    EXPECT_TRUE(manager.profileChecked);
    EXPECT_EQ(finished.count(), 0);
    ASSERT_EQ(state.count(), 1);
    EXPECT_EQ(state[0][0].value<LoginManager::LoginState>(), LoginManager::LoggedOut);
    // The number of replies under way is what proves that nothing was asked. A request reaches the
    // server when the event loop runs, which has not happened yet, so the empty request list alone
    // would say little.
    EXPECT_EQ(cloudRepliesAlive(manager), 0);
    EXPECT_TRUE(server.requests.isEmpty());

    // With a key the same call is under way at once.
    server.answer("/auth-api/v1/profile/",
                  profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":42,"name":"Kim"})")));
    currentApiKey() = QStringLiteral("stored-key");
    manager.profile(true);
    // Counted straight after the call: the reply object exists already, while the server sees the
    // request during the wait below.
    EXPECT_EQ(cloudRepliesAlive(manager), 1);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(LoginManagerTest, AStoredKeyIsCheckedAndTheProfileFillsTheAccount)
{
    currentApiKey() = QStringLiteral("stored-key");
    server.answer(
        "/auth-api/v1/profile/",
        profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":42,"name":"Kim","emailStatus":"active"})")));
    check(true);
    ASSERT_EQ(server.requests.size(), 1);
    // The key travels in a request header, not in the body.
    EXPECT_EQ(server.requests[0].headers.value("x-kestrova-api-key"), "stored-key");
    EXPECT_EQ(manager.loginState, LoginManager::LoggedIn);
    EXPECT_TRUE(manager.profileChecked);
    EXPECT_EQ(Kesv::authUser().id(), 42);
    EXPECT_EQ(Kesv::authUser().name(), QStringLiteral("Kim"));
    // The service sends the status as a word; the account keeps it as a number, here "active" as
    // 1.
    EXPECT_EQ(Kesv::authUser().emailStatus(), 1);
    // The test put the key in memory alone, so finding it in the file shows that the successful
    // check saved it.
    EXPECT_EQ(storedKey(), QStringLiteral("stored-key"));
    // The file that holds the key is the user's alone.
    EXPECT_EQ(QFile::permissions(iniPath)
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST_F(LoginManagerTest, AFailedCheckKeepsTheKeyAndARefusedOneDropsIt)
{
    // The cases divide by what the answer says about the key. A status of 500 or a body that is no
    // JSON says nothing about it, so the state is Offline and the key stays for a later try.
    // Readable JSON without a success code counts as a refusal, even when the code is absent
    // altogether, and the key is dropped from memory and file.
    const struct {
        const char* name;
        FakeCloudServer::TReply reply;
        LoginManager::LoginState state;
        bool keyKept;
    } cases[] = {
        {"server error", profileReply("oops", 500), LoginManager::Offline, true},
        {"not json", profileReply("<html>"), LoginManager::Offline, true},
        {"no code", profileReply(R"({"body":{"id":3}})"), LoginManager::Rejected, false},
        {"refused", profileReply(FakeCloudServer::envelope("E010001", "Invalid key", "{}")), LoginManager::Rejected,
         false},
    };
    for (const auto& entry : cases) {
        // Set in memory and saved to the file in each round, because a refused case before this
        // one has emptied both.
        currentApiKey() = QStringLiteral("old-key");
        ASSERT_TRUE(saveNetworkIni(iniPath));
        server.answer("/auth-api/v1/profile/", entry.reply);
        // Takes the message boxes for this round, so that none opens and waits for a click, and
        // keeps them for the count below.
        CloudBoxRecorder recorder;
        check(true);
        EXPECT_EQ(manager.loginState, entry.state) << entry.name;
        // Empty is the opposite of kept: the "refused" row has keyKept false, so the key is
        // expected to be empty here and in the file.
        EXPECT_EQ(currentApiKey().isEmpty(), !entry.keyKept) << entry.name;
        EXPECT_EQ(storedKey().isEmpty(), !entry.keyKept) << entry.name;
        // The start-up check is silent.
        EXPECT_TRUE(recorder.boxes.empty()) << entry.name;
    }
    // A check the user asked for shows why it failed.
    currentApiKey() = QStringLiteral("old-key");
    server.answer("/auth-api/v1/profile/", profileReply("oops", 500));
    CloudBoxRecorder recorder;
    // The same 500 answer as in the first case, but with skipMessage false, so one box is expected
    // where the loop expected none.
    check(false);
    EXPECT_EQ(recorder.boxes.size(), 1u);
}

TEST_F(LoginManagerTest, LogoutEndsTheLoginEvenWhenTheServiceFails)
{
    // The user asked to leave, so the local side of the logout must come out the same for both
    // statuses. The difference lies in the message box checked at the end of the round.
    for (int status : {200, 500}) {
        currentApiKey() = QStringLiteral("key");
        // An id makes the account count as logged in. Without it the isLoggedIn() check after the
        // logout would hold from the start.
        Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 9}});
        server.answer("/auth-api/v1/logout/", profileReply(FakeCloudServer::envelope("S0", "", "{}"), status));
        CloudBoxRecorder recorder;
        QSignalSpy finished(&manager, &LoginManager::logoutFinished);
        manager.logout();
        ASSERT_TRUE(finished.wait(5000));
        EXPECT_EQ(manager.loginState, LoginManager::LoggedOut) << status;
        EXPECT_TRUE(currentApiKey().isEmpty()) << status;
        EXPECT_FALSE(Kesv::authUser().isLoggedIn()) << status;
        EXPECT_TRUE(storedKey().isEmpty()) << status;
        // A failed request is reported, although the logout is carried through: no box for 200,
        // one box for 500.
        EXPECT_EQ(recorder.boxes.size(), status == 200 ? 0u : 1u);
    }
}

// The forms' links are fetched before the first form only, again before the next form after a failed
// fetch, and only web pages are handed to the form.
TEST_F(LoginManagerTest, TheScreenLinksAreFetchedBeforeTheFirstFormAndAgainAfterAFailure)
{
    // Undoes what SetUp() did: with fresh screen infos the links count as not fetched, and the
    // next form has to ask for them.
    manager.screenInfos = Kesv::AppScreenInfos();
    const QByteArray path = "/pub-api/v1/app_screen_infos/auth/";
    // Counts afresh at each call, by path, so that other requests the server gets do not change
    // the result.
    const auto fetches = [&] {
        return std::count_if(server.requests.begin(), server.requests.end(),
                             [&](const FakeCloudServer::TRequest& request) { return request.path == path; });
    };
    struct TLinks {
        QString forgetPassword;
        QString whatIsAccount;
    };
    // Holds the links as they stood when each form ran, copied because the form itself is gone
    // once login() or signUp() returns.
    std::vector<TLinks> seen;
    answerForm([&](DialogLoginForm2& form) {
        seen.push_back({form.forgetPasswordUrl, form.whatIsAccountUrl});
        return int(QDialog::Rejected);
    });
    CloudBoxRecorder recorder;
    server.answer(path, profileReply("down", 500));
    // The first fetch is answered with 500. The form still has to appear, just without links,
    // since a failure to get them is no reason to keep the user from signing in. login() returns
    // after the form has run, so the count can be read without a wait.
    manager.login();
    ASSERT_EQ(fetches(), 1);
    server.answer(
        path,
        profileReply(FakeCloudServer::envelope("S000000", "",
                                               R"({"forgetPasswordUrl":"https://kestrova.invalid/forgot",)"
                                               R"("whatIsAccountUrl":"file:///etc/passwd","whatIsRestrictionUrl":"",)"
                                               R"("doesNotReceiveEmailUrl":""})")));
    // The second form is opened by signUp() to show that both ways in share one set of links: the
    // fetch that failed under login() is repeated here.
    manager.signUp();
    EXPECT_EQ(fetches(), 2);
    // The links have arrived by now, so the third form gets the kept ones and the count stays at
    // 2.
    manager.login();
    EXPECT_EQ(fetches(), 2);
    // Fatal on purpose: the lines below index the vector and would read past its end if a form had
    // not been shown.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].forgetPassword.isEmpty());
    EXPECT_EQ(seen[1].forgetPassword, QStringLiteral("https://kestrova.invalid/forgot"));
    // The same answer held a file address for this link. It reaches the form as an empty string,
    // while the web address next to it gets through.
    EXPECT_TRUE(seen[1].whatIsAccount.isEmpty());
    EXPECT_EQ(seen[2].forgetPassword, QStringLiteral("https://kestrova.invalid/forgot"));
}

// The key check a sign-in ends with is still under way when the user logs out: its late answer
// neither signs the user in again nor brings the key back.
TEST_F(LoginManagerTest, ASignInAnswerArrivingAfterTheLogoutLeavesTheUserLoggedOut)
{
    currentApiKey() = QStringLiteral("new-key");
    FakeCloudServer::TReply held =
        profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":42,"name":"Kim","emailStatus":"active"})"));
    // The server takes the request but keeps its answer back until release() is called, which puts
    // the late arrival under the test's control instead of leaving it to timing.
    held.hold = true;
    server.answer("/auth-api/v1/profile/", held);
    server.answer("/auth-api/v1/logout/", profileReply(FakeCloudServer::envelope("S000000", "", "{}")));
    QSignalSpy checked(&manager, &LoginManager::profileFinished);
    QSignalSpy loggedOut(&manager, &LoginManager::logoutFinished);
    manager.profile(false);
    // The request must be in the server's hands before the logout starts. Otherwise the test could
    // pass without an answer that comes late.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount("/auth-api/v1/profile/") == 1; }, 5000));
    manager.logout();
    ASSERT_TRUE(loggedOut.wait(5000));
    // Released after logoutFinished, so the answer, a valid one with user 42, comes when the login
    // has already ended.
    server.release("/auth-api/v1/profile/");
    // With no call of the manager under way, the released answer has nobody to reach.
    ASSERT_TRUE(QTest::qWaitFor([this] { return cloudRepliesAlive(manager) == 0; }, 5000));
    // The dropped check ended with the logout, once, finding no user: whoever waited for it hears of it.
    EXPECT_EQ(checked.count(), 1);
    EXPECT_TRUE(manager.profileChecked);
    EXPECT_EQ(manager.loginState, LoginManager::LoggedOut);
    EXPECT_TRUE(currentApiKey().isEmpty());
    EXPECT_FALSE(Kesv::authUser().isLoggedIn());
    // Catches an account filled from the late answer, whatever isLoggedIn() makes of it.
    EXPECT_NE(Kesv::authUser().id(), 42);
    EXPECT_TRUE(storedKey().isEmpty());
    // Neither the dropped check nor the logout may write the key to the log.
    log.expectNoSecret(QStringLiteral("new-key"));
}

// Queued uploads belong to the user: a logout asks, No changes nothing, Yes deletes them before the
// logout goes on.
TEST_F(LoginManagerTest, LogoutWithQueuedUploadsAsksAndYesDeletesThem)
{
    QTemporaryDir pending;
    // The folder for pending uploads is a process-wide setting. The exchange puts the test's own
    // folder in and keeps the old value for the end of the test; the value ends with a slash.
    const QString previousFolder = std::exchange(networkTempDir(), pending.path() + QLatin1Char('/'));
    DialogVersionCreateBackgroundManager uploader;
    // The manager reaches the upload queue through these two callbacks. They hold a reference to a
    // local uploader, so they may be called while this body runs and not after it.
    manager.queuedUploadCount = [&uploader] { return uploader.uploadCount(); };
    manager.dropQueuedUploads = [&uploader] { uploader.cancelAll(true); };
    // A small document of 8 by 8 pixels with one layer, enough for saveKzpFile() to write a real
    // file for the queue.
    tolv::CMangaSnap snap;
    tolv::TMangaSettings settings;
    tolv::CMangaDocument document(&snap, &settings);
    ASSERT_TRUE(document.setCanvasSize(8, 8));
    int32_t index = -1;
    ASSERT_NE(document.addLayer32(index, false, false), nullptr);
    // Two uploads, so that the test can tell a question per logout from a question per file.
    for (qint64 id : {11, 12}) {
        const QUuid localUuid = QUuid::createUuid();
        const QString path = pendingFilePathFor(localUuid);
        ASSERT_TRUE(tolv::saveKzpFile(document, path.toStdU16String(), tolv::TSaveOption()));
        // A small JSON file goes with each pending file and names the artwork and the local id.
        // The logout has to remove it together with the file.
        QFile sidecar(sidecarPathFor(path));
        ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly));
        sidecar.write(QJsonDocument(QJsonObject{{QStringLiteral("artworkId"), double(id)},
                                                {QStringLiteral("localUuid"), localUuid.toString()}})
                          .toJson());
        // Closing writes the buffered text to disk, so the file is complete before the upload is
        // started.
        sidecar.close();
        const Kesv::Illustration image(id);
        // The result must say queued. The questions below depend on uploads that are still
        // waiting.
        ASSERT_EQ(uploader.startUpload(&image, path, -1, 0, nullptr, false),
                  DialogVersionCreateBackgroundManager::uploadQueued);
    }
    server.answer("/auth-api/v1/logout/", profileReply(FakeCloudServer::envelope("S0", "", "{}")));
    // The box runner below captures this variable by reference, so changing it later changes the
    // reply: the first logout gets No, the second Yes.
    QMessageBox::StandardButton answer = QMessageBox::No;
    std::vector<QString> asked;
    const TCloudBoxRunner previous = setCloudBoxRunner([&](QMessageBox& box) {
        // Text and informative text are joined with a bar, so that one comparison covers both
        // parts of the box.
        asked.push_back(box.text() + QLatin1Char('|') + box.informativeText());
        return int(answer);
    });
    manager.logout();
    // After No both uploads are still there, and the logout has not gone on to the service.
    EXPECT_EQ(uploader.uploadCount(), 2);
    EXPECT_TRUE(server.requests.isEmpty());
    answer = QMessageBox::Yes;
    // Made after the refused logout, so the wait belongs to the second one.
    QSignalSpy finished(&manager, &LoginManager::logoutFinished);
    manager.logout();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(uploader.uploadCount(), 0);
    // The queue being empty is not enough: both pending files and the JSON files beside them must
    // be gone from the folder too.
    EXPECT_TRUE(QDir(pending.path()).entryList(QDir::Files).isEmpty());
    // Two logouts gave two questions, although two files were waiting each time: the question is
    // asked per logout, not per file.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0],
              QStringLiteral("There is a file awaiting upload|Logging out before a file is finished "
                             "uploading will cause it to be deleted \n Do you really want to log out？"));
    // Both settings outlive the test. The runner also refers to locals of this body, so it must
    // not stay installed.
    setCloudBoxRunner(previous);
    networkTempDir() = previousFolder;
}

TEST_F(LoginManagerTest, ALogoutForgetsTheTeamsTheListsOffer)
{
    // A team selector: its loader fills it from the teams it shares with every selector.
    QComboBox combo;
    TeamComboLoader loader(&combo);
    server.answer("/drive-api/v1/teams/",
                  profileReply(FakeCloudServer::envelope("S000000", "", R"({"items":[{"id":7,"name":"Studio"}]})")));
    server.answer("/auth-api/v1/logout/", profileReply(FakeCloudServer::envelope("S000000", "", "{}")));
    // Counts the team requests among those the server has received; the logout's request is in the
    // same list.
    const auto teamFetches = [this] {
        return std::count_if(
            server.requests.cbegin(), server.requests.cend(),
            [](const FakeCloudServer::TRequest& request) { return request.path == "/drive-api/v1/teams/"; });
    };
    // The shared list outlives a test. Clearing it makes sure that the first fill below has to ask
    // the server.
    TeamComboLoader::clearSharedTeamList();
    Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 9}});
    QSignalSpy filled(&loader, &TeamComboLoader::teamComboBoxRefreshed);
    loader.loadTeamToComboBox(false, false);
    ASSERT_TRUE(filled.wait(5000));
    // Kept: the next fill asks nothing.
    loader.loadTeamToComboBox(false, false);
    // The second signal is there without a wait, so it was emitted inside the call. That is the
    // sign of a list served from memory; the first fill had to wait for the server.
    EXPECT_EQ(filled.size(), 2);
    EXPECT_EQ(teamFetches(), 1);

    currentApiKey() = QStringLiteral("key");
    Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 9}});
    QSignalSpy finished(&manager, &LoginManager::logoutFinished);
    // The manager has no link to this loader. The logout reaches it through the team list that the
    // selectors share.
    manager.logout();
    ASSERT_TRUE(finished.wait(5000));
    // The next user asks again.
    Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 10}});
    loader.loadTeamToComboBox(false, false);
    // This fill has to wait again, unlike the second one, because the logout emptied the shared
    // list. A user with id 10 must not be offered the teams fetched for user 9.
    ASSERT_TRUE(filled.wait(5000));
    EXPECT_EQ(teamFetches(), 2);
    // Leaves no teams behind for a later test.
    TeamComboLoader::clearSharedTeamList();
}

TEST_F(LoginManagerTest, SigningInWithAnEmailStoresTheKeyAndForgetsThePassword)
{
    server.answer(
        "/auth-api/v1/login/",
        profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":5,"name":"Ann","apiKey":"new-key"})")));
    // A sign-in is followed by a check of the new key, so this address needs an answer as well.
    // LoggedIn is expected once that check has ended.
    server.answer("/auth-api/v1/profile/",
                  profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":5,"name":"Ann"})")));
    CloudBoxRecorder recorder;
    QSignalSpy loggedIn(&manager, &LoginManager::loginFinished);
    QSignalSpy checked(&manager, &LoginManager::profileFinished);
    QString leftInForm;
    // The callback runs inside manager.login(), while the form is open. That is why the manager's
    // pointer can be compared with the form here, and why it must be null after login() returns.
    answerForm([&](DialogLoginForm2& form) {
        EXPECT_EQ(manager.loginForm, &form);
        EXPECT_FALSE(form.buttonLogin->isEnabled());
        // The blanks tell two rules apart: those around the address are cut before it is sent,
        // while the one inside the password has to arrive.
        form.lineEditEmail->setText(QStringLiteral("  ann@x.invalid "));
        form.lineEditPassword->setText(QStringLiteral("pass word"));
        EXPECT_TRUE(form.buttonLogin->isEnabled());
        // A second login while the form is open does nothing.
        manager.login();
        // The click returns after the service has answered, so the next lines can read the emptied
        // password field and the final result without a wait.
        form.buttonLogin->click();
        leftInForm = form.lineEditPassword->text();
        return form.result();
    });
    manager.login();
    EXPECT_EQ(manager.loginForm, nullptr);
    ASSERT_EQ(loggedIn.count(), 1);
    ASSERT_GE(server.requests.size(), 1);
    // The first request is the login itself: SetUp() marked the form's links as fetched, so no
    // request for them comes before it. The fields sit in an inner "body" object.
    const QJsonObject sent =
        QJsonDocument::fromJson(server.requests[0].body).object().value(QStringLiteral("body")).toObject();
    EXPECT_EQ(sent.value(QStringLiteral("identity")).toString(), QStringLiteral("ann@x.invalid"));
    EXPECT_EQ(sent.value(QStringLiteral("credential")).toString(), QStringLiteral("pass word"));
    EXPECT_EQ(sent.value(QStringLiteral("appKey")).toString(), appKey());
    EXPECT_EQ(currentApiKey(), QStringLiteral("new-key"));
    // Neither the form nor the account keeps the password.
    EXPECT_TRUE(leftInForm.isEmpty());
    EXPECT_TRUE(Kesv::authUser().credential().isEmpty());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Logged in"));
    // The check of the key may have ended while login() was still running. wait() looks for a new
    // signal and would then time out, so the count is looked at first.
    ASSERT_TRUE(checked.count() > 0 || checked.wait(5000));
    EXPECT_EQ(manager.loginState, LoginManager::LoggedIn);
    EXPECT_EQ(storedKey(), QStringLiteral("new-key"));
}

// The form ends in the mode the user left it in: a form login() opened and the user signed up in ends
// as a sign-up, with the notice to confirm the address; one signUp() opened and the user signed in with
// ends as a sign-in.
TEST_F(LoginManagerTest, TheModeTheFormEndsInDecidesBetweenSignInAndSignUp)
{
    // Sign-in and sign-up hand out different keys, so the key held at the end tells which of the
    // two requests was made.
    server.answer("/auth-api/v1/login/",
                  profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":5,"apiKey":"login-key"})")));
    server.answer("/auth-api/v1/signup/",
                  profileReply(FakeCloudServer::envelope("S000000", "", R"({"apiKey":"new-key"})")));
    server.answer("/auth-api/v1/profile/", profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":5})")));
    struct TCase {
        const char* what;
        bool openAsSignUp;
        bool endsSignedUp;
        const char* key;
    };
    // Traced for the first row: login() opens the form in mode 0, the user crosses over and signs
    // up, so signUpFinished fires once, loginFinished not at all, the notice gets the address, no
    // box appears and the key is "new-key". The second row runs the other way and ends with one
    // box and "login-key".
    const TCase cases[] = {
        {"login() crossed to sign-up", false, true, "new-key"},
        {"signUp() crossed to login", true, false, "login-key"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round starts signed out, so that its key and user cannot come from the round
        // before.
        Kesv::authUser() = Kesv::AuthUser();
        currentApiKey().clear();
        CloudBoxRecorder recorder;
        QStringList notices;
        // Takes the place of the notice dialog and records the address. It refers to this round's
        // list, so the next round has to set its own.
        manager.signUpNoticeRunner = [&notices](const QString& email) { notices << email; };
        QSignalSpy signedUp(&manager, &LoginManager::signUpFinished);
        QSignalSpy loggedIn(&manager, &LoginManager::loginFinished);
        QSignalSpy checked(&manager, &LoginManager::profileFinished);
        answerForm([&c](DialogLoginForm2& form) {
            EXPECT_EQ(form.mode(), c.openAsSignUp ? 1 : 0);
            if (c.openAsSignUp) {
                form.buttonLoginMode->click();
                form.lineEditEmail->setText(QStringLiteral("ann@x.invalid"));
                form.lineEditPassword->setText(QStringLiteral("secret"));
                form.buttonLogin->click();
            } else {
                form.buttonSignUpMode->click();
                form.lineEditSignUpUsername->setText(QStringLiteral("ann"));
                form.lineEditSignUpEmail->setText(QStringLiteral("ann@x.invalid"));
                form.lineEditSignUpEmail2->setText(QStringLiteral("ann@x.invalid"));
                form.lineEditSignUpPassword->setText(QStringLiteral("secret1"));
                // The sign-up button needs the terms and the fields above to be in order. Qt
                // ignores click() on a disabled button, so a field left out would show up as a
                // missing request and not as an error.
                form.checkAgreeTerms->setChecked(true);
                form.buttonSignUp->click();
            }
            return form.result();
        });
        c.openAsSignUp ? manager.signUp() : manager.login();
        EXPECT_EQ(signedUp.count(), c.endsSignedUp ? 1 : 0);
        EXPECT_EQ(loggedIn.count(), c.endsSignedUp ? 0 : 1);
        EXPECT_EQ(notices, c.endsSignedUp ? QStringList{QStringLiteral("ann@x.invalid")} : QStringList{});
        EXPECT_EQ(recorder.boxes.size(), c.endsSignedUp ? 0u : 1u);
        EXPECT_EQ(currentApiKey(), QString::fromLatin1(c.key));
        EXPECT_TRUE(Kesv::authUser().credential().isEmpty());
        // Besides giving the state time to settle, this keeps the check of one round from ending
        // in the middle of the next.
        ASSERT_TRUE(checked.count() > 0 || checked.wait(5000));
        EXPECT_EQ(manager.loginState, LoginManager::LoggedIn);
    }
}

TEST_F(LoginManagerTest, ARefusedSignInKeepsTheFormOpenAndChangesNothing)
{
    // The refusal comes with HTTP status 200; the code in the envelope is what marks it as one.
    server.answer("/auth-api/v1/login/", profileReply(FakeCloudServer::envelope("E020001", "Wrong password", "{}")));
    CloudBoxRecorder recorder;
    QSignalSpy loggedIn(&manager, &LoginManager::loginFinished);
    answerForm([&](DialogLoginForm2& form) {
        form.lineEditEmail->setText(QStringLiteral("ann@x.invalid"));
        form.lineEditPassword->setText(QStringLiteral("wrong"));
        form.buttonLogin->click();
        EXPECT_FALSE(form.isVisible() && form.result() == QDialog::Accepted);
        // The result is still Rejected after the refusal, so login() ends without loginFinished
        // and without a key.
        return form.result();
    });
    manager.login();
    EXPECT_EQ(loggedIn.count(), 0);
    EXPECT_TRUE(currentApiKey().isEmpty());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    // The box carries the service's code as its title.
    EXPECT_EQ(recorder.boxes[0].title, QStringLiteral("E020001"));
    EXPECT_TRUE(Kesv::authUser().credential().isEmpty());
}

TEST_F(LoginManagerTest, TheSignInPromptIsAcceptedOnceTheUserIsSignedIn)
{
    server.answer("/auth-api/v1/login/",
                  profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":8,"name":"Bo","apiKey":"k8"})")));
    server.answer("/auth-api/v1/profile/", profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":8})")));
    CloudBoxRecorder recorder;
    DialogRequireSignUp prompt(&manager);
    EXPECT_EQ(prompt.labelMsg1->text(), QStringLiteral("Login Required"));
    EXPECT_EQ(prompt.labelMsg2->text(), QStringLiteral("Please login to Kestrova Cloud Service."));
    // A form closed without signing in leaves the prompt open.
    answerForm([](DialogLoginForm2&) { return int(QDialog::Rejected); });
    prompt.buttonLogin->click();
    // A dialog that nobody has accepted has the result 0, which is Rejected, so this also shows
    // that the prompt has not been closed with success.
    EXPECT_EQ(prompt.result(), int(QDialog::Rejected));
    EXPECT_FALSE(Kesv::authUser().isLoggedIn());
    answerForm([](DialogLoginForm2& form) {
        form.lineEditEmail->setText(QStringLiteral("bo@x.invalid"));
        form.lineEditPassword->setText(QStringLiteral("pw"));
        form.buttonLogin->click();
        return form.result();
    });
    prompt.buttonLogin->click();
    // The click on the prompt runs the form to its end, so the prompt has its result when click()
    // returns.
    EXPECT_EQ(prompt.result(), int(QDialog::Accepted));
    EXPECT_EQ(Kesv::authUser().id(), 8);
    // The guide page opens only as a web page of the service.
    QStringList opened;
    // Stands in for the browser: it records the address and reports success, so no page opens
    // during the test.
    const TExternalUrlOpener previous = setExternalUrlOpener([&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    // The guide's address is built from the service address in Network.ini, so the file is read
    // before the click.
    loadNetworkIni(iniPath);
    prompt.buttonWhatCanIDo->click();
    setExternalUrlOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("/guide/?ref=kestrovapaintpro")));
    // It is a page of the service's own site, the one Network.ini names.
    EXPECT_TRUE(opened[0].startsWith(server.baseUrl() + QLatin1Char('/'))) << opened[0].toStdString();
}

TEST_F(LoginManagerTest, ABrowserSignInEndsWithTheExchangeOfItsToken)
{
    // A browser sign-in takes two requests: one that names the provider and gets the page to open,
    // and, once the browser has come back with a token, one that exchanges the token for a key.
    server.answer(
        "/auth-api/v1/social_open_web/",
        profileReply(FakeCloudServer::envelope("S000000", "", R"({"url":"https://signin.kestrova.invalid/g"})")));
    server.answer("/auth-api/v1/exchange/",
                  profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":21,"name":"Cy","apiKey":"k21"})")));
    CloudBoxRecorder recorder;
    QStringList opened;
    const TExternalUrlOpener previous = setExternalUrlOpener([&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    QSignalSpy checked(&manager, &LoginManager::profileFinished);
    QString requestKey;
    qsizetype exchangesSent = 0;
    answerForm([&](DialogLoginForm2& form) {
        // The form makes this key. Both requests have to carry it, which ties the token that comes
        // back to the sign-in this form started.
        requestKey = form.requestKey();
        form.buttonTwitter->click();
        EXPECT_TRUE(form.socialLoginUsed);
        // Opening the browser does not end the form. It stays open for the return, so its result
        // is unchanged.
        EXPECT_EQ(form.result(), int(QDialog::Rejected));
        // Returns that do not fit change nothing.
        manager.authCallback(QUrl(QStringLiteral("kestrovapaint-pro-auth-callback-windows://cb?token=")));
        // One return has the right scheme but an empty token, the other has a token but another
        // scheme. Both are ignored.
        manager.authCallback(QUrl(QStringLiteral("kestrovapaint://cb?token=T")));
        EXPECT_EQ(form.result(), int(QDialog::Rejected));
        // The difference of two counts is taken because the form may have other calls under way.
        // It must grow by one inside authCallback().
        const qsizetype before = cloudRepliesAlive(manager);
        manager.authCallback(QUrl(QStringLiteral("kestrovapaint-pro-auth-callback-windows://cb?token=T%201")));
        exchangesSent = cloudRepliesAlive(manager) - before;
        // The callback returns while the exchange is still under way. The sign-in has to be
        // completed from its answer, which is waited for further down.
        return form.result();
    });
    manager.login();
    setExternalUrlOpener(previous);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://signin.kestrova.invalid/g")});
    // While the form was open the fitting return sent its exchange, as the count below shows it.
    EXPECT_EQ(exchangesSent, 1);
    ASSERT_TRUE(checked.count() > 0 || checked.wait(5000));
    EXPECT_EQ(manager.loginState, LoginManager::LoggedIn);
    EXPECT_EQ(currentApiKey(), QStringLiteral("k21"));
    EXPECT_EQ(Kesv::authUser().id(), 21);
    EXPECT_EQ(storedKey(), QStringLiteral("k21"));
    QList<QJsonObject> bodies;
    for (const FakeCloudServer::TRequest& request : server.requests)
        bodies << QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
    ASSERT_GE(bodies.size(), 2);
    EXPECT_EQ(bodies[0].value(QStringLiteral("provider")).toString(), QStringLiteral("twitter"));
    // The service is told which scheme to come back with. It is the same one that authCallback()
    // accepted above.
    EXPECT_EQ(bodies[0].value(QStringLiteral("deliverScheme")).toString(),
              QStringLiteral("kestrovapaint-pro-auth-callback-windows"));
    EXPECT_EQ(bodies[0].value(QStringLiteral("requestKey")).toString(), requestKey);
    EXPECT_EQ(bodies[1].value(QStringLiteral("requestKey")).toString(), requestKey);
    // The token is decoded from the address before it is sent: "T%201" becomes "T 1".
    EXPECT_EQ(bodies[1].value(QStringLiteral("token")).toString(), QStringLiteral("T 1"));
    EXPECT_TRUE(Kesv::authUser().credential().isEmpty());
    // After the form has closed a return does nothing.
    const int before = int(server.requests.size());
    // The return below fits in scheme and token, so the closed form is the one reason to ignore
    // it. Two counts are compared because a request just started would show among the replies
    // before it reaches the server.
    const qsizetype alive = cloudRepliesAlive(manager);
    manager.authCallback(QUrl(QStringLiteral("kestrovapaint-pro-auth-callback-windows://cb?token=T2")));
    EXPECT_EQ(cloudRepliesAlive(manager), alive);
    EXPECT_EQ(int(server.requests.size()), before);
}

// Which action button the typing enables: the login by a trimmed address and an untrimmed password, the
// sign-up by ticked terms, two addresses equal once trimmed (letter case counts), a user name and an
// untrimmed password.
TEST_F(LoginManagerTest, TheFormEnablesItsButtonsByWhatIsTyped)
{
    DialogLoginForm2 form(0);
    EXPECT_FALSE(form.buttonLogin->isEnabled());
    EXPECT_FALSE(form.buttonSignUp->isEnabled());
    // Each row sets both fields, so no row depends on the one before. Two blanks as an address are
    // nothing once trimmed, so the button stays off; three blanks as a password count as typed and
    // turn it on.
    const struct {
        const char* email;
        const char* password;
        bool enabled;
    } logins[] = {
        {"a@x.invalid", "pw", true}, {"  ", "pw", false}, {"a@x.invalid", "   ", true}, {"a@x.invalid", "", false}};
    for (const auto& c : logins) {
        form.lineEditEmail->setText(QString::fromLatin1(c.email));
        form.lineEditPassword->setText(QString::fromLatin1(c.password));
        EXPECT_EQ(form.buttonLogin->isEnabled(), c.enabled) << c.email << "/" << c.password;
    }
    // The row with "  " and " " is the subtle one: the addresses are equal once trimmed, but both
    // are empty, so equality alone must not enable the button. In the second row the addresses
    // differ in the case of one letter, which is enough to turn it off.
    const struct {
        const char* name;
        const char* email;
        const char* email2;
        const char* password;
        bool terms;
        bool enabled;
    } signUps[] = {
        {"ann", "a@x.invalid", " a@x.invalid  ", "secret", true, true},
        {"ann", "a@x.invalid", "A@x.invalid", "secret", true, false},
        {"ann", "a@x.invalid", "a@x.invalid", "secret", false, false},
        {"", "a@x.invalid", "a@x.invalid", "secret", true, false},
        {"ann", "a@x.invalid", "a@x.invalid", "", true, false},
        {"ann", "a@x.invalid", "a@x.invalid", "  ", true, true},
        {"ann", "  ", " ", "secret", true, false},
        {"ann", "a@x.invalid", "b@x.invalid", "secret", true, false},
    };
    for (const auto& c : signUps) {
        form.lineEditSignUpUsername->setText(QString::fromLatin1(c.name));
        form.lineEditSignUpEmail->setText(QString::fromLatin1(c.email));
        form.lineEditSignUpEmail2->setText(QString::fromLatin1(c.email2));
        form.lineEditSignUpPassword->setText(QString::fromLatin1(c.password));
        form.checkAgreeTerms->setChecked(c.terms);
        EXPECT_EQ(form.buttonSignUp->isEnabled(), c.enabled)
            << c.name << "/" << c.email << "/" << c.email2 << "/" << c.password << "/" << c.terms;
    }
}

TEST_F(LoginManagerTest, SwitchingTheModeKeepsWhatWasTyped)
{
    DialogLoginForm2 form(1);
    // Qt reports a child as visible when its window is shown too, so the isVisible() checks below
    // need this.
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sign Up"));
    EXPECT_TRUE(form.groupSignUp->isVisible());
    EXPECT_FALSE(form.groupLogin->isVisible());
    // The default button is the one Enter presses, so it has to change with the mode.
    EXPECT_TRUE(form.buttonSignUp->isDefault());
    form.lineEditSignUpUsername->setText(QStringLiteral("ann"));
    form.lineEditSignUpEmail->setText(QStringLiteral(" a@x.invalid "));
    form.buttonLoginMode->click();
    EXPECT_EQ(form.mode(), 0);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Login"));
    EXPECT_TRUE(form.groupLogin->isVisible());
    EXPECT_FALSE(form.groupSignUp->isVisible());
    EXPECT_TRUE(form.widgetLogin->isVisible());
    EXPECT_FALSE(form.widgetSignUp->isVisible());
    EXPECT_TRUE(form.buttonLogin->isDefault());
    EXPECT_TRUE(form.buttonGoogle->isVisible());
    form.lineEditEmail->setText(QStringLiteral("b@x.invalid "));
    EXPECT_EQ(form.signUpEmail(), QStringLiteral("b@x.invalid"));
    form.buttonSignUpMode->click();
    EXPECT_EQ(form.mode(), 1);
    EXPECT_TRUE(form.buttonGoogle->isVisible());
    EXPECT_EQ(form.lineEditSignUpUsername->text(), QStringLiteral("ann"));
    // Trimming applies to the value handed out, not to the field, which keeps its blank at the
    // end.
    EXPECT_EQ(form.lineEditEmail->text(), QStringLiteral("b@x.invalid "));
    EXPECT_EQ(form.signUpEmail(), QStringLiteral("a@x.invalid"));
}

// The English terms text holds no link: a click on it only ticks the box. A link of another language
// opens as a web page only, and the label's click that follows it leaves the box as it was.
TEST_F(LoginManagerTest, TheTermsTextTicksTheBoxAndItsLinkOpensOnlyAWebPage)
{
    QStringList opened;
    const TExternalUrlOpener previous = setExternalUrlOpener([&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    DialogLoginForm2 form(1);
    form.show();
    EXPECT_FALSE(form.labelAgreeTerms->text().contains(QStringLiteral("<a")));
    QTest::mouseClick(form.labelAgreeTerms, Qt::LeftButton);
    EXPECT_TRUE(form.checkAgreeTerms->isChecked());
    QTest::mouseClick(form.labelAgreeTerms, Qt::LeftButton);
    EXPECT_FALSE(form.checkAgreeTerms->isChecked());
    // The signals are emitted by hand because the English text has no link to click. Their order
    // matters: the link comes first and the label's click after it, and that click must not tick
    // the box, which is clear at this point.
    for (const char* link : {"https://www.kestrova.invalid/terms/", "file:///etc/passwd", "javascript:alert(1)"}) {
        emit form.labelAgreeTerms->linkActivated(QString::fromLatin1(link));
        emit form.labelAgreeTerms->clicked();
        EXPECT_FALSE(form.checkAgreeTerms->isChecked()) << link;
    }
    form.forgetPasswordUrl = QStringLiteral("file:///etc/passwd");
    QTest::mouseClick(form.labelForgetPassword, Qt::LeftButton);
    form.forgetPasswordUrl = QStringLiteral("https://www.kestrova.invalid/forgot/");
    QTest::mouseClick(form.labelForgetPassword, Qt::LeftButton);
    // The address is still empty here, so the click opens nothing. The same click after the next
    // line opens the page.
    form.buttonWhatIsAccount->click();
    form.whatIsAccountUrl = QStringLiteral("https://www.kestrova.invalid/account/");
    form.buttonWhatIsAccount->click();
    setExternalUrlOpener(previous);
    // Seven attempts and three pages: the file and script addresses and the empty one leave no
    // entry, and the web addresses come in the order of the clicks.
    EXPECT_EQ(opened,
              (QStringList{QStringLiteral("https://www.kestrova.invalid/terms/"),
                           QStringLiteral("https://www.kestrova.invalid/forgot/"),
                           QStringLiteral("https://www.kestrova.invalid/account/")}));
}

// A provider button names its network by its property; anything else is a Google sign-in.
TEST_F(LoginManagerTest, TheProviderPropertyChoosesTheNetwork)
{
    server.answer(
        "/auth-api/v1/social_open_web/",
        profileReply(FakeCloudServer::envelope("S000000", "", R"({"url":"https://signin.kestrova.invalid/g"})")));
    const TExternalUrlOpener previous = setExternalUrlOpener([](const QUrl&) { return true; });
    DialogLoginForm2 form(0);
    form.buttonFacebook->click();
    form.buttonGoogle->click();
    // The match is exact: "Twitter" with a capital letter is not the known "twitter", so this
    // click is sent as Google. That is why the expected list ends with "google" twice.
    form.buttonTwitter->setProperty("provider", QStringLiteral("Twitter"));
    form.buttonTwitter->click();
    setExternalUrlOpener(previous);
    QStringList providers;
    for (const FakeCloudServer::TRequest& request : server.requests)
        providers << QJsonDocument::fromJson(request.body)
                         .object()
                         .value(QStringLiteral("body"))
                         .toObject()
                         .value(QStringLiteral("provider"))
                         .toString();
    EXPECT_EQ(providers, (QStringList{QStringLiteral("facebook"), QStringLiteral("google"), QStringLiteral("google")}));
    EXPECT_TRUE(form.socialLoginUsed);
    // The form is in login mode and no address was typed, so a browser sign-in leaves nothing here
    // to send a notice to.
    EXPECT_TRUE(form.signUpEmail().isEmpty());
}

// A sign-up sends the new account once, keeps no password anywhere, and ends with the notice to
// confirm the address; a refused one leaves the form open without the password.
TEST_F(LoginManagerTest, SigningUpSendsTheAccountAndShowsTheNoticeToConfirmTheAddress)
{
    // The answers are used up in order: the first click on the sign-up button is refused and the
    // second, in the same open form, succeeds.
    server.answerInTurn("/auth-api/v1/signup/",
                        {profileReply(FakeCloudServer::envelope("E020002", "Address in use", "{}")),
                         profileReply(FakeCloudServer::envelope("S000000", "", R"({"apiKey":"k30"})"))});
    server.answer("/auth-api/v1/profile/", profileReply(FakeCloudServer::envelope("S000000", "", R"({"id":30})")));
    CloudBoxRecorder recorder;
    QStringList notices;
    manager.signUpNoticeRunner = [&notices](const QString& email) { notices << email; };
    QSignalSpy signedUp(&manager, &LoginManager::signUpFinished);
    QSignalSpy loggedIn(&manager, &LoginManager::loginFinished);
    QStringList leftInForm;
    answerForm([&](DialogLoginForm2& form) {
        EXPECT_EQ(form.mode(), 1);
        form.lineEditSignUpUsername->setText(QStringLiteral(" ann "));
        form.lineEditSignUpEmail->setText(QStringLiteral("ann@x.invalid"));
        // The blank at the end is cut before the two addresses are compared, so the button is
        // enabled.
        form.lineEditSignUpEmail2->setText(QStringLiteral("ann@x.invalid "));
        form.lineEditSignUpPassword->setText(QStringLiteral(" secret1 "));
        form.checkAgreeTerms->setChecked(true);
        form.buttonSignUp->click();
        leftInForm << form.lineEditSignUpPassword->text();
        // The refusal leaves the form open with its other fields in place. The password alone is
        // typed again for the second try.
        EXPECT_NE(form.result(), int(QDialog::Accepted));
        form.lineEditSignUpPassword->setText(QStringLiteral("secret2"));
        form.buttonSignUp->click();
        leftInForm << form.lineEditSignUpPassword->text();
        return form.result();
    });
    manager.signUp();
    EXPECT_EQ(leftInForm, (QStringList{QString(), QString()}));
    ASSERT_EQ(signedUp.count(), 1);
    EXPECT_EQ(loggedIn.count(), 0);
    EXPECT_EQ(notices, QStringList{QStringLiteral("ann@x.invalid")});
    EXPECT_EQ(currentApiKey(), QStringLiteral("k30"));
    EXPECT_TRUE(Kesv::authUser().credential().isEmpty());
    QList<QJsonObject> bodies;
    for (const FakeCloudServer::TRequest& request : server.requests) {
        // The key check after the sign-up goes to the same server, so the requests are picked by
        // path before they are counted.
        if (request.path == "/auth-api/v1/signup/")
            bodies << QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
    }
    ASSERT_EQ(bodies.size(), 2);
    EXPECT_EQ(bodies[0].value(QStringLiteral("name")).toString(), QStringLiteral("ann"));
    EXPECT_EQ(bodies[0].value(QStringLiteral("email")).toString(), QStringLiteral("ann@x.invalid"));
    // The blanks around the typed password are not sent: " secret1 " arrives as "secret1".
    EXPECT_EQ(bodies[0].value(QStringLiteral("password")).toString(), QStringLiteral("secret1"));
    EXPECT_EQ(bodies[0].value(QStringLiteral("appKey")).toString(), appKey());
    // The repeated address serves the comparison in the form and is not part of the account that
    // is sent.
    EXPECT_FALSE(bodies[0].contains(QStringLiteral("email2")));
    EXPECT_EQ(bodies[1].value(QStringLiteral("password")).toString(), QStringLiteral("secret2"));
    // The one box belongs to the refusal. The successful try shows the notice instead of a "Logged
    // in" box.
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].title, QStringLiteral("E020002"));
}

TEST_F(LoginManagerTest, AClosedFormKeepsNoPasswordAndASocialSignUpEndsWithLoggedIn)
{
    CloudBoxRecorder recorder;
    QStringList notices;
    manager.signUpNoticeRunner = [&notices](const QString& email) { notices << email; };
    answerForm([](DialogLoginForm2& form) {
        // Set by hand in place of a browser sign-in. With this flag an accepted form ends as a
        // sign-in, even though it is in sign-up mode and has an address typed in.
        form.socialLoginUsed = true;
        form.lineEditSignUpEmail->setText(QStringLiteral("ann@x.invalid"));
        form.lineEditSignUpPassword->setText(QStringLiteral("secret"));
        form.lineEditPassword->setText(QStringLiteral("secret"));
        // accept() itself empties both password fields, whichever mode the form is in, so the
        // callback can check them before it returns.
        form.accept();
        EXPECT_TRUE(form.lineEditSignUpPassword->text().isEmpty());
        EXPECT_TRUE(form.lineEditPassword->text().isEmpty());
        return form.result();
    });
    manager.signUp();
    EXPECT_TRUE(notices.isEmpty());
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Logged in"));
}

// The prompt's sign-up button opens the form's sign-up part; a sign-in that completes while the prompt
// waits accepts it, one after the wait does not. Nothing waits in a nested loop: time is stepped.
TEST_F(LoginManagerTest, ThePromptWaitsForTheSignInByTheLoginStateWithinItsTime)
{
    SteppedClock clock(0);
    QList<int> modes;
    // The form closes without a sign-in, which leaves the prompt waiting, as it would for one
    // completed in the browser.
    answerForm([&modes](DialogLoginForm2& form) {
        modes << form.mode();
        return int(QDialog::Rejected);
    });
    {
        // The scope ends this prompt before the second one is made, so that the later signals
        // reach just the one under test.
        DialogRequireSignUp prompt(&manager);
        EXPECT_TRUE(prompt.buttonSignUp->isEnabled());
        prompt.buttonSignUp->click();
        EXPECT_TRUE(prompt.isWaitingForSignIn());
        EXPECT_EQ(prompt.result(), int(QDialog::Rejected));
        // Plays a sign-in that completes elsewhere: the user is filled in first, then the signal
        // is sent, so a listener that looks up the user finds one.
        Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":8})").object());
        emit manager.loginStateChanged(LoginManager::LoggedIn);
        EXPECT_EQ(prompt.result(), int(QDialog::Accepted));
        EXPECT_FALSE(prompt.isWaitingForSignIn());
    }
    // The second prompt has to start without a user, or it would have nothing to wait for.
    Kesv::authUser() = Kesv::AuthUser();
    DialogRequireSignUp late(&manager);
    late.buttonLogin->click();
    ASSERT_TRUE(late.isWaitingForSignIn());
    // Goes to one millisecond before the end of the wait, where the prompt must still be waiting.
    // The single millisecond added below is the one that ends it, which pins the limit exactly.
    SteppedClock::advance(DialogRequireSignUp::signInWaitMsec - 1);
    // Moving the clock alone runs no timer: the timers have to be told of the step, and the event
    // loop then delivers what has come due.
    tolv::msecClockStepped();
    QCoreApplication::processEvents();
    EXPECT_TRUE(late.isWaitingForSignIn());
    SteppedClock::advance(1);
    tolv::msecClockStepped();
    QCoreApplication::processEvents();
    EXPECT_FALSE(late.isWaitingForSignIn());
    Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":8})").object());
    emit manager.loginStateChanged(LoginManager::LoggedIn);
    // The same user and signal that accepted the first prompt leave this one as it was, because
    // its wait has run out.
    EXPECT_EQ(late.result(), int(QDialog::Rejected));
    // The mode numbers show which part each button opened: 1 for the sign-up button, 0 for the
    // login button.
    EXPECT_EQ(modes, (QList<int>{1, 0}));
}

TEST_F(LoginManagerTest, TheSignUpNoticeShowsTheAddressAsTextAndOpensOnlyWebPages)
{
    QStringList opened;
    const TExternalUrlOpener previous = setExternalUrlOpener([&opened](const QUrl& url) {
        opened << url.toString();
        return true;
    });
    DialogSignUpFinishedForm notice;
    notice.show();
    // With no address there is nothing to show, so the label is hidden; the address set next
    // brings it back.
    notice.setEmail(QString());
    EXPECT_FALSE(notice.labelEmail->isVisible());
    notice.setEmail(QStringLiteral("<b>ann</b>@x.invalid"));
    EXPECT_TRUE(notice.labelEmail->isVisible());
    // Plain text makes the label show the tags as characters. With automatic detection Qt could
    // take this address for rich text and print the name in bold.
    EXPECT_EQ(notice.labelEmail->textFormat(), Qt::PlainText);
    // No address has been set for this link yet, so the click opens nothing. Of the three clicks
    // in this test, the last one alone has a web address to open.
    QTest::mouseClick(notice.labelNotice1, Qt::LeftButton);
    notice.doesNotReceiveEmailUrl = QStringLiteral("file:///etc/passwd");
    QTest::mouseClick(notice.labelNotice2, Qt::LeftButton);
    notice.whatIsRestrictionUrl = QStringLiteral("https://www.kestrova.invalid/restrictions/");
    QTest::mouseClick(notice.labelNotice1, Qt::LeftButton);
    setExternalUrlOpener(previous);
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://www.kestrova.invalid/restrictions/")});
}
