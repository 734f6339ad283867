#pragma once

#include "ui/filters/filter_dialog_frame.h"
#include "ui/filters/filter_slider_row.h"

class QComboBox;

// Filter > Hue Saturation Brightness, in the HLS or the HSV model. The preview follows once the values
// have rested; nothing is previewed on show.
class DialogHue : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int64_t previewDelayMsec = 50;
    // The described kernel's colour models.
    enum Model { hsv = int(tolv::EHueModel::value), hls = int(tolv::EHueModel::lightness) };

    explicit DialogHue(WidgetChild* canvas);

    void applyToLayer() override;
    void updatePreview() override;
    QSize sizeHint() const override;
    // The engine's values: the hue shift 0..359 and the two factors 0..2.
    int hueShift() const;
    double saturationFactor() const;
    double brightnessFactor() const;
    int model() const { return model_; }

public slots:
    void onHueChange(int value);
    void onSChange(int value);
    void onVChange(int value);
    void onColorSpaceChange(int index);

protected:
private:
    void runHue(const tolv::CFilterApplier& applier, tolv::CImageTile<tolv::CImage32>& image) const;

    QComboBox* space_ = nullptr;
    TFilterSliderRow hue_;
    TFilterSliderRow saturation_;
    TFilterSliderRow brightness_;
    int model_ = hls;
};
