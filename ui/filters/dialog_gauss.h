#pragma once

#include "ui/filters/filter_dialog_frame.h"

class QCheckBox;
class QLabel;
class QSlider;

// Filter > Gaussian Blur: the standard deviation in pixels (1..64); the preview follows the slider once it
// has rested, while its check box is on. The last accepted value comes back next time ("default.json");
// no named presets.
class DialogGauss : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int minimumValue = 1;
    static constexpr int maximumValue = 64;
    static constexpr int64_t previewDelayMsec = 500;
    // The blur reaches far beyond the visible edge.
    static constexpr int32_t previewMargin = 128;

    explicit DialogGauss(QWidget* parent = nullptr);

    void applyToLayer() override;
    void updatePreview() override;
    QSize sizeHint() const override;
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    int value() const;

public slots:
    void onValueChange(int value);
    void onPreviewChecked(bool checked);

protected:
private:
    QSlider* slider_ = nullptr;
    QLabel* valueLabel_ = nullptr;
    QCheckBox* preview_ = nullptr;
};
