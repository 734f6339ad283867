/*
 * Fills the active layer with a repeated pattern made from the dialog's controls and two colours.
 * makePatternTexture builds the texture and wagaraFillParam says how it is laid; preview and OK
 * use both, so they agree. The preview works on a captured copy, while OK hands the texture to the
 * canvas's own fill. Pattern, size and density are kept in a record for the run, and the colours
 * are fetched at each show. Slider moves wait for the preview delay; the list, the check box and
 * the buttons preview at once.
 */
#include "ui/filters/dialog_wagara.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimerEvent>
#include <QVBoxLayout>

#include <numbers>
#include <utility>

#include "app/app_context.h"
#include "engine/base/random.h"
#include "engine/base/wait_cursor.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_engine.h"
#include "engine/document/manga_layer.h"
#include "engine/edit/texture_fill.h"
#include "engine/filter/japanese_pattern_texture.h"
#include "engine/geometry/rect.h"
#include "engine/history/manga_undo.h"
#include "engine/page/manga_settings.h"
#include "engine/paint/redud_state.h"
#include "engine/pyramid/image_pyramid.h"
#include "engine/selection/manga_selection.h"
#include "engine/tool/manga_event.h"
#include "engine/view/manga_view.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_central.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/catalog_text.h"
#include "ui/filters/filter_slider_row.h"

namespace {

// The pattern names are a block that starts at firstPattern: pattern 3 has text 1503. The title at
// 1550 ends the block, which leaves room for 50 patterns.
enum class EWagaraText : int {
    firstPattern = 1500,
    title = 1550,
    name = 1551,
    size = 1552,
    transparent = 1553,
    exchange = 1554,
    random = 1555,
    density = 1556,
    angle = 1557,
    degrees = 1558,
};

constexpr auto wagaraText = catalogText<&AppContext::miscText, EWagaraText>;

// What the dialog keeps for the rest of the run.
struct TWagaraRemembered {
    // The row in the combo box, which is also the index given to the pattern maker.
    int pattern = 0;
    int size = tolv::filter_parameters::wagaraSize.initial;
    int density = tolv::filter_parameters::wagaraDensity.initial;
};

// One record shared by the dialogs of the run. Handlers write it as values change, and the next
// constructor reads it.
TWagaraRemembered& wagaraRemembered()
{
    static TWagaraRemembered remembered;
    return remembered;
}

constexpr int wagaraVisibleItems = 30;
// Positions in the filter's parameter list, used through wagaraParameter.
enum class EWagaraParameter { size = 0, angle = 1, density = 2 };
constexpr int wagaraHalfTurn = 180;
constexpr double wagaraWidthHint = 300;
// Random colour channels stay below full strength: rand() modulo 255.
constexpr int32_t wagaraChannelSpan = 255;
constexpr uint32_t wagaraAlphaMask = 0xFF000000u;
const char wagaraUndoName[] = "Filter (Japanese Pattern)";

// The label, slider and value text of one slider row, stretched 2 : 5 : 1.
QSlider* wagaraSliderRow(QVBoxLayout& layout, QWidget* parent, const QString& label,
                         const tolv::TFilterParameter& parameter, QLabel*& value, QLabel** title = nullptr)
{
    auto* row = new QHBoxLayout();
    auto* name = new QLabel(label, parent);
    row->addWidget(name, 2);
    auto* slider = new QSlider(Qt::Horizontal, parent);
    setFilterRange(*slider, parameter);
    row->addWidget(slider, 5);
    // A stand-by text until updateLabels writes the slider's value at the end of the constructor.
    value = new QLabel(QStringLiteral("0"), parent);
    row->addWidget(value, 1);
    layout.addLayout(row);
    // Asked for by the density row alone, whose label is greyed along with its slider.
    if (title)
        *title = name;
    return slider;
}

const tolv::TFilterParameter& wagaraParameter(EWagaraParameter which)
{
    return tolv::filterDescription(tolv::EFilterId::wagara).parameter(size_t(which));
}

uint32_t wagaraRandomColour(uint32_t colour)
{
    // The alpha is kept and the three colour channels are drawn anew, from 0 to 254. With
    // 0xFF102030 and the draws 300, 255 and 10 the channels become 45, 0 and 10, which gives
    // 0xFF2D000A.
    uint32_t out = colour & wagaraAlphaMask;
    for (const int shift : {16, 8, 0})
        out |= uint32_t(tolv::randomValue() % wagaraChannelSpan) << shift;
    return out;
}

// Preview and apply alike: the pattern repeated from the layer's origin, turned by the angle and
// sampled smoothly only when turned.
tolv::TTextureFillParam wagaraFillParam(int degrees)
{
    tolv::TTextureFillParam param;
    // Degrees to radians: 90 / 180 * pi is a quarter turn.
    param.angle = degrees / double(wagaraHalfTurn) * std::numbers::pi;
    param.smooth = degrees != 0;
    param.wrap = true;
    return param;
}

const tolv::TDither& wagaraDither(const tolv::CMangaDocument& document)
{
    // Static because a reference is returned: the default must outlive the call for documents
    // without settings.
    static const tolv::TDither plainDither;
    return document.settings ? document.settings->dither : plainDither;
}

} // namespace

