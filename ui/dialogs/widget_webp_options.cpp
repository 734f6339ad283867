/*
 * Builds a quality row and two checkboxes and reports user input through changed(). The slider's
 * signal runs through updateValueLabel() into onChkLosslessClicked(), so one slider step refreshes
 * the number, re-evaluates whether the row is enabled and emits changed() twice; listeners must
 * bear repeated signals. The checkboxes are wired to clicked, which code that sets them does not
 * trigger.
 */
#include "ui/dialogs/widget_webp_options.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "app/app_context.h"

namespace {

enum class WebpText { quality = 3, checkForPreserved = 11, lossless = 12, keepAlpha = 13 };

// A checkbox without a text of its own and the label that names it.
QCheckBox* webpCheckRow(QWidget* parent, QVBoxLayout* layout, const QString& text, bool on)
{
    auto* row = new QHBoxLayout;
    auto* box = new QCheckBox(parent);
    box->setChecked(on);
    row->addWidget(box);
    row->addWidget(new QLabel(text, parent));
    // The stretch takes the spare width, which keeps the label next to its box.
    row->addStretch();
    layout->addLayout(row);
    return box;
}

} // namespace

WidgetWebPOptions::WidgetWebPOptions(QWidget* parent) : QWidget(parent)
{
    const AppContext& context = AppContext::instance();
    const QString losslessText = context.saveOptionsText(int(WebpText::lossless));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(context.saveOptionsText(int(WebpText::checkForPreserved)).arg(losslessText), this));
    qualityRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(qualityRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(context.saveOptionsText(int(WebpText::quality)), qualityRow_), 1);
    slider_ = new QSlider(Qt::Horizontal, qualityRow_);
    // A new slider stands at 0, so the range lifts it to 5. No slot is connected yet, so the
    // number label stays empty until setValues() or a first move.
    slider_->setRange(minQuality, maxQuality);
    row->addWidget(slider_, 3);
    value_ = new QLabel(qualityRow_);
    row->addWidget(value_, 1);
    row->addStretch();
    layout->addWidget(qualityRow_);
    lossless_ = webpCheckRow(this, layout, losslessText, false);
    keepAlpha_ = webpCheckRow(this, layout, context.saveOptionsText(int(WebpText::keepAlpha)), true);
    connect(slider_, &QSlider::valueChanged, this, &WidgetWebPOptions::onSliderChange);
    connect(lossless_, &QCheckBox::clicked, this, &WidgetWebPOptions::onChkLosslessClicked);
    connect(keepAlpha_, &QCheckBox::clicked, this, &WidgetWebPOptions::onChkKeepAlphaClicked);
}

void WidgetWebPOptions::setValues(int quality, bool lossless, bool keepAlpha)
{
    // The slider clamps to its range: 100 lands on 99, 3 on 5. A lossless choice therefore has to
    // come in through the flag, not through the quality.
    slider_->setValue(quality);
    lossless_->setChecked(lossless);
    keepAlpha_->setChecked(keepAlpha);
    // Neither setChecked() nor an unchanged quality calls a slot here, so this call brings the
    // label and the row up to date and emits changed() once all three values are in place.
    updateValueLabel();
}

int WidgetWebPOptions::quality() const
{
    return slider_->value();
}

bool WidgetWebPOptions::isLossless() const
{
    return lossless_->isChecked();
}

bool WidgetWebPOptions::keepsAlpha() const
{
    return keepAlpha_->isChecked();
}

void WidgetWebPOptions::onSliderChange(int)
{
    updateValueLabel();
}

void WidgetWebPOptions::updateValueLabel()
{
    value_->setText(QString::number(slider_->value()));
    onChkLosslessClicked();
    emit changed();
}

void WidgetWebPOptions::onChkLosslessClicked()
{
    // Only the row is disabled; the slider keeps its value, which quality() still returns and
    // which is back in use when lossless is turned off.
    qualityRow_->setEnabled(!lossless_->isChecked());
    emit changed();
}

void WidgetWebPOptions::onChkKeepAlphaClicked()
{
    emit changed();
}
