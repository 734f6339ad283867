/*
 * Keeps one angle and one strength in step across several controls. A change in the dial, a slider
 * or the text box goes to setAngle or setStrength, which stores the value and emits a signal; the
 * slots on that signal update the other controls, the thumbnail and the preview request. A value
 * equal to the stored one ends the round, so the controls can feed one another without a loop. The
 * preview runs the filter with the strength scaled to its size, OK with the strength as set.
 */
#include "ui/filters/dialog_motion_blur.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

#include "app/app_context.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_preview.h"
#include "ui/filters/filter_slider_row.h"
#include "ui/filters/widget_image_dir.h"

namespace {

enum MotionBlurText { motionTitleText = 700, motionIntensityText = 701, motionPreviewText = 702 };
enum MotionBlurMessageText { angleText = 10013, degreeText = 10014 };
// Positions in the filter's parameter list. The values arrays in updatePreview and applyToLayer
// are filled in this same order, strength first, so a change here has to be made there too.
enum class EMotionParameter { strength = 0, angle = 1 };

// The slot behind current(): the constructor fills it and the destructor clears it. It does not
// own the dialog.
DialogMotionBlur*& openMotionBlur()
{
    static DialogMotionBlur* dialog = nullptr;
    return dialog;
}

} // namespace

DialogMotionBlur* DialogMotionBlur::current()
{
    return openMotionBlur();
}

DialogMotionBlur::DialogMotionBlur(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::motionBlur, canvas)
{
    setPreviewDelay(previewDelayMsec);
    setPreviewsAtFullSize(true);
    openMotionBlur() = this;
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.miscText(motionTitleText));
    auto* layout = new QVBoxLayout(this);
    auto* pictures = new QHBoxLayout();
    dial_ = new WidgetImageDir(this);
    thumbnail_ = new WidgetMotionBlurPreview(canvas, this);
    pictures->addWidget(dial_);
    pictures->addWidget(thumbnail_);
    layout->addLayout(pictures);

    auto* strengthRow = new QHBoxLayout();
    strengthRow->addWidget(new QLabel(context.miscText(motionIntensityText), this), 3);
    strengthSlider_ = new QSlider(Qt::Horizontal, this);
    setFilterRange(*strengthSlider_, filter().parameter(size_t(EMotionParameter::strength)));
    strengthRow->addWidget(strengthSlider_, 9);
    strengthLabel_ = new QLabel(QString::number(initialStrength), this);
    strengthLabel_->setAlignment(Qt::AlignCenter);
    strengthRow->addWidget(strengthLabel_, 2);
    layout->addLayout(strengthRow);

    auto* angleRow = new QHBoxLayout();
    angleRow->addWidget(new QLabel(context.messageText(angleText), this), 3);
    angleSlider_ = new QSlider(Qt::Horizontal, this);
    setFilterRange(*angleSlider_, filter().parameter(size_t(EMotionParameter::angle)));
    angleRow->addWidget(angleSlider_, 8);
    angleText_ = new QLineEdit(QStringLiteral("0"), this);
    angleText_->setAlignment(Qt::AlignRight);
    // The pattern also lets an empty box and a lone sign through, which are needed while typing,
    // and it sets no limit on the number. onChangedAngleText deals with texts that are no number.
    angleText_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?\\d*")), angleText_));
    angleRow->addWidget(angleText_, 2);
    angleRow->addWidget(new QLabel(context.messageText(degreeText), this), 1);
    layout->addLayout(angleRow);

    preview_ = addPreviewAndOkCancelRows(*this, *layout, context.miscText(motionPreviewText), false);

    // Connected after the controls have their starting values, so building the dialog starts no
    // round of updates.
    connect(strengthSlider_, &QSlider::valueChanged, this, &DialogMotionBlur::setStrength);
    connect(angleSlider_, &QSlider::valueChanged, this, &DialogMotionBlur::setAngle);
    connect(angleText_, &QLineEdit::textChanged, this, &DialogMotionBlur::onChangedAngleText);
    connect(dial_, &WidgetImageDir::dirChanged, this, &DialogMotionBlur::setAngle);
    connect(preview_, &QCheckBox::toggled, this, &DialogMotionBlur::onCheckPreview);
    connect(this, &DialogMotionBlur::angleChanged, this, &DialogMotionBlur::onChangeSliderAngle);
    connect(this, &DialogMotionBlur::angleChanged, this, &DialogMotionBlur::onChangeSliderAngleText);
    connect(this, &DialogMotionBlur::angleChanged, this, &DialogMotionBlur::Update);
    // If the dial reports the same angle back through dirChanged, setAngle finds it equal and
    // stops there.
    connect(this, &DialogMotionBlur::angleChanged, dial_, &WidgetImageDir::setDir);
    connect(this, &DialogMotionBlur::angleChanged, thumbnail_, &WidgetMotionBlurPreview::setDir);
    connect(this, &DialogMotionBlur::strengthChanged, this, &DialogMotionBlur::onChangeSliderStrength);
    connect(this, &DialogMotionBlur::strengthChanged, this, &DialogMotionBlur::onChangeSliderStrengthText);
    connect(this, &DialogMotionBlur::strengthChanged, this, &DialogMotionBlur::Update);
    connect(this, &DialogMotionBlur::strengthChanged, thumbnail_, &WidgetMotionBlurPreview::setStrength);
}

