#pragma once

#include "engine/filter/lens_blur.h"
#include "ui/filters/filter_dialog_frame.h"

class QCheckBox;
class QLabel;
class QSlider;

// Filter > Lens Blur: a radius along a curved slider and a brightness (as the filter's description gives
// them) blur a 32-bit layer like an out-of-focus lens. The preview builds up in steps of at most 100 ms on a 50 ms
// tick, restarted 300 ms after the last change; the apply runs the same engine to its end. Below 100 % the
// preview blurs the layer's own pixels at full size with the apply's radius, each step's rows reduced to the
// view's level, so the rows done are the result's. The radius position is kept for the rest of the run.
class DialogLensBlur : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int tickMsec = 50;
    static constexpr int64_t restartDelayMsec = 300;
    static constexpr int64_t stepBudgetMsec = 100;

    explicit DialogLensBlur(WidgetChild* canvas);
    // The values kept for the run back to the program's start.
    static void resetRemembered();
    ~DialogLensBlur() override;

    void applyToLayer() override;
    // A fresh capture and the engine set up on it.
    void updatePreview() override { restartPreview(); }
    void restartPreview();
    // One step of the running preview shown on the canvas.
    void stepPreview();
    // The timer's tick.
    void tick();
    QSize sizeHint() const override;
    void updateLabels();
    double radius() const;
    double brightness() const;
    bool isPreviewRunning() const { return running_; }

    QSlider* radiusSlider = nullptr;
    QSlider* brightnessSlider = nullptr;
    QLabel* radiusLabel = nullptr;
    QLabel* brightnessLabel = nullptr;
    QCheckBox* previewCheck = nullptr;

public slots:
    void onValueChange(int value);
    void onPreviewChecked(bool checked);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    tolv::CLensBlurJob job_;
    // Whether the job blurs the layer's own pixels at full size (below 100 %), its rows reduced into
    // the capture as they are done, or the capture itself.
    bool fullSize_ = false;
    bool running_ = false;
    bool changed_ = false;
    int64_t changedAt_ = 0;
    int timerId_ = 0;
};