DialogWagara::DialogWagara(WidgetChild* canvas) : DialogFilterFrame(tolv::EFilterId::wagara, canvas)
{
    // setPreviewsAtFullSize is not used here, as updatePreview chooses its level itself.
    setPreviewDelay(previewDelayMsec);
    setWindowTitle(wagaraText(EWagaraText::title));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    const TWagaraRemembered& remembered = wagaraRemembered();
    auto* layout = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout();
    nameRow->addWidget(new QLabel(wagaraText(EWagaraText::name), this), 1);
    combo_ = new QComboBox(this);
    combo_->setMaxVisibleItems(wagaraVisibleItems);
    // Added in index order, so the box's current index can serve as the pattern index throughout.
    for (int i = 0; i < tolv::japanesePatternCount; ++i)
        combo_->addItem(AppContext::instance().miscText(int(EWagaraText::firstPattern) + i));
    combo_->setCurrentIndex(remembered.pattern);
    nameRow->addWidget(combo_, 3);
    layout->addLayout(nameRow);

    size_ = wagaraSliderRow(*layout, this, wagaraText(EWagaraText::size), wagaraParameter(EWagaraParameter::size),
                            sizeText_);
    // Set after the row has its range, since QSlider would clamp the value to the range it has at
    // that moment, and before the connections, so no preview is requested.
    size_->setValue(remembered.size);
    // The angle has no remembered value; each new dialog starts from what setFilterRange sets up.
    angle_ = wagaraSliderRow(*layout, this, wagaraText(EWagaraText::angle), wagaraParameter(EWagaraParameter::angle),
                             angleText_);
    density_ = wagaraSliderRow(*layout, this, wagaraText(EWagaraText::density),
                               wagaraParameter(EWagaraParameter::density), densityText_, &densityLabel_);
    density_->setValue(remembered.density);
    // Density is offered for the polka dot pattern alone. onComboType applies the same rule, but
    // it runs on the user's choice and not for the index set above, so it is repeated here.
    const bool dots = remembered.pattern == polkaDotIndex;
    for (QWidget* widget : std::initializer_list<QWidget*>{densityLabel_, density_, densityText_})
        widget->setEnabled(dots);

    transparent_ = new QCheckBox(wagaraText(EWagaraText::transparent), this);
    layout->addWidget(transparent_);
    auto* buttonRow = new QHBoxLayout();
    exchange_ = new QPushButton(wagaraText(EWagaraText::exchange), this);
    random_ = new QPushButton(wagaraText(EWagaraText::random), this);
    buttonRow->addWidget(exchange_);
    buttonRow->addWidget(random_);
    layout->addLayout(buttonRow);
    addOkCancelRow(*this, *layout);
    connect(combo_, &QComboBox::activated, this, &DialogWagara::onComboType);
    connect(size_, &QSlider::valueChanged, this, &DialogWagara::onSizeChange);
    connect(angle_, &QSlider::valueChanged, this, &DialogWagara::onRotChange);
    connect(density_, &QSlider::valueChanged, this, &DialogWagara::onDensityChange);
    connect(transparent_, &QCheckBox::clicked, this, &DialogWagara::onCheckTransparent);
    connect(exchange_, &QPushButton::clicked, this, &DialogWagara::onButtonExchange);
    connect(random_, &QPushButton::clicked, this, &DialogWagara::onButtonRandom);
    // The value texts still read "0" here, because the sliders were placed before their signals
    // were connected.
    updateLabels();
}

