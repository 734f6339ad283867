#pragma once

#include "ui/filters/filter_dialog_frame.h"

class QCheckBox;
class QLabel;
class QSlider;

// Filter > Unsharp Mask: a radius along a curved slider and an amount in percent (as the filter's
// description gives them) sharpen a 32- or 8-bit layer. The preview follows once the values have rested 500 ms, while
// its check box is on. The radius position and the amount are kept for the rest of the run.
class DialogUnsharpMask : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int64_t previewDelayMsec = 500;

    explicit DialogUnsharpMask(WidgetChild* canvas);
    // The values kept for the run back to the program's start.
    static void resetRemembered();

    void applyToLayer() override;
    void updatePreview() override;
    int32_t previewReach() const override;
    QSize sizeHint() const override;
    void updateLabels();
    double radius() const;
    int amount() const;

    QSlider* radiusSlider = nullptr;
    QSlider* amountSlider = nullptr;
    QLabel* radiusLabel = nullptr;
    QLabel* amountLabel = nullptr;
    QCheckBox* previewCheck = nullptr;

public slots:
    void onValueChange(int value);
    void onPreviewChecked(bool checked);

protected:
private:
};
