/*
 * Checks the list of recently used document sizes: its order and limit, its display lines, and its
 * INI file. Entries are added newest first, and saving numbers the file's groups by position, so
 * group 0 is the newest. The fixture gives each test an empty history and a temporary folder of
 * its own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "app/settings/new_history.h"

namespace {

// Units are codes: 0 is px, 1 is cm and 2 is inch, as the display and file tests show.
NewHistoryEntry historyEntry(double width, double height, int widthUnit, int heightUnit, int dpi)
{
    NewHistoryEntry e;
    e.width = width;
    e.height = height;
    e.widthUnit = widthUnit;
    e.heightUnit = heightUnit;
    e.dpi = dpi;
    return e;
}

class NewHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without a usable folder.
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("NewHistory.ini"));
    }
    QTemporaryDir folder;
    QString path;
    NewHistory history;
};

TEST_F(NewHistoryTest, ARepeatMovesToTheFrontAndThe21stDropsTheOldest)
{
    for (int i = 1; i <= 20; ++i)
        history.add(historyEntry(100 + i, 200, 0, 0, 350));
    ASSERT_EQ(history.entries.size(), 20u);
    EXPECT_EQ(history.entries.front().width, 120);
    EXPECT_EQ(history.entries.back().width, 101);

    // Width 105 is already listed, so it moves to the front and the count stays at 20; 101 remains
    // the oldest.
    history.add(historyEntry(105, 200, 0, 0, 350));
    ASSERT_EQ(history.entries.size(), 20u);
    EXPECT_EQ(history.entries.front().width, 105);
    EXPECT_EQ(history.entries.back().width, 101);
    // Another resolution is another size.
    history.add(historyEntry(105, 200, 0, 0, 600));
    EXPECT_EQ(history.entries.size(), 20u);
    EXPECT_EQ(history.entries.back().width, 102);
    EXPECT_EQ(history.entries[1], historyEntry(105, 200, 0, 0, 350));

    // Removes the 600 dpi entry, which leaves 19 with valid indexes 0 to 18. The next two calls,
    // with -1 and 19, are both out of range and must change nothing.
    history.remove(0);
    history.remove(-1);
    history.remove(19);
    EXPECT_EQ(history.entries.size(), 19u);
    EXPECT_EQ(history.entries.front().dpi, 350);
}

TEST_F(NewHistoryTest, LinesNameEachSideInItsUnit)
{
    history.add(historyEntry(2.5, 3, 2, 2, 72));
    history.add(historyEntry(21, 29.7, 1, 1, 350));
    history.add(historyEntry(1600, 1200, 0, 0, 350));
    // Pixel sides lose their fraction without rounding, so 1600.9 shows as 1600, while the cm side
    // keeps 11.61.
    history.add(historyEntry(1600.9, 11.61, 0, 1, 600));
    // A damaged file's pixel sides, past what an int holds and cut towards zero.
    history.add(historyEntry(1e12, -0.5, 0, 0, 72));
    const QStringList expected{
        QStringLiteral("1000000000000 px * 0 px (72 dpi)"), QStringLiteral("1600 px * 11.61 cm (600 dpi)"),
        QStringLiteral("1600 px * 1200 px (350 dpi)"), QStringLiteral("21 cm * 29.7 cm (350 dpi)"),
        QStringLiteral("2.5 inch * 3 inch (72 dpi)")};
    EXPECT_EQ(history.lines(), expected);
}

TEST_F(NewHistoryTest, TheFileRoundTripsAndReadsUpToTheFirstGroupWithoutWidth)
{
    history.add(historyEntry(2.5, 3, 2, 2, 72));
    history.add(historyEntry(21, 29.7, 1, 1, 350));
    history.add(historyEntry(1600, 1200, 0, 0, 350));
    ASSERT_TRUE(history.save(path));
    {
        // The inner scopes end the life of each QSettings object. For the writing one below this
        // matters most: its destructor puts pending changes into the file before load reads it.
        const QSettings file(path, QSettings::IniFormat);
        EXPECT_EQ(file.value(QStringLiteral("1/widthUnit")).toString(), QStringLiteral("cm"));
        EXPECT_EQ(file.value(QStringLiteral("2/heightUnit")).toString(), QStringLiteral("inch"));
        EXPECT_EQ(file.value(QStringLiteral("0/widthUnit")).toString(), QStringLiteral("px"));
    }
    NewHistory read;
    ASSERT_TRUE(read.load(path));
    EXPECT_EQ(read.entries, history.entries);

    // Group 3 has no width: groups 4 and later are never read. Missing values take their defaults;
    // unit names are compared exactly.
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("2/widthUnit"), QStringLiteral("Inch"));
        file.remove(QStringLiteral("2/height"));
        file.remove(QStringLiteral("2/dpi"));
        file.setValue(QStringLiteral("3/height"), 5);
        file.setValue(QStringLiteral("4/width"), 7);
    }
    ASSERT_TRUE(read.load(path));
    ASSERT_EQ(read.entries.size(), 3u);
    // Width 2.5 and the height's inch survive. "Inch" is not a known name and falls back to px,
    // the missing height becomes 10 and the missing dpi 600.
    EXPECT_EQ(read.entries[2], historyEntry(2.5, 10.0, 0, 2, 600));

    // An empty history leaves the file alone.
    EXPECT_TRUE(NewHistory().save(path));
    // Loading replaces the entries instead of adding to them, so the count is 3 again.
    ASSERT_TRUE(read.load(path));
    EXPECT_EQ(read.entries.size(), 3u);
}

// Outside data: no more than 20 entries whatever the file holds, no size that is not a number, and a
// file that cannot be read or written changes nothing but the history of this run.
TEST_F(NewHistoryTest, ADamagedOrUnwritableFileIsBoundedAndReported)
{
    {
        QSettings file(path, QSettings::IniFormat);
        for (int i = 0; i < 40; ++i)
            file.setValue(QString::number(i) + QStringLiteral("/width"), 100 + i);
        file.setValue(QStringLiteral("1/width"), QStringLiteral("inf"));
        file.setValue(QStringLiteral("2/height"), QStringLiteral("nan"));
    }
    ASSERT_TRUE(history.load(path));
    // The limit counts groups read, not entries kept: groups 0 to 19 are read, 1 and 2 are skipped
    // for their bad numbers, and 18 remain. Index 1 is thus group 3 with width 103, and the last
    // is group 19 with 119.
    ASSERT_EQ(history.entries.size(), 18u);
    EXPECT_EQ(history.entries[1].width, 103);
    EXPECT_EQ(history.entries.back().width, 119);

    const QString blocked = folder.filePath(QStringLiteral("Blocked.ini"));
    // A directory that is not empty takes the place of the file, so it can be neither opened as
    // one nor simply replaced.
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    EXPECT_FALSE(history.save(blocked));
    EXPECT_EQ(history.entries.size(), 18u);
    NewHistory other;
    // The entry added here shows that a failed load empties the list, whereas the failed save
    // above left its entries alone.
    other.add(historyEntry(1, 1, 0, 0, 1));
    EXPECT_FALSE(other.load(blocked));
    EXPECT_TRUE(other.entries.empty());
}

} // namespace