QSize DialogWagara::sizeHint() const
{
    return filterDialogSizeHint(wagaraWidthHint);
}

void DialogWagara::makePatternTexture(tolv::CImageTile<tolv::CImage32>& target) const
{
    // Transparent puts a zero background, alpha included, into the texture. background_ itself is
    // untouched, so unticking the box brings the colour back.
    const uint32_t background = transparent_->isChecked() ? 0u : background_;
    tolv::makeJapanesePatternTexture(target, combo_->currentIndex(), size_->value(), colour_, background,
                                     density_->value());
}

// There are two routes. At a reduced level the pattern is first laid at full size and then
// reduced. At level 0, or when filterAtFullSize returns false, it is laid directly on the
// preview's images at the display level. A layer that is neither 32-bit nor 8-bit, or a missing
// layer, gets no pattern and only a repaint.
void DialogWagara::updatePreview()
{
    WidgetChild* child = canvas();
    if (!child)
        return;
    const tolv::CMangaView& view = child->view();
    const tolv::TViewLevel level = view.transform.levelForZoom();
    // Below full size the pattern is laid on the layer's own pixels at full size, as OK lays it, and
    // reduced as the layer's levels are: the level the result shows (a pattern read at the level is not
    // its minified fill, whose fine edges average). The fill reads no neighbours: no margin.
    tolv::CMangaPreview& preview = child->filters().captureFilterPreview(level.level > 0 ? 0 : previewLevel());
    const tolv::CMangaLayer* layer = child->filters().filterLayer();
    const bool colour = layer && layer->kind == tolv::CMangaLayer::kind32;
    const bool grey = layer && layer->kind == tolv::CMangaLayer::kind8;
    if (level.level > 0 && (colour || grey)) {
        tolv::CImageTile<tolv::CImage32> texture;
        makePatternTexture(texture);
        // A selection whose mask has no tiles counts as none, and the whole page is then filled.
        const tolv::CMangaSelection* selection = child->filters().filterSelection();
        const tolv::CImageTile<tolv::CImage8>* mask =
            selection && !selection->mask.getTileBounds().isNull() ? &selection->mask : nullptr;
        const tolv::CMangaDocument& document = child->document();
        const bool reduced =
            preview.filterAtFullSize([&](tolv::CImageTile<tolv::CImage32>& image32,
                                         tolv::CImageTile<tolv::CImage8>& image8, tolv::CImageTile<tolv::CImage1>&) {
                // OK's rectangle: the selection's tile bounds or the page, in layer pixels; cut to the copy.
                tolv::TRect rect = mask ? mask->getTileBounds() : tolv::TRect(0, 0, document.width, document.height);
                // From page to layer pixels: with the layer offset by (100, 50), the page's corner
                // (0, 0) becomes (-100, -50). This has to come before the cut, because
                // fullSizeRect is in layer pixels.
                rect.x -= layer->attributes.ofsx;
                rect.y -= layer->attributes.ofsy;
                tolv::intersectRect(rect, rect, preview.fullSizeRect);
                // Nothing of the area lies on the copy, so it stays unfilled.
                if (rect.isNull())
                    return;
                tolv::TTextureFillParam param = wagaraFillParam(angle_->value());
                // The rectangle is now in layer pixels while the mask's bounds are in page pixels;
                // the offsets let the fill relate the two.
                param.layerOffsetX = layer->attributes.ofsx;
                param.layerOffsetY = layer->attributes.ofsy;
                // Exactly one of the two image pointers is set here, by the layer's kind.
                tolv::fillWithTexture(colour ? &image32 : nullptr, grey ? &image8 : nullptr, nullptr, rect, mask,
                                      texture, param, wagaraDither(document));
            });
        // The result is complete, and going on would lay the pattern a second time by the other
        // route.
        if (reduced) {
            child->edit().repaintCanvas();
            return;
        }
    }
    // Reached at level 0 and as the fallback for a reduced level. A level below 0 gets no fill.
    if (level.level >= 0 && (colour || grey)) {
        tolv::TPreviewInfo info;
        preview.fillPreviewInfo(info);
        tolv::CImageTile<tolv::CImage32> texture;
        makePatternTexture(texture);
        // The pattern is read at the display level, not minified texel by texel.
        tolv::CImagePyramid<tolv::CImage32> pyramid(&texture, tolv::ELevelTiles::fixed, tolv::ELevelSize::evenDown);
        // Level 0 reads the texture itself, so the smaller levels are built only when one of them
        // is needed.
        if (level.level > 0)
            pyramid.rebuildLevels();
        // The pyramid was given the texture's address and source may point into the pyramid, so
        // both have to live until the fill is done.
        const tolv::CImageTile<tolv::CImage32>* source = level.level == 0 ? &texture : pyramid.levelAt(level.level);
        tolv::TTextureFillParam param = wagaraFillParam(angle_->value());
        param.scale = level.scale;
        param.layerOffsetX = info.layerOffsetX;
        param.layerOffsetY = info.layerOffsetY;
        // Without a texture at that level the fill is skipped and the canvas is just repainted.
        if (source)
            tolv::fillWithTexture(colour ? &preview.image32 : nullptr, grey ? &preview.image8 : nullptr, nullptr,
                                  info.rect, info.selectionImage, *source, param, wagaraDither(child->document()));
    }
    child->edit().repaintCanvas();
}

