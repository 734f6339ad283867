/*
 * Asks for a background colour in a modal dialog and hands the pick back. The installed question
 * builds a new dialog for each call, gives it the colour with set, runs it and reads pickedColour
 * only after OK. showEvent places the editor and notes its answer, which pickedColour later
 * compares with.
 */
#include "ui/panels/dialog_bg_color.h"

#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/common/dialog_buttons.h"
#include "ui/dialogs/dialog_placement.h"
#include "ui/dialogs/widget_bg.h"
#include "ui/panels/widget_color_base.h"
#include "ui/panels/widget_color_grad.h"

namespace {

// The new-image text of the dialog's title, "Background Color".
constexpr int bgColorTitleText = 22;
constexpr uint32_t bgColorOpaque = 0xff000000u;

constexpr auto bgColorPlacement = placementOf<DialogBgColor>;

} // namespace

DialogBgColor::DialogBgColor(QWidget* selectorParent, QWidget* parent) : DialogPlacedBase(bgColorPlacement(), parent)
{
    setWindowTitle(AppContext::instance().newImageText(bgColorTitleText));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    colorBG = new WidgetColorBG(selectorParent);
    colorBG->takeServicesFrom(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(colorBG);
    addOkCancelRow(*this, *layout);
}

void DialogBgColor::set(int colour)
{
    colour_ = colour;
}

uint32_t DialogBgColor::pickedColour() const
{
    const uint32_t picked = colorBG->grad->selector.pickedColor();
    // An answer equal to the one noted at opening means nothing else was picked, so the given
    // colour returns exactly: given 0x102030 and placed on 0x102031, this gives 0xff102030.
    if (placedPick_ && picked == *placedPick_)
        return uint32_t(colour_) | bgColorOpaque;
    return picked | bgColorOpaque;
}

void DialogBgColor::resetMemory()
{
    bgColorPlacement() = TDialogPlacement();
}

void DialogBgColor::showEvent(QShowEvent* event)
{
    DialogPlacedBase::showEvent(event);
    colorBG->grad->selector.locateColor(uint32_t(colour_));
    // Read only after locateColor, or it would hold the answer for the editor's earlier place.
    placedPick_ = colorBG->grad->selector.pickedColor();
    colorBG->grad->repaint();
}

void installBackgroundColourDialog(const TPanelServices* services)
{
    setBackgroundColourQuestion([services](uint32_t colour) -> std::optional<uint32_t> {
        DialogBgColor dialog;
        dialog.setPanelServices(services);
        dialog.set(int(colour));
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.pickedColour();
    });
}
