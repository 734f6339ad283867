#pragma once

#include "ui/filters/filter_dialog_frame.h"
#include "ui/filters/filter_slider_row.h"

// Filter > Chromatic Aberration: red and blue drawn apart by X and Y pixels. The offsets are kept for the
// run; the preview follows once they have rested. Both 0 applies nothing.
class DialogChromaticAbe : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int64_t previewDelayMsec = 500;

    explicit DialogChromaticAbe(WidgetChild* canvas);
    // The values kept for the run back to the program's start.
    static void resetRemembered();

    void applyToLayer() override;
    void updatePreview() override;
    int32_t previewReach() const override;
    QSize sizeHint() const override;
    int offsetX() const;
    int offsetY() const;

public slots:
    void onValueChange(int);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TFilterSliderRow x_;
    TFilterSliderRow y_;
};
