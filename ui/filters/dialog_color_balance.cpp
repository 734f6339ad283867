/*
 * Shifts colour along three axes, each a slider between two opposite hues. Row i, parameter i and
 * the i-th kernel value belong together, an order that the constructor, values() and onReset
 * share. Slider changes write their own label and wait for the preview delay, while a reset
 * previews at once. Preview and application both take their shifts from values().
 */
#include "ui/filters/dialog_color_balance.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_preview.h"

namespace {

enum BalanceText {
    balanceTitleText = 200,
    redText = 201,
    greenText = 202,
    blueText = 203,
    cyanText = 204,
    magentaText = 205,
    yellowText = 206,
    balanceResetText = 207
};
constexpr double balanceWidthHint = 500;

} // namespace

DialogColorBalance::DialogColorBalance(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::colorBalance, canvas)
{
    setPreviewsAtFullSize(true);
    setPreviewDelay(previewDelayMsec);
    // The first preview waits for a change.
    setPreviewOnShow(false);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.miscText(balanceTitleText));
    auto* layout = new QVBoxLayout(this);
    // Left text first, right text second, in the order of the filter's parameters; a swapped pair
    // would label a slider's ends the wrong way round.
    const std::array<std::pair<int, int>, 3> sides{
        {{cyanText, redText}, {magentaText, greenText}, {yellowText, blueText}}};
    for (size_t i = 0; i < rows_.size(); ++i) {
        TFilterSliderSpec spec = filterSliderSpec(context.miscText(sides[i].first), 2, filter().parameter(i), 6, 1);
        spec.right = context.miscText(sides[i].second);
        spec.rightStretch = 2;
        rows_[i] = addFilterSliderRow(this, layout, spec);
    }
    QPushButton* reset = addResetAndOkCancelRows(*this, *layout, context.miscText(balanceResetText));
    // Connected after the rows are built, so setting the start values asks for no preview.
    connect(rows_[0].slider, &QSlider::valueChanged, this, &DialogColorBalance::onSlider1Change);
    connect(rows_[1].slider, &QSlider::valueChanged, this, &DialogColorBalance::onSlider2Change);
    connect(rows_[2].slider, &QSlider::valueChanged, this, &DialogColorBalance::onSlider3Change);
    connect(reset, &QPushButton::clicked, this, &DialogColorBalance::onReset);
}

QSize DialogColorBalance::sizeHint() const
{
    return filterDialogSizeHint(balanceWidthHint);
}

// Built from the same three values the kernel gets, so both views of the sliders agree.
tolv::TColorBalanceParam DialogColorBalance::balance() const
{
    return tolv::colourBalanceOfValues(values());
}

void DialogColorBalance::onSlider1Change(int value)
{
    rows_[0].value->setText(QString::number(value));
    requestPreview();
}

void DialogColorBalance::onSlider2Change(int value)
{
    rows_[1].value->setText(QString::number(value));
    requestPreview();
}

void DialogColorBalance::onSlider3Change(int value)
{
    rows_[2].value->setText(QString::number(value));
    requestPreview();
}

void DialogColorBalance::onReset(bool)
{
    // Signals stay on, since the slots write the value labels. Each slider that moves also asks
    // for a delayed preview; a slider already at its initial value emits nothing.
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i].slider->setValue(filter().parameter(i).initial);
    updatePreview();
}

std::array<double, 3> DialogColorBalance::values() const
{
    return {double(rows_[0].slider->value()), double(rows_[1].slider->value()), double(rows_[2].slider->value())};
}

void DialogColorBalance::updatePreview()
{
    const std::array<double, 3> shifts = values();
    // shifts is captured by reference and has to live until the run is done.
    previewWith([&](TFilterPreviewRun& run) { filter().run(run.applier, run.image32, shifts); });
}

void DialogColorBalance::applyToLayer()
{
    const std::array<double, 3> shifts = values();
    applyWith(FilterProgress::central,
              [&](TLayerFilterRun& run) { filter().run(run.applier, run.layer.image32, shifts); });
}
