#include "ui/cloud/dialog_kesv_image_detail.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/cloud/cloud_roles.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_enum_texts.h"
#include "ui/kesvmodel/kesv_image.h"

namespace {

constexpr int detailTitleLength = 128;
constexpr int detailDescriptionLength = 4096;

} // namespace

DialogKesvImageDetail::DialogKesvImageDetail(Kesv::ImageBase* image, QWidget* parent)
    : QDialog(parent)
    , image_(image)
{
    const AppContext& context = AppContext::instance();
    setObjectName(QStringLiteral("DialogKesvImageDetail"));
    setWindowModality(Qt::ApplicationModal);
    AppContext::removeHelpButton(this);
    resize(378, 480);
    lineEdit_title = new QLineEdit(this);
    lineEdit_title->setObjectName(QStringLiteral("lineEdit_title"));
    lineEdit_title->setMaxLength(detailTitleLength);
    label_value_artworkId = new QLabel(this);
    label_value_artworkId->setTextInteractionFlags(Qt::TextSelectableByMouse);
    comboBox_exportColorMode = new QComboBox(this);
    comboBox_exportColorMode->setObjectName(QStringLiteral("comboBox_exportColorMode"));
    for (int mode = 1; mode <= 3; ++mode)
        comboBox_exportColorMode->addItem(Kesv::colorModeDisplayText(mode), mode);
    plainTextEdit_description = new QPlainTextEdit(this);
    plainTextEdit_description->setObjectName(QStringLiteral("plainTextEdit_description"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Reset | QDialogButtonBox::Close, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    auto* form = new QFormLayout;
    form->addRow(context.artworkInfoText(1005), label_value_artworkId);
    form->addRow(context.cloudGalleryText(1005), comboBox_exportColorMode);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(new QLabel(context.cloudGalleryText(1002), this));
    layout->addWidget(lineEdit_title);
    layout->addLayout(form);
    layout->addWidget(new QLabel(context.cloudGalleryText(1004), this));
    layout->addWidget(plainTextEdit_description, 1);
    layout->addWidget(buttonBox);
    connect(button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &DialogKesvImageDetail::loadImage);
    connect(button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &DialogKesvImageDetail::updateImage);
    connect(button(QDialogButtonBox::Close), &QPushButton::clicked, this, &QDialog::reject);
    connect(plainTextEdit_description, &QPlainTextEdit::textChanged, this,
            &DialogKesvImageDetail::onDescriptionTextChanged);
    connect(plainTextEdit_description, &QPlainTextEdit::textChanged, this, &DialogKesvImageDetail::enableUpdateImage);
    connect(lineEdit_title, &QLineEdit::textChanged, this, &DialogKesvImageDetail::enableUpdateImage);
    connect(comboBox_exportColorMode, &QComboBox::currentIndexChanged, this, &DialogKesvImageDetail::enableUpdateImage);
}

DialogKesvImageDetail::~DialogKesvImageDetail()
{
    delete running_;
}

QPushButton* DialogKesvImageDetail::button(int which) const
{
    return buttonBox->button(QDialogButtonBox::StandardButton(which));
}

void DialogKesvImageDetail::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!firstShow_)
        return;
    firstShow_ = false;
    loadImage();
}

void DialogKesvImageDetail::loadImage()
{
    if (!image_)
        return;
    for (int which : {QDialogButtonBox::Ok, QDialogButtonBox::Reset, QDialogButtonBox::Close})
        button(which)->setEnabled(false);
    delete running_;
    auto* proxy = new KesvResourceFetchProxy(image_, this);
    running_ = proxy;
    connect(proxy, &KesvApiProxy::finished, this, &DialogKesvImageDetail::onImageFetchFinished);
    proxy->send();
    if (!proxy->reply()) {
        delete running_;
        running_ = nullptr;
        button(QDialogButtonBox::Reset)->setEnabled(true);
        button(QDialogButtonBox::Close)->setEnabled(true);
    }
}

void DialogKesvImageDetail::onImageFetchFinished(KesvApiError* error, KesvApiProxy* proxy)
{
    if (proxy != running_)
        return;
    running_ = nullptr;
    proxy->deleteLater();
    button(QDialogButtonBox::Reset)->setEnabled(true);
    button(QDialogButtonBox::Close)->setEnabled(true);
    if (error) {
        error->showApiError(false);
        return;
    }
    const bool moderator = image_->hasPermission(moderatorRole);
    setWindowTitle(image_->title());
    lineEdit_title->setText(image_->title());
    lineEdit_title->setEnabled(moderator);
    plainTextEdit_description->setPlainText(image_->description());
    plainTextEdit_description->setEnabled(image_->hasPermission(writerRole));
    label_value_artworkId->setText(QString::number(image_->id()));
    comboBox_exportColorMode->setCurrentIndex(0);
    if (const int index = comboBox_exportColorMode->findData(image_->colorMode()); index >= 0)
        comboBox_exportColorMode->setCurrentIndex(index);
    comboBox_exportColorMode->setEnabled(moderator);
    // Filling in is no edit: only the user's own change enables the update.
    button(QDialogButtonBox::Ok)->setEnabled(false);
}

void DialogKesvImageDetail::enableUpdateImage()
{
    button(QDialogButtonBox::Ok)->setEnabled(image_ && image_->isLoaded() && image_->hasPermission(writerRole));
}

void DialogKesvImageDetail::onDescriptionTextChanged()
{
    const QString text = plainTextEdit_description->toPlainText();
    if (text.size() <= detailDescriptionLength)
        return;
    const QSignalBlocker block(plainTextEdit_description);
    plainTextEdit_description->setPlainText(text.left(detailDescriptionLength));
    plainTextEdit_description->moveCursor(QTextCursor::End);
}

void DialogKesvImageDetail::updateImage()
{
    const AppContext& context = AppContext::instance();
    QMessageBox ask;
    ask.setIcon(QMessageBox::Information);
    ask.setText(context.cloudGalleryText(3018));
    ask.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    ask.setDefaultButton(QMessageBox::No);
    if (runCloudBox(ask) != QMessageBox::Yes)
        return;
    std::unique_ptr<KesvApiProxy> update;
    if (image_->hasPermission(moderatorRole)) {
        image_->setTitle(lineEdit_title->text());
        image_->setDescription(plainTextEdit_description->toPlainText());
        image_->setColorMode(comboBox_exportColorMode->currentData().toInt());
        update = std::make_unique<KesvResourceUpdateProxy>(image_);
    } else if (image_->hasPermission(writerRole)) {
        update = std::make_unique<KesvArtworkUpdateDescriptionProxy>(image_, plainTextEdit_description->toPlainText());
    } else {
        return;
    }
    if (update->runProxyWithDialog(context.cloudGalleryText(104)) != 1)
        return;
    updated_ = true;
    loadImage();
}
