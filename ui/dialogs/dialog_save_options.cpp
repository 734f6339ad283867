#include "ui/dialogs/dialog_save_options.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_position.h"
#include "ui/dialogs/widget_jpeg_options.h"
#include "ui/dialogs/widget_tiff_options.h"
#include "ui/dialogs/widget_webp_options.h"

namespace {

enum class SaveOptionsText { title = 0, transparentPng = 1, rgbPng = 2, grayscalePng = 14 };
enum class PsdText { title = 1700, dropAlpha = 1701 };

constexpr int saveOptionsHintWidth = 100;

} // namespace

DialogSaveOptions::DialogSaveOptions(QWidget* parent, const QString& title) : DialogPlacedByKind(parent)
{
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    content = new QVBoxLayout;
    layout->addLayout(content);
    addOkCancelRow(*this, *layout);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
}

QSize DialogSaveOptions::sizeHint() const
{
    return QSize(saveOptionsHintWidth, 1);
}

DialogJpeg::DialogJpeg(QWidget* parent)
    : DialogSaveOptions(parent, AppContext::instance().saveOptionsText(int(SaveOptionsText::title)))
{
    options = new WidgetJpegOptions(this);
    content->addWidget(options);
}

void DialogJpeg::setQuality(int quality)
{
    options->setQuality(quality);
}

int DialogJpeg::quality() const
{
    return options->quality();
}

void DialogJpeg::showChoices(const TImageSaveChoices& choices)
{
    setQuality(choices.quality);
}

void DialogJpeg::readChoices(TImageSaveChoices& choices) const
{
    choices.quality = quality();
}

DialogTiff::DialogTiff(QWidget* parent)
    : DialogSaveOptions(parent, AppContext::instance().saveOptionsText(int(SaveOptionsText::title)))
{
    options = new WidgetTiffOptions(this);
    content->addWidget(options);
}

bool DialogTiff::isCompressed() const
{
    return options->isCompressed();
}

void DialogTiff::readChoices(TImageSaveChoices& choices) const
{
    choices.compress = isCompressed();
}

DialogWebP::DialogWebP(QWidget* parent)
    : DialogSaveOptions(parent, AppContext::instance().saveOptionsText(int(SaveOptionsText::title)))
{
    options = new WidgetWebPOptions(this);
    content->addWidget(options);
}

void DialogWebP::setValues(int quality, bool lossless, bool keepAlpha)
{
    options->setValues(quality, lossless, keepAlpha);
}

int DialogWebP::quality() const
{
    return options->quality();
}

bool DialogWebP::isLossless() const
{
    return options->isLossless();
}

bool DialogWebP::keepsAlpha() const
{
    return options->keepsAlpha();
}

void DialogWebP::showChoices(const TImageSaveChoices& choices)
{
    setValues(choices.quality, choices.lossless, choices.keepAlpha);
}

void DialogWebP::readChoices(TImageSaveChoices& choices) const
{
    choices.quality = quality();
    choices.lossless = isLossless();
    choices.keepAlpha = keepsAlpha();
}

DialogPng::DialogPng(QWidget* parent)
    : DialogSaveOptions(parent, AppContext::instance().saveOptionsText(int(SaveOptionsText::title)))
{
    const AppContext& context = AppContext::instance();
    transparentButton = new QRadioButton(context.saveOptionsText(int(SaveOptionsText::transparentPng)), this);
    rgbButton = new QRadioButton(context.saveOptionsText(int(SaveOptionsText::rgbPng)), this);
    grayscaleButton = new QRadioButton(context.saveOptionsText(int(SaveOptionsText::grayscalePng)), this);
    for (QRadioButton* button : {transparentButton, rgbButton, grayscaleButton})
        content->addWidget(button);
}

void DialogPng::showChoices(const TImageSaveChoices& choices)
{
    (choices.transparent ? transparentButton : rgbButton)->setChecked(true);
}

void DialogPng::readChoices(TImageSaveChoices& choices) const
{
    choices.transparent = transparentButton->isChecked();
    choices.grey = grayscaleButton->isChecked();
}

DialogPsd::DialogPsd(QWidget* parent) : DialogSaveOptions(parent, AppContext::instance().miscText(int(PsdText::title)))
{
    dropAlphaBox = new QCheckBox(AppContext::instance().miscText(int(PsdText::dropAlpha)), this);
    dropAlphaBox->setChecked(true);
    content->addWidget(dropAlphaBox);
}

bool DialogPsd::dropsAlpha() const
{
    return dropAlphaBox->isChecked();
}

void DialogPsd::readChoices(TImageSaveChoices& choices) const
{
    choices.omitAlpha = dropsAlpha();
}

DialogSaveOptions* makeSaveOptionsDialog(QWidget* parent, const QString& suffix)
{
    if (suffix == QLatin1String("png"))
        return new DialogPng(parent);
    if (suffix == QLatin1String("jpg"))
        return new DialogJpeg(parent);
    if (suffix == QLatin1String("tif"))
        return new DialogTiff(parent);
    if (suffix == QLatin1String("webp"))
        return new DialogWebP(parent);
    if (suffix == QLatin1String("psd"))
        return new DialogPsd(parent);
    return nullptr;
}

bool askSaveOptionsWithDialogs(QWidget* parent, const QString& suffix, TImageSaveChoices& choices)
{
    const std::unique_ptr<DialogSaveOptions> dialog(makeSaveOptionsDialog(parent, suffix));
    if (!dialog)
        return true;
    dialog->showChoices(choices);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    dialog->readChoices(choices);
    return true;
}
