/*
 * Exercises the contest area of DialogNetwork against a fake server and checks what it shows,
 * counts, opens and reports. A test scripts the list answer, runs a list request until no reply is
 * alive, then compares the widgets with the server's request log and with the addresses the
 * recording opener caught. The opener and the endpoint settings live outside the fixture, so SetUp
 * replaces them and TearDown puts them back. The random choice is read from a member, which makes
 * the contest shown predictable.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <memory>
#include <vector>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_server.h"
#include "tests/ui/home/home_test_support.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/common/new_arrival_button.h"
#include "ui/home/dialog_network.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesvmodel/kesv_contest.h"

namespace {

constexpr char contestsPath[] = "/pub-api/v1/contests/";

} // namespace

// The home dialog's contest area over the fake publishing service, which also hosts the banners and
// collects the usage events; the random choice is the test's.
class HomeContestsTest : public ::testing::Test {
protected:
    // Runs once, ahead of the first SetUp, which already builds widgets.
    static void SetUpTestSuite() { cloudTestApplication(); }
    void SetUp() override
    {
        // The order counts: settings left by another test go first, then the endpoints are pointed
        // at the fake server, and the dialog is built last.
        resetNetworkIni();
        ASSERT_TRUE(folder.isValid());
        pointHomeServiceAt(server, folder);
        dialog = std::make_unique<DialogNetwork>(folder.path() + QLatin1Char('/'));
        // The lambda reads the member at call time, so a test can set random after the dialog
        // exists.
        dialog->randomValue = [this] { return random; };
        // Hands back the opener it replaces, kept for TearDown. The lambda answers true, as if the
        // page had been opened.
        previousOpener = setExternalUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // The recording opener captures this fixture and must not stay installed beyond it.
        setExternalUrlOpener(previousOpener);
        dialog.reset();
        resetNetworkIni();
    }
    // A contest of the code with the categories' codes, its banner hosted under /img/.
    QString contestJson(const char* code, const QStringList& categories, const char* detail = nullptr) const
    {
        QStringList parts;
        for (const QString& category : categories)
            parts.append(QStringLiteral(R"({"categoryCode":"%1"})").arg(category));
        const QString page =
            detail ? QString::fromLatin1(detail) : QStringLiteral("https://site.example/c/%1").arg(code);
        // The four values are filled in one pass, so a percent sign within a page address is not
        // taken for a placeholder. Code A yields the title TA and the picture path /img/A.png,
        // which the tests rely on.
        return QStringLiteral(R"({"contestMasterCode":"%1","title":"T%1","detailPageUrl":"%2",)"
                              R"("bannerImage":{"url":"%3/img/%1.png"},"categories":[%4]})")
            .arg(QLatin1String(code), page, server.baseUrl(), parts.join(QLatin1Char(',')));
    }
    void answerContests(const QStringList& contests)
    {
        // An empty list joins to nothing and gives an empty contests array: a successful answer
        // without contests, not a failure.
        server.answer(contestsPath,
                      FakeCloudServer::envelopeReply(
                          "S000000", ("{\"contests\":[" + contests.join(QLatin1Char(',')) + "]}").toUtf8()));
    }
    void writeSeenCodes(const QByteArray& bytes) const
    {
        const QString path = folder.filePath(QStringLiteral("dialogSettings/DialogKesvContestList/default.json"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        // Opening for writing truncates, so the codes of one case replace those of the case
        // before.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Runs one list request to its end, with every banner download it started.
    void fetchAndSettle()
    {
        dialog->fetchKesvContestList();
        // The assertion ends only this helper, not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return cloudRepliesAlive(*dialog) == 0; }, 10000));
    }
    int requestsTo(const QByteArray& path) const
    {
        int count = 0;
        for (const FakeCloudServer::TRequest& request : server.requests)
            count += request.path == path ? 1 : 0;
        return count;
    }
    // The contest events received, as "action/label", once `count` of them have come.
    QStringList contestEvents(int count)
    {
        const auto received = [this] {
            QStringList result;
            for (const FakeCloudServer::TRequest& request : server.requests) {
                if (request.path != homeCollectPath)
                    continue;
                const QUrlQuery form(QString::fromUtf8(request.body));
                const QString action = form.queryItemValue(QStringLiteral("ea"));
                // Other events sent to the same path do not count towards the number waited for.
                if (action.startsWith(QLatin1String("contest")))
                    result.append(action + QLatin1Char('/') + form.queryItemValue(QStringLiteral("el")));
            }
            return result;
        };
        // The list is rebuilt from the log at each poll. Surplus events are returned too, so
        // comparing the whole list also catches one that should not have been sent.
        EXPECT_TRUE(QTest::qWaitFor([&] { return received().size() >= count; }, 10000));
        return received();
    }
    QToolButton* banner() const { return dialog->contestButtons.constFirst(); }

    QTemporaryDir folder;
    FakeCloudServer server;
    // Declared after the folder and the server, so it is destroyed before them.
    std::unique_ptr<DialogNetwork> dialog;
    quint64 random = 0;
    std::vector<QUrl> opened;
    TExternalUrlOpener previousOpener;
};

TEST_F(HomeContestsTest, AnEmptyListShowsTheNoContestLabelAndNoBadge)
{
    answerContests({});
    fetchAndSettle();
    EXPECT_EQ(requestsTo(contestsPath), 1);
    EXPECT_TRUE(banner()->isHidden());
    EXPECT_FALSE(dialog->labelNoContest->isHidden());
    EXPECT_EQ(dialog->buttonApplyContest->count, 0);
    EXPECT_TRUE(dialog->buttonApplyContest->isEnabled());
    EXPECT_TRUE(dialog->buttonContestMore->isEnabled());
    // Nothing was shown: a click opens nothing, and no contest was reported as shown.
    banner()->click();
    EXPECT_TRUE(opened.empty());
    // The click is still reported, with an empty label.
    EXPECT_EQ(contestEvents(1), QStringList{QStringLiteral("contestClicked/")});
}

TEST_F(HomeContestsTest, TheBadgeCountsEnterableContestsTheListHasNotShown)
{
    // A and C can be entered; B has two categories and D a category the application does not enter.
    answerContests({contestJson("A", {QStringLiteral("20")}),
                    contestJson("B", {QStringLiteral("20"), QStringLiteral("07")}),
                    contestJson("C", {QStringLiteral("07")}), contestJson("D", {QStringLiteral("05")})});
    // With [1,"C"] the number is skipped and C is taken off, which leaves A and a count of 1. B in
    // a seen list changes nothing, as it was not counted in the first place.
    const struct {
        const char* seen;
        int count;
    } cases[] = {
        {nullptr, 2},
        {R"({"masterCodes":["A"]})", 1},
        {R"({"masterCodes":["A","C","B"]})", 0},
        {R"({"masterCodes":[]})", 2},
        // A file that is not the list's counts every enterable contest as new.
        {"not json", 2},
        {R"(["A","C"])", 2},
        {R"({"masterCodes":"A"})", 2},
        {R"({"masterCodes":[1,"C"]})", 1},
    };
    // The case without a file has to stay first, because a file once written remains for the cases
    // after it. The count is worked out anew by each fetch: it falls to 0 in the third case and is
    // back at 2 in the fourth.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seen ? c.seen : "no file");
        if (c.seen)
            writeSeenCodes(c.seen);
        fetchAndSettle();
        EXPECT_EQ(dialog->buttonApplyContest->count, c.count);
    }
}

// With a single contest the reload can only choose A again, so the second request and the second
// contestShow are what prove that the choice was carried out in full.
TEST_F(HomeContestsTest, EveryChoiceShowsTheContestAndDownloadsItsBannerAgain)
{
    answerContests({contestJson("A", {QStringLiteral("20")})});
    server.answer("/img/A.png", FakeCloudServer::statusReply(200, "image/png", pngPictureBytes(888, 500, Qt::blue)));
    fetchAndSettle();
    EXPECT_FALSE(banner()->isHidden());
    EXPECT_TRUE(dialog->labelNoContest->isHidden());
    EXPECT_EQ(banner()->toolTip(), QStringLiteral("TA"));
    EXPECT_EQ(banner()->iconSize(), QSize(444, 250));
    // The 888 x 500 banner is halved to fit 444 x 250.
    EXPECT_EQ(banner()->icon().availableSizes().value(0), QSize(444, 250));
    const QStringList cached = QDir(folder.filePath(QStringLiteral("contest_banner_cache"))).entryList(QDir::Files);
    ASSERT_EQ(cached.size(), 1);
    // The cached file's name is not taken over from the address.
    EXPECT_FALSE(cached[0].contains(QLatin1String("A.png")));

    dialog->onContestReloadClicked();
    ASSERT_TRUE(QTest::qWaitFor([this] { return cloudRepliesAlive(*dialog) == 0; }, 10000));
    EXPECT_EQ(requestsTo("/img/A.png"), 2);
    EXPECT_EQ(contestEvents(2), (QStringList{QStringLiteral("contestShow/A"), QStringLiteral("contestShow/A")}));

    banner()->click();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://site.example/c/A?ref=kestrovapaintpro")));
}

TEST_F(HomeContestsTest, OnlyWebPagesOfAContestAreOpened)
{
    // With two contests listed, the value 1 picks the second one.
    random = 1;
    answerContests({contestJson("A", {QStringLiteral("20")}, "https://site.example/a"),
                    contestJson("B", {QStringLiteral("20")}, "file:///etc/passwd")});
    fetchAndSettle();
    // B is shown with its title like any other contest; the refusal comes only at the click.
    EXPECT_EQ(banner()->toolTip(), QStringLiteral("TB"));
    banner()->click();
    EXPECT_TRUE(opened.empty());
}

TEST_F(HomeContestsTest, AFailedListShowsItsErrorAndNoContest)
{
    // A contest is shown first, so that the hidden button afterwards is a change made by the
    // failure and not the dialog's initial state.
    answerContests({contestJson("A", {QStringLiteral("20")})});
    fetchAndSettle();
    ASSERT_FALSE(banner()->isHidden());
    // Created after the successful request, so a box counted here comes from the failure.
    CloudBoxRecorder boxes;
    server.answer(contestsPath, FakeCloudServer::statusReply(500, "text/plain", "down"));
    fetchAndSettle();
    EXPECT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(banner()->isHidden());
    EXPECT_FALSE(dialog->labelNoContest->isHidden());
    EXPECT_EQ(dialog->buttonApplyContest->count, 0);
    EXPECT_TRUE(dialog->buttonApplyContest->isEnabled());
    EXPECT_TRUE(dialog->buttonContestMore->isEnabled());
}

TEST_F(HomeContestsTest, AShowWhileTheListIsAskedForAsksNothingMore)
{
    answerContests({contestJson("A", {QStringLiteral("20")})});
    dialog->fetchKesvContestList();
    EXPECT_FALSE(dialog->buttonApplyContest->isEnabled());
    EXPECT_FALSE(dialog->buttonContestMore->isEnabled());
    // Called before the test has waited for the first request. The single request and the single
    // list entry below show that this call adds neither.
    dialog->fetchKesvContestList();
    ASSERT_TRUE(QTest::qWaitFor([this] { return cloudRepliesAlive(*dialog) == 0; }, 10000));
    EXPECT_EQ(requestsTo(contestsPath), 1);
    EXPECT_EQ(dialog->contestList->count(), 1);
}
