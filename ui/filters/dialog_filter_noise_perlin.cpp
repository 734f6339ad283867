/*
 * Fills a layer with Perlin noise and edits the layer's blend mode, opacity and colour along with
 * it. Noise values go from the controls into one static parameter record, which the preview and
 * the final run both read; posterization is the exception and is read from its controls. Blend,
 * opacity and, on a layer that is not 32-bit, the colour are written straight to the layer while
 * the dialog is open. The constructor therefore saves their start values, which reject puts back
 * and accept uses to make the change undoable. Presets, clipboard and saved settings all come in
 * through fromJson.
 */
#include "ui/filters/dialog_filter_noise_perlin.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QListView>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

#include "app/app_context.h"
#include "app/builtin_tables.h"
#include "engine/base/unit_conversion.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/filter/filter_applier.h"
#include "engine/filter/noise_param.h"
#include "engine/paint/redud_state.h"
#include "engine/view/manga_preview.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/catalog_text.h"
#include "ui/common/widget_color_button.h"
#include "ui/common/widget_double_spin_slider.h"
#include "ui/common/widget_spin_slider.h"

namespace {

// The numbers are ids in the filter text catalog, so they must follow the catalog and not the
// order here.
enum class ENoiseText : int {
    posterization = 1,
    title = 20,
    details = 21,
    xZoom = 22,
    yZoom = 23,
    rotate = 24,
    octave = 25,
    persistence = 26,
    cutOff = 27,
    gamma = 28,
    offset = 29,
    variation = 30,
    blend = 31,
    foreColor = 32,
    bgColor = 33,
    opacity = 34,
    random = 550,
    copySettings = 551,
    restoreSettings = 552,
    clipboardTag = 553,
};

constexpr auto noiseText = catalogText<&AppContext::filterText, ENoiseText>;

// The blend modes offered, by layer blend code and layer-panel text id, in list order.
struct TNoiseBlend {
    // Stored as the combo item's data and written to the layer. The codes have a gap (no 4), so a
    // list index can't stand in for one.
    int mode;
    int textId;
};
constexpr TNoiseBlend noiseBlends[] = {
    {1, 10},  {2, 11},  {3, 12},  {5, 28},  {6, 13},  {7, 14},  {8, 16},  {9, 17},  {10, 18},
    {11, 19}, {12, 20}, {13, 21}, {14, 22}, {15, 23}, {16, 24}, {17, 25}, {18, 26},
};
// Used by onBlendChanged when the current item carries no number.
constexpr int noiseNormalBlend = 1;

namespace p = tolv::filter_parameters;
constexpr int noiseGammaDecimals = 2;
constexpr int noiseVariationDecimals = 3;
// A stored "pStep" of 256 is posterization off.
constexpr int noiseLevelsOff = 256;
constexpr int noiseBlendListWidth = 240;
constexpr int noiseRowSpacing = 4;
constexpr int noiseWidthHint = 420;
constexpr int noiseByteMaximum = 255;
// Leaves out the top byte, so two colours that differ in alpha alone count as equal.
constexpr uint32_t noiseRgbMask = 0x00FFFFFFu;
// Written as the background in the settings of a layer that has no background button.
constexpr uint32_t noiseOpaqueBlack = 0xFF000000u;
const char noiseAcceptGroup[] = "DialogFilterNoisePerlin accept";

// A value of the parameter's range (in the control's unit) from one fresh 32-bit value: its remainder by the
// range's size, from the range's start.
int noiseRandomIn(const tolv::TFilterParameter& parameter)
{
    // The + 1 makes both ends reachable. For a range of -5 to 5 the size is 11, so r = 13 leaves 2
    // and gives -3. The remainder is taken unsigned, which keeps it from being negative before the
    // minimum is added.
    const uint32_t r = QRandomGenerator::global()->generate();
    return int(r % uint32_t(parameter.maximum - parameter.minimum + 1)) + parameter.minimum;
}

// A row that starts with the control's name.
QHBoxLayout* noiseLabelledRow(ENoiseText text, QWidget* parent)
{
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(noiseText(text), parent));
    return row;
}

// A control over its parameter's range, starting at value (in the control's unit).
WidgetSpinSlider* noiseSlider(int value, const tolv::TFilterParameter& parameter, QWidget* parent)
{
    return new WidgetSpinSlider(value, parameter.minimum, parameter.maximum, parameter.step, parent);
}

