#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

#include "app/service_endpoints.h"
#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/kesv_api_envelope.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_api_manager.h"
#include "ui/kesv/kesv_api_proxy.h"
#include "ui/kesv/kesv_api_reply.h"
#include "ui/kesv/kesv_api_request.h"
#include "ui/kesv/kesv_upload_proxies.h"

namespace {

// A call whose request the test builds; the reply's body is taken in as each kind of reply gives it.
class VerbProxy : public KesvApiProxy {
public:
    explicit VerbProxy(std::function<KesvApiRequest*()> make) : make_(std::move(make)) {}

    int finishes = 0;
    int errorKind = 0;
    QString errorCode;
    QByteArray bytes;
    QByteArray written;
    QString suffix;
    QJsonObject body;
    KesvApiReply* sent = nullptr;

    bool runToEnd()
    {
        connect(this, &KesvApiProxy::finished, this, [this](KesvApiError* error, KesvApiProxy*) {
            ++finishes;
            errorKind = error ? error->kind() : 0;
            errorCode = error ? error->code() : QString();
        });
        send();
        return QTest::qWaitFor([this] { return finishes > 0; }, 20000);
    }

    // Reads through writeTo instead of readAll.
    bool useWriteTo = false;

protected:
    KesvApiReply* buildAndSend() override
    {
        const std::unique_ptr<KesvApiRequest> request(make_());
        sent = sendApiRequest(apiManager(), *request);
        return sent;
    }
    KesvApiError* parseReply(KesvApiReply* reply) override
    {
        if (auto* plain = qobject_cast<KesvBodyApiReply*>(reply)) {
            suffix = QString::fromLatin1(plain->fileSuffix());
            if (useWriteTo) {
                QBuffer buffer(&written);
                buffer.open(QIODevice::WriteOnly);
                EXPECT_TRUE(plain->writeTo(&buffer));
            } else {
                bytes = plain->readAll();
            }
            // Read once: nothing is left for a second reader.
            EXPECT_TRUE(plain->readAll().isEmpty());
        }
        if (auto* json = qobject_cast<KesvJsonApiReply*>(reply))
            body = json->body();
        return nullptr;
    }

private:
    std::function<KesvApiRequest*()> make_;
};

// The service headers among what a request carried, lower case, in the order they arrived.
QList<QByteArray> serviceHeaderOrder(const FakeCloudServer::TRequest& request)
{
    QList<QByteArray> order;
    for (const QByteArray& name : request.headers.names()) {
        if (name.startsWith("x-kestrova-") || name == "user-agent")
            order.append(name);
    }
    return order;
}

} // namespace

class KesvApiRequestsTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        currentApiKey() = QStringLiteral("secret-api-key-7");
        currentVisitorId() = QStringLiteral("visitor-9");
    }
    void TearDown() override
    {
        // Whatever the test sent, the user's key never reached the log.
        log.expectNoSecret(QStringLiteral("secret-api-key-7"));
        currentApiKey().clear();
        currentVisitorId().clear();
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    QUrl at(const QString& path) const { return QUrl(server.baseUrl() + path); }
};

