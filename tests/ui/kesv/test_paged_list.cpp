// The paged-list model every cloud list shows its pages through: which page each move asks for at the
// ends, only the latest move shown, a failure keeping the page shown, and an owner that goes first.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>
#include <utility>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/list_fetch.h"
#include "ui/kesv/network_access.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

constexpr char usersPath[] = "/account-api/v1/users/";
constexpr int perPage = 2;

using UserPages = KesvPagedListModel<Kesv::UserList>;

FakeCloudServer::TReply usersReply(int total, int items = 1)
{
    QByteArray list;
    for (int i = 1; i <= items; ++i)
        list += (i > 1 ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i) + "}";
    return FakeCloudServer::envelopeReply(
        "S000000", R"({"totalItems":)" + QByteArray::number(total) + R"(,"items":[)" + list + "]}");
}

// A number the request's query names, or none.
std::optional<int> queryItem(const FakeCloudServer::TRequest& request, const QString& name)
{
    const QJsonValue value =
        QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject().value(name);
    return value.isDouble() ? std::optional<int>(value.toInt()) : std::nullopt;
}

} // namespace

class KesvPagedListTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    // Shows `page` of a list of `total` users; false when it did not come.
    bool show(UserPages& list, int page, int total)
    {
        server.answer(usersPath, usersReply(total));
        QSignalSpy shown(&list, &KesvPagedList::pageShown);
        return list.fetchPage(page) && shown.wait(5000);
    }
    // The page the last request asked for; 0 for none.
    int lastAskedPage() const
    {
        const QList<FakeCloudServer::TRequest> sent = server.requestsTo(usersPath);
        return sent.isEmpty() ? 0 : queryItem(sent.last(), QStringLiteral("page")).value_or(0);
    }
};

TEST_F(KesvPagedListTest, EachMoveAsksForItsPageAndAMoveLeadingNowhereAsksNothing)
{
    struct TCase {
        const char* name;
        int shownPage; // 0: before any page came
        int total;
        PageStep step;
        int asked; // 0: nothing goes out
        KesvPagingRules rules = {};
    };
    // Five users at two a page fill three pages.
    const TCase cases[] = {
        {"before a page, first", 0, 5, PageStep::first, 1},
        {"before a page, next", 0, 5, PageStep::next, 0},
        {"before a page, last", 0, 5, PageStep::last, 0},
        {"first page, previous", 1, 5, PageStep::previous, 0},
        {"first page, first", 1, 5, PageStep::first, 1},
        {"first page, next", 1, 5, PageStep::next, 2},
        {"first page, last", 1, 5, PageStep::last, 3},
        {"middle page, previous", 2, 5, PageStep::previous, 1},
        {"last page, next", 3, 5, PageStep::next, 0},
        {"last page, last", 3, 5, PageStep::last, 0},
        {"last page, previous", 3, 5, PageStep::previous, 2},
        {"past the last, previous", 4, 5, PageStep::previous, 3},
        {"past the last, next", 4, 5, PageStep::next, 0},
        {"empty list, previous", 3, 0, PageStep::previous, 0},
        {"empty list, first", 3, 0, PageStep::first, 1},
        // The brush list's previous asks for the page before, whatever the page shown held.
        {"brush list, empty list, previous", 3, 0, PageStep::previous, 2, {.backFromEmptyPage = true}},
        {"brush list, first page, previous", 1, 0, PageStep::previous, 0, {.backFromEmptyPage = true}},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.name);
        UserPages list(nullptr, perPage);
        list.setRules(each.rules);
        if (each.shownPage > 0) {
            ASSERT_TRUE(show(list, each.shownPage, each.total));
            EXPECT_EQ(list.page(), each.shownPage);
        }
        server.answer(usersPath, usersReply(each.total));
        const qsizetype before = server.requests.size();
        QSignalSpy shown(&list, &KesvPagedList::pageShown);
        const bool sent = list.step(each.step);
        EXPECT_EQ(sent, each.asked > 0);
        EXPECT_EQ(list.busy(), sent);
        if (!sent) {
            EXPECT_EQ(server.requests.size(), before);
            continue;
        }
        ASSERT_TRUE(shown.wait(5000));
        EXPECT_EQ(lastAskedPage(), each.asked);
        EXPECT_EQ(list.page(), each.asked);
        EXPECT_EQ(queryItem(server.requests.last(), QStringLiteral("itemsPerPage")), perPage);
    }
}

