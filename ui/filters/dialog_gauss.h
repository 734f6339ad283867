#pragma once

#include "ui/filters/filter_dialog_frame.h"

class QCheckBox;
class QLabel;
class QSlider;

// Filter > Gaussian Blur: the standard deviation in pixels (its parameter's range); the preview follows the slider once
// it has rested, while its check box is on. The last accepted value comes back next time ("default.json"); no named
// presets.
class DialogGauss : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int minimumValue = tolv::filter_parameters::gaussSigma.minimum;
    static constexpr int maximumValue = tolv::filter_parameters::gaussSigma.maximum;
    static constexpr int64_t previewDelayMsec = 500;
    static constexpr int32_t previewMargin = tolv::filterPreviewMarginWide;

    explicit DialogGauss(WidgetChild* canvas);

    void applyToLayer() override;
    void updatePreview() override;
    int32_t previewReach() const override;
    QSize sizeHint() const override;
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    int value() const;

public slots:
    void onValueChange(int value);
    void onPreviewChecked(bool checked);

private:
    QSlider* slider_ = nullptr;
    QLabel* valueLabel_ = nullptr;
    QCheckBox* preview_ = nullptr;
};
