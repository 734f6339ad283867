#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <memory>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"

// The fake service itself, reached with a bare network access manager: what each route, record and
// fault of it does, so that the client's tests can rely on it.
class FakeCloudServerTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    struct TAnswer {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;
        QByteArray body;
        QByteArray location;
    };

    TAnswer send(const QByteArray& method, const QString& pathAndQuery, const QByteArray& body = {},
                 QNetworkRequest::RedirectPolicy redirects = QNetworkRequest::ManualRedirectPolicy)
    {
        QNetworkRequest request(QUrl(server.baseUrl() + pathAndQuery));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirects);
        std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, body));
        return finish(reply.get());
    }

    static TAnswer finish(QNetworkReply* reply)
    {
        EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
        TAnswer answer;
        answer.error = reply->error();
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        answer.location = reply->rawHeader("Location");
        return answer;
    }

    QNetworkAccessManager network;
};

TEST_F(FakeCloudServerTest, ARouteAnswersItsMethodAndRefusesAnotherWith405)
{
    server.answer("/drive-api/v1/users/", FakeCloudServer::envelopeReply("S000000", "{}"), "POST");
    EXPECT_EQ(send("POST", QStringLiteral("/drive-api/v1/users/")).status, 200);
    EXPECT_EQ(send("GET", QStringLiteral("/drive-api/v1/users/")).status, 405);
    EXPECT_EQ(send("GET", QStringLiteral("/elsewhere/")).status, 404);
    // A route without a method answers every one.
    server.answer("/any/", FakeCloudServer::statusReply(200, "text/plain", "yes"));
    EXPECT_EQ(send("DELETE", QStringLiteral("/any/")).body, "yes");
    ASSERT_EQ(server.requests.size(), 4);
    EXPECT_EQ(server.requests[1].method, "GET");
    EXPECT_EQ(server.requests[3].method, "DELETE");
}

TEST_F(FakeCloudServerTest, RequestsKeepTheirQueryItemsAndHeadersInOrder)
{
    server.answer("/q/", FakeCloudServer::statusReply(200, "text/plain", ""));
    QNetworkRequest request(QUrl(server.baseUrl() + QStringLiteral("/q/?b=2&a=1&b=3&text=x%20y%26z")));
    request.setRawHeader("X-Second", "2");
    request.setRawHeader("X-First", "1");
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    finish(reply.get());
    ASSERT_EQ(server.requests.size(), 1);
    const FakeCloudServer::TRequest& got = server.requests[0];
    EXPECT_EQ(got.path, "/q/");
    const QList<QPair<QString, QString>> expected{{QStringLiteral("b"), QStringLiteral("2")},
                                                  {QStringLiteral("a"), QStringLiteral("1")},
                                                  {QStringLiteral("b"), QStringLiteral("3")},
                                                  {QStringLiteral("text"), QStringLiteral("x y&z")}};
    EXPECT_EQ(got.query, expected);
    const QList<QByteArray> names = got.headers.names();
    EXPECT_LT(names.indexOf("x-second"), names.indexOf("x-first"));
    EXPECT_EQ(got.headers.value("X-FIRST"), "1");
}

TEST_F(FakeCloudServerTest, AQueuedFaultAnswersTheNextRequestsThenTheRouteComesBack)
{
    server.answer("/f/", FakeCloudServer::envelopeReply("S000000", "{}"));
    server.queueFault("/f/", FakeCloudServer::statusReply(503, "text/plain", "busy"), 2);
    EXPECT_EQ(send("POST", QStringLiteral("/f/")).status, 503);
    EXPECT_EQ(send("POST", QStringLiteral("/f/")).status, 503);
    EXPECT_EQ(send("POST", QStringLiteral("/f/")).status, 200);

    // Any status, content type and body, and the envelopes the service's codes make.
    server.queueFault("/f/", FakeCloudServer::statusReply(404, "Application/JSON; charset=UTF-8", R"({"code":"E1"})"));
    server.queueFault("/f/", FakeCloudServer::envelopeReply("R000001", "{}"));
    const TAnswer json = send("POST", QStringLiteral("/f/"));
    EXPECT_EQ(json.status, 404);
    EXPECT_EQ(json.body, R"({"code":"E1"})");
    EXPECT_EQ(send("POST", QStringLiteral("/f/")).body, R"({"code":"R000001","message":"","body":{}})");
}

