/*
 * Checks a shortcut table from its defaults, through loading and saving an ini file, to lookups by
 * id, key and prefix. The fixture gives every test its own temporary folder and a table reset to
 * the same ten ids, so no test depends on another. Two of the tests write numbered groups through
 * writeEntry, load them and compare the key texts that come out. Several checks count on the
 * position of an id in the list, because saved groups are numbered by table index.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <vector>

#include "app/shortcut_table.h"

namespace {

// The order matters: index 0 is FileNew, 6 is ToolBrush, 7 is the entry without an id and 9 is
// ToolDotBrush, and the tests check these numbers in the saved file. An id put in anywhere but at
// the end shifts them, and a change of the count breaks the checks for ten entries.
QStringList shortcutIds()
{
    return {QStringLiteral("FileNew"),          QStringLiteral("FileNewProject"),
            QStringLiteral("FileCloseProject"), QStringLiteral("ViewZoomIn"),
            QStringLiteral("LayerClear"),       QStringLiteral("FilterLevel"),
            QStringLiteral("ToolBrush"),        QString(),
            QStringLiteral("EditUndo"),         QStringLiteral("ToolDotBrush")};
}

class ShortcutTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works in a folder that
        // was not created.
        ASSERT_TRUE(folder.isValid());
        // Only the name is set. The file does not exist until a test writes it, which the missing
        // file test relies on.
        path = folder.filePath(QStringLiteral("Shortcut.ini"));
        table.resetToDefaults(shortcutIds());
    }
    // Writes one numbered group, such as 3/id, 3/key and 3/ctrl. The QSettings object is local, so
    // its destructor writes the values out before the function returns and a following load finds
    // them on disk. Groups from earlier calls stay in the file.
    void writeEntry(int index, const QString& id, const QString& key, bool ctrl, bool shift, bool alt)
    {
        QSettings file(path, QSettings::IniFormat);
        const QString group = QString::number(index) + QLatin1Char('/');
        file.setValue(group + QStringLiteral("id"), id);
        file.setValue(group + QStringLiteral("key"), key);
        file.setValue(group + QStringLiteral("ctrl"), ctrl);
        file.setValue(group + QStringLiteral("shift"), shift);
        file.setValue(group + QStringLiteral("alt"), alt);
    }

    QTemporaryDir folder;
    QString path;
    ShortcutTable table;
};

TEST_F(ShortcutTableTest, DefaultsGiveTheirKeyTexts)
{
    struct TCase {
        const char* id;
        const char* text;
    };
    const TCase cases[] = {
        {"FileNew", "Ctrl+N"},    {"FileNewProject", "Ctrl+Alt+N"}, {"FileCloseProject", "Ctrl+Alt+W"},
        {"ViewZoomIn", "Ctrl++"}, {"LayerClear", "Delete"},         {"FilterLevel", "Ctrl+L"},
        {"ToolBrush", "B"},       {"ToolDotBrush", "Shift+B"},      {"EditUndo", "Ctrl+Z"},
        {"FileSave", ""}, // not in the table
    };
    for (const TCase& c : cases)
        EXPECT_EQ(table.keySequenceText(QString::fromLatin1(c.id)), QString::fromLatin1(c.text)) << c.id;
    // The entry without an id counts too, while Ctrl+W is held apart in reserved and is no entry.
    EXPECT_EQ(table.entries.size(), 10u);
    ASSERT_EQ(table.reserved.size(), 1u);
    EXPECT_EQ(table.reserved[0].key, QStringLiteral("W"));
    EXPECT_TRUE(table.reserved[0].ctrl);
}

// With no file the defaults stay, but a file that exists replaces all bindings. The one written
// here has a key and no id, so Q binds nothing and every default is gone.
TEST_F(ShortcutTableTest, AMissingFileKeepsTheDefaultsAnEmptyOneUnbindsAll)
{
    table.load(path);
    EXPECT_EQ(table.keySequenceText(QStringLiteral("FileNew")), QStringLiteral("Ctrl+N"));
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("0/key"), QStringLiteral("Q"));
    }
    table.load(path);
    for (const ShortcutEntry& entry : table.entries)
        EXPECT_TRUE(entry.key.isEmpty()) << entry.id.toStdString();
}

// FileNew is named at 0 and 2, and the later F3 replaces Shift+F2. Index 4 is left out, so reading
// stops there and ViewZoomIn at 5 never gets K. FileCloseProject is not named at all and so loses
// its default Ctrl+Alt+W.
TEST_F(ShortcutTableTest, TheFileReplacesTheDefaultsLaterIndicesWinAndReservedKeysDrop)
{
    writeEntry(0, QStringLiteral("FileNew"), QStringLiteral("F2"), false, true, false);
    writeEntry(1, QStringLiteral("ToolBrush"), QStringLiteral("W"), true, false, false);
    writeEntry(2, QStringLiteral("FileNew"), QStringLiteral("F3"), false, false, false);
    writeEntry(3, QStringLiteral("Unknown"), QStringLiteral("K"), false, false, false);
    writeEntry(5, QStringLiteral("ViewZoomIn"), QStringLiteral("K"), false, false, false); // after a gap
    table.load(path);
    EXPECT_EQ(table.keySequenceText(QStringLiteral("FileNew")), QStringLiteral("F3"));
    // Ctrl+W is reserved: the binding is dropped when it is looked up.
    EXPECT_EQ(table.keySequenceText(QStringLiteral("ToolBrush")), QString());
    EXPECT_EQ(table.keySequenceText(QStringLiteral("ViewZoomIn")), QString());
    EXPECT_EQ(table.keySequenceText(QStringLiteral("FileCloseProject")), QString());

    // Saving numbers the groups by table index, whatever numbers the loaded file used: ToolBrush
    // was read from group 1 and is written to group 6. Its key is empty and its ctrl false there,
    // because the reserved binding was dropped before the save.
    table.save(path);
    const QSettings written(path, QSettings::IniFormat);
    EXPECT_EQ(written.value(QStringLiteral("0/id")).toString(), QStringLiteral("FileNew"));
    EXPECT_EQ(written.value(QStringLiteral("0/key")).toString(), QStringLiteral("F3"));
    EXPECT_EQ(written.value(QStringLiteral("6/id")).toString(), QStringLiteral("ToolBrush"));
    EXPECT_EQ(written.value(QStringLiteral("6/key")).toString(), QString());
    EXPECT_EQ(written.value(QStringLiteral("6/ctrl")).toBool(), false);
    // The entry without an id is written too.
    EXPECT_TRUE(written.contains(QStringLiteral("7/id")));
    EXPECT_EQ(written.value(QStringLiteral("9/id")).toString(), QStringLiteral("ToolDotBrush"));
    EXPECT_FALSE(written.contains(QStringLiteral("10/id")));
}

// A hand-edited or damaged file: one key named twice goes to the later command, groups beyond the
// table's size and overlong texts are not read, and the entry without an id takes no key.
TEST_F(ShortcutTableTest, AHandEditedFileNeverBindsOneKeyTwiceNorReadsBeyondTheTable)
{
    // Groups 0 and 2 both claim F2. ToolBrush comes later and keeps it, and FileNew ends up
    // unbound.
    writeEntry(0, QStringLiteral("FileNew"), QStringLiteral("F2"), false, false, false);
    writeEntry(1, QStringLiteral("EditUndo"), QStringLiteral("Z"), true, false, false);
    writeEntry(2, QStringLiteral("ToolBrush"), QStringLiteral("F2"), false, false, false);
    // Delete repeated twenty times is a text of 120 characters. It counts as no key, and
    // LayerClear does not fall back to its default.
    writeEntry(3, QStringLiteral("LayerClear"), QStringLiteral("Delete").repeated(20), false, false, false);
    // This asks for EditUndo's Ctrl+Z from a later group, which would win if the entry had an id.
    // EditUndo keeps the key.
    writeEntry(4, QString(), QStringLiteral("Z"), true, false, false);
    writeEntry(5, QStringLiteral("FilterLevel"), QStringLiteral("L"), false, false, false);
    writeEntry(6, QStringLiteral("FilterLevel"), QStringLiteral("L"), false, false, false);
    // Fills groups 7 to 9 so that there is no gap before group 10. With a gap, reading would stop
    // there and the size limit would not be tested.
    for (int i = 7; i < 10; ++i)
        writeEntry(i, QStringLiteral("Unknown"), QStringLiteral("Q"), false, false, false);
    // The table has ten entries: an eleventh group is never read.
    writeEntry(10, QStringLiteral("ViewZoomIn"), QStringLiteral("K"), false, false, false);
    ASSERT_TRUE(table.load(path));

    struct TCase {
        const char* id;
        const char* text;
    };
    const TCase cases[] = {
        {"FileNew", ""},    {"ToolBrush", "F2"},  {"EditUndo", "Ctrl+Z"},
        {"LayerClear", ""}, {"FilterLevel", "L"}, // the same command twice keeps its key
        {"ViewZoomIn", ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(table.keySequenceText(QString::fromLatin1(c.id)), QString::fromLatin1(c.text)) << c.id;
    for (const ShortcutEntry& entry : table.entries) {
        if (entry.id.isEmpty()) {
            EXPECT_TRUE(entry.key.isEmpty());
        }
    }
}

// A file that cannot be read or written is reported and changes nothing: the bindings in memory stay,
// and a failed save leaves what was there.
TEST_F(ShortcutTableTest, FilesThatCannotBeReadOrWrittenKeepTheBindings)
{
    // A directory with something in it stands where the file should be, so it can be neither
    // opened as a file nor simply replaced by one.
    const QString blocked = folder.filePath(QStringLiteral("Blocked.ini"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    EXPECT_FALSE(table.load(blocked));
    EXPECT_EQ(table.keySequenceText(QStringLiteral("FileNew")), QStringLiteral("Ctrl+N"));

    EXPECT_FALSE(table.save(blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(table.keySequenceText(QStringLiteral("FileNew")), QStringLiteral("Ctrl+N"));

    EXPECT_TRUE(table.save(path));
    ShortcutTable reread;
    reread.resetToDefaults(shortcutIds());
    // With the defaults cleared, any binding found after the load came from the file. Otherwise
    // the comparison below would pass even if nothing had been read.
    reread.clearAllBindings();
    ASSERT_TRUE(reread.load(path));
    for (size_t i = 0; i < table.entries.size(); ++i)
        EXPECT_TRUE(reread.entries[i].sameBinding(table.entries[i])) << i;
}

// Key and modifiers must all match: Ctrl+N gives FileNew, and adding alt turns the same query into
// FileNewProject. Ctrl+W without alt matches no entry, since FileCloseProject needs alt, but it is
// found among the reserved ones.
TEST_F(ShortcutTableTest, LookupsByBindingAndPrefix)
{
    ShortcutEntry binding;
    binding.key = QStringLiteral("N");
    binding.ctrl = true;
    ShortcutEntry found;
    ASSERT_TRUE(table.findByBinding(binding, found));
    EXPECT_EQ(found.id, QStringLiteral("FileNew"));
    binding.alt = true;
    ASSERT_TRUE(table.findByBinding(binding, found));
    EXPECT_EQ(found.id, QStringLiteral("FileNewProject"));
    binding.key = QStringLiteral("W");
    binding.alt = false;
    EXPECT_FALSE(table.findByBinding(binding, found));
    EXPECT_TRUE(table.findReserved(binding, found));

    std::vector<ShortcutEntry> file;
    // File matches FileNew, FileNewProject and FileCloseProject, but not FilterLevel, which
    // differs at the fourth letter.
    table.entriesWithPrefix(QStringLiteral("File"), file);
    EXPECT_EQ(file.size(), 3u);
    std::vector<ShortcutEntry> filter;
    table.entriesWithPrefix(QStringLiteral("Filter"), filter);
    ASSERT_EQ(filter.size(), 1u);
    EXPECT_EQ(filter[0].id, QStringLiteral("FilterLevel"));

    table.setTexts(QStringLiteral("FileNew"), QStringLiteral("New"), QStringLiteral("File"));
    table.clearBinding(QStringLiteral("FileNew"));
    EXPECT_EQ(table.entries[0].label, QStringLiteral("New"));
    EXPECT_EQ(table.keySequenceText(QStringLiteral("FileNew")), QString());
}

} // namespace
