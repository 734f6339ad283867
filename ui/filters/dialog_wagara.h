#pragma once

#include <cstdint>

#include "engine/image/image32.h"
#include "engine/tile/image_tile.h"
#include "ui/filters/filter_dialog_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// Filter > Japanese Pattern: the active layer (or its selection) filled with a seamless traditional
// pattern in two colours, repeated from one unit. Pattern, Size and Density are kept for the run; the
// Angle and the transparent background start afresh, and the colours are the paint state's each time
// the dialog is shown. Sliders preview once they rest; choices and buttons preview at once.
class DialogWagara : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int64_t previewDelayMsec = 500;
    static constexpr int polkaDotIndex = 9;

    explicit DialogWagara(WidgetChild* canvas);
    // The values kept for the run back to the program's start.
    static void resetRemembered();

    // The current pattern's repeat unit as a tiled image.
    void makePatternTexture(tolv::CImageTile<tolv::CImage32>& target) const;
    void updatePreview() override;
    void applyToLayer() override;
    void updateLabels();
    QSize sizeHint() const override;

    QComboBox* patterns() const { return combo_; }
    QSlider* sizeSlider() const { return size_; }
    QSlider* angleSlider() const { return angle_; }
    QSlider* densitySlider() const { return density_; }
    QLabel* sizeText() const { return sizeText_; }
    QLabel* angleText() const { return angleText_; }
    QLabel* densityText() const { return densityText_; }
    QLabel* densityLabel() const { return densityLabel_; }
    QCheckBox* transparent() const { return transparent_; }
    QPushButton* exchangeButton() const { return exchange_; }
    QPushButton* randomButton() const { return random_; }
    uint32_t patternColor() const { return colour_; }
    uint32_t backgroundColor() const { return background_; }

public slots:
    void onComboType(int index);
    void onSizeChange(int value);
    void onRotChange(int value);
    void onDensityChange(int value);
    void onCheckTransparent(bool checked);
    void onButtonExchange(bool checked);
    void onButtonRandom(bool checked);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QComboBox* combo_ = nullptr;
    QSlider* size_ = nullptr;
    QSlider* angle_ = nullptr;
    QSlider* density_ = nullptr;
    QLabel* sizeText_ = nullptr;
    QLabel* angleText_ = nullptr;
    QLabel* densityText_ = nullptr;
    QLabel* densityLabel_ = nullptr;
    QCheckBox* transparent_ = nullptr;
    QPushButton* exchange_ = nullptr;
    QPushButton* random_ = nullptr;
    uint32_t colour_ = 0xFF000000u;
    uint32_t background_ = 0xFFFFFFFFu;
};
