#pragma once

#include <QDialog>

#include "ui/canvasfiles/image_save_options.h"
#include "ui/dialogs/dialog_position.h"

class QCheckBox;
class QRadioButton;
class QVBoxLayout;
class WidgetJpegOptions;
class WidgetTiffOptions;
class WidgetWebPOptions;

// The option dialogs of an image save: each collects what its format needs and the caller writes the
// file; Cancel abandons the save. A shared frame holds the content above OK and Cancel, and each kind
// reopens where it was last closed.
class DialogSaveOptions : public DialogPlacedByKind<QDialog> {
    Q_OBJECT

public:
    DialogSaveOptions(QWidget* parent, const QString& title);
    // The caller's choices into the dialog's widgets, and back once accepted.
    virtual void showChoices(const TImageSaveChoices& choices) = 0;
    virtual void readChoices(TImageSaveChoices& choices) const = 0;
    QSize sizeHint() const override;

protected:
    QVBoxLayout* content = nullptr;
};

class DialogJpeg : public DialogSaveOptions {
    Q_OBJECT

public:
    explicit DialogJpeg(QWidget* parent = nullptr);
    void setQuality(int quality);
    int quality() const;
    void showChoices(const TImageSaveChoices& choices) override;
    void readChoices(TImageSaveChoices& choices) const override;

    WidgetJpegOptions* options = nullptr;
};

class DialogTiff : public DialogSaveOptions {
    Q_OBJECT

public:
    explicit DialogTiff(QWidget* parent = nullptr);
    bool isCompressed() const;
    // Always starts uncompressed: the choice is not remembered.
    void showChoices(const TImageSaveChoices&) override {}
    void readChoices(TImageSaveChoices& choices) const override;

    WidgetTiffOptions* options = nullptr;
};

class DialogWebP : public DialogSaveOptions {
    Q_OBJECT

public:
    explicit DialogWebP(QWidget* parent = nullptr);
    void setValues(int quality, bool lossless, bool keepAlpha);
    int quality() const;
    bool isLossless() const;
    bool keepsAlpha() const;
    void showChoices(const TImageSaveChoices& choices) override;
    void readChoices(TImageSaveChoices& choices) const override;

    WidgetWebPOptions* options = nullptr;
};

// None of the three is on until the caller chooses.
class DialogPng : public DialogSaveOptions {
    Q_OBJECT

public:
    explicit DialogPng(QWidget* parent = nullptr);
    // Transparent for a document with a transparent background, else 24-bit; never grey.
    void showChoices(const TImageSaveChoices& choices) override;
    void readChoices(TImageSaveChoices& choices) const override;

    QRadioButton* transparentButton = nullptr;
    QRadioButton* rgbButton = nullptr;
    QRadioButton* grayscaleButton = nullptr;
};

// Shown only for a document that loses nothing without the alpha channel; the box starts on.
class DialogPsd : public DialogSaveOptions {
    Q_OBJECT

public:
    explicit DialogPsd(QWidget* parent = nullptr);
    bool dropsAlpha() const;
    void showChoices(const TImageSaveChoices&) override {}
    void readChoices(TImageSaveChoices& choices) const override;

    QCheckBox* dropAlphaBox = nullptr;
};

// The option dialog of the suffix ("png", "jpg", "tif", "webp", "psd"), or null for another suffix.
DialogSaveOptions* makeSaveOptionsDialog(QWidget* parent, const QString& suffix);
// Shows the suffix's dialog modally with the choices; the canvases' option asker of the program.
bool askSaveOptionsWithDialogs(QWidget* parent, const QString& suffix, TImageSaveChoices& choices);
