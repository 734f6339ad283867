#include "ui/filters/dialog_filter_opacity.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/widget_child.h"

namespace {

// The values of this run, offered by the next dialog of each kind.
int posterizationLevels = 4;
double gradingStep = 0.2;
int lowCutThreshold = 16;
int uniformOpacity = 128;

constexpr int opacityPreviewDelayMsec = 100;
constexpr int posterizationWidth = 180;
constexpr int opacityDialogWidth = 240;
constexpr int opacityFieldWidth = 50;
constexpr int lowCutTextHeight = 50;
constexpr int opacityMaximum = 255;
constexpr int percentMaximum = 100;
constexpr int posterizationMaximum = 256;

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

QString filterText(EFilterText id)
{
    return AppContext::instance().filterText(int(id));
}

// What every dialog of this file does on construction: title, preview delay and fixed width.
void opacityDialogFrame(DialogFilterBase& dialog, EFilterText title, int width)
{
    dialog.setWindowTitle(filterText(title));
    dialog.setFixedWidth(int(width * AppContext::instance().devicePixelRatio(&dialog)));
}

int opacityScaled(QWidget& widget, int pixels)
{
    return int(pixels * AppContext::instance().devicePixelRatio(&widget));
}

QSpinBox* opacitySpin(QWidget* parent, const char* name, int maximum)
{
    auto* spin = new QSpinBox(parent);
    if (name)
        spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(1, maximum);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

bool opacityLayerTakes(const tolv::CMangaLayer* layer, bool eightBit)
{
    return layer && (layer->kind == tolv::CMangaLayer::kind32 || (eightBit && layer->kind == tolv::CMangaLayer::kind8));
}

// Runs the filter on the image of the layer's depth: the preview capture's or the layer's own.
template <class Filter32, class Filter8>
void opacityRun(DialogFilterBase& dialog, bool preview, Filter32 filter32, Filter8 filter8)
{
    tolv::CMangaLayer* layer = dialog.targetLayer();
    WidgetChild* canvas = dialog.canvas();
    if (!layer || !canvas)
        return;
    tolv::CMangaPreview& capture = canvas->canvas.view->preview;
    if (layer->kind == tolv::CMangaLayer::kind32)
        filter32(preview ? capture.image32 : layer->image32);
    else if (layer->kind == tolv::CMangaLayer::kind8)
        filter8(preview ? capture.image8 : layer->image8);
}

} // namespace

DialogFilterColorPosterization::DialogFilterColorPosterization(QWidget* parent) : DialogFilterBase(parent)
{
    setPreviewDelay(opacityPreviewDelayMsec);
    opacityDialogFrame(*this, EFilterText::posterizationTitle, posterizationWidth);
    auto* content = new QWidget(this);
    auto* grid = new QGridLayout(content);
    grid->addWidget(new QLabel(filterText(EFilterText::gradationAmount), content), 0, 0);
    levels_ = opacitySpin(content, "step", posterizationMaximum);
    grid->addWidget(levels_, 0, 1);
    connect(levels_, &QSpinBox::valueChanged, this, &DialogFilterColorPosterization::onValueChanged);
    setContent(content);
    levels_->setValue(posterizationLevels);
}

void DialogFilterColorPosterization::onValueChanged()
{
    posterizationLevels = levels_->value();
    requestPreview();
}

bool DialogFilterColorPosterization::canApply() const
{
    return DialogFilterBase::canApply() && opacityLayerTakes(targetLayer(), false);
}

void DialogFilterColorPosterization::applyPreview(tolv::CFilterApplier& applier)
{
    if (canApply())
        opacityRun(*this, true, [&](auto& image) { applier.posterize32(image, posterizationLevels); }, [](auto&) {});
}

void DialogFilterColorPosterization::applyFilter(tolv::CFilterApplier& applier)
{
    if (canApply())
        opacityRun(*this, false, [&](auto& image) { applier.posterize32(image, posterizationLevels); }, [](auto&) {});
}

DialogFilterOpacityGrading::DialogFilterOpacityGrading(QWidget* parent) : DialogFilterBase(parent)
{
    setPreviewDelay(opacityPreviewDelayMsec);
    opacityDialogFrame(*this, EFilterText::gradingTitle, opacityDialogWidth);
    auto* content = new QWidget(this);
    auto* grid = new QGridLayout(content);
    grid->addWidget(new QLabel(filterText(EFilterText::gradationAmount), content), 0, 0);
    step_ = opacitySpin(content, "step", percentMaximum);
    grid->addWidget(step_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), content), 0, 2);
    connect(step_, &QSpinBox::valueChanged, this, &DialogFilterOpacityGrading::onValueChanged);
    setContent(content);
    step_->setValue(int(std::lround(gradingStep * percentMaximum)));
}

