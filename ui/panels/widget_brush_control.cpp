#include "ui/panels/widget_brush_control.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

#include "app/app_context.h"
#include "engine/base/elapsed_clock.h"
#include "engine/document/manga_engine.h"
#include "engine/paint/redud_state.h"
#include "ui/canvas/widget_child.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_brush_preview.h"
#include "ui/canvas/widget_combo_slider.h"

namespace {

tolv::TBrushInfo* controlledBrush()
{
    tolv::CMangaRedudState* state = tolv::CMangaEngine::instance().redudState();
    return state ? state->getBrush() : nullptr;
}

} // namespace

WidgetBrushControl::WidgetBrushControl(QWidget* parent)
    : QWidget(parent)
{
    const AppContext& context = AppContext::instance();
    sizeSlider = new WidgetComboSlider(10, 1, 1000, QStringLiteral("px"), this);
    opacitySlider = new WidgetComboSlider(100, 1, 100, QStringLiteral("%"), this);
    minWidthSlider = new WidgetComboSlider(0, 0, 100, QStringLiteral("%"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(new QLabel(context.uiText(48), this));
    layout->addWidget(sizeSlider);
    layout->addWidget(new QLabel(context.uiText(23), this));
    layout->addWidget(opacitySlider);
    layout->addWidget(new QLabel(context.brushEditText(6), this));
    layout->addWidget(minWidthSlider);
    layout->addStretch(1);
    connect(sizeSlider, &WidgetComboSlider::valueChanging, this, &WidgetBrushControl::onSizeChanging);
    connect(sizeSlider, &WidgetComboSlider::valueChanging, this, &WidgetBrushControl::showSizeOnCanvas);
    connect(sizeSlider, &WidgetComboSlider::valueChanged, this, &WidgetBrushControl::onSizeChanging);
    connect(opacitySlider, &WidgetComboSlider::valueChanging, this, &WidgetBrushControl::onOpacityChanging);
    connect(opacitySlider, &WidgetComboSlider::valueChanged, this, &WidgetBrushControl::onOpacityChanging);
    connect(minWidthSlider, &WidgetComboSlider::valueChanging, this, &WidgetBrushControl::onOptionSlider);
    connect(minWidthSlider, &WidgetComboSlider::valueChanged, this, &WidgetBrushControl::onOption);
    connect(sizeSlider->mSlider, &QSlider::sliderPressed, this, [this] { trackBarDragging = true; });
    connect(sizeSlider->mSlider, &QSlider::sliderReleased, this, [this] { trackBarDragging = false; });
    refresh();
}

int64_t WidgetBrushControl::now() const
{
    return clock_ ? clock_() : int64_t(tolv::elapsedMsec());
}

void WidgetBrushControl::refresh()
{
    const tolv::TBrushInfo* brush = controlledBrush();
    if (!brush)
        return;
    sizeSlider->setValue(int(std::lround(brush->size)));
    opacitySlider->setValue(int(std::lround(brush->alpha * 100.0)));
    minWidthSlider->setValue(int(std::lround(brush->minR * 100.0)));
}

void WidgetBrushControl::brushEdited()
{
    if (WidgetBrushPreview* preview = AppContext::instance().brushPreviewPanel)
        preview->updatePreview();
}

void WidgetBrushControl::onSizeChanging(int value)
{
    if (tolv::TBrushInfo* brush = controlledBrush()) {
        brush->storedSize = brush->setSize(value);
        brushEdited();
    }
}

void WidgetBrushControl::stepBrushSize(bool decrease)
{
    tolv::TBrushInfo* brush = controlledBrush();
    if (!brush)
        return;
    constexpr double smallStep = 0.1;
    constexpr double middleStep = 0.5;
    constexpr double largeStep = 1.0;
    constexpr double smallEnd = 1.0;
    constexpr double middleEnd = 15.0;
    // The field shows whole pixels: while it shows the record's size rounded, the record's own
    // size is the one to step from, so that half steps are not lost to the rounding.
    bool number = false;
    double size = sizeSlider->mText->text().toDouble(&number);
    if (!number)
        size = 0.0;
    if (number && std::lround(brush->size) == std::lround(size))
        size = brush->size;
    if (decrease)
        size -= size <= smallEnd ? smallStep : size <= middleEnd ? middleStep : largeStep;
    else
        size += size < smallEnd ? smallStep : size < middleEnd ? middleStep : largeStep;
    brush->storedSize = brush->setSize(size);
    refresh();
    brushEdited();
}

void WidgetBrushControl::showSizeOnCanvas(int value)
{
    if (WidgetChild* child = trackBarDragging ? panelCanvas() : nullptr)
        child->showBrushCircle(value, true);
}

void WidgetBrushControl::onOpacityChanging(int value)
{
    if (tolv::TBrushInfo* brush = controlledBrush()) {
        brush->alpha = value / 100.0;
        brushEdited();
    }
}

void WidgetBrushControl::onOptionSlider(int)
{
    optionPending_ = true;
    optionChangedAt_ = now();
}

void WidgetBrushControl::applyPendingOption()
{
    if (optionPending_ && now() - optionChangedAt_ >= optionDelayMsec)
        onOption();
}

void WidgetBrushControl::onOption()
{
    optionPending_ = false;
    if (tolv::TBrushInfo* brush = controlledBrush()) {
        brush->setMinR(minWidthSlider->value() / 100.0);
        brushEdited();
    }
}
