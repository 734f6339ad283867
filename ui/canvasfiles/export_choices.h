#pragma once

#include <QString>

// What an image export writes, as the export dialog, its presets and the canvas window share it.
enum class ExportFormat {
    Png24 = 0,
    PngTransparent = 1,
    Jpeg = 2,
    Bmp = 3,
    Tiff = 4,
    Webp = 5,
    Psd = 6,
    Clipboard = 7,
};

// The quality that asks WebP for lossless compression.
constexpr int exportLosslessWebpQuality = 100;

// The options of every file format as the export dialog holds them, whichever format is chosen.
struct TExportFormatOptions {
    int jpegQuality = 90;
    bool tiffCompressed = false;
    int webpQuality = 90;
    bool webpLossless = true;
    bool webpKeepAlpha = true;
};

// The export dialog's answer once accepted.
struct TExportChoices {
    ExportFormat format = ExportFormat::Png24;
    // Alpha kept: transparent PNG, WebP keeping its alpha, or the clipboard without background.
    bool transparent = false;
    // The paint colour of 1-bit and 8-bit layers becomes black or white.
    bool forceBlackWhite = false;
    // Scaled down to fit inside fitWidth x fitHeight when fit is set.
    bool fit = false;
    int fitWidth = 0;
    int fitHeight = 0;
    // The written resolution replaces the document's when set.
    bool changeResolution = false;
    int dpi = 72;
    // JPEG or WebP quality (100 for a lossless WebP); -1 for the other formats.
    int quality = -1;
    // TIFF compression; 0 for the other formats.
    int tiffCompression = 0;
    // What the formats that were not chosen would be written with.
    TExportFormatOptions formatOptions;
};

// The choices with format in place of the chosen one: its transparency, quality and compression as
// formatOptions give them (the clipboard keeps the transparency asked for); the other choices stay.
TExportChoices exportChoicesAs(TExportChoices choices, ExportFormat format);
// The file format the suffix of path names (in any case), a PNG keeping the choices' transparency; the
// chosen format when the suffix names no format an export writes.
ExportFormat exportFormatNamedBy(const QString& path, const TExportChoices& choices);
