#pragma once

#include "ui/filters/filter_dialog_frame.h"

class QSpinBox;

// Filter > Mosaic: square cells of the chosen size take the mean of their pixels. The size is kept for
// the run; at 100 % and above every change previews at once, below (where the preview works on the layer
// at full size) once the size has rested for the frame's delay.
class DialogMosaic : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int minimumSize = tolv::filter_parameters::mosaicCell.minimum;
    static constexpr int maximumSize = tolv::filter_parameters::mosaicCell.maximum;
    static constexpr int initialSize = tolv::filter_parameters::mosaicCell.initial;

    explicit DialogMosaic(WidgetChild* canvas);
    // The values kept for the run back to the program's start.
    static void resetRemembered();

    void applyToLayer() override;
    void updatePreview() override;
    int32_t previewReach() const override;
    QSize sizeHint() const override;
    int cellSize() const;
    // The size the next dialog of this run starts with.
    static int rememberedSize();

public slots:
    void onSpinChange(int value);

protected:
    void rememberValues() override;

private:
    QSpinBox* spin_ = nullptr;
};
