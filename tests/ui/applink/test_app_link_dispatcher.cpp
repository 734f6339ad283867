/*
 * Checks how a custom-scheme link becomes one command on the main window: the dispatcher asks its
 * executors in order which takes the link, settles login where an account is needed, and has the
 * executor call the host. A fake host records those calls and a box recorder keeps the messages
 * shown, so each test compares what ran with what the user was told. The main window pointer and
 * the logged-in user are process-wide state, which the fixture sets before each test and clears
 * after it. Tests of the start-up login wait step a false clock from inside the waiting dispatch,
 * so they take no real seconds.
 */
#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/applink/app_link_dispatcher.h"
#include "ui/applink/app_link_executors.h"
#include "ui/applink/app_link_host.h"
#include "ui/kesv/login_manager.h"
#include "ui/kesvmodel/kesv_resources.h"

// The main window's side of the links: records each command.
class FakeAppLinkHost : public IAppLinkHost {
public:
    bool hasLinkWindow() const override { return windowOpen; }
    LoginManager* appLinkLoginManager() const override { return login; }
    // Counts the offers as well as answering them, so a test can tell a link that stopped at the
    // sign-up offer from one that never reached it. With the default answer of false the offer is
    // declined.
    bool requireSignUp() override
    {
        ++signUpPrompts;
        return signUpAccepted;
    }
    // Succeeds whatever commandsSucceed says; canvas links are judged by the recorded canvases
    // alone.
    bool createLinkCanvas(const TLinkCanvas& made) override
    {
        canvases.push_back(made);
        return true;
    }
    // The order in the text is kind, comic, artwork, version. Illustration 12 at version 3 is
    // recorded as "open 1 -1 12 3", where -1 stands for no comic; a link that names no version
    // gives 0 at the end.
    bool openCloudArtwork(int kind, qint64 comicId, qint64 artworkId, int version) override
    {
        commands.push_back("open " + std::to_string(kind) + " " + std::to_string(comicId) + " "
                           + std::to_string(artworkId) + " " + std::to_string(version));
        return commandsSucceed;
    }
    bool installCloudMaterial(int type, qint64 id) override
    {
        commands.push_back("material " + std::to_string(type) + " " + std::to_string(id));
        return commandsSucceed;
    }
    bool showLibraryPage(qint64 book, qint64 page) override
    {
        commands.push_back("library " + std::to_string(book) + " " + std::to_string(page));
        return commandsSucceed;
    }

    bool windowOpen = true;
    LoginManager* login = nullptr;
    int signUpPrompts = 0;
    bool signUpAccepted = false;
    // Turning this off makes a command fail after it has been recorded, so a test can still see
    // that it was reached.
    bool commandsSucceed = true;
    std::vector<TLinkCanvas> canvases;
    std::vector<std::string> commands;
};

// Gives each test an open main window, no logged-in user and a finished start-up check, so a
// dispatch runs straight through unless the test changes one of these.
class AppLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cloudTestApplication();
        appLinkScheme() = QStringLiteral("kestrovapaint");
        window = std::make_unique<QWidget>();
        AppContext::instance().mainWindow = window.get();
        Kesv::authUser() = Kesv::AuthUser();
        // With the check already done no dispatch waits for it; the tests of the wait set this
        // back to false.
        login.profileChecked = true;
        host.login = &login;
        dispatcher = std::make_unique<KesvCustomUrlSchemeDispathcer>(&host);
        dispatcher->loginWaitPassMs = 1;
    }
    void TearDown() override
    {
        // The global pointer is cleared here because the widget it points to dies with the
        // fixture, right after this.
        AppContext::instance().mainWindow = nullptr;
        Kesv::authUser() = Kesv::AuthUser();
    }
    // JSON numbers are doubles, hence the cast; ids are exact up to 2 to the power 53.
    void logIn(qint64 id) { Kesv::authUser().importFromJson(QJsonObject{{QStringLiteral("id"), double(id)}}); }
    bool dispatch(const char* link)
    {
        return dispatcher->dispatch(QUrl(QString::fromLatin1(link), QUrl::TolerantMode));
    }

    std::unique_ptr<QWidget> window;
    LoginManager login;
    // Declared before the dispatcher, as login is, so that both outlive it: members are destroyed
    // in reverse order, and the dispatcher holds a pointer to the host, which points to the login
    // manager.
    FakeAppLinkHost host;
    std::unique_ptr<KesvCustomUrlSchemeDispathcer> dispatcher;
};