DialogMotionBlur::~DialogMotionBlur()
{
    // A newer dialog may have taken the slot before this one is destroyed; its pointer must then
    // stay.
    if (openMotionBlur() == this)
        openMotionBlur() = nullptr;
}

void DialogMotionBlur::setAngle(int degrees)
{
    if (degrees == angle_)
        return;
    // Stored before the signal, so that a slot which calls setAngle again with the same value
    // meets the early return.
    angle_ = degrees;
    emit angleChanged(degrees);
}

void DialogMotionBlur::onChangedAngleText(const QString& text)
{
    // An empty text, a lone sign or a number too large for int fails to convert and counts as 0.
    // Deleting the 4 of a box that reads "4" sets the angle to 0, and the box then shows "0". With
    // the angle already 0 a typed "-" stays in the box, because setAngle returns before any slot
    // rewrites it.
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    setAngle(ok ? value : 0);
}

void DialogMotionBlur::onChangeSliderAngle(int degrees)
{
    // QSlider clamps to its range. Unblocked, a typed angle beyond the range would come back
    // clamped through valueChanged and replace the typed one.
    const QSignalBlocker block(angleSlider_);
    angleSlider_->setValue(degrees);
}

void DialogMotionBlur::onChangeSliderAngleText(int degrees)
{
    // Without the block setText would call onChangedAngleText again from inside its own round. The
    // text is rewritten in plain form: typing "007" leaves "7".
    const QSignalBlocker block(angleText_);
    angleText_->setText(QString::number(degrees));
}

void DialogMotionBlur::setStrength(int strength)
{
    if (strength == strength_)
        return;
    strength_ = strength;
    emit strengthChanged(strength);
}

void DialogMotionBlur::onChangeSliderStrength(int strength)
{
    // Blocked as for the angle slider, so the slider does not report back a value it was just
    // given.
    const QSignalBlocker block(strengthSlider_);
    strengthSlider_->setValue(strength);
}

void DialogMotionBlur::onChangeSliderStrengthText(int strength)
{
    strengthLabel_->setText(QString::number(strength));
}

void DialogMotionBlur::onCheckPreview(bool)
{
    // Ticking or clearing the box skips the delay that value changes wait for.
    updatePreview();
}

void DialogMotionBlur::Update(int)
{
    requestPreview();
}

void DialogMotionBlur::updatePreview()
{
    const bool on = preview_->isChecked();
    const tolv::CWaitCursorScope wait;
    previewWith([this, on](TFilterPreviewRun& run) {
        // With the box off the run's images are left as they were handed in.
        if (!on)
            return;
        // The strength is a length and shrinks with the preview, the angle does not. The cast cuts
        // the fraction and max keeps at least 1: strength 10 at scale 0.25 gives 2, strength 3
        // gives 0 and so 1.
        const double values[] = {double(std::max(1, int32_t(strength_ * run.scale))), double(angle_)};
        runDescribedByDepth(filter(), run.applier, run.layerKind, run.image32, run.image8, values);
    });
}

int32_t DialogMotionBlur::previewReach() const
{
    // The taps lie at half-pixel steps up to the strength both ways, the farthest rounded down.
    return strength_ + 1;
}

void DialogMotionBlur::applyToLayer()
{
    applyWith(FilterProgress::central, [this](TLayerFilterRun& run) {
        // The strength goes in unscaled here, as the filter works on the layer's own pixels.
        const double values[] = {double(strength_), double(angle_)};
        runDescribedByDepth(filter(), run.applier, run.layer.kind, run.layer.image32, run.layer.image8, values);
    });
}
