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
    setPreviewDelay(previewDelayMsec);
    // The first preview waits for a change.
    setPreviewOnShow(false);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.miscText(balanceTitleText));
    auto* layout = new QVBoxLayout(this);
    const std::array<std::pair<int, int>, 3> sides{
        {{cyanText, redText}, {magentaText, greenText}, {yellowText, blueText}}};
    for (size_t i = 0; i < rows_.size(); ++i) {
        TFilterSliderSpec spec = filterSliderSpec(context.miscText(sides[i].first), 2, filter().parameter(i), 6, 1);
        spec.right = context.miscText(sides[i].second);
        spec.rightStretch = 2;
        rows_[i] = addFilterSliderRow(this, layout, spec);
    }
    QPushButton* reset = addResetAndOkCancelRows(*this, *layout, context.miscText(balanceResetText));
    connect(rows_[0].slider, &QSlider::valueChanged, this, &DialogColorBalance::onSlider1Change);
    connect(rows_[1].slider, &QSlider::valueChanged, this, &DialogColorBalance::onSlider2Change);
    connect(rows_[2].slider, &QSlider::valueChanged, this, &DialogColorBalance::onSlider3Change);
    connect(reset, &QPushButton::clicked, this, &DialogColorBalance::onReset);
}

QSize DialogColorBalance::sizeHint() const
{
    return filterDialogSizeHint(balanceWidthHint);
}

tolv::TColorBalanceParam DialogColorBalance::balance() const
{
    const int s1 = rows_[0].slider->value();
    const int s2 = rows_[1].slider->value();
    const int s3 = rows_[2].slider->value();
    tolv::TColorBalanceParam param;
    param.red = std::max(s1, 0);
    param.yellow = std::max(-s3, 0);
    param.green = std::max(s2, 0);
    param.cyan = std::max(-s1, 0);
    param.blue = std::max(s3, 0);
    param.magenta = std::max(-s2, 0);
    return param;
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
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i].slider->setValue(filter().parameter(i).initial);
    updatePreview();
}

void DialogColorBalance::updatePreview()
{
    const tolv::TColorBalanceParam param = balance();
    previewWith([&param](TFilterPreviewRun& run) { run.applier.colorBalance(run.preview.image32, param); });
}

void DialogColorBalance::applyToLayer()
{
    const tolv::TColorBalanceParam param = balance();
    applyWith(FilterProgress::central,
              [&param](TLayerFilterRun& run) { run.applier.colorBalance(run.layer.image32, param); });
}