TEST_F(KesvApiRequestsTest, AGetSendsTheUrlsQueryThenItsItemsInOrderAndReadsTheBody)
{
    server.answer("/files/list", FakeCloudServer::statusReply(200, "Image/PNG", "PNGDATA"), "GET");
    VerbProxy proxy([this] {
        return new KesvGetApiRequest(at(QStringLiteral("/files/list?own=1")),
                                     {{QStringLiteral("z"), QStringLiteral("last-first")},
                                      {QStringLiteral("token"), QStringLiteral("query-secret+1 &x=y%")},
                                      {QStringLiteral("a"), QStringLiteral("2")}});
    });
    ASSERT_TRUE(proxy.runToEnd());
    EXPECT_EQ(proxy.finishes, 1);
    EXPECT_EQ(proxy.errorKind, 0);
    EXPECT_EQ(proxy.bytes, "PNGDATA");
    EXPECT_EQ(proxy.suffix, QStringLiteral("png"));
    ASSERT_EQ(server.requests.size(), 1);
    const FakeCloudServer::TRequest& got = server.requests[0];
    EXPECT_EQ(got.method, "GET");
    const QList<QPair<QString, QString>> query{{QStringLiteral("own"), QStringLiteral("1")},
                                               {QStringLiteral("z"), QStringLiteral("last-first")},
                                               {QStringLiteral("token"), QStringLiteral("query-secret+1 &x=y%")},
                                               {QStringLiteral("a"), QStringLiteral("2")}};
    EXPECT_EQ(got.query, query);
    // The service headers in their order, the key and visitor last; no content type on a GET.
    EXPECT_EQ(serviceHeaderOrder(got),
              (QList<QByteArray>{"x-kestrova-locale", "x-kestrova-app-key", "user-agent", "x-kestrova-api-key",
                                 "x-kestrova-visitor-key"}));
    EXPECT_EQ(got.headers.value("x-kestrova-api-key"), "secret-api-key-7");
    EXPECT_FALSE(got.headers.contains("content-type"));
    // The address is logged without its query.
    EXPECT_TRUE(log.contains(server.baseUrl() + QStringLiteral("/files/list")));
    log.expectNoSecret(QStringLiteral("query-secret"));
}

TEST_F(KesvApiRequestsTest, APutSendsItsBodyOrNoneAndADeleteItsQuery)
{
    server.answer("/drive-api/v1/preferences/3/", FakeCloudServer::statusReply(200, "application/json", R"({"ok":1})"),
                  "PUT");
    VerbProxy empty([this] { return new KesvPutApiRequest(at(QStringLiteral("/drive-api/v1/preferences/3/"))); });
    ASSERT_TRUE(empty.runToEnd());
    VerbProxy filled([this] {
        return new KesvPutApiRequest(at(QStringLiteral("/drive-api/v1/preferences/3/")), "put-body-secret");
    });
    filled.useWriteTo = true;
    ASSERT_TRUE(filled.runToEnd());
    EXPECT_EQ(filled.written, R"({"ok":1})");
    EXPECT_EQ(filled.suffix, QStringLiteral("json"));

    server.answer("/drive-api/v1/artworks/5/", FakeCloudServer::statusReply(204, "text/plain", ""), "DELETE");
    VerbProxy removal([this] {
        return new KesvDeleteApiRequest(at(QStringLiteral("/drive-api/v1/artworks/5/")),
                                        {{QStringLiteral("force"), QStringLiteral("1")}});
    });
    ASSERT_TRUE(removal.runToEnd());
    EXPECT_EQ(removal.errorKind, 0);

    ASSERT_EQ(server.requests.size(), 3);
    EXPECT_EQ(server.requests[0].method, "PUT");
    EXPECT_TRUE(server.requests[0].body.isEmpty());
    EXPECT_EQ(server.requests[0].headers.value("content-length"), "0");
    EXPECT_EQ(server.requests[1].body, "put-body-secret");
    EXPECT_EQ(server.requests[2].method, "DELETE");
    EXPECT_EQ(server.requests[2].query,
              (QList<QPair<QString, QString>>{{QStringLiteral("force"), QStringLiteral("1")}}));
    for (const FakeCloudServer::TRequest& request : server.requests)
        EXPECT_EQ(request.headers.value("x-kestrova-api-key"), "secret-api-key-7") << request.method.constData();
    log.expectNoSecret(QStringLiteral("put-body-secret"));

    // A method the route does not take is an HTTP failure.
    VerbProxy wrong([this] { return new KesvGetApiRequest(at(QStringLiteral("/drive-api/v1/artworks/5/"))); });
    ASSERT_TRUE(wrong.runToEnd());
    EXPECT_EQ(wrong.errorKind, 1);
}

