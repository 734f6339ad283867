/*
 * Drives the home dialog's start buttons and menu actions without a main window, a network or a
 * modal dialog. SetUp puts a recorder at each way out of the dialog: window hooks write to
 * commands, the URL opener to opened, the dialog runner to ranDialogs and lists, and usage events
 * go by HTTP to the fake server. A test sets the answers (answer, hasRecent, projectOpen,
 * signUpAnswer), clicks, then compares what was recorded. Events arrive asynchronously, so they
 * are read through events(), which waits for them. The opener, the runner, the signed-in user and
 * the network settings outlive a test, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QJsonObject>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <string>
#include <vector>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/home/home_test_support.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/dialog_kesv_artwork_list.h"
#include "ui/common/file_dialogs.h"
#include "ui/home/dialog_network.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/signin/dialog_require_sign_up.h"

// The home dialog over a fake main window: every command it hands over is recorded and answers
// `answer`; usage events go to the fake service, which a test reads in order.
class HomeStartActionsTest : public ::testing::Test {
protected:
    // Used both to build the collector address in the ini file and to pick the events out of the
    // server's requests, so the two have to agree.
    static constexpr char collectPath[] = "/collect";

    // The collector address is written to the ini and loaded before the dialog is built, so
    // whatever the dialog posts from then on goes to the fake server.
    void SetUp() override
    {
        cloudTestApplication();
        resetNetworkIni();
        // The signed-in user is shared by the whole process; each test starts from an empty one,
        // which the dialog treats as signed out.
        Kesv::authUser() = Kesv::AuthUser();
        ASSERT_TRUE(folder.isValid());
        const QString ini = folder.filePath(QStringLiteral("Network.ini"));
        pointServiceAt(server, ini);
        answerNoContests(server);
        server.answer(collectPath, FakeCloudServer::statusReply(200, "image/gif", "GIF89a"));
        {
            // The inner block matters: QSettings writes its values to disk when it is destroyed,
            // so the file is complete before loadNetworkIni reads it.
            QSettings file(ini, QSettings::IniFormat);
            file.setValue(QStringLiteral("endpoints/analyticsCollector"),
                          server.baseUrl() + QString::fromLatin1(collectPath));
        }
        loadNetworkIni(ini);
        currentVisitorId() = QStringLiteral("visitor");
        dialog = std::make_unique<DialogNetwork>(folder.path() + QLatin1Char('/'));
        // The dialog gets a plain pointer to login, which therefore has to outlive it.
        dialog->setLoginManager(&login);
        THomeWindowHooks hooks;
        // The returned hook reads answer when it is called, not when it is made, so a test can
        // change the outcome between two clicks without installing the hooks again.
        const auto asking = [this](const char* name) {
            return [this, name] {
                commands.push_back(name);
                return answer;
            };
        };
        // For commands that report nothing back: the dialog has no result to act on, so these
        // never make it hide.
        const auto telling = [this](const char* name) { return [this, name] { commands.push_back(name); }; };
        hooks.newIllustration = asking("newIllustration");
        hooks.openLocalFile = asking("openLocalFile");
        hooks.openRecentFile = asking("openRecentFile");
        hooks.openCloudFile = asking("openCloudFile");
        hooks.hasRecentFiles = [this] { return hasRecent; };
        hooks.isProjectOpen = [this] { return projectOpen; };
        // This hook returns nothing either. The outcome shows in projectOpen, which isProjectOpen
        // reports: answer true means the project was opened, false that the user called it off.
        hooks.newProject = [this] {
            commands.push_back("newProject");
            projectOpen = answer;
        };
        hooks.timelapseList = telling("timelapseList");
        hooks.timelapseMovies = telling("timelapseMovies");
        hooks.environmentSettings = telling("environmentSettings");
        hooks.syncDownloadAll = telling("syncDownloadAll");
        hooks.syncUploadAll = telling("syncUploadAll");
        dialog->setWindowHooks(std::move(hooks));
        // Returning true reports the page as opened, while no browser is started.
        previousOpener = setExternalUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        // Runs in place of showing the dialog. The class name and the filter state are copied
        // here, while the dialog is known to exist. Every dialog gets signUpAnswer as its result,
        // not just the sign-up offer.
        previousRunner = setCloudDialogRunner([this](QDialog& shown) {
            ranDialogs.push_back(shown.metaObject()->className());
            if (auto* list = qobject_cast<DialogKesvArtworkList*>(&shown))
                lists.push_back({int(list->mode), list->comboBox_typeFilter->currentData().toInt(),
                                 list->comboBox_typeFilter->isEnabled()});
            return signUpAnswer;
        });
    }
    // The opener and runner capture this, so they are taken out before the fixture goes away. The
    // dialog is destroyed here by hand because commands and the other recorders are declared after
    // it: left to the destructor, they would be gone before the dialog whose hooks use them.
    void TearDown() override
    {
        setExternalUrlOpener(previousOpener);
        setCloudDialogRunner(previousRunner);
        dialog.reset();
        resetNetworkIni();
        Kesv::authUser() = Kesv::AuthUser();
    }
    // Looks the button up by object name and gives nullptr when there is none with that name and
    // type.
    QToolButton* button(const char* name) const { return dialog->findChild<QToolButton*>(QString::fromLatin1(name)); }
    // The start actions' usage events received so far, as "action/label", once count have come; the
    // dialog's own show and launch events are left out.
    QStringList events(int count)
    {
        // Reads the full request list again on each poll, so the result keeps the order in which
        // the server received the events.
        const auto startEvents = [this] {
            QStringList result;
            for (const FakeCloudServer::TRequest& request : server.requests) {
                if (request.path != collectPath)
                    continue;
                // The body is form-encoded, so it parses like a URL query:
                // ec=DialogNetwork&ea=NewComicClicked with an empty el becomes "NewComicClicked/".
                const QUrlQuery form(QString::fromUtf8(request.body));
                const QString action = form.queryItemValue(QStringLiteral("ea"));
                if (form.queryItemValue(QStringLiteral("ec")) == QLatin1String("DialogNetwork")
                    && action != QLatin1String("showEvent"))
                    result << action + QLatin1Char('/') + form.queryItemValue(QStringLiteral("el"), QUrl::FullyDecoded);
            }
            return result;
        };
        // qWaitFor keeps the event loop running, which lets the posts go out and arrive. Its
        // result is dropped on purpose: after 5 seconds the list is returned as it is, and the
        // caller's comparison shows what is missing. Having more than count also ends the wait,
        // and the extra events are returned too.
        static_cast<void>(QTest::qWaitFor([&] { return startEvents().size() >= count; }, 5000));
        return startEvents();
    }

    QTemporaryDir folder;
    FakeCloudServer server;
    LoginManager login;
    std::unique_ptr<DialogNetwork> dialog;
    std::vector<std::string> commands;
    // With false, a command counts as cancelled and the dialog is expected to stay open.
    bool answer = false;
    bool hasRecent = false;
    bool projectOpen = false;
    std::vector<QUrl> opened;
    std::vector<std::string> ranDialogs;
    // What a list dialog looked like when it was run: its mode, the type selected in its filter
    // and whether the user could change that type.
    struct TList {
        int mode;
        int type;
        bool typeChangeable;
    };
    std::vector<TList> lists;
    int signUpAnswer = QDialog::Rejected;
    TExternalUrlOpener previousOpener;
    TCloudDialogRunner previousRunner;
};

TEST_F(HomeStartActionsTest, EachButtonPostsItsEventRunsItsCommandAndHidesOnlyWhenSomethingOpened)
{
    // hidesWhenDone is true for the four commands that return a result; the other three use hooks
    // without one, so the dialog stays in both rounds.
    const struct {
        const char* button;
        const char* event;
        const char* command;
        bool hidesWhenDone;
    } cases[] = {
        {"button_actNewIllustration", "NewIllustrationClicked", "newIllustration", true},
        {"button_actOpenLocal", "OpenLocalFileClicked", "openLocalFile", true},
        {"button_actOpenRecent", "OpenRecentFileClicked", "openRecentFile", true},
        {"button_actOpenCloud", "OpenCloudFileClicked", "openCloudFile", true},
        {"button_actTimelapse", "onTimelapseListClicked", "timelapseList", false},
        {"button_openTimelapseMovies", "onTimelapseMoviesClicked", "timelapseMovies", false},
        // The settings call the main window directly: no event.
        {"button_envSetting", nullptr, "environmentSettings", false},
    };
    // Without a recent file the button for it is disabled, and the isEnabled check below would
    // stop the test.
    hasRecent = true;
    QStringList expectedEvents;
    for (const auto& entry : cases) {
        // Each button is pressed twice, first with the command cancelled, then with it done. Seven
        // buttons give 14 clicks, and the six that have an event give 12 expected events.
        for (const bool done : {false, true}) {
            SCOPED_TRACE(std::string(entry.button) + (done ? " done" : " not done"));
            answer = done;
            commands.clear();
            // Needed in every round, since the round before may have hidden the dialog.
            dialog->show();
            QToolButton* pressed = button(entry.button);
            ASSERT_NE(pressed, nullptr);
            ASSERT_TRUE(pressed->isEnabled());
            pressed->click();
            EXPECT_EQ(commands, std::vector<std::string>{entry.command});
            EXPECT_EQ(dialog->isVisible(), !(done && entry.hidesWhenDone));
            if (entry.event)
                expectedEvents << QString::fromLatin1(entry.event) + QLatin1Char('/');
        }
    }
    // Checked once after all the clicks, so it covers the order across buttons as well as the
    // number of events.
    EXPECT_EQ(events(int(expectedEvents.size())), expectedEvents);
}

TEST_F(HomeStartActionsTest, OneProjectAtATimeAndOpenLastFileNeedsARecentFile)
{
    CloudBoxRecorder boxes;
    dialog->show();
    // No recent file: "Open Last File" is greyed on the show.
    EXPECT_FALSE(button("button_actOpenRecent")->isEnabled());
    hasRecent = true;
    // The button's state is refreshed when the dialog is shown. Calling show() on a visible dialog
    // does nothing, so it has to be hidden first.
    dialog->hide();
    dialog->show();
    EXPECT_TRUE(button("button_actOpenRecent")->isEnabled());

    // A project is open: the one-project message, nothing else, the dialog stays.
    projectOpen = true;
    button("button_actNewComic")->click();
    // Stops the test here if no box was raised, because the next check reads the first element.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text,
              QStringLiteral("Only one project can be opened at a time.  Plesase close current project and retry."));
    EXPECT_TRUE(commands.empty());
    EXPECT_TRUE(dialog->isVisible());
    // The new project is called off: the dialog stays; once it is open the dialog hides.
    projectOpen = false;
    answer = false;
    button("button_actNewComic")->click();
    EXPECT_TRUE(dialog->isVisible());
    answer = true;
    button("button_actNewComic")->click();
    EXPECT_FALSE(dialog->isVisible());
    // Three clicks but two commands: the click refused because of the open project never reached
    // the hook.
    EXPECT_EQ(commands, (std::vector<std::string>{"newProject", "newProject"}));
    // The event comes first, so the refused click counts too.
    EXPECT_EQ(events(3),
              (QStringList{QStringLiteral("NewComicClicked/"), QStringLiteral("NewComicClicked/"),
                           QStringLiteral("NewComicClicked/")}));
}

TEST_F(HomeStartActionsTest, TheTutorialPageFollowsTheLanguage)
{
    const QString site = QStringLiteral("https://site.invalid/");
    // Language 1 gets the site's root pages and no userlocale. Language 7 has no pages of its own
    // here: it is sent to the /en/ ones, but userlocale still says de. Language 3 has both its own
    // directory and its own userlocale.
    const struct {
        LanguageKind language;
        const char* url;
    } cases[] = {
        {1, "https://site.invalid/tutorial/pc/?from=DialogNetwork"},
        {0, "https://site.invalid/en/tutorial/pc/?from=DialogNetwork&userlocale=en"},
        {7, "https://site.invalid/en/tutorial/pc/?from=DialogNetwork&userlocale=de"},
        {3, "https://site.invalid/zh_TW/tutorial/pc/?from=DialogNetwork&userlocale=zh_TW"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(DialogNetwork::tutorialUrl(site, entry.language).toString(), QString::fromLatin1(entry.url))
            << entry.language;

    // The button opens the built-in site's page without the link marker, named in its event.
    button("button_openTutorial")->click();
    ASSERT_EQ(opened.size(), 1u);
    // Only the end is compared, since the host comes from the built-in site; it is the same page
    // as in the row for language 0.
    EXPECT_TRUE(opened[0].toString().endsWith(QStringLiteral("/en/tutorial/pc/?from=DialogNetwork&userlocale=en")));
    EXPECT_FALSE(opened[0].toString().contains(QStringLiteral("kzp_PC")));
    // The label is itself an address with & and = in it, so events() has to decode it fully for
    // this comparison to hold.
    EXPECT_EQ(events(1), QStringList{QStringLiteral("openTutorialClicked/") + opened[0].toString()});
}

TEST_F(HomeStartActionsTest, PostingChoosersAskASignedOutUserAndFixTheirKind)
{
    // Signed out and the offer declined: no list.
    button("button_submitIllustration")->click();
    EXPECT_EQ(ranDialogs, std::vector<std::string>{"DialogRequireSignUp"});
    EXPECT_TRUE(lists.empty());
    // Accepted: the list follows without asking again.
    ranDialogs.clear();
    // The runner accepts the offer, but nobody is really signed in. The list still has to open on
    // the strength of the accepted offer alone.
    signUpAnswer = QDialog::Accepted;
    button("button_submitManga")->click();
    EXPECT_EQ(ranDialogs, (std::vector<std::string>{"DialogRequireSignUp", "DialogKesvArtworkList"}));
    // A user with an id counts as signed in, so the sign-up offer must not appear in the calls
    // below.
    Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), 7}});
    ranDialogs.clear();
    lists.clear();
    dialog->onButtonSubmitIllustrationClicked();
    dialog->onButtonSubmitMangaClicked();
    dialog->onButtonSendToPublisherClicked();
    EXPECT_EQ(ranDialogs, std::vector<std::string>(3, "DialogKesvArtworkList"));
    ASSERT_EQ(lists.size(), 3u);
    // Same order as the three calls above. The first two share a mode and differ in type, and
    // false in the last column means the type filter is locked.
    const TList expected[] = {{DialogKesvArtworkList::PublishPost, DialogKesvArtworkList::illustrationType, false},
                              {DialogKesvArtworkList::PublishPost, DialogKesvArtworkList::comicType, false},
                              {DialogKesvArtworkList::SendToPublisher, DialogKesvArtworkList::comicType, false}};
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(lists[i].mode, expected[i].mode) << i;
        EXPECT_EQ(lists[i].type, expected[i].type) << i;
        EXPECT_EQ(lists[i].typeChangeable, expected[i].typeChangeable) << i;
    }
    // Sending to a publisher is offered in Japanese only.
    EXPECT_FALSE(button("button_sendToPublisher")->isVisibleTo(dialog.get()));
}

TEST_F(HomeStartActionsTest, TheUserMenuSynchronisesSettings)
{
    // trigger() runs the action as a menu choice would, without opening the menu.
    dialog->actSyncDownload->trigger();
    dialog->actSyncUpload->trigger();
    EXPECT_EQ(commands, (std::vector<std::string>{"syncDownloadAll", "syncUploadAll"}));
    EXPECT_EQ(
        events(2),
        (QStringList{QStringLiteral("SettingsSyncDownloadClicked/"), QStringLiteral("SettingsSyncUploadClicked/")}));
}

// Posting a picture file: the sign-up offer to a signed-out user, then the file, then the form; nothing
// goes further when any of them is turned down.
TEST_F(HomeStartActionsTest, PostingALocalPictureAsksTheFileAndStopsWhereTheUserStops)
{
    const QString picture = writePngPicture(folder, QStringLiteral("sunset.png"), 40, 30);
    // Empty at first, which the dialog takes as a cancelled file choice; the hook below reads it
    // at each call.
    QString chosen;
    int fileDialogs = 0;
    // The hook refers to local variables of this test, so the previous one has to be back in place
    // before they go out of scope.
    const TFileDialogHook previousChooser =
        setOpenFileDialog([&](QWidget*, const QString&, const QString&, const QString&) {
            ++fileDialogs;
            return chosen;
        });
    QToolButton* post = button("button_submitLocalFile");
    ASSERT_NE(post, nullptr);
    EXPECT_FALSE(post->icon().isNull());
    // Signed out and the offer declined: no file is asked.
    post->click();
    EXPECT_EQ(ranDialogs, std::vector<std::string>{"DialogRequireSignUp"});
    EXPECT_EQ(fileDialogs, 0);
    // Signed in, the file choice cancelled: no form.
    // An account whose address is confirmed: the form may post.
    Kesv::authUser().importFromJson(
        QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("emailStatus"), QStringLiteral("active")}});
    ranDialogs.clear();
    post->click();
    EXPECT_TRUE(ranDialogs.empty());
    EXPECT_EQ(fileDialogs, 1);
    // A file chosen: its form, turned down here, and no upload.
    chosen = picture;
    post->click();
    // The form is rejected because signUpAnswer still has its default value.
    EXPECT_EQ(ranDialogs, std::vector<std::string>{"DialogSubmitLocalFile"});
    EXPECT_EQ(fileDialogs, 2);
    EXPECT_TRUE(opened.empty());
    // All three clicks are counted, including the one that stopped at the sign-up offer: the event
    // is posted before any question is asked.
    EXPECT_EQ(events(3), QStringList(3, QStringLiteral("SubmitLocalFileClicked/")));
    // TearDown does not restore this hook, so the test does it itself.
    setOpenFileDialog(previousChooser);
}
