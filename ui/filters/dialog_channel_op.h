#pragma once

#include <array>

#include "ui/filters/filter_dialog_frame.h"

class QComboBox;

// Filter > Channel Operation: each output channel (A, R, G, B) takes one of twelve sources. The choices are
// kept for the run; every change previews at once.
class DialogChannelOp : public DialogFilterFrame {
    Q_OBJECT

public:
    // The source codes, in the order of the combo boxes' items.
    enum Source { alpha = 0, red, green, blue, invAlpha, invRed, invGreen, invBlue, zero, full, average, invAverage };
    using TCodes = std::array<int, 4>;
    static constexpr TCodes identity{
        tolv::filter_parameters::channelAlpha.initial, tolv::filter_parameters::channelRed.initial,
        tolv::filter_parameters::channelGreen.initial, tolv::filter_parameters::channelBlue.initial};

    explicit DialogChannelOp(WidgetChild* canvas);
    // The values kept for the run back to the program's start.
    static void resetRemembered();

    void applyToLayer() override;
    void updatePreview() override;
    QSize sizeHint() const override;
    TCodes codes() const;
    static TCodes rememberedCodes();

public slots:
    void onComboChanged(int);
    void onReset(bool);

private:
    std::array<QComboBox*, 4> combos_{};
};