void DialogFilterOpacityGrading::onValueChanged()
{
    gradingStep = step_->value() / double(percentMaximum);
    requestPreview();
}

bool DialogFilterOpacityGrading::canApply() const
{
    return DialogFilterBase::canApply() && opacityLayerTakes(targetLayer(), true);
}

void DialogFilterOpacityGrading::applyPreview(tolv::CFilterApplier& applier)
{
    if (canApply())
        opacityRun(
            *this, true, [&](auto& image) { applier.opacityGrading32(image, gradingStep); },
            [&](auto& image) { applier.opacityGrading8(image, gradingStep); });
}

void DialogFilterOpacityGrading::applyFilter(tolv::CFilterApplier& applier)
{
    if (canApply())
        opacityRun(
            *this, false, [&](auto& image) { applier.opacityGrading32(image, gradingStep); },
            [&](auto& image) { applier.opacityGrading8(image, gradingStep); });
}

DialogFilterOpacityLowCut::DialogFilterOpacityLowCut(QWidget* parent) : DialogFilterBase(parent)
{
    setPreviewDelay(opacityPreviewDelayMsec);
    opacityDialogFrame(*this, EFilterText::lowCutTitle, opacityDialogWidth);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    auto* explanation = new QLabel(filterText(EFilterText::lowCutExplanation), content);
    explanation->setWordWrap(true);
    explanation->setAlignment(Qt::AlignTop);
    explanation->setMinimumHeight(opacityScaled(*this, lowCutTextHeight));
    column->addWidget(explanation);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(filterText(EFilterText::threshold), content));
    threshold_ = opacitySpin(content, nullptr, opacityMaximum);
    threshold_->setMinimumWidth(opacityScaled(*this, opacityFieldWidth));
    row->addWidget(threshold_);
    percent_ = new QLabel(content);
    row->addWidget(percent_);
    column->addLayout(row);
    connect(threshold_, &QSpinBox::valueChanged, this, &DialogFilterOpacityLowCut::onValueChanged);
    setContent(content);
    threshold_->setValue(lowCutThreshold);
    // The label follows the value even when that value is the spin box's own start.
    percent_->setText(QStringLiteral("%1%").arg(threshold_->value() * percentMaximum / opacityMaximum));
}

void DialogFilterOpacityLowCut::onValueChanged()
{
    percent_->setText(QStringLiteral("%1%").arg(threshold_->value() * percentMaximum / opacityMaximum));
    lowCutThreshold = threshold_->value();
    requestPreview();
}

bool DialogFilterOpacityLowCut::canApply() const
{
    return DialogFilterBase::canApply() && opacityLayerTakes(targetLayer(), true);
}

void DialogFilterOpacityLowCut::applyPreview(tolv::CFilterApplier& applier)
{
    if (canApply())
        opacityRun(
            *this, true, [&](auto& image) { applier.opacityLowCut32(image, uint8_t(lowCutThreshold)); },
            [&](auto& image) { applier.opacityLowCut8(image, uint8_t(lowCutThreshold)); });
}

void DialogFilterOpacityLowCut::applyFilter(tolv::CFilterApplier& applier)
{
    if (canApply())
        opacityRun(
            *this, false, [&](auto& image) { applier.opacityLowCut32(image, uint8_t(lowCutThreshold)); },
            [&](auto& image) { applier.opacityLowCut8(image, uint8_t(lowCutThreshold)); });
}

