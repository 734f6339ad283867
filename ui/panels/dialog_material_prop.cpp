#include "ui/panels/dialog_material_prop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/dialogs/dialog_rows.h"
#include "ui/dialogs/frame_width_text.h"
#include "ui/panels/widget_color_base.h"
#include "ui/panels/widget_color_grad.h"

namespace {

constexpr int materialPropTitleText = 1400;
constexpr int materialPropHintWidth = 200;
constexpr uint32_t materialPropOpaque = 0xff000000u;

constexpr auto materialPropPlacement = placementOf<DialogMaterialProp>;

} // namespace

DialogMaterialProp::DialogMaterialProp(QWidget* parent) : DialogPlacedBase(materialPropPlacement(), parent)
{
    setWindowTitle(AppContext::instance().comicMaterialText(materialPropTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    widthBox = addPixelWidthRow(*this, *layout);
    auto* millimetreRow = new QHBoxLayout;
    millimetreLabel = new QLabel(QStringLiteral("1 mm"), this);
    millimetreRow->addStretch();
    millimetreRow->addWidget(millimetreLabel);
    layout->addLayout(millimetreRow);
    colorWidget = new WidgetColorLayer(this);
    // The colour is the frame's: picking it leaves the layer's own colour alone.
    colorWidget->grad->followsLayer = false;
    layout->addWidget(colorWidget);
    layout->addStretch();
    addOkCancelRow(*this, *layout);
    connect(widthBox, &QSpinBox::valueChanged, this, &DialogMaterialProp::onSpin);
}

void DialogMaterialProp::setLineWidth(int width)
{
    widthBox->setValue(width);
}

int DialogMaterialProp::lineWidth() const
{
    return widthBox->value();
}

void DialogMaterialProp::setColor(uint32_t colour)
{
    colour_ = colour;
    locateStoredColor();
}

uint32_t DialogMaterialProp::color() const
{
    // The selector shows the nearest colour it can: left untouched, the frame keeps its own.
    const uint32_t picked = colorWidget->grad->selector.pickedColor();
    return (picked == locatedPick_ ? colour_ : picked) | materialPropOpaque;
}

void DialogMaterialProp::locateStoredColor()
{
    tolv::CColorSelector& selector = colorWidget->grad->selector;
    selector.locateColor(colour_);
    locatedPick_ = selector.pickedColor();
}

void DialogMaterialProp::setDocumentDpi(int dpi)
{
    dpi_ = dpi;
}

QSize DialogMaterialProp::sizeHint() const
{
    return QSize(materialPropHintWidth, 1);
}

void DialogMaterialProp::resetMemory()
{
    materialPropPlacement() = TDialogPlacement();
}

void DialogMaterialProp::onSpin(int)
{
    if (dpi_)
        millimetreLabel->setText(frameWidthMillimetres(lineWidth(), *dpi_));
}

void DialogMaterialProp::showEvent(QShowEvent* event)
{
    DialogPlacedBase::showEvent(event);
    widthBox->setFocus(Qt::OtherFocusReason);
    widthBox->selectAll();
    onSpin(widthBox->value());
    locateStoredColor();
    colorWidget->grad->repaint();
}
