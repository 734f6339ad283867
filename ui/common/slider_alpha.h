#pragma once

#include <QSlider>

// The horizontal slider of the option bars' opacity and tolerance: minimum size policy, 100 x 12 hint.
class QSliderAlpha : public QSlider {
public:
    QSliderAlpha();
    ~QSliderAlpha() override;
    QSize sizeHint() const override;
};
