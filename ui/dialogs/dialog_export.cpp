/*
 * Gathers the settings of an export in one dialog and hands them back as a TExportChoices. The
 * constructor builds the controls, lays them out and connects them last, seeding them from a
 * process-wide static. The slots store format, limit tick and format options there at once, so
 * they outlast a cancelled dialog. toJson and fromJson carry the controls to and from presets;
 * fromJson calls slots itself, as setting a control in code does not trigger those tied to user
 * actions. installExportDialog registers the callback that runs the dialog and the one that notes
 * the format really written.
 */
#include "ui/dialogs/dialog_export.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/render/colored_mono_layer.h"
#include "ui/canvas/canvas_command_dialogs.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_position.h"
#include "ui/dialogs/widget_jpeg_options.h"
#include "ui/dialogs/widget_tiff_options.h"
#include "ui/dialogs/widget_webp_options.h"

namespace {

// Catalog ids: the export's own texts, the save options', the new-image page's and the rest.
enum class ExportText {
    title = 100,
    fitsIn = 101,
    fileFormat = 102,
    psdNote = 104,
    changeResolution = 105,
    clipboard = 600,
    clipboardTransparent = 601,
};
// Each group of ids goes to its own lookup: these to saveOptionsText, the next enum to
// newImageText, the two constants to resizeText and rasterizeText. An id means nothing in another
// group's list.
enum class ExportSaveText { transparentPng = 1, rgbPng = 2 };
enum class ExportNewText { width = 0, height = 1, resolution = 21 };
constexpr int currentSizeTextId = 15;
constexpr int blackOrWhiteTextId = 4;

// Without a document the fields are bounded by the largest canvas.
constexpr int exportLargestSide = 20000;
constexpr int exportProposedSide = 800;
constexpr int exportIndent = 20;
constexpr int exportMinDpi = 72;
constexpr int exportMaxDpi = 1200;
constexpr int exportFallbackDpi = 72;
constexpr int exportHintWidth = 250;

// The values every export dialog starts from, for as long as the program runs.
struct TExportRemembered {
    // A row of formatBox, not a cast ExportFormat; onFormat stores it and buildFormatBox selects
    // it again.
    int formatIndex = 0;
    bool sizeLimit = true;
    TExportFormatOptions options;
};

TExportRemembered& exportRemembered()
{
    static TExportRemembered remembered;
    return remembered;
}

QHBoxLayout* exportIndentedRow(QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(exportIndent);
    // The parent layout owns the row from here on; callers only fill it.
    layout->addLayout(row);
    return row;
}

// The text parsed as a decimal whole number; ok false when it is not one.
int exportParse(const QString& text, bool& ok)
{
    // toInt returns 0 on failure, so an empty text or "12.5" can be told from a typed 0 only by
    // ok.
    return text.toInt(&ok, 10);
}

} // namespace

DialogExport::DialogExport(const tolv::CMangaDocument* document, QWidget* parent) : DialogPlacedByKind(parent)
{
    // The controls are made in tab order; the layout places them afterwards.
    buildFormatBox();
    buildFormatOptions();
    buildSizeFields(document);
    buildDpiFields(document);

    auto* layout = new QVBoxLayout(this);
    layOutFormatAndSizeRows(layout);
    layOutOptionsAndButtons(layout);

    // The seeded values have not passed through any slot, so the enabled and visible states are
    // brought in line by hand. updateOptionWidgets also resizes the dialog and therefore has to
    // follow the layout.
    updateSizeFieldsEnabled();
    updateOptionWidgets();
    updateDpiEnabled();

    // Connected after seeding because onOptionChanged copies all three option widgets: a change
    // signal sent when only the JPEG widget was seeded would overwrite the remembered TIFF and
    // WebP values.
    connectControls();
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    setWindowTitle(AppContext::instance().miscText(int(ExportText::title)));
}

