/*
 * Builds four filter dialogs from one table, three around a spin box and the uniform one around a
 * slider with two text fields. Every edit ends in onValueChanged, which brings the other controls
 * into line, stores the value in a table kept for the whole run and requests a preview. Preview
 * and final application go through the same run(), which converts the shown value with the
 * filter's own parameter, so both compute alike. The controls are filled from the stored value
 * after their signals are connected, so opening a dialog can itself pass through onValueChanged.
 */
#include "ui/filters/dialog_filter_opacity.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/view/manga_preview.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/catalog_text.h"

namespace {

constexpr int opacityPreviewDelayMsec = 100;
// Sizes here and in the table are unscaled pixels; opacityScaled multiplies them by the widget's
// pixel ratio where they are used.
constexpr int opacityFieldWidth = 50;
constexpr int lowCutTextHeight = 50;
constexpr int opacityMaximum = 255;
constexpr int percentMaximum = 100;

// The numbers are the keys handed to AppContext::filterText, so they are explicit and may have
// gaps; renumbering one would fetch a different text.
enum class EFilterText : int {
    uniformTitle = 0,
    posterizationTitle = 1,
    gradationAmount = 2,
    lowCutTitle = 4,
    threshold = 5,
    lowCutExplanation = 6,
    gradingTitle = 15,
};
constexpr int opacityUiText = 23;

// One row per filter: the filter it is (which names its layer kinds), its title, fixed width, and (but for uniform) its
// spin box's label, object name, a "%" after it and an explanation above it. The value's range and first
// value are the filter's own parameter.
struct TOpacityFilterSpec {
    tolv::EFilterId id;
    EFilterText title;
    int width;
    EFilterText label;
    const char* name;
    bool percentSign;
    bool explained;
};

// Rows stand in the order of OpacityFilter, because opacitySpec indexes by the enum's value. A new
// kind needs its row at the same position, and its entry in opacityRemembered and resetRemembered
// as well.
constexpr TOpacityFilterSpec opacityFilters[] = {
    {tolv::EFilterId::posterize, EFilterText::posterizationTitle, 180, EFilterText::gradationAmount, "step", false,
     false},
    {tolv::EFilterId::opacityGrading, EFilterText::gradingTitle, 240, EFilterText::gradationAmount, "step", true,
     false},
    {tolv::EFilterId::opacityLowCut, EFilterText::lowCutTitle, 240, EFilterText::threshold, nullptr, false, true},
    {tolv::EFilterId::opacityUniform, EFilterText::uniformTitle, 240, EFilterText::threshold, nullptr, false, false},
};

const TOpacityFilterSpec& opacitySpec(OpacityFilter filter)
{
    // No range check: the argument has to be one of the enumerators that has a row.
    return opacityFilters[size_t(filter)];
}

const tolv::TFilterParameter& opacityParameter(OpacityFilter filter)
{
    return tolv::filterDescription(opacitySpec(filter).id).parameter(0);
}

// The values of this run, offered by the next dialog of each kind: levels, step in percent, threshold,
// opacity; each starts at its parameter's first value.
int& opacityRemembered(OpacityFilter filter)
{
    // Filled once, on the first call. The result is a reference, so callers both read and assign
    // the stored value through it.
    static int values[] = {
        opacityParameter(OpacityFilter::posterization).initial, opacityParameter(OpacityFilter::grading).initial,
        opacityParameter(OpacityFilter::lowCut).initial, opacityParameter(OpacityFilter::uniform).initial};
    return values[size_t(filter)];
}

constexpr auto filterText = catalogText<&AppContext::filterText, EFilterText>;

int opacityScaled(QWidget& widget, int pixels)
{
    // The fraction is cut off: 50 pixels at a ratio of 1.25 give 62.
    return int(pixels * AppContext::instance().devicePixelRatio(&widget));
}

QString lowCutPercent(int threshold)
{
    // Multiplying before dividing keeps the integer result meaningful; dividing first would give 0
    // for everything below 255. The result is rounded down: 128 gives 12800 / 255 = 50, and 1 or 2
    // give 0.
    return QStringLiteral("%1%").arg(threshold * percentMaximum / opacityMaximum);
}

} // namespace

