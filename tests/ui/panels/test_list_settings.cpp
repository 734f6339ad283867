/*
 * Checks how the brush size list and the colour palette survive being stored as INI text and read
 * back. Each test works in its own temporary folder, either writing raw text through the fixture
 * or letting the write functions fill a QSettings. Numbered groups from [0] up hold one entry
 * apiece, and reading stops at the first gap.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <vector>

#include "ui/panels/list_settings.h"

namespace {

class ListSettingsTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder.path() + QLatin1Char('/') + QLatin1String(name); }
    void write(const char* name, const char* text) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    QTemporaryDir folder;
};

// Has 24 entries, so the last one, 1000, lands in group 23, which the fresh-file check reads
// directly.
const std::vector<double> defaultSizes = {1,  1.5, 2,  3,  4,   5,   7,   10,  12,  15,  20,  25,
                                          30, 40,  50, 70, 100, 150, 200, 300, 400, 500, 700, 1000};

TEST_F(ListSettingsTest, BrushSizesFallBackToTheDefaultsAndAreHeldToABrushsRange)
{
    struct Case {
        const char* text;
        std::vector<double> sizes;
    };
    // The second text has no size in group 0, so nothing is read and the defaults stand. In the
    // third, 1e300 is held to 1000, while -4 and the non-number become 1; group 4 is missing, so
    // the 9 in group 5 is not reached.
    const Case cases[] = {
        {"", defaultSizes},
        {"[0]\nother=3\n[1]\nsize=4\n", defaultSizes},
        {"[0]\nsize=2.5\n[1]\nsize=1e300\n[2]\nsize=-4\n[3]\nsize=many\n[5]\nsize=9\n", {2.5, 1000, 1, 1}},
    };
    for (const Case& c : cases) {
        write("BrushSize.ini", c.text);
        QSettings file(path("BrushSize.ini"), QSettings::IniFormat);
        EXPECT_EQ(readBrushSizeSettings(file), c.sizes) << c.text;
    }
    // Nothing stored: the defaults are what the next close writes.
    {
        QSettings file(path("Fresh.ini"), QSettings::IniFormat);
        writeBrushSizeSettings(file, readBrushSizeSettings(file));
    }
    QSettings file(path("Fresh.ini"), QSettings::IniFormat);
    EXPECT_EQ(file.value("23/size").toDouble(), 1000.0);
    EXPECT_EQ(readBrushSizeSettings(file), defaultSizes);
}

TEST_F(ListSettingsTest, PaletteChannelsReadAlikeInVariantAndDigitForm)
{
    {
        QSettings file(path("Palette.ini"), QSettings::IniFormat);
        writePaletteSettings(file, {{0xFF102030u, u"ours"}, {0x80FFFFFFu, u"translucent"}});
    }
    // Reads the raw bytes, so the QSettings above must already be destroyed: its destructor writes
    // pending changes out.
    QFile written(path("Palette.ini"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("@Variant("));
    written.close();
    QSettings ours(path("Palette.ini"), QSettings::IniFormat);
    std::vector<tolv::CMangaPalette> read = readPaletteSettings(ours);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].color, 0xFF102030u);
    EXPECT_EQ(read[0].name, u"ours");
    // Alpha is not kept: 0x80FFFFFF comes back opaque.
    EXPECT_EQ(read[1].color, 0xFFFFFFFFu);

    write("Other.ini",
          "[0]\nname=theirs\nr=16\ng=32\nb=48\n"
          "[1]\nname=wide\nr=300\ng=-5\nb=abc\n"
          "[2]\nname=missing\n"
          "[4]\nname=after a gap\n");
    QSettings theirs(path("Other.ini"), QSettings::IniFormat);
    read = readPaletteSettings(theirs);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].color, 0xFF102030u);
    // Channels are clamped one by one: 300 gives 255, -5 and text give 0. An absent channel counts
    // as 255, which makes the third entry white.
    EXPECT_EQ(read[1].color, 0xFFFF0000u);
    EXPECT_EQ(read[2].color, 0xFFFFFFFFu);
}

TEST_F(ListSettingsTest, AnEmptyPaletteLeavesNoKeys)
{
    {
        QSettings file(path("Palette.ini"), QSettings::IniFormat);
        writePaletteSettings(file, {{0xFF000000u, u"a"}, {0xFF0000FFu, u"b"}});
        writePaletteSettings(file, {});
    }
    QSettings file(path("Palette.ini"), QSettings::IniFormat);
    EXPECT_TRUE(file.allKeys().isEmpty());
    EXPECT_TRUE(readPaletteSettings(file).empty());
}

} // namespace
