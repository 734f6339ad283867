#pragma once

#include <array>

#include "engine/pixel/colour_balance.h"
#include "ui/filters/filter_dialog_frame.h"
#include "ui/filters/filter_slider_row.h"

// Filter > Color Balance: three sliders from cyan, magenta and yellow to red, green and blue. The preview
// follows once they have rested; nothing is previewed on show.
class DialogColorBalance : public DialogFilterFrame {
    Q_OBJECT

public:
    static constexpr int64_t previewDelayMsec = 400;

    explicit DialogColorBalance(WidgetChild* canvas);

    void applyToLayer() override;
    void updatePreview() override;
    QSize sizeHint() const override;
    // The six amounts the engine takes, from the sliders.
    tolv::TColorBalanceParam balance() const;

public slots:
    void onSlider1Change(int value);
    void onSlider2Change(int value);
    void onSlider3Change(int value);
    void onReset(bool);

protected:
private:
    // The three shifts, the described kernel's values.
    std::array<double, 3> values() const;

    std::array<TFilterSliderRow, 3> rows_;
};
