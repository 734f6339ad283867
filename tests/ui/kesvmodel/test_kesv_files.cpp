#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>

#include <utility>

#include "ui/kesvmodel/kesv_file.h"
#include "ui/kesvmodel/kesv_resources.h"

#include "tests/support/hostile_image_files.h"

namespace {

constexpr char kUuid[] = "12345678-9abc-def0-1234-56789abcdef0";

Kesv::FileBase describedFile(const char* uuid)
{
    Kesv::FileBase file;
    file.importFromJson(QJsonObject{{QStringLiteral("uuid"), QLatin1String(uuid)}});
    return file;
}

void writeFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The cache root of a test, put back afterwards.
class KesvFileCache : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        root = folder.filePath(QStringLiteral("network_cache/"));
        QDir().mkpath(root);
        previous_ = std::exchange(Kesv::FileBase::cacheRoot(), root);
    }
    void TearDown() override { Kesv::FileBase::cacheRoot() = previous_; }

    QTemporaryDir folder;
    QString root;

private:
    QString previous_;
};

TEST_F(KesvFileCache, ACopyIsPlacedByItsCompactUuidAndFoundByName)
{
    EXPECT_EQ(compactUuidString(QUuid::fromString(QLatin1String(kUuid))),
              QStringLiteral("123456789abcdef0123456789abcdef0"));
    Kesv::FileBase file = describedFile(kUuid);
    EXPECT_EQ(file.cacheDir(), root + QStringLiteral("1/2/"));
    EXPECT_EQ(file.cacheBaseName(), QStringLiteral("123456789abcdef0123456789abcdef0"));
    EXPECT_TRUE(file.localFilePath().isEmpty());

    // With a jpg and a png of the uuid, the jpg comes first by name; once found, the path stays.
    writeFile(root + QStringLiteral("1/2/123456789abcdef0123456789abcdef0.png"));
    writeFile(root + QStringLiteral("1/2/123456789abcdef0123456789abcdef0.jpg"));
    const QString jpg = root + QStringLiteral("1/2/123456789abcdef0123456789abcdef0.jpg");
    EXPECT_EQ(file.localFilePath(), jpg);
    QFile::remove(jpg);
    EXPECT_EQ(file.localFilePath(), jpg);

    // Removing forgets the path; the png is found next, and removing again deletes it.
    file.removeLocalFile();
    EXPECT_EQ(file.localFilePath(), root + QStringLiteral("1/2/123456789abcdef0123456789abcdef0.png"));
    file.removeLocalFile();
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("1/2/123456789abcdef0123456789abcdef0.png")));
    EXPECT_TRUE(file.localFilePath().isEmpty());

    // A descriptor without a uuid has no copy, whatever lies in the cache.
    writeFile(root + QStringLiteral("0/0/00000000000000000000000000000000.png"));
    EXPECT_TRUE(Kesv::FileBase().localFilePath().isEmpty());
}

TEST_F(KesvFileCache, ClearingEmptiesTheCacheAndNothingOutsideIt)
{
    const QString outside = folder.filePath(QStringLiteral("outside/"));
    writeFile(outside + QStringLiteral("keep.png"));
    writeFile(root + QStringLiteral("1/2/123456789abcdef0123456789abcdef0.jpg"));
    writeFile(root + QStringLiteral("f/e/fe00.png"));
    writeFile(root + QStringLiteral("stray.tmp"));
    // Links into the outside folder, at every level of the cache.
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("a")));
    ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("f/b")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("keep.png"), root + QStringLiteral("f/e/link.png")));

    Kesv::FileBase file = describedFile(kUuid);
    ASSERT_FALSE(file.localFilePath().isEmpty());
    Kesv::FileBase::clearCache();

    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("keep.png")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("1")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("f/e/fe00.png")));
    EXPECT_FALSE(QFile::exists(root + QStringLiteral("stray.tmp")));
    EXPECT_TRUE(QDir(root).exists());
    // The descriptor keeps the path it recorded.
    EXPECT_FALSE(file.localFilePath().isEmpty());

    // A root that is itself a link is left alone.
    const QString linkedRoot = folder.filePath(QStringLiteral("linked_cache"));
    ASSERT_TRUE(QFile::link(outside, linkedRoot));
    Kesv::FileBase::cacheRoot() = linkedRoot + QLatin1Char('/');
    Kesv::FileBase::clearCache();
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("keep.png")));
}

TEST(KesvFiles, SizesOf2GiBAndMoreGoOutWhole)
{
    const struct {
        qint64 size;
        double sent;
    } cases[] = {{0, 0.0}, {2147483647, 2147483647.0}, {2147483648LL, 2147483648.0}, {5368709120LL, 5368709120.0}};
    for (const auto& c : cases) {
        Kesv::FileBase file;
        file.importFromJson(QJsonObject{{QStringLiteral("size"), double(c.size)}});
        EXPECT_EQ(file.size(), c.size);
        QJsonObject json;
        file.exportToJson(json);
        EXPECT_EQ(json.value(QStringLiteral("size")).toDouble(), c.sent);
    }
}

// A downloaded page whose PNG data inflates to 4 GiB past its one grey pixel is described from its
// header alone: no resolution or colour mode is decoded from it (Qt would inflate the whole flood for
// them, for seconds), where the same pixel with sound data is decoded for them.
TEST(KesvFiles, APageWhosePngDataFloodsIsDescribedFromItsHeaderAlone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const struct {
        const char* name;
        QByteArray file;
        int layers;
    } cases[] = {
        {"flood.png", hostilePng(1, 1, hostileZeroFlood(4096), true), 0},
        {"sound.png", hostilePng(1, 1, hostileDeflatedZeros(2), true), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(QLatin1String(c.name));
        ASSERT_TRUE(hostileWrite(path, c.file));
        Kesv::ImageFile page;
        page.importFromFileName(path);
        EXPECT_EQ(page.width(), 1);
        EXPECT_EQ(page.numberOfLayers(), c.layers);
    }
}

} // namespace