DialogFilterOpacityUniform::DialogFilterOpacityUniform(QWidget* parent) : DialogFilterBase(parent)
{
    setPreviewDelay(opacityPreviewDelayMsec);
    opacityDialogFrame(*this, EFilterText::uniformTitle, opacityDialogWidth);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    auto* percentRow = new QHBoxLayout();
    percentRow->addWidget(new QLabel(AppContext::instance().uiText(opacityUiText) + QStringLiteral(":"), content), 2);
    percent_ = new QLineEdit(content);
    percent_->setObjectName(QStringLiteral("OpacityPar"));
    percent_->setValidator(new QIntValidator(1, percentMaximum, percent_));
    percent_->setAlignment(Qt::AlignRight);
    percent_->setMinimumWidth(opacityScaled(*this, opacityFieldWidth));
    percentRow->addWidget(percent_, 1);
    percentRow->addWidget(new QLabel(QStringLiteral("%"), content));
    column->addLayout(percentRow);
    auto* sliderRow = new QHBoxLayout();
    slider_ = new QSlider(Qt::Horizontal, content);
    slider_->setObjectName(QStringLiteral("Slider"));
    slider_->setRange(1, opacityMaximum);
    sliderRow->addWidget(slider_, 10);
    opacity_ = new QLineEdit(content);
    opacity_->setObjectName(QStringLiteral("Opacity"));
    opacity_->setValidator(new QIntValidator(1, opacityMaximum, opacity_));
    opacity_->setAlignment(Qt::AlignRight);
    opacity_->setMinimumWidth(opacityScaled(*this, opacityFieldWidth));
    sliderRow->addWidget(opacity_, 1);
    column->addLayout(sliderRow);
    connect(slider_, &QSlider::valueChanged, this, &DialogFilterOpacityUniform::onValueChanged);
    connect(opacity_, &QLineEdit::textChanged, this, &DialogFilterOpacityUniform::onValueChanged);
    connect(percent_, &QLineEdit::textChanged, this, &DialogFilterOpacityUniform::onValueChanged);
    setContent(content);
    slider_->setValue(uniformOpacity);
    // The fields show the slider's value from the start, also when it was the slider's own.
    const QSignalBlocker blockOpacity(opacity_);
    const QSignalBlocker blockPercent(percent_);
    opacity_->setText(QString::number(slider_->value()));
    percent_->setText(QString::number(slider_->value() * percentMaximum / opacityMaximum));
}

void DialogFilterOpacityUniform::onValueChanged()
{
    const QObject* from = sender();
    if (!from)
        return;
    if (from == slider_) {
        const QSignalBlocker blockOpacity(opacity_);
        const QSignalBlocker blockPercent(percent_);
        opacity_->setText(QString::number(slider_->value()));
        percent_->setText(QString::number(slider_->value() * percentMaximum / opacityMaximum));
    } else if (from == opacity_) {
        const QSignalBlocker blockSlider(slider_);
        const QSignalBlocker blockPercent(percent_);
        const int value = opacity_->text().toInt();
        slider_->setValue(value);
        percent_->setText(QString::number(value * percentMaximum / opacityMaximum));
    } else if (from == percent_) {
        const QSignalBlocker blockSlider(slider_);
        const QSignalBlocker blockOpacity(opacity_);
        const int value = percent_->text().toInt() * opacityMaximum / percentMaximum;
        slider_->setValue(value);
        opacity_->setText(QString::number(value));
    }
    uniformOpacity = slider_->value();
    requestPreview();
}

bool DialogFilterOpacityUniform::canApply() const
{
    return DialogFilterBase::canApply() && opacityLayerTakes(targetLayer(), true);
}

void DialogFilterOpacityUniform::applyPreview(tolv::CFilterApplier& applier)
{
    if (canApply())
        opacityRun(
            *this, true, [&](auto& image) { applier.opacityUniform32(image, uint8_t(uniformOpacity)); },
            [&](auto& image) { applier.opacityUniform8(image, uint8_t(uniformOpacity)); });
}

void DialogFilterOpacityUniform::applyFilter(tolv::CFilterApplier& applier)
{
    if (canApply())
        opacityRun(
            *this, false, [&](auto& image) { applier.opacityUniform32(image, uint8_t(uniformOpacity)); },
            [&](auto& image) { applier.opacityUniform8(image, uint8_t(uniformOpacity)); });
}