void DialogExport::buildFormatBox()
{
    const AppContext& context = AppContext::instance();
    formatBox = new QComboBox(this);
    const QString png = QStringLiteral("PNG (%1)");
    const QString formatTexts[] = {
        png.arg(context.saveOptionsText(int(ExportSaveText::rgbPng))),
        png.arg(context.saveOptionsText(int(ExportSaveText::transparentPng))),
        QStringLiteral("JPEG"),
        QStringLiteral("BMP"),
        QStringLiteral("TIFF"),
        QStringLiteral("WebP"),
        QStringLiteral("PSD"),
        context.miscText(int(ExportText::clipboard)),
    };
    // The row number becomes the item's data and is later cast to ExportFormat, so the texts must
    // stand in the order of the enum's values. A text inserted in the middle would shift the code
    // of every format after it.
    for (int code = 0; code < int(std::size(formatTexts)); ++code)
        formatBox->addItem(formatTexts[code], code);
    formatBox->setCurrentIndex(exportRemembered().formatIndex);
}

void DialogExport::buildFormatOptions()
{
    const AppContext& context = AppContext::instance();
    const TExportRemembered& remembered = exportRemembered();
    jpegOptions = new WidgetJpegOptions(this);
    tiffOptions = new WidgetTiffOptions(this);
    webpOptions = new WidgetWebPOptions(this);
    psdNote = new QLabel(context.miscText(int(ExportText::psdNote)), this);
    // Unlike the three option widgets, this box is not seeded from exportRemembered; its tick
    // reaches another dialog only through the JSON settings.
    clipboardAlphaBox = new QCheckBox(context.miscText(int(ExportText::clipboardTransparent)), this);
    // Keyed by format code; nullptr marks a format without options. updateOptionWidgets hides and
    // shows by this map, so a new option widget needs an entry here as well as a place in
    // layOutOptionsAndButtons.
    options_ = {{int(ExportFormat::Png24), nullptr},    {int(ExportFormat::PngTransparent), nullptr},
                {int(ExportFormat::Jpeg), jpegOptions}, {int(ExportFormat::Bmp), nullptr},
                {int(ExportFormat::Tiff), tiffOptions}, {int(ExportFormat::Webp), webpOptions},
                {int(ExportFormat::Psd), psdNote},      {int(ExportFormat::Clipboard), clipboardAlphaBox}};
    jpegOptions->setQuality(remembered.options.jpegQuality);
    tiffOptions->setCompressed(remembered.options.tiffCompressed);
    webpOptions->setValues(remembered.options.webpQuality, remembered.options.webpLossless,
                           remembered.options.webpKeepAlpha);
}

void DialogExport::buildSizeFields(const tolv::CMangaDocument* document)
{
    hasDocument_ = document != nullptr;
    canvasWidth_ = document ? document->width : exportLargestSide;
    canvasHeight_ = document ? document->height : exportLargestSide;
    currentSizeLabel = new QLabel(this);
    if (document)
        currentSizeLabel->setText(QStringLiteral("%1px x %2px").arg(canvasWidth_).arg(canvasHeight_));

    limitBox = new QCheckBox(AppContext::instance().miscText(int(ExportText::fitsIn)), this);
    limitBox->setChecked(exportRemembered().sizeLimit);
    // Each side is capped on its own, without keeping the canvas's proportions: a canvas of 600 x
    // 2000 proposes 600 and 800. The validators check typing only; setText, as used by fromJson,
    // bypasses them.
    widthField = new QLineEdit(QString::number(std::min(canvasWidth_, exportProposedSide)), this);
    widthField->setValidator(new QIntValidator(1, canvasWidth_, widthField));
    heightField = new QLineEdit(QString::number(std::min(canvasHeight_, exportProposedSide)), this);
    heightField->setValidator(new QIntValidator(1, canvasHeight_, heightField));
}