namespace {

// The index of the first executor that takes the link, -1 when none does.
int takenBy(KesvCustomUrlSchemeDispathcer& dispatcher, const char* link)
{
    // Only match is asked, so no command runs and no login is needed. A match that succeeds leaves
    // the link's values in its executor.
    const QUrl url(QString::fromLatin1(link), QUrl::TolerantMode);
    for (size_t i = 0; i < dispatcher.executors.size(); ++i)
        if (dispatcher.executors[i]->match(url))
            return int(i);
    return -1;
}

} // namespace

// QUrl lowers the case of a scheme while parsing, so a test on the parsed link would take the
// capital form too. The text must begin with the scheme and both slashes: one slash is not enough,
// and a file path with the scheme further in is not a link.
TEST_F(AppLinkTest, TheSchemesAreTestedOnTheRawText)
{
    EXPECT_TRUE(KesvCustomUrlSchemeDispathcer::isCustomSchemeUrl(QStringLiteral("kestrovapaint://v1/x")));
    EXPECT_TRUE(KesvCustomUrlSchemeDispathcer::isCustomSchemeUrl(
        QStringLiteral("kestrovapaint-pro-auth-callback-windows://done?token=1")));
    EXPECT_FALSE(KesvCustomUrlSchemeDispathcer::isCustomSchemeUrl(QStringLiteral("KESTROVAPAINT://v1/x")));
    EXPECT_FALSE(KesvCustomUrlSchemeDispathcer::isCustomSchemeUrl(QStringLiteral("kestrovapaint:/v1/x")));
    EXPECT_FALSE(KesvCustomUrlSchemeDispathcer::isCustomSchemeUrl(QStringLiteral("/home/a/kestrovapaint://x.kzp")));
}