TEST_F(KesvPagedListTest, TheShownPageCountsItsItemsAndTheButtonsFollowIt)
{
    UserPages list(nullptr, perPage);
    EXPECT_FALSE(list.hasShownPage());
    EXPECT_FALSE(list.canFetchPrevious());
    EXPECT_FALSE(list.canFetchNext());
    ASSERT_TRUE(show(list, 3, 5));
    EXPECT_EQ(list.totalItems(), 5);
    EXPECT_EQ(list.pageCount(), 3);
    EXPECT_EQ(list.shownRange().first, 5);
    EXPECT_EQ(list.shownRange().last, 5);
    EXPECT_TRUE(list.canFetchPrevious());
    EXPECT_FALSE(list.canFetchNext());
    ASSERT_NE(list.records(), nullptr);
    EXPECT_EQ(list.records()->count(), 1);

    // Back (to the first and the previous page) and forward as the page buttons offer them.
    const auto offered = [&list] { return std::pair(list.pastFirstPage(), list.canFetchNext()); };
    EXPECT_EQ(offered(), std::pair(true, false));
    ASSERT_TRUE(show(list, 1, 5));
    EXPECT_EQ(offered(), std::pair(false, true));
    // A page that came empty past the first leaves the way back to the first page open.
    ASSERT_TRUE(show(list, 2, 0));
    EXPECT_EQ(offered(), std::pair(true, false));
    EXPECT_FALSE(list.previous());
    server.answer(usersPath, usersReply(0));
    QSignalSpy shown(&list, &KesvPagedList::pageShown);
    ASSERT_TRUE(list.first());
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(lastAskedPage(), 1);
}

TEST_F(KesvPagedListTest, AnOwnerAimsWithoutAskingAndARewindWhileAPageIsOutKeepsBoth)
{
    UserPages list(nullptr, perPage);
    ASSERT_TRUE(show(list, 1, 5));
    const qsizetype before = server.requests.size();
    // Aims from the page asked for add up; one from the page shown starts there again.
    EXPECT_TRUE(list.aim(PageStep::next));
    EXPECT_TRUE(list.aim(PageStep::next));
    EXPECT_EQ(list.requestedPage(), 3);
    EXPECT_FALSE(list.aim(PageStep::next));
    EXPECT_EQ(list.requestedPage(), 3);
    EXPECT_TRUE(list.aim(PageStep::next, KesvPagedList::AimFrom::shownPage));
    EXPECT_EQ(list.requestedPage(), 2);
    EXPECT_EQ(list.page(), 1);
    EXPECT_EQ(server.requests.size(), before);

    // The page that comes is the one sent, though the owner rewound meanwhile; the rewind stays.
    FakeCloudServer::TReply held = usersReply(5);
    held.hold = true;
    server.answer(usersPath, held);
    QSignalSpy shown(&list, &KesvPagedList::pageShown);
    ASSERT_TRUE(list.refresh());
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    list.rewind();
    server.release();
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(lastAskedPage(), 2);
    EXPECT_EQ(list.page(), 2);
    EXPECT_EQ(list.requestedPage(), 1);

    // So does a failure: it takes back only a move nobody rewound.
    FakeCloudServer::TReply refused = FakeCloudServer::envelopeReply("E100001", "{}");
    refused.hold = true;
    server.answer(usersPath, refused);
    QSignalSpy failed(&list, &KesvPagedList::failed);
    ASSERT_TRUE(list.next());
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    list.rewind();
    server.release();
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(list.page(), 2);
    EXPECT_EQ(list.requestedPage(), 1);

    // A page the owner came by is shown as it names it; the page asked for stays.
    list.show(4, 9);
    EXPECT_EQ(list.page(), 4);
    EXPECT_EQ(list.totalItems(), 9);
    EXPECT_EQ(list.requestedPage(), 1);
    EXPECT_TRUE(list.canFetchNext());
}

TEST_F(KesvPagedListTest, AListThatComesWholeAsksForNoPage)
{
    UserPages list(nullptr);
    QSignalSpy shown(&list, &KesvPagedList::pageShown);
    server.answer(usersPath, usersReply(3, 3));
    ASSERT_TRUE(list.refresh());
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_FALSE(queryItem(server.requests.last(), QStringLiteral("page")).has_value());
    EXPECT_FALSE(queryItem(server.requests.last(), QStringLiteral("itemsPerPage")).has_value());
    EXPECT_EQ(list.records()->count(), 3);
    EXPECT_FALSE(list.next());
    EXPECT_FALSE(list.canFetchPrevious());
}

