/*
 * Runs a filter dialog whose sliders feed one abstract drawLines, used for both the preview and
 * the result. A slider signal only refreshes the labels and stamps the time; the timer, a handle
 * release, Reset, a new seed or a canvas display change then leads to updatePreview. updatePreview
 * and applyToLayer each fill a TLineDraw, and a drawLines override passes it to prepareParam,
 * which reads the sliders and reseeds the generator. Values and seed live in a TMemory held by
 * reference, so they outlast the dialog. A derived constructor has to call initValues itself once
 * its own widgets exist.
 */
#include "ui/filters/dialog_line_effect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <cstdlib>

#include "app/app_context.h"
#include "engine/base/begin_wait_cursor.h"
#include "engine/base/elapsed_clock.h"
#include "engine/base/random.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/fill_mask_into_layer.h"
#include "engine/paint/redud_state.h"
#include "engine/selection/manga_selection.h"
#include "engine/view/manga_preview.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"

namespace {

constexpr int lineLabelStretch = 3;
constexpr int lineSliderStretch = 8;
constexpr int lineValueStretch = 1;
// An aspect row needs room for a word beside its number, so its slider gives up two parts: 3 + 6 +
// 3 makes the same 12 as 3 + 8 + 1, and the label keeps its share of the width.
constexpr int lineAspectSliderStretch = 6;
constexpr int lineAspectValueStretch = 3;
constexpr int lineSquareText = 1007;
constexpr int lineLandscapeText = 1008;
constexpr int linePortraitText = 1009;
// Seeds picked by the button run from 0 to 9999; 0 is also the seed of a first opening and of
// Reset.
constexpr uint64_t lineSeedModulo = 10000;
constexpr int linePreviewLevels = 7;
// The first five rows of every kind.
enum LineRow { lengthRow = 0, lengthRandomRow = 1, widthRow = 2, densityRow = 3, densityRandomRow = 4 };
constexpr double linePercent = 100.0;
constexpr uint8_t lineMaskValue = 255;
// The preview scale of a view at more than half size: the layer's own pixels.
constexpr double fullPreviewScale = 1.0;

tolv::CMangaRedudState& lineState()
{
    return *tolv::CMangaEngine::instance().redudState();
}

} // namespace

// Builds a label, a slider and a value text per row, then the button rows. A row's place in rows
// is also the index of its filter parameter, so the two orders have to agree. memory has to
// outlive the dialog. initValues is not called here, because a virtual call from this constructor
// would not reach the derived initExtras.
DialogLineEffect::DialogLineEffect(tolv::EFilterId filter, WidgetChild* canvas, int titleId,
                                   const std::vector<TRowSpec>& rows, int resetTextId, int seedTextId, TMemory& memory,
                                   double widthHint)
    : DialogFilterFrame(filter, canvas), rows_(rows), memory_(memory), widthHint_(widthHint)
{
    // The show previews itself, once the canvas's display changes are followed.
    setPreviewOnShow(false);
    const AppContext& context = AppContext::instance();
    auto* top = new QHBoxLayout(this);
    leftColumn = new QVBoxLayout;
    rightColumn = new QVBoxLayout;
    top->addLayout(leftColumn);
    top->addLayout(rightColumn);
    for (size_t i = 0; i < rows_.size(); ++i) {
        const TRowSpec& spec = rows_[i];
        const tolv::TFilterParameter& parameter = tolv::filterDescription(filter).parameter(i);
        auto* row = new QHBoxLayout;
        auto* slider = new QSlider(Qt::Horizontal, this);
        // The range is set before the signals are connected, so clamping the slider's start value
        // into it runs no slot.
        slider->setRange(parameter.minimum, parameter.maximum);
        slider->setSingleStep(parameter.step);
        auto* value = new QLabel(QStringLiteral("---"), this);
        const bool aspect = spec.text == ValueText::aspect;
        row->addWidget(new QLabel(context.miscText(spec.textId), this), lineLabelStretch);
        row->addWidget(slider, aspect ? lineAspectSliderStretch : lineSliderStretch);
        row->addWidget(value, aspect ? lineAspectValueStretch : lineValueStretch);
        rightColumn->addLayout(row);
        sliders.push_back(slider);
        valueLabels.push_back(value);
        // A drag can raise both sliderMoved and valueChanged, while setValue from code raises
        // valueChanged alone. Running onSliderMove twice for one step does no harm, since it
        // writes the same labels and state again.
        connect(slider, &QSlider::sliderMoved, this, &DialogLineEffect::onSliderMove);
        connect(slider, &QSlider::valueChanged, this, &DialogLineEffect::onSliderMove);
        connect(slider, &QSlider::sliderReleased, this, &DialogLineEffect::onSliderRelease);
    }
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    auto* reset = new QPushButton(context.miscText(resetTextId), this);
    auto* seed = new QPushButton(context.miscText(seedTextId), this);
    buttonRow->addWidget(reset);
    buttonRow->addWidget(seed);
    rightColumn->addLayout(buttonRow);
    addOkCancelRow(*this, *rightColumn);
    connect(reset, &QPushButton::pressed, this, &DialogLineEffect::onPushReset);
    connect(seed, &QPushButton::pressed, this, &DialogLineEffect::onPushSeed);
    setWindowTitle(context.miscText(titleId));
}

