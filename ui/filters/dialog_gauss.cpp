/*
 * Blurs a layer with a Gaussian whose standard deviation comes from one slider. A slider move
 * writes the label and asks the frame for a delayed preview, while the check box goes straight to
 * updatePreview. Preview and apply both end in gaussRun, which hands over the two tiles with the
 * layer's kind; they differ in the sigma, scaled for the preview, and in the rectangle, cleared
 * for the apply.
 */
#include "ui/filters/dialog_gauss.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_preview.h"
#include "ui/filters/filter_slider_row.h"

namespace {

enum GaussText { gaussTitleText = 0, gaussValueText = 1, gaussPreviewText = 2 };
constexpr double gaussWidthHint = 350;
constexpr const char* gaussValueKey = "value";

const tolv::TFilterDescription& gaussFilter()
{
    return tolv::filterDescription(tolv::EFilterId::gauss);
}

void gaussRun(const tolv::CFilterApplier& applier, int32_t kind, tolv::CImageTile<tolv::CImage32>& image32,
              tolv::CImageTile<tolv::CImage8>& image8, double sigma)
{
    const double values[] = {sigma};
    runDescribedByDepth(gaussFilter(), applier, kind, image32, image8, values);
}

} // namespace

DialogGauss::DialogGauss(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::gauss, canvas)
{
    setPreviewDelay(previewDelayMsec);
    setPreviewsAtFullSize(true);
    setKeepsLastSettings(true);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.gaussText(gaussTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    const TFilterSliderRow row = addFilterSliderRow(
        this, layout, filterSliderSpec(context.gaussText(gaussValueText), 1, gaussFilter().parameter(0), 5, 1));
    slider_ = row.slider;
    valueLabel_ = row.value;
    preview_ = addPreviewAndOkCancelRows(*this, *layout, context.gaussText(gaussPreviewText), true);
    // Connected once the label and the check box exist, since the slots use both without a null
    // test.
    connect(slider_, &QSlider::valueChanged, this, &DialogGauss::onValueChange);
    connect(preview_, &QCheckBox::toggled, this, &DialogGauss::onPreviewChecked);
}

QSize DialogGauss::sizeHint() const
{
    return filterDialogSizeHint(gaussWidthHint);
}

int DialogGauss::value() const
{
    return slider_->value();
}

QJsonObject DialogGauss::toJson() const
{
    return QJsonObject{{QLatin1String(gaussValueKey), value()}};
}

void DialogGauss::fromJson(const QJsonObject& json)
{
    // A missing or non-numeric entry reads as 0, which QSlider then holds to its own range.
    slider_->setValue(json.value(QLatin1String(gaussValueKey)).toInt(0));
    // setValue emits nothing when the number stays the same, so the label and the preview are
    // brought up to date here in any case.
    onValueChange(slider_->value());
}

void DialogGauss::onValueChange(int newValue)
{
    valueLabel_->setText(QString::number(newValue));
    requestPreview();
}

void DialogGauss::onPreviewChecked(bool)
{
    updatePreview();
}

void DialogGauss::updatePreview()
{
    previewWith([this](TFilterPreviewRun& run) {
        // Sigma counts layer pixels, so it shrinks with the capture: 8 at a scale of 0.5 blurs
        // with 4. With the box off the kernel is not run.
        if (preview_->isChecked())
            gaussRun(run.applier, run.layerKind, run.image32, run.image8, value() * run.scale);
    });
}

int32_t DialogGauss::previewReach() const
{
    const tolv::TRect layer = targetRect();
    // Takes the unscaled slider value with the target's full size, unlike the sigma in
    // updatePreview.
    return tolv::CFilterApplier::boxGaussianBlurReach(layer.w, layer.h, value());
}

void DialogGauss::applyToLayer()
{
    applyWith(FilterProgress::none, [this](TLayerFilterRun& run) {
        // The blur finds its own area: the layer's content, cut to the selection's.
        run.applier.rect.clear();
        gaussRun(run.applier, run.layer.kind, run.layer.image32, run.layer.image8, value());
    });
}