DialogFilterOpacity::DialogFilterOpacity(OpacityFilter filter, WidgetChild* canvas)
    : DialogFilterFrame(opacitySpec(filter).id, canvas), filter_(filter)
{
    const TOpacityFilterSpec& spec = opacitySpec(filter);
    setPreviewDelay(opacityPreviewDelayMsec);
    setPreviewsAtFullSize(true);
    setWindowTitle(filterText(spec.title));
    setFixedWidth(opacityScaled(*this, spec.width));
    if (filter == OpacityFilter::uniform)
        buildUniform();
    else
        buildSpin();
}

void DialogFilterOpacity::buildSpin()
{
    const TOpacityFilterSpec& spec = opacitySpec(filter_);
    auto* content = new QWidget(this);
    spin_ = new QSpinBox(content);
    if (spec.name)
        spin_->setObjectName(QString::fromLatin1(spec.name));
    const tolv::TFilterParameter& parameter = opacityParameter(filter_);
    // The range is set before the signal is connected. Clamping the spin box's start value may
    // emit valueChanged, and onValueChanged would then overwrite the remembered value before it is
    // read below.
    spin_->setRange(parameter.minimum, parameter.maximum);
    spin_->setSingleStep(parameter.step);
    spin_->setAlignment(Qt::AlignRight);
    if (spec.explained) {
        auto* column = new QVBoxLayout(content);
        auto* explanation = new QLabel(filterText(EFilterText::lowCutExplanation), content);
        explanation->setWordWrap(true);
        explanation->setAlignment(Qt::AlignTop);
        explanation->setMinimumHeight(opacityScaled(*this, lowCutTextHeight));
        column->addWidget(explanation);
        auto* row = new QHBoxLayout();
        row->addWidget(new QLabel(filterText(spec.label), content));
        spin_->setMinimumWidth(opacityScaled(*this, opacityFieldWidth));
        row->addWidget(spin_);
        percentLabel_ = new QLabel(content);
        row->addWidget(percentLabel_);
        column->addLayout(row);
    } else {
        auto* grid = new QGridLayout(content);
        grid->addWidget(new QLabel(filterText(spec.label), content), 0, 0);
        grid->addWidget(spin_, 0, 1);
        if (spec.percentSign)
            grid->addWidget(new QLabel(QStringLiteral("%"), content), 0, 2);
    }
    connect(spin_, &QSpinBox::valueChanged, this, &DialogFilterOpacity::onValueChanged);
    setContent(content);
    // If this changes the value, onValueChanged runs at once, stores the same number again and
    // requests a preview; if the spin box already holds it, no signal comes.
    spin_->setValue(opacityRemembered(filter_));
    // The label follows the value even when that value is the spin box's own start.
    if (percentLabel_)
        percentLabel_->setText(lowCutPercent(spin_->value()));
}

void DialogFilterOpacity::buildUniform()
{
    const tolv::TFilterParameter& parameter = opacityParameter(filter_);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    auto* percentRow = new QHBoxLayout();
    percentRow->addWidget(new QLabel(AppContext::instance().uiText(opacityUiText) + QStringLiteral(":"), content), 2);
    percent_ = new QLineEdit(content);
    percent_->setObjectName(QStringLiteral("OpacityPar"));
    // A validator still lets unfinished text through, such as an empty field, and textChanged is
    // emitted for it, so followUniformFields has to cope with such input.
    percent_->setValidator(new QIntValidator(1, percentMaximum, percent_));
    percent_->setAlignment(Qt::AlignRight);
    percent_->setMinimumWidth(opacityScaled(*this, opacityFieldWidth));
    percentRow->addWidget(percent_, 1);
    percentRow->addWidget(new QLabel(QStringLiteral("%"), content));
    column->addLayout(percentRow);
    auto* sliderRow = new QHBoxLayout();
    slider_ = new QSlider(Qt::Horizontal, content);
    slider_->setObjectName(QStringLiteral("Slider"));
    slider_->setRange(parameter.minimum, parameter.maximum);
    slider_->setSingleStep(parameter.step);
    sliderRow->addWidget(slider_, 10);
    opacity_ = new QLineEdit(content);
    opacity_->setObjectName(QStringLiteral("Opacity"));
    opacity_->setValidator(new QIntValidator(parameter.minimum, parameter.maximum, opacity_));
    opacity_->setAlignment(Qt::AlignRight);
    opacity_->setMinimumWidth(opacityScaled(*this, opacityFieldWidth));
    sliderRow->addWidget(opacity_, 1);
    column->addLayout(sliderRow);
    connect(slider_, &QSlider::valueChanged, this, &DialogFilterOpacity::onValueChanged);
    connect(opacity_, &QLineEdit::textChanged, this, &DialogFilterOpacity::onValueChanged);
    connect(percent_, &QLineEdit::textChanged, this, &DialogFilterOpacity::onValueChanged);
    setContent(content);
    // A changed value calls onValueChanged, which writes to both text fields, so they must exist
    // by now.
    slider_->setValue(opacityRemembered(filter_));
    // The fields show the slider's value from the start, also when it was the slider's own.
    const QSignalBlocker blockOpacity(opacity_);
    const QSignalBlocker blockPercent(percent_);
    opacity_->setText(QString::number(slider_->value()));
    percent_->setText(QString::number(slider_->value() * percentMaximum / opacityMaximum));
}

