#pragma once

#include <QFont>
#include <QString>

#include <cstdint>

class QSettings;

// The file every page becomes: the wizard chooses it and the page export reads it as chosen.
struct ComicFileChoices {
    // "KZP", "PNG", "JPEG", "BMP", "TIFF" or "PSD".
    QString format = QStringLiteral("PNG");
    bool pngKeepAlpha = false;
    int jpegQuality = 100;
    bool tiffCompress = true;
    bool psdRasterize = true;
    // The colour chosen on the options page applies to every page; otherwise each page keeps its
    // own finish colour mode.
    bool colorForAllPages = false;
    // 0 colour 32 bpp, 1 grayscale 8 bpp, 2 monochrome 1 bpp.
    int rasterColorIndex = 0;
};

// Every choice of the comic export wizard as Config.ini keeps it between runs ("comicExport/" keys).
// The wizard's pages read it once when built and the whole record is written when the user
// finishes; a cancelled wizard writes nothing.
struct ComicExportSettings : ComicFileChoices {
    bool excludeText = false;
    // 0 finish line, 1 bleed, 2 trim marks.
    int rasterArea = 0;
    bool useCmyk = false;
    QString rgbProfile;
    QString cmykProfile;
    int renderingIntent = 0;
    bool blackPointCompensation = false;
    // The percentage as the combo box shows it; written back as the whole percentage it stands for.
    QString reduceImgSize = QStringLiteral("100");
    // 0 lock halftones in place before reducing, 1 release them, 2 leave them.
    int halfToneMode = 0;
    QString projectSettingsUnit = QStringLiteral("px");
    QString outputPath;
    bool createSubFolder = false;
    bool openFolder = true;
    int fileNameLength = 4;
    bool printPageNumber = false;
    // 0 lower outside … 5 upper inside.
    int pageNumberPosition = 0;
    QFont pageNumberFont;
    double pageNumberFontSize = 12.0;
    double pageNumberEdgeWidth = 0.0;
    uint32_t pageNumberFgColor = 0xFF000000u;
    uint32_t pageNumberBgColor = 0xFF000000u;
    // 0 sequence number, 1 the page's own number.
    int pageNumberPageType = 0;
    int pageNumberStartPage = 1;
    double pageNumberVSpace = 0.5;
    double pageNumberHSpace = 0.3;
    bool pageNumberBlind = false;
    bool pageNumberAntialias = false;
};

namespace ComicExportLimits {
inline constexpr int jpegQualityMin = 5;
inline constexpr int jpegQualityMax = 100;
inline constexpr int percentMin = 1;
inline constexpr int percentMax = 100;
inline constexpr int fileNameLengthMin = 1;
inline constexpr int fileNameLengthMax = 8;
inline constexpr double fontSizeMin = 6.0;
inline constexpr double fontSizeMax = 64.0;
inline constexpr double edgeWidthMax = 5.0;
inline constexpr double spaceMin = 0.1;
inline constexpr double spaceMax = 20.0;
inline constexpr int positionCount = 6;
inline constexpr int rasterColorCount = 3;
inline constexpr int rasterAreaCount = 3;
inline constexpr int halfToneModeCount = 3;
inline constexpr int intentCount = 4;
// The rasterize areas: finish line, bleed, trim marks.
inline constexpr int areaFinishLine = 0;
inline constexpr int areaBleed = 1;
inline constexpr int areaTrimMarks = 2;
} // namespace ComicExportLimits

// The format is that file type; the names compare exactly.
inline bool isComicFormat(const QString& format, const char* name)
{
    return format == QLatin1String(name);
}

// The six file types in the order the wizard offers them.
const QStringList& comicExportFormats();

// The stored keys into the record; a missing key takes its default (the desktop folder for the
// destination), an unknown format reads as PNG, and every number is brought into its control's
// range, so nothing out of range leaves the reader.
ComicExportSettings readComicExportSettings(const QSettings& config, const QString& desktopFolder);

// The record into Config.ini in one pass.
void writeComicExportSettings(QSettings& config, const ComicExportSettings& settings);

// The whole percentage the text stands for, or 0 when it is not one from 1 to 100: a factor
// outside that range never reaches the export.
int comicExportPercent(const QString& text);
