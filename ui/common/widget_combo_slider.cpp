#include "ui/common/widget_combo_slider.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include "app/app_context.h"

namespace {

enum class ComboSliderText { reset = 1500 };

} // namespace

WidgetComboSlider::WidgetComboSlider(int value, int minimum, int maximum, const QString& caption, QWidget* parent)
    : QWidget(parent)
{
    build(caption);
    setRange(value, minimum, maximum);
    connectControls();
}

WidgetComboSlider::WidgetComboSlider(QWidget* parent) : QWidget(parent)
{
    build(QString());
    setRange(0, 0, 100);
    connectControls();
}

void WidgetComboSlider::build(const QString& caption)
{
    mSlider = new QSlider(Qt::Horizontal, this);
    mValidator = new QIntValidator(this);
    mText = new QLineEdit(this);
    mText->setValidator(mValidator);
    mText->setAlignment(Qt::AlignRight);
    mText->setFixedWidth(48);
    mText->setAttribute(Qt::WA_InputMethodEnabled, false);
    mLabel = new QLabel(caption, this);
    mButtonReset = new QPushButton(AppContext::instance().comicMaterialText(int(ComboSliderText::reset)), this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(mSlider, 1);
    layout->addWidget(mText, 0);
    layout->addWidget(mLabel, 0);
    layout->addWidget(mButtonReset, 0);
}

// After the range: setting it up must not reach the slots.
void WidgetComboSlider::connectControls()
{
    connect(mSlider, &QSlider::sliderReleased, this, &WidgetComboSlider::on_mSlider_sliderReleased);
    connect(mSlider, &QSlider::valueChanged, this, &WidgetComboSlider::on_mSlider_valueChanged);
    connect(mText, &QLineEdit::editingFinished, this, &WidgetComboSlider::on_mText_editingFinished);
    connect(mButtonReset, &QPushButton::clicked, this, &WidgetComboSlider::on_mButtonReset_clicked);
}

int WidgetComboSlider::value() const
{
    return mSlider->value();
}

void WidgetComboSlider::setRange(int value, int minimum, int maximum)
{
    mResetValue = value;
    mValidator->setRange(minimum, maximum);
    mText->setValidator(mValidator);
    const QSignalBlocker block(mSlider);
    mSlider->setRange(minimum, maximum);
    showValue(value);
}

void WidgetComboSlider::setValue(int value)
{
    mResetValue = value;
    showValue(value);
}

void WidgetComboSlider::showValue(int value)
{
    mText->setText(QString::number(value));
    mSlider->blockSignals(true);
    mSlider->setValue(value);
    mSlider->blockSignals(false);
}

void WidgetComboSlider::on_mButtonReset_clicked(bool)
{
    showValue(mResetValue);
    emit valueChanged(mResetValue);
}

void WidgetComboSlider::on_mSlider_sliderReleased()
{
    emit valueChanged(mSlider->value());
}

void WidgetComboSlider::on_mSlider_valueChanged(int value)
{
    mText->setText(QString::number(value));
    emit valueChanging(value);
}

void WidgetComboSlider::on_mText_editingFinished()
{
    const int value = mText->text().toInt();
    mSlider->blockSignals(true);
    mSlider->setValue(value);
    mSlider->blockSignals(false);
    emit valueChanged(value);
}
