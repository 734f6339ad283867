#include "ui/cloud/dialog_project_config.h"

#include <QButtonGroup>
#include <QComboBox>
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

#include "app/app_context.h"
#include "ui/kesv/kesv_image_container.h"
#include "ui/kesv/kesv_resources.h"

namespace {

constexpr int maxTitleLength = 128;
constexpr int maxDescriptionLength = 4096;
constexpr int maxProjectSidePx = 20000;
constexpr int maxProjectDpi = 2400;
constexpr int maxInitialPages = 16;
// The first preset: a web page of 960 x 1280 pixels in full colour at 350 dpi.
constexpr int firstPresetWidthPx = 960;
constexpr int firstPresetHeightPx = 1280;
constexpr int firstPresetDpi = 350;
constexpr quint32 opaqueWhite = 0xFFFFFFFFu;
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
    text_canvasWidthPx = new QLineEdit(QString::number(firstPresetWidthPx), this);
    text_canvasWidthPx->setObjectName(QStringLiteral("text_canvasWidthPx"));
    text_canvasHeightPx = new QLineEdit(QString::number(firstPresetHeightPx), this);
    text_canvasHeightPx->setObjectName(QStringLiteral("text_canvasHeightPx"));
    combo_dpiPages = new QComboBox(this);
    combo_dpiPages->setObjectName(QStringLiteral("combo_dpiPages"));
    combo_dpiPages->setEditable(true);
    for (const char* dpi : dpiChoices)
        combo_dpiPages->addItem(QLatin1String(dpi));
    combo_dpiPages->setValidator(new QIntValidator(1, maxProjectDpi, this));
    selectDpi(combo_dpiPages, firstPresetDpi);
    for (QLineEdit* field : {text_canvasWidthPx, text_canvasHeightPx}) {
        field->setValidator(sizeValidator);
        field->setAttribute(Qt::WA_InputMethodEnabled, false);
        connect(field, &QLineEdit::textEdited, this, &DialogProjectConfig::autoEnablePressOK);
    }
    connect(combo_dpiPages, &QComboBox::currentTextChanged, this, &DialogProjectConfig::autoEnablePressOK);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(context.artworkInfoText(1068), this));
    sizeRow->addWidget(text_canvasWidthPx);
    sizeRow->addWidget(new QLabel(context.artworkInfoText(1069), this));
    sizeRow->addWidget(text_canvasHeightPx);
    sizeRow->addWidget(new QLabel(context.artworkInfoText(1054), this));
    sizeRow->addWidget(combo_dpiPages);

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
        if (copySource_->defaultWidthPx() > 0 && copySource_->defaultHeightPx() > 0) {
            text_canvasWidthPx->setText(QString::number(copySource_->defaultWidthPx()));
            text_canvasHeightPx->setText(QString::number(copySource_->defaultHeightPx()));
        }
        if (copySource_->defaultDPI() > 0)
            selectDpi(combo_dpiPages, copySource_->defaultDPI());
        if (const int index = combo_colorModePages->findData(copySource_->defaultColorMode()); index >= 0)
            combo_colorModePages->setCurrentIndex(index);
        (copySource_->defaultBackgroundColor() == 0 ? button_bgTransparent : button_bgWhite)->setChecked(true);
        widget_npages->hide();
    } else {
        widget_forkFrom->hide();
        widget_forkFrom->setEnabled(false);
        text_title->setText(QStringLiteral("UNTITLED"));
    }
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
