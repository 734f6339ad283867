/*
 * Lets the user set a bilateral smoothing and shows it on the canvas before it is applied. The
 * controls are read into params_ by onValueChanged, which asks for a delayed preview when
 * something really changed. Preview and final application both go through bilateralRun with that
 * same params_, so what is applied is the last set of values the slot took over. The combo box
 * carries engine mode codes as item data, so its order is free of their numbering.
 */
#include "ui/filters/dialog_bilateral.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

#include <algorithm>
#include <cstdint>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/view/manga_preview.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/widget_spin_slider.h"
#include "ui/filters/filter_slider_row.h"

namespace {

enum BilateralText {
    bilateralTitleText = 7,
    bilateralIterationsText = 9,
    bilateralCircumferenceText = 10,
    bilateralColourText = 11,
    bilateralMethodText = 12,
    bilateralBrightnessText = 16,
    bilateralAverageText = 17,
    bilateralRgbText = 18,
    bilateralYcrcbText = 19,
};
// Channel modes the engine takes.
enum BilateralMode { bilateralYcrcb = 0, bilateralRgb = 1, bilateralY = 2, bilateralAverage = 3 };
// Indexes into the filter's parameter list, cast to size_t when a control takes its range from it.
enum class EBilateralParameter { spatial = 0, colour = 1, passes = 2 };
constexpr int bilateralWidthHint = 420;

// The described kernels' values: the parameters, then the channel mode.
void bilateralRun(const tolv::CFilterApplier& applier, int32_t kind, tolv::CImageTile<tolv::CImage32>& image32,
                  tolv::CImageTile<tolv::CImage8>& image8, const tolv::TBilateralParam& param)
{
    // The kernel reads these by position: 16, 24, one pass and Brightness become {16, 24, 1, 2}.
    const double values[] = {double(param.spatialSigma), double(param.rangeSigma), double(param.iterations),
                             double(param.channelMode)};
    // Running out of memory leaves the pixels as they were; nothing to tell.
    runDescribedByDepth(tolv::filterDescription(tolv::EFilterId::bilateral), applier, kind, image32, image8, values);
}

} // namespace

DialogBilateral::DialogBilateral(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::bilateral, canvas)
{
    setPreviewsAtFullSize(true);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.filterText(bilateralTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* content = new QWidget(this);
    auto* form = new QFormLayout(content);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    const tolv::TFilterParameter& spatial = filter().parameter(size_t(EBilateralParameter::spatial));
    const tolv::TFilterParameter& colour = filter().parameter(size_t(EBilateralParameter::colour));
    // Start values come from params_ as its type initialises it, so these sliders and params_
    // agree before any change; limits and steps come from the filter's description.
    circumference = new WidgetSpinSlider(params_.spatialSigma, spatial.minimum, spatial.maximum, spatial.step, content);
    colourEffect = new WidgetSpinSlider(params_.rangeSigma, colour.minimum, colour.maximum, colour.step, content);
    modeBox = new QComboBox(content);
    // Item order and code differ: the first item carries 2, the last 0. An empty combo box makes
    // its first item current, so the entry listed first is the mode the dialog opens with.
    for (const auto& [text, mode] : {std::pair{bilateralBrightnessText, bilateralY},
                                     {bilateralAverageText, bilateralAverage},
                                     {bilateralRgbText, bilateralRgb},
                                     {bilateralYcrcbText, bilateralYcrcb}})
        modeBox->addItem(context.filterText(text), mode);
    iterations = new QSpinBox(content);
    setFilterRange(*iterations, filter().parameter(size_t(EBilateralParameter::passes)));
    iterations->setValue(params_.iterations);
    iterations->setAlignment(Qt::AlignRight);
    form->addRow(context.filterText(bilateralCircumferenceText), circumference);
    form->addRow(context.filterText(bilateralColourText), colourEffect);
    form->addRow(context.filterText(bilateralMethodText), modeBox);
    form->addRow(context.filterText(bilateralIterationsText), iterations);
    setContent(content);
    setPreviewDelay(previewDelayMsec);
    // Connected after the controls have their start values, so building the dialog calls no slot.
    connect(circumference, &WidgetSpinSlider::valueChanged, this, &DialogBilateral::onValueChanged);
    connect(colourEffect, &WidgetSpinSlider::valueChanged, this, &DialogBilateral::onValueChanged);
    connect(iterations, &QSpinBox::valueChanged, this, &DialogBilateral::onValueChanged);
    connect(modeBox, &QComboBox::currentIndexChanged, this, &DialogBilateral::onValueChanged);
}

QSize DialogBilateral::sizeHint() const
{
    return QSize(bilateralWidthHint, DialogFilterFrame::sizeHint().height());
}

// The mode comes from the item's data, not from its index. The lower bound of 1 keeps a zero cell
// size or pass count from reaching the engine.
tolv::TBilateralParam DialogBilateral::readParams() const
{
    return tolv::TBilateralParam(std::max(circumference->value(), 1), std::max(colourEffect->value(), 1),
                                 std::max(iterations->value(), 1), modeBox->currentData().toInt());
}

void DialogBilateral::onValueChanged(int)
{
    const tolv::TBilateralParam read = readParams();
    // A signal that leaves the parameters as they were, for example a size that is clamped back to
    // the same 1, starts no preview.
    if (read == params_)
        return;
    params_ = read;
    requestPreview();
}

void DialogBilateral::updatePreview()
{
    previewWith([this](TFilterPreviewRun& run) {
        // The cell sizes are not scaled: at 100 % and above the preview smooths the capture as the layer;
        // below, the layer itself is smoothed at full size.
        bilateralRun(run.applier, run.layerKind, run.image32, run.image8, params_);
    });
}

int32_t DialogBilateral::previewReach() const
{
    // The grid's cells are laid from the filtered area's corner and its value steps from the area's
    // darkest key: a pixel's result depends on the whole area, so the preview filters the whole layer.
    return INT32_MAX;
}

void DialogBilateral::applyFilter(tolv::CFilterApplier& applier)
{
    // canApply() is tested first, because the arguments dereference targetLayer().
    if (canApply())
        bilateralRun(applier, targetLayer()->kind, targetLayer()->image32, targetLayer()->image8, params_);
}
