#pragma once

#include <QDialog>

#include "ui/canvas/image_save_options.h"

class QCheckBox;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

// The option dialogs of an image save: each shows the choices it is given and writes them back when
// accepted. A shared frame holds the content above OK and Cancel.
class DialogSaveOptions : public QDialog {
    Q_OBJECT

public:
    explicit DialogSaveOptions(QWidget* parent, const QString& title);
    // The dialog's widgets into the choices.
    virtual void readChoices(TImageSaveChoices& choices) const = 0;

protected:
    QVBoxLayout* content = nullptr;
};

class DialogPng : public DialogSaveOptions {
    Q_OBJECT

public:
    DialogPng(QWidget* parent, const TImageSaveChoices& choices);
    void readChoices(TImageSaveChoices& choices) const override;

    QRadioButton* transparent = nullptr;
    QRadioButton* opaque = nullptr;
    QRadioButton* grey = nullptr;
};

class DialogJpeg : public DialogSaveOptions {
    Q_OBJECT

public:
    DialogJpeg(QWidget* parent, const TImageSaveChoices& choices);
    void readChoices(TImageSaveChoices& choices) const override;

    QSpinBox* quality = nullptr;
};

class DialogTiff : public DialogSaveOptions {
    Q_OBJECT

public:
    DialogTiff(QWidget* parent, const TImageSaveChoices& choices);
    void readChoices(TImageSaveChoices& choices) const override;

    QRadioButton* plain = nullptr;
    QRadioButton* compressed = nullptr;
};

class DialogWebP : public DialogSaveOptions {
    Q_OBJECT

public:
    DialogWebP(QWidget* parent, const TImageSaveChoices& choices);
    void readChoices(TImageSaveChoices& choices) const override;

    QSpinBox* quality = nullptr;
    QCheckBox* lossless = nullptr;
    QCheckBox* keepAlpha = nullptr;
};

class DialogPsd : public DialogSaveOptions {
    Q_OBJECT

public:
    DialogPsd(QWidget* parent, const TImageSaveChoices& choices);
    void readChoices(TImageSaveChoices& choices) const override;

    QCheckBox* omitAlpha = nullptr;
};

// The option dialog of the suffix ("png", "jpg", "tif", "webp", "psd"), or null for another suffix.
DialogSaveOptions* makeSaveOptionsDialog(QWidget* parent, const QString& suffix, const TImageSaveChoices& choices);
// Shows the suffix's dialog modally; the canvases' option asker of the program.
bool askSaveOptionsWithDialogs(QWidget* parent, const QString& suffix, TImageSaveChoices& choices);