// Only the width comes from the hint; the height of 1 asks for as little as the layout allows.
QSize DialogLineEffect::sizeHint() const
{
    return QSize(filterDialogSizeHint(widthHint_).width(), 1);
}

// A row outside the sliders reads as 0.
int DialogLineEffect::value(int row) const
{
    return row >= 0 && row < int(sliders.size()) ? sliders[size_t(row)]->value() : 0;
}

// On a first opening the kept list is empty, so its size differs from the rows' and the filter's
// initial values fill it. The seed is left alone in that case; only an explicit reset puts it back
// to 0.
void DialogLineEffect::initValues(bool reset)
{
    if (reset || memory_.values.size() != rows_.size()) {
        memory_.values.clear();
        for (size_t i = 0; i < rows_.size(); ++i)
            memory_.values.push_back(filter().parameter(i).initial);
        if (reset)
            memory_.seed = 0;
    }
    // The derived part goes first because the setValue calls below can run onSliderMove, and with
    // it onMoved, which may need that state. onSliderMove leaves memory_.values alone, so the loop
    // can keep reading it.
    initExtras(reset);
    for (size_t i = 0; i < sliders.size(); ++i)
        sliders[i]->setValue(memory_.values[i]);
}

// The list is rebuilt in slider order, the order in which initValues reads it back.
void DialogLineEffect::saveValues()
{
    memory_.values.clear();
    for (const QSlider* slider : sliders)
        memory_.values.push_back(slider->value());
}

// For an aspect row the sign picks the word and is dropped from the number: -25 reads as the
// portrait text followed by 25 %, and 0 as the square text alone. rows_ is indexed unchecked, so
// row has to be valid, as it is from updateLabels.
QString DialogLineEffect::valueText(int row) const
{
    const int n = value(row);
    switch (rows_[size_t(row)].text) {
    case ValueText::pixels:
        return QString::number(n) + QStringLiteral(" px");
    case ValueText::aspect: {
        const AppContext& context = AppContext::instance();
        if (n == 0)
            return context.miscText(lineSquareText);
        return context.miscText(n > 0 ? lineLandscapeText : linePortraitText) + QStringLiteral("  ")
            + QString::number(std::abs(n)) + QStringLiteral(" %");
    }
    case ValueText::percent:
        break;
    }
    return QString::number(n) + QStringLiteral(" %");
}

void DialogLineEffect::updateLabels()
{
    for (size_t i = 0; i < valueLabels.size(); ++i)
        valueLabels[i]->setText(valueText(int(i)));
    updateExtraLabels();
}

// Each move restarts the wait by overwriting changedAt_, so a quick drag does not draw a preview
// at every step.
void DialogLineEffect::onSliderMove(int)
{
    updateLabels();
    changedAt_ = tolv::elapsedMsec();
    pending_ = true;
    onMoved();
}

// Draws at once instead of waiting for the timer, and stores the slider values for the next
// opening.
void DialogLineEffect::onSliderRelease()
{
    updateLabels();
    updatePreview();
    saveValues();
}

// QSlider::setValue sends no signal when the value is unchanged, so labels and preview are
// refreshed here explicitly. resetExtras runs after initValues, so the derived reset has the last
// word over anything the slider signals set.
void DialogLineEffect::onPushReset()
{
    initValues(true);
    updateLabels();
    resetExtras();
    updatePreview();
}

void DialogLineEffect::onPushSeed()
{
    // The clock supplies the seed: 1234567 ms gives 4567. Kept in memory_, it makes later previews
    // and the result repeat this pattern until the next press or Reset.
    memory_.seed = uint64_t(tolv::elapsedMsec()) % lineSeedModulo;
    updatePreview();
}