TEST_F(KesvApiRequestsTest, TheKeyGoesOnlyToServiceHostsOnEveryVerbAndNoRedirectLeavesTheHost)
{
    FakeCloudServer other;
    other.answer("/take/", FakeCloudServer::envelopeReply("S000000", "{}"));
    const QUrl elsewhere(other.baseUrl() + QStringLiteral("/take/"));
    const std::function<KesvApiRequest*()> requests[] = {
        [&] { return new KesvGetApiRequest(elsewhere); },
        [&] { return new KesvPutApiRequest(elsewhere, "x"); },
        [&] { return new KesvDeleteApiRequest(elsewhere); },
        [&] {
            return new KesvPostApiRequest(elsewhere, {{QStringLiteral("a"), QStringLiteral("b")}});
        },
        // An absolute path replaces the family's base, host and all.
        [&] { return new KesvJsonApiRequest(elsewhere.toString(), int(ApiFamily::drive)); },
    };
    for (const auto& make : requests) {
        VerbProxy proxy(make);
        ASSERT_TRUE(proxy.runToEnd());
    }
    ASSERT_EQ(other.requests.size(), 5);
    for (const FakeCloudServer::TRequest& request : other.requests) {
        EXPECT_FALSE(request.headers.contains("x-kestrova-api-key")) << request.method.constData();
        EXPECT_FALSE(request.headers.contains("x-kestrova-visitor-key")) << request.method.constData();
        EXPECT_TRUE(request.headers.contains("x-kestrova-app-key")) << request.method.constData();
    }

    // The service redirects to another host: the call fails there and the other host hears nothing.
    server.answer("/drive-api/v1/moved/", FakeCloudServer::redirectReply(elsewhere.toString()));
    for (const auto& make : {std::function<KesvApiRequest*()>(
                                 [this] { return new KesvGetApiRequest(at(QStringLiteral("/drive-api/v1/moved/"))); }),
                             std::function<KesvApiRequest*()>([] {
                                 return new KesvJsonApiRequest(QStringLiteral("moved/"), int(ApiFamily::drive));
                             })}) {
        VerbProxy proxy(make);
        ASSERT_TRUE(proxy.runToEnd());
        EXPECT_EQ(proxy.errorKind, 1);
    }
    EXPECT_EQ(other.requests.size(), 5);
}

TEST_F(KesvApiRequestsTest, AJsonBodyIsWrappedOrRawAndItsPathIsResolvedAgainstTheFamily)
{
    server.answer("/drive-api/v1/illustrations/",
                  FakeCloudServer::envelopeReply("S000000", R"({"items":[1,2],"one":{"a":1},"n":3})"));
    server.answer("/illustrations/", FakeCloudServer::envelopeReply("S000000", "{}"));
    VerbProxy wrapped([] { return new KesvJsonApiRequest(QStringLiteral("illustrations/"), int(ApiFamily::drive)); });
    ASSERT_TRUE(wrapped.runToEnd());
    VerbProxy raw([] {
        auto* request = new KesvJsonApiRequest(QStringLiteral("/illustrations/"), int(ApiFamily::drive));
        request->raw = true;
        return request;
    });
    ASSERT_TRUE(raw.runToEnd());
    ASSERT_EQ(server.requests.size(), 2);
    EXPECT_EQ(server.requests[0].path, "/drive-api/v1/illustrations/");
    EXPECT_EQ(server.requests[0].body, R"({"body":{}})");
    EXPECT_EQ(server.requests[0].body.size(), 11);
    EXPECT_EQ(server.requests[1].path, "/illustrations/");
    EXPECT_EQ(server.requests[1].body, "{}");
    EXPECT_EQ(serviceHeaderOrder(server.requests[0]),
              (QList<QByteArray>{"x-kestrova-locale", "x-kestrova-app-key", "user-agent", "x-kestrova-api-key",
                                 "x-kestrova-visitor-key"}));

    // The typed reads of the body.
    KesvJsonApiReply* reply = qobject_cast<KesvJsonApiReply*>(wrapped.sent);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->bodyValue(QStringLiteral("n")).toInt(), 3);
    EXPECT_TRUE(reply->bodyValue(QStringLiteral("none")).isUndefined());
    EXPECT_EQ(reply->bodyArray(QStringLiteral("items")).size(), 2);
    EXPECT_TRUE(reply->bodyArray(QStringLiteral("one")).isEmpty());
    EXPECT_EQ(reply->bodyObject(QStringLiteral("one")).value(QStringLiteral("a")).toInt(), 1);
    EXPECT_TRUE(reply->bodyObject(QStringLiteral("items")).isEmpty());
}

