/*
 * Shifts the hue and scales the saturation and brightness of a 32-bit image in one of two colour
 * models. The slots write the signed labels and request a delayed preview; the model slot also
 * stores the choice in model_. Preview and apply both go through runHue, which reads the sliders
 * afresh. None of the values is a length in pixels, so the preview passes the same numbers as the
 * apply.
 */
#include "ui/filters/dialog_hue.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_preview.h"

namespace {

enum HueText { hueText = 0, saturationText = 1, brightnessText = 2, hueTitleText = 3, spaceText = 4 };
constexpr double hueWidthHint = 400;
// The numbers are positions in the filter description's parameter list, so they must follow its
// order.
enum class EHueParameter { shift = 0, saturation = 1, brightness = 2 };
// Saturation and brightness in percent of the colour's own: 100 keeps it.
constexpr int neutralPercent = int(tolv::filter_parameters::hueSaturation.divisor);
constexpr int fullTurn = 360;

// A factor's label: the change in percent, with a "+" when it grows.
QString signedText(int value)
{
    // A negative number brings its own minus and zero stays bare: a slider at 130 gives "+30", at
    // 80 "-20", at 100 "0".
    return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

} // namespace

DialogHue::DialogHue(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::hue, canvas)
{
    setPreviewsAtFullSize(true);
    setPreviewDelay(previewDelayMsec);
    // The first preview waits for a change.
    setPreviewOnShow(false);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.hueText(hueTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    auto* spaceRow = new QWidget(this);
    auto* spaceLayout = new QHBoxLayout(spaceRow);
    spaceLayout->setContentsMargins(0, 0, 0, 0);
    spaceLayout->addWidget(new QLabel(context.hueText(spaceText), spaceRow), 1);
    space_ = new QComboBox(spaceRow);
    space_->addItem(QStringLiteral("HLS"), int(hls));
    space_->addItem(QStringLiteral("HSV"), int(hsv));
    // The first entry, HLS, agrees with the initial model_. The slot is not connected yet, so
    // changing one start value means changing the other.
    space_->setCurrentIndex(0);
    spaceLayout->addWidget(space_, 3);
    layout->addWidget(spaceRow);
    const auto parameter = [this](EHueParameter which) -> const tolv::TFilterParameter& {
        return filter().parameter(size_t(which));
    };
    hue_ = addFilterSliderRow(this, layout,
                              filterSliderSpec(context.hueText(hueText), 1, parameter(EHueParameter::shift), 8, 1));
    saturation_ = addFilterSliderRow(
        this, layout, filterSliderSpec(context.hueText(saturationText), 1, parameter(EHueParameter::saturation), 8, 1));
    brightness_ = addFilterSliderRow(
        this, layout, filterSliderSpec(context.hueText(brightnessText), 1, parameter(EHueParameter::brightness), 8, 1));
    // These labels show the distance from neutral, not the slider's position. The slots that work
    // it out are connected further down, so the starting text is set by hand.
    saturation_.value->setText(QStringLiteral("0"));
    brightness_.value->setText(QStringLiteral("0"));
    addOkCancelRow(*this, *layout);
    connect(hue_.slider, &QSlider::valueChanged, this, &DialogHue::onHueChange);
    connect(saturation_.slider, &QSlider::valueChanged, this, &DialogHue::onSChange);
    connect(brightness_.slider, &QSlider::valueChanged, this, &DialogHue::onVChange);
    connect(space_, &QComboBox::currentIndexChanged, this, &DialogHue::onColorSpaceChange);
}

QSize DialogHue::sizeHint() const
{
    return filterDialogSizeHint(hueWidthHint);
}

int DialogHue::hueShift() const
{
    const int value = hue_.slider->value();
    // Puts a shift to the left on the 0..359 circle: -30 becomes 330, while 0 and 30 stay. One
    // added turn is enough down to -360.
    return value < 0 ? value + fullTurn : value;
}

double DialogHue::saturationFactor() const
{
    // The description turns the percent into the kernel's factor, so 150 on the slider becomes 1.5
    // and no divisor is repeated here.
    return filter().parameter(size_t(EHueParameter::saturation)).kernelValue(saturation_.slider->value());
}

double DialogHue::brightnessFactor() const
{
    return filter().parameter(size_t(EHueParameter::brightness)).kernelValue(brightness_.slider->value());
}

void DialogHue::onHueChange(int value)
{
    hue_.value->setText(signedText(value));
    requestPreview();
}

void DialogHue::onSChange(int value)
{
    saturation_.value->setText(signedText(value - neutralPercent));
    requestPreview();
}

void DialogHue::onVChange(int value)
{
    brightness_.value->setText(signedText(value - neutralPercent));
    requestPreview();
}

void DialogHue::onColorSpaceChange(int)
{
    // Reads the model from the entry's data and not from its index, so the entries can be
    // reordered without changing what they select.
    model_ = space_->currentData().toInt();
    requestPreview();
}

void DialogHue::runHue(const tolv::CFilterApplier& applier, tolv::CImageTile<tolv::CImage32>& image) const
{
    // The kernel takes its values by position: the first three follow EHueParameter and the model
    // comes last.
    const double values[] = {double(hueShift()), saturationFactor(), brightnessFactor(), double(model_)};
    filter().run(applier, image, values);
}

void DialogHue::updatePreview()
{
    previewWith([this](TFilterPreviewRun& run) { runHue(run.applier, run.image32); });
}

void DialogHue::applyToLayer()
{
    applyWith(FilterProgress::none, [this](TLayerFilterRun& run) { runHue(run.applier, run.layer.image32); });
}