double DialogLineEffect::previewScale(double zoom)
{
    if (zoom > 0.5)
        return fullPreviewScale;
    // Finds the smallest power of two not below the zoom. A zoom of 0.3 fails against 0.5 at k =
    // 1, passes against 0.25 at k = 2 and returns 0.5; a zoom of exactly 0.25 passes only at k = 3
    // and returns 0.25.
    for (int k = 1; k <= linePreviewLevels; ++k) {
        if (zoom > std::ldexp(1.0, -k))
            return std::ldexp(1.0, -(k - 1));
    }
    return 1.0;
}

// area is filled before the first return, so a caller can use it even when the result is null. The
// returned pointer refers to the document's own mask, not to a copy.
const tolv::CImageTile<tolv::CImage8>* DialogLineEffect::selectionWithContent(const tolv::CMangaDocument& document,
                                                                              tolv::TRect& area)
{
    area = tolv::TRect(0, 0, document.width, document.height);
    const tolv::CMangaSelection* selection = document.activeSelectionMask();
    if (!selection)
        return nullptr;
    const tolv::TRect bounds = selection->mask.getContentBounds();
    if (bounds.isNull())
        return nullptr;
    area = bounds;
    return &selection->mask;
}

// Percent rows become fractions, 45 turning into 0.45, while the line width stays in pixels. An
// override has to call this before each drawing: without the reseeding at the end, the random
// sequence would carry on from the previous drawing and the lines would change.
void DialogLineEffect::prepareParam(tolv::TLineEffectParam& param, const TLineDraw& draw) const
{
    param.length = value(lengthRow) / linePercent;
    param.lengthRandom = value(lengthRandomRow) / linePercent;
    param.lineWidth = value(widthRow);
    param.density = value(densityRow) / linePercent;
    param.densityRandom = value(densityRandomRow) / linePercent;
    param.widthRandom = 0.0;
    param.selection = draw.selection;
    param.offsetX = draw.offsetX;
    param.offsetY = draw.offsetY;
    param.cull = draw.cull;
    param.clip = draw.clip;
    param.highQuality = draw.highQuality ? 1 : 0;
    // The preview and the result draw the same lines from the same seed.
    tolv::seedRandom(uint32_t(memory_.seed));
}

// Two routes lead to the preview buffers. Normally a full-size mask is drawn and filled as OK does
// it; if filterAtFullSize returns false, the lines go straight into the reduced buffer. With no
// layer, or one without pixels, nothing is drawn but the canvas is still repainted.
void DialogLineEffect::updatePreview()
{
    WidgetChild* child = canvas();
    if (!child)
        return;
    const tolv::CMangaDocument& document = child->document();
    const tolv::CMangaView& view = child->view();
    const tolv::CMangaLayer* layer = child->filters().filterLayer();
    tolv::CMangaPreview& preview = child->filters().captureFilterPreview(previewLevel());
    if (layer && layer->isPixelKind()) {
        TLineDraw draw;
        draw.selection = selectionWithContent(document, draw.area);
        draw.offsetX = layer->attributes.ofsx;
        draw.offsetY = layer->attributes.ofsy;
        draw.cull = view.getVisibleRect();
        const double zoom = view.transform.zoom;
        draw.scale = previewScale(zoom);
        // Only what the view shows is drawn; a scroll or zoom draws afresh.
        draw.clip = tolv::lineEffectViewClip(draw.cull, draw.offsetX, draw.offsetY, draw.scale);
        draw.extent = tolv::TRect(0, 0, document.width, document.height);
        const tolv::CMangaRedudState& state = lineState();
        // The lines' coverage in a canvas mask as OK draws it, within what the view shows.
        const auto drawMask = [&](tolv::CImageTile<tolv::CImage8>& mask) {
            // The mask has the document's size and origin, so this copy drops the layer's offset
            // and the view's scale. clip depends on both and is therefore worked out again instead
            // of being taken from draw.
            TLineDraw full = draw;
            full.offsetX = 0;
            full.offsetY = 0;
            full.scale = fullPreviewScale;
            full.clip = tolv::lineEffectViewClip(draw.cull, 0, 0, fullPreviewScale);
            full.highQuality = true;
            mask.resize(document.width, document.height);
            full.depth = 8;
            full.target8 = &mask;
            full.value = lineMaskValue;
            drawLines(full);
        };
        tolv::CMangaSelection* selection = child->filters().filterSelection();
        const uint32_t colour = state.getForeColor();
        // A preview made as OK makes the result shows its bytes: the mask filled into the copy with
        // the layer's own paint; below full size into a copy of the layer at full size, then reduced
        // to the view's level as the layer's own levels of its depth will be (a 1-bit layer's to
        // coverage).
        bool made = false;
        if (draw.scale == fullPreviewScale) {
            tolv::CImageTile<tolv::CImage8> mask;
            drawMask(mask);
            tolv::previewMaskFill(*layer, selection, colour, mask, preview.image32, preview.image8, preview.image1);
            made = true;
        } else {
            made = preview.filterAtFullSize([&](tolv::CImageTile<tolv::CImage32>& image32,
                                                tolv::CImageTile<tolv::CImage8>& image8,
                                                tolv::CImageTile<tolv::CImage1>& image1) {
                tolv::CImageTile<tolv::CImage8> mask;
                drawMask(mask);
                tolv::previewMaskFill(*layer, selection, colour, mask, image32, image8, image1);
            });
        }
        if (!made) {
            // Where no full-size copy could be made, the lines are drawn at the display level
            // directly; a 1-bit layer's in the level's 8-bit buffer.
            if (layer->kind == tolv::CMangaLayer::kind32) {
                draw.depth = 32;
                draw.target32 = &preview.image32;
                draw.colour = colour;
            } else {
                // The target is the preview itself and not a mask, so the value is the
                // foreground's 8-bit one instead of lineMaskValue.
                draw.depth = 8;
                draw.target8 = &preview.image8;
                draw.value = state.getForeColor8();
            }
            drawLines(draw);
        }
    }
    child->edit().repaintCanvas();
}

