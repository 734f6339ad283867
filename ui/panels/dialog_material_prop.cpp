/*
 * Builds a dialog that asks for a pixel width and a colour, and keeps the caller's exact colour
 * beside the selector's own reading of it. setColor and the show event both place the selector on
 * the stored colour and note what it then reports; color() compares with that note to tell a
 * user's pick from an untouched selector. A pick lives only in the selector, so showing the dialog
 * again drops it.
 */
#include "ui/panels/dialog_material_prop.h"

#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_rows.h"
#include "ui/panels/widget_color_base.h"
#include "ui/panels/widget_color_grad.h"

namespace {

constexpr int materialPropTitleText = 1400;
constexpr int materialPropHintWidth = 200;
constexpr uint32_t materialPropOpaque = 0xff000000u;

constexpr auto materialPropPlacement = placementOf<DialogMaterialProp>;

} // namespace

DialogMaterialProp::DialogMaterialProp(QWidget* parent) : DialogFrameWidthBase(materialPropPlacement(), parent)
{
    setWindowTitle(AppContext::instance().comicMaterialText(materialPropTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    widthBox = addPixelWidthRow(*this, *layout);
    addMillimetreRow(*layout);
    colorWidget = new WidgetColorLayer(this);
    colorWidget->takeServicesFrom(*this);
    // The colour is the frame's: picking it leaves the layer's own colour alone.
    colorWidget->grad->followsLayer = false;
    layout->addWidget(colorWidget);
    layout->addStretch();
    addOkCancelRow(*this, *layout);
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
    // Alpha is forced on in both cases: a stored 0x00123456 left untouched comes back as
    // 0xff123456.
    return (picked == locatedPick_ ? colour_ : picked) | materialPropOpaque;
}

void DialogMaterialProp::locateStoredColor()
{
    tolv::CColorSelector& selector = colorWidget->grad->selector;
    selector.locateColor(colour_);
    // Read back instead of copying colour_, or a rounding by the selector would pass for a user's
    // pick.
    locatedPick_ = selector.pickedColor();
}

QSize DialogMaterialProp::sizeHint() const
{
    return QSize(materialPropHintWidth, 1);
}

void DialogMaterialProp::resetMemory()
{
    materialPropPlacement() = TDialogPlacement();
}

void DialogMaterialProp::showEvent(QShowEvent* event)
{
    DialogFrameWidthBase::showEvent(event);
    locateStoredColor();
    colorWidget->grad->repaint();
}
