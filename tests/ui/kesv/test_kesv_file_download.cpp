#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/fake_cloud_service_test.h"
#include "tests/ui/kesv/cloud_test_support.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_file_download_proxy.h"
#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_library.h"

namespace {

const char* const uuid3f = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
const char* const compact3f = "3f2504e04f8911d39a0c0305e82c3301";

FakeCloudServer::TReply fileReply(const QByteArray& contentType, const QByteArray& body, int status = 200)
{
    return FakeCloudServer::statusReply(status, contentType, body);
}

} // namespace

class KesvFileDownloadTest : public FakeCloudServiceTest<cloudTestApplication> {
protected:
    void SetUp() override
    {
        FakeCloudServiceTest<cloudTestApplication>::SetUp();
        ASSERT_TRUE(cache.isValid());
        previousCache_ = std::exchange(Kesv::FileBase::cacheRoot(), cache.path() + QLatin1Char('/'));
    }
    void TearDown() override
    {
        Kesv::FileBase::cacheRoot() = previousCache_;
        FakeCloudServiceTest<cloudTestApplication>::TearDown();
    }

    // A descriptor of the file at the path of the fake service, with the size and digest given.
    Kesv::FileBase describe(const QString& path, qint64 size = 0, const QByteArray& md5 = {})
    {
        QJsonObject json{{QStringLiteral("uuid"), QLatin1String(uuid3f)},
                         {QStringLiteral("url"), server.baseUrl() + path}};
        if (size > 0)
            json.insert(QStringLiteral("size"), double(size));
        if (!md5.isEmpty())
            json.insert(QStringLiteral("md5"), QString::fromLatin1(md5));
        Kesv::FileBase file;
        file.importFromJson(json);
        return file;
    }

