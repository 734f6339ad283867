#pragma once

#include "engine/filter/bilateral_grid.h"
#include "ui/filters/filter_dialog_frame.h"

class QComboBox;
class QSpinBox;
class WidgetSpinSlider;

// Filter > Bilateral: edge-keeping smoothing of a 32- or 8-bit layer with a spatial and a colour cell
// size, a channel mode and an iteration count. It opens at 16, 24, "Brightness" and 1 every time and
// previews 500 ms after a real change.
class DialogBilateral : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int previewDelayMsec = 500;

    explicit DialogBilateral(WidgetChild* canvas);

    // The controls as parameters, each size at least 1.
    tolv::TBilateralParam readParams() const;
    const tolv::TBilateralParam& params() const { return params_; }
    QSize sizeHint() const override;
    void updatePreview() override;
    int32_t previewReach() const override;

    WidgetSpinSlider* circumference = nullptr;
    WidgetSpinSlider* colourEffect = nullptr;
    QComboBox* modeBox = nullptr;
    QSpinBox* iterations = nullptr;

public slots:
    void onValueChanged(int value);

protected:
    void applyFilter(tolv::CFilterApplier& applier) override;

private:
    tolv::TBilateralParam params_;
};
