/*
 * Exercises the reading and writing of options, the hex colour helpers and the stored language
 * name. Apart from the colour checks, the path is the same: IniFixture puts a raw text into a
 * temporary Config.ini, QSettings parses it, and the reader under test turns it into a TOptions or
 * a language name that is compared with fixed values. The write tests go through the same file
 * again, so they mostly check what a later read gives; for the language the list of stored keys is
 * compared as well.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>

#include "app/settings/options.h"

namespace {

// An INI file written by hand, as a user or an older version left it.
class IniFixture {
public:
    // QTemporaryDir deletes its folder when destroyed, so the file lives exactly as long as the
    // fixture. If the file cannot be opened nothing is written, and a read then finds no keys and
    // gives defaults.
    explicit IniFixture(const QByteArray& text)
    {
        path_ = dir_.path() + QStringLiteral("/Config.ini");
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }
    // Returned by value although a QSettings cannot be copied: C++17 builds the result directly in
    // the caller's object. The fixture has to outlive it, since the file goes away with the
    // fixture.
    QSettings settings() const { return QSettings(path_, QSettings::IniFormat); }
    // The result is a value of its own, so a temporary fixture may be gone before the options are
    // used.
    TOptions read() const { return readOptions(QSettings(path_, QSettings::IniFormat)); }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace

TEST(OptionsFile, MissingFileGivesEveryDefaultAndANewBracedUuid)
{
    // The file exists here but is empty, so no key is found and each field falls back to its
    // default.
    const TOptions o = IniFixture("").read();
    EXPECT_TRUE(o.windowState.isEmpty());
    // Palette and reference hidden, the other seven docks shown.
    EXPECT_EQ(o.dockVisible, (std::array<bool, 9>{true, false, true, true, true, true, true, false, true}));
    // Absent is a third state beside shown and hidden; a plain bool would lose it.
    EXPECT_FALSE(o.statusBarVisible.has_value());
    EXPECT_FALSE(o.keyboardSupportBarVisible);
    // These are optionals, so the test is for presence, not value: a stored 0 would make the
    // expression true.
    EXPECT_FALSE(o.colorType || o.foreColor || o.backColor || o.gridUnit);
    EXPECT_EQ(o.gridPixelX, 100);
    EXPECT_EQ(o.gridSub, 1);
    EXPECT_DOUBLE_EQ(o.gridCmX, 1.0);
    EXPECT_EQ(o.onionFpsIndex, 4);
    EXPECT_EQ(o.dotPixel, 1);
    EXPECT_EQ(o.divideX, 2);
    EXPECT_EQ(o.divideY, 6);
    EXPECT_EQ(o.divideUnitX, 1);
    EXPECT_EQ(o.frameWidth, 10);
    EXPECT_EQ(o.transformFilter, 2);
    EXPECT_EQ(o.meshFilter, 2);
    EXPECT_EQ(o.rotate, 30);
    EXPECT_EQ(o.jpeg, 95);
    EXPECT_EQ(o.zoomType, 1);
    EXPECT_TRUE(o.enableNativePressure);
    EXPECT_TRUE(o.rightSpoit);
    EXPECT_DOUBLE_EQ(o.brushPressureGamma, 1.0);
    EXPECT_EQ(o.autoSaveInterval, 15);
    EXPECT_EQ(o.textPreviewMag, 50);
    EXPECT_TRUE(o.recentFiles.isEmpty());
    EXPECT_EQ(o.bucketLeakLevel, 1);
    static const QRegularExpression braced(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    EXPECT_TRUE(braced.match(o.uuid).hasMatch()) << o.uuid.toStdString();
    // Nothing was written back, so a second read makes another uuid. It becomes lasting once
    // writeOptions has stored it.
    EXPECT_NE(IniFixture("").read().uuid, o.uuid);
}

TEST(OptionsFile, ValuesAreBroughtIntoTheirRanges)
{
    // One key, the field it lands in and the value after range checking. The comparison is exact,
    // which holds for limits such as 0.1 and 0.2 because the limit itself is returned, not a
    // computed value.
    struct Case {
        const char* ini;
        // Returning double lets int and double fields share one table; the int values used here
        // are all represented exactly.
        std::function<double(const TOptions&)> field;
        double expected;
    };
    // Numbers beyond a limit take the nearest limit: gridPixelX 3 becomes 5 and gridPixelY 5000
    // becomes 1000. Other bad input differs by key: autoSaveInterval=abc keeps the default 15,
    // while gridPixelX=wide counts as 0 and ends at 5. meshFilter 0 gives the default 2. The huge
    // values are 2^32 plus a plausible number, so cutting them to 32 bits would go unnoticed by a
    // range check: 4294967298 is 2^32 + 2 and would pass as dotPixel 2, but must give 3.
    const Case cases[] = {
        {"[view]\ngridPixelX=3\n", [](const TOptions& o) { return o.gridPixelX; }, 5},
        {"[view]\ngridPixelY=5000\n", [](const TOptions& o) { return o.gridPixelY; }, 1000},
        {"[view]\ngridCmY=500\n", [](const TOptions& o) { return o.gridCmY; }, 100.0},
        {"[view]\ngridCmX=0.01\n", [](const TOptions& o) { return o.gridCmX; }, 0.1},
        {"[view]\ngridSub=0\n", [](const TOptions& o) { return o.gridSub; }, 1},
        {"[env]\nrotate=0\n", [](const TOptions& o) { return o.rotate; }, 1},
        {"[env]\nrotate=450\n", [](const TOptions& o) { return o.rotate; }, 90},
        {"[env]\nbrushPressureGamma=10\n", [](const TOptions& o) { return o.brushPressureGamma; }, 4.0},
        {"[env]\nbrushPressureGamma=0\n", [](const TOptions& o) { return o.brushPressureGamma; }, 0.2},
        // NaN and infinity are numbers to Qt but no exponent: the default stays.
        {"[env]\nbrushPressureGamma=nan\n", [](const TOptions& o) { return o.brushPressureGamma; }, 1.0},
        {"[view]\ngridCmX=inf\n", [](const TOptions& o) { return o.gridCmX; }, 1.0},
        {"[tool]\nbrushCorrection=55\n", [](const TOptions& o) { return o.brushCorrection; }, 40},
        {"[tool]\nbrushCorrection=-3\n", [](const TOptions& o) { return o.brushCorrection; }, 0},
        {"[tool]\nbrushCorrection=abc\n", [](const TOptions& o) { return o.brushCorrection; }, 0},
        {"[tool]\nbrushCorrection=12\n", [](const TOptions& o) { return o.brushCorrection; }, 12},
        {"[tool]\ndotPixel=0\n", [](const TOptions& o) { return o.dotPixel; }, 1},
        {"[tool]\ndotPixel=9\n", [](const TOptions& o) { return o.dotPixel; }, 3},
        {"[tool]\ndotPixel=2\n", [](const TOptions& o) { return o.dotPixel; }, 2},
        {"[tool]\nbucketExtend=-99\n", [](const TOptions& o) { return o.bucketExtend; }, -32},
        {"[tool]\nwandExtend=40\n", [](const TOptions& o) { return o.wandExtend; }, 32},
        {"[tool]\nWandLeakLevel=9\n", [](const TOptions& o) { return o.wandLeakLevel; }, 5},
        {"[tool]\ndivideX=0\n", [](const TOptions& o) { return o.divideX; }, 1},
        {"[env]\nautoSaveInterval=abc\n", [](const TOptions& o) { return o.autoSaveInterval; }, 15},
        {"[env]\nautoSaveInterval=0\n", [](const TOptions& o) { return o.autoSaveInterval; }, 1},
        {"[env]\nautoSaveInterval=-5\n", [](const TOptions& o) { return o.autoSaveInterval; }, 1},
        {"[env]\nautoSaveInterval=100000000\n", [](const TOptions& o) { return o.autoSaveInterval; }, 120},
        // Beyond 32 bits: the largest value, not the low bits (which would be 30).
        {"[env]\nautoSaveInterval=4294967326\n", [](const TOptions& o) { return o.autoSaveInterval; }, 120},
        {"[view]\ngridPixelX=-4294967196\n", [](const TOptions& o) { return o.gridPixelX; }, 5},
        {"[tool]\ndotPixel=4294967298\n", [](const TOptions& o) { return o.dotPixel; }, 3},
        {"[env]\nautoSaveInterval=30\n", [](const TOptions& o) { return o.autoSaveInterval; }, 30},
        {"[etc]\nmeshFilter=0\n", [](const TOptions& o) { return o.meshFilter; }, 2},
        {"[etc]\ntransformFilter=1\n", [](const TOptions& o) { return o.transformFilter; }, 1},
        // A text that is no number reads as 0 and is then clamped.
        {"[view]\ngridPixelX=wide\n", [](const TOptions& o) { return o.gridPixelX; }, 5},
        {"[env]\njpeg=1000\n", [](const TOptions& o) { return o.jpeg; }, 100},
    };
    // Each case gets a file of its own, so no key carries over to the next one.
    for (const Case& c : cases)
        EXPECT_EQ(c.field(IniFixture(c.ini).read()), c.expected) << c.ini;
}

TEST(OptionsFile, GridUnitOtherThanZeroOrOneIsIgnored)
{
    // Unlike the numeric ranges, a bad unit is dropped rather than clamped, so the caller can tell
    // that nothing usable was stored.
    EXPECT_FALSE(IniFixture("[view]\ngridUnit=2\n").read().gridUnit.has_value());
    // An empty optional never equals 0, so this proves presence as well as value.
    EXPECT_EQ(IniFixture("[view]\ngridUnit=0\n").read().gridUnit, 0);
}

TEST(OptionsFile, DocksStatusBarColoursAndRecentFiles)
{
    // The two dock values are the opposite of their defaults, so a key that was not read would
    // show. In the recent files file1 is missing: the gap is skipped and file2 moves up to
    // position 1.
    const TOptions o = IniFixture("[color]\nvisible=false\nforeColor=#12ab0f\nbgColor=not a colour\ntype=3\n"
                                  "[palette]\nvisible=true\n[statusBar]\nvisible=false\n"
                                  "[mru]\nfile0=/a.kzp\nfile2=/c.png\n")
                           .read();
    EXPECT_FALSE(o.dockVisible[size_t(OptionDock::Color)]);
    EXPECT_TRUE(o.dockVisible[size_t(OptionDock::Palette)]);
    EXPECT_EQ(o.statusBarVisible, false);
    // The file holds six digits without alpha; FF is put on top, so #12ab0f becomes 0xFF12AB0F.
    EXPECT_EQ(o.foreColor, 0xFF12AB0Fu);
    // Not a colour: black, opaque.
    EXPECT_EQ(o.backColor, 0xFF000000u);
    EXPECT_EQ(o.colorType, 3);
    EXPECT_EQ(o.recentFiles, (QStringList{QStringLiteral("/a.kzp"), QStringLiteral("/c.png")}));
}

TEST(OptionsFile, HexColours)
{
    // A valid text gets alpha FF, so black differs from the 0 that reports a bad text.
    EXPECT_EQ(colorFromHexString(QStringLiteral("#000000")), 0xFF000000u);
    EXPECT_EQ(colorFromHexString(QStringLiteral("#FfFfFf")), 0xFFFFFFFFu);
    // The last three have the right length of seven, but a lenient number parser would accept the
    // sign or the leading space as part of the number.
    for (const char* bad : {"", "#", "123456", "#12345", "#1234567", "#12345g", "#-12345", "#+12345", "# 12345"})
        EXPECT_EQ(colorFromHexString(QString::fromLatin1(bad)), 0u) << bad;
    // Alpha is dropped, digits are lower case and padded to six: 0x00000001 becomes #000001, which
    // the reader accepts again.
    EXPECT_EQ(colorToHexString(0xFF0a0b0c), QStringLiteral("#0a0b0c"));
    EXPECT_EQ(colorToHexString(0x00000001), QStringLiteral("#000001"));
}

TEST(OptionsFile, WrittenValuesReadBackAndMinimisedKeepsTheLayoutKeys)
{
    // The old layout keys and file5 are there to show what a write leaves alone.
    IniFixture ini("[main]\ngeometry=@ByteArray(old)\n[color]\nvisible=true\n[mru]\nfile5=/keep.png\n");
    TOptions o = ini.read();
    o.geometry = "new";
    o.windowState = "state";
    o.dockVisible[size_t(OptionDock::Color)] = false;
    o.statusBarVisible = false;
    o.gridUnit = 0;
    // This and the next value are out of range; after the round trip they must be 40 and 1.
    o.brushCorrection = 77;
    o.autoSaveInterval = -4;
    o.foreColor = 0xFF102030;
    o.recentFiles = {QStringLiteral("/x.kzp"), QStringLiteral("/y.kzp")};
    {
        // The scope ends the QSettings, whose destructor saves pending changes before the file is
        // read again.
        QSettings settings = ini.settings();
        writeOptions(settings, o, true);
    }
    TOptions back = ini.read();
    EXPECT_EQ(back.geometry, QByteArray("old"));
    // The key was not in the file before, so an empty value shows that the minimised write did not
    // add it.
    EXPECT_TRUE(back.windowState.isEmpty());
    EXPECT_TRUE(back.dockVisible[size_t(OptionDock::Color)]);
    EXPECT_FALSE(back.statusBarVisible.has_value());
    EXPECT_EQ(back.gridUnit, 0);
    EXPECT_EQ(back.brushCorrection, 40);
    EXPECT_EQ(back.autoSaveInterval, 1);
    EXPECT_EQ(back.foreColor, 0xFF102030u);
    EXPECT_EQ(back.uuid, o.uuid);
    // Keys above the list's length keep what they held.
    EXPECT_EQ(back.recentFiles,
              (QStringList{QStringLiteral("/x.kzp"), QStringLiteral("/y.kzp"), QStringLiteral("/keep.png")}));

    {
        QSettings settings = ini.settings();
        // The same options, now not minimised: the layout that was held back before replaces the
        // old one.
        writeOptions(settings, o, false);
    }
    back = ini.read();
    EXPECT_EQ(back.geometry, QByteArray("new"));
    EXPECT_EQ(back.windowState, QByteArray("state"));
    EXPECT_FALSE(back.dockVisible[size_t(OptionDock::Color)]);
    EXPECT_EQ(back.statusBarVisible, false);
}

TEST(OptionsFile, MalformedFilesReadAsDefaultsWithoutFailing)
{
    QByteArray binary;
    // 131 is odd, so each run of 256 steps meets every byte value once, in a scattered order (0,
    // 131, 6, ...), and 4096 bytes make sixteen runs.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 131) & 0xFF));
    const QByteArray cases[] = {
        binary,
        QByteArray("[env\nrotate=\n[[[]]]\n=\n==\n[tool]\ndotPixel"),
        QByteArray("[view]\ngridPixelX=") + QByteArray(100000, '9') + "\n",
        QByteArray("[env]\nbrushPressureGamma=-nan\nautoSaveInterval=1e999\nrotate=0x7fffffff\n"),
        QByteArray("[mru]\nfile0=@ByteArray(\\0\\0)\nfile1=@Variant(\\0\\0\\0\\x7f\\0\\0)\n"),
    };
    // What QSettings makes of such text is not pinned down; the checks ask for values within their
    // ranges.
    for (const QByteArray& text : cases) {
        const TOptions o = IniFixture(text).read();
        EXPECT_GE(o.gridPixelX, 5);
        EXPECT_LE(o.gridPixelX, 1000);
        EXPECT_GE(o.rotate, 1);
        EXPECT_LE(o.rotate, 90);
        EXPECT_TRUE(std::isfinite(o.brushPressureGamma));
        EXPECT_GE(o.brushPressureGamma, 0.2);
        EXPECT_LE(o.brushPressureGamma, 4.0);
        EXPECT_GE(o.autoSaveInterval, 1);
        EXPECT_LE(o.autoSaveInterval, 120);
        EXPECT_GE(o.dotPixel, 1);
        EXPECT_LE(o.dotPixel, 3);
        // The list holds at most eight entries, whatever the file contains.
        EXPECT_LE(o.recentFiles.size(), 8);
        EXPECT_FALSE(o.uuid.isEmpty());
    }
}

TEST(LanguageFile, NameThenOlderIndexThenAutoAndTheWriteDropsTheIndex)
{
    struct Case {
        const char* ini;
        const char* expected;
    };
    // The older index stands one above the LanguageKind in these rows: Japanese is kind 1 and
    // index 2, Malay kind 15 and index 16. Index 17 is already past the end and gives Auto, like 0
    // or a text. Where both keys exist the name wins.
    const Case cases[] = {
        {"[language]\nindex=2\n", "Japanese"},
        {"[language]\nindex=1\n", "English"},
        {"[language]\nindex=16\n", "Malay"},
        {"[language]\nindex=6\n", "Portugues"},
        {"[language]\nindex=17\n", "Auto"},
        {"[language]\nindex=0\n", "Auto"},
        {"[language]\nindex=two\n", "Auto"},
        {"[language]\nname=German\nindex=2\n", "German"},
        {"", "Auto"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readLanguageName(IniFixture(c.ini).settings()), QString::fromLatin1(c.expected)) << c.ini;

    IniFixture ini("[language]\nindex=2\n");
    {
        QSettings language = ini.settings();
        // The name is read, here from the index, before the write removes that index; the other
        // way round the choice would be lost.
        writeLanguageName(language, readLanguageName(language));
    }
    const QSettings after = ini.settings();
    // Comparing the whole key list proves that the index is gone, not merely overruled by the
    // name.
    EXPECT_EQ(after.allKeys(), QStringList{QStringLiteral("language/name")});
    EXPECT_EQ(after.value(QStringLiteral("language/name")).toString(), QStringLiteral("Japanese"));
}