    // Runs one download; the error's code, empty on success.
    QString download(Kesv::FileBase& file)
    {
        KesvFileDownloadProxy proxy(&file, cloudFileCacheFolder(file.uuid()));
        bool done = false;
        QString code;
        QObject::connect(&proxy, &KesvApiProxy::finished, [&](KesvApiError* error, KesvApiProxy*) {
            done = true;
            code = error ? (error->code().isEmpty() ? QStringLiteral("error") : error->code()) : QString();
        });
        proxy.send();
        EXPECT_TRUE(QTest::qWaitFor([&done] { return done; }, 5000));
        return code;
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir cache;

private:
    QString previousCache_;
};

TEST_F(KesvFileDownloadTest, TheFileLandsInItsUuidFolderUnderTheSuffixOfTheReplysType)
{
    const struct {
        const char* contentType;
        const char* urlPath;
        const char* suffix;
    } cases[] = {
        {"image/png", "/files/a", "png"},
        {"text/html; charset=utf-8", "/files/b", "html"},
        {"application/x-unknown", "/files/c", "dat"},
        {"application/octet-stream", "/files/d.kzp", "kzp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contentType);
        server.answer(c.urlPath, fileReply(c.contentType, "bytes of the file"));
        Kesv::FileBase file = describe(QLatin1String(c.urlPath));
        ASSERT_EQ(download(file), QString());
        const QString expected = cache.path() + QStringLiteral("/3/f/") + QLatin1String(compact3f) + QLatin1Char('.')
            + QLatin1String(c.suffix);
        EXPECT_EQ(file.localFilePath(), expected);
        EXPECT_EQ(contents(expected), "bytes of the file");
        QFile::remove(expected);
    }
}

TEST_F(KesvFileDownloadTest, AFailedOrDisagreeingDownloadKeepsTheCachedCopy)
{
    const QByteArray good = "the whole picture";
    const QByteArray goodMd5 = QCryptographicHash::hash(good, QCryptographicHash::Md5).toHex();
    const struct {
        const char* name;
        FakeCloudServer::TReply reply;
        qint64 size;
        QByteArray md5;
    } cases[] = {
        {"not found", fileReply("image/png", "gone", 404), 0, {}},
        {"cut short",
         [] {
             FakeCloudServer::TReply r = fileReply("image/png", "the whole");
             r.cutShortBy = 8;
             return r;
         }(),
         0,
         {}},
        {"longer than described", fileReply("image/png", good + "!"), good.size(), {}},
        {"shorter than described", fileReply("image/png", good.left(5)), good.size(), {}},
        {"other digest", fileReply("image/png", "the whole pictur!"), good.size(), goodMd5},
        {"server error", fileReply("text/html", "oops", 500), 0, {}},
    };
    server.answer("/files/good", fileReply("image/png", good));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kesv::FileBase first = describe(QStringLiteral("/files/good"), good.size(), goodMd5);
        ASSERT_EQ(download(first), QString());
        const QString cached = first.localFilePath();
        ASSERT_EQ(contents(cached), good);

        server.answer("/files/again", c.reply);
        Kesv::FileBase again = describe(QStringLiteral("/files/again"), c.size, c.md5);
        again.setLocalFilePath(cached);
        EXPECT_FALSE(download(again).isEmpty());
        EXPECT_EQ(again.localFilePath(), cached);
        EXPECT_EQ(contents(cached), good);
        // Nothing half-written is left beside it.
        EXPECT_EQ(QDir(QFileInfo(cached).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

// A download server that is not there (a closed port of this machine, a name that never resolves) fails
// the download at once as a transfer error and leaves the cached copy as it was.
TEST_F(KesvFileDownloadTest, AServerThatIsNotThereFailsTheDownloadAndKeepsTheCachedCopy)
{
    const QByteArray good = "the whole picture";
    server.answer("/files/good", fileReply("image/png", good));
    Kesv::FileBase first = describe(QStringLiteral("/files/good"), good.size());
    ASSERT_EQ(download(first), QString());
    const QString cached = first.localFilePath();
    const QString closed = closedLoopbackUrl();
    ASSERT_FALSE(closed.isEmpty());
    const struct {
        const char* name;
        QString url;
        const char* code;
    } cases[] = {
        {"closed port", closed + QStringLiteral("/files/again"), "HTTP-000001"},
        {"unresolvable host", unresolvableServiceUrl() + QStringLiteral("/files/again"), "HTTP-000003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kesv::FileBase again;
        again.importFromJson(QJsonObject{{QStringLiteral("uuid"), QLatin1String(uuid3f)},
                                         {QStringLiteral("url"), c.url},
                                         {QStringLiteral("size"), double(good.size())}});
        again.setLocalFilePath(cached);
        EXPECT_EQ(download(again), QLatin1String(c.code));
        EXPECT_EQ(again.localFilePath(), cached);
        EXPECT_EQ(contents(cached), good);
        EXPECT_EQ(QDir(QFileInfo(cached).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
    EXPECT_EQ(server.requests.size(), 1);
}

TEST_F(KesvFileDownloadTest, ASuccessfulDownloadReplacesTheCopyEvenUnderAnotherSuffix)
{
    server.answer("/files/one", fileReply("image/png", "old"));
    Kesv::FileBase file = describe(QStringLiteral("/files/one"));
    ASSERT_EQ(download(file), QString());
    const QString old = file.localFilePath();

    server.answer("/files/one", fileReply("image/jpeg", "new"));
    ASSERT_EQ(download(file), QString());
    EXPECT_TRUE(file.localFilePath().endsWith(QLatin1String(".jpg")));
    EXPECT_EQ(contents(file.localFilePath()), "new");
    EXPECT_FALSE(QFile::exists(old));
}

TEST_F(KesvFileDownloadTest, ALibraryFileIsNamedByItsAddressAndNeverFormsAnUploadPair)
{
    server.answer("/models/abc.kzp", fileReply("image/vnd.emberlyn", "model"));
    Kesv::KesvLibraryModelFile model;
    model.importFromJson(QJsonObject{{QStringLiteral("url"), server.baseUrl() + QStringLiteral("/models/abc.kzp")}});
    KesvFileDownloadProxy proxy(&model, cache.path());
    proxy.setBaseName(model.cacheBaseName());
    bool done = false;
    QObject::connect(&proxy, &KesvApiProxy::finished, [&](KesvApiError* error, KesvApiProxy*) {
        done = true;
        EXPECT_EQ(error, nullptr);
    });
    proxy.send();
    ASSERT_TRUE(QTest::qWaitFor([&done] { return done; }, 5000));
    EXPECT_EQ(model.localFilePath(), cache.path() + QLatin1Char('/') + model.cacheBaseName() + QStringLiteral(".kzp"));
    EXPECT_EQ(contents(model.localFilePath()), "model");
}