int DialogFilterOpacity::value() const
{
    // Exactly one of the two controls is built, so a null spin_ means the uniform dialog, where
    // the slider holds the value and the fields only mirror it.
    return spin_ ? spin_->value() : slider_->value();
}

void DialogFilterOpacity::followUniformFields()
{
    // Valid only while a signal of one of the three controls is being handled; the control that
    // was edited is left as typed and the other two are rewritten.
    const QObject* from = sender();
    if (from == slider_) {
        const QSignalBlocker blockOpacity(opacity_);
        // Without the blockers the rounded percent would come back as an edit: slider 128 shows 50
        // percent, and 50 percent converts to 127, moving the slider away from the chosen value.
        const QSignalBlocker blockPercent(percent_);
        opacity_->setText(QString::number(slider_->value()));
        percent_->setText(QString::number(slider_->value() * percentMaximum / opacityMaximum));
    } else if (from == opacity_) {
        const QSignalBlocker blockSlider(slider_);
        const QSignalBlocker blockPercent(percent_);
        // Empty text converts to 0. The slider clamps what it is given to the parameter's range,
        // so value() stays within it whatever is typed.
        const int typed = opacity_->text().toInt();
        slider_->setValue(typed);
        percent_->setText(QString::number(typed * percentMaximum / opacityMaximum));
    } else if (from == percent_) {
        const QSignalBlocker blockSlider(slider_);
        const QSignalBlocker blockOpacity(opacity_);
        // Rounded down as well: 50 gives 12750 / 100 = 127, 1 gives 2 and 100 gives 255.
        const int typed = percent_->text().toInt() * opacityMaximum / percentMaximum;
        slider_->setValue(typed);
        opacity_->setText(QString::number(typed));
    }
}

void DialogFilterOpacity::onValueChanged()
{
    if (filter_ == OpacityFilter::uniform) {
        // A direct call, not made by a signal, names no edited control and changes nothing here;
        // the spin box kinds carry on regardless.
        if (!sender())
            return;
        followUniformFields();
    }
    if (percentLabel_)
        percentLabel_->setText(lowCutPercent(spin_->value()));
    // Has to follow followUniformFields: for the uniform kind value() reads the slider, which a
    // typed edit has only just moved. As that move is silent, one edit stores and requests once.
    opacityRemembered(filter_) = value();
    requestPreview();
}

void DialogFilterOpacity::run(const tolv::CFilterApplier& applier, int32_t kind,
                              tolv::CImageTile<tolv::CImage32>& image32, tolv::CImageTile<tolv::CImage8>& image8) const
{
    // The grading step is a percentage here and a fraction for the filter, as scripts give it.
    const double values[] = {opacityParameter(filter_).kernelValue(value())};
    runDescribedByDepth(filter(), applier, kind, image32, image8, values);
}

void DialogFilterOpacity::updatePreview()
{
    // Works on the images the preview run supplies, whereas applyFilter hands run() the layer's
    // own.
    previewWith([this](TFilterPreviewRun& preview) {
        run(preview.applier, preview.layerKind, preview.image32, preview.image8);
    });
}

void DialogFilterOpacity::applyFilter(tolv::CFilterApplier& applier)
{
    // Comes before targetLayer() is dereferenced.
    if (!canApply())
        return;
    tolv::CMangaLayer& layer = *targetLayer();
    run(applier, layer.kind, layer.image32, layer.image8);
}

void DialogFilterOpacity::resetRemembered()
{
    // Only the stored values change; a dialog already open keeps what it shows and stores that
    // again at its next edit.
    for (const OpacityFilter filter :
         {OpacityFilter::posterization, OpacityFilter::grading, OpacityFilter::lowCut, OpacityFilter::uniform})
        opacityRemembered(filter) = opacityParameter(filter).initial;
}
