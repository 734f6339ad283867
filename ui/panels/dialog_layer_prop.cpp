#include "ui/panels/dialog_layer_prop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "app/app_context.h"
#include "engine/document/manga_document.h"
#include "engine/document/manga_layer.h"
#include "engine/geometry/display_scale.h"
#include "engine/image/image32.h"
#include "engine/page/manga_settings.h"
#include "engine/view/layer_view_picture.h"
#include "ui/canvas/canvas_command_families.h"
#include "ui/canvas/widget_child.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/widget_halftone.h"
#include "ui/dialogs/widget_trackbar_step.h"
#include "ui/panels/panel_canvas.h"
#include "ui/panels/widget_color_base.h"
#include "ui/panels/widget_color_grad.h"
#include "ui/panels/widget_trackbar_simple.h"

namespace {

constexpr double strengthPerPercent = 2.55;
constexpr int strengthPercentMax = 100;
constexpr int edgeWidthMin = 1;
constexpr int edgeWidthMax = 10;
constexpr int effectRowIndent = 20;
// How a row's width is shared: caption and field, and on the edge rows caption, bar and value.
constexpr int captionStretch = 1;
constexpr int fieldStretch = 2;
constexpr int edgeCaptionStretch = 2;
constexpr int edgeBarStretch = 3;
constexpr int edgeValueStretch = 1;
constexpr int dialogWidthHint = 320;
constexpr uint32_t noColourRow = 0xFF000000u;
const QString noEdgeValue = QStringLiteral("---");

enum class LayerPropText {
    name = 0,
    draftLayer = 1,
    title = 2,
    color = 3,
    halftone = 4,
    draftNote = 10,
    effect = 11,
    effectNone = 12,
    watercolorEdge = 13,
    watercolorEdgeCloudy = 14,
    strength = 15,
    width = 16,
};

bool hasEdgeEffect(int effect)
{
    return effect == 1 || effect == 2;
}

// The active layer of the current canvas, which the previews change; null without one.
const tolv::CMangaLayer* previewLayer(const PanelServicesHolder& dialog)
{
    const WidgetChild* child = dialog.panelCanvas();
    return child ? child->document().getActiveLayer() : nullptr;
}

// A previewed edge change shows on the canvas at once: the layer's levels are built again with it.
template <class TChange>
bool showEdgeChange(const PanelServicesHolder& dialog, TChange change)
{
    WidgetChild* child = dialog.panelCanvas();
    return child && child->layerList().previewActiveLayer([&change](tolv::CMangaLayer& edged) {
        change(edged);
        edged.rebuildPyramid();
    });
}

QString layerPropText(LayerPropText id)
{
    return AppContext::instance().layerPropText(int(id));
}

void showPicture(QLabel& preview, const tolv::CImage32& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    picture.toQImage(image, -1);
    preview.setPixmap(QPixmap::fromImage(image));
}

// The preview stands where the image widget goes once dialogs have one.
QLabel* addPreview(QWidget* parent, QVBoxLayout& layout, const tolv::CImage32& thumbnail)
{
    auto* preview = new QLabel(parent);
    showPicture(*preview, thumbnail);
    preview->setAlignment(Qt::AlignCenter);
    layout.addWidget(preview, 0, Qt::AlignCenter);
    return preview;
}

// A row opening with its caption; the caller adds the field, which takes the rest.
QHBoxLayout* captionedRow(QWidget* parent, const QString& caption, Qt::Alignment alignment = {})
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, parent), captionStretch, alignment);
    return row;
}

// The edge rows' captions stand indented under the effect they belong to.
QLabel* edgeCaption(QWidget* parent, LayerPropText id)
{
    auto* caption = new QLabel(layerPropText(id), parent);
    caption->setIndent(effectRowIndent);
    return caption;
}

void addEdgeRow(QVBoxLayout& layout, QLabel* caption, QWidget* bar, QWidget* value)
{
    auto* row = new QHBoxLayout;
    row->addWidget(caption, edgeCaptionStretch);
    row->addWidget(bar, edgeBarStretch);
    row->addWidget(value, edgeValueStretch);
    layout.addLayout(row);
}

} // namespace

bool drawLayer8Preview(WidgetChild& canvas, int32_t layerIndex, tolv::CImage32& picture)
{
    tolv::TPictureChecker checker;
    if (const tolv::TMangaSettings* settings = canvas.document().settings) {
        checker.colour1 = settings->checkerColor1;
        checker.colour2 = settings->checkerColor2;
        checker.cell = std::max(settings->checkerCellSize / 2, 1);
    }
    return canvas.layerList().drawLayer8AsShown(layerIndex, picture, checker);
}

DialogLayerProp::DialogLayerProp(const tolv::CImage32& thumbnail, int32_t kind, bool masking, QWidget* parent)
    : DialogPlacedByKind(parent), kind_(kind)
{
    setWindowTitle(layerPropText(LayerPropText::title));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    preview_ = addPreview(this, *layout, thumbnail);
    addNameRow(*layout);
    if ((kind == tolv::CMangaLayer::kind1 || kind == tolv::CMangaLayer::kind8) && !masking)
        addColourRow(*layout);
    if (kind == tolv::CMangaLayer::kind8)
        addHalftoneRow(*layout);
    if (kind == tolv::CMangaLayer::kind32)
        addEdgeRows(*layout);
    addDraftRow(*layout);
    layout->addStretch(1);
    addOkCancelRow(*this, *layout);
}

