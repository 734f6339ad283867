/*
 * Drives the contest entry flow of the home dialog from the click on its apply button to the web
 * page opened at the end, with a fake server for the service and scripted answers for the user.
 * The fixture swaps the process-wide hooks for dialogs, message boxes, file choosing and link
 * opening for its own functions, and puts the old ones back afterwards. A test sets the answer
 * fields and server replies first, then starts the flow, which calls back into answerDialog. What
 * happened is then read from the fixture's logs and the requests the server received.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "engine/base/msec_timer.h"
#include "tests/support/stepped_clock.h"
#include "tests/ui/home/home_test_support.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_kesv_artwork_list.h"
#include "ui/cloud/dialog_submit_local_file_progress.h"
#include "ui/cloud/team_combo_loader.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/new_arrival_button.h"
#include "ui/common/window_services.h"
#include "ui/home/dialog_apply_contest.h"
#include "ui/home/dialog_kesv_contest_list.h"
#include "ui/home/dialog_network.h"
#include "ui/home/widget_contest_item.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_contest.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvwidgets/dialog_network_access.h"
#include "ui/signin/dialog_require_sign_up.h"

namespace {

constexpr char flowOpenWebPath[] = "/auth-api/v1/open_web/";
constexpr char flowWebPostPath[] = "/web-publish-api/v1/illustration/_create/";
constexpr char flowArtworksPath[] = "/drive-api/v1/artworks/";
// A description within the 20 to 100 characters of a category without rules.
constexpr char flowEntryDescription[] = "A quiet lake at dawn, in watercolour.";

// Unwraps a request whose fields sit under a "body" key and returns any other object as it is. A
// body that is not a JSON object gives an empty one, so a later value check fails instead of
// crashing.
QJsonObject flowRequestBody(const FakeCloudServer::TRequest& request)
{
    const QJsonObject json = QJsonDocument::fromJson(request.body).object();
    return json.contains(QStringLiteral("body")) ? json.value(QStringLiteral("body")).toObject() : json;
}

// Waits with the stepped clock until the dialog has closed by itself; its result.
int flowWaitUntilClosed(QDialog& dialog, int64_t stepMsec)
{
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. After a timeout the failure is recorded and the current result is still returned.
    EXPECT_TRUE(waitSteppingIdleTime(
        dialog, [&dialog] { return !dialog.isVisible(); }, stepMsec));
    return dialog.result();
}

} // namespace

// The entry flow of the home dialog over the fake service, every dialog of it run by the test as a user
// would answer it: a contest chosen in the list, an artwork chosen in the cloud list, the form filled in.
class ContestEntryFlowTest : public ::testing::Test {
protected:
    // Runs once before the first fixture object is built, because Qt needs its application object
    // before any widget is made.
    static void SetUpTestSuite() { cloudTestApplication(); }
    // The server replies and the window come first, then the home dialog, then the hooks. Each
    // replaced global is kept in a private field so that TearDown can restore it.
    void SetUp() override
    {
        resetNetworkIni();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(files.isValid());
        pointHomeServiceAt(server, folder);
        answerNoContests(server);
        // The address in this reply is the one the tests expect to find in opened once the flow
        // reaches its last step.
        server.answer(flowOpenWebPath,
                      FakeCloudServer::envelopeReply("S000000", R"({"url":"https://site.example/posts"})"));
        // The team list is shared beyond one dialog, so it is emptied here to keep a list loaded
        // by an earlier test from being used in this one.
        TeamComboLoader::clearSharedTeamList();
        server.answer("/drive-api/v1/teams/", FakeCloudServer::envelopeReply("S000000", R"({"items":[]})"));

        const QString data = folder.path() + QLatin1Char('/');
        window.emplace();
        window->dataPath = data;
        // std::exchange installs the test window and hands back the old pointer in one step. The
        // same window serves as main window and as canvas host.
        previousWindow_ = std::exchange(AppContext::instance().mainWindow, &*window);
        previousHost_ = std::exchange(AppContext::instance().canvasHost, &*window);
        setWindowServices({&*window, &*window});
        previousData_ = std::exchange(cloudDataFolder(), data);
        dialog = std::make_unique<DialogNetwork>(data);
        // The dialog is given a pointer to a fixture member. The member is declared before the
        // dialog, so it is still alive when the dialog is destroyed.
        dialog->setLoginManager(&login);
        // Tests start signed in; one that needs a signed-out user assigns an empty AuthUser
        // itself.
        signIn();
        // Records the address in place of starting a browser, and returns true to report that it
        // was opened. This and the following hooks capture the fixture, so they must not stay
        // installed after the test.
        previousOpener_ = setExternalUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        // boxAnswer is read when the box is run, not when the hook is installed, so a test can
        // change the answer between two runs of the flow.
        previousBoxes_ = setCloudBoxRunner([this](QMessageBox& box) {
            boxes.push_back(box.text());
            return int(boxAnswer);
        });
        // Returns the prepared path whatever the filter or folder asked for. An empty string
        // stands for a cancelled file choice.
        previousChooser_ =
            setOpenFileDialog([this](QWidget*, const QString&, const QString&, const QString&) { return chosenFile; });
        // Dialogs started through the runner are answered in code, so no modal loop waits for a
        // user who is not there.
        previousRunner_ = setCloudDialogRunner([this](QDialog& shown) { return answerDialog(shown); });
    }
    void TearDown() override
    {
        // Hooks go first, while the fixture they capture still exists.
        setCloudDialogRunner(previousRunner_);
        setOpenFileDialog(previousChooser_);
        setCloudBoxRunner(previousBoxes_);
        setExternalUrlOpener(previousOpener_);
        // The home dialog is destroyed while the window and the data folder it was built with are
        // still in place.
        dialog.reset();
        cloudDataFolder() = previousData_;
        // The old pointers are restored before window.reset(), so that no global is left pointing
        // at a destroyed window.
        AppContext::instance().mainWindow = previousWindow_;
        AppContext::instance().canvasHost = previousHost_;
        setWindowServices({previousWindow_, previousHost_});
        window.reset();
        Kesv::authUser() = Kesv::AuthUser();
        resetNetworkIni();
    }

    // Static because it touches only the process-wide user. SetUp, the sign-up prompt and the
    // cancel table share it.
    static void signIn()
    {
        Kesv::authUser().importFromJson(QJsonDocument::fromJson(R"({"id":5,"emailStatus":"active"})").object());
    }
    // Puts a contest straight into the dialog's list, with an end date far ahead and a single
    // category. The category code decides the route: "07" goes directly to the artwork list for a
    // comic, while "20" first asks where the artwork comes from.
    void addContest(const QString& code, const QString& category)
    {
        Kesv::Contest contest;
        contest.importFromJson(QJsonObject{
            {QStringLiteral("contestMasterCode"), code},
            {QStringLiteral("title"), QStringLiteral("T") + code},
            {QStringLiteral("canSubmit"), true},
            {QStringLiteral("finishedAt"), QStringLiteral("2099-01-01T00:00:00Z")},
            {QStringLiteral("categories"), QJsonArray{QJsonObject{{QStringLiteral("categoryCode"), category}}}}});
        dialog->contestList->append(contest);
    }
    // items is pasted as raw JSON between the brackets, and totalItems is fixed at 1, so pass
    // exactly one object. chooseFirstArtwork relies on this when it waits for one row.
    void answerArtworks(const char* items)
    {
        server.answer(flowArtworksPath,
                      FakeCloudServer::envelopeReply(
                          "S000000", QByteArray(R"({"totalItems":1,"items":[)") + items + QByteArray("]}")));
    }
    QList<FakeCloudServer::TRequest> requestsTo(const QByteArray& path) const { return server.requestsTo(path); }

    // What the user does in each dialog of the flow.
    int answerDialog(QDialog& shown)
    {
        // Logged before the dialog is answered, so cancelled dialogs and ones not handled below
        // are in the list too. The tests compare this log to prove both which dialogs ran and in
        // what order.
        ranDialogs.push_back(shown.metaObject()->className());
        if (auto* list = qobject_cast<DialogKesvContestList*>(&shown))
            return chooseContest(*list);
        if (qobject_cast<DialogRequireSignUp*>(&shown)) {
            // The user is signed in before the prompt returns Accepted, as a real sign-in would
            // leave things, so the flow can carry on with a valid user.
            if (signUpAnswer == QDialog::Accepted)
                signIn();
            return signUpAnswer;
        }
        if (auto* list = qobject_cast<DialogKesvArtworkList*>(&shown))
            return chooseFirstArtwork(*list);
        if (auto* source = qobject_cast<DialogApplyContestArtworkSelect*>(&shown)) {
            // Tests whether a choice was set at all, not its value: 0 is a real choice and clicks
            // the cloud button. Only an unset optional cancels.
            if (!sourceChoice)
                return QDialog::Rejected;
            (*sourceChoice == 1 ? source->button_from_localfile : source->button_from_cloud)->click();
            // The result comes from the dialog's own reaction to the click, so the wiring of the
            // button is tested as well.
            return source->result();
        }
        if (auto* form = qobject_cast<DialogApplyContest*>(&shown))
            return fillEntryForm(*form);
        if (auto* progress = qobject_cast<DialogSubmitLocalFileProgress*>(&shown)) {
            // The real progress dialog does its work against the fake server. The clock is stepped
            // by one poll interval at a time until the dialog closes itself.
            progress->show();
            return flowWaitUntilClosed(*progress, DialogNetworkAccessBase::pollIntervalMsec);
        }
        // A dialog of another class is refused, which ends the flow there. Its name is already in
        // ranDialogs, so the test's comparison shows it.
        return QDialog::Rejected;
    }
    // Clicks the apply button of the item whose code equals chosenContest. If none matches, as
    // with "none", nothing is clicked and the result keeps its initial value of Rejected, which
    // acts as closing the list.
    int chooseContest(DialogKesvContestList& list)
    {
        QLayout* layout = list.widget_main->layout();
        for (int i = 0; i < layout->count(); ++i) {
            // Layout entries without a widget give null here, and qobject_cast passes null
            // through, so the check below skips them.
            auto* entry = qobject_cast<WidgetContestItem*>(layout->itemAt(i)->widget());
            if (entry && entry->contest().contestMasterCode() == chosenContest)
                entry->button_apply->click();
        }
        return list.result();
    }
    int chooseFirstArtwork(DialogKesvArtworkList& list)
    {
        // Noted before the choice, so a cancelled list leaves an entry too. It captures how the
        // flow set the list up: its mode, the type filter and whether the user could change that
        // filter.
        listModes.push_back(
            {int(list.mode), list.comboBox_typeFilter->currentData().toInt(), list.comboBox_typeFilter->isEnabled()});
        if (!chooseArtwork)
            return QDialog::Rejected;
        list.show();
        // Rows arrive from the server after the list is shown, so selecting at once could find an
        // empty model. The wait runs in real time, up to ten seconds.
        EXPECT_TRUE(QTest::qWaitFor([&list] { return list.tableView->model()->rowCount() == 1; }, 10000));
        list.tableView->selectionModel()->setCurrentIndex(
            list.tableView->model()->index(0, 0), QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);
        // Accepting may not close the list at once, so the result is read only after it has
        // disappeared.
        list.accept();
        return flowWaitUntilClosed(list, DialogNetworkAccessBase::pollIntervalMsec);
    }
    int fillEntryForm(DialogApplyContest& form)
    {
        form.show();
        // Size and title are logged before any field is edited, so they show what the flow filled
        // in by itself.
        formSizes.push_back(form.imageSize());
        formTitles.push_back(form.lineEdit_title->text());
        if (!submitForm) {
            form.hide();
            return QDialog::Rejected;
        }
        // The text has 37 characters, which fits the limits of 20 to 100.
        form.plainTextEdit_description->setPlainText(QLatin1String(flowEntryDescription));
        form.radio_R18->click();
        form.check_contestTerms->setChecked(true);
        // The form checks its input on a timer that follows the stepped clock. The clock must move
        // by one interval first, then the timers are told of it, and then the event loop lets the
        // check run. Without these steps the submit button would not have been updated.
        SteppedClock::advance(DialogApplyContest::validationIntervalMsec);
        tolv::msecClockStepped();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.button_submit->isEnabled());
        // Clicking a disabled button does nothing in Qt, so if validation failed the form would
        // not be submitted by this line.
        form.button_submit->click();
        form.hide();
        return form.result();
    }

    // Members are destroyed in reverse order, so the folders, server, clock and login outlive the
    // window and the dialog declared after them.
    QTemporaryDir folder;
    QTemporaryDir files;
    FakeCloudServer server;
    SteppedClock clock{0};
    LoginManager login;
    std::optional<HomeTestWindow> window;
    std::unique_ptr<DialogNetwork> dialog;

    // The fields from here to boxAnswer are the script of the user. The defaults pick contest C1,
    // refuse the sign-up prompt, choose an artwork and submit the form; the source is left unset,
    // so a test of an illustration category must set it to get past that dialog.
    QString chosenContest = QStringLiteral("C1");
    int signUpAnswer = QDialog::Rejected;
    bool chooseArtwork = true;
    // 1 local file, 0 cloud artwork, none cancels.
    std::optional<int> sourceChoice;
    bool submitForm = true;
    QString chosenFile;
    QMessageBox::StandardButton boxAnswer = QMessageBox::Yes;

    // The fields from here to opened are logs that only grow. A test that runs the flow more than
    // once must clear them or count on the earlier entries.
    std::vector<std::string> ranDialogs;
    // The defaulted comparison lets whole vectors of these be compared in one expectation.
    struct TListMode {
        int mode;
        int type;
        bool typeChangeable;
        bool operator==(const TListMode&) const = default;
    };
    std::vector<TListMode> listModes;
    std::vector<QSize> formSizes;
    std::vector<QString> formTitles;
    std::vector<QString> boxes;
    std::vector<QUrl> opened;

private:
    // Values found by SetUp and put back by TearDown, so that other tests in the same process see
    // the globals unchanged.
    QWidget* previousWindow_ = nullptr;
    ICanvasHost* previousHost_ = nullptr;
    QString previousData_;
    TExternalUrlOpener previousOpener_;
    TCloudBoxRunner previousBoxes_;
    TFileDialogHook previousChooser_;
    TCloudDialogRunner previousRunner_;
};

// A comic needs neither the source dialog nor the entry form: after the artwork list, the publish
// call itself carries the contest code.
TEST_F(ContestEntryFlowTest, AComicIsPublishedUnderTheContestAndThePostsPageOffered)
{
    addContest(QStringLiteral("C1"), QStringLiteral("07"));
    answerArtworks(R"({"id":43,"type":"comic","title":"Book","requesterPermission":"owner"})");
    server.answer("/drive-api/v1/comics/43/",
                  FakeCloudServer::envelopeReply("S000000", R"({"id":43,"type":"comic","contentId":"old-1"})"));
    // The new id "p-7" differs from "old-1" in the comic's details, so the page check below proves
    // that the id comes from the publish reply.
    server.answer("/drive-api/v1/comics/43/_publish/",
                  FakeCloudServer::envelopeReply("S000000", R"({"contentId":"p-7","url":"https://site.example/p-7"})"));
    dialog->onButtonApplyContestClicked();

    EXPECT_EQ(ranDialogs, (std::vector<std::string>{"DialogKesvContestList", "DialogKesvArtworkList"}));
    EXPECT_EQ(
        listModes,
        (std::vector<TListMode>{{DialogKesvArtworkList::SelectToApply, DialogKesvArtworkList::comicType, false}}));
    ASSERT_EQ(requestsTo("/drive-api/v1/comics/43/").size(), 1);
    const QList<FakeCloudServer::TRequest> publishes = requestsTo("/drive-api/v1/comics/43/_publish/");
    ASSERT_EQ(publishes.size(), 1);
    const QJsonObject publish = flowRequestBody(publishes[0]);
    EXPECT_EQ(publish.value(QStringLiteral("contestMasterCode")).toString(), QStringLiteral("C1"));
    EXPECT_EQ(publish.value(QStringLiteral("version")).toString(), QStringLiteral("v20191213"));
    // Compared as a QJsonValue because toBool() would also give false for a missing key. This way
    // the key must be present and false.
    EXPECT_EQ(publish.value(QStringLiteral("withPublish")), QJsonValue(false));
    EXPECT_EQ(boxes, std::vector<QString>{AppContext::instance().messageText(10145)});
    // The posts page of the work the publish made, under the contest.
    const QList<FakeCloudServer::TRequest> pages = requestsTo(flowOpenWebPath);
    ASSERT_EQ(pages.size(), 1);
    const QJsonObject page = flowRequestBody(pages[0]);
    EXPECT_EQ(page.value(QStringLiteral("location")).toString(), QStringLiteral("mypage_posts"));
    EXPECT_EQ(page.value(QStringLiteral("categoryCode")).toString(), QStringLiteral("07"));
    EXPECT_EQ(page.value(QStringLiteral("contentId")).toString(), QStringLiteral("p-7"));
    EXPECT_EQ(page.value(QStringLiteral("contestMasterCode")).toString(), QStringLiteral("C1"));
    // The user has no team here, so the key must be left out altogether.
    EXPECT_FALSE(page.contains(QStringLiteral("teamId")));
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl(QStringLiteral("https://site.example/posts"))});

    // No to the question: the site is not opened.
    boxAnswer = QMessageBox::No;
    // The second run publishes again, taking that count from 1 to 2, while the counts of page
    // requests and opened addresses stay at 1. The answer to the question therefore affects only
    // the page, not the entry.
    dialog->onButtonApplyContestClicked();
    EXPECT_EQ(requestsTo("/drive-api/v1/comics/43/_publish/").size(), 2);
    EXPECT_EQ(requestsTo(flowOpenWebPath).size(), 1);
    EXPECT_EQ(opened.size(), 1u);
}

// The cloud route passes through four dialogs, and the post names the artwork by its id instead of
// uploading a file.
TEST_F(ContestEntryFlowTest, ACloudIllustrationIsPostedWithItsAppliedVersionsSize)
{
    addContest(QStringLiteral("C1"), QStringLiteral("20"));
    sourceChoice = 0;
    answerArtworks(R"({"id":41,"type":"illustration","title":"Sky","requesterPermission":"owner"})");
    // The size appears only in this detail reply, not in the list item, so 1200 by 900 in the form
    // and in the post must have been taken from the applied version.
    server.answer("/drive-api/v1/illustrations/41/",
                  FakeCloudServer::envelopeReply(
                      "S000000",
                      R"({"id":41,"type":"illustration","title":"Sky",)"
                      R"("appliedVersion":{"isLoaded":true,"sourceFile":{"width":1200,"height":900}}})"));
    server.answer(flowWebPostPath, FakeCloudServer::envelopeReply("S000000", R"({"contentsId":"c-9"})"));
    dialog->onButtonApplyContestClicked();

    EXPECT_EQ(ranDialogs,
              (std::vector<std::string>{"DialogKesvContestList", "DialogApplyContestArtworkSelect",
                                        "DialogKesvArtworkList", "DialogApplyContest"}));
    EXPECT_EQ(listModes,
              (std::vector<TListMode>{
                  {DialogKesvArtworkList::SelectToApply, DialogKesvArtworkList::illustrationType, false}}));
    EXPECT_EQ(formTitles, std::vector<QString>{QStringLiteral("Sky")});
    EXPECT_EQ(formSizes, std::vector<QSize>{QSize(1200, 900)});
    const QList<FakeCloudServer::TRequest> posts = requestsTo(flowWebPostPath);
    ASSERT_EQ(posts.size(), 1);
    // Parsed directly, without flowRequestBody, so the fields must be at the top level of the
    // request and not under "body".
    const QJsonObject post = QJsonDocument::fromJson(posts[0].body).object();
    EXPECT_EQ(post.value(QStringLiteral("artworkId")).toInteger(), 41);
    // An entry from the cloud carries artworkId and one from a local file carries fileId; this
    // makes sure the two are not mixed.
    EXPECT_FALSE(post.contains(QStringLiteral("fileId")));
    EXPECT_EQ(post.value(QStringLiteral("title")).toString(), QStringLiteral("Sky"));
    EXPECT_EQ(post.value(QStringLiteral("description")).toString(), QLatin1String(flowEntryDescription));
    EXPECT_EQ(post.value(QStringLiteral("forAdults")).toInt(), DialogApplyContest::restricted);
    EXPECT_EQ(post.value(QStringLiteral("contestMasterCode")).toString(), QStringLiteral("C1"));
    EXPECT_EQ(post.value(QStringLiteral("imageWidth")).toInt(), 1200);
    EXPECT_EQ(post.value(QStringLiteral("imageHeight")).toInt(), 900);
    const QList<FakeCloudServer::TRequest> pages = requestsTo(flowOpenWebPath);
    ASSERT_EQ(pages.size(), 1);
    const QJsonObject page = flowRequestBody(pages[0]);
    EXPECT_EQ(page.value(QStringLiteral("categoryCode")).toString(), QStringLiteral("20"));
    EXPECT_EQ(page.value(QStringLiteral("contentId")).toString(), QStringLiteral("c-9"));
    // Unlike the comic route, the page request leaves out the contest code, which was already sent
    // with the post.
    EXPECT_FALSE(page.contains(QStringLiteral("contestMasterCode")));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ContestEntryFlowTest, ALocalFileIsUploadedAndPostedUnderTheContest)
{
    addContest(QStringLiteral("C1"), QStringLiteral("20"));
    sourceChoice = 1;
    // The two dots matter: the expected title is "Lake", the part before the first dot, and not
    // "Lake.Dawn".
    chosenFile = writePngPicture(files, QStringLiteral("Lake.Dawn.png"), 800, 600);
    answerLocalFilePost(server);
    dialog->onButtonApplyContestClicked();

    // The file is chosen between the source dialog and the form through the file hook, so it has
    // no entry here. The progress dialog comes last because uploading starts only after the form
    // is submitted.
    EXPECT_EQ(ranDialogs,
              (std::vector<std::string>{"DialogKesvContestList", "DialogApplyContestArtworkSelect",
                                        "DialogApplyContest", "DialogSubmitLocalFileProgress"}));
    EXPECT_EQ(formTitles, std::vector<QString>{QStringLiteral("Lake")});
    const QList<FakeCloudServer::TRequest> posts = requestsTo(flowWebPostPath);
    ASSERT_EQ(posts.size(), 1);
    const QJsonObject post = QJsonDocument::fromJson(posts[0].body).object();
    EXPECT_EQ(post.value(QStringLiteral("fileId")).toInteger(), 42);
    EXPECT_EQ(post.value(QStringLiteral("title")).toString(), QStringLiteral("Lake"));
    EXPECT_EQ(post.value(QStringLiteral("contestMasterCode")).toString(), QStringLiteral("C1"));
    // 800 by 600 is the size of the picture written above, so the posted size must match the file
    // itself.
    EXPECT_EQ(post.value(QStringLiteral("imageWidth")).toInt(), 800);
    EXPECT_EQ(post.value(QStringLiteral("imageHeight")).toInt(), 600);
    EXPECT_EQ(post.value(QStringLiteral("forAdults")).toInt(), DialogApplyContest::restricted);
    const QList<FakeCloudServer::TRequest> pages = requestsTo(flowOpenWebPath);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(flowRequestBody(pages[0]).value(QStringLiteral("contentId")).toString(), QStringLiteral("c-9"));
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl(QStringLiteral("https://site.example/posts"))});
}

// Wherever the user stops, the flow ends there: nothing later runs and nothing is posted.
TEST_F(ContestEntryFlowTest, ACancelAnywhereEndsTheFlowSilently)
{
    answerArtworks(R"({"id":41,"type":"illustration","title":"Sky","requesterPermission":"owner"})");
    // Each row stops the flow at one point and lists the dialogs that may have run by then.
    // Columns past the stopping point have no effect in that row. The file column is only a flag:
    // any text stands for the real picture and an empty value for a cancelled choice.
    const struct {
        const char* name;
        const char* category;
        bool signedIn;
        const char* contest;
        bool artwork;
        std::optional<int> source;
        QString file;
        bool submit;
        std::vector<std::string> dialogs;
    } cases[] = {
        {"the list closed", "20", true, "none", true, 0, {}, true, {"DialogKesvContestList"}},
        {"no sign-in", "20", false, "C1", true, 0, {}, true, {"DialogKesvContestList", "DialogRequireSignUp"}},
        {"the source not chosen",
         "20",
         true,
         "C1",
         true,
         std::nullopt,
         {},
         true,
         {"DialogKesvContestList", "DialogApplyContestArtworkSelect"}},
        {"no file chosen",
         "20",
         true,
         "C1",
         true,
         1,
         {},
         true,
         {"DialogKesvContestList", "DialogApplyContestArtworkSelect"}},
        {"the form of a file cancelled",
         "20",
         true,
         "C1",
         true,
         1,
         QStringLiteral("file"),
         false,
         {"DialogKesvContestList", "DialogApplyContestArtworkSelect", "DialogApplyContest"}},
        {"no cloud artwork chosen",
         "20",
         true,
         "C1",
         false,
         0,
         {},
         true,
         {"DialogKesvContestList", "DialogApplyContestArtworkSelect", "DialogKesvArtworkList"}},
        {"no comic chosen", "07", true, "C1", false, 0, {}, true, {"DialogKesvContestList", "DialogKesvArtworkList"}},
    };
    const QString picture = writePngPicture(files, QStringLiteral("entry.png"), 40, 30);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one dialog, so the list is rebuilt to hold a single C1 with the category
        // of this row.
        dialog->contestList->clear();
        addContest(QStringLiteral("C1"), QLatin1String(c.category));
        // Signed out first, because SetUp or the row before may have left a user behind.
        // signUpAnswer stays Rejected throughout, which is what ends the "no sign-in" row at the
        // prompt.
        Kesv::authUser() = Kesv::AuthUser();
        if (c.signedIn)
            signIn();
        chosenContest = QLatin1String(c.contest);
        chooseArtwork = c.artwork;
        sourceChoice = c.source;
        chosenFile = c.file.isEmpty() ? QString() : picture;
        submitForm = c.submit;
        // Without this the dialogs of earlier rows would be counted in the comparison for this
        // one.
        ranDialogs.clear();
        dialog->onButtonApplyContestClicked();
        EXPECT_EQ(ranDialogs, c.dialogs);
    }
    // Checked once after the loop, since the server's requests add up over the rows: a single post
    // from any of them would fail here.
    EXPECT_TRUE(requestsTo(flowWebPostPath).isEmpty());
    EXPECT_TRUE(requestsTo(flowOpenWebPath).isEmpty());
    EXPECT_TRUE(requestsTo("/upload-api/v1/_create/").isEmpty());
    EXPECT_TRUE(boxes.empty());
}

// sourceChoice is left unset, so the flow stops at the source dialog. Reaching it is enough to
// show that the accepted prompt let the flow continue.
TEST_F(ContestEntryFlowTest, ASignInThroughThePromptGoesOnAndTheBadgeDropsAfterTheList)
{
    addContest(QStringLiteral("C1"), QStringLiteral("20"));
    addContest(QStringLiteral("C2"), QStringLiteral("07"));
    dialog->updateNewContestCount();
    // Both contests count as new before the list has been opened.
    EXPECT_EQ(dialog->buttonApplyContest->count, 2);
    Kesv::authUser() = Kesv::AuthUser();
    signUpAnswer = QDialog::Accepted;
    dialog->onButtonApplyContestClicked();
    EXPECT_EQ(
        ranDialogs,
        (std::vector<std::string>{"DialogKesvContestList", "DialogRequireSignUp", "DialogApplyContestArtworkSelect"}));
    // The count falls from 2 to 0 although only C1 was applied for and the entry was not
    // completed, so viewing the list is what clears it.
    EXPECT_EQ(dialog->buttonApplyContest->count, 0);
}

// "See more" of the home dialog is the entry flow under its own usage event.
TEST_F(ContestEntryFlowTest, SeeMoreOnTheHomeDialogOpensTheContestList)
{
    addContest(QStringLiteral("C1"), QStringLiteral("20"));
    // No contest has this code, so the list is closed without a choice and only the opening of the
    // flow is tested.
    chosenContest = QStringLiteral("none");
    dialog->buttonContestMore->click();
    EXPECT_EQ(ranDialogs, std::vector<std::string>{"DialogKesvContestList"});
    // Reads the event names in order of arrival from the form-encoded bodies sent to the usage
    // address.
    const auto actions = [this] {
        QStringList found;
        for (const FakeCloudServer::TRequest& request : server.requestsTo(homeCollectPath))
            found.append(QUrlQuery(QString::fromUtf8(request.body)).queryItemValue(QStringLiteral("ea")));
        return found;
    };
    // The events reach the server asynchronously, so the test waits for at least two. The exact
    // comparison afterwards fixes their order and rejects an extra one that has arrived by then.
    ASSERT_TRUE(QTest::qWaitFor([&actions] { return actions().size() >= 2; }, 10000));
    EXPECT_EQ(actions(),
              (QStringList{QStringLiteral("contestMoreClicked"), QStringLiteral("onButtonApplyContestClicked")}));
}
