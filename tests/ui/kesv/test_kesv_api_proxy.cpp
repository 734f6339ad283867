#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"

namespace {

// A JSON call to a path of the authentication family that keeps the body it parsed.
class ProbeProxy : public KesvApiProxy {
public:
    explicit ProbeProxy(const QString& path, QObject* parent = nullptr) : KesvApiProxy(parent), path_(path) {}
    QJsonObject json;
    bool raw = false;
    int parsed = 0;
    QJsonObject body;

protected:
    KesvApiReply* buildAndSend() override
    {
        KesvJsonApiRequest request(path_, int(ApiFamily::auth));
        request.json = json;
        request.raw = raw;
        return sendApiRequest(apiManager(), request);
    }
    KesvApiError* parseReply(KesvApiReply* reply) override
    {
        ++parsed;
        body = static_cast<KesvJsonApiReply*>(reply)->body();
        return nullptr;
    }

private:
    QString path_;
};

// What finished delivered, copied inside the call (the error is deleted after it).
struct TFinish {
    bool called = false;
    int count = 0;
    int kind = 0;
    QString code;
    int status = 0;
};

} // namespace

class KesvApiProxyTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override { FakeCloudServiceTest<cloudTestApplication>::SetUp(); }

    TFinish run(ProbeProxy& proxy)
    {
        TFinish result;
        QObject::connect(&proxy, &KesvApiProxy::finished, [&result](KesvApiError* error, KesvApiProxy*) {
            result.called = true;
            ++result.count;
            if (error) {
                result.kind = error->kind();
                result.code = error->code();
                result.status = error->httpStatus();
            }
        });
        proxy.send();
        (void)QTest::qWaitFor([&result] { return result.called; }, 5000);
        return result;
    }
};

