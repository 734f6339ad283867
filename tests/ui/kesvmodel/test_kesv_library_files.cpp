/*
 * Checks the naming scheme of the library download folder from both sides: building a file name
 * from page id, model file id and time, and reading page ids and the newest download back out of
 * such names. The last test covers the folder listing that supplies names of this kind.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/kesvmodel/kesv_library_files.h"

namespace {

// No zone is given, so this is local time, and the expected names carry these same digits
// unconverted.
QDateTime localTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

} // namespace

TEST(KesvLibraryFiles, ModelFileNamesLeadWithThePageAndCarryASeventeenDigitStamp)
{
    struct TCase {
        int pageId;
        int modelFileId;
        QDateTime time;
        const char* suffix;
        const char* expected;
    };
    // The stamp is four digits of year, two each for month to second, and three of milliseconds:
    // 03:04:05.006 on 2 January 2024 gives 20240102030405006.
    const TCase cases[] = {
        {12, 7, localTime(2024, 1, 2, 3, 4, 5, 100), "kzp", "12_7_20240102030405100.kzp"},
        {12, 7, localTime(2024, 1, 2, 3, 4, 5, 6), "kzp", "12_7_20240102030405006.kzp"},
        {1, 99, localTime(2025, 12, 31, 23, 59, 59, 999), "png", "1_99_20251231235959999.png"},
        // The suffix comes with the download; anything but a short plain word stays in the folder as .dat.
        {5, 6, localTime(2024, 1, 2, 3, 4, 5, 0), "", "5_6_20240102030405000.dat"},
        {5, 6, localTime(2024, 1, 2, 3, 4, 5, 0), "../x", "5_6_20240102030405000.dat"},
        {5, 6, localTime(2024, 1, 2, 3, 4, 5, 0), "tar.gz", "5_6_20240102030405000.dat"},
        {5, 6, localTime(2024, 1, 2, 3, 4, 5, 0), "a/b", "5_6_20240102030405000.dat"},
        {5, 6, localTime(2024, 1, 2, 3, 4, 5, 0), "abcdefghi", "5_6_20240102030405000.dat"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Kesv::libraryModelFileName(c.pageId, c.modelFileId, c.time, QString::fromLatin1(c.suffix)),
                  QString::fromLatin1(c.expected))
            << c.expected;
}

TEST(KesvLibraryFiles, APageIsDownloadedOnlyWhenANameLeadsWithItsWholeId)
{
    const QSet<QString> ids =
        Kesv::libraryDownloadedPageIds({QStringLiteral("42_7_20240101000000000.kzp"), QStringLiteral("42.kzp"),
                                        QStringLiteral("_7_x.kzp"), QStringLiteral("1234_56_20240501093000123.kzp")});
    EXPECT_TRUE(ids.contains(QStringLiteral("42")));
    EXPECT_FALSE(ids.contains(QStringLiteral("420")));
    EXPECT_FALSE(ids.contains(QStringLiteral("4")));
    EXPECT_TRUE(ids.contains(QStringLiteral("1234")));
    // A name without "_" marks only its whole text, which is no page id.
    EXPECT_TRUE(ids.contains(QStringLiteral("42.kzp")));
    // The four are "42", "42.kzp", "1234" and the empty text before the "_" of "_7_x.kzp".
    EXPECT_EQ(ids.size(), 4);
}

TEST(KesvLibraryFiles, TheNewestDownloadIsTheGreatestNameOfThatPageAndModelFile)
{
    const QStringList names = {
        QStringLiteral("12_7_20240102030405006.kzp"), QStringLiteral("12_7_20240102030405100.kzp"),
        QStringLiteral("112_7_20250101000000000.kzp"), QStringLiteral("12_70_20990101000000000.kzp"),
        QStringLiteral("12_8_20990101000000000.kzp")};
    // Stamps have a fixed width, so comparing text compares times: 006 sorts below 100, where an
    // unpadded 6 would sort above it. The 2099 names belong to model files 70 and 8 and must not
    // win.
    EXPECT_EQ(Kesv::newestLibraryDownload(names, 12, 7), QStringLiteral("12_7_20240102030405100.kzp"));
    EXPECT_EQ(Kesv::newestLibraryDownload(names, 112, 7), QStringLiteral("112_7_20250101000000000.kzp"));
    // "2_7_" occurs inside "12_7_", so the ids have to match from the start of the name.
    EXPECT_EQ(Kesv::newestLibraryDownload(names, 2, 7), QString());
    EXPECT_EQ(Kesv::newestLibraryDownload({}, 12, 7), QString());
}

TEST(KesvLibraryFiles, TheFolderListsItsPlainFilesOnly)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    for (const char* name : {"42_7_20240101000000000.kzp", ".hidden_1"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(dir.mkdir(QStringLiteral("43_x")));
    // The link points at a plain file, so it is left out for being a link, not for its target.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("42_7_20240101000000000.kzp")),
                            dir.filePath(QStringLiteral("44_link"))));
    EXPECT_EQ(Kesv::libraryFolderFiles(folder.path()), QStringList{QStringLiteral("42_7_20240101000000000.kzp")});
    EXPECT_TRUE(Kesv::libraryFolderFiles(QString()).isEmpty());
    EXPECT_TRUE(Kesv::libraryFolderFiles(dir.filePath(QStringLiteral("missing"))).isEmpty());
}
