/*
 * Carries the wizard's choices between QSettings and the ComicExportSettings record. Reading
 * starts from a record holding its member defaults, overlays each stored value and repairs
 * unusable indexes and numbers on the way in; writing stores the record's values as they stand,
 * apart from the percentage, which goes through comicExportPercent. The two directions meet only
 * in the key strings, so a new choice needs a key, a line in the reader and a line in the writer.
 */
#include "ui/comicexport/comic_export_settings.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// The reader and the writer share these strings. Their spelling, odd ones included, is the storage
// format: change one and the value users have already stored is no longer found, so the choice
// falls back to its default.
const QString keyFormat = QStringLiteral("comicExport/format");
const QString keyPngKeepAlpha = QStringLiteral("comicExport/PngKeepAlpha");
const QString keyJpegQuality = QStringLiteral("comicExport/jpegQuality");
const QString keyTiffCompress = QStringLiteral("comicExport/tiffNeedCompress");
const QString keyPsdRaster = QStringLiteral("comicExport/psdRaster");
const QString keyColorMode = QStringLiteral("comicExport/radioRasterisedBtMode");
const QString keyRasterColor = QStringLiteral("comicExport/rasterColorIdx");
const QString keyIgnoreText = QStringLiteral("comicExport/ignoreText");
const QString keyRasterRange = QStringLiteral("comicExport/rasteRange");
const QString keyCmyk = QStringLiteral("comicExport/chkCMYK");
const QString keyRgbProfile = QStringLiteral("comicExport/rgbProfile");
const QString keyCmykProfile = QStringLiteral("comicExport/cmykProfile");
const QString keyIntent = QStringLiteral("comicExport/intentIdx");
const QString keyBlackPoint = QStringLiteral("comicExport/blackPoint");
const QString keyReduce = QStringLiteral("comicExport/reduceImgSize");
const QString keyHalfTone = QStringLiteral("comicExport/convertHalfTone");
const QString keyUnit = QStringLiteral("comicExport/projectSettingsUnit");
const QString keyOutputPath = QStringLiteral("comicExport/outputPath");
const QString keySubFolder = QStringLiteral("comicExport/createSubFolder");
const QString keyOpenFolder = QStringLiteral("comicExport/openFolder");
const QString keyNameLength = QStringLiteral("comicExport/fileNameLength");
const QString keyPrint = QStringLiteral("comicExport/printPageNumber");
const QString keyPos = QStringLiteral("comicExport/pageNumberPos");
const QString keyFont = QStringLiteral("comicExport/pageNumberFont");
const QString keyFontSize = QStringLiteral("comicExport/pageNumberFontSize");
const QString keyEdgeWidth = QStringLiteral("comicExport/pageNumberEdgeWidth");
const QString keyFg = QStringLiteral("comicExport/pageNumberFgColor");
const QString keyBg = QStringLiteral("comicExport/pageNumberBgColor");
const QString keyPageType = QStringLiteral("comicExport/pageNumberPageType");
const QString keyStartPage = QStringLiteral("comicExport/pageNumberStartPage");
const QString keyVSpace = QStringLiteral("comicExport/pageNumberVSpace");
const QString keyHSpace = QStringLiteral("comicExport/pageNumberHSpace");
const QString keyBlind = QStringLiteral("comicExport/pageNumberBlind");
const QString keyAa = QStringLiteral("comicExport/pageNumberAA");

// The first radio button ("on all pages") is stored as 1, the second as 0.
constexpr int colorModeForAll = 1;
constexpr uint32_t opaqueBlack = 0xFF000000u;

// An index outside the list goes to the first choice and not to the nearest, since neighbouring
// choices are unrelated: with a count of 3, 2 stays 2 while 3 and -1 both become 0.
int indexIn(int value, int count)
{
    return value >= 0 && value < count ? value : 0;
}

double inRange(double value, double low, double high)
{
    // NaN compares false with both limits and would pass through std::clamp unchanged, so it is
    // caught first. Infinity takes the same way and ends at low, not at high.
    return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

} // namespace

