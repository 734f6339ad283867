#include "ui/common/widget_spin_slider.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "ui/common/slider_row.h"

WidgetSpinSlider::WidgetSpinSlider(int value, int minimum, int maximum, int step, QWidget* parent) : QWidget(parent)
{
    build();
    setRange(minimum, maximum);
    setSingleStep(step);
    setValue(value);
}

WidgetSpinSlider::WidgetSpinSlider(int value, int minimum, int maximum, QWidget* parent) : QWidget(parent)
{
    build();
    setRange(minimum, maximum);
    setValue(value);
}

WidgetSpinSlider::WidgetSpinSlider(QWidget* parent) : QWidget(parent)
{
    build();
}

void WidgetSpinSlider::build()
{
    mSlider = new QSlider(Qt::Horizontal, this);
    mSpinBox = new QSpinBox(this);
    layoutSliderRow(this, mSlider, mSpinBox);
    connect(mSlider, &QSlider::sliderReleased, this, &WidgetSpinSlider::on_mSlider_sliderReleased);
    connect(mSlider, &QSlider::valueChanged, this, &WidgetSpinSlider::on_mSlider_valueChanged);
    connect(mSpinBox, &QSpinBox::valueChanged, this, &WidgetSpinSlider::on_mSpinBox_valueChanged);
}

int WidgetSpinSlider::value() const
{
    return mSpinBox->value();
}

void WidgetSpinSlider::setValue(int value)
{
    {
        const QSignalBlocker quiet(mSlider);
        mSlider->setValue(value);
    }
    const QSignalBlocker quiet(mSpinBox);
    mSpinBox->setValue(value);
}

void WidgetSpinSlider::setRange(int minimum, int maximum)
{
    mSlider->setRange(minimum, maximum);
    mSpinBox->setRange(minimum, maximum);
}

void WidgetSpinSlider::setSingleStep(int step)
{
    mSpinBox->setSingleStep(step);
}

void WidgetSpinSlider::on_mSlider_sliderReleased()
{
    emit valueChanged(mSpinBox->value());
}

void WidgetSpinSlider::on_mSlider_valueChanged(int value)
{
    {
        const QSignalBlocker quiet(mSpinBox);
        mSpinBox->setValue(value);
    }
    emit valueChanging(value);
}

void WidgetSpinSlider::on_mSpinBox_valueChanged(int value)
{
    {
        const QSignalBlocker quiet(mSlider);
        mSlider->setValue(value);
    }
    emit valueChanged(value);
}