// A control of fractional values: the parameter's range and step in its kernel unit, shown with decimals.
WidgetDoubleSpinSlider* noiseDoubleSlider(double value, const tolv::TFilterParameter& parameter, int decimals,
                                          QWidget* parent)
{
    // The parameter stores whole control units; kernelValue turns the limits and the step into the
    // fractions this control works in, so value has to be in the kernel unit too.
    return new WidgetDoubleSpinSlider(value, parameter.kernelValue(parameter.minimum),
                                      parameter.kernelValue(parameter.maximum), decimals,
                                      parameter.kernelValue(parameter.step), parent);
}

// A record's value in the parameter's control unit, rounded.
int noiseControl(double value, const tolv::TFilterParameter& parameter)
{
    // Rounding matters because fractions are inexact: with a divisor of 100, 0.29 multiplies to
    // just under 29 and a plain cast would give 28.
    return int(std::lround(value * parameter.divisor));
}

QToolButton* noiseToolButton(ENoiseText text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(noiseText(text));
    return button;
}

} // namespace

// One record for all dialogs of this kind, so the noise settings are still there when the dialog
// is opened again. reject() below puts back the layer's attributes but not this record, so values
// tried before a cancel stay as well.
tolv::TNoiseParam& DialogFilterNoisePerlin::sharedParam()
{
    static tolv::TNoiseParam param = tolv::noiseDialogDefaults();
    return param;
}

DialogFilterNoisePerlin::DialogFilterNoisePerlin(WidgetChild* canvas)
    : DialogFilterFrame(tolv::EFilterId::perlinNoise, canvas)
{
    setPreviewsAtFullSize(true);
    setWindowTitle(noiseText(ENoiseText::title));
    // Taken before a control can touch the layer, because the blend, opacity and colour controls
    // write to it at once and these copies are what accept and reject compare with or restore.
    if (const tolv::CMangaLayer* layer = targetLayer()) {
        startBlend_ = layer->attributes.mode;
        startAlpha_ = layer->attributes.alpha;
        startColor_ = layer->attributes.color;
    }
    const bool colour = isColourLayer();
    // On a colour layer the two noise colours follow the current drawing colours at each opening
    // and replace the remembered ones. This has to precede buildControls, which reads them for the
    // colour buttons.
    if (colour) {
        const tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
        sharedParam().setColors(state.getForeColor(), state.getBackColor());
    }
    buildControls(colour);
    // Last, so that giving the controls their start values runs no slot and leaves the layer and
    // the shared record alone.
    connectControls();
}

// False also when there is no target layer, so callers that get true may rely on a layer being
// there.
bool DialogFilterNoisePerlin::isColourLayer() const
{
    const tolv::CMangaLayer* layer = targetLayer();
    return layer && layer->kind == tolv::CMangaLayer::kind32;
}

// The colour flag decides which controls exist. Without it the posterization box, the levels
// slider and the background button are not made, and the other methods test those pointers to find
// out which kind of dialog this is.
void DialogFilterNoisePerlin::buildControls(bool colour)
{
    const tolv::TNoiseParam& param = sharedParam();
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->addLayout(buildPresetRow(content));
    layout->addWidget(buildDetailGroup(content, param));
    layout->addLayout(buildVariationRow(content, param));
    if (colour)
        layout->addLayout(buildPosterizationRow(content));
    layout->addLayout(buildColourRow(content, param, colour));
    layout->addLayout(buildOpacityRow(content));
    layout->addLayout(buildButtonRow(content));
    setContent(content);
}

QHBoxLayout* DialogFilterNoisePerlin::buildPresetRow(QWidget* content)
{
    auto* row = new QHBoxLayout();
    preset_ = new QComboBox(content);
    // The blank first entry has no data. It is what shows before a preset is chosen, and
    // onPresetChanged ignores it because its data is no number.
    preset_->addItem(QString());
    for (const TNoisePreset& preset : noisePresets())
        preset_->addItem(AppContext::instance().filterText(preset.textId), preset.data);
    row->addWidget(preset_, 1);
    details_ = noiseToolButton(ENoiseText::details, content);
    details_->setCheckable(true);
    row->addWidget(details_);
    return row;
}