void DialogWagara::applyToLayer()
{
    WidgetChild* child = canvas();
    if (!child)
        return;
    // Both scopes last to the end of the method and so cover making the texture as well as the
    // fill.
    const tolv::CWaitCursorScope wait;
    const TCentralProgressScope progress;
    tolv::CImageTile<tolv::CImage32> texture;
    // Built afresh from the controls, so OK uses their present values even when a delayed preview
    // has not run yet.
    makePatternTexture(texture);
    // A fill refused (busy engine, hidden or locked layer) changes nothing and leaves no step to undo.
    addApplied(child->filters().fillLayerTexture(wagaraUndoName, texture, wagaraFillParam(angle_->value())));
}

void DialogWagara::updateLabels()
{
    sizeText_->setText(QString::number(size_->value()));
    angleText_->setText(QString::number(angle_->value()) + QLatin1Char(' ') + wagaraText(EWagaraText::degrees));
    densityText_->setText(QString::number(density_->value()));
}

void DialogWagara::onComboType(int index)
{
    const bool dots = index == polkaDotIndex;
    for (QWidget* widget : std::initializer_list<QWidget*>{densityLabel_, density_, densityText_})
        widget->setEnabled(dots);
    // Stored at the choice, not at OK. The size and density handlers do the same.
    wagaraRemembered().pattern = index;
    updatePreview();
}

void DialogWagara::onSizeChange(int value)
{
    wagaraRemembered().size = value;
    updateLabels();
    requestPreview();
}

void DialogWagara::onRotChange(int)
{
    // Unlike size and density, the angle is not written to the record.
    updateLabels();
    requestPreview();
}

void DialogWagara::onDensityChange(int value)
{
    wagaraRemembered().density = value;
    updateLabels();
    requestPreview();
}

void DialogWagara::onCheckTransparent(bool)
{
    updatePreview();
}

void DialogWagara::onButtonExchange(bool)
{
    // Works with Transparent ticked too: the hidden background becomes the pattern's colour, and
    // the old pattern colour waits in background_ until the box is cleared.
    std::swap(colour_, background_);
    updatePreview();
}

void DialogWagara::onButtonRandom(bool)
{
    // Each colour passes its own alpha on, so a see-through one stays as see-through as it was.
    colour_ = wagaraRandomColour(colour_);
    background_ = wagaraRandomColour(background_);
    updatePreview();
}

void DialogWagara::showEvent(QShowEvent* event)
{
    // The colours are the current ones at every show, before its preview.
    const tolv::CMangaRedudState& state = *tolv::CMangaEngine::instance().redudState();
    // Colours exchanged or drawn at random during an earlier show of the same dialog are replaced
    // here.
    colour_ = state.getForeColor();
    background_ = state.getBackColor();
    DialogFilterFrame::showEvent(event);
}

void DialogWagara::resetRemembered()
{
    // Back to the member defaults: the first pattern and the described initial size and density.
    // An open dialog keeps its controls as they are.
    wagaraRemembered() = {};
}