namespace {

FakeCloudServer::TReply jsonReply(const QByteArray& body, int status = 200)
{
    FakeCloudServer::TReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

} // namespace

TEST_F(KesvApiProxyTest, ASuccessfulCallSendsTheServiceHeadersAndDeliversTheBody)
{
    server.answer("/auth-api/v1/profile/", jsonReply(FakeCloudServer::envelope("S000000", "ok", R"({"id":5})")));
    ProbeProxy proxy(QStringLiteral("profile/"));
    const TFinish finish = run(proxy);
    ASSERT_TRUE(finish.called);
    EXPECT_EQ(finish.kind, 0);
    EXPECT_EQ(proxy.parsed, 1);
    EXPECT_EQ(proxy.body.value(QStringLiteral("id")).toInt(), 5);
    ASSERT_EQ(server.requests.size(), 1);
    const FakeCloudServer::TRequest& request = server.requests.front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, R"({"body":{}})");
    EXPECT_EQ(request.headers.value("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(request.headers.value("x-kestrova-app-key"), appKey().toUtf8());
    EXPECT_TRUE(request.headers.value("user-agent").startsWith("Mozilla/5.0/KestrovaRedudPro(64bit)/32.4r106 ("));
    EXPECT_FALSE(request.headers.value("x-kestrova-locale").isEmpty());
    // Without a key and a visitor id their headers are absent, not empty.
    EXPECT_FALSE(request.headers.contains("x-kestrova-api-key"));
    EXPECT_FALSE(request.headers.contains("x-kestrova-visitor-key"));

    currentApiKey() = QStringLiteral("key-1");
    currentVisitorId() = QStringLiteral("visitor-1");
    ProbeProxy raw(QStringLiteral("profile/"));
    raw.raw = true;
    ASSERT_TRUE(run(raw).called);
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[1].body, "{}");
    EXPECT_EQ(server.requests[1].headers.value("x-kestrova-api-key"), "key-1");
    EXPECT_EQ(server.requests[1].headers.value("x-kestrova-visitor-key"), "visitor-1");
}

TEST_F(KesvApiProxyTest, FailuresOfEachLayerBecomeTheirErrors)
{
    const struct {
        const char* name;
        FakeCloudServer::TReply reply;
        int kind;
        const char* code;
        int status;
        int parsed;
    } cases[] = {
        {"retry", jsonReply(FakeCloudServer::envelope("R000001", "later", R"({"id":1})")), 3, "R000001", -1, 1},
        {"refused", jsonReply(FakeCloudServer::envelope("E001", "no", "{}")), 3, "E001", -1, 0},
        {"logical", jsonReply(FakeCloudServer::envelope("E000000", "broken", "{}")), 3, "E000000", -1, 0},
        {"lower s", jsonReply(FakeCloudServer::envelope("s000000", "", "{}")), 3, "s000000", -1, 0},
        {"no code", jsonReply(R"({"message":"x","body":{}})"), 3, "DATA0001", -1, 0},
        {"number code", jsonReply(R"({"code":1,"body":{}})"), 3, "DATA0001", -1, 0},
        {"no json", jsonReply("<html>"), 2, "JSON-000", -1, 0},
        {"empty", jsonReply(""), 2, "JSON-000", -1, 0},
        {"server error", jsonReply(R"({"code":"E5","message":"down"})", 500), 1, "HTTP-000", 500, 0},
        {"cut",
         {200, "application/json", {}, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"code\"", false},
         0,
         "",
         0,
         0},
    };
    for (const auto& entry : cases) {
        server.answer("/auth-api/v1/call/", entry.reply);
        ProbeProxy proxy(QStringLiteral("call/"));
        const TFinish finish = run(proxy);
        ASSERT_TRUE(finish.called) << entry.name;
        EXPECT_EQ(finish.count, 1) << entry.name;
        if (entry.kind == 0) {
            // A cut transfer fails somewhere; any error, never success.
            EXPECT_NE(finish.kind, 0) << entry.name;
            continue;
        }
        EXPECT_EQ(finish.kind, entry.kind) << entry.name;
        EXPECT_TRUE(finish.code.startsWith(QString::fromLatin1(entry.code)))
            << entry.name << " " << finish.code.toStdString();
        EXPECT_EQ(finish.status, entry.status) << entry.name;
        EXPECT_EQ(proxy.parsed, entry.parsed) << entry.name;
    }
    // A failed transfer marks the network as unreachable until no call is alive.
    EXPECT_FALSE(isNetworkAccessible());
    apiManager();
    EXPECT_TRUE(isNetworkAccessible());
}

TEST_F(KesvApiProxyTest, AbortDeliversTheCancelledErrorAndAnIdleProxySendsNothing)
{
    FakeCloudServer::TReply hold;
    hold.hold = true;
    server.answer("/auth-api/v1/slow/", hold);
    ProbeProxy idle(QStringLiteral("slow/"));
    QSignalSpy idleSpy(&idle, &KesvApiProxy::finished);
    idle.abort();
    EXPECT_EQ(idleSpy.count(), 0);

    ProbeProxy proxy(QStringLiteral("slow/"));
    QTimer::singleShot(50, &proxy, &KesvApiProxy::abort);
    const TFinish finish = run(proxy);
    ASSERT_TRUE(finish.called);
    EXPECT_EQ(finish.kind, 1);
    EXPECT_EQ(finish.code, QStringLiteral("HTTP-000005"));
    EXPECT_EQ(proxy.parsed, 0);
}

// A service at a closed port of this machine or under a name that never resolves: the call ends at once
// as a transfer error without status (retried later by the callers that retry), its box says what went
// wrong, and the key was never written to the log.
TEST_F(KesvApiProxyTest, AServiceThatIsNotThereEndsAsATransferErrorThatSaysWhy)
{
    const QString closed = closedLoopbackUrl();
    ASSERT_FALSE(closed.isEmpty());
    const struct {
        const char* name;
        QString base;
        const char* code;
        const char* reason;
    } cases[] = {
        {"closed port", closed, "HTTP-000001", nullptr},
        {"unresolvable host", unresolvableServiceUrl(), "HTTP-000003", "service.kestrova.test"},
    };
    currentApiKey() = QStringLiteral("key-not-logged");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        registerApiBaseUrl(ApiFamily::auth, QUrl(c.base + QStringLiteral("/auth-api/v1/")));
        CloudBoxRecorder recorder;
        ProbeProxy proxy(QStringLiteral("profile/"));
        bool retryable = false;
        QObject::connect(&proxy, &KesvApiProxy::finished, [&retryable](KesvApiError* error, KesvApiProxy*) {
            if (!error)
                return;
            retryable = error->isRetrievable();
            error->showApiError(false);
        });
        const TFinish finish = run(proxy);
        ASSERT_TRUE(finish.called);
        EXPECT_EQ(finish.count, 1);
        EXPECT_EQ(finish.kind, 1);
        EXPECT_EQ(finish.code, QLatin1String(c.code));
        EXPECT_EQ(finish.status, -1);
        EXPECT_TRUE(retryable);
        EXPECT_EQ(proxy.parsed, 0);
        ASSERT_EQ(recorder.boxes.size(), 1u);
        EXPECT_EQ(recorder.boxes[0].title, QLatin1String(c.code));
        // The transfer's own reason, in the user's language; a missing host is named.
        EXPECT_FALSE(recorder.boxes[0].text.trimmed().isEmpty());
        if (c.reason) {
            EXPECT_TRUE(recorder.boxes[0].text.contains(QLatin1String(c.reason)))
                << recorder.boxes[0].text.toStdString();
        }
    }
    EXPECT_TRUE(server.requests.isEmpty());
    log.expectNoSecret(QStringLiteral("key-not-logged"));
}

