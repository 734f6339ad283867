#include "ui/filters/dialog_gauss.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QSlider>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "engine/document/manga_layer.h"
#include "engine/view/manga_preview.h"

namespace {

enum GaussText { gaussTitleText = 0, gaussValueText = 1, gaussPreviewText = 2 };
constexpr double gaussWidthHint = 350;
constexpr const char* gaussValueKey = "value";

bool gaussTakes(int32_t kind)
{
    return kind == tolv::CMangaLayer::kind32 || kind == tolv::CMangaLayer::kind8;
}

void gaussRun(const tolv::CFilterApplier& applier, int32_t kind, tolv::CImageTile<tolv::CImage32>& image32,
              tolv::CImageTile<tolv::CImage8>& image8, double sigma)
{
    if (kind == tolv::CMangaLayer::kind32)
        applier.boxGaussianBlur32(image32, sigma);
    else if (kind == tolv::CMangaLayer::kind8)
        applier.boxGaussianBlur8(image8, sigma);
}

} // namespace

DialogGauss::DialogGauss(QWidget* parent) : DialogSettingRestorableBase(parent)
{
    AppContext::removeHelpButton(this);
    const AppContext& context = AppContext::instance();
    setWindowTitle(context.gaussText(gaussTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(context.gaussText(gaussValueText), this), 1);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(minimumValue, maximumValue);
    slider_->setValue(minimumValue);
    row->addWidget(slider_, 5);
    valueLabel_ = new QLabel(QString::number(minimumValue), this);
    row->addWidget(valueLabel_, 1);
    layout->addLayout(row);
    preview_ = new QCheckBox(context.gaussText(gaussPreviewText), this);
    preview_->setChecked(true);
    layout->addWidget(preview_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DialogGauss::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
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
    return QJsonObject {{QLatin1String(gaussValueKey), value()}};
}

void DialogGauss::fromJson(const QJsonObject& json)
{
    slider_->setValue(json.value(QLatin1String(gaussValueKey)).toInt(0));
    onValueChange(slider_->value());
}

void DialogGauss::onValueChange(int newValue)
{
    valueLabel_->setText(QString::number(newValue));
    delay_.markChanged();
}

void DialogGauss::onPreviewChecked(bool)
{
    updatePreview();
}

void DialogGauss::updatePreview()
{
    runFilterPreview(previewMargin, [this](TFilterPreviewRun& run) {
        if (preview_->isChecked())
            gaussRun(run.applier, run.layerKind, run.preview.image32, run.preview.image8, value() * run.scale);
    });
}

void DialogGauss::applyToLayer()
{
    runLayerFilter(FilterProgress::none, gaussTakes, [this](TLayerFilterRun& run) {
        // The blur finds its own area: the layer's content, cut to the selection's.
        run.applier.rect.clear();
        gaussRun(run.applier, run.layer.kind, run.layer.image32, run.layer.image8, value());
    });
}

void DialogGauss::showEvent(QShowEvent* event)
{
    placeFilterDialog(*this);
    updatePreview();
    delay_.start(*this);
    DialogSettingRestorableBase::showEvent(event);
}

void DialogGauss::hideEvent(QHideEvent* event)
{
    rememberFilterDialogPlace(*this);
    DialogSettingRestorableBase::hideEvent(event);
}

void DialogGauss::timerEvent(QTimerEvent* event)
{
    if (delay_.isTick(event->timerId()))
        previewTick();
    else
        DialogSettingRestorableBase::timerEvent(event);
}