void DialogLayerProp::addNameRow(QVBoxLayout& layout)
{
    auto* row = captionedRow(this, layerPropText(LayerPropText::name));
    nameEdit = new QLineEdit(this);
    row->addWidget(nameEdit, fieldStretch);
    layout.addLayout(row);
}

void DialogLayerProp::addColourRow(QVBoxLayout& layout)
{
    auto* row = captionedRow(this, layerPropText(LayerPropText::color), Qt::AlignVCenter);
    colorWidget = new WidgetColorLayer(this);
    colorWidget->takeServicesFrom(*this);
    // The canvas shows a picked colour at once, and so does an 8-bit layer's picture.
    if (kind_ == tolv::CMangaLayer::kind8)
        connect(colorWidget->grad, &WidgetColorGradLayer::colourPreviewed, this, &DialogLayerProp::redrawLayer8Preview);
    row->addWidget(colorWidget, fieldStretch, Qt::AlignLeft);
    layout.addLayout(row);
}

void DialogLayerProp::addHalftoneRow(QVBoxLayout& layout)
{
    auto* row = captionedRow(this, layerPropText(LayerPropText::halftone), Qt::AlignLeft | Qt::AlignVCenter);
    halftone = new WidgetHalftone(true, this);
    row->addWidget(halftone, fieldStretch);
    layout.addLayout(row);
    connect(halftone, &WidgetHalftone::ValueChanged, this, &DialogLayerProp::onHalftoneChanged);
}

void DialogLayerProp::addEdgeRows(QVBoxLayout& layout)
{
    addEffectRow(layout);
    addWidthRow(layout);
    addStrengthRow(layout);
    connect(effectBox, &QComboBox::activated, this, &DialogLayerProp::onComboEffect);
    connect(strengthBar, &WidgetTrackbarSimple::valueChanged, this, &DialogLayerProp::onEffectWcAlphaChanged);
    connect(strengthEdit, &QLineEdit::textChanged, this, &DialogLayerProp::onEffectWcAlphaChanged);
}

void DialogLayerProp::addEffectRow(QVBoxLayout& layout)
{
    auto* row = captionedRow(this, layerPropText(LayerPropText::effect));
    effectBox = new QComboBox(this);
    for (LayerPropText id :
         {LayerPropText::effectNone, LayerPropText::watercolorEdge, LayerPropText::watercolorEdgeCloudy})
        effectBox->addItem(layerPropText(id));
    row->addWidget(effectBox, fieldStretch);
    layout.addLayout(row);
}

void DialogLayerProp::addWidthRow(QVBoxLayout& layout)
{
    widthLabel = edgeCaption(this, LayerPropText::width);
    widthBar = new WidgetTrackbarStep(this);
    widthBar->setRange(edgeWidthMin, edgeWidthMax, edgeWidthMin);
    widthValueLabel = new QLabel(this);
    widthValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addEdgeRow(layout, widthLabel, widthBar, widthValueLabel);
    widthBar->onMove = [this] { onWidthMoved(); };
    widthBar->onRelease = [this] { onWidthReleased(); };
}

void DialogLayerProp::addStrengthRow(QVBoxLayout& layout)
{
    strengthLabel = edgeCaption(this, LayerPropText::strength);
    strengthBar = new WidgetTrackbarSimple(this);
    strengthBar->view.setRange(0, strengthPercentMax, strengthPercentMax);
    strengthEdit = new QLineEdit(this);
    strengthEdit->setAlignment(Qt::AlignRight);
    strengthEdit->setValidator(new QIntValidator(0, strengthPercentMax, strengthEdit));
    addEdgeRow(layout, strengthLabel, strengthBar, strengthEdit);
}

void DialogLayerProp::addDraftRow(QVBoxLayout& layout)
{
    auto* row = captionedRow(this, QString());
    const QString caption = QStringLiteral("%1\n(%2)")
                                .arg(layerPropText(LayerPropText::draftLayer), layerPropText(LayerPropText::draftNote));
    draftBox = new QCheckBox(caption, this);
    row->addWidget(draftBox, fieldStretch);
    layout.addLayout(row);
}

QSize DialogLayerProp::sizeHint() const
{
    return QSize(int(tolv::uiScale() * dialogWidthHint), 1);
}

void DialogLayerProp::setFromLayer(const tolv::TLayerAttributes& attributes)
{
    if (kind_ == tolv::CMangaLayer::kind32) {
        effectBox->setCurrentIndex(attributes.effect);
        loadedAlpha_ = attributes.wcEdgeAlpha;
        alphaTouched_ = false;
        updateEdgeWidthRow(attributes);
        updateEdgeAlphaRow(attributes);
    } else if (kind_ == tolv::CMangaLayer::kind8) {
        halftone->setFromLayer(attributes);
    }
}