// Uses the settings of the preview's mask, with offset 0, scale 1, high quality and value 255, so
// the same seed gives matching lines. clip stays null, which includes the parts outside the view.
void DialogLineEffect::applyToLayer()
{
    WidgetChild* child = canvas();
    if (!child)
        return;
    const tolv::CMangaDocument& document = child->document();
    const tolv::CMangaLayer* layer = child->filters().filterLayer();
    if (!layer || !layer->isPixelKind())
        return;
    // The early returns all come before this call, so the wait cursor is begun and ended in pairs.
    tolv::beginWaitCursor();
    TLineDraw draw;
    draw.selection = selectionWithContent(document, draw.area);
    draw.cull = draw.selection ? draw.area : tolv::TRect();
    draw.highQuality = true;
    draw.extent = tolv::TRect(0, 0, document.width, document.height);
    tolv::CImageTile<tolv::CImage8> mask;
    mask.resize(document.width, document.height);
    draw.depth = 8;
    draw.target8 = &mask;
    draw.value = lineMaskValue;
    drawLines(draw);
    addApplied(child->filters().fillLayerFromMask(lineState().getForeColor(), mask));
    tolv::endWaitCursor();
}

void DialogLineEffect::onDisplayAreaChange()
{
    if (isVisible())
        updatePreview();
}

// Dropping the old connection first keeps a repeated show event from adding a second one, which
// would draw the preview twice per scroll. A timerId_ of 0 stands for no timer, so a running timer
// is not doubled either.
void DialogLineEffect::showEvent(QShowEvent* event)
{
    disconnect(displayAreaConnection_);
    if (WidgetChild* child = canvas())
        displayAreaConnection_ =
            connect(child, &WidgetChild::canvasDisplayAreaChange, this, &DialogLineEffect::onDisplayAreaChange);
    updatePreview();
    updateLabels();
    if (!timerId_)
        timerId_ = startTimer(tickMsec, Qt::CoarseTimer);
    DialogFilterFrame::showEvent(event);
}

// A hidden dialog neither follows the canvas nor ticks. Zeroing timerId_ lets the next showEvent
// start a new timer.
void DialogLineEffect::hideEvent(QHideEvent* event)
{
    disconnect(displayAreaConnection_);
    if (timerId_) {
        killTimer(timerId_);
        timerId_ = 0;
    }
    DialogFilterFrame::hideEvent(event);
}

// With ticks about 50 ms apart, a change is drawn at the first tick more than 150 ms after it, so
// usually within about 200 ms. Clearing pending_ stops later ticks from drawing the same change
// again.
void DialogLineEffect::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId_) {
        DialogFilterFrame::timerEvent(event);
        return;
    }
    if (pending_ && tolv::elapsedMsec() - changedAt_ > previewDelayMsec) {
        pending_ = false;
        updatePreview();
    }
}
