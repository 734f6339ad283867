#pragma once

#include <QRgb>

#include <cstdint>

#include "ui/filters/filter_dialog_frame.h"
#include "ui/filters/noise_settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QToolButton;
class WidgetColorButton;
class WidgetDoubleSpinSlider;
class WidgetSpinSlider;

namespace tolv {
struct TNoiseParam;
}

// Filter > Custom Noise: Perlin noise painted into the active layer. A 32-bit layer becomes a mix of
// two colours by the noise (posterized on request), an 8-bit layer takes the noise as its values. The
// dialog also sets the layer's blend mode, opacity and (8-bit) colour live; Cancel puts them back and
// OK records them with the noise as one undo step. The noise values are shared by every dialog of the
// run and offered again by the next one.
class DialogFilterNoisePerlin : public DialogFilterFrame {
    Q_OBJECT

public:
    explicit DialogFilterNoisePerlin(WidgetChild* canvas);

    QString settingsDirectory() const override;
    QJsonObject toJson() const override;
    void fromJson(const QJsonObject& json) override;
    QString defaultPresetNote() const override;
    QSize sizeHint() const override;

    // The values the controls show, in slider units.
    TNoiseSettings settings() const;
    // The record every dialog of the run shares.
    static tolv::TNoiseParam& sharedParam();

    QComboBox* presets() const { return preset_; }
    QToolButton* details() const { return details_; }
    QGroupBox* detailGroup() const { return detailGroup_; }
    WidgetSpinSlider* xZoom() const { return x_; }
    WidgetSpinSlider* yZoom() const { return y_; }
    WidgetSpinSlider* rotate() const { return rotate_; }
    WidgetSpinSlider* octave() const { return octave_; }
    WidgetSpinSlider* persistence() const { return persistence_; }
    WidgetSpinSlider* cutOff() const { return cutOff_; }
    WidgetDoubleSpinSlider* gamma() const { return gamma_; }
    WidgetSpinSlider* offset() const { return offset_; }
    WidgetDoubleSpinSlider* variation() const { return variation_; }
    // Null on layers other than 32-bit ones.
    QCheckBox* posterization() const { return posterization_; }
    WidgetSpinSlider* levels() const { return levels_; }
    WidgetColorButton* bgColor() const { return bgColor_; }
    QComboBox* blend() const { return blend_; }
    WidgetColorButton* foreColor() const { return foreColor_; }
    WidgetSpinSlider* opacity() const { return opacity_; }
    QToolButton* randomButton() const { return random_; }
    QToolButton* copyButton() const { return copy_; }
    QToolButton* restoreButton() const { return restore_; }

public slots:
    void onBlendChanged();
    void onLayerAlphaChanged();
    void onBGColorChanged(QRgb color);
    void onBGColorChanging(QRgb color);
    void onColorChanged(QRgb color);
    void onColorChanging(QRgb color);
    void onPresetChanged();
    void onValueChanged();
    void onShowDetailChanged(bool shown);
    void RandomGen();
    void toClipboard();
    void fromClipboard();
    void accept() override;
    void reject() override;

    void updatePreview() override;

protected:
    void applyFilter(tolv::CFilterApplier& applier) override;

private:
    // The controls in rows, top to bottom: preset and details, the detail group, variation,
    // posterization (32-bit layers only), blend and colours, opacity, and the settings buttons.
    void buildControls(bool colour);
    QHBoxLayout* buildPresetRow(QWidget* content);
    QGroupBox* buildDetailGroup(QWidget* content, const tolv::TNoiseParam& param);
    QHBoxLayout* buildVariationRow(QWidget* content, const tolv::TNoiseParam& param);
    QHBoxLayout* buildPosterizationRow(QWidget* content);
    QHBoxLayout* buildColourRow(QWidget* content, const tolv::TNoiseParam& param, bool colour);
    QHBoxLayout* buildOpacityRow(QWidget* content);
    QHBoxLayout* buildButtonRow(QWidget* content);
    void connectControls();
    void setControls(const TNoiseSettings& settings);
    bool isColourLayer() const;
    // The noise (and on request the posterization) on the image of the layer kind's depth.
    void runNoise(const tolv::CFilterApplier& applier, int32_t kind, tolv::CImageTile<tolv::CImage32>& image32,
                  tolv::CImageTile<tolv::CImage8>& image8) const;
    // The layer's attributes changed live: the layer list and the canvas follow.
    void showLayerChange();

    QComboBox* preset_ = nullptr;
    QToolButton* details_ = nullptr;
    QGroupBox* detailGroup_ = nullptr;
    WidgetSpinSlider* x_ = nullptr;
    WidgetSpinSlider* y_ = nullptr;
    WidgetSpinSlider* rotate_ = nullptr;
    WidgetSpinSlider* octave_ = nullptr;
    WidgetSpinSlider* persistence_ = nullptr;
    WidgetSpinSlider* cutOff_ = nullptr;
    WidgetDoubleSpinSlider* gamma_ = nullptr;
    WidgetSpinSlider* offset_ = nullptr;
    WidgetDoubleSpinSlider* variation_ = nullptr;
    QCheckBox* posterization_ = nullptr;
    WidgetSpinSlider* levels_ = nullptr;
    QComboBox* blend_ = nullptr;
    WidgetColorButton* foreColor_ = nullptr;
    WidgetColorButton* bgColor_ = nullptr;
    WidgetSpinSlider* opacity_ = nullptr;
    QToolButton* random_ = nullptr;
    QToolButton* copy_ = nullptr;
    QToolButton* restore_ = nullptr;

    // The layer's attributes when the dialog was made.
    int startBlend_ = 1;
    uint8_t startAlpha_ = 255;
    uint32_t startColor_ = 0xFF000000u;
};
