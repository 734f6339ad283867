#pragma once

#include <QMap>

#include "ui/canvasfiles/export_choices.h"
#include "ui/dialogs/dialog_position.h"
#include "ui/dialogs/dialog_setting_restorable.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class WidgetJpegOptions;
class WidgetTiffOptions;
class WidgetWebPOptions;

namespace tolv {
class CMangaDocument;
}

// The choices of File > Export: the format (seven file formats or the clipboard) with its own
// options, a size limit the image is scaled down into, a resolution written in place of the
// document's and whether 1-bit and 8-bit layers are forced to black or white. It renders and writes
// nothing. Its last values seed the next export dialog until the program ends; the last accepted
// ones are also kept as "default.json" and restored when it is shown.
class DialogExport : public DialogPlacedByKind<DialogSettingRestorableBase> {
    Q_OBJECT

public:
    // Without a document the size fields are bounded by the largest canvas.
    explicit DialogExport(const tolv::CMangaDocument* document, QWidget* parent = nullptr);

    // The format code of ExportFormat.
    int format() const;
    bool keepsAlpha() const;
    // JPEG 5..100, WebP 5..99 or 100 for lossless; -1 for the other formats.
    int quality() const;
    // TIFF: 1 compressed, else 0.
    int compression() const;
    // False when the limit is off or a field is not a whole number; a 0 is returned as typed.
    bool limitSize(int& width, int& height) const;
    bool changesDpi() const;
    // 72 when the text is not a whole number.
    int dpi() const;
    bool forcesBlackOrWhite() const;
    // Everything above as the canvas window takes it.
    TExportChoices choices() const;

    QSize sizeHint() const override;
    QString settingsDirectory() const override;
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString defaultPresetTitle() const override;
    bool restoresLastSettings() const override { return true; }

    // The process-wide values back to the program's start.
    static void resetRemembered();
    // An export of the document was written in another format than the dialog answered (a typed
    // suffix named it): the next dialog starts from that format, in this run and from the last
    // accepted settings, the rest of them kept.
    static void rememberWrittenFormat(const tolv::CMangaDocument& document, ExportFormat written);

    QComboBox* formatBox = nullptr;
    QCheckBox* limitBox = nullptr;
    QLineEdit* widthField = nullptr;
    QLineEdit* heightField = nullptr;
    QLabel* currentSizeLabel = nullptr;
    QCheckBox* blackOrWhiteBox = nullptr;
    QCheckBox* changeDpiBox = nullptr;
    QComboBox* dpiBox = nullptr;
    QCheckBox* clipboardAlphaBox = nullptr;
    WidgetJpegOptions* jpegOptions = nullptr;
    WidgetTiffOptions* tiffOptions = nullptr;
    WidgetWebPOptions* webpOptions = nullptr;
    QLabel* psdNote = nullptr;

public slots:
    void onCheckLimit(bool on);
    void onFormat(int index);
    void onOptionChanged();
    void onChangeDpiChanged();

private:
    // The chosen format's transparency, quality and compression, with every format's options.
    TExportChoices formatChoices() const;
    void buildFormatBox();
    // The options of the formats that have any, each shown only while its format is chosen.
    void buildFormatOptions();
    // The size limit bounded by the canvas, or by the largest canvas without a document.
    void buildSizeFields(const tolv::CMangaDocument* document);
    // The resolution and black-or-white boxes; the typed fields take no input method.
    void buildDpiFields(const tolv::CMangaDocument* document);
    // The format row, then the size limit, current size and resolution rows.
    void layOutFormatAndSizeRows(QVBoxLayout* layout);
    void layOutOptionsAndButtons(QVBoxLayout* layout);
    void connectControls();
    void updateSizeFieldsEnabled();
    void updateOptionWidgets();
    void updateDpiEnabled();

    QMap<int, QWidget*> options_;
    // The canvas size the fields are bounded by.
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    // A document is open: fromJson lowers stored sizes to the canvas, else to 0.
    bool hasDocument_ = false;
};

// Makes the export dialog the canvases' export question, told of the format an export was written in.
void installExportDialog();
