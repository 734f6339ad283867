#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

#include "engine/paint/brush_param_table.h"
#include "ui/panels/panel_canvas.h"

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;
class WidgetTrackbarSimple;
class WidgetTrackbarSimple2;

namespace tolv {
struct TBrushInfo;
}

// The brush control panel: size (a curve track bar reaching 1000 past its right end, and a field),
// opacity, and the option rows of the active brush's kind. Every change is written into the active
// brush record itself, so the next stroke has it. Option sliders are applied at their release or
// once they have rested optionDelayMsec.
class WidgetBrushControl : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    static constexpr int64_t optionDelayMsec = 500;
    static constexpr int rowCount = tolv::TBrushParamTable::kMaxParams;

    explicit WidgetBrushControl(QWidget* parent = nullptr);

    // As wide as the option rows are laid out for, and the scroll bar beside them: a panel whose options
    // scroll keeps their room.
    QSize sizeHint() const override;

    // Every control from the active brush, the brush dock's title and the option rows.
    void updateControl();
    void updateOptions();
    // One size step from the size in the field: 0.1 below 1, 0.5 below 15, else 1; kept within
    // 1..1000. Nothing without an active brush.
    void increaseBrushSize() { stepBrushSize(false); }
    void decreaseBrushSize() { stepBrushSize(true); }
    void stepBrushSize(bool decrease);
    // A preset size from the size list, kept within 1..1000.
    void setBrushSize(double size);
    // Applies a pending option change once it is optionDelayMsec old; the 100 ms tick calls it.
    void applyPendingOption();
    bool isOptionPending() const { return optionPending_; }
    // The rows' values into the active brush.
    void readOptions();

    // The size track bar's press and move, and its release; the same for opacity.
    void onSizeTrack();
    void onSizeTrackEnd();
    void onOpacityTrack();
    void onOpacityTrackEnd();

    WidgetTrackbarSimple2* sizeSlider = nullptr;
    QLineEdit* sizeEdit = nullptr;
    WidgetTrackbarSimple* opacitySlider = nullptr;
    QLabel* opacityLabel = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* optionContent = nullptr;
    std::array<QLabel*, rowCount> optionNames{};
    std::array<QSlider*, rowCount> optionSliders{};
    std::array<QCheckBox*, rowCount> optionChecks{};
    std::array<QLabel*, rowCount> optionValues{};
    // Shown for a script brush that takes a base point from the canvas.
    QLabel* descriptionLabel = nullptr;

public slots:
    void onEditChange();
    void onSlider(int value);
    void onOption();

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The size and opacity rows whole and one option row under them, whatever the brush: the other
    // options scroll. A minimum that does not change with the brush keeps the window's height when
    // another brush is chosen.
    void applyMinimumHeight();
    // The active brush's name in the brush dock's title.
    void updateDockTitle(const tolv::TBrushInfo& brush);
    void showSizeInField(double size);
    // The brush list repaints and the preview draws the brush again, its sample stroke too.
    void brushChanged();
    // Wraps an option's name only where its row has no room for it beside the slider and the value.
    void fitOptionNames();

    bool optionPending_ = false;
    std::array<QHBoxLayout*, rowCount> optionRows_{};
    int64_t optionChangedAt_ = 0;
    int wheelAccumulator_ = 0;
};
