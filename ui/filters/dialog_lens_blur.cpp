/*
 * Drives a lens blur cut into timed steps, so the dialog can answer input while its preview builds
 * up. A value change only leaves a time stamp and a flag; tick, called by the timer, restarts the
 * job once the values have rested and then advances it by one step. restartPreview makes the
 * capture and sets up job_, stepPreview runs it and brings its rows into the preview, and running_
 * tells whether steps are still wanted. The apply uses the same job_, which is why it stops the
 * timer first.
 */
#include "ui/filters/dialog_lens_blur.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/numeric.h"
#include "engine/base/thread_count.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/rect.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_preview.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/filters/filter_radius_slider.h"
#include "ui/filters/filter_slider_row.h"

namespace {

enum LensText { lensTitleText = 1400, lensRadiusText = 1401, lensPreviewText = 1402, lensBrightnessText = 1403 };
constexpr double lensWidthHint = 350;
enum class ELensParameter { radius = 0, brightness = 1 };

const tolv::TFilterParameter& lensParameter(ELensParameter parameter)
{
    return tolv::filterDescription(tolv::EFilterId::lensBlur).parameter(size_t(parameter));
}

// The radius position, kept for the run (from the first at the first opening).
int& lensRememberedPosition()
{
    // Initialised by the first call only; later dialogs get the position as onValueChange or
    // resetRemembered left it.
    static int position = lensParameter(ELensParameter::radius).initial;
    return position;
}

void lensStep(tolv::CLensBlurJob& job)
{
    // Decided for each step and not once per job, so one job may mix both kinds of step.
    if (tolv::isMultiThreadEnabled())
        job.stepParallel(DialogLensBlur::stepBudgetMsec);
    else
        job.step(DialogLensBlur::stepBudgetMsec);
}

int32_t lensLayerKind(const WidgetChild& canvas)
{
    const tolv::CMangaLayer* layer = canvas.filters().filterLayer();
    // With -1 for "no layer", stepPreview can test for a 32-bit layer in one comparison.
    return layer ? layer->kind : -1;
}

} // namespace