void DialogLayerProp::syncColorToLayer()
{
    if (!colorWidget)
        return;
    if (const tolv::CMangaLayer* layer = previewLayer(*this)) {
        colorWidget->grad->selector.locateColor(layer->attributes.color);
        colorWidget->grad->update();
    }
}

uint32_t DialogLayerProp::layerColor() const
{
    return colorWidget ? colorWidget->grad->selector.pickedColor() : noColourRow;
}

int DialogLayerProp::edgeEffect() const
{
    return effectBox ? effectBox->currentIndex() : 0;
}

int DialogLayerProp::edgeWidth() const
{
    return widthBar ? widthBar->value() : edgeWidthMin;
}

int DialogLayerProp::edgeAlpha() const
{
    // A percent round trip is lossy (128 shows as 51, which is 130 again): an untouched strength
    // goes back as the layer had it.
    if (!strengthBar || !alphaTouched_)
        return loadedAlpha_;
    return int(strengthBar->view.value(0) * strengthPerPercent);
}

void DialogLayerProp::updateEdgeWidthRow(const tolv::TLayerAttributes& attributes)
{
    const bool on = hasEdgeEffect(attributes.effect);
    widthBar->setEnabled(on);
    widthLabel->setEnabled(on);
    widthValueLabel->setEnabled(on);
    if (!on) {
        widthValueLabel->setText(noEdgeValue);
        return;
    }
    widthBar->view.setValue(std::clamp(attributes.wcEdgePx, edgeWidthMin, edgeWidthMax));
    widthBar->update();
    showWidth(attributes.wcEdgePx);
}

void DialogLayerProp::updateEdgeAlphaRow(const tolv::TLayerAttributes& attributes)
{
    const bool on = hasEdgeEffect(attributes.effect);
    strengthLabel->setEnabled(on);
    strengthBar->setEnabled(on);
    strengthEdit->setEnabled(on);
    const QSignalBlocker barBlock(strengthBar);
    const QSignalBlocker editBlock(strengthEdit);
    if (!on) {
        strengthEdit->setText(noEdgeValue);
        return;
    }
    setStrengthShown(int(std::ceil(attributes.wcEdgeAlpha / strengthPerPercent)));
}

void DialogLayerProp::setStrengthShown(int percent)
{
    strengthEdit->setText(QString::number(percent));
    strengthBar->view.setValue(0, percent);
    strengthBar->update();
}

void DialogLayerProp::showWidth(int px)
{
    widthValueLabel->setText(QStringLiteral("%1 px").arg(px));
}

void DialogLayerProp::onComboEffect()
{
    if (!showEdgeChange(*this, [this](tolv::CMangaLayer& edged) { edged.setEdgeEffect(effectBox->currentIndex()); }))
        return;
    const tolv::CMangaLayer* layer = previewLayer(*this);
    updateEdgeWidthRow(layer->attributes);
    updateEdgeAlphaRow(layer->attributes);
    update();
}

void DialogLayerProp::onWidthMoved()
{
    if (widthBar->isEnabled())
        showWidth(widthBar->value());
}

void DialogLayerProp::onWidthReleased()
{
    onWidthMoved();
    showEdgeChange(*this, [this](tolv::CMangaLayer& edged) { edged.setEdgePx(widthBar->value()); });
}

void DialogLayerProp::onEffectWcAlphaChanged()
{
    if (!previewLayer(*this))
        return;
    alphaTouched_ = true;
    {
        const QSignalBlocker barBlock(strengthBar);
        const QSignalBlocker editBlock(strengthEdit);
        if (sender() == strengthEdit) {
            strengthBar->view.setValue(0, strengthEdit->text().toInt());
            strengthBar->update();
        } else {
            setStrengthShown(int(std::ceil(strengthBar->view.value(0))));
        }
    }
    showEdgeChange(*this, [this](tolv::CMangaLayer& edged) {
        edged.setEdgeAlpha(int(std::ceil(strengthBar->view.value(0) * strengthPerPercent)));
    });
    update();
}

void DialogLayerProp::onHalftoneChanged()
{
    WidgetChild* child = panelCanvas();
    if (child
        && child->layerList().previewActiveLayer([this](tolv::CMangaLayer& layer) { halftone->applyToLayer(layer); }))
        redrawLayer8Preview();
}

void DialogLayerProp::redrawLayer8Preview()
{
    WidgetChild* child = panelCanvas();
    const QPixmap shown = preview_->pixmap();
    if (!child || shown.isNull())
        return;
    // The layer keeps its size while the dialog is open: the picture keeps the size it was given.
    tolv::CImage32 picture(shown.width(), shown.height());
    if (drawLayer8Preview(*child, child->document().getActiveIndex(), picture))
        showPicture(*preview_, picture);
}

void DialogLayerProp::showEvent(QShowEvent* event)
{
    DialogPlacedByKind::showEvent(event);
    nameEdit->setFocus(Qt::OtherFocusReason);
    nameEdit->selectAll();
}