// A completion belongs to its context: an end that comes after the context went reaches nobody, while
// the call itself still ends once; with the context alive its member function takes the end.
TEST_F(KesvApiProxyTest, AnEndAfterItsContextWentReachesNoCompletion)
{
    struct TOwner : QObject {
        int* ends = nullptr;
        void ended(KesvApiError* error, KesvApiProxy*) { *ends += error ? 10 : 1; }
    };
    FakeCloudServer::TReply held = jsonReply(FakeCloudServer::envelope("S000000", "", R"({"id":3})"));
    held.hold = true;
    server.answer("/auth-api/v1/held/", held);
    int ends = 0;
    ProbeProxy proxy(QStringLiteral("held/"));
    QSignalSpy finished(&proxy, &KesvApiProxy::finished);
    {
        TOwner owner;
        owner.ends = &ends;
        proxy.send(&owner, &TOwner::ended);
        ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount() == 1; }, 5000));
    }
    EXPECT_EQ(server.releaseHeld(), 1);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(proxy.parsed, 1);
    EXPECT_EQ(ends, 0);

    server.answer("/auth-api/v1/held/", jsonReply(FakeCloudServer::envelope("S000000", "", "{}")));
    TOwner owner;
    owner.ends = &ends;
    ProbeProxy again(QStringLiteral("held/"));
    again.send(&owner, &TOwner::ended);
    ASSERT_TRUE(QTest::qWaitFor([&ends] { return ends > 0; }, 5000));
    EXPECT_EQ(ends, 1);
}

TEST_F(KesvApiProxyTest, AServiceAddressThatIsNeitherHttpsNorThisMachineIsNeverContacted)
{
    currentApiKey() = QStringLiteral("never-sent");
    // Only an accepted address can be registered through Network.ini; a base set in code is checked
    // again when the request is built.
    registerApiBaseUrl(ApiFamily::auth, QUrl(QStringLiteral("http://service.kestrova.invalid/auth-api/v1/")));
    ProbeProxy proxy(QStringLiteral("profile/"));
    const TFinish finish = run(proxy);
    ASSERT_TRUE(finish.called);
    EXPECT_EQ(finish.kind, 1);
    EXPECT_TRUE(server.requests.isEmpty());
    KesvJsonApiRequest request(QStringLiteral("profile/"), int(ApiFamily::auth));
    EXPECT_TRUE(request.url().isEmpty());
    EXPECT_FALSE(request.buildRequest().hasRawHeader("X-Kestrova-Api-Key"));
}

