#pragma once

#include "ui/filters/filter_dialog_frame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class WidgetImageDir;
class WidgetMotionBlurPreview;

// Filter > Motion Blur: a strength in pixels and an angle in degrees kept in step across the dial,
// the slider, the text box and the small preview; the canvas previews once the values have rested while
// its check box is on.
class DialogMotionBlur : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int64_t previewDelayMsec = 500;
    static constexpr int initialStrength = tolv::filter_parameters::motionStrength.initial;

    explicit DialogMotionBlur(WidgetChild* canvas);
    ~DialogMotionBlur() override;

    void applyToLayer() override;
    void updatePreview() override;
    int32_t previewReach() const override;
    QSize sizeHint() const override { return QSize(400, 1); }
    int angle() const { return angle_; }
    int strength() const { return strength_; }
    // The dialog that is open, or null.
    static DialogMotionBlur* current();

signals:
    void angleChanged(int degrees);
    void strengthChanged(int strength);

public slots:
    void setAngle(int degrees);
    void onChangedAngleText(const QString& text);
    void onChangeSliderAngle(int degrees);
    void onChangeSliderAngleText(int degrees);
    void setStrength(int strength);
    void onChangeSliderStrength(int strength);
    void onChangeSliderStrengthText(int strength);
    void onCheckPreview(bool checked);
    void Update(int);

protected:
private:
    int angle_ = tolv::filter_parameters::motionAngle.initial;
    int strength_ = initialStrength;
    WidgetImageDir* dial_ = nullptr;
    WidgetMotionBlurPreview* thumbnail_ = nullptr;
    QSlider* strengthSlider_ = nullptr;
    QLabel* strengthLabel_ = nullptr;
    QSlider* angleSlider_ = nullptr;
    QLineEdit* angleText_ = nullptr;
    QCheckBox* preview_ = nullptr;
};