DialogLensBlur::DialogLensBlur(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::lensBlur, canvas)
{
    // The show starts the stepped preview itself.
    setPreviewOnShow(false);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.miscText(lensTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    const TFilterSliderRow radiusRow =
        addFilterRadiusRow(this, layout, context.miscText(lensRadiusText), 2, lensParameter(ELensParameter::radius),
                           lensRememberedPosition());
    const TFilterSliderRow brightnessRow = addFilterSliderRow(
        this, layout,
        filterSliderSpec(context.miscText(lensBrightnessText), 2, lensParameter(ELensParameter::brightness), 5, 1));
    radiusSlider = radiusRow.slider;
    radiusLabel = radiusRow.value;
    brightnessSlider = brightnessRow.slider;
    brightnessLabel = brightnessRow.value;
    previewCheck = addPreviewAndOkCancelRows(*this, *layout, context.miscText(lensPreviewText), true);
    connect(radiusSlider, &QSlider::valueChanged, this, &DialogLensBlur::onValueChange);
    connect(brightnessSlider, &QSlider::valueChanged, this, &DialogLensBlur::onValueChange);
    // clicked is not emitted by setChecked, unlike toggled, so setting the box from code starts no
    // step.
    connect(previewCheck, &QCheckBox::clicked, this, &DialogLensBlur::onPreviewChecked);
    // The sliders got their positions before the slots were connected, so the labels are filled
    // once here.
    updateLabels();
}

DialogLensBlur::~DialogLensBlur()
{
    if (timerId_)
        killTimer(timerId_);
    job_.release();
}

QSize DialogLensBlur::sizeHint() const
{
    return filterDialogSizeHint(lensWidthHint);
}

double DialogLensBlur::radius() const
{
    return lensParameter(ELensParameter::radius).kernelValue(radiusSlider->value());
}

double DialogLensBlur::brightness() const
{
    return lensParameter(ELensParameter::brightness).kernelValue(brightnessSlider->value());
}

void DialogLensBlur::updateLabels()
{
    radiusLabel->setText(filterRadiusText(radius()));
    brightnessLabel->setText(QString::number(brightness(), 'f', 2));
}

void DialogLensBlur::onValueChange(int)
{
    updateLabels();
    // Nothing restarts here: until tick finds the rest time over, a running job goes on with the
    // old values.
    changedAt_ = tolv::elapsedMsec();
    changed_ = true;
    // Stored on every move and not on OK, so a cancelled dialog leaves its radius behind too. The
    // brightness is not remembered here.
    lensRememberedPosition() = radiusSlider->value();
}

void DialogLensBlur::onPreviewChecked(bool)
{
    // Both a finished job and an unchecked box clear this flag. Unless it is set again,
    // stepPreview would return at once and the canvas would not follow the box.
    running_ = true;
    stepPreview();
}

void DialogLensBlur::restartPreview()
{
    WidgetChild* child = canvas();
    if (!child)
        return;
    const int32_t fullRadius = int32_t(tolv::roundHalfAwayFromZero(radius()));
    // The disc reads the layer as far as its radius around a pixel: below full size the full-size copy
    // reaches that far around the capture, which takes no margin; at full size the capture does.
    const bool below = child->view().transform.levelForZoom().level > 0;
    tolv::CMangaPreview& preview =
        child->filters().captureFilterPreview(below ? 0 : std::max(previewLevel(), fullRadius));
    tolv::CFilterApplier applier;
    const tolv::CMangaLayer* layer = child->filters().filterLayer();
    // The && keeps the full-size copy from being tried for other kinds of layer. When it gives
    // false, the job works on the capture with a scaled radius, further down.
    fullSize_ = layer && layer->kind == tolv::CMangaLayer::kind32 && preview.copyAtFullSize(fullRadius);
    running_ = true;
    if (fullSize_) {
        // Set up as the apply is, cut to the copy.
        tolv::CMangaSelection* selection = child->filters().filterSelection();
        applier.setup(preview.fullSize32, layer->attributes.ofsx, layer->attributes.ofsy,
                      selection ? &selection->mask : nullptr, nullptr);
        tolv::intersectRect(applier.rect, applier.rect, preview.fullSizeRect);
        // A selection apart from the copy changes no captured pixel: the capture is the result.
        if (applier.rect.isNull())
            running_ = false;
        else
            job_.setup(applier, preview.fullSize32, fullRadius, brightness());
        // The job keeps copies of its own.
        preview.fullSize32.clear();
        return;
    }
    child->edit().fillPreviewApplier(applier);
    // The capture is smaller than the layer by this scale, so the radius shrinks too: 10 at a
    // scale of 0.25 is 2.5, rounded to 3.
    const int32_t scaled = int32_t(tolv::roundHalfAwayFromZero(radius() * preview.scale));
    job_.setup(applier, preview.image32, scaled, brightness());
}

void DialogLensBlur::stepPreview()
{
    WidgetChild* child = canvas();
    // An idle tick ends here, so a finished preview causes no more repaints.
    if (!child || !running_)
        return;
    tolv::CMangaPreview& preview = child->filters().filterPreview();
    if (lensLayerKind(*child) == tolv::CMangaLayer::kind32) {
        if (previewCheck->isChecked()) {
            lensStep(job_);
            // The result has the size of what the job was set up on: the full-size copy must be
            // reduced to the view's level, the capture can be copied as it is.
            if (fullSize_)
                preview.reduceFullSize(job_.result);
            else
                preview.image32.copyFrom(job_.result);
            // Tested after the copy, so the rows of the last step are shown before the steps end.
            if (job_.isDone())
                running_ = false;
        } else {
            // The unblurred layer; the engine keeps its place for when the preview comes back.
            child->filters().captureFilterPreview(previewLevel());
            running_ = false;
        }
    }
    child->edit().repaintCanvas();
}

void DialogLensBlur::tick()
{
    if (changed_ && tolv::elapsedMsec() - changedAt_ > restartDelayMsec) {
        // The wait cursor covers the capture and the setup only. The step after this block belongs
        // to the new job, so its first rows appear in the same tick.
        const tolv::CWaitCursorScope wait;
        restartPreview();
        changed_ = false;
    }
    stepPreview();
}

void DialogLensBlur::timerEvent(QTimerEvent* event)
{
    // The frame may run timers on the same object, so foreign ids are passed on.
    if (event->timerId() == timerId_)
        tick();
    else
        DialogFilterFrame::timerEvent(event);
}

void DialogLensBlur::showEvent(QShowEvent* event)
{
    // Hiding does not stop the timer, so a second show must not start another one.
    if (!timerId_)
        timerId_ = startTimer(tickMsec, Qt::CoarseTimer);
    // Leaves a change pending besides the restart below, so tick captures and sets up once more
    // when the rest time has passed.
    changed_ = true;
    changedAt_ = tolv::elapsedMsec();
    restartPreview();
    stepPreview();
    DialogFilterFrame::showEvent(event);
}

void DialogLensBlur::hideEvent(QHideEvent* event)
{
    job_.release();
    // Cleared together with the release, so stepPreview does not advance a job that has given up
    // its data.
    running_ = false;
    DialogFilterFrame::hideEvent(event);
}

void DialogLensBlur::applyToLayer()
{
    // job_ is about to be set up on the layer itself; a tick in between would step it or restart
    // it on the capture.
    if (timerId_) {
        killTimer(timerId_);
        timerId_ = 0;
    }
    running_ = false;
    applyWith(FilterProgress::central, [this](TLayerFilterRun& run) {
        // The radius is unscaled and rounded just as restartPreview rounds fullRadius, so a
        // full-size preview and the apply blur with the same whole number.
        job_.setup(run.applier, run.layer.image32, int32_t(tolv::roundHalfAwayFromZero(radius())), brightness());
        // A stop by the progress callback keeps the rows done; the rest stay as they were.
        while (!job_.isDone() && !job_.isCanceled())
            lensStep(job_);
        run.layer.image32.copyFrom(job_.result);
        job_.release();
    });
}

void DialogLensBlur::resetRemembered()
{
    lensRememberedPosition() = lensParameter(ELensParameter::radius).initial;
}