TEST_F(FakeCloudServerTest, CutResetHeldAndStreamedAnswersArriveAsTheyClaim)
{
    FakeCloudServer::TReply cut = FakeCloudServer::statusReply(200, "application/json", R"({"code":"S0)");
    cut.cutShortBy = 100;
    server.queueFault("/x/", cut);
    EXPECT_NE(send("GET", QStringLiteral("/x/")).error, QNetworkReply::NoError);

    FakeCloudServer::TReply reset;
    reset.reset = true;
    server.queueFault("/x/", reset, 2);
    // A POST: a GET that loses its connection before any answer is sent once more by the client.
    const TAnswer dropped = send("POST", QStringLiteral("/x/"), "data");
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    EXPECT_EQ(dropped.status, 0);

    FakeCloudServer::TReply streamed = FakeCloudServer::statusReply(200, "application/octet-stream", "head");
    streamed.streamBytes = 3 * 1024 * 1024 + 5;
    server.queueFault("/x/", streamed);
    const TAnswer large = send("GET", QStringLiteral("/x/"));
    EXPECT_EQ(large.error, QNetworkReply::NoError);
    EXPECT_EQ(large.body.size(), 4 + 3 * 1024 * 1024 + 5);
    EXPECT_TRUE(large.body.startsWith("head  "));

    // A held request waits until the test releases it, then gets the route's answer.
    FakeCloudServer::TReply held = FakeCloudServer::statusReply(200, "text/plain", "late");
    held.hold = true;
    server.queueFault("/x/", held);
    std::unique_ptr<QNetworkReply> waiting(network.get(QNetworkRequest(QUrl(server.baseUrl() + "/x/"))));
    // The server holds it and so has written nothing: the reply cannot have finished.
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/x/") == 1; }, 10000));
    EXPECT_FALSE(waiting->isFinished());
    server.release("/x/");
    const TAnswer released = finish(waiting.get());
    EXPECT_EQ(released.body, "late");
    EXPECT_EQ(server.heldCount(), 0);
}

TEST_F(FakeCloudServerTest, BodiesOverTheKeptLengthAreCountedAndAnsweredWhenWhole)
{
    server.answer("/bucket/", FakeCloudServer::statusReply(200, "text/plain", "stored"));
    server.keepBodiesUpTo = 16;
    // Far more than one read of the socket, so the dropped body arrives in many pieces.
    const QByteArray big(1 << 20, 'b');
    const struct {
        QByteArray body;
        bool kept;
    } cases[] = {{QByteArray(16, 'k'), true}, {QByteArray(17, 'd'), false}, {big, false}, {QByteArray(), true}};
    for (const auto& c : cases) {
        server.requests.clear();
        const TAnswer answer = send("POST", QStringLiteral("/bucket/"), c.body);
        EXPECT_EQ(answer.body, "stored") << c.body.size();
        ASSERT_EQ(server.requests.size(), 1);
        EXPECT_EQ(server.requests[0].bodyBytes, c.body.size());
        EXPECT_EQ(server.requests[0].body, c.kept ? c.body : QByteArray()) << c.body.size();
    }
}

TEST_F(FakeCloudServerTest, ARedirectPointsAtASecondListenerStandingForAnotherHost)
{
    FakeCloudServer other;
    other.answer("/stolen/", FakeCloudServer::statusReply(200, "text/plain", "other host"));
    server.answer("/moved/", FakeCloudServer::redirectReply(other.baseUrl() + QStringLiteral("/stolen/")));
    const TAnswer manual = send("GET", QStringLiteral("/moved/"));
    EXPECT_EQ(manual.status, 302);
    EXPECT_EQ(manual.location, (other.baseUrl() + QStringLiteral("/stolen/")).toUtf8());
    EXPECT_TRUE(other.requests.isEmpty());
    // A client that follows it reaches the other listener, which records the request.
    EXPECT_EQ(send("GET", QStringLiteral("/moved/"), {}, QNetworkRequest::NoLessSafeRedirectPolicy).body, "other host");
    EXPECT_EQ(other.requests.size(), 1);
}

TEST_F(FakeCloudServerTest, AMultipartBodyIsParsedIntoItsParts)
{
    server.answer("/bucket/", FakeCloudServer::statusReply(204, "text/plain", ""));
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart text;
    text.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"policy\""));
    text.setBody("p-1");
    form->append(text);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"a.png\""));
    file.setBody(QByteArray("\r\n--not a boundary\r\n", 20));
    form->append(file);
    std::unique_ptr<QNetworkReply> reply(network.post(QNetworkRequest(QUrl(server.baseUrl() + "/bucket/")), form));
    form->setParent(reply.get());
    finish(reply.get());
    ASSERT_EQ(server.requests.size(), 1);
    const QList<FakeCloudServer::TPart>& parts = server.requests[0].parts;
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "policy");
    EXPECT_FALSE(parts[0].hasFileName);
    EXPECT_EQ(parts[0].body, "p-1");
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].fileName, "a.png");
    EXPECT_EQ(parts[1].contentType, "application/octet-stream");
    EXPECT_EQ(parts[1].body, QByteArray("\r\n--not a boundary\r\n", 20));
}

TEST_F(FakeCloudServerTest, TheServicePointsAtTheServerAndTheLogIsCaptured)
{
    EXPECT_EQ(apiBaseUrl(ApiFamily::drive), QUrl(server.baseUrl() + QStringLiteral("/drive-api/v1/")));

    qDebug() << "a line with token-42 in it";
    EXPECT_TRUE(log.contains(QStringLiteral("token-42")));
    EXPECT_NONFATAL_FAILURE(log.expectNoSecret(QStringLiteral("token-42")), "the log holds a secret");
    log.expectNoSecret(QStringLiteral("token-43"));
}
