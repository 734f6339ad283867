#pragma once

#include "ui/filters/filter_dialog_frame.h"

class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

// The one-value filters of the Filter menu's colour and opacity entries, one dialog over a table. Each
// previews 100 ms after its value settles and remembers the value for the rest of the run (not in
// settings files): the next dialog of its kind opens on it.
enum class OpacityFilter {
    // Every colour channel of a 32-bit layer reduced to a number of levels.
    posterization,
    // Opacity raised to the next step of a percentage (a transparent gradient in bands).
    grading,
    // Pixels fainter than a threshold cleared.
    lowCut,
    // Every pixel that is not transparent given one opacity, set by a slider or as 1..255 or a percent.
    uniform,
};

class DialogFilterOpacity : public DialogFilterFrame {
    Q_OBJECT

public:
    explicit DialogFilterOpacity(OpacityFilter filter, WidgetChild* canvas);
    // The value each kind keeps for the run back to the program's start.
    static void resetRemembered();

    // The value the filter runs with: levels, step in percent, threshold or opacity.
    int value() const;

public slots:
    void onValueChanged();

    void updatePreview() override;

protected:
    void applyFilter(tolv::CFilterApplier& applier) override;

    // The value's spin box (posterization, grading, low cut).
    QSpinBox* spin_ = nullptr;
    // Low cut: the threshold as a percent.
    QLabel* percentLabel_ = nullptr;
    // Uniform: the slider and its two fields.
    QSlider* slider_ = nullptr;
    QLineEdit* opacity_ = nullptr;
    QLineEdit* percent_ = nullptr;

private:
    void buildSpin();
    void buildUniform();
    void followUniformFields();
    // The filter with the value on the image of the layer kind's depth.
    void run(const tolv::CFilterApplier& applier, int32_t kind, tolv::CImageTile<tolv::CImage32>& image32,
             tolv::CImageTile<tolv::CImage8>& image8) const;

    OpacityFilter filter_;
};

// The Filter menu's four entries, each the dialog of its row; a class of its own, so that its place is its own
// and a modal one can be found by its type.
class DialogFilterColorPosterization : public DialogFilterOpacity {
    Q_OBJECT

public:
    explicit DialogFilterColorPosterization(WidgetChild* canvas)
        : DialogFilterOpacity(OpacityFilter::posterization, canvas)
    {
    }
    QSpinBox* levels() const { return spin_; }
};

class DialogFilterOpacityGrading : public DialogFilterOpacity {
    Q_OBJECT

public:
    explicit DialogFilterOpacityGrading(WidgetChild* canvas) : DialogFilterOpacity(OpacityFilter::grading, canvas) {}
    QSpinBox* step() const { return spin_; }
};

class DialogFilterOpacityLowCut : public DialogFilterOpacity {
    Q_OBJECT

public:
    explicit DialogFilterOpacityLowCut(WidgetChild* canvas) : DialogFilterOpacity(OpacityFilter::lowCut, canvas) {}
    QSpinBox* threshold() const { return spin_; }
    QLabel* percent() const { return percentLabel_; }
};

class DialogFilterOpacityUniform : public DialogFilterOpacity {
    Q_OBJECT

public:
    explicit DialogFilterOpacityUniform(WidgetChild* canvas) : DialogFilterOpacity(OpacityFilter::uniform, canvas) {}
    QSlider* slider() const { return slider_; }
    QLineEdit* opacity() const { return opacity_; }
    QLineEdit* percent() const { return percent_; }
};
