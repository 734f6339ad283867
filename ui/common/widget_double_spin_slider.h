#pragma once

#include <QWidget>

class QDoubleSpinBox;
class QSlider;

// A horizontal slider beside a decimal spin box; the slider moves in steps of 10^-decimals (its
// value is the decimal value times 10^decimals, truncated toward zero). It reports as
// WidgetSpinSlider does. Decimals are set before the range, which the slider scales by them.
class WidgetDoubleSpinSlider : public QWidget {
    Q_OBJECT

public:
    WidgetDoubleSpinSlider(double value, double minimum, double maximum, int decimals, double step,
                           QWidget* parent = nullptr);
    WidgetDoubleSpinSlider(double value, double minimum, double maximum, int decimals, QWidget* parent = nullptr);
    explicit WidgetDoubleSpinSlider(QWidget* parent = nullptr);

    double value() const;
    // Slider and spin box, with their signals held back.
    void setValue(double value);
    // Both ranges at the current decimals; a value the new range clamps is reported like a user's
    // change.
    void setRange(double minimum, double maximum);
    void setDecimals(int decimals);
    void setSingleStep(double step);

    QSlider* mSlider = nullptr;
    QDoubleSpinBox* mSpinBox = nullptr;

signals:
    void valueChanged(double value);
    void valueChanging(double value);

public slots:
    void on_mSlider_sliderReleased();
    void on_mSlider_valueChanged(int value);
    void on_mSpinBox_valueChanged(double value);

private:
    void build();
    // 10^decimals.
    double scale() const;
    int sliderPosition(double value) const;
};