TEST_F(KesvPagedListTest, ANewerMoveDropsTheOlderAndOnlyItsPageIsShown)
{
    UserPages list(nullptr, perPage);
    ASSERT_TRUE(show(list, 1, 5));
    FakeCloudServer::TReply held = usersReply(5, 2);
    held.hold = true;
    server.answerInTurn(usersPath, {held, usersReply(5, 1)});
    QSignalSpy shown(&list, &KesvPagedList::pageShown);
    QSignalSpy busy(&list, &KesvPagedList::busyChanged);
    ASSERT_TRUE(list.next());
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    ASSERT_TRUE(list.last());
    // The older move's call is gone at once, so its reply, whenever it comes, reaches no one.
    EXPECT_EQ(list.findChildren<KesvApiProxy*>().size(), 1);
    ASSERT_TRUE(shown.wait(5000));
    server.release();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(list.page(), 3);
    EXPECT_EQ(list.records()->count(), 1);
    // Busy once, through both moves.
    ASSERT_EQ(busy.size(), 2);
    EXPECT_TRUE(busy.at(0).at(0).toBool());
    EXPECT_FALSE(busy.at(1).at(0).toBool());
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 0; }, 5000));
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(KesvPagedListTest, AFailureKeepsThePageShownAndItsRecords)
{
    const struct {
        const char* name;
        FakeCloudServer::TReply reply;
        int kind;
        KesvPagingRules rules = {};
        int askedAgain = 2;
    } failures[] = {
        {"refused", FakeCloudServer::envelopeReply("E100001", "{}"), KesvApiError::serviceKind},
        {"not json", FakeCloudServer::statusReply(200, "application/json", "<html>"), KesvApiError::notJsonKind},
        {"server error", FakeCloudServer::statusReply(500, "text/plain", "down"), KesvApiError::transferKind},
        {"cut",
         {200, "application/json", {}, "HTTP/1.1 200 OK\r\nContent-Length: 80\r\n\r\n{\"co", false},
         KesvApiError::transferKind},
        // The version list asks again for the page that failed.
        {"version list, refused",
         FakeCloudServer::envelopeReply("E100001", "{}"),
         KesvApiError::serviceKind,
         {.retryFailedPage = true},
         3},
    };
    for (const auto& each : failures) {
        SCOPED_TRACE(each.name);
        UserPages list(nullptr, perPage);
        list.setRules(each.rules);
        ASSERT_TRUE(show(list, 2, 5));
        const Kesv::UserList* records = list.records();
        server.answer(usersPath, each.reply);
        QSignalSpy shown(&list, &KesvPagedList::pageShown);
        int failed = 0;
        int kind = 0;
        QObject::connect(&list, &KesvPagedList::failed, [&](const KesvApiError& error) {
            ++failed;
            kind = error.kind();
        });
        ASSERT_TRUE(list.next());
        ASSERT_TRUE(QTest::qWaitFor([&failed] { return failed > 0; }, 5000));
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(kind, each.kind);
        EXPECT_EQ(shown.size(), 0);
        EXPECT_FALSE(list.busy());
        EXPECT_EQ(list.page(), 2);
        EXPECT_EQ(list.totalItems(), 5);
        EXPECT_EQ(list.records(), records);
        // Asking again asks for the page shown, not the one that failed, unless the rules say otherwise.
        server.answer(usersPath, usersReply(5));
        ASSERT_TRUE(list.refresh());
        ASSERT_TRUE(shown.wait(5000));
        EXPECT_EQ(lastAskedPage(), each.askedAgain);
        EXPECT_EQ(list.page(), each.askedAgain);
    }
}

TEST_F(KesvPagedListTest, AnOwnerGoneOrARegistryAbortEndsTheFetchWithNothingShown)
{
    FakeCloudServer::TReply held = usersReply(5);
    held.hold = true;
    server.answer(usersPath, held);
    int reports = 0;
    {
        UserPages list(nullptr, perPage);
        QObject::connect(&list, &KesvPagedList::pageShown, [&reports] { ++reports; });
        QObject::connect(&list, &KesvPagedList::failed, [&reports] { ++reports; });
        ASSERT_TRUE(list.first());
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    }
    // The connection went with the list.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 0; }, 5000));
    EXPECT_EQ(reports, 0);

    // A named owner holds the call, and a registry counts it among its calls.
    QObject owner;
    NetworkAccess registry;
    UserPages list(&owner, perPage, &registry);
    QSignalSpy shown(&list, &KesvPagedList::pageShown);
    ASSERT_TRUE(list.first());
    EXPECT_EQ(owner.findChildren<KesvApiProxy*>().size(), 1);
    EXPECT_EQ(registry.runningCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    registry.abortAll();
    EXPECT_FALSE(list.busy());
    EXPECT_EQ(list.records(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 0; }, 5000));
    EXPECT_EQ(shown.size(), 0);
}