QGroupBox* DialogFilterNoisePerlin::buildDetailGroup(QWidget* content, const tolv::TNoiseParam& param)
{
    detailGroup_ = new QGroupBox(noiseText(ENoiseText::details), content);
    auto* form = new QFormLayout(detailGroup_);
    x_ = noiseSlider(int(param.denomX), p::perlinZoom, detailGroup_);
    y_ = noiseSlider(int(param.denomY), p::perlinZoom, detailGroup_);
    // The record keeps the angle in radians while the slider turns whole degrees; onValueChanged
    // converts back with the parameter's kernelValue.
    rotate_ = noiseSlider(int(std::lround(tolv::radToDeg(param.angle))), p::perlinRotation, detailGroup_);
    octave_ = noiseSlider(param.octaves, p::perlinOctaves, detailGroup_);
    persistence_ =
        noiseSlider(noiseControl(param.persistence, p::perlinPersistence), p::perlinPersistence, detailGroup_);
    cutOff_ = noiseSlider(noiseControl(param.cutoff, p::perlinCutOff), p::perlinCutOff, detailGroup_);
    gamma_ = noiseDoubleSlider(param.gamma, p::perlinGamma, noiseGammaDecimals, detailGroup_);
    offset_ = noiseSlider(param.offset, p::perlinOffset, detailGroup_);
    const std::pair<ENoiseText, QWidget*> rows[] = {
        {ENoiseText::xZoom, x_},
        {ENoiseText::yZoom, y_},
        {ENoiseText::rotate, rotate_},
        {ENoiseText::octave, octave_},
        {ENoiseText::persistence, persistence_},
        {ENoiseText::cutOff, cutOff_},
        {ENoiseText::gamma, gamma_},
        {ENoiseText::offset, offset_},
    };
    for (const auto& [text, control] : rows)
        form->addRow(noiseText(text), control);
    // Hidden until the details button is toggled. The sliders exist and are read all the same, so
    // presets and random values work with the group closed.
    detailGroup_->hide();
    return detailGroup_;
}

QHBoxLayout* DialogFilterNoisePerlin::buildVariationRow(QWidget* content, const tolv::TNoiseParam& param)
{
    QHBoxLayout* row = noiseLabelledRow(ENoiseText::variation, content);
    variation_ = noiseDoubleSlider(param.zValue, p::perlinVariation, noiseVariationDecimals, content);
    row->addWidget(variation_, 1);
    return row;
}

// Takes nothing from the shared record, which has no part in posterization: it starts unchecked at
// the initial level count, with the slider disabled until the box is checked.
QHBoxLayout* DialogFilterNoisePerlin::buildPosterizationRow(QWidget* content)
{
    auto* row = new QHBoxLayout();
    posterization_ = new QCheckBox(noiseText(ENoiseText::posterization), content);
    levels_ = noiseSlider(p::perlinLevels.initial, p::perlinLevels, content);
    levels_->setEnabled(false);
    row->addWidget(posterization_);
    row->addWidget(levels_, 1);
    return row;
}

QHBoxLayout* DialogFilterNoisePerlin::buildColourRow(QWidget* content, const tolv::TNoiseParam& param, bool colour)
{
    QHBoxLayout* row = noiseLabelledRow(ENoiseText::blend, content);
    blend_ = new QComboBox(content);
    auto* list = new QListView(blend_);
    list->setMinimumWidth(noiseBlendListWidth);
    blend_->setView(list);
    for (const TNoiseBlend& entry : noiseBlends)
        blend_->addItem(AppContext::instance().layerPanelText(entry.textId), entry.mode);
    // A mode that is not offered gives -1 and leaves the first entry showing. The layer keeps its
    // own mode in that case until onBlendChanged runs.
    const int blendIndex = blend_->findData(startBlend_);
    if (blendIndex >= 0)
        blend_->setCurrentIndex(blendIndex);
    row->addWidget(blend_, 1);
    row->addSpacing(noiseRowSpacing);
    row->addWidget(new QLabel(noiseText(ENoiseText::foreColor), content));
    // One button with two meanings: the noise's foreground on a colour layer, the layer's own
    // colour on the others.
    foreColor_ = new WidgetColorButton(colour ? param.foreColor : startColor_, content);
    row->addWidget(foreColor_);
    if (colour) {
        row->addSpacing(noiseRowSpacing);
        row->addWidget(new QLabel(noiseText(ENoiseText::bgColor), content));
        bgColor_ = new WidgetColorButton(param.backColor, content);
        row->addWidget(bgColor_);
    }
    row->addStretch();
    return row;
}

