/*
 * Checks the disk cache behind the home dialog's popular works: how files are named, when the
 * stored list is too old, how the list file is read back, which cached files are pruned and what
 * the tool tip shows. Lists are built in memory by one helper and imported into the model, and the
 * name sets taken from them decide what pruning keeps. Tests that touch the disk work in a
 * temporary folder of their own, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "ui/home/headline_cache.h"
#include "ui/kesvmodel/kesv_headline.h"

namespace {

// Builds one list item in the nesting the importer reads: the picture under images/mobile/url, the
// avatar under author/avatorImage/url. The key's spelling is part of that format. Author and
// description carry markup so that the tool tip test can see it escaped.
QJsonObject work(const QString& title, const QString& picture, const QString& avatar)
{
    return QJsonObject{
        {QStringLiteral("title"), title},
        {QStringLiteral("description"), QStringLiteral("<b>bold</b> & more")},
        {QStringLiteral("images"),
         QJsonObject{{QStringLiteral("mobile"), QJsonObject{{QStringLiteral("url"), picture}}}}},
        {QStringLiteral("author"),
         QJsonObject{{QStringLiteral("name"), QStringLiteral("Kim <i>")},
                     {QStringLiteral("avatorImage"), QJsonObject{{QStringLiteral("url"), avatar}}}}},
    };
}

// Opening with WriteOnly truncates, so a call replaces whatever the path held. The file closes on
// return, which puts the bytes on disk before the caller reads them.
bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(HeadlineCache, NamesAreTheSha1OfTheAddress)
{
    // Known SHA-1 digests: of "abc" and of the empty text.
    EXPECT_EQ(headlineCacheName(QStringLiteral("abc")), QStringLiteral("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(headlineCacheName(QString()), QStringLiteral("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
}

TEST(HeadlineCache, TheListIsStaleFromADayOn)
{
    // Both this time and the stamps are in UTC, so the machine's time zone cannot shift the
    // one-second boundary.
    const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
    // The limit is inclusive: an age of exactly 86,400 s is stale. The stamp in the future has a
    // negative age, -1,252,800 s, and so stays fresh.
    const struct {
        const char* stamp;
        bool stale;
    } cases[] = {
        {"", true},
        {"2026-12-16T12:00:00Z", true},  // 86,400 s
        {"2026-12-16T12:00:01Z", false}, // 86,399 s
        {"2026-12-17T11:00:00Z", false},
        {"2027-01-01T00:00:00Z", false}, // in the future
        {"yesterday", false},            // does not parse
    };
    for (const auto& entry : cases)
        EXPECT_EQ(isHeadlineListStale(QString::fromLatin1(entry.stamp), now), entry.stale) << entry.stamp;
}

TEST(HeadlineCache, TheListFileRoundTripsAndAMalformedOneGivesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("headlinelist.json"));
    const QJsonObject list{
        {QStringLiteral("illusts"),
         QJsonArray{work(QStringLiteral("A"), QStringLiteral("https://p/1"), QStringLiteral("https://a/1"))}}};
    ASSERT_TRUE(writeHeadlineListFile(path, list));
    EXPECT_EQ(readHeadlineListFile(path), list);

    // This is well-formed JSON, so only the size check can refuse it: the padding alone fills the
    // bound, and the 23 bytes around it go over.
    QByteArray oversized = "{\"illusts\":[],\"pad\":\"";
    oversized.append(QByteArray(maxHeadlineListFileBytes, 'x'));
    oversized.append("\"}");
    const struct {
        const char* name;
        // The binary case passes its length of 4 explicitly, because its first byte is a NUL and
        // would otherwise end the text at once.
        QByteArray bytes;
    } broken[] = {
        {"cut", QJsonDocument(list).toJson().left(30)},
        {"an array", "[1,2,3]"},
        {"binary", QByteArray("\x00\x01\xff{", 4)},
        {"over the size bound", oversized},
        {"empty", QByteArray()},
    };
    // Each case overwrites the good list at the same path, so an empty result cannot come from a
    // file that was never there.
    for (const auto& entry : broken) {
        ASSERT_TRUE(writeBytes(path, entry.bytes));
        EXPECT_TRUE(readHeadlineListFile(path).isEmpty()) << entry.name;
    }
    EXPECT_TRUE(readHeadlineListFile(folder.filePath(QStringLiteral("missing.json"))).isEmpty());

    // Wrong types leave the fields empty: an item without pictures still has its (empty) cache names.
    Kesv::IllustHeadlineList wrong;
    wrong.importFromJson(QJsonObject{{QStringLiteral("illusts"),
                                      QJsonArray{QJsonObject{{QStringLiteral("title"), 5},
                                                             {QStringLiteral("images"), QStringLiteral("x")},
                                                             {QStringLiteral("author"), QJsonArray{}}}}}});
    ASSERT_EQ(wrong.count(), 1);
    // The item is counted although none of its fields could be read, and its missing address is
    // hashed like any other.
    EXPECT_EQ(headlinePictureNames(wrong), QSet<QString>{headlineCacheName(QString())});
    EXPECT_EQ(popularWorkToolTip(*wrong.at(0)),
              QStringLiteral("<P style=\"background-color:#2F3135\"><FONT>Untitled<BR><HR></FONT></P>"));
}

TEST(HeadlineCache, PruningDeletesOnlyRegularFilesANewListLeavesOver)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Kesv::IllustHeadlineList list;
    list.importFromJson(
        QJsonObject{{QStringLiteral("illusts"),
                     QJsonArray{work(QStringLiteral("A"), QStringLiteral("https://p/1"), QStringLiteral("https://a/1")),
                                work(QString(), QStringLiteral("https://p/2"), QStringLiteral("https://a/1"))}}});
    // The two works have different pictures but share one avatar address, so the picture set has
    // two names and the avatar set one.
    const QSet<QString> pictures = headlinePictureNames(list);
    EXPECT_EQ(pictures,
              (QSet<QString>{headlineCacheName(QStringLiteral("https://p/1")),
                             headlineCacheName(QStringLiteral("https://p/2"))}));
    EXPECT_EQ(headlineAvatarNames(list), QSet<QString>{headlineCacheName(QStringLiteral("https://a/1"))});

    const QString cache = folder.filePath(QStringLiteral("illust"));
    const QString outside = folder.filePath(QStringLiteral("outside"));
    ASSERT_TRUE(QDir().mkpath(cache) && QDir().mkpath(outside));
    const QString kept = headlineCacheName(QStringLiteral("https://p/1")) + QStringLiteral(".png");
    // Matching uses the part before the first dot: "<hash>.old.png" belongs to "<hash>". Stripping
    // only the last suffix would leave "<hash>.old", which is in no set, and the file would be
    // deleted.
    const QString keptTwoDots = headlineCacheName(QStringLiteral("https://p/2")) + QStringLiteral(".old.png");
    const QString gone = headlineCacheName(QStringLiteral("https://p/9")) + QStringLiteral(".png");
    for (const QString& name : {kept, keptTwoDots, gone, QStringLiteral(".hidden")})
        ASSERT_TRUE(writeBytes(cache + QLatin1Char('/') + name, "png"));
    ASSERT_TRUE(writeBytes(outside + QStringLiteral("/precious.png"), "mine"));
    ASSERT_TRUE(QDir(cache).mkdir(QStringLiteral("folder")));
    // Links are neither deleted nor followed: not the one to a file, not the one to a folder.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/precious.png"), cache + QStringLiteral("/link.png")));
    ASSERT_TRUE(QFile::link(outside, cache + QStringLiteral("/linked_folder")));

    // Asked before pruning, while the files still exist. The comparison depends on order, and a
    // dot sorts before the hex digits of a hash.
    EXPECT_EQ(headlineCacheLeftovers(cache, pictures), (QStringList{QStringLiteral(".hidden"), gone}));
    pruneHeadlineCache(cache, pictures);
    // Hidden and system entries are listed too, otherwise a surviving ".hidden" would go
    // unnoticed.
    QStringList left =
        QDir(cache).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QStringList expected{kept, keptTwoDots, QStringLiteral("folder"), QStringLiteral("link.png"),
                         QStringLiteral("linked_folder")};
    // Both sides are sorted the same way, since the order of the hashed names is not apparent from
    // the addresses.
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/precious.png")));
    EXPECT_TRUE(headlineCacheLeftovers(folder.filePath(QStringLiteral("missing")), pictures).isEmpty());
}

TEST(HeadlineCache, TheToolTipShowsTheWorkAsPlainText)
{
    Kesv::IllustHeadlineList list;
    list.importFromJson(QJsonObject{{QStringLiteral("illusts"),
                                     QJsonArray{work(QStringLiteral("<img src=x>"), QStringLiteral("https://p/1"),
                                                     QStringLiteral("https://a/1"))}}});
    ASSERT_EQ(list.count(), 1);
    // Only the P, FONT, BR and HR tags of the frame remain markup. Title, author and description
    // are each escaped exactly once: "& more" becomes "&amp; more", not "&amp;amp; more".
    EXPECT_EQ(popularWorkToolTip(*list.at(0)),
              QStringLiteral("<P style=\"background-color:#2F3135\"><FONT>&lt;img src=x&gt;<BR>Kim &lt;i&gt;<HR>"
                             "&lt;b&gt;bold&lt;/b&gt; &amp; more</FONT></P>"));
}
