/*
 * Makes cloud calls through kesvCall against the fake server and checks what each completion is
 * told: a filled record, a kind of error, or nothing because it must not run. A table pairs each
 * endpoint with its path, its success reply and a maker that hides the endpoint's types, so one
 * loop can run the same situation for every row. Completions write through references into objects
 * the test holds, which therefore have to outlive the call. The last test leaves the table and
 * follows calls kept in their owner's registry.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "app/service_endpoints.h"
#include "engine/text/text_style.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_auth_proxies.h"
#include "ui/kesv/kesv_call.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesv/kesv_text_render_proxy.h"
#include "ui/kesv/network_access.h"
#include "ui/kesvmodel/kesv_user.h"

namespace {

// What a completion saw: how often it ran, the error's kind (0 for none) and what the record said.
struct TOutcome {
    int calls = 0;
    // Starts at -1 because 0 means success; a completion that never ran can't be taken for one
    // that went well.
    int kind = -1;
    bool hasRecord = false;
    QString record;
};

// The records the calls fill, and the completion that reads them.
struct TCallRecords {
    // The id is part of the request path, so it has to match the "/users/5/" that the table and
    // the tests register replies for.
    TCallRecords() { user.setId(5); }
    Kesv::User user;
    Kesv::AuthUser account;
    tolv::TTextStyle style;
};

using TMake = std::function<KesvApiProxy*(QObject* owner, TCallRecords& records, TOutcome& outcome)>;

// A call of the endpoint whose completion writes the outcome; `describe` says what the record holds.
template <class Endpoint>
TMake caller(std::function<typename Endpoint::Args(TCallRecords&)> args,
             std::function<QString(typename KesvRecordOf<Endpoint>::Type&, TCallRecords&)> describe)
{
    // `args` and `describe` are copied because the maker is stored in the table long after
    // caller() has returned. `outcome` and `records` are references and must stay alive until the
    // call has ended or its owner is gone. The arguments are built at this point, so they point
    // into the records of the current run.
    return [args, describe](QObject* owner, TCallRecords& records, TOutcome& outcome) {
        return kesvCall<Endpoint>(owner, args(records), [&outcome, &records, describe](KesvResultOf<Endpoint> result) {
            ++outcome.calls;
            outcome.kind = result.errorKind();
            outcome.hasRecord = bool(result);
            // The record may only be read when the result holds one, so on a failure `record`
            // stays empty.
            if (result)
                outcome.record = describe(result.record(), records);
            // Exactly one of the two is there in every completion: an error or a record.
            EXPECT_EQ(result.error() == nullptr, bool(result));
        });
    };
}

// Produces real PNG bytes, since the drawn picture is decoded from the raw reply. Only the size is
// read back, so the black fill doesn't matter.
QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

namespace E = KesvEndpoint;

// A few endpoints of each way a result comes back: a record filled in place (a resource, the account)
// and one the call takes from the answer and hands over (the drawn picture).
struct TEndpointUnderTest {
    const char* name;
    QByteArray path;
    FakeCloudServer::TReply success;
    const char* record;
    TMake make;
    // Whether the answer is the service's JSON envelope (else raw bytes, which only the transfer fails).
    bool json;
};

// The first two records are pointers, and their describers compare addresses to show that the very
// object passed in comes back filled. The third is a QImage taken from the reply, so pngOf(3, 2)
// ends up as "picture 3x2".
const TEndpointUnderTest endpoints[] = {
    {"resource fetch", "/drive-api/v1/users/5/",
     FakeCloudServer::envelopeReply("S000000", R"({"id":5,"name":"Filled"})"), "user 5 Filled",
     caller<E::ResourceFetch>([](TCallRecords& r) { return E::ResourceFetch::Args{&r.user}; },
                              [](Kesv::ResourceBase*& record, TCallRecords& r) {
                                  // The record handed is the one the call was made with, filled.
                                  return record == &r.user
                                      ? QStringLiteral("user %1 %2").arg(r.user.id()).arg(r.user.name())
                                      : QStringLiteral("another record");
                              }),
     true},
    {"account profile", "/auth-api/v1/profile/", FakeCloudServer::envelopeReply("S000000", R"({"id":8,"name":"Me"})"),
     "account 8 Me",
     caller<E::AuthProfile>([](TCallRecords& r) { return E::AuthProfile::Args{&r.account}; },
                            [](Kesv::AuthUser*& record, TCallRecords& r) {
                                return record == &r.account
                                    ? QStringLiteral("account %1 %2").arg(record->id()).arg(record->name())
                                    : QStringLiteral("another record");
                            }),
     true},
    {"text render",
     "/text-api/v1/render/",
     {200, "image/png", pngOf(3, 2), {}, false},
     "picture 3x2",
     caller<E::TextRender>([](TCallRecords& r) { return E::TextRender::Args{&r.style}; },
                           [](QImage& picture, TCallRecords&) {
                               return QStringLiteral("picture %1x%2").arg(picture.width()).arg(picture.height());
                           }),
     false},
};

class KesvCallTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    // Runs the endpoint's call to its end against the reply its path is given.
    TOutcome run(const TEndpointUnderTest& endpoint, const FakeCloudServer::TReply& reply)
    {
        server.answer(endpoint.path, reply);
        TCallRecords records;
        records.style.lines = {u"ab"};
        TOutcome outcome;
        // Declared after the records and the outcome, so it is destroyed before them. If the wait
        // below times out, the call goes with its owner before the objects it refers to.
        QObject owner;
        KesvApiProxy* call = endpoint.make(&owner, records, outcome);
        // A call object is expected even when the service is not configured; that failure arrives
        // through the completion too.
        EXPECT_NE(call, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([&outcome] { return outcome.calls > 0; }, 5000));
        // Gives a wrongly repeated completion the chance to run before the count is compared with
        // 1.
        QCoreApplication::processEvents();
        EXPECT_EQ(outcome.calls, 1);
        return outcome;
    }
};

TEST_F(KesvCallTest, ASuccessHandsTheRecordOfTheRow)
{
    currentApiKey() = QStringLiteral("key");
    for (const TEndpointUnderTest& endpoint : endpoints) {
        SCOPED_TRACE(endpoint.name);
        const TOutcome outcome = run(endpoint, endpoint.success);
        EXPECT_EQ(outcome.kind, 0);
        EXPECT_TRUE(outcome.hasRecord);
        EXPECT_EQ(outcome.record.toStdString(), endpoint.record);
    }
    // This fixture doesn't clear the key itself. The loop uses EXPECT and not ASSERT, so a failing
    // row still gets here.
    currentApiKey().clear();
}

TEST_F(KesvCallTest, EachKindOfFailureReachesTheCompletionWithoutARecord)
{
    struct TFailure {
        const char* what;
        FakeCloudServer::TReply reply;
        int kind;
        // Set for replies that are only a failure to a caller expecting the JSON envelope.
        bool jsonOnly;
    };
    FakeCloudServer::TReply dropped;
    dropped.reset = true;
    const TFailure failures[] = {
        {"service refusal", FakeCloudServer::envelopeReply("E000001", "{}"), KesvApiError::serviceKind, true},
        {"server error", FakeCloudServer::statusReply(500, "text/plain", "down"), KesvApiError::transferKind, false},
        {"connection dropped", dropped, KesvApiError::transferKind, false},
        {"no JSON", FakeCloudServer::statusReply(200, "application/json", "{not json"), KesvApiError::notJsonKind,
         true},
    };
    // Has to exist before the first call so that it sees any message box the calls might open.
    CloudBoxRecorder boxes;
    for (const TEndpointUnderTest& endpoint : endpoints) {
        for (const TFailure& failure : failures) {
            // The picture endpoint takes raw bytes and is left out of the two envelope failures,
            // which makes 4 + 4 + 2 = 10 runs.
            if (failure.jsonOnly && !endpoint.json)
                continue;
            SCOPED_TRACE(std::string(endpoint.name) + ", " + failure.what);
            const TOutcome outcome = run(endpoint, failure.reply);
            EXPECT_EQ(outcome.kind, failure.kind);
            EXPECT_FALSE(outcome.hasRecord);
        }
    }
    // The completion decides what the user is told: the call itself shows nothing.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(KesvCallTest, WithoutTheServiceEveryCallEndsAsNotConfiguredAndSendsNothing)
{
    // The folder is new and empty, so the settings are loaded from a path where no file exists.
    // The ASSERT below makes sure this really leaves the service unconfigured before anything is
    // concluded from it.
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    resetNetworkIni();
    loadNetworkIni(fresh.filePath(QStringLiteral("Network.ini")));
    ASSERT_FALSE(isServiceConfigured());
    for (const TEndpointUnderTest& endpoint : endpoints) {
        SCOPED_TRACE(endpoint.name);
        // A working reply is registered all the same, so a request that did go out would succeed
        // and be noticed.
        const TOutcome outcome = run(endpoint, endpoint.success);
        EXPECT_EQ(outcome.kind, KesvApiError::notConfiguredKind);
        EXPECT_FALSE(outcome.hasRecord);
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(KesvCallTest, AReplyAfterTheOwnerWentCallsNothing)
{
    for (const TEndpointUnderTest& endpoint : endpoints) {
        SCOPED_TRACE(endpoint.name);
        FakeCloudServer::TReply held = endpoint.success;
        held.hold = true;
        server.answer(endpoint.path, held);
        TCallRecords records;
        records.style.lines = {u"ab"};
        TOutcome outcome;
        auto owner = std::make_unique<QObject>();
        // A QPointer turns null when its object is destroyed, which shows that the call dies
        // together with its owner.
        const QPointer<KesvApiProxy> call(endpoint.make(owner.get(), records, outcome));
        // The request must have reached the server first; otherwise the owner would go before
        // there was any reply to come late.
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
        owner.reset();
        EXPECT_TRUE(call.isNull());
        // Nothing has been released yet, so the count drops because the waiting request itself
        // went away.
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 0; }, 5000));
        server.releaseHeld();
        // Lets calls that are already posted run before the count is read; a check made at once
        // could miss a late completion.
        ASSERT_TRUE(settlePostedCalls());
        EXPECT_EQ(outcome.calls, 0);
        EXPECT_FALSE(outcome.hasRecord);
    }
}

// A call kept in its owner's registry leaves it before its completion runs; an abort through the
// registry reaches the completion as a cancelled transfer.
TEST_F(KesvCallTest, AKeptCallLeavesTheRegistryBeforeItsCompletion)
{
    // One object is both the QObject that owns the call and the registry that keeps it, so both
    // roles can be passed as &owner.
    struct TOwner : QObject, NetworkAccess {};
    TOwner owner;
    server.answer("/drive-api/v1/users/5/", FakeCloudServer::envelopeReply("S000000", R"({"id":5})"));
    Kesv::User user;
    user.setId(5);
    // -1 marks a completion that has not run; the wait below relies on it, since the count itself
    // can't be negative.
    int runningInCompletion = -1;
    kesvCall<E::ResourceFetch>(&owner, {&user},
                               [&](KesvResultOf<E::ResourceFetch>) { runningInCompletion = owner.runningCount(); },
                               {&owner, QStringLiteral("fetch")});
    // The call is registered by the time kesvCall returns, before any event has been handled.
    EXPECT_EQ(owner.runningCount(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runningInCompletion >= 0; }, 5000));
    EXPECT_EQ(runningInCompletion, 0);

    FakeCloudServer::TReply held = FakeCloudServer::envelopeReply("S000000", "{}");
    held.hold = true;
    server.answer("/drive-api/v1/users/5/", held);
    bool cancelled = false;
    kesvCall<E::ResourceFetch>(&owner, {&user},
                               [&](KesvResultOf<E::ResourceFetch> result) {
                                   cancelled = !result && result.errorKind() == KesvApiError::transferKind
                                       && result.error()->isCanceled();
                               },
                               {&owner, {}});
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    // The completion runs inside abortAll(): `cancelled` is checked on the next line without
    // waiting for events.
    owner.abortAll();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(owner.runningCount(), 0);
    server.releaseHeld();
    // Brings the held count back to 0, because the next part waits for exactly two held replies.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 0; }, 5000));

    // Kept only while registered: a call displaced by a newer one under its key, or aborted through the
    // registry, reaches no one; the newer call's end does.
    QList<int> ends;
    // `which` is copied into each completion, while all of them append to the same `ends`.
    const auto keptOnly = [&](int which) { return [&ends, which](KesvResultOf<E::ResourceFetch>) { ends << which; }; };
    // The `true` asks for a completion only while the call is registered. Calls 1 and 2 use
    // different keys, so neither displaces the other and both wait at the server.
    kesvCall<E::ResourceFetch>(&owner, {&user}, keptOnly(1), {&owner, QStringLiteral("row"), true});
    kesvCall<E::ResourceFetch>(&owner, {&user}, keptOnly(2), {&owner, QStringLiteral("other"), true});
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 2; }, 5000));
    // From here on the path answers at once, so call 3 can end while 1 and 2 are still held.
    server.answer("/drive-api/v1/users/5/", FakeCloudServer::envelopeReply("S000000", R"({"id":5})"));
    kesvCall<E::ResourceFetch>(&owner, {&user}, keptOnly(3), {&owner, QStringLiteral("row"), true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ends.isEmpty(); }, 5000));
    // Call 2 is still registered and is aborted here. Unlike the cancelled call above, it must
    // stay silent, as must call 1, which lost its key "row" to call 3; so `ends` holds 3 alone.
    owner.abortAll();
    server.releaseHeld();
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, QList<int>{3});
}

} // namespace
