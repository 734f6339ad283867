/*
 * Shifts the red and blue channels by two slider offsets. A slider change refreshes both labels,
 * stores both offsets in a static record and asks for a delayed preview; a dialog opened later
 * starts from that record. The preview scales the offsets to the size it is drawn at, while
 * applying uses them as they are.
 */
#include "ui/filters/dialog_chromatic_abe.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_preview.h"

namespace {

constexpr int chromaticTitleText = 500;
constexpr double chromaticWidthHint = 250;
struct TChromaticMemory {
    int x = tolv::filter_parameters::chromaticX.initial;
    int y = tolv::filter_parameters::chromaticY.initial;
};

TChromaticMemory& chromaticRemembered()
{
    static TChromaticMemory memory;
    return memory;
}

} // namespace

DialogChromaticAbe::DialogChromaticAbe(WidgetChild* canvas)
    : DialogFilterFrame(tolv::EFilterId::chromaticAberration, canvas)
{
    setPreviewDelay(previewDelayMsec);
    setPreviewsAtFullSize(true);
    setWindowTitle(AppContext::instance().miscText(chromaticTitleText));
    auto* layout = new QVBoxLayout(this);
    const TChromaticMemory start = chromaticRemembered();
    TFilterSliderSpec across = filterSliderSpec(QStringLiteral("X"), 1, filter().parameter(0), 5, 1);
    TFilterSliderSpec down = filterSliderSpec(QStringLiteral("Y"), 1, filter().parameter(1), 5, 1);
    // The remembered offsets replace the start values that the description gave the two specs.
    across.start = start.x;
    down.start = start.y;
    x_ = addFilterSliderRow(this, layout, across);
    y_ = addFilterSliderRow(this, layout, down);
    addOkCancelRow(*this, *layout);
    connect(x_.slider, &QSlider::valueChanged, this, &DialogChromaticAbe::onValueChange);
    connect(y_.slider, &QSlider::valueChanged, this, &DialogChromaticAbe::onValueChange);
}

QSize DialogChromaticAbe::sizeHint() const
{
    return filterDialogSizeHint(chromaticWidthHint);
}

int DialogChromaticAbe::offsetX() const
{
    return x_.slider->value();
}

int DialogChromaticAbe::offsetY() const
{
    return y_.slider->value();
}

void DialogChromaticAbe::onValueChange(int)
{
    x_.value->setText(QString::number(offsetX()));
    y_.value->setText(QString::number(offsetY()));
    chromaticRemembered() = {offsetX(), offsetY()};
    requestPreview();
}

// The cast drops the fraction toward zero: at a scale of 0.5 an offset of 5 becomes 2, -5 becomes
// -2 and 1 becomes 0.
void DialogChromaticAbe::updatePreview()
{
    previewWith([this](TFilterPreviewRun& run) {
        // Red and blue read the unfiltered copy, which holds the margin around the visible part.
        const double values[] = {double(int32_t(offsetX() * run.scale)), double(int32_t(offsetY() * run.scale))};
        filter().run(run.applier, run.image32, values);
    });
}

// The reach has to cover the longer of the two shifts whatever its sign: -12 and 5 give 12.
int32_t DialogChromaticAbe::previewReach() const
{
    return std::max(std::abs(offsetX()), std::abs(offsetY()));
}

void DialogChromaticAbe::applyToLayer()
{
    const int dx = offsetX();
    const int dy = offsetY();
    // No shift changes nothing and records nothing.
    if (dx == 0 && dy == 0)
        return;
    applyWith(FilterProgress::none, [this, dx, dy](TLayerFilterRun& run) {
        const double values[] = {double(dx), double(dy)};
        filter().run(run.applier, run.layer.image32, values);
    });
}

// The sliders get their start values before the slots are connected, so onValueChange has not
// written the labels yet; they are filled here.
void DialogChromaticAbe::showEvent(QShowEvent* event)
{
    DialogFilterFrame::showEvent(event);
    x_.value->setText(QString::number(offsetX()));
    y_.value->setText(QString::number(offsetY()));
}

void DialogChromaticAbe::resetRemembered()
{
    // An empty initialiser brings back the members' defaults, which are the parameters' initial
    // values.
    chromaticRemembered() = {};
}
