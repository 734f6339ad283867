/*
 * Adapts export choices to another format and finds the format a file name asks for. Neither
 * function changes the caller's choices: one edits a copy, the other only reads.
 */
#include "ui/canvasfiles/export_choices.h"

#include <QFileInfo>

TExportChoices exportChoicesAs(TExportChoices choices, ExportFormat format)
{
    const TExportFormatOptions& options = choices.formatOptions;
    choices.format = format;
    // Cleared first so that nothing carries over from the earlier format: going from JPEG at 90 to
    // BMP leaves quality at -1.
    choices.quality = -1;
    choices.tiffCompression = 0;
    switch (format) {
    case ExportFormat::PngTransparent:
        choices.transparent = true;
        break;
    case ExportFormat::Jpeg:
        choices.transparent = false;
        choices.quality = options.jpegQuality;
        break;
    case ExportFormat::Tiff:
        choices.transparent = false;
        choices.tiffCompression = options.tiffCompressed ? 1 : 0;
        break;
    case ExportFormat::Webp:
        choices.transparent = options.webpKeepAlpha;
        // Lossless overrides the stored quality: webpQuality 80 with webpLossless set gives 100.
        choices.quality = options.webpLossless ? exportLosslessWebpQuality : options.webpQuality;
        break;
    case ExportFormat::Clipboard:
        break;
    case ExportFormat::Png24:
    case ExportFormat::Bmp:
    case ExportFormat::Psd:
        choices.transparent = false;
        break;
    }
    return choices;
}

ExportFormat exportFormatNamedBy(const QString& path, const TExportChoices& choices)
{
    // Only the part after the last dot counts, so "page.v2.JPG" gives "jpg".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) {
        // A chosen PNG kind wins over the transparent flag, which decides only when another format
        // was chosen.
        if (choices.format == ExportFormat::Png24 || choices.format == ExportFormat::PngTransparent)
            return choices.format;
        return choices.transparent ? ExportFormat::PngTransparent : ExportFormat::Png24;
    }
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return ExportFormat::Jpeg;
    if (suffix == QLatin1String("bmp"))
        return ExportFormat::Bmp;
    if (suffix == QLatin1String("tif") || suffix == QLatin1String("tiff"))
        return ExportFormat::Tiff;
    if (suffix == QLatin1String("webp"))
        return ExportFormat::Webp;
    if (suffix == QLatin1String("psd"))
        return ExportFormat::Psd;
    return choices.format;
}
