#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the option dialogs of an image save decide.
struct TImageSaveChoices {
    // PNG: alpha kept (else 24-bit), or grey values.
    bool transparent = false;
    bool grey = false;
    // JPEG and WebP quality 0..100.
    int quality = 90;
    // TIFF compression.
    bool compress = false;
    // WebP.
    bool lossless = false;
    bool keepAlpha = false;
    // PSD: no alpha channel (24 bits).
    bool omitAlpha = true;
};

// Shows the option dialog of the suffix ("png", "jpg", "tif", "webp", "psd") preset with the
// choices, and reads them back; false when the user cancelled. Tests replace the asker.
using TImageSaveOptionsAsker = std::function<bool(QWidget* parent, const QString& suffix, TImageSaveChoices& choices)>;
bool askImageSaveOptions(QWidget* parent, const QString& suffix, TImageSaveChoices& choices);
TImageSaveOptionsAsker setImageSaveOptionsAsker(TImageSaveOptionsAsker asker);