QHBoxLayout* DialogFilterNoisePerlin::buildOpacityRow(QWidget* content)
{
    QHBoxLayout* row = noiseLabelledRow(ENoiseText::opacity, content);
    // Integer division from byte to slider unit, so the way back is not exact: with a maximum of
    // 100, an alpha of 128 shows as 50, and 50 is written back as 127. The layer's alpha is
    // therefore left alone until the slider reports a change or settings are loaded.
    opacity_ = noiseSlider(startAlpha_ * p::perlinOpacity.maximum / noiseByteMaximum, p::perlinOpacity, content);
    row->addWidget(opacity_, 1);
    return row;
}

QHBoxLayout* DialogFilterNoisePerlin::buildButtonRow(QWidget* content)
{
    auto* row = new QHBoxLayout();
    random_ = noiseToolButton(ENoiseText::random, content);
    copy_ = noiseToolButton(ENoiseText::copySettings, content);
    restore_ = noiseToolButton(ENoiseText::restoreSettings, content);
    row->addWidget(random_);
    row->addWidget(copy_);
    row->addWidget(restore_);
    return row;
}

void DialogFilterNoisePerlin::connectControls()
{
    connect(preset_, &QComboBox::currentIndexChanged, this, &DialogFilterNoisePerlin::onPresetChanged);
    connect(details_, &QToolButton::toggled, this, &DialogFilterNoisePerlin::onShowDetailChanged);
    for (WidgetSpinSlider* slider : {x_, y_, rotate_, octave_, persistence_, cutOff_, offset_})
        connect(slider, &WidgetSpinSlider::valueChanged, this, &DialogFilterNoisePerlin::onValueChanged);
    for (WidgetDoubleSpinSlider* slider : {gamma_, variation_})
        connect(slider, &WidgetDoubleSpinSlider::valueChanged, this, &DialogFilterNoisePerlin::onValueChanged);
    connect(blend_, &QComboBox::currentIndexChanged, this, &DialogFilterNoisePerlin::onBlendChanged);
    connect(foreColor_, &WidgetColorButton::colorChanged, this, &DialogFilterNoisePerlin::onColorChanged);
    connect(foreColor_, &WidgetColorButton::colorChanging, this, &DialogFilterNoisePerlin::onColorChanging);
    connect(opacity_, &WidgetSpinSlider::valueChanged, this, &DialogFilterNoisePerlin::onLayerAlphaChanged);
    // The background button exists just on colour layers, where the levels slider and the
    // posterization box were built too, so this one test covers all three.
    if (bgColor_) {
        connect(bgColor_, &WidgetColorButton::colorChanged, this, &DialogFilterNoisePerlin::onBGColorChanged);
        connect(bgColor_, &WidgetColorButton::colorChanging, this, &DialogFilterNoisePerlin::onBGColorChanging);
        connect(levels_, &WidgetSpinSlider::valueChanged, this, &DialogFilterNoisePerlin::onValueChanged);
        // clicked is sent for the user's clicks and not for setChecked, so setControls can change
        // the box without running the slot.
        connect(posterization_, &QCheckBox::clicked, this, &DialogFilterNoisePerlin::onValueChanged);
    }
    connect(random_, &QToolButton::clicked, this, &DialogFilterNoisePerlin::RandomGen);
    connect(copy_, &QToolButton::clicked, this, &DialogFilterNoisePerlin::toClipboard);
    connect(restore_, &QToolButton::clicked, this, &DialogFilterNoisePerlin::fromClipboard);
}

QString DialogFilterNoisePerlin::settingsDirectory() const
{
    // A subfolder of its own under the frame's directory keeps these settings apart from those of
    // other filters.
    return DialogFilterFrame::settingsDirectory() + QStringLiteral("DialogFilterNoisePerlin/");
}

QSize DialogFilterNoisePerlin::sizeHint() const
{
    // The height of 1 asks for as little as possible and leaves the real height to the minimum the
    // contents need, which changes when the details are shown or hidden.
    return QSize(noiseWidthHint, 1);
}

