/*
 * Shows a slider for the JPEG quality with its number beside it and two lines of advice below. A
 * move of the slider and a call of setQuality() both end in updateValueLabel(), which rewrites the
 * number from the slider and emits changed().
 */
#include "ui/dialogs/widget_jpeg_options.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "app/app_context.h"

namespace {

enum class JpegText { quality = 3, deteriorates = 4, recommendPng = 5 };

} // namespace

WidgetJpegOptions::WidgetJpegOptions(QWidget* parent) : QWidget(parent)
{
    const AppContext& context = AppContext::instance();
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(context.saveOptionsText(int(JpegText::quality)), this), 1);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(minQuality, maxQuality);
    row->addWidget(slider_, 3);
    value_ = new QLabel(this);
    row->addWidget(value_, 1);
    layout->addLayout(row);
    layout->addWidget(new QLabel(context.saveOptionsText(int(JpegText::deteriorates)), this));
    layout->addWidget(new QLabel(context.saveOptionsText(int(JpegText::recommendPng)), this));
    connect(slider_, &QSlider::valueChanged, this, &WidgetJpegOptions::onSliderChange);
}

void WidgetJpegOptions::setQuality(int quality)
{
    slider_->setValue(quality);
    // The slider signals only a value that differs, so this call fills the label and sends
    // changed() even when the quality is already set; a real change sends it twice.
    updateValueLabel();
}

int WidgetJpegOptions::quality() const
{
    return slider_->value();
}

void WidgetJpegOptions::onSliderChange(int)
{
    updateValueLabel();
}

void WidgetJpegOptions::updateValueLabel()
{
    value_->setText(QString::number(slider_->value()));
    emit changed();
}
