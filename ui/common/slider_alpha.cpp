#include "ui/common/slider_alpha.h"

QSliderAlpha::QSliderAlpha() : QSlider(Qt::Horizontal)
{
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

QSliderAlpha::~QSliderAlpha() = default;

QSize QSliderAlpha::sizeHint() const
{
    return QSize(100, 12);
}