// A snapshot in the controls' units, not the kernel's: rotation in degrees, opacity as the slider
// shows it. setControls and fromJson take the same units, so a saved record goes back in without
// conversion.
TNoiseSettings DialogFilterNoisePerlin::settings() const
{
    TNoiseSettings s;
    s.x = x_->value();
    s.y = y_->value();
    s.octaves = octave_->value();
    s.persistence = persistence_->value();
    s.rotate = rotate_->value();
    s.zValue = variation_->value();
    s.cutoff = cutOff_->value();
    s.gamma = gamma_->value();
    s.offset = offset_->value();
    s.foreColor = foreColor_->color();
    s.bgColor = bgColor_ ? bgColor_->color() : noiseOpaqueBlack;
    s.blend = blend_->currentData().toInt();
    s.layerAlpha = opacity_->value();
    // pStep stays unset when posterization is off or not available; setControls reads an unset
    // value as off.
    if (posterization_ && posterization_->isChecked())
        s.pStep = levels_->value();
    return s;
}

QJsonObject DialogFilterNoisePerlin::toJson() const
{
    return noiseSettingsToJson(settings());
}

// Moving a slider can run onValueChanged while later controls still hold old values. That does no
// lasting harm, since the slot reads all noise controls anew and fromJson calls it once more after
// this returns. Blend, opacity and colours are left to fromJson.
void DialogFilterNoisePerlin::setControls(const TNoiseSettings& s)
{
    x_->setValue(s.x);
    y_->setValue(s.y);
    octave_->setValue(s.octaves);
    persistence_->setValue(s.persistence);
    rotate_->setValue(s.rotate);
    variation_->setValue(s.zValue);
    cutOff_->setValue(s.cutoff);
    gamma_->setValue(s.gamma);
    offset_->setValue(s.offset);
    if (posterization_) {
        const QSignalBlocker quiet(posterization_);
        if (s.pStep) {
            // Clamped to the slider's range before it is set; the off value is tested on the
            // unclamped number, so 256 unchecks the box whatever the slider ends up showing.
            levels_->setValue(std::min(*s.pStep, p::perlinLevels.maximum));
            posterization_->setChecked(*s.pStep != noiseLevelsOff);
        } else {
            // A record without the value switches posterization off instead of leaving what the
            // preset before it had set.
            levels_->setValue(p::perlinLevels.initial);
            posterization_->setChecked(false);
        }
    }
}

// Takes over a whole record. After setting a control it calls that control's slot directly,
// because a control that already held the value may send no signal and the layer or the shared
// record must still be brought in line.
void DialogFilterNoisePerlin::fromJson(const QJsonObject& json)
{
    const TNoiseSettings s = noiseSettingsFromJson(json);
    setControls(s);
    onValueChanged();
    const int blendIndex = blend_->findData(s.blend);
    // A mode the list does not offer leaves the selection as it is, and the call below then writes
    // that selected mode to the layer.
    if (blendIndex >= 0) {
        // Blocked so that the layer is updated once, by the direct call.
        const QSignalBlocker quiet(blend_);
        blend_->setCurrentIndex(blendIndex);
    }
    onBlendChanged();
    opacity_->setValue(s.layerAlpha);
    onLayerAlphaChanged();
    foreColor_->setColor(s.foreColor);
    // This is the call that reaches a layer of another kind: there onColorChanging writes the
    // layer's colour, while onColorChanged does nothing. On a colour layer both set the noise's
    // foreground.
    onColorChanging(foreColor_->color());
    onColorChanged(foreColor_->color());
    if (bgColor_) {
        bgColor_->setColor(s.bgColor);
        onBGColorChanged(bgColor_->color());
    }
}

// One line for the blend mode and one for the opacity; a third with the level count follows when
// posterization is on.
QString DialogFilterNoisePerlin::defaultPresetNote() const
{
    QString note = noiseText(ENoiseText::blend) + QStringLiteral(": ") + blend_->currentText() + QLatin1Char('\n')
        + noiseText(ENoiseText::opacity) + QStringLiteral(": ") + QString::number(opacity_->value()) + QLatin1Char('%');
    if (posterization_ && posterization_->isChecked())
        note += QLatin1Char('\n') + noiseText(ENoiseText::posterization) + QStringLiteral(": ")
            + QString::number(levels_->value());
    return note;
}

void DialogFilterNoisePerlin::showLayerChange()
{
    if (WidgetChild* child = canvas())
        child->filters().showFilterLayerAttributes();
}