// The table fixes the executors' order and the edges of each pattern. Ids may have leading zeros
// and text may follow the closing "_open/", but the action word is case-sensitive. Version 0 is
// refused, and so is artwork 2147483648, one more than a 32-bit signed integer holds. A login
// callback needs a token that is not empty.
TEST_F(AppLinkTest, EachLinkFormGoesToItsExecutorInOrder)
{
    // 0 artworks, 1 materials, 2 new canvas, 3 login callback, 4 library page.
    const struct {
        const char* link;
        int executor;
    } cases[] = {
        {"kestrovapaint://v1/drive/illustrations/12/_open/", 0},
        {"kestrovapaint://v1/drive/illustrations/12/versions/3/_open/", 0},
        {"kestrovapaint://v1/drive/comics/5/items/6/_open/", 0},
        {"kestrovapaint://v1/drive/comics/5/items/6/versions/2/_open/", 0},
        {"kestrovapaint://v1/drive/illustrations/007/_open/", 0},
        {"kestrovapaint://v1/drive/illustrations/12/_open/extra", 0},
        {"kestrovapaint://v1/drive/illustrations/12/versions/0/_open/", -1},
        {"kestrovapaint://v1/drive/illustrations/2147483648/_open/", -1},
        {"kestrovapaint://v1/drive/illustrations/12/_OPEN/", -1},
        {"kestrovapaint://v1/drive/illustrations/12/_get/", -1},
        {"kestrovapaint://v1/drive/materials/brush/12/_get/", 1},
        {"kestrovapaint://v1/drive/materials/tone/12/_get/", 1},
        {"kestrovapaint://v1/drive/materials/font/12/_get/", -1},
        {"kestrovapaint://v1/drive/materials/pattern/12/_get/", -1},
        {"kestrovapaint://v1/drive/materials/brush/12/_open/", -1},
        {"kestrovapaint://v1/local/artworks/_new/?w=10&h=10&dpi=72&bgColor=fff&layerType=32&hasComicGuide=false", 2},
        {"kestrovapaint-pro-auth-callback-windows://callback?token=abc", 3},
        {"kestrovapaint-pro-auth-callback-windows://callback?token=", -1},
        {"kestrovapaint-pro-auth-callback-windows://callback", -1},
        {"kestrovapaint://v1/pub/redud_libraries/books/3/pages/4/_open/", 4},
        {"kestrovapaint://v1/pub/redud_libraries/books/3/pages/4/", -1},
        {"https://v1/drive/illustrations/12/_open/", -1},
        {"kestrovapaint://v1/unknown/", -1},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(takenBy(*dispatcher, entry.link), entry.executor) << entry.link;
    // No command takes a link while there is no main window.
    AppContext::instance().mainWindow = nullptr;
    // The context's window pointer and the host's answer are both cleared, so the result does not
    // depend on which of them an executor asks.
    host.windowOpen = false;
    EXPECT_EQ(takenBy(*dispatcher, "kestrovapaint://v1/pub/redud_libraries/books/3/pages/4/_open/"), -1);
    EXPECT_EQ(takenBy(*dispatcher, "kestrovapaint-pro-auth-callback-windows://callback?token=abc"), -1);
}

TEST_F(AppLinkTest, MatchesRecordWhatTheLinkNames)
{
    // The casts by index rely on the order of executors that the table test fixes; a change of
    // order has to be made in both places.
    auto& artworks = *dynamic_cast<KesvCustomUrlArtworksExecutor*>(dispatcher->executors[0]);
    ASSERT_TRUE(artworks.match(QUrl(QStringLiteral("kestrovapaint://v1/drive/comics/5/items/6/versions/2/_open/"))));
    EXPECT_EQ(artworks.artworkKind, 2);
    EXPECT_EQ(artworks.comicId, 5);
    EXPECT_EQ(artworks.artworkId, 6);
    EXPECT_EQ(artworks.versionNumber, 2);
    // The same executor matches a second link, so the comic 5 and version 2 of the first must give
    // way to -1 and 0. Values left over would open the wrong artwork.
    ASSERT_TRUE(artworks.match(QUrl(QStringLiteral("kestrovapaint://v1/drive/illustrations/007/_open/"))));
    EXPECT_EQ(artworks.artworkKind, 1);
    EXPECT_EQ(artworks.comicId, -1);
    EXPECT_EQ(artworks.artworkId, 7);
    EXPECT_EQ(artworks.versionNumber, 0);
    auto& materials = *dynamic_cast<KesvCustomUrlMaterialsExecutor*>(dispatcher->executors[1]);
    const struct {
        const char* kind;
        int type;
    } kinds[] = {{"brush", 1}, {"item", 2}, {"tile", 5}, {"tone", 6}};
    for (const auto& entry : kinds) {
        ASSERT_TRUE(materials.match(QUrl(
            QStringLiteral("kestrovapaint://v1/drive/materials/%1/12/_get/").arg(QString::fromLatin1(entry.kind)))));
        EXPECT_EQ(materials.materialType, entry.type) << entry.kind;
        EXPECT_EQ(materials.materialId, 12);
    }
    // A library id too long for 64 bits is no id, and no overflow.
    auto& library = *dynamic_cast<KesvCustomUrlPubRedudLibrariesExecutor*>(dispatcher->executors[4]);
    // Four hundred nines are too many even for a double. The link still matches and its page is
    // still read; only the book id falls back to -1.
    ASSERT_TRUE(library.match(QUrl(QStringLiteral("kestrovapaint://v1/pub/redud_libraries/books/%1/pages/4/_open/")
                                       .arg(QString(400, QLatin1Char('9'))))));
    EXPECT_EQ(library.bookId, -1);
    EXPECT_EQ(library.pageId, 4);
}

TEST_F(AppLinkTest, ARefusedLinkIsNamedInTheBoxAsPlainText)
{
    CloudBoxRecorder recorder;
    // The link carries markup on purpose: in a rich-text box the tag would be rendered instead of
    // shown. The comparison below stops before the tag, so it does not depend on how QUrl spells
    // the brackets.
    EXPECT_FALSE(dispatch("kestrovapaint://v1/unknown/<b>x</b>"));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Invalid URL"));
    EXPECT_TRUE(recorder.boxes[0].informativeText.startsWith(
        QStringLiteral("Could not execute because selected URL is an invalid format. \nkestrovapaint://v1/unknown/")));
    EXPECT_EQ(recorder.boxes[0].format, Qt::PlainText);
    EXPECT_TRUE(host.commands.empty());
}

TEST_F(AppLinkTest, ARefusedLoginCallbackDoesNotShowItsToken)
{
    CloudBoxRecorder recorder;
    // Without the main window no executor takes the callback.
    AppContext::instance().mainWindow = nullptr;
    host.windowOpen = false;
    // The refusal box names the link, and this link carries a login token. The value must be
    // masked as "token=***" before the text reaches the box.
    EXPECT_FALSE(dispatch("kestrovapaint-pro-auth-callback-windows://login?token=s3cret-value&x=1"));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_FALSE(recorder.boxes[0].informativeText.contains(QStringLiteral("s3cret")));
    EXPECT_TRUE(recorder.boxes[0].informativeText.contains(QStringLiteral("token=***")));
}

TEST_F(AppLinkTest, LinksThatNeedTheAccountAskForItAndCheckTheUser)
{
    CloudBoxRecorder recorder;
    // Logged out: the sign-up offer; declining it ends the link silently.
    EXPECT_FALSE(dispatch("kestrovapaint://v1/drive/illustrations/12/_open/?u0=7"));
    EXPECT_EQ(host.signUpPrompts, 1);
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_TRUE(host.commands.empty());

    logIn(7);
    // The u0 value is compared as text: with user 7 logged in, "7" passes, while "007" is refused
    // although it is the same number. A missing or empty u0 asks for no particular user.
    const struct {
        const char* link;
        bool runs;
    } cases[] = {
        {"kestrovapaint://v1/drive/illustrations/12/_open/?u0=7", true},
        {"kestrovapaint://v1/drive/illustrations/12/_open/", true},
        {"kestrovapaint://v1/drive/illustrations/12/_open/?u0=", true},
        {"kestrovapaint://v1/drive/illustrations/12/_open/?u0=8", false},
        {"kestrovapaint://v1/drive/illustrations/12/_open/?u0=007", false},
        {"kestrovapaint://v1/drive/materials/tile/3/_get/?u0=8", false},
    };
    for (const auto& entry : cases) {
        recorder.boxes.clear();
        host.commands.clear();
        EXPECT_EQ(dispatch(entry.link), entry.runs) << entry.link;
        EXPECT_EQ(host.commands.size(), entry.runs ? 1u : 0u) << entry.link;
        if (!entry.runs) {
            // An assertion that stops the test, because the next lines index the first box.
            ASSERT_EQ(recorder.boxes.size(), 1u) << entry.link;
            EXPECT_TRUE(
                recorder.boxes[0].text.startsWith(QStringLiteral("The user who opened the app does not match")));
            EXPECT_EQ(recorder.boxes[0].buttons, QMessageBox::StandardButtons(QMessageBox::Close));
        }
    }
    // The other user's id does not matter where no account is needed.
    host.commands.clear();
    EXPECT_TRUE(dispatch("kestrovapaint://v1/pub/redud_libraries/books/3/pages/4/_open/?u0=8"));
    EXPECT_EQ(host.commands, std::vector<std::string>{"library 3 4"});
    // A command that fails shows the invalid-link box; no later executor is tried.
    host.commandsSucceed = false;
    recorder.boxes.clear();
    EXPECT_FALSE(dispatch("kestrovapaint://v1/drive/illustrations/12/versions/3/_open/"));
    // The command was recorded, so the refusal comes from its result and not from the match. The
    // library command is still in the list, hence the look at the last entry.
    EXPECT_EQ(host.commands.back(), "open 1 -1 12 3");
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Invalid URL"));
}

// Steps the test's clock by one login-wait pass on each turn of the event loop while a dispatch waits,
// and runs what the test planned for a given step.
class LoginWaitStepper {
public:
    // The zero-interval timer fires only while an event loop runs, which here means inside a
    // waiting dispatch. The pass length must equal the dispatcher's loginWaitPassMs, or a step is
    // no longer one pass.
    LoginWaitStepper(int passMs, std::function<void(int step)> atStep) : atStep_(std::move(atStep))
    {
        turn_.setInterval(0);
        QObject::connect(&turn_, &QTimer::timeout, [this, passMs] {
            // Counted first, so the planned step numbers start at 1. The clock moves and its
            // listeners are told before the test's own action runs, so that action sees the time
            // of its step.
            ++steps;
            SteppedClock::advance(passMs);
            tolv::msecClockStepped();
            atStep_(steps);
        });
        turn_.start();
    }

    int steps = 0;

private:
    std::function<void(int)> atStep_;
    // Declared after the callback, so the timer is destroyed first and cannot fire into a callback
    // that is gone.
    QTimer turn_;
};

TEST_F(AppLinkTest, TheWaitForTheStartUpCheckIsBoundedAndEndsWithTheCheck)
{
    SteppedClock clock;
    constexpr int passMs = 200;
    dispatcher->loginWaitPassMs = passMs;
    login.profileChecked = false;
    host.signUpAccepted = false;
    {
        // Never checked: the wait ends after its fifty passes (ten seconds) and the link goes on to the
        // sign-up offer as if the check had ended.
        LoginWaitStepper stepper(passMs, [](int) {});
        EXPECT_FALSE(dispatch("kestrovapaint://v1/drive/illustrations/12/_open/"));
        EXPECT_EQ(host.signUpPrompts, 1);
        // Fifty passes of 200 ms make the ten seconds. The upper bound leaves two turns of slack
        // for event loop turns that do not line up with a pass.
        EXPECT_GE(stepper.steps, 50);
        EXPECT_LE(stepper.steps, 52);
    }
    {
        // The check ends at the third pass: the link goes on with the next turn, not at the end of the wait.
        LoginWaitStepper stepper(passMs, [this](int step) {
            if (step == 3) {
                // Set before the signal, so whatever the signal wakes already finds the check
                // done.
                login.profileChecked = true;
                emit login.profileFinished();
            }
        });
        EXPECT_FALSE(dispatch("kestrovapaint://v1/drive/illustrations/12/_open/"));
        // The count runs on from the first block: one offer there, one here.
        EXPECT_EQ(host.signUpPrompts, 2);
        // A new stepper counts from zero. The check ends at step 3 and one further turn is
        // allowed; a wait that ignored the signal and the flag would come to about fifty.
        EXPECT_LE(stepper.steps, 4);
    }
}

TEST_F(AppLinkTest, ALinkArrivingWhileAnotherWaitsRunsAfterItInArrivalOrder)
{
    CloudBoxRecorder recorder;
    SteppedClock clock;
    constexpr int passMs = 200;
    dispatcher->loginWaitPassMs = passMs;
    logIn(7);
    login.profileChecked = false;
    std::vector<bool> laterResults;
    // The two later links are dispatched from inside the first one's wait, so this covers
    // re-entry. Had the link to 13 been matched on arrival, it would have replaced the 12 that the
    // shared executor holds for the waiting link.
    LoginWaitStepper stepper(passMs, [&](int step) {
        if (step == 2) {
            // The same executor as the waiting link, then one that needs no account and could run at once.
            laterResults.push_back(dispatch("kestrovapaint://v1/drive/illustrations/13/_open/"));
            laterResults.push_back(dispatch("kestrovapaint://v1/pub/redud_libraries/books/3/pages/4/_open/"));
        }
        // Only the flag is set, without the signal. The test looks at the order of the commands
        // and not at how soon the wait ends.
        if (step == 3)
            login.profileChecked = true;
    });
    EXPECT_TRUE(dispatch("kestrovapaint://v1/drive/illustrations/12/_open/"));
    // The later two were queued, not run, when they came.
    EXPECT_EQ(laterResults, (std::vector<bool>{false, false}));
    EXPECT_EQ(host.commands, (std::vector<std::string>{"open 1 -1 12 0", "open 1 -1 13 0", "library 3 4"}));
    EXPECT_TRUE(recorder.boxes.empty());
    // Once the queue is empty a link runs at once again.
    host.commands.clear();
    EXPECT_TRUE(dispatch("kestrovapaint://v1/pub/redud_libraries/books/5/pages/6/_open/"));
    EXPECT_EQ(host.commands, std::vector<std::string>{"library 5 6"});
}

TEST_F(AppLinkTest, OversizedLinksAreRefusedBeforeTheyAreRead)
{
    CloudBoxRecorder recorder;
    const QString page = QStringLiteral("kestrovapaint://v1/pub/redud_libraries/books/3/pages/4/_open/");
    // Text after the pattern is allowed, so the padding alone decides.
    const QString longest = page + QString(KesvCustomUrlSchemeDispathcer::maxLinkChars - page.size(), QLatin1Char('x'));
    QString manyItems = page + QStringLiteral("?a=1");
    // The text starts with one item and the loop begins at 1, so it ends with exactly
    // maxLinkQueryItems items.
    for (int i = 1; i < KesvCustomUrlSchemeDispathcer::maxLinkQueryItems; ++i)
        manyItems += QStringLiteral("&a=1");
    const struct {
        QString link;
        bool runs;
    } cases[] = {
        {longest, true},
        {longest + QLatin1Char('x'), false},
        {manyItems, true},
        {manyItems + QStringLiteral("&a=1"), false},
    };
    for (const auto& entry : cases) {
        host.commands.clear();
        recorder.boxes.clear();
        // Goes through dispatchText, which takes the raw text, so a limit can act before a QUrl is
        // built. A failure prints the length, since the links are too long to read.
        EXPECT_EQ(dispatcher->dispatchText(entry.link), entry.runs) << entry.link.size();
        EXPECT_EQ(host.commands.size(), entry.runs ? 1u : 0u) << entry.link.size();
        EXPECT_EQ(recorder.boxes.size(), entry.runs ? 0u : 1u) << entry.link.size();
    }
    // The refusal names the link only up to a readable length, as plain text.
    recorder.boxes.clear();
    EXPECT_FALSE(dispatcher->dispatchText(longest + QLatin1Char('x')));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    const QString prefix = QStringLiteral("Could not execute because selected URL is an invalid format. \n");
    const QString shown = recorder.boxes[0].informativeText.mid(prefix.size());
    EXPECT_EQ(shown, longest.left(KesvCustomUrlSchemeDispathcer::shownLinkChars) + QStringLiteral("..."));
    EXPECT_EQ(recorder.boxes[0].format, Qt::PlainText);
}

// Nobody is logged in during this test, so it also shows that a canvas link needs no account and
// ignores a u0 of 99.
TEST_F(AppLinkTest, NewCanvasLinksAreCheckedAndBuildTheirCanvas)
{
    CloudBoxRecorder recorder;
    const std::string base = "kestrovapaint://v1/local/artworks/_new/?";
    const std::string plain = "dpi=350&bgColor=%23ff8000&layerType=32&hasComicGuide=false";
    // Sides run from 1 to 20000, and of the layer types tried 8 and 32 pass while 16 does not. An
    // empty colour is allowed, but a missing size or comic guide field is not. A guide or a spread
    // set to "true" is refused without its measurements. "TRUE" passes without them because only
    // the exact lower-case word switches the guide on.
    const struct {
        std::string query;
        bool accepted;
    } cases[] = {
        {"w=1200&h=1800&" + plain, true},
        {"w=20000&h=20000&" + plain, true},
        {"w=20001&h=10&" + plain, false},
        {"w=0&h=10&" + plain, false},
        {"w=10&h=10&dpi=1201&bgColor=fff&layerType=32&hasComicGuide=false", false},
        {"w=10&h=10&dpi=72&bgColor=fff&layerType=16&hasComicGuide=false", false},
        {"w=10&h=10&dpi=72&bgColor=red&layerType=8&hasComicGuide=false", false},
        {"w=10&h=10&dpi=72&bgColor=1000000&layerType=8&hasComicGuide=false", false},
        {"w=10&h=10&dpi=72&bgColor=&layerType=8&hasComicGuide=false", true},
        {"w=10&dpi=72&bgColor=fff&layerType=8&hasComicGuide=false", false},
        {"w=10&h=10&dpi=72&bgColor=fff&layerType=8", false},
        {"w=10&h=10&dpi=72&bgColor=fff&layerType=8&hasComicGuide=true", false},
        {"w=10&h=10&dpi=72&bgColor=fff&layerType=8&hasComicGuide=TRUE", true},
        {"w=10&h=10&dpi=72&bgColor=fff&layerType=8&hasComicGuide=false&spread=true", false},
        {"w=10&h=10&dpi=72&bgColor=fff&layerType=8&hasComicGuide=false&title=abc&u0=99", true},
    };
    for (const auto& entry : cases) {
        host.canvases.clear();
        const std::string link = base + entry.query;
        EXPECT_EQ(dispatch(link.c_str()), entry.accepted) << entry.query;
        EXPECT_EQ(host.canvases.size(), entry.accepted ? 1u : 0u) << entry.query;
    }

    host.canvases.clear();
    // A bare '#' normally starts a URL's fragment and would cut the query there. The colour and
    // the fields after it must still be read: layerType=8 comes later and has to arrive as layer
    // kind 1.
    const std::string orange = base + "w=1200&h=1800&dpi=350&bgColor=#ff8000&layerType=8&hasComicGuide=false";
    ASSERT_TRUE(dispatch(orange.c_str()));
    const std::string transparent = base
        + "w=2480&h=3508&dpi=350&bgColor=transparent&layerType=32&hasComicGuide=true&outerW=2480&outerH=3508"
          "&innerW=2000&innerH=3000&bleed=60&spread=true&spineW=40";
    ASSERT_TRUE(dispatch(transparent.c_str()));
    const std::string white = base + "w=5&h=6&dpi=72&bgColor=&layerType=32&hasComicGuide=false";
    ASSERT_TRUE(dispatch(white.c_str()));
    ASSERT_EQ(host.canvases.size(), 3u);
    // These references point into the vector, so no further link may be dispatched while they are
    // in use: a new canvas could move the elements.
    const TLinkCanvas& first = host.canvases[0];
    EXPECT_EQ(first.width, 1200);
    EXPECT_EQ(first.height, 1800);
    EXPECT_EQ(first.dpi, 350);
    EXPECT_EQ(first.layerKind, 1);
    EXPECT_FALSE(first.transparent);
    // The colour is stored as ARGB with full alpha, so ff8000 becomes FFFF8000.
    EXPECT_EQ(first.background, 0xFFFF8000u);
    EXPECT_FALSE(first.comicGuide);
    const TLinkCanvas& second = host.canvases[1];
    EXPECT_TRUE(second.transparent);
    EXPECT_EQ(second.layerKind, 2);
    EXPECT_TRUE(second.comicGuide);
    EXPECT_TRUE(second.spread);
    EXPECT_EQ(second.outerWidth, 2480);
    EXPECT_EQ(second.outerHeight, 3508);
    EXPECT_EQ(second.innerWidth, 2000);
    EXPECT_EQ(second.innerHeight, 3000);
    EXPECT_EQ(second.bleed, 60);
    EXPECT_EQ(second.spineWidth, 40);
    // An empty colour means opaque white, which is different from the word "transparent".
    EXPECT_EQ(host.canvases[2].background, 0xFFFFFFFFu);
    EXPECT_FALSE(KesvCustomUrlNewCanvasExecutor::isTrue(QStringLiteral("True")));
    EXPECT_FALSE(KesvCustomUrlNewCanvasExecutor::isTrue(QString()));
}