TEST_F(KesvApiRequestsTest, TwoCallsAtOnceEachSeeOnlyTheirOwnFinish)
{
    FakeCloudServer::TReply first = FakeCloudServer::statusReply(200, "text/plain", "first");
    first.hold = true;
    server.answer("/one/", first);
    server.answer("/two/", FakeCloudServer::statusReply(200, "text/plain", "second"));
    VerbProxy slow([this] { return new KesvGetApiRequest(at(QStringLiteral("/one/"))); });
    VerbProxy quick([this] { return new KesvGetApiRequest(at(QStringLiteral("/two/"))); });
    QObject::connect(&slow, &KesvApiProxy::finished, &slow, [&slow](KesvApiError*, KesvApiProxy*) { ++slow.finishes; });
    slow.send();
    ASSERT_TRUE(QTest::qWaitFor([this] { return server.heldCount("/one/") == 1; }, 10000));
    ASSERT_TRUE(quick.runToEnd());
    EXPECT_EQ(quick.bytes, "second");
    EXPECT_EQ(slow.finishes, 0);
    server.release();
    ASSERT_TRUE(QTest::qWaitFor([&slow] { return slow.finishes > 0; }, 10000));
    EXPECT_EQ(slow.bytes, "first");
    EXPECT_EQ(slow.finishes, 1);
    EXPECT_EQ(quick.finishes, 1);
}

