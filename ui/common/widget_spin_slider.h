#pragma once

#include <QWidget>

class QSlider;
class QSpinBox;

// A horizontal slider beside an integer spin box. A drag reports valueChanging at every step and
// valueChanged once at the release; a change typed or stepped in the spin box reports valueChanged
// only. Values set from code report nothing.
class WidgetSpinSlider : public QWidget {
    Q_OBJECT

public:
    WidgetSpinSlider(int value, int minimum, int maximum, int step, QWidget* parent = nullptr);
    WidgetSpinSlider(int value, int minimum, int maximum, QWidget* parent = nullptr);
    explicit WidgetSpinSlider(QWidget* parent = nullptr);

    int value() const;
    // Slider and spin box, with their signals held back.
    void setValue(int value);
    // Both ranges; a value the new range clamps is reported like a user's change.
    void setRange(int minimum, int maximum);
    void setSingleStep(int step);

    QSlider* mSlider = nullptr;
    QSpinBox* mSpinBox = nullptr;

signals:
    void valueChanged(int value);
    void valueChanging(int value);

public slots:
    void on_mSlider_sliderReleased();
    void on_mSlider_valueChanged(int value);
    void on_mSpinBox_valueChanged(int value);

private:
    void build();
};
