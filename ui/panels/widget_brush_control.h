#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class WidgetComboSlider;

// The brush settings panel: size and opacity of the engine's brush, written into the record at
// once, and the minimum width, an option whose change is applied once it has rested 500 ms (or
// at the slider's release).
class WidgetBrushControl : public QWidget {
    Q_OBJECT

public:
    static constexpr int64_t optionDelayMsec = 500;

    explicit WidgetBrushControl(QWidget* parent = nullptr);

    // The sliders show the engine's brush.
    void refresh();
    // One size step up or down from the size shown: 0.1 below 1, 0.5 below 15, else 1; kept within
    // 1..1000. Nothing without a brush.
    void increaseBrushSize() { stepBrushSize(false); }
    void decreaseBrushSize() { stepBrushSize(true); }
    // Applies a pending option change once it is optionDelayMsec old; the 100 ms tick calls it.
    void applyPendingOption();
    bool isOptionPending() const { return optionPending_; }
    // Replaces the clock of the option delay (milliseconds); empty restores the process clock.
    void setClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }

    WidgetComboSlider* sizeSlider = nullptr;
    WidgetComboSlider* opacitySlider = nullptr;
    WidgetComboSlider* minWidthSlider = nullptr;
    // Set while the user drags the size track bar.
    bool trackBarDragging = false;

private:
    void stepBrushSize(bool decrease);
    void onSizeChanging(int value);
    // While the size track bar is dragged the canvas shows the size as a circle at its centre.
    void showSizeOnCanvas(int value);
    void onOpacityChanging(int value);
    void onOptionSlider(int value);
    void onOption();
    // The record changed: the preview shows it.
    void brushEdited();
    int64_t now() const;

    bool optionPending_ = false;
    int64_t optionChangedAt_ = 0;
    std::function<int64_t()> clock_;
};