const QStringList& comicExportFormats()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const QStringList formats{QStringLiteral("KZP"), QStringLiteral("PNG"),  QStringLiteral("JPEG"),
                                     QStringLiteral("BMP"), QStringLiteral("TIFF"), QStringLiteral("PSD")};
    return formats;
}

int comicExportPercent(const QString& text)
{
    bool ok = false;
    // The whole text has to be an integer, blanks around it aside: " 75 " gives 75, while "75.5",
    // "75%" and an empty text fail to convert and give 0, as do 0 and 101 by the range check.
    const int percent = text.trimmed().toInt(&ok);
    return ok && percent >= ComicExportLimits::percentMin && percent <= ComicExportLimits::percentMax ? percent : 0;
}

ComicExportSettings readComicExportSettings(const QSettings& config, const QString& desktopFolder)
{
    namespace L = ComicExportLimits;
    ComicExportSettings s;
    const QString format = config.value(keyFormat, s.format).toString();
    // The comparison is case-sensitive, so a stored "jpeg" is not "JPEG" and reads as PNG.
    s.format = comicExportFormats().contains(format) ? format : QStringLiteral("PNG");
    s.pngKeepAlpha = config.value(keyPngKeepAlpha, false).toBool();
    s.jpegQuality =
        std::clamp(config.value(keyJpegQuality, L::jpegQualityMax).toInt(), L::jpegQualityMin, L::jpegQualityMax);
    s.tiffCompress = config.value(keyTiffCompress, true).toBool();
    s.psdRasterize = config.value(keyPsdRaster, true).toBool();
    // Only a stored 1 switches this on; any other number means each page keeps its own mode.
    s.colorForAllPages = config.value(keyColorMode, 0).toInt() == colorModeForAll;
    s.rasterColorIndex = indexIn(config.value(keyRasterColor, 0).toInt(), L::rasterColorCount);
    s.excludeText = config.value(keyIgnoreText, false).toBool();
    s.rasterArea = indexIn(config.value(keyRasterRange, 0).toInt(), L::rasterAreaCount);
    // Without a default, a missing key yields an invalid QVariant, which converts to false, 0 or
    // an empty string; the profiles, the intent and the black point below rely on the same.
    s.useCmyk = config.value(keyCmyk).toBool();
    s.rgbProfile = config.value(keyRgbProfile).toString();
    s.cmykProfile = config.value(keyCmykProfile).toString();
    s.renderingIntent = indexIn(config.value(keyIntent).toInt(), L::intentCount);
    s.blackPointCompensation = config.value(keyBlackPoint).toBool();
    // Stored as a number and read back as text, 75 becoming "75". It is not checked against the
    // percentage limits at this point.
    s.reduceImgSize = config.value(keyReduce, s.reduceImgSize).toString();
    s.halfToneMode = indexIn(config.value(keyHalfTone, 0).toInt(), L::halfToneModeCount);
    s.projectSettingsUnit = config.value(keyUnit, s.projectSettingsUnit).toString();
    // The desktop folder stands in only for a missing key. A path stored as empty stays empty,
    // which comicExportDestination turns into a new folder on the desktop.
    s.outputPath = config.value(keyOutputPath, desktopFolder).toString();
    s.createSubFolder = config.value(keySubFolder, false).toBool();
    s.openFolder = config.value(keyOpenFolder, true).toBool();
    s.fileNameLength =
        std::clamp(config.value(keyNameLength, s.fileNameLength).toInt(), L::fileNameLengthMin, L::fileNameLengthMax);
    s.printPageNumber = config.value(keyPrint, false).toBool();
    s.pageNumberPosition = indexIn(config.value(keyPos, 0).toInt(), L::positionCount);
    // QFont() is the application's default font, so that is what a first run gets.
    s.pageNumberFont = config.value(keyFont, QFont()).value<QFont>();
    s.pageNumberFontSize =
        inRange(config.value(keyFontSize, s.pageNumberFontSize).toDouble(), L::fontSizeMin, L::fontSizeMax);
    s.pageNumberEdgeWidth = inRange(config.value(keyEdgeWidth, 0.0).toDouble(), 0.0, L::edgeWidthMax);
    // Opaque black is 4278190080, more than a signed 32-bit int can hold, so colours travel as
    // 64-bit unsigned values in both directions; the cast back keeps the low 32 bits.
    s.pageNumberFgColor = uint32_t(config.value(keyFg, qulonglong(opaqueBlack)).toULongLong());
    s.pageNumberBgColor = uint32_t(config.value(keyBg, qulonglong(opaqueBlack)).toULongLong());
    s.pageNumberPageType = config.value(keyPageType, 0).toInt() == 1 ? 1 : 0;
    // Only the lower end is bounded: -3 becomes 0, and large numbers pass.
    s.pageNumberStartPage = std::max(0, config.value(keyStartPage, s.pageNumberStartPage).toInt());
    s.pageNumberVSpace = inRange(config.value(keyVSpace, s.pageNumberVSpace).toDouble(), L::spaceMin, L::spaceMax);
    s.pageNumberHSpace = inRange(config.value(keyHSpace, s.pageNumberHSpace).toDouble(), L::spaceMin, L::spaceMax);
    s.pageNumberBlind = config.value(keyBlind, false).toBool();
    s.pageNumberAntialias = config.value(keyAa, false).toBool();
    return s;
}