TEST_F(KesvApiProxyTest, RunWithDialogAnswersOneOnSuccessAndZeroAfterShowingAFailure)
{
    CloudBoxRecorder recorder;
    server.answer("/auth-api/v1/ok/", jsonReply(FakeCloudServer::envelope("S1", "", "{}")));
    server.answer("/auth-api/v1/bad/", jsonReply(FakeCloudServer::envelope("E9", "Refused", "{}")));
    ProbeProxy ok(QStringLiteral("ok/"));
    EXPECT_EQ(ok.runProxyWithDialog(QStringLiteral("Working")), 1);
    EXPECT_TRUE(recorder.boxes.empty());
    ProbeProxy bad(QStringLiteral("bad/"));
    EXPECT_EQ(bad.runProxyWithDialog(QStringLiteral("Working")), 0);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].title, QStringLiteral("E9"));
    // Nothing to send: the dialog is never shown.
    KesvApiProxy nothing;
    EXPECT_EQ(nothing.runProxyWithDialog(QStringLiteral("Working")), 0);
}

TEST_F(KesvApiProxyTest, WithoutTheServiceNothingIsSentAndNothingShownButTheCommandsNotice)
{
    CloudBoxRecorder recorder;
    // A fresh data folder, without Network.ini: the built-in placeholder hosts.
    QTemporaryDir fresh;
    ASSERT_TRUE(fresh.isValid());
    resetNetworkIni();
    loadNetworkIni(fresh.filePath(QStringLiteral("Network.ini")));
    ASSERT_FALSE(isServiceConfigured());
    ProbeProxy proxy(QStringLiteral("profile/"));
    QString shownCode;
    QObject::connect(&proxy, &KesvApiProxy::finished, [&shownCode](KesvApiError* error, KesvApiProxy*) {
        ASSERT_NE(error, nullptr);
        shownCode = error->code();
        EXPECT_TRUE(error->isNotConfigured());
        EXPECT_FALSE(error->isRetrievable());
        error->showApiError(false);
        error->showApiErrorWithText(QStringLiteral("Could not load"));
    });
    const TFinish finish = run(proxy);
    ASSERT_TRUE(finish.called);
    EXPECT_EQ(finish.kind, KesvApiError::notConfiguredKind);
    EXPECT_FALSE(shownCode.isEmpty());
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_TRUE(recorder.boxes.empty());
    // A command says it once, by the account catalog's text.
    showServiceNotConfigured();
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text,
              QStringLiteral("The cloud service is not configured. Cloud commands are not available."));
}

TEST_F(KesvApiProxyTest, AFailureOfACheckNobodyAskedForStaysInTheLog)
{
    CloudBoxRecorder recorder;
    server.answer("/auth-api/v1/bad/", jsonReply(R"({"code":"E5","message":"down"})", 500));
    {
        const KesvQuietErrorScope quiet;
        ProbeProxy checked(QStringLiteral("bad/"));
        EXPECT_EQ(checked.runProxyWithDialog(QStringLiteral("Working")), 0);
    }
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_FALSE(KesvQuietErrorScope::isQuiet());
    // The same failure of a call the user chose is shown.
    ProbeProxy chosen(QStringLiteral("bad/"));
    EXPECT_EQ(chosen.runProxyWithDialog(QStringLiteral("Working")), 0);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_TRUE(recorder.boxes[0].title.startsWith(QStringLiteral("HTTP-")));
    EXPECT_EQ(server.requests.size(), 2);
}
