#pragma once

#include <QWidget>

class QIntValidator;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// A slider with a number field, a caption after it and a reset button. It reports
// valueChanging while the slider moves and valueChanged when a change is final: the slider
// released, the number edited, the reset clicked. Values set from code emit nothing.
class WidgetComboSlider : public QWidget {
    Q_OBJECT

public:
    WidgetComboSlider(int value, int minimum, int maximum, const QString& caption, QWidget* parent = nullptr);
    explicit WidgetComboSlider(QWidget* parent = nullptr);

    int value() const;
    // The reset value becomes the value, the field and the slider take its range, and it shows.
    void setRange(int value, int minimum, int maximum);
    // The reset value becomes the value, and it shows.
    void setValue(int value);
    // Field and slider show the value; the reset value stays.
    void showValue(int value);
    void setValueSilently(int value) { showValue(value); }
    // Shows the reset value.
    void reset() { showValue(mResetValue); }
    int resetValue() const { return mResetValue; }

    QSlider* mSlider = nullptr;
    QIntValidator* mValidator = nullptr;
    QLineEdit* mText = nullptr;
    QLabel* mLabel = nullptr;
    QPushButton* mButtonReset = nullptr;

signals:
    void valueChanged(int value);
    void valueChanging(int value);

public slots:
    void on_mButtonReset_clicked(bool checked);
    void on_mSlider_sliderReleased();
    void on_mSlider_valueChanged(int value);
    void on_mText_editingFinished();

private:
    void build(const QString& caption);
    void connectControls();

    int mResetValue = 0;
};