void writeComicExportSettings(QSettings& config, const ComicExportSettings& s)
{
    // The box text is turned into a whole number before it is stored. Text that is no valid
    // percentage, such as "abc" or "150", comes back as 0 and is stored as 100, which means no
    // reduction.
    const int percent = comicExportPercent(s.reduceImgSize);
    config.setValue(keyFormat, s.format);
    config.setValue(keyRasterColor, s.rasterColorIndex);
    config.setValue(keyReduce, percent > 0 ? percent : ComicExportLimits::percentMax);
    config.setValue(keyHalfTone, s.halfToneMode);
    config.setValue(keyPngKeepAlpha, s.pngKeepAlpha);
    config.setValue(keyPsdRaster, s.psdRasterize);
    config.setValue(keyTiffCompress, s.tiffCompress);
    config.setValue(keyJpegQuality, s.jpegQuality);
    config.setValue(keyOutputPath, s.outputPath);
    config.setValue(keySubFolder, s.createSubFolder);
    config.setValue(keyOpenFolder, s.openFolder);
    config.setValue(keyUnit, s.projectSettingsUnit);
    config.setValue(keyNameLength, s.fileNameLength);
    config.setValue(keyCmyk, s.useCmyk);
    config.setValue(keyRgbProfile, s.rgbProfile);
    config.setValue(keyCmykProfile, s.cmykProfile);
    config.setValue(keyIntent, s.renderingIntent);
    config.setValue(keyBlackPoint, s.blackPointCompensation);
    // Must mirror the reader's comparison with colorModeForAll, or the choice would flip on the
    // next run.
    config.setValue(keyColorMode, s.colorForAllPages ? colorModeForAll : 0);
    config.setValue(keyPrint, s.printPageNumber);
    config.setValue(keyPos, s.pageNumberPosition);
    config.setValue(keyFont, s.pageNumberFont);
    config.setValue(keyFontSize, s.pageNumberFontSize);
    config.setValue(keyEdgeWidth, s.pageNumberEdgeWidth);
    config.setValue(keyFg, qulonglong(s.pageNumberFgColor));
    config.setValue(keyBg, qulonglong(s.pageNumberBgColor));
    config.setValue(keyPageType, s.pageNumberPageType);
    config.setValue(keyStartPage, s.pageNumberStartPage);
    config.setValue(keyVSpace, s.pageNumberVSpace);
    config.setValue(keyHSpace, s.pageNumberHSpace);
    config.setValue(keyBlind, s.pageNumberBlind);
    config.setValue(keyAa, s.pageNumberAntialias);
    config.setValue(keyIgnoreText, s.excludeText);
    config.setValue(keyRasterRange, s.rasterArea);
}
