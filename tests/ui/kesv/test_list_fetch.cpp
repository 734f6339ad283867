/*
 * Checks that a list fetch keeps at most one query out, gives a filled list to its completion, and
 * reports nothing for a query that was replaced, dropped or aborted. Each test starts a fetch
 * whose completion writes into a TFetched, then lets the event loop run until the server or the
 * completion has got far enough. Replies marked as held keep a query open for as long as a test
 * needs to interrupt it.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/list_fetch.h"
#include "ui/kesv/network_access.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

// What a fetch's completion saw.
struct TFetched {
    // A count instead of a flag, so that a second report of the same query would show.
    int calls = 0;
    QString code;
    bool handed = false;
    // -1 stands for no list at all, which keeps that apart from an empty list with a count of 0.
    int count = -1;
};

// The completion refers to seen, which has to outlive the query. The list is destroyed when the
// completion returns, so only facts about it are kept.
KesvListFetch<Kesv::UserList>::Completion recordInto(TFetched& seen)
{
    return [&seen](KesvApiError* error, std::unique_ptr<Kesv::UserList> list) {
        ++seen.calls;
        seen.code = error ? error->code() : QString();
        seen.handed = list != nullptr;
        seen.count = list ? list->count() : -1;
    };
}

std::unique_ptr<Kesv::UserList> pageQuery(int page)
{
    auto list = std::make_unique<Kesv::UserList>();
    list->setPage(page);
    list->setItemsPerPage(2);
    return list;
}

} // namespace

class KesvListFetchTest : public FakeCloudServiceTest<cloudTestApplication> {};

TEST_F(KesvListFetchTest, OnlyTheLatestQueryEndsAndHandsItsFilledListOver)
{
    FakeCloudServer::TReply first = FakeCloudServer::envelopeReply("S000000", R"({"totalItems":3,"items":[{"id":1}]})");
    // The server keeps this reply back until release() is called.
    first.hold = true;
    server.answerInTurn(
        "/account-api/v1/users/",
        {first, FakeCloudServer::envelopeReply("S000000", R"({"totalItems":3,"items":[{"id":2},{"id":3}]})")});
    QObject owner;
    KesvListFetch<Kesv::UserList> fetch;
    TFetched dropped;
    TFetched latest;
    ASSERT_TRUE(fetch.fetch(&owner, pageQuery(1), recordInto(dropped)));
    // Waiting until the server holds the first query makes sure that it has used up the first of
    // the two answers, leaving the second for the newer query.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    // The held query runs below its owner: the count read once it is dropped sees its calls.
    EXPECT_EQ(cloudRepliesRunning(owner), 1);
    // A newer query replaces the one still out.
    ASSERT_TRUE(fetch.fetch(&owner, pageQuery(2), recordInto(latest)));
    EXPECT_EQ(fetch.fetching()->page(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&latest] { return latest.calls > 0; }, 5000));
    // The old reply is let go only after the newer query has ended, so a late answer gets its
    // chance to disturb the result.
    server.release();
    EXPECT_EQ(latest.calls, 1);
    EXPECT_EQ(latest.code, QString());
    EXPECT_TRUE(latest.handed);
    // The count is that of the items in the reply, not the totalItems of 3.
    EXPECT_EQ(latest.count, 2);
    EXPECT_FALSE(fetch.running());
    EXPECT_EQ(fetch.fetching(), nullptr);
    // The dropped one's connection went with it: the service sees it closed, and nothing reports.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 0; }, 5000));
    EXPECT_EQ(dropped.calls, 0);
    EXPECT_EQ(cloudRepliesRunning(owner), 0);
}

TEST_F(KesvListFetchTest, AFailureHandsNoListAndADroppedFetchEndsNothing)
{
    server.answer("/account-api/v1/users/", FakeCloudServer::envelopeReply("E100001", "{}"));
    QObject owner;
    KesvListFetch<Kesv::UserList> fetch;
    TFetched failed;
    ASSERT_TRUE(fetch.fetch(&owner, pageQuery(1), recordInto(failed)));
    ASSERT_TRUE(QTest::qWaitFor([&failed] { return failed.calls > 0; }, 5000));
    EXPECT_EQ(failed.code, "E100001");
    EXPECT_FALSE(failed.handed);

    // This reply would be a success if it arrived, so only the drop can keep the completion from
    // running.
    FakeCloudServer::TReply held = FakeCloudServer::envelopeReply("S000000", "{}");
    held.hold = true;
    server.answer("/account-api/v1/users/", held);
    TFetched dropped;
    ASSERT_TRUE(fetch.fetch(&owner, pageQuery(1), recordInto(dropped)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    fetch.drop();
    EXPECT_FALSE(fetch.running());
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 0; }, 5000));
    EXPECT_EQ(dropped.calls, 0);
}

TEST_F(KesvListFetchTest, AFetchKeptInARegistryIsOneOfItsCallsAndEndsDroppedWhenTheRegistryAborts)
{
    server.answer("/account-api/v1/users/",
                  FakeCloudServer::envelopeReply("S000000", R"({"totalItems":1,"items":[{"id":1}]})"));
    QObject owner;
    NetworkAccess registry;
    KesvListFetch<Kesv::UserList> fetch;
    TFetched done;
    ASSERT_TRUE(fetch.fetch(&owner, pageQuery(1), recordInto(done), &registry));
    // The count is read before the event loop runs again, so the call must be entered in the
    // registry within fetch() itself.
    EXPECT_EQ(registry.runningCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done.calls > 0; }, 5000));
    EXPECT_TRUE(done.handed);
    EXPECT_EQ(registry.runningCount(), 0);

    FakeCloudServer::TReply held = FakeCloudServer::envelopeReply("S000000", "{}");
    held.hold = true;
    server.answer("/account-api/v1/users/", held);
    TFetched aborted;
    ASSERT_TRUE(fetch.fetch(&owner, pageQuery(2), recordInto(aborted), &registry));
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    registry.abortAll();
    // The abort takes effect at once: neither the registry nor the fetch needs the event loop to
    // let go of the call.
    EXPECT_EQ(registry.runningCount(), 0);
    EXPECT_FALSE(fetch.running());
    EXPECT_EQ(aborted.calls, 0);
    // A drop takes the call off the registry too.
    ASSERT_TRUE(fetch.fetch(&owner, pageQuery(3), recordInto(aborted), &registry));
    EXPECT_EQ(registry.runningCount(), 1);
    fetch.drop();
    EXPECT_EQ(registry.runningCount(), 0);
    // Both the aborted and the dropped query write to the same record, so this zero covers the two
    // of them.
    EXPECT_EQ(aborted.calls, 0);
}