// Copies all noise controls at once, whichever of them changed, and converts those whose record
// unit differs. Being free of arguments, it serves as slot for whole and fractional sliders and
// the check box, and as the final step of fromJson and RandomGen.
void DialogFilterNoisePerlin::onValueChanged()
{
    tolv::TNoiseParam& param = sharedParam();
    param.denomX = x_->value();
    param.denomY = y_->value();
    param.octaves = octave_->value();
    param.persistence = p::perlinPersistence.kernelValue(persistence_->value());
    param.angle = p::perlinRotation.kernelValue(rotate_->value());
    param.zValue = variation_->value();
    param.cutoff = p::perlinCutOff.kernelValue(cutOff_->value());
    param.gamma = gamma_->value();
    param.offset = offset_->value();
    // levels_ and posterization_ are built together, so testing one is enough before using the
    // other.
    if (levels_)
        levels_->setEnabled(posterization_->isChecked());
    requestPreview();
}

void DialogFilterNoisePerlin::onBlendChanged()
{
    tolv::CMangaLayer* layer = targetLayer();
    if (!layer)
        return;
    // toInt gives 0 both for a stored 0 and for missing data; the flag tells them apart.
    bool number = false;
    const int mode = blend_->currentData().toInt(&number);
    layer->attributes.mode = number ? mode : noiseNormalBlend;
    showLayerChange();
}

void DialogFilterNoisePerlin::onLayerAlphaChanged()
{
    tolv::CMangaLayer* layer = targetLayer();
    if (!layer)
        return;
    // The reverse of the scaling in buildOpacityRow. Multiplying first keeps the precision: with a
    // maximum of 100, 50 gives 12750 / 100 = 127 and 100 gives the full 255.
    layer->attributes.alpha = uint8_t(opacity_->value() * noiseByteMaximum / p::perlinOpacity.maximum);
    showLayerChange();
}

// A colour layer has the colour mixed into its pixels, so the noise must be made again. On other
// layers the colour is an attribute beside the pixels, and showing the changed attributes is
// enough without a new noise run.
void DialogFilterNoisePerlin::onColorChanging(QRgb color)
{
    if (isColourLayer()) {
        sharedParam().foreColor = color;
        requestPreview();
        return;
    }
    if (tolv::CMangaLayer* layer = targetLayer()) {
        layer->attributes.color = color;
        showLayerChange();
    }
}

void DialogFilterNoisePerlin::onColorChanged(QRgb color)
{
    // Other layers took the colour while it was being chosen.
    if (isColourLayer())
        onColorChanging(color);
}

// Connected, and called by fromJson, where the background button exists, so no check of the layer
// kind is needed.
void DialogFilterNoisePerlin::onBGColorChanged(QRgb color)
{
    sharedParam().backColor = color;
    requestPreview();
}

void DialogFilterNoisePerlin::onBGColorChanging(QRgb color)
{
    onBGColorChanged(color);
}

void DialogFilterNoisePerlin::onShowDetailChanged(bool shown)
{
    detailGroup_->setVisible(shown);
    // Grows the window by one pixel at the bottom, a real change of size, before adjustSize() fits
    // it to the contents.
    setGeometry(geometry().adjusted(0, 0, 0, 1));
    adjustSize();
}

void DialogFilterNoisePerlin::onPresetChanged()
{
    bool number = false;
    const TNoisePreset* preset = findNoisePreset(preset_->currentData().toInt(&number));
    // Both tests are needed: the blank entry has no number, and a number may match no preset. In
    // either case the controls stay as they are.
    if (!number || !preset)
        return;
    fromJson(QJsonDocument::fromJson(QByteArray(preset->json)).object());
}

// Draws the eight controls of the detail group and leaves variation, posterization, blend, opacity
// and colours as they were. The closing onValueChanged covers the case where a draw equals the old
// value and sends no signal.
void DialogFilterNoisePerlin::RandomGen()
{
    // One draw per control, in this order.
    x_->setValue(noiseRandomIn(p::perlinZoom));
    y_->setValue(noiseRandomIn(p::perlinZoom));
    rotate_->setValue(noiseRandomIn(p::perlinRotation));
    octave_->setValue(noiseRandomIn(p::perlinOctaves));
    persistence_->setValue(noiseRandomIn(p::perlinPersistence));
    cutOff_->setValue(noiseRandomIn(p::perlinCutOff));
    // Drawn in whole control units like the others, then converted, because this slider holds the
    // fractional kernel value.
    gamma_->setValue(p::perlinGamma.kernelValue(noiseRandomIn(p::perlinGamma)));
    offset_->setValue(noiseRandomIn(p::perlinOffset));
    onValueChanged();
}

