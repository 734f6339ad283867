#pragma once

#include "ui/toolbars/dialog_filter_base.h"

class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

// The one-value filters of the Filter menu's colour and opacity entries. Each previews 100 ms after
// its value settles and remembers the value for the rest of the run (not in settings files): the
// next dialog of its kind opens on it.

// Every colour channel of a 32-bit layer reduced to a number of levels.
class DialogFilterColorPosterization : public DialogFilterBase {
    Q_OBJECT

public:
    explicit DialogFilterColorPosterization(QWidget* parent = nullptr);

    QSpinBox* levels() const { return levels_; }

public slots:
    void onValueChanged();

protected:
    bool canApply() const override;
    void applyPreview(tolv::CFilterApplier& applier) override;
    void applyFilter(tolv::CFilterApplier& applier) override;

private:
    QSpinBox* levels_ = nullptr;
};

// Opacity raised to the next step of a percentage (a transparent gradient in bands).
class DialogFilterOpacityGrading : public DialogFilterBase {
    Q_OBJECT

public:
    explicit DialogFilterOpacityGrading(QWidget* parent = nullptr);

    QSpinBox* step() const { return step_; }

public slots:
    void onValueChanged();

protected:
    bool canApply() const override;
    void applyPreview(tolv::CFilterApplier& applier) override;
    void applyFilter(tolv::CFilterApplier& applier) override;

private:
    QSpinBox* step_ = nullptr;
};

// Pixels fainter than a threshold cleared.
class DialogFilterOpacityLowCut : public DialogFilterBase {
    Q_OBJECT

public:
    explicit DialogFilterOpacityLowCut(QWidget* parent = nullptr);

    QSpinBox* threshold() const { return threshold_; }
    QLabel* percent() const { return percent_; }

public slots:
    void onValueChanged();

protected:
    bool canApply() const override;
    void applyPreview(tolv::CFilterApplier& applier) override;
    void applyFilter(tolv::CFilterApplier& applier) override;

private:
    QSpinBox* threshold_ = nullptr;
    QLabel* percent_ = nullptr;
};

// Every pixel that is not transparent given one opacity, set by a slider or as 1..255 or a percent.
class DialogFilterOpacityUniform : public DialogFilterBase {
    Q_OBJECT

public:
    explicit DialogFilterOpacityUniform(QWidget* parent = nullptr);

    QSlider* slider() const { return slider_; }
    QLineEdit* opacity() const { return opacity_; }
    QLineEdit* percent() const { return percent_; }

public slots:
    void onValueChanged();

protected:
    bool canApply() const override;
    void applyPreview(tolv::CFilterApplier& applier) override;
    void applyFilter(tolv::CFilterApplier& applier) override;

private:
    QSlider* slider_ = nullptr;
    QLineEdit* opacity_ = nullptr;
    QLineEdit* percent_ = nullptr;
};
