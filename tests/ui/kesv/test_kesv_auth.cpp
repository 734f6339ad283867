/*
 * Drives the account proxies against a fake cloud server and checks both ends of each call: the
 * body and headers the server received, and what the user or request record holds once the call
 * has ended. The tests share one key, reached by reference through currentApiKey(): a sign-up or
 * sign-in writes it and a later request carries it, so the fixture empties it after each test. A
 * reply is registered for its path before the proxy is sent, and the recorded requests are read
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_auth_proxies.h"
#include "ui/kesvmodel/kesv_user.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

// The payload sits under "body" in the sent JSON. Bytes that don't parse, or a missing "body",
// give an empty object, so a broken request shows up as a failed comparison.
QJsonObject sentBody(const FakeCloudServer::TRequest& request)
{
    return QJsonDocument::fromJson(request.body).object().value(QStringLiteral("body")).toObject();
}

} // namespace

class KesvAuthTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void TearDown() override
    {
        // The key outlives the fixture object, so a value left here would reach the next test.
        // GoogleTest runs TearDown even when an ASSERT has left the test body early.
        currentApiKey().clear();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }
};

// Sign-up sends the form's three texts with the application key, fills the new user like a sign-in and
// hands its key to the next request; the form's secrets are gone once the call has ended, whatever its
// outcome, and none of them reached the log.
TEST_F(KesvAuthTest, SignUpSendsTheFormFillsTheUserAndForgetsTheSecrets)
{
    // `result` is only the start of the expected text, so whatever follows an error code is not
    // compared. `id` and `key` are what the user and the shared key hold after the call.
    const struct {
        const char* name;
        FakeCloudServer::TReply reply;
        const char* result;
        qint64 id;
        const char* key;
    } cases[] = {
        {"accepted", FakeCloudServer::envelopeReply("S000000", R"({"id":12,"name":"Mia","apiKey":"key-12"})"), "ok", 12,
         "key-12"},
        {"accepted without a key", FakeCloudServer::envelopeReply("S000000", R"({"id":13})"), "ok", 13, ""},
        {"refused", FakeCloudServer::envelopeReply("E010002", R"({"id":14,"apiKey":"never"})"), "3:E010002", -1,
         "before"},
        {"server error", FakeCloudServer::statusReply(500, "text/plain", "down"), "1:HTTP-000401", -1, "before"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests of the earlier cases would otherwise still be listed, and both the count of 1
        // and requests[0] below would be about the wrong call.
        server.requests.clear();
        server.answer("/auth-api/v1/signup/", c.reply, "POST");
        // A starting key tells the cases apart: a refusal must leave "before" in place, while an
        // accepted reply without a key must replace it with an empty one.
        currentApiKey() = QStringLiteral("before");
        Kesv::SignUpUser user;
        // Starting from 99 shows that the -1 expected after a failure is set by the call and is
        // not just the value of an untouched user.
        user.setId(99);
        user.setSignUpName(QStringLiteral("Mia"));
        user.setEmail(QStringLiteral("mia@example.invalid"));
        user.setPassword(QStringLiteral("pa55-word-secret"));
        KesvAuthSignUpProxy proxy(&user, nullptr);
        const QString result = runCloudProxy(proxy);
        EXPECT_TRUE(result.startsWith(QLatin1String(c.result))) << result.toStdString();
        ASSERT_EQ(server.requests.size(), 1);
        EXPECT_EQ(server.requests[0].path, "/auth-api/v1/signup/");
        const QJsonObject sent = sentBody(server.requests[0]);
        // Compares the whole object, so an extra field in the request fails as well as a missing
        // one.
        EXPECT_EQ(sent,
                  (QJsonObject{{QStringLiteral("appKey"), appKey()},
                               {QStringLiteral("name"), QStringLiteral("Mia")},
                               {QStringLiteral("email"), QStringLiteral("mia@example.invalid")},
                               {QStringLiteral("password"), QStringLiteral("pa55-word-secret")}}));
        EXPECT_EQ(user.id(), c.id);
        EXPECT_EQ(currentApiKey(), QLatin1String(c.key));
        EXPECT_TRUE(user.password().isEmpty());
        EXPECT_TRUE(user.email().isEmpty());
        EXPECT_TRUE(user.signUpName().isEmpty());
        log.expectNoSecret(QStringLiteral("pa55-word-secret"));
    }
}

// The id reads -1 from the moment the sign-in is sent; the reply's key goes into the header of the next
// request; the identity and credential are forgotten when it ends.
TEST_F(KesvAuthTest, SignInSignsOutWhileSentAndTheKeyGoesWithTheNextCall)
{
    server.answer("/auth-api/v1/login/", FakeCloudServer::envelopeReply("S000000", R"({"id":5,"apiKey":"key-5"})"));
    server.answer("/auth-api/v1/profile/", FakeCloudServer::envelopeReply("S000000", R"({"id":5})"));
    Kesv::AuthUser account;
    // The account starts out signed in as 4, so the -1 checked right after send() can only come
    // from the sign-in itself.
    account.importFromJson(QJsonObject{{QStringLiteral("id"), 4}});
    account.setIdentity(QStringLiteral("a@example.invalid"));
    account.setCredential(QStringLiteral("hunter2-secret"));
    KesvAuthLoginProxy login(&account, nullptr);
    login.send();
    // The test has not waited for events since send(), so this is the state before the reply is
    // handled.
    EXPECT_EQ(account.id(), -1);
    EXPECT_FALSE(account.isLoggedIn());
    ASSERT_TRUE(QTest::qWaitFor([&] { return account.isLoggedIn(); }, 10000));
    EXPECT_EQ(account.id(), 5);
    EXPECT_TRUE(account.identity().isEmpty());
    EXPECT_TRUE(account.credential().isEmpty());
    EXPECT_EQ(sentBody(server.requests[0]).value(QStringLiteral("credential")).toString(),
              QStringLiteral("hunter2-secret"));

    KesvAuthProfileProxy profile(&account, nullptr);
    // Uses the same account after the sign-in has ended. Its request is the latest one the server
    // recorded, which is why the header is read from requests.last().
    ASSERT_EQ(runCloudProxy(profile), QStringLiteral("ok"));
    EXPECT_EQ(server.requests.last().headers.value("x-kestrova-api-key"), "key-5");
    log.expectNoSecret(QStringLiteral("hunter2-secret"));
    log.expectNoSecret(QStringLiteral("key-5"));
}

// A sign-in whose answer comes after the user asked to sign out signs nobody in: the key stays empty.
TEST_F(KesvAuthTest, ASignInAnsweredAfterASignOutDoesNotSetTheKeyAgain)
{
    FakeCloudServer::TReply held = FakeCloudServer::envelopeReply("S000000", R"({"id":5,"apiKey":"late-key"})");
    // The server keeps this reply back until release(), which lets the test place the sign-out
    // between the sign-in's request and its answer.
    held.hold = true;
    server.answer("/auth-api/v1/login/", held);
    server.answer("/auth-api/v1/logout/", FakeCloudServer::envelopeReply("S000000", "{}"));
    Kesv::AuthUser account;
    KesvAuthLoginProxy login(&account, nullptr);
    QString loginResult;
    QObject::connect(&login, &KesvApiProxy::finished, [&loginResult](KesvApiError* error, KesvApiProxy*) {
        loginResult = error ? error->code() : QStringLiteral("ok");
    });
    login.send();
    // Without this wait the sign-out could reach the server before the sign-in, and the order
    // under test would not be certain.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.heldCount("/auth-api/v1/login/") == 1; }, 10000));

    KesvAuthLogoutProxy logout(&account, nullptr);
    ASSERT_EQ(runCloudProxy(logout), QStringLiteral("ok"));
    server.release("/auth-api/v1/login/");
    // The key is only worth checking once the sign-in has ended; before that it would be empty
    // simply because the reply had not come. Either ending will do, since loginResult is set for
    // an error and for a success.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loginResult.isEmpty(); }, 10000));
    EXPECT_TRUE(currentApiKey().isEmpty());
    EXPECT_FALSE(account.isLoggedIn());
}

// The social sign-in sends its record and reads the page's address back into it; the record stays a
// request: null and not loaded.
TEST_F(KesvAuthTest, TheSocialSignInSendsItsRecordAndReadsThePageBack)
{
    server.answer("/auth-api/v1/social_open_web/",
                  FakeCloudServer::envelopeReply("S000000", R"({"url":"https://signin.kestrova.invalid/s"})"));
    // The provider is given as the number 2 and goes out as the word "facebook".
    Kesv::SocialOpenWeb request(QStringLiteral("scheme-x"), QStringLiteral("rk-1"), 2);
    KesvAuthSocialOpenWebProxy proxy(&request, nullptr);
    ASSERT_EQ(runCloudProxy(proxy), QStringLiteral("ok"));
    EXPECT_EQ(sentBody(server.requests[0]),
              (QJsonObject{{QStringLiteral("deliverScheme"), QStringLiteral("scheme-x")},
                           {QStringLiteral("requestKey"), QStringLiteral("rk-1")},
                           {QStringLiteral("provider"), QStringLiteral("facebook")}}));
    EXPECT_EQ(request.url(), QStringLiteral("https://signin.kestrova.invalid/s"));
    EXPECT_TRUE(request.isNull());
    EXPECT_FALSE(request.isLoaded());
}
