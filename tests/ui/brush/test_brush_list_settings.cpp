/*
 * Checks that brush lists and brush groups survive being saved to and loaded from INI files, and
 * that damaged, older or hand-written files load in a defined way. Tests either write through the
 * settings functions and read back with a second QSettings object, or put raw text on disk and
 * load that. Brushes are stored in numbered sections starting at 0, and reading ends at the first
 * missing number, so several expectations depend on which numbers exist. Take-over of an older
 * file has to come before the read, because it produces the file that is then read.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <limits>
#include <vector>

#include "tests/ui/canvas/ui_test_application.h"
#include "ui/brush/brush_list_settings.h"

namespace {

// GoogleTest builds a new fixture object for each test, so each test starts with an empty folder
// of its own. QTemporaryDir deletes the folder with its contents when the fixture goes.
class BrushSettingsTest : public ::testing::Test {
protected:
    // Only joins the names; nothing is created, so a test can also use it to name a file that must
    // not exist.
    QString path(const char* name) const { return folder.path() + QLatin1Char('/') + QLatin1String(name); }

    QApplication& application = uiTestApplication();
    QTemporaryDir folder;
};

TEST_F(BrushSettingsTest, ListAndGroupsRoundTrip)
{
    // The four brushes cover different stored fields: plain pen values, a water colour parameter,
    // a bitmap with its cloud data, and a script with two parameters.
    std::vector<tolv::TBrushInfo> brushes(4);
    brushes[0].name = u"Ink";
    brushes[0].group = 1;
    brushes[0].setSize(12.5);
    // The size that comes back is compared with storedSize further down, so it is set explicitly
    // beside the working size.
    brushes[0].storedSize = 12.5;
    brushes[0].iriNuki = 1;
    brushes[1].setKind(tolv::kBrushWaterColor);
    brushes[1].name = u"Wash";
    brushes[1].alpha = 0.4;
    brushes[1].softEdge = 0;
    brushes[1].params.value[0] = 7;
    brushes[2].setKind(tolv::kBrushBitmap);
    brushes[2].tipFile = u"12_leaf.png";
    brushes[2].cloudId = 77;
    brushes[2].cloudUuid = u"u-1";
    brushes[3].setKind(tolv::kBrushScript);
    brushes[3].scriptFile = u"wave.bs";
    brushes[3].params.count = 2;
    brushes[3].params.value[0] = 3;
    brushes[3].params.value[1] = 9;
    std::vector<tolv::BrushGroup> groups = {{true, u"Pens"}, {false, u"Paints"}};
    {
        // QSettings writes pending changes at the latest when it is destroyed. The inner scope
        // ends both writers before the readers open the same files.
        QSettings list(path("Brush2.ini"), QSettings::IniFormat);
        writeBrushListSettings(list, brushes, 2);
        QSettings file(path("BrushGroup.ini"), QSettings::IniFormat);
        writeBrushGroupSettings(file, groups);
    }
    QSettings list(path("Brush2.ini"), QSettings::IniFormat);
    std::vector<tolv::TBrushInfo> read;
    // -5 is neither a valid index nor the fallback of 0, so a reader that left the variable alone
    // would be noticed.
    int active = -5;
    readBrushListSettings(list, read, active);
    EXPECT_EQ(active, 2);
    // This has to stop the test on failure: the loop runs to read.size() but also indexes brushes,
    // which holds four entries.
    ASSERT_EQ(read.size(), 4u);
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, brushes[i].name) << i;
        EXPECT_EQ(read[i].kind, brushes[i].kind) << i;
        EXPECT_EQ(read[i].group, brushes[i].group) << i;
        EXPECT_EQ(read[i].size, brushes[i].storedSize) << i;
        EXPECT_EQ(read[i].alpha, brushes[i].alpha) << i;
        EXPECT_EQ(read[i].softEdge, brushes[i].softEdge) << i;
        EXPECT_EQ(read[i].iriNuki, brushes[i].iriNuki) << i;
        EXPECT_EQ(read[i].params.count, brushes[i].params.count) << i;
        for (int j = 0; j < read[i].params.count; ++j)
            EXPECT_EQ(read[i].params.value[j], brushes[i].params.value[j]) << i << " " << j;
        EXPECT_EQ(read[i].tipFile, brushes[i].tipFile) << i;
        EXPECT_EQ(read[i].scriptFile, brushes[i].scriptFile) << i;
        EXPECT_EQ(read[i].cloudId, brushes[i].cloudId) << i;
        EXPECT_EQ(read[i].cloudUuid, brushes[i].cloudUuid) << i;
    }
    QSettings file(path("BrushGroup.ini"), QSettings::IniFormat);
    std::vector<tolv::BrushGroup> readGroups;
    readBrushGroupSettings(file, readGroups);
    ASSERT_EQ(readGroups.size(), 2u);
    EXPECT_EQ(readGroups[0].name, u"Pens");
    EXPECT_TRUE(readGroups[0].open);
    EXPECT_EQ(readGroups[1].name, u"Paints");
    EXPECT_FALSE(readGroups[1].open);
}

TEST_F(BrushSettingsTest, MalformedEntriesAreHeldOrLeftOut)
{
    {
        // A key such as "0/name" becomes name in section [0], so these calls build the same layout
        // as a saved list, but with values the writer would not produce.
        QSettings file(path("Brush2.ini"), QSettings::IniFormat);
        file.setValue("0/name", "odd");
        file.setValue("0/type", "PEN-ish");
        file.setValue("0/width", "nan");
        file.setValue("0/opacity", 7.5);
        file.setValue("0/min", -3);
        file.setValue("0/group", "1e30");
        file.setValue("1/name", "no tip");
        file.setValue("1/type", "bitmap");
        file.setValue("2/name", "pixels");
        file.setValue("2/type", "pen");
        file.setValue("2/width", 5000);
        file.setValue("3/name", "air");
        file.setValue("3/type", "water");
        // 1e12 does not fit into 32 bits. It has to end at the upper limit of the first water
        // colour parameter instead of wrapping to some other number.
        file.setValue("3/option", 1e12);
        file.setValue("5/name", "after a gap");
        file.setValue("activeIndex", "many");
    }
    QSettings file(path("Brush2.ini"), QSettings::IniFormat);
    std::vector<tolv::TBrushInfo> read;
    int active = -5;
    readBrushListSettings(file, read, active);
    // The tip brush without its file is left out; reading stops at the missing "4".
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(active, 0);
    // Entry 0 field by field: the unknown kind name falls back to pen, width "nan" gives 1,
    // opacity 7.5 comes down to 1, min -3 rises to 0, and group 1e30 stops at the largest int32.
    EXPECT_EQ(read[0].kind, uint32_t(tolv::kBrushPen));
    EXPECT_EQ(read[0].size, 1.0);
    EXPECT_EQ(read[0].alpha, 1.0);
    EXPECT_EQ(read[0].minR, 0.0);
    EXPECT_EQ(read[0].group, std::numeric_limits<int32_t>::max());
    // Entry 1 was dropped, so positions and section numbers no longer agree: read[1] is section 2
    // and read[2] is section 3. The width of 5000 is held at 1000.
    EXPECT_EQ(read[1].name, u"pixels");
    EXPECT_EQ(read[1].size, 1000.0);
    EXPECT_EQ(read[2].kind, uint32_t(tolv::kBrushWaterColor));
    EXPECT_EQ(read[2].params.value[0], read[2].params.max[0]);
    // A missing file reads as an empty list.
    QSettings none(path("none.ini"), QSettings::IniFormat);
    std::vector<tolv::TBrushInfo> empty;
    readBrushListSettings(none, empty, active);
    EXPECT_TRUE(empty.empty());
}

// ASSERT_TRUE needs a function returning void and leaves only this helper, so the calling test
// carries on after a failed open. Truncate replaces earlier content, and writing stops at the
// first NUL of the text.
void writeText(const QString& path, const char* text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// The QSettings object ends before the function returns, so none stays open on the file while a
// test rewrites it. The active index is handed out through the reference.
std::vector<tolv::TBrushInfo> readBrushFile(const QString& path, int& active)
{
    QSettings file(path, QSettings::IniFormat);
    std::vector<tolv::TBrushInfo> brushes;
    readBrushListSettings(file, brushes, active);
    return brushes;
}

// A brush list of the older generation as it stood on disk: no version, a bitmap brush whose four
// parameters are interval, rotate-with-stroke, the 0/1 random-rotation switch and apply-colour.
constexpr const char* oldBrushFile = "[0]\n"
                                     "name=Leaf\n"
                                     "type=bitmap\n"
                                     "bitmapFile=leaf.png\n"
                                     "option=30\noption2=1\noption3=1\noption4=1\n"
                                     "[1]\n"
                                     "name=Ink\n"
                                     "type=pen\n"
                                     "width=4\n"
                                     "[2]\n"
                                     "name=Paper\n"
                                     "type=pattern\n"
                                     "bitmapFile=paper.png\n"
                                     "option2=5\n";

TEST_F(BrushSettingsTest, OlderFileIsTakenOverOnceWithBackupAndConversion)
{
    // Only the older name exists at first. The take-over has to create the new list file and also
    // a backup with exactly the old bytes.
    writeText(path("Brush.ini"), oldBrushFile);
    const QString folderPath = folder.path() + QLatin1Char('/');
    takeOverBrushListFile(folderPath);
    ASSERT_TRUE(QFile::exists(path("Brush2.ini")));
    ASSERT_TRUE(QFile::exists(path("Brush2.ini.el1523")));
    QFile backup(path("Brush2.ini.el1523"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), QByteArray(oldBrushFile));
    // Closed here because the same backup file is overwritten further down.
    backup.close();

    int active = -5;
    std::vector<tolv::TBrushInfo> brushes = readBrushFile(path("Brush2.ini"), active);
    ASSERT_EQ(brushes.size(), 3u);
    // Interval and rotation stay; the angle comes in at its middle, the random switch becomes 100,
    // apply-colour moves up, the two jitters start at 0.
    const int32_t converted[] = {30, 1, 50, 100, 1, 0, 0};
    // The stored options 30, 1, 1, 1 become seven values: the old third value lands at index 3 as
    // 100 and the old fourth at index 4. The count is asserted first because the loop reads all
    // seven.
    ASSERT_EQ(brushes[0].params.count, 7);
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(brushes[0].params.value[j], converted[j]) << j;
    // A pattern brush kept its layout.
    EXPECT_EQ(brushes[2].kind, uint32_t(tolv::kBrushPattern));
    // "option2" is the second parameter and so sits at index 1. Its 5 must come through unchanged
    // although this file has no version either.
    EXPECT_EQ(brushes[2].params.value[1], 5);

    // The save writes version 1: the next start neither converts again nor replaces the backup.
    {
        QSettings file(path("Brush2.ini"), QSettings::IniFormat);
        writeBrushListSettings(file, brushes, 0);
    }
    // Different text in the backup makes a second take-over visible, since it would write list
    // content over "kept".
    writeText(path("Brush2.ini.el1523"), "kept");
    takeOverBrushListFile(folderPath);
    // A repeated conversion would take the 50 at index 2 for the old switch and move the later
    // values on once more, so equal values prove that it did not run.
    std::vector<tolv::TBrushInfo> again = readBrushFile(path("Brush2.ini"), active);
    ASSERT_EQ(again.size(), 3u);
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(again[0].params.value[j], converted[j]) << j;
    QFile kept(path("Brush2.ini.el1523"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("kept"));
}

TEST_F(BrushSettingsTest, NeitherFileGivesAnEmptyList)
{
    // With neither file present, the take-over must not leave a backup of nothing, and the later
    // read sets the active index to 0.
    takeOverBrushListFile(folder.path() + QLatin1Char('/'));
    int active = -5;
    EXPECT_TRUE(readBrushFile(path("Brush2.ini"), active).empty());
    EXPECT_EQ(active, 0);
    EXPECT_FALSE(QFile::exists(path("Brush2.ini.el1523")));
}

TEST_F(BrushSettingsTest, GapsKindsNamesAndGroupsFromTheFile)
{
    writeText(path("Brush2.ini"),
              "[General]\nversion=1\nactiveIndex=99\n"
              "[0]\nname=A\ntype=edge\ngroup=1\n"
              "[1]\nname=B\ntype=Pen\ngroup=7\n"
              "[3]\nname=D\ntype=pen\n");
    int active = -5;
    std::vector<tolv::TBrushInfo> brushes = readBrushFile(path("Brush2.ini"), active);
    // "2" is missing: "3" is never read. Names compare exactly: "Pen" is not a kind name.
    ASSERT_EQ(brushes.size(), 2u);
    EXPECT_EQ(brushes[0].kind, uint32_t(tolv::kBrushEdge));
    EXPECT_EQ(brushes[1].kind, uint32_t(tolv::kBrushPen));
    // The stored index comes back as 99 although only two brushes were read. The reader does not
    // fit it to the list, so a caller has to check the range before indexing with it.
    EXPECT_EQ(active, 99);
    // With two groups the valid numbers are 0 and 1. Group 1 stays, while 7 becomes -1, the number
    // of a brush outside the groups.
    confineBrushGroups(brushes, 2);
    EXPECT_EQ(brushes[0].group, 1);
    EXPECT_EQ(brushes[1].group, -1);

    // An edge-in-pixels brush has no name of its own and comes back as a pen.
    std::vector<tolv::TBrushInfo> pixels(1);
    pixels[0].setKind(tolv::kBrushEdgePixels);
    {
        QSettings file(path("Pixels.ini"), QSettings::IniFormat);
        writeBrushListSettings(file, pixels, 0);
    }
    // at() throws on an empty list, so a brush lost in the round trip fails the test instead of
    // being read out of bounds.
    EXPECT_EQ(readBrushFile(path("Pixels.ini"), active).at(0).kind, uint32_t(tolv::kBrushPen));
}

TEST_F(BrushSettingsTest, FileNamesAreConfinedToTheirFolders)
{
    struct Case {
        const char* stored;
        const char16_t* read; // null: the brush is dropped
    };
    // Only the part after the last separator may survive, and a name with nothing usable left
    // drops the brush. The backslashes are escaped twice, once for C++ and once for the INI
    // format, so the reader sees single ones and must treat them as separators on every platform.
    const Case cases[] = {
        {"leaf.png", u"leaf.png"},
        {"../../secret.png", u"secret.png"},
        {"/etc/passwd", u"passwd"},
        {"C:\\\\Users\\\\me\\\\tip.png", u"tip.png"},
        {"..", nullptr},
        {"tips/", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        // The two kinds keep their file under different keys, bitmapFile and script, so the same
        // rule is checked on both reading paths.
        for (const char* kind : {"bitmap", "program"}) {
            const QByteArray text = QByteArray("[General]\nversion=1\n[0]\nname=X\ntype=") + kind
                + (QByteArray(kind) == "bitmap" ? "\nbitmapFile=" : "\nscript=") + c.stored + "\n";
            writeText(path("Names.ini"), text.constData());
            int active = 0;
            const std::vector<tolv::TBrushInfo> brushes = readBrushFile(path("Names.ini"), active);
            // A dropped brush leaves nothing to index, so this case ends before the name
            // comparison.
            if (!c.read) {
                EXPECT_TRUE(brushes.empty()) << c.stored << " " << kind;
                continue;
            }
            ASSERT_EQ(brushes.size(), 1u) << c.stored << " " << kind;
            const std::u16string& name = QByteArray(kind) == "bitmap" ? brushes[0].tipFile : brushes[0].scriptFile;
            EXPECT_EQ(name, std::u16string(c.read)) << c.stored << " " << kind;
        }
    }
}

TEST_F(BrushSettingsTest, SavingAShorterListLeavesNoStaleBrushes)
{
    std::vector<tolv::TBrushInfo> brushes(3);
    {
        QSettings file(path("Brush2.ini"), QSettings::IniFormat);
        // Both saves go through one QSettings object, so the keys of section 2 from the first save
        // are still there at the second. Unless the writer removes them, the reader would find 0,
        // 1 and 2 in a row and bring the deleted brush back.
        writeBrushListSettings(file, brushes, 2);
        brushes.pop_back();
        writeBrushListSettings(file, brushes, 1);
    }
    int active = 0;
    EXPECT_EQ(readBrushFile(path("Brush2.ini"), active).size(), 2u);
    EXPECT_EQ(active, 1);
}

} // namespace
