/*
 * Sharpens a layer by a radius and an amount read from two sliders. A move of either slider ends
 * in onValueChange, which rewrites the labels, asks for a delayed preview and stores both
 * positions in a record shared by the dialogs of the run, from which the next one starts. Preview
 * and OK share unsharpRun; the preview scales the radius to its own size first.
 */
#include "ui/filters/dialog_unsharp_mask.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_preview.h"
#include "ui/filters/filter_radius_slider.h"
#include "ui/filters/filter_slider_row.h"

namespace {

enum UnsharpText {
    unsharpTitleText = 1300,
    unsharpRadiusText = 1301,
    unsharpAmountText = 1302,
    unsharpPreviewText = 1303
};
constexpr double unsharpWidthHint = 350;
// Positions in the filter's parameter list; unsharpRun fills its values in the same order.
enum class EUnsharpParameter { radius = 0, amount = 1 };

const tolv::TFilterParameter& unsharpParameter(EUnsharpParameter parameter)
{
    return tolv::filterDescription(tolv::EFilterId::unsharpMask).parameter(size_t(parameter));
}

// Kept for the run: the radius position and the amount, from the first values.
struct TUnsharpRemembered {
    // This is the slider's position, not the radius itself: kernelValue turns it into one.
    int position = unsharpParameter(EUnsharpParameter::radius).initial;
    int amount = unsharpParameter(EUnsharpParameter::amount).initial;
};

TUnsharpRemembered& unsharpRemembered()
{
    // Built at the first call, so the filter's description is read then and not while the
    // program's globals are still being set up.
    static TUnsharpRemembered remembered;
    return remembered;
}

void unsharpRun(const tolv::CFilterApplier& applier, int32_t kind, tolv::CImageTile<tolv::CImage32>& image32,
                tolv::CImageTile<tolv::CImage8>& image8, double radius, int amount)
{
    const double values[] = {radius, double(amount)};
    runDescribedByDepth(tolv::filterDescription(tolv::EFilterId::unsharpMask), applier, kind, image32, image8, values);
}

} // namespace

DialogUnsharpMask::DialogUnsharpMask(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::unsharpMask, canvas)
{
    setPreviewDelay(previewDelayMsec);
    setPreviewsAtFullSize(true);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.miscText(unsharpTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    const TUnsharpRemembered& remembered = unsharpRemembered();
    const TFilterSliderRow radiusRow =
        addFilterRadiusRow(this, layout, context.miscText(unsharpRadiusText), 1,
                           unsharpParameter(EUnsharpParameter::radius), remembered.position);
    TFilterSliderSpec amountSpec =
        filterSliderSpec(context.miscText(unsharpAmountText), 1, unsharpParameter(EUnsharpParameter::amount), 5, 1);
    amountSpec.start = remembered.amount;
    const TFilterSliderRow amountRow = addFilterSliderRow(this, layout, amountSpec);
    radiusSlider = radiusRow.slider;
    radiusLabel = radiusRow.value;
    amountSlider = amountRow.slider;
    amountLabel = amountRow.value;
    previewCheck = addPreviewAndOkCancelRows(*this, *layout, context.miscText(unsharpPreviewText), true);
    // Connected once both sliders and both labels exist, because onValueChange reads and writes
    // all four. Earlier, placing the first slider would reach null pointers.
    connect(radiusSlider, &QSlider::valueChanged, this, &DialogUnsharpMask::onValueChange);
    connect(amountSlider, &QSlider::valueChanged, this, &DialogUnsharpMask::onValueChange);
    connect(previewCheck, &QCheckBox::clicked, this, &DialogUnsharpMask::onPreviewChecked);
    // The starting values were set before the connections, so the labels have to be filled by
    // hand.
    updateLabels();
}

QSize DialogUnsharpMask::sizeHint() const
{
    return filterDialogSizeHint(unsharpWidthHint);
}

double DialogUnsharpMask::radius() const
{
    return unsharpParameter(EUnsharpParameter::radius).kernelValue(radiusSlider->value());
}

int DialogUnsharpMask::amount() const
{
    return amountSlider->value();
}

void DialogUnsharpMask::updateLabels()
{
    radiusLabel->setText(filterRadiusText(radius()));
    amountLabel->setText(QString::number(amount()) + QStringLiteral(" %"));
}

void DialogUnsharpMask::onValueChange(int)
{
    updateLabels();
    requestPreview();
    // Both values are stored at each move, not at OK, so the record does not depend on how the
    // dialog is closed.
    unsharpRemembered() = {radiusSlider->value(), amountSlider->value()};
}

void DialogUnsharpMask::onPreviewChecked(bool)
{
    // The check box previews at once, without the delay of the sliders.
    updatePreview();
}

void DialogUnsharpMask::updatePreview()
{
    previewWith([this](TFilterPreviewRun& run) {
        // Unticked, the images stay as handed in. The radius is a length and follows the scale, 8
        // at scale 0.5 becoming 4; the amount is a percentage and stays.
        if (previewCheck->isChecked())
            unsharpRun(run.applier, run.layerKind, run.image32, run.image8, radius() * run.scale, amount());
    });
}

int32_t DialogUnsharpMask::previewReach() const
{
    // Taken from the radius before any preview scaling.
    return tolv::CFilterApplier::gaussianBlurReach(radius());
}

void DialogUnsharpMask::applyToLayer()
{
    applyWith(FilterProgress::central, [this](TLayerFilterRun& run) {
        unsharpRun(run.applier, run.layer.kind, run.layer.image32, run.layer.image8, radius(), amount());
    });
}

void DialogUnsharpMask::resetRemembered()
{
    // The empty braces bring back the member defaults, the description's initial values, not
    // zeros. Sliders of a dialog already open do not move.
    unsharpRemembered() = {};
}
