#include "ui/cloud/dialog_project_config.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "app/app_context.h"
#include "ui/kesv/kesv_image_container.h"
#include "ui/kesv/kesv_resources.h"

namespace {

constexpr int maxTitleLength = 128;
constexpr int maxDescriptionLength = 4096;
constexpr int maxProjectSidePx = 20000;
constexpr int maxProjectDpi = 2400;
constexpr int maxInitialPages = 16;
constexpr quint32 opaqueWhite = 0xFFFFFFFFu;
constexpr double centimetresPerInch = 2.54;
// Before a resolution is chosen the sizes convert at 72 dpi.
constexpr int fallbackDpi = 72;
constexpr int customPreset = -1;
enum ProjectUnit { unitPx, unitCm, unitIn };
enum PresetUnit { presetPx = 1, presetMilliInch = 2, presetMm = 3 };
constexpr int fullColour = 1;
constexpr int grayscale = 2;

// A page size the form offers ready-made. Sizes are in the unit's whole steps (pixels, thousandths of an
// inch, millimetres); -1 none. A preset with crop marks gives its finished size and bleed, and the
// canvas is the finished size with the bleed on every side.
struct TProjectPreset {
    int textId;
    int unit;
    bool cropMarks;
    int canvasWidth;
    int canvasHeight;
    int finishedWidth;
    int finishedHeight;
    int bleed;
    int pageColourMode;
    int pageDpi;
};
constexpr std::array<TProjectPreset, 10> projectPresets = {{
    {1200, presetPx, false, 960, 1280, -1, -1, -1, fullColour, 350},
    {1201, presetPx, false, 1920, 2560, -1, -1, -1, fullColour, 350},
    {1202, presetMm, true, -1, -1, 148, 210, 3, fullColour, 350},
    {1203, presetMm, true, -1, -1, 148, 210, 3, grayscale, 600},
    {1204, presetMm, true, -1, -1, 182, 257, 3, fullColour, 350},
    {1205, presetMm, true, -1, -1, 182, 257, 3, grayscale, 600},
    {1206, presetMm, true, -1, -1, 220, 310, 7, fullColour, 350},
    {1207, presetMm, true, -1, -1, 220, 310, 7, grayscale, 600},
    {1208, presetMilliInch, true, -1, -1, 9750, 15000, 250, fullColour, 350},
    {1209, presetMilliInch, true, -1, -1, 9750, 15000, 250, grayscale, 600},
}};
constexpr int unitDecimals[3] = {0, 1, 3};

double fieldDouble(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// A size field's text: empty for 0 or less, else the value with the unit's decimals.
void writeSize(QLineEdit* field, double value, int decimals)
{
    field->setText(value <= 0.0 ? QString() : QString::number(value, 'f', decimals));
}
constexpr const char* dpiChoices[] = {"72", "96", "144", "192", "350", "600"};

int fieldInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

void selectDpi(QComboBox* combo, int dpi)
{
    const QSignalBlocker block(combo);
    const QString text = QString::number(dpi);
    if (combo->findText(text) < 0)
        combo->addItem(text);
    combo->setCurrentText(text);
}

} // namespace

DialogProjectConfig::DialogProjectConfig(Kesv::ImageContainerBase* project, Kesv::ImageContainerBase* copySource,
                                         QWidget* parent)
    : QDialog(parent)
    , project_(project)
    , copySource_(copySource)
{
    const AppContext& context = AppContext::instance();
    setObjectName(QStringLiteral("DialogProjectConfig"));
    setWindowModality(Qt::ApplicationModal);
    AppContext::removeHelpButton(this);
    setWindowTitle(context.comicProjectText(1000));

    widget_forkFrom = new QWidget(this);
    text_forkFrom = new QLineEdit(widget_forkFrom);
    text_forkFrom->setReadOnly(true);
    text_forkFrom->setEnabled(false);
    auto* forkRow = new QHBoxLayout(widget_forkFrom);
    forkRow->setContentsMargins(0, 0, 0, 0);
    forkRow->addWidget(new QLabel(context.comicProjectText(1024), widget_forkFrom));
    forkRow->addWidget(text_forkFrom, 1);

    // The project goes to the user's main team; the selector shows it.
    combo_team = new QComboBox(this);
    combo_team->setObjectName(QStringLiteral("combo_team"));
    const Kesv::AuthUser& user = Kesv::authUser();
    combo_team->addItem(user.name(), user.primaryTeamId() > 0 ? user.primaryTeamId() : 0);
    combo_team->setEnabled(false);
    text_title = new QLineEdit(this);
    text_title->setObjectName(QStringLiteral("text_title"));
    text_title->setMaxLength(maxTitleLength);

    auto* sizeValidator = new QIntValidator(1, maxProjectSidePx, this);
    text_canvasWidthPx = new QLineEdit(this);
    text_canvasWidthPx->setObjectName(QStringLiteral("text_canvasWidthPx"));
    text_canvasHeightPx = new QLineEdit(this);
    text_canvasHeightPx->setObjectName(QStringLiteral("text_canvasHeightPx"));
    combo_dpiPages = new QComboBox(this);
    combo_dpiPages->setObjectName(QStringLiteral("combo_dpiPages"));
    combo_dpiPages->setEditable(true);
    for (const char* dpi : dpiChoices)
        combo_dpiPages->addItem(QLatin1String(dpi));
    combo_dpiPages->setValidator(new QIntValidator(1, maxProjectDpi, this));
    selectDpi(combo_dpiPages, fallbackDpi);
    for (QLineEdit* field : {text_canvasWidthPx, text_canvasHeightPx}) {
        field->setValidator(sizeValidator);
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    text_canvasWidthCm = new QLineEdit(this);
    text_canvasHeightCm = new QLineEdit(this);
    text_canvasWidthIn = new QLineEdit(this);
    text_canvasHeightIn = new QLineEdit(this);
    centimetreValidator_ = new QDoubleValidator(0.0, maxProjectSidePx * centimetresPerInch / fallbackDpi, 1, this);
    inchValidator_ = new QDoubleValidator(0.0, double(maxProjectSidePx) / fallbackDpi, 3, this);
    for (QDoubleValidator* validator : {centimetreValidator_, inchValidator_})
        validator->setNotation(QDoubleValidator::StandardNotation);
    for (QLineEdit* field : {text_canvasWidthCm, text_canvasHeightCm})
        field->setValidator(centimetreValidator_);
    for (QLineEdit* field : {text_canvasWidthIn, text_canvasHeightIn})
        field->setValidator(inchValidator_);
    // The unit symbols are the same in every language.
    button_unitPx = new QToolButton(this);
    button_unitPx->setText(QStringLiteral("(px)"));
    button_unitCm = new QToolButton(this);
    button_unitCm->setText(QStringLiteral("(cm)"));
    button_unitIn = new QToolButton(this);
    button_unitIn->setText(QStringLiteral("(inch)"));
    auto* units = new QButtonGroup(this);
    for (QToolButton* button : {button_unitPx, button_unitCm, button_unitIn}) {
        button->setCheckable(true);
        units->addButton(button);
    }
    button_unitPx->setChecked(true);
    for (QToolButton* button : {button_unitPx, button_unitCm, button_unitIn})
        connect(button, &QToolButton::toggled, this, &DialogProjectConfig::toggleSizeWidgets);
    auto* sizeGrid = new QGridLayout;
    sizeGrid->setContentsMargins(0, 0, 0, 0);
    sizeGrid->setVerticalSpacing(4);
    sizeGrid->addWidget(button_unitPx, 0, 1);
    sizeGrid->addWidget(button_unitCm, 0, 2);
    sizeGrid->addWidget(button_unitIn, 0, 3);
    sizeGrid->addWidget(new QLabel(context.artworkInfoText(1068), this), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    sizeGrid->addWidget(text_canvasWidthPx, 1, 1);
    sizeGrid->addWidget(text_canvasWidthCm, 1, 2);
    sizeGrid->addWidget(text_canvasWidthIn, 1, 3);
    sizeGrid->addWidget(new QLabel(context.artworkInfoText(1069), this), 2, 0, Qt::AlignRight | Qt::AlignVCenter);
    sizeGrid->addWidget(text_canvasHeightPx, 2, 1);
    sizeGrid->addWidget(text_canvasHeightCm, 2, 2);
    sizeGrid->addWidget(text_canvasHeightIn, 2, 3);
    for (QLineEdit* field : {text_canvasWidthPx, text_canvasHeightPx, text_canvasWidthCm, text_canvasHeightCm,
                             text_canvasWidthIn, text_canvasHeightIn}) {
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(field, &QLineEdit::textEdited, this, &DialogProjectConfig::alignSizeWidgets);
    }
    connect(combo_dpiPages, &QComboBox::currentTextChanged, this, &DialogProjectConfig::alignSizeWidgets);
    auto* dpiRow = new QHBoxLayout;
    dpiRow->addWidget(new QLabel(context.artworkInfoText(1054), this));
    dpiRow->addWidget(combo_dpiPages);
    dpiRow->addStretch(1);
    auto* sizeRow = new QVBoxLayout;
    sizeRow->addLayout(sizeGrid);
    sizeRow->addLayout(dpiRow);

    combo_preset = new QComboBox(this);
    combo_preset->setObjectName(QStringLiteral("combo_preset"));
    combo_preset->setMaxVisibleItems(25);
    combo_preset->addItem(QString(), customPreset);
    for (size_t row = 0; row < projectPresets.size(); ++row)
        combo_preset->addItem(context.comicProjectText(projectPresets[row].textId), int(row));

    combo_colorModePages = new QComboBox(this);
    combo_colorModePages->setObjectName(QStringLiteral("combo_colorModePages"));
    for (int mode = 1; mode <= 3; ++mode)
        combo_colorModePages->addItem(context.messageText(1199 + mode), mode);
    button_bgTransparent = new QToolButton(this);
    button_bgTransparent->setObjectName(QStringLiteral("button_bgTransparent"));
    button_bgTransparent->setText(context.artworkInfoText(1075));
    button_bgWhite = new QToolButton(this);
    button_bgWhite->setObjectName(QStringLiteral("button_bgWhite"));
    button_bgWhite->setText(context.artworkInfoText(1076));
    auto* background = new QButtonGroup(this);
    for (QToolButton* button : {button_bgTransparent, button_bgWhite}) {
        button->setCheckable(true);
        button->setMinimumWidth(96);
        background->addButton(button);
    }
    button_bgWhite->setChecked(true);
    auto* backgroundRow = new QHBoxLayout;
    backgroundRow->addWidget(button_bgTransparent);
    backgroundRow->addWidget(button_bgWhite);
    backgroundRow->addStretch(1);

    widget_npages = new QWidget(this);
    spin_initialNumberOfPages = new QSpinBox(widget_npages);
    spin_initialNumberOfPages->setObjectName(QStringLiteral("spin_initialNumberOfPages"));
    spin_initialNumberOfPages->setRange(0, maxInitialPages);
    spin_initialNumberOfPages->setValue(3);
    spin_initialNumberOfPages->setAttribute(Qt::WA_InputMethodEnabled, false);
    button_createCover = new QToolButton(widget_npages);
    button_createCover->setObjectName(QStringLiteral("button_createCover"));
    button_createCover->setText(context.comicProjectText(1030));
    button_createCover->setCheckable(true);
    button_createCover->setChecked(true);
    auto* pagesRow = new QHBoxLayout(widget_npages);
    pagesRow->setContentsMargins(0, 0, 0, 0);
    pagesRow->addWidget(new QLabel(context.comicProjectText(1006), widget_npages));
    pagesRow->addWidget(spin_initialNumberOfPages);
    pagesRow->addWidget(button_createCover);
    pagesRow->addStretch(1);

    text_description = new QPlainTextEdit(this);
    text_description->setObjectName(QStringLiteral("text_description"));
    connect(text_description, &QPlainTextEdit::textChanged, this,
            &DialogProjectConfig::on_text_description_textChanged);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DialogProjectConfig::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(text_title, &QLineEdit::textEdited, this, &DialogProjectConfig::autoEnablePressOK);

    auto* form = new QFormLayout;
    form->addRow(context.cloudGalleryText(1001), combo_team);
    form->addRow(context.cloudGalleryText(1002), text_title);
    form->addRow(QString(), combo_preset);
    form->addRow(context.artworkInfoText(1070), sizeRow);
    form->addRow(context.artworkInfoText(1051), combo_colorModePages);
    form->addRow(context.artworkInfoText(1074), backgroundRow);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addWidget(widget_forkFrom);
    layout->addLayout(form);
    layout->addWidget(widget_npages);
    layout->addWidget(new QLabel(context.cloudGalleryText(1004), this));
    layout->addWidget(text_description, 1);
    layout->addWidget(buttonBox);

    if (copySource_) {
        // A copy takes the source's page defaults and creates no pages of its own.
        text_forkFrom->setText(copySource_->title());
        text_title->setText(QStringLiteral("Copy From %1").arg(copySource_->title()));
        text_description->setPlainText(copySource_->description());
        if (copySource_->defaultDPI() > 0)
            selectDpi(combo_dpiPages, copySource_->defaultDPI());
        if (copySource_->defaultWidthPx() > 0 && copySource_->defaultHeightPx() > 0) {
            text_canvasWidthPx->setText(QString::number(copySource_->defaultWidthPx()));
            text_canvasHeightPx->setText(QString::number(copySource_->defaultHeightPx()));
        }
        if (const int index = combo_colorModePages->findData(copySource_->defaultColorMode()); index >= 0)
            combo_colorModePages->setCurrentIndex(index);
        (copySource_->defaultBackgroundColor() == 0 ? button_bgTransparent : button_bgWhite)->setChecked(true);
        widget_npages->hide();
    } else {
        widget_forkFrom->hide();
        widget_forkFrom->setEnabled(false);
        text_title->setText(QStringLiteral("UNTITLED"));
    }
    toggleSizeWidgets();
    connect(combo_preset, &QComboBox::currentIndexChanged, this, &DialogProjectConfig::applyPreset);
    // A new project starts from the first preset, a copy from its source's size.
    if (copySource_)
        alignSizeWidgets();
    else
        combo_preset->setCurrentIndex(1);
    autoEnablePressOK();
    adjustSize();
}

bool DialogProjectConfig::isInputValid() const
{
    if (text_title->text().isEmpty())
        return false;
    const int width = fieldInt(text_canvasWidthPx->text());
    const int height = fieldInt(text_canvasHeightPx->text());
    const int dpi = fieldInt(combo_dpiPages->currentText());
    return width > 0 && height > 0 && width <= maxProjectSidePx && height <= maxProjectSidePx && dpi > 0;
}

int DialogProjectConfig::activeUnit() const
{
    if (button_unitCm->isChecked())
        return unitCm;
    return button_unitIn->isChecked() ? unitIn : unitPx;
}

int DialogProjectConfig::effectiveDpi() const
{
    const int dpi = fieldInt(combo_dpiPages->currentText());
    return dpi < 1 ? fallbackDpi : dpi;
}

void DialogProjectConfig::toggleSizeWidgets()
{
    const int unit = activeUnit();
    const std::array<std::array<QLineEdit*, 2>, 3> fields = {{{text_canvasWidthPx, text_canvasHeightPx},
                                                              {text_canvasWidthCm, text_canvasHeightCm},
                                                              {text_canvasWidthIn, text_canvasHeightIn}}};
    for (int each = unitPx; each <= unitIn; ++each) {
        for (QLineEdit* field : fields[size_t(each)])
            field->setEnabled(each == unit);
    }
}

void DialogProjectConfig::alignSizeWidgets()
{
    const double dpi = effectiveDpi();
    centimetreValidator_->setTop(maxProjectSidePx * centimetresPerInch / dpi);
    inchValidator_->setTop(maxProjectSidePx / dpi);
    const std::array<std::array<QLineEdit*, 3>, 2> pairs = {
        {{text_canvasWidthPx, text_canvasWidthCm, text_canvasWidthIn},
         {text_canvasHeightPx, text_canvasHeightCm, text_canvasHeightIn}}};
    const int unit = activeUnit();
    for (const auto& fields : pairs) {
        // Every unit converts through inches at the resolution.
        double inches = 0.0;
        if (unit == unitCm)
            inches = fieldDouble(fields[unitCm]->text()) / centimetresPerInch;
        else if (unit == unitIn)
            inches = fieldDouble(fields[unitIn]->text());
        else
            inches = fieldInt(fields[unitPx]->text()) / dpi;
        const double values[3] = {inches * dpi, inches * centimetresPerInch, inches};
        for (int each = unitPx; each <= unitIn; ++each) {
            if (each != unit)
                writeSize(fields[size_t(each)], values[each], unitDecimals[each]);
        }
    }
    if (!applyingPreset_)
        setPresetToCustom();
    autoEnablePressOK();
}

void DialogProjectConfig::setPresetToCustom()
{
    const QSignalBlocker block(combo_preset);
    combo_preset->setCurrentIndex(0);
}

void DialogProjectConfig::applyPreset()
{
    const int row = combo_preset->currentData().toInt();
    if (row < 0 || row >= int(projectPresets.size()))
        return;
    const TProjectPreset& preset = projectPresets[size_t(row)];
    // The canvas in the preset's whole steps: given, or the finished size with its bleed on every side.
    const auto canvasSide = [&preset](int canvas, int finished) {
        if (!preset.cropMarks)
            return canvas;
        return finished < 0 ? -1 : finished + 2 * std::max(preset.bleed, 0);
    };
    const int width = canvasSide(preset.canvasWidth, preset.finishedWidth);
    const int height = canvasSide(preset.canvasHeight, preset.finishedHeight);
    const int unit = preset.unit == presetMilliInch ? unitIn : preset.unit == presetMm ? unitCm : unitPx;
    const double steps = preset.unit == presetMilliInch ? 1000.0 : preset.unit == presetMm ? 10.0 : 1.0;
    QToolButton* const unitButtons[3] = {button_unitPx, button_unitCm, button_unitIn};
    {
        const QSignalBlocker block(unitButtons[unit]);
        unitButtons[unit]->setChecked(true);
    }
    QLineEdit* const widths[3] = {text_canvasWidthPx, text_canvasWidthCm, text_canvasWidthIn};
    QLineEdit* const heights[3] = {text_canvasHeightPx, text_canvasHeightCm, text_canvasHeightIn};
    writeSize(widths[unit], width / steps, unitDecimals[unit]);
    writeSize(heights[unit], height / steps, unitDecimals[unit]);
    if (const int index = combo_colorModePages->findData(preset.pageColourMode); index >= 0)
        combo_colorModePages->setCurrentIndex(index);
    button_bgWhite->setChecked(true);
    applyingPreset_ = true;
    selectDpi(combo_dpiPages, preset.pageDpi);
    toggleSizeWidgets();
    alignSizeWidgets();
    applyingPreset_ = false;
}

void DialogProjectConfig::autoEnablePressOK()
{
    buttonBox->button(QDialogButtonBox::Ok)->setEnabled(isInputValid());
}

void DialogProjectConfig::on_text_description_textChanged()
{
    const QString text = text_description->toPlainText();
    if (text.size() <= maxDescriptionLength)
        return;
    const QSignalBlocker block(text_description);
    text_description->setPlainText(text.left(maxDescriptionLength));
    text_description->moveCursor(QTextCursor::End);
}

void DialogProjectConfig::accept()
{
    if (!isInputValid())
        return;
    applyToProject();
    QDialog::accept();
}

void DialogProjectConfig::applyToProject()
{
    if (copySource_) {
        project_->setCopyfromId(copySource_->id());
    } else {
        initialPageCount = spin_initialNumberOfPages->value();
        createsCoverPage = button_createCover->isChecked();
    }
    if (project_->id() <= 0)
        project_->setOwnerId(combo_team->currentData().toLongLong());
    project_->setTitle(text_title->text());
    project_->setDescription(text_description->toPlainText());
    project_->setDefaultColorMode(combo_colorModePages->currentData().toInt());
    project_->setDefaultPage(fieldInt(text_canvasWidthPx->text()), fieldInt(text_canvasHeightPx->text()),
                             fieldInt(combo_dpiPages->currentText()),
                             button_bgTransparent->isChecked() ? 0u : opaqueWhite);
}