void DialogFilterNoisePerlin::toClipboard()
{
    QGuiApplication::clipboard()->setText(noiseClipboardText(settings(), noiseText(ENoiseText::clipboardTag)));
}

void DialogFilterNoisePerlin::fromClipboard()
{
    // Text that does not yield a settings object changes nothing.
    if (const std::optional<QJsonObject> json = noiseClipboardObject(QGuiApplication::clipboard()->text()))
        fromJson(*json);
}

void DialogFilterNoisePerlin::runNoise(const tolv::CFilterApplier& applier, int32_t kind,
                                       tolv::CImageTile<tolv::CImage32>& image32,
                                       tolv::CImageTile<tolv::CImage8>& image8) const
{
    // A copy of the shared record, so the noise call works on one fixed set of values.
    const tolv::TNoiseParam param = sharedParam();
    // The kind picks the image that is filled; the other one is left untouched, and a layer of a
    // third kind gets no noise at all.
    if (kind == tolv::CMangaLayer::kind32) {
        applier.perlinNoise32(image32, param);
        // Comes after the noise because it reduces the tones just made. The box is used without a
        // null check: it exists when the target was a colour layer at construction, so the layer's
        // kind must not change while the dialog is open.
        if (posterization_->isChecked())
            applier.posterize32(image32, levels_->value());
    } else if (kind == tolv::CMangaLayer::kind8) {
        applier.perlinNoise8(image8, param);
    }
}

void DialogFilterNoisePerlin::updatePreview()
{
    // The noise's value at a pixel comes from the pixel's place: below full size it is made at full size
    // and reduced, as the layer's level shows it after OK.
    previewWith([this](TFilterPreviewRun& run) { runNoise(run.applier, run.layerKind, run.image32, run.image8); });
}

void DialogFilterNoisePerlin::applyFilter(tolv::CFilterApplier& applier)
{
    // Needed before targetLayer() is dereferenced below.
    if (!canApply())
        return;
    tolv::CMangaLayer& layer = *targetLayer();
    runNoise(applier, layer.kind, layer.image32, layer.image8);
}

// Makes one undoable group of the attribute changes, already on the layer, and the pixel change,
// still to be made by the frame's accept. Without a canvas or a layer there is nothing to group,
// so the frame handles it alone.
void DialogFilterNoisePerlin::accept()
{
    WidgetChild* child = canvas();
    tolv::CMangaLayer* layer = targetLayer();
    if (!child || !layer) {
        DialogFilterFrame::accept();
        return;
    }
    const tolv::TLayerAttributes& now = layer->attributes;
    // The mask ignores alpha in the colour: 0xFF102030 against 0x00102030 differs in the top byte
    // alone and counts as unchanged.
    const bool attributesChanged =
        ((now.color ^ startColor_) & noiseRgbMask) != 0 || now.mode != startBlend_ || now.alpha != startAlpha_;
    // A layer the noise cannot paint whose attributes are as they were gets no empty undo step.
    if (!attributesChanged && !canApply()) {
        // Calls QDialog directly and so closes the dialog without the frame's own accept step.
        QDialog::accept();
        return;
    }
    // Copied from the current attributes and then wound back in three fields, so the other
    // attributes are the same before and after. It must be a copy, since now refers to the live
    // layer.
    tolv::TLayerAttributes before = now;
    before.color = startColor_;
    before.mode = startBlend_;
    before.alpha = startAlpha_;
    // A null pointer tells the group that the attributes did not change. The frame's accept runs
    // inside the callback so that its pixel change falls within the same group.
    addApplied(child->filters().applyFilterGroup(noiseAcceptGroup, attributesChanged ? &before : nullptr,
                                                 [this] { DialogFilterFrame::accept(); }));
}

void DialogFilterNoisePerlin::reject()
{
    if (tolv::CMangaLayer* layer = targetLayer()) {
        // The controls wrote these straight to the layer, so a cancel has to put them back by hand
        // and refresh what shows them before the frame closes the dialog.
        layer->attributes.color = startColor_;
        layer->attributes.mode = startBlend_;
        layer->attributes.alpha = startAlpha_;
        if (WidgetChild* child = canvas())
            child->filters().showFilterLayerAttributes();
    }
    DialogFilterFrame::reject();
}
