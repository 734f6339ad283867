#pragma once

#include "ui/dialogs/dialog_setting_restorable.h"
#include "ui/filters/filter_dialog_frame.h"

class QCheckBox;
class QLabel;
class QSlider;

// Filter > Gaussian Blur: the standard deviation in pixels (1..64); the preview follows the slider once it
// has rested, while its check box is on. The last accepted value comes back next time ("default.json");
// no named presets.
class DialogGauss : public DialogSettingRestorableBase, public FilterDialogFrame {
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
    // The preview tick, as the timer runs it.
    void previewTick() { runDueFilterPreview(delay_, delay_.timerId(), *this); }

public slots:
    void onValueChange(int value);
    void onPreviewChecked(bool checked);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QSlider* slider_ = nullptr;
    QLabel* valueLabel_ = nullptr;
    QCheckBox* preview_ = nullptr;
    TFilterPreviewDelay delay_ {previewDelayMsec};
};
