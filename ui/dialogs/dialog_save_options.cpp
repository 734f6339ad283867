#include "ui/dialogs/dialog_save_options.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <memory>

#include "app/app_context.h"
#include "ui/dialogs/dialog_rows.h"

namespace {

QSpinBox* saveOptionsQuality(QWidget* parent, QVBoxLayout* layout, int value)
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(AppContext::instance().saveOptionsText(3), parent));
    auto* spin = new QSpinBox(parent);
    spin->setRange(0, 100);
    spin->setValue(value);
    row->addWidget(spin);
    layout->addLayout(row);
    return spin;
}

} // namespace

DialogSaveOptions::DialogSaveOptions(QWidget* parent, const QString& title)
    : QDialog(parent)
{
    AppContext::removeHelpButton(this);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    content = new QVBoxLayout;
    layout->addLayout(content);
    addOkCancelRow(*this, *layout);
}

DialogPng::DialogPng(QWidget* parent, const TImageSaveChoices& choices)
    : DialogSaveOptions(parent, AppContext::instance().saveOptionsText(0))
{
    const AppContext& context = AppContext::instance();
    transparent = new QRadioButton(context.saveOptionsText(1), this);
    opaque = new QRadioButton(context.saveOptionsText(2), this);
    grey = new QRadioButton(context.saveOptionsText(14), this);
    for (QRadioButton* button : {transparent, opaque, grey})
        content->addWidget(button);
    (choices.grey ? grey : choices.transparent ? transparent : opaque)->setChecked(true);
}

void DialogPng::readChoices(TImageSaveChoices& choices) const
{
    choices.transparent = transparent->isChecked();
    choices.grey = grey->isChecked();
}

DialogJpeg::DialogJpeg(QWidget* parent, const TImageSaveChoices& choices)
    : DialogSaveOptions(parent, AppContext::instance().saveOptionsText(0))
{
    quality = saveOptionsQuality(this, content, choices.quality);
    content->addWidget(new QLabel(AppContext::instance().saveOptionsText(4), this));
    content->addWidget(new QLabel(AppContext::instance().saveOptionsText(5), this));
}

void DialogJpeg::readChoices(TImageSaveChoices& choices) const
{
    choices.quality = quality->value();
}

DialogTiff::DialogTiff(QWidget* parent, const TImageSaveChoices& choices)
    : DialogSaveOptions(parent, AppContext::instance().saveOptionsText(0))
{
    plain = new QRadioButton(AppContext::instance().saveOptionsText(6), this);
    compressed = new QRadioButton(AppContext::instance().saveOptionsText(7), this);
    content->addWidget(plain);
    content->addWidget(compressed);
    (choices.compress ? compressed : plain)->setChecked(true);
}

void DialogTiff::readChoices(TImageSaveChoices& choices) const
{
    choices.compress = compressed->isChecked();
}

DialogWebP::DialogWebP(QWidget* parent, const TImageSaveChoices& choices)
    : DialogSaveOptions(parent, AppContext::instance().saveOptionsText(0))
{
    quality = saveOptionsQuality(this, content, choices.quality);
    lossless = new QCheckBox(AppContext::instance().saveOptionsText(12), this);
    lossless->setChecked(choices.lossless);
    keepAlpha = new QCheckBox(AppContext::instance().saveOptionsText(13), this);
    keepAlpha->setChecked(choices.keepAlpha);
    content->addWidget(lossless);
    content->addWidget(keepAlpha);
    // Lossless ignores the quality.
    quality->setEnabled(!choices.lossless);
    connect(lossless, &QCheckBox::toggled, quality, [this](bool on) { quality->setEnabled(!on); });
}

void DialogWebP::readChoices(TImageSaveChoices& choices) const
{
    choices.quality = quality->value();
    choices.lossless = lossless->isChecked();
    choices.keepAlpha = keepAlpha->isChecked();
}

DialogPsd::DialogPsd(QWidget* parent, const TImageSaveChoices& choices)
    : DialogSaveOptions(parent, AppContext::instance().miscText(1700))
{
    omitAlpha = new QCheckBox(AppContext::instance().miscText(1701), this);
    omitAlpha->setChecked(choices.omitAlpha);
    content->addWidget(omitAlpha);
}

void DialogPsd::readChoices(TImageSaveChoices& choices) const
{
    choices.omitAlpha = omitAlpha->isChecked();
}

DialogSaveOptions* makeSaveOptionsDialog(QWidget* parent, const QString& suffix, const TImageSaveChoices& choices)
{
    if (suffix == QLatin1String("png"))
        return new DialogPng(parent, choices);
    if (suffix == QLatin1String("jpg"))
        return new DialogJpeg(parent, choices);
    if (suffix == QLatin1String("tif"))
        return new DialogTiff(parent, choices);
    if (suffix == QLatin1String("webp"))
        return new DialogWebP(parent, choices);
    if (suffix == QLatin1String("psd"))
        return new DialogPsd(parent, choices);
    return nullptr;
}

bool askSaveOptionsWithDialogs(QWidget* parent, const QString& suffix, TImageSaveChoices& choices)
{
    const std::unique_ptr<DialogSaveOptions> dialog(makeSaveOptionsDialog(parent, suffix, choices));
    if (!dialog)
        return true;
    if (dialog->exec() != QDialog::Accepted)
        return false;
    dialog->readChoices(choices);
    return true;
}
