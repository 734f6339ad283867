/*
 * Checks how the export settings are written to and read from an INI file, and how a percentage
 * text is parsed. Each fixture test works on Config.ini in its own temporary folder, so it starts
 * without stored values. Reading fills in defaults for absent keys and corrects values that are
 * out of range, so callers get usable settings even from a file edited by hand. Writing and
 * reading are checked both through the settings struct and through the raw keys.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "tests/support/ui_test_application.h"
#include "ui/comicexport/comic_export_settings.h"

namespace {

// Handed to the reader as the output path to use when none is stored; nothing is created there.
const QString desktop = QStringLiteral("/home/someone/Desktop");

} // namespace

class ComicExportSettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiTestApplication();
        ASSERT_TRUE(dir.isValid());
    }
    // Opens the same file anew at each call. QSettings cannot be copied, so the braces build the
    // returned object in place.
    QSettings config() { return {dir.filePath(QStringLiteral("Config.ini")), QSettings::IniFormat}; }

    QTemporaryDir dir;
};

TEST_F(ComicExportSettingsFile, EmptyFileGivesTheDefaults)
{
    QSettings empty(dir.filePath(QStringLiteral("Config.ini")), QSettings::IniFormat);
    const ComicExportSettings s = readComicExportSettings(empty, desktop);
    EXPECT_EQ(s.format, QStringLiteral("PNG"));
    EXPECT_FALSE(s.pngKeepAlpha);
    EXPECT_EQ(s.jpegQuality, 100);
    EXPECT_TRUE(s.tiffCompress);
    EXPECT_TRUE(s.psdRasterize);
    EXPECT_FALSE(s.colorForAllPages); // colour mode follows each page
    EXPECT_EQ(s.rasterColorIndex, 0);
    EXPECT_FALSE(s.excludeText);
    EXPECT_EQ(s.rasterArea, 0);
    EXPECT_FALSE(s.useCmyk);
    EXPECT_EQ(s.renderingIntent, 0);
    EXPECT_EQ(s.reduceImgSize, QStringLiteral("100"));
    EXPECT_EQ(s.halfToneMode, 0);
    EXPECT_EQ(s.projectSettingsUnit, QStringLiteral("px"));
    // This default comes from the caller's argument, not from a constant in the reader.
    EXPECT_EQ(s.outputPath, desktop);
    EXPECT_FALSE(s.createSubFolder);
    EXPECT_TRUE(s.openFolder);
    EXPECT_EQ(s.fileNameLength, 4);
    EXPECT_FALSE(s.printPageNumber);
    EXPECT_EQ(s.pageNumberFontSize, 12.0);
    // Colours are stored with alpha in the top byte, so this is opaque black.
    EXPECT_EQ(s.pageNumberFgColor, 0xFF000000u);
    EXPECT_EQ(s.pageNumberBgColor, 0xFF000000u);
    EXPECT_EQ(s.pageNumberStartPage, 1);
    EXPECT_EQ(s.pageNumberVSpace, 0.5);
    EXPECT_EQ(s.pageNumberHSpace, 0.3);
}

TEST_F(ComicExportSettingsFile, EveryChoiceComesBackAsWritten)
{
    // Each field whose default is checked in the test above gets a different value here, so a
    // field that is not written or not read back shows up as a difference.
    ComicExportSettings s;
    s.format = QStringLiteral("TIFF");
    s.pngKeepAlpha = true;
    s.jpegQuality = 85;
    s.tiffCompress = false;
    s.psdRasterize = false;
    s.colorForAllPages = true;
    s.rasterColorIndex = 2;
    s.excludeText = true;
    s.rasterArea = 2;
    s.useCmyk = true;
    s.rgbProfile = QStringLiteral("/p/srgb.icc");
    s.cmykProfile = QStringLiteral("/p/cmyk.icc");
    s.renderingIntent = 3;
    s.blackPointCompensation = true;
    s.reduceImgSize = QStringLiteral("33");
    s.halfToneMode = 2;
    s.projectSettingsUnit = QStringLiteral("inch");
    s.outputPath = QStringLiteral("/out");
    s.createSubFolder = true;
    s.openFolder = false;
    s.fileNameLength = 8;
    s.printPageNumber = true;
    s.pageNumberPosition = 5;
    s.pageNumberFont = QFont(QStringLiteral("DejaVu Serif"));
    s.pageNumberFontSize = 20.5;
    s.pageNumberEdgeWidth = 1.5;
    // Half-transparent red: the alpha byte 0x80 must survive, and with the top bit set the value
    // does not fit a signed 32-bit integer.
    s.pageNumberFgColor = 0x80FF0000u;
    s.pageNumberBgColor = 0xFFFFFFFFu;
    s.pageNumberPageType = 1;
    // The largest signed 32-bit integer, to show that a start page is not cut at the upper end.
    s.pageNumberStartPage = 2147483647;
    s.pageNumberVSpace = 20.0;
    // The smallest spacing the reader lets through, so it must come back unchanged.
    s.pageNumberHSpace = 0.1;
    s.pageNumberBlind = true;
    s.pageNumberAntialias = true;
    {
        // The scope ends the writer's life before the file is read: QSettings saves pending
        // changes in its destructor.
        QSettings out = config();
        writeComicExportSettings(out, s);
    }
    QSettings in = config();
    const ComicExportSettings r = readComicExportSettings(in, desktop);
    EXPECT_EQ(r.format, s.format);
    EXPECT_EQ(r.pngKeepAlpha, s.pngKeepAlpha);
    EXPECT_EQ(r.jpegQuality, s.jpegQuality);
    EXPECT_EQ(r.tiffCompress, s.tiffCompress);
    EXPECT_EQ(r.psdRasterize, s.psdRasterize);
    EXPECT_EQ(r.colorForAllPages, s.colorForAllPages);
    EXPECT_EQ(r.rasterColorIndex, s.rasterColorIndex);
    EXPECT_EQ(r.excludeText, s.excludeText);
    EXPECT_EQ(r.rasterArea, s.rasterArea);
    EXPECT_EQ(r.useCmyk, s.useCmyk);
    EXPECT_EQ(r.rgbProfile, s.rgbProfile);
    EXPECT_EQ(r.cmykProfile, s.cmykProfile);
    EXPECT_EQ(r.renderingIntent, s.renderingIntent);
    EXPECT_EQ(r.blackPointCompensation, s.blackPointCompensation);
    EXPECT_EQ(r.reduceImgSize, s.reduceImgSize);
    EXPECT_EQ(r.halfToneMode, s.halfToneMode);
    EXPECT_EQ(r.projectSettingsUnit, s.projectSettingsUnit);
    EXPECT_EQ(r.outputPath, s.outputPath);
    EXPECT_EQ(r.createSubFolder, s.createSubFolder);
    EXPECT_EQ(r.openFolder, s.openFolder);
    EXPECT_EQ(r.fileNameLength, s.fileNameLength);
    EXPECT_EQ(r.printPageNumber, s.printPageNumber);
    EXPECT_EQ(r.pageNumberPosition, s.pageNumberPosition);
    // The family alone is compared, since the font size has a field of its own.
    EXPECT_EQ(r.pageNumberFont.family(), s.pageNumberFont.family());
    EXPECT_EQ(r.pageNumberFontSize, s.pageNumberFontSize);
    EXPECT_EQ(r.pageNumberEdgeWidth, s.pageNumberEdgeWidth);
    EXPECT_EQ(r.pageNumberFgColor, s.pageNumberFgColor);
    EXPECT_EQ(r.pageNumberBgColor, s.pageNumberBgColor);
    EXPECT_EQ(r.pageNumberPageType, s.pageNumberPageType);
    EXPECT_EQ(r.pageNumberStartPage, s.pageNumberStartPage);
    EXPECT_EQ(r.pageNumberVSpace, s.pageNumberVSpace);
    EXPECT_EQ(r.pageNumberHSpace, s.pageNumberHSpace);
    EXPECT_EQ(r.pageNumberBlind, s.pageNumberBlind);
    EXPECT_EQ(r.pageNumberAntialias, s.pageNumberAntialias);
    // The area is stored as the index of its combo box entry.
    EXPECT_EQ(in.value(QStringLiteral("comicExport/rasteRange")).toInt(), 2);
    EXPECT_EQ(in.value(QStringLiteral("comicExport/radioRasterisedBtMode")).toInt(), 1);
}

TEST_F(ComicExportSettingsFile, EveryWholePercentRoundTrips)
{
    // The same file is used for all hundred rounds, so each write also has to replace the value of
    // the round before.
    for (int percent = 1; percent <= 100; ++percent) {
        ComicExportSettings s;
        s.reduceImgSize = QString::number(percent);
        QSettings out = config();
        writeComicExportSettings(out, s);
        // The raw key is checked too, so that a matching mistake in writer and reader cannot
        // cancel out.
        EXPECT_EQ(out.value(QStringLiteral("comicExport/reduceImgSize")).toInt(), percent);
        EXPECT_EQ(readComicExportSettings(out, desktop).reduceImgSize, QString::number(percent));
    }
}

TEST_F(ComicExportSettingsFile, EditedValuesAreBroughtIntoRange)
{
    struct TCase {
        const char* key;
        QVariant value;
    };
    // Numbers with a range go to the nearest limit, such as quality 500 to 100, name length 0 to 1
    // and font size 1000 to 64. A format or list index that does not exist falls back to the
    // default instead: position 9 becomes 0, not the last entry.
    const TCase cases[] = {
        {"comicExport/format", QStringLiteral("GIF")},
        {"comicExport/jpegQuality", 500},
        {"comicExport/fileNameLength", 0},
        {"comicExport/pageNumberPos", 9},
        {"comicExport/rasterColorIdx", -1},
        {"comicExport/pageNumberFontSize", 1000.0},
        {"comicExport/pageNumberVSpace", -3.0},
        {"comicExport/pageNumberStartPage", -5},
        {"comicExport/rasteRange", 7},
        {"comicExport/convertHalfTone", 3},
    };
    QSettings out = config();
    for (const TCase& c : cases)
        out.setValue(QString::fromLatin1(c.key), c.value);
    // NaN compares false with any number, so a plain range check can let it through; here it has
    // to end at the lower limit 0.1.
    out.setValue(QStringLiteral("comicExport/pageNumberHSpace"), QStringLiteral("nan"));
    const ComicExportSettings s = readComicExportSettings(out, desktop);
    EXPECT_EQ(s.format, QStringLiteral("PNG")); // also for "png": the match is exact
    EXPECT_EQ(s.jpegQuality, 100);
    EXPECT_EQ(s.fileNameLength, 1);
    EXPECT_EQ(s.pageNumberPosition, 0);
    EXPECT_EQ(s.rasterColorIndex, 0);
    EXPECT_EQ(s.pageNumberFontSize, 64.0);
    EXPECT_EQ(s.pageNumberVSpace, 0.1);
    EXPECT_EQ(s.pageNumberHSpace, 0.1);
    // Zero is a valid start page, so -5 stops at 0 and not at the default of 1.
    EXPECT_EQ(s.pageNumberStartPage, 0);
    EXPECT_EQ(s.rasterArea, 0);
    EXPECT_EQ(s.halfToneMode, 0);
    out.setValue(QStringLiteral("comicExport/format"), QStringLiteral("png"));
    EXPECT_EQ(readComicExportSettings(out, desktop).format, QStringLiteral("PNG"));
    // A known format other than the default is kept, which shows that the fallback does not catch
    // everything.
    out.setValue(QStringLiteral("comicExport/format"), QStringLiteral("KZP"));
    EXPECT_EQ(readComicExportSettings(out, desktop).format, QStringLiteral("KZP"));
}

TEST(ComicExportPercent, OnlyWholePercentsFromOneToHundred)
{
    struct TCase {
        const char* text;
        int expect;
    };
    // The result 0 means "not a usable percentage". It cannot be mistaken for a real value,
    // because "0" itself is refused. Fractions are refused and not rounded: "7.5" gives 0, not 7
    // or 8.
    const TCase cases[] = {{"1", 1}, {"75", 75}, {"100", 100}, {"0", 0},  {"150", 0},
                           {"", 0},  {"-5", 0},  {"7.5", 0},   {"abc", 0}};
    for (const TCase& c : cases)
        EXPECT_EQ(comicExportPercent(QString::fromLatin1(c.text)), c.expect) << c.text;
}