void DialogExport::buildDpiFields(const tolv::CMangaDocument* document)
{
    const AppContext& context = AppContext::instance();
    changeDpiBox = new QCheckBox(context.miscText(int(ExportText::changeResolution)), this);
    dpiBox = new QComboBox(this);
    // Must come before setValidator: the validator is handed to the box's line edit, which exists
    // only once the box is editable.
    dpiBox->setEditable(true);
    dpiBox->setValidator(new QIntValidator(exportMinDpi, exportMaxDpi, dpiBox));
    dpiBox->addItems({QStringLiteral("72"), QStringLiteral("350"), QStringLiteral("600")});
    dpiBox->setCurrentIndex(0);
    blackOrWhiteBox = new QCheckBox(context.rasterizeText(blackOrWhiteTextId), this);
    // Without a document there is no colour to force: the box stays off and disabled.
    blackOrWhiteBox->setEnabled(document && tolv::hasColoredMonoLayer(*document));
    for (QWidget* field :
         {static_cast<QWidget*>(widthField), static_cast<QWidget*>(heightField), static_cast<QWidget*>(dpiBox)})
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void DialogExport::layOutFormatAndSizeRows(QVBoxLayout* layout)
{
    const AppContext& context = AppContext::instance();
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(new QLabel(context.miscText(int(ExportText::fileFormat)), this), 1);
    formatRow->addWidget(formatBox, 2);
    layout->addLayout(formatRow);
    layout->addWidget(limitBox);
    const auto sizeRow = [&](int textId, QLineEdit* field) {
        QHBoxLayout* row = exportIndentedRow(layout);
        row->addWidget(new QLabel(context.newImageText(textId), this), 1);
        row->addWidget(field, 1);
        row->addWidget(new QLabel(QStringLiteral("px"), this), 1);
    };
    sizeRow(int(ExportNewText::width), widthField);
    sizeRow(int(ExportNewText::height), heightField);
    layout->addWidget(new QLabel(context.resizeText(currentSizeTextId), this));
    exportIndentedRow(layout)->addWidget(currentSizeLabel);
    layout->addWidget(changeDpiBox);
    QHBoxLayout* dpiRow = exportIndentedRow(layout);
    dpiRow->addWidget(new QLabel(context.newImageText(int(ExportNewText::resolution)), this));
    dpiRow->addWidget(dpiBox);
    dpiRow->addWidget(new QLabel(QStringLiteral("dpi"), this));
}

void DialogExport::layOutOptionsAndButtons(QVBoxLayout* layout)
{
    layout->addWidget(blackOrWhiteBox);
    // All five stand one below another, but a hidden widget takes no room in a layout, so only the
    // chosen format's options use space.
    for (QWidget* option :
         {static_cast<QWidget*>(jpegOptions), static_cast<QWidget*>(tiffOptions), static_cast<QWidget*>(webpOptions),
          static_cast<QWidget*>(psdNote), static_cast<QWidget*>(clipboardAlphaBox)})
        layout->addWidget(option);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(saveSettingsButton());
    buttonRow->addWidget(restoreSettingsButton());
    addOkCancelRow(*this, *buttonRow);
    layout->addLayout(buttonRow);
    // Takes up spare height, so a dialog dragged taller keeps its rows together at the top.
    layout->addStretch();
}

void DialogExport::connectControls()
{
    // clicked and activated are sent for user actions only. setChecked and setCurrentIndex do not
    // raise them, which is why fromJson and rememberWrittenFormat call the slots directly.
    connect(limitBox, &QCheckBox::clicked, this, &DialogExport::onCheckLimit);
    connect(formatBox, &QComboBox::activated, this, &DialogExport::onFormat);
    connect(jpegOptions, &WidgetJpegOptions::changed, this, &DialogExport::onOptionChanged);
    connect(tiffOptions, &WidgetTiffOptions::changed, this, &DialogExport::onOptionChanged);
    connect(webpOptions, &WidgetWebPOptions::changed, this, &DialogExport::onOptionChanged);
    connect(changeDpiBox, &QCheckBox::clicked, this, &DialogExport::onChangeDpiChanged);
}

void DialogExport::resetRemembered()
{
    // Dialogs already built keep their controls' values; the next one constructed starts from the
    // first row with the size limit on.
    exportRemembered() = TExportRemembered();
}

int DialogExport::format() const
{
    // Reads the item data, so the answer is the code stored by buildFormatBox. With no current row
    // the data is invalid and reads as 0.
    return formatBox->currentData().toInt();
}

// The format options come from the shared static, not from the widgets, so a widget's value counts
// once onOptionChanged has copied it. Only the clipboard tick is read from its control.
// keepsAlpha, quality and compression all go through here and so agree with what choices returns.
TExportChoices DialogExport::formatChoices() const
{
    TExportChoices choices;
    choices.formatOptions = exportRemembered().options;
    choices.transparent = clipboardAlphaBox->isChecked();
    return exportChoicesAs(choices, ExportFormat(format()));
}

bool DialogExport::keepsAlpha() const
{
    return formatChoices().transparent;
}

int DialogExport::quality() const
{
    return formatChoices().quality;
}

int DialogExport::compression() const
{
    return formatChoices().tiffCompression;
}

// With the limit off, width and height are left untouched. Otherwise both are written even when
// the answer is false: the texts "800" and "" give 800 and 0.
bool DialogExport::limitSize(int& width, int& height) const
{
    if (!limitBox->isChecked())
        return false;
    bool widthOk = false;
    bool heightOk = false;
    width = exportParse(widthField->text(), widthOk);
    height = exportParse(heightField->text(), heightOk);
    return widthOk && heightOk;
}

bool DialogExport::changesDpi() const
{
    return changeDpiBox->isChecked();
}

int DialogExport::dpi() const
{
    bool ok = false;
    const int value = exportParse(dpiBox->currentText(), ok);
    return ok ? value : exportFallbackDpi;
}

bool DialogExport::forcesBlackOrWhite() const
{
    return blackOrWhiteBox->isChecked();
}

TExportChoices DialogExport::choices() const
{
    TExportChoices choices = formatChoices();
    choices.forceBlackWhite = forcesBlackOrWhite();
    // limitSize writes the two sides through its references and its result becomes the flag, so
    // the sides are meaningful only when fit is true.
    choices.fit = limitSize(choices.fitWidth, choices.fitHeight);
    choices.changeResolution = changesDpi();
    // Filled in whether or not the resolution is to change; changeResolution tells if it applies.
    choices.dpi = dpi();
    return choices;
}

QSize DialogExport::sizeHint() const
{
    // The height of 1 is only a lower wish: the layout's minimum size overrules it. That lets
    // adjustSize shrink the dialog to its visible rows when a format with fewer options is chosen.
    return QSize(exportHintWidth, 1);
}

QString DialogExport::settingsDirectory() const
{
    return QStringLiteral("dialogSettings/DialogExport/");
}

QString DialogExport::defaultPresetTitle() const
{
    return formatBox->currentText();
}

QJsonObject DialogExport::toJson() const
{
    QJsonObject json;
    const ExportFormat code = ExportFormat(format());
    json.insert(QStringLiteral("format"), int(code));
    json.insert(QStringLiteral("sizeLimit"), limitBox->isChecked());
    // Sizes and resolution are stored as the typed texts, not as numbers. fromJson reads them with
    // toString, which turns a JSON number into an empty text.
    json.insert(QStringLiteral("width"), widthField->text());
    json.insert(QStringLiteral("height"), heightField->text());
    json.insert(QStringLiteral("changeDpi"), changeDpiBox->isChecked());
    json.insert(QStringLiteral("dpi"), dpiBox->currentText());
    json.insert(QStringLiteral("LC"), blackOrWhiteBox->isChecked());
    // Only the chosen format's option keys are written, so loading a preset leaves the options of
    // the other formats as they are. The groups here must match the cases in fromJson.
    if (code == ExportFormat::Jpeg || code == ExportFormat::Webp)
        json.insert(QStringLiteral("quality"), quality());
    if (code == ExportFormat::Tiff)
        json.insert(QStringLiteral("compress"), exportRemembered().options.tiffCompressed);
    if (code == ExportFormat::Webp || code == ExportFormat::Clipboard)
        json.insert(QStringLiteral("keepAlpha"), keepsAlpha());
    if (code == ExportFormat::Webp)
        json.insert(QStringLiteral("lossLess"), exportRemembered().options.webpLossless);
    return json;
}

// Every key is optional: a control whose key is missing keeps its state. The format comes first
// because onFormat sets up the option widgets and the resolution boxes that later steps refine.
void DialogExport::fromJson(const QJsonObject& json)
{
    if (json.contains(QStringLiteral("format"))) {
        const int code = json.value(QStringLiteral("format")).toInt();
        // An unknown code such as 42 finds no row: the format stays, and the switch below falls to
        // its default. A value that is not a number reads as 0, the first row.
        const int index = formatBox->findData(code);
        if (index >= 0) {
            formatBox->setCurrentIndex(index);
            onFormat(index);
        }
        // Missing or mistyped option keys read as 0 and false.
        switch (ExportFormat(code)) {
        case ExportFormat::Jpeg:
            jpegOptions->setQuality(json.value(QStringLiteral("quality")).toInt());
            break;
        case ExportFormat::Tiff:
            tiffOptions->setCompressed(json.value(QStringLiteral("compress")).toBool());
            break;
        case ExportFormat::Webp: {
            // With the slider at 80, a preset of lossless true and quality 100 passes 80 and true
            // on; one of lossless false and quality 60 passes 60 and false.
            const bool lossless = json.value(QStringLiteral("lossLess")).toBool();
            const int quality = json.value(QStringLiteral("quality")).toInt();
            // A lossless preset holds 100, no lossy quality: the slider keeps its own instead of being
            // clamped to its top, so that unticking lossless gives back the quality the user chose.
            webpOptions->setValues(lossless && quality == WidgetWebPOptions::losslessQuality ? webpOptions->quality()
                                                                                             : quality,
                                   lossless, json.value(QStringLiteral("keepAlpha")).toBool());
            break;
        }
        case ExportFormat::Clipboard:
            clipboardAlphaBox->setChecked(json.value(QStringLiteral("keepAlpha")).toBool());
            break;
        default:
            break;
        }
    }
    if (json.contains(QStringLiteral("sizeLimit"))) {
        const bool on = json.value(QStringLiteral("sizeLimit")).toBool();
        limitBox->setChecked(on);
        // Enables or greys the size fields and remembers the tick for the next dialog, which
        // setChecked alone would not do.
        onCheckLimit(on);
    }
    // A stored size larger than this canvas is lowered to it.
    const auto restoreSide = [&json](const QString& key, QLineEdit* field, int bound) {
        if (!json.contains(key))
            return;
        // On a canvas 600 wide a stored "800" becomes 600 and "300" stays 300. A text that is not
        // a whole number gives 0.
        const int stored = json.value(key).toString().toInt();
        field->setText(QString::number(std::min(stored, bound)));
    };
    restoreSide(QStringLiteral("width"), widthField, hasDocument_ ? canvasWidth_ : 0);
    restoreSide(QStringLiteral("height"), heightField, hasDocument_ ? canvasHeight_ : 0);
    if (json.contains(QStringLiteral("changeDpi"))) {
        changeDpiBox->setChecked(json.value(QStringLiteral("changeDpi")).toBool());
        // onFormat may have run above with the old tick, so the resolution box has to be set again
        // for the new one.
        updateDpiEnabled();
    }
    if (json.contains(QStringLiteral("dpi"))) {
        const QString text = json.value(QStringLiteral("dpi")).toString();
        // A listed value such as "350" selects its row; another, such as "144", goes into the edit
        // field without being added to the list.
        const int index = dpiBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            dpiBox->setCurrentIndex(index);
        else
            dpiBox->setEditText(text);
    }
    if (json.contains(QStringLiteral("LC")))
        blackOrWhiteBox->setChecked(json.value(QStringLiteral("LC")).toBool());
}

void DialogExport::onCheckLimit(bool on)
{
    exportRemembered().sizeLimit = on;
    updateSizeFieldsEnabled();
}

// The two updates read formatBox's current row and not the argument, so the row must already be
// selected when this is called from code. The index is only what gets remembered.
void DialogExport::onFormat(int index)
{
    updateOptionWidgets();
    updateDpiEnabled();
    exportRemembered().formatIndex = index;
}

// Copies all three widgets whichever one changed, so each must hold valid values by the time any
// of them signals. The WebP quality is kept apart from the lossless flag, so both survive a format
// change.
void DialogExport::onOptionChanged()
{
    TExportRemembered& remembered = exportRemembered();
    remembered.options.jpegQuality = jpegOptions->quality();
    remembered.options.tiffCompressed = tiffOptions->isCompressed();
    remembered.options.webpKeepAlpha = webpOptions->keepsAlpha();
    remembered.options.webpQuality = webpOptions->quality();
    remembered.options.webpLossless = webpOptions->isLossless();
}

void DialogExport::onChangeDpiChanged()
{
    updateDpiEnabled();
}

// Only the access changes: the texts stay while the limit is off, toJson still stores them, and
// they apply again once it is ticked.
void DialogExport::updateSizeFieldsEnabled()
{
    widthField->setEnabled(limitBox->isChecked());
    heightField->setEnabled(limitBox->isChecked());
}

void DialogExport::updateOptionWidgets()
{
    // as_const keeps the loop from detaching the shared map. Hiding all of them first spares
    // tracking which option was shown before.
    for (QWidget* option : std::as_const(options_))
        if (option)
            option->hide();
    // value gives nullptr both for a format without options and for a code not in the map, so
    // nothing is shown then.
    if (QWidget* shown = options_.value(format()))
        shown->show();
    adjustSize();
}

void DialogExport::updateDpiEnabled()
{
    // WebP files carry no resolution of ours.
    changeDpiBox->setEnabled(ExportFormat(format()) != ExportFormat::Webp);
    // Reads the enabled state set just above, so the order matters. The tick itself is not cleared
    // for WebP; choosing another format makes both boxes usable again as they were.
    dpiBox->setEnabled(changeDpiBox->isEnabled() && changeDpiBox->isChecked());
}

// Works through a dialog that is never shown, so the settings pass through the same controls as in
// a visible one. The stored settings are restored first; done later, that would bring the old
// format back over the written one.
void DialogExport::rememberWrittenFormat(const tolv::CMangaDocument& document, ExportFormat written)
{
    DialogExport dialog(&document);
    dialog.restoreSettings(QLatin1String(lastSettingsFile));
    const int index = dialog.formatBox->findData(int(written));
    // A format without a row in the box leaves the settings file unsaved.
    if (index < 0)
        return;
    dialog.formatBox->setCurrentIndex(index);
    // Carries the format into the process-wide values too; setCurrentIndex alone would change only
    // this temporary dialog.
    dialog.onFormat(index);
    dialog.saveSettings(QLatin1String(lastSettingsFile));
}

void installExportDialog()
{
    // The dialog lives for one question. A cancel answers nullopt, and on OK the choices are read
    // from the controls and returned by value before the dialog is destroyed.
    setExportDialog([](const tolv::CMangaDocument& document) -> std::optional<TExportChoices> {
        const std::unique_ptr<DialogExport> dialog = std::make_unique<DialogExport>(&document);
        if (dialog->exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog->choices();
    });
    // Takes the format from the choices as written, which can differ from the one the dialog
    // returned.
    setExportWritten([](const tolv::CMangaDocument& document, const TExportChoices& written) {
        DialogExport::rememberWrittenFormat(document, written.format);
    });
}
