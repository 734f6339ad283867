#pragma once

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
};