TEST_F(KesvApiRequestsTest, AMultipartUploadSendsTextPartsFirstAndFinishesOnce)
{
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString path = files.filePath(QStringLiteral("doc.kzp"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("KZPBYTES");
    }
    server.answer("/upload-api/v1/bucket/", FakeCloudServer::statusReply(204, "text/plain", ""), "POST");
    VerbProxy upload([&] {
        return new KesvMultiPartPostApiRequest(at(QStringLiteral("/upload-api/v1/bucket/")),
                                               {{QStringLiteral("policy"), QStringLiteral("form-field-secret")},
                                                {QStringLiteral("key"), QStringLiteral("k/1")}},
                                               {{QStringLiteral("file"), path}});
    });
    ASSERT_TRUE(upload.runToEnd());
    EXPECT_NE(qobject_cast<KesvMultiPartPostApiReply*>(upload.sent), nullptr);
    // The finish came once, and no second one follows: the network reply has finished, so nothing is left
    // that could send one, and a turn of the event loop delivers whatever was already queued.
    ASSERT_TRUE(upload.sent->networkReply()->isFinished());
    QCoreApplication::processEvents();
    EXPECT_EQ(upload.finishes, 1);
    EXPECT_EQ(upload.errorKind, 0);
    ASSERT_EQ(server.requests.size(), 1);
    const QList<FakeCloudServer::TPart>& parts = server.requests[0].parts;
    ASSERT_EQ(parts.size(), 3);
    EXPECT_FALSE(parts[0].hasFileName);
    EXPECT_FALSE(parts[1].hasFileName);
    EXPECT_EQ(parts[2].name, "file");
    EXPECT_EQ(parts[2].contentType, "application/octet-stream");
    EXPECT_FALSE(parts[2].hasFileName);
    EXPECT_EQ(parts[2].body, "KZPBYTES");
    // The address came from a reply: no key of the service goes with the bytes.
    EXPECT_FALSE(server.requests[0].headers.contains("x-kestrova-api-key"));
    log.expectNoSecret(QStringLiteral("form-field-secret"));

    // A failed upload finishes once too, with its HTTP error.
    server.queueFault("/upload-api/v1/bucket/", FakeCloudServer::statusReply(403, "text/xml", "<Error>denied</Error>"));
    VerbProxy refused([&] {
        return new KesvMultiPartPostApiRequest(at(QStringLiteral("/upload-api/v1/bucket/")), {},
                                               {{QStringLiteral("file"), path}});
    });
    ASSERT_TRUE(refused.runToEnd());
    ASSERT_TRUE(refused.sent->networkReply()->isFinished());
    QCoreApplication::processEvents();
    EXPECT_EQ(refused.finishes, 1);
    EXPECT_EQ(refused.errorKind, 1);
    log.expectNoSecret(QStringLiteral("denied"));
}

TEST_F(KesvApiRequestsTest, ABodyBeyondTheBoundStopsTheTransfer)
{
    FakeCloudServer::TReply huge = FakeCloudServer::statusReply(200, "application/octet-stream", "");
    huge.streamBytes = kMaxApiReplyBytes + 1024 * 1024;
    server.answer("/huge/", huge);
    VerbProxy proxy([this] { return new KesvGetApiRequest(at(QStringLiteral("/huge/"))); });
    ASSERT_TRUE(proxy.runToEnd());
    EXPECT_EQ(proxy.errorKind, 2);
    EXPECT_EQ(proxy.errorCode,
              QStringLiteral("JSON-%1").arg(int(QJsonParseError::DocumentTooLarge), 6, 10, QLatin1Char('0')));
    EXPECT_TRUE(proxy.bytes.isEmpty());
}

TEST(KesvReplyFileSuffix, TheContentTypeNamesTheSuffixElseThePathElseDat)
{
    struct TCase {
        const char* contentType;
        const char* url;
        const char* suffix;
    };
    const TCase cases[] = {
        {"IMAGE/PNG", "https://files.example/a.psd", "png"},
        {"image/png; charset=binary", "", "png"},
        {"application/json; charset=utf-8", "", "json"},
        {"image/gif", "", "gif"},
        {"image/jpeg", "", "jpg"},
        {"image/vnd.adobe.photoshop", "", "psd"},
        {"image/vnd.emberlyn", "", "kzp"},
        {"image/vnd.kestrova.draftcomicitem", "", "dci"},
        {"text/html; charset=utf-8", "", "html"},
        {"text/plain", "https://files.example/a.png", "txt"},
        {"", "https://files.example/dir/PICTURE.JPEG", "jpg"},
        {"", "https://files.example/dir/a%2Epng", "png"},
        {"", "https://files.example/a.Kzp?x=y.png", "kzp"},
        {"application/octet-stream", "https://files.example/a.dci", "dci"},
        {"", "https://files.example/dir.png/file", "dat"},
        {"", "https://files.example/a.bmp", "dat"},
        {"", "https://files.example/", "dat"},
        {"image/webp", "", "dat"},
    };
    for (const TCase& c : cases)
        EXPECT_STREQ(replyFileSuffix(QString::fromLatin1(c.contentType), QUrl(QString::fromLatin1(c.url))), c.suffix)
            << c.contentType << " " << c.url;
}

TEST(KesvApiRequests, ReadAtMostTakesWhatTheDeviceHoldsUpToTheLimit)
{
    struct TCase {
        qint64 limit;
        const char* expected;
    };
    const TCase cases[] = {{0, ""}, {1, "3"}, {4, "3456"}, {7, "3456789"}, {kMaxApiReplyBytes + 1, "3456789"}};
    for (const TCase& c : cases) {
        QByteArray data("0123456789");
        QBuffer buffer(&data);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(buffer.seek(3));
        EXPECT_EQ(readAtMost(&buffer, c.limit), QByteArray(c.expected)) << c.limit;
        EXPECT_EQ(buffer.pos(), 3 + qint64(qstrlen(c.expected))) << c.limit;
    }
}
