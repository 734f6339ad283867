#include "ui/common/widget_double_spin_slider.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>
#include <limits>

#include "ui/common/slider_row.h"

WidgetDoubleSpinSlider::WidgetDoubleSpinSlider(double value, double minimum, double maximum, int decimals, double step,
                                               QWidget* parent)
    : QWidget(parent)
{
    build();
    setDecimals(decimals);
    setRange(minimum, maximum);
    setSingleStep(step);
    setValue(value);
}

WidgetDoubleSpinSlider::WidgetDoubleSpinSlider(double value, double minimum, double maximum, int decimals,
                                               QWidget* parent)
    : QWidget(parent)
{
    build();
    setDecimals(decimals);
    setRange(minimum, maximum);
    setValue(value);
}

WidgetDoubleSpinSlider::WidgetDoubleSpinSlider(QWidget* parent) : QWidget(parent)
{
    build();
}

void WidgetDoubleSpinSlider::build()
{
    mSlider = new QSlider(Qt::Horizontal, this);
    mSpinBox = new QDoubleSpinBox(this);
    layoutSliderRow(this, mSlider, mSpinBox);
    connect(mSlider, &QSlider::sliderReleased, this, &WidgetDoubleSpinSlider::on_mSlider_sliderReleased);
    connect(mSlider, &QSlider::valueChanged, this, &WidgetDoubleSpinSlider::on_mSlider_valueChanged);
    connect(mSpinBox, &QDoubleSpinBox::valueChanged, this, &WidgetDoubleSpinSlider::on_mSpinBox_valueChanged);
}

double WidgetDoubleSpinSlider::scale() const
{
    return std::pow(10.0, mSpinBox->decimals());
}

int WidgetDoubleSpinSlider::sliderPosition(double value) const
{
    // Truncated toward zero: 0.29 at two decimals is 28.999... and stands at 28. A value beyond the
    // slider's integers stands at its end.
    const double position = std::trunc(value * scale());
    if (!(position > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (position >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(position);
}

double WidgetDoubleSpinSlider::value() const
{
    return mSpinBox->value();
}

void WidgetDoubleSpinSlider::setValue(double value)
{
    {
        const QSignalBlocker quiet(mSlider);
        mSlider->setValue(sliderPosition(value));
    }
    const QSignalBlocker quiet(mSpinBox);
    mSpinBox->setValue(value);
}

void WidgetDoubleSpinSlider::setRange(double minimum, double maximum)
{
    mSlider->setRange(sliderPosition(minimum), sliderPosition(maximum));
    mSpinBox->setRange(minimum, maximum);
}

void WidgetDoubleSpinSlider::setDecimals(int decimals)
{
    mSpinBox->setDecimals(decimals);
}

void WidgetDoubleSpinSlider::setSingleStep(double step)
{
    mSpinBox->setSingleStep(step);
}

void WidgetDoubleSpinSlider::on_mSlider_sliderReleased()
{
    emit valueChanged(mSpinBox->value());
}

void WidgetDoubleSpinSlider::on_mSlider_valueChanged(int value)
{
    const double scaled = value / scale();
    {
        const QSignalBlocker quiet(mSpinBox);
        mSpinBox->setValue(scaled);
    }
    emit valueChanging(scaled);
}

void WidgetDoubleSpinSlider::on_mSpinBox_valueChanged(double value)
{
    {
        const QSignalBlocker quiet(mSlider);
        mSlider->setValue(sliderPosition(value));
    }
    emit valueChanged(value);
}
