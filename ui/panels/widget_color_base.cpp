/*
 * Turns a foreground or palette colour into a pick of the editor's selector: the markers are
 * moved, then onSelectorReleased() is called as if a drag had ended there. What the pick changes
 * is decided by the selector's class. Each subclass creates its selector in its own constructor
 * and passes it to layOut(), because gradWidget() cannot be called while the base is still being
 * built.
 */
#include "ui/panels/widget_color_base.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "ui/panels/dialog_palette.h"
#include "ui/panels/widget_color_grad.h"

namespace {

// The misc text of the apply button and the palette button's icon.
constexpr int colorBaseApplyText = 33;
const char* const colorBasePaletteIcon = ":images/color_palette.png";

} // namespace

WidgetColorBase::WidgetColorBase(QWidget* parent) : QWidget(parent)
{
    applyButton = new QToolButton(this);
    applyButton->setText(AppContext::instance().miscText(colorBaseApplyText));
    paletteButton = new QToolButton(this);
    paletteButton->setIcon(QIcon(QLatin1String(colorBasePaletteIcon)));
    connect(applyButton, &QToolButton::clicked, this, &WidgetColorBase::onApplyFGClicked);
    connect(paletteButton, &QToolButton::clicked, this, &WidgetColorBase::onShowPaletteClicked);
}

void WidgetColorBase::layOut(WidgetColorGradBase* grad)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(applyButton);
    row->addWidget(paletteButton);
    // This installs the widget's layout, and a widget takes only one, so layOut() may run once per
    // editor.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(grad);
    column->addLayout(row);
}

void WidgetColorBase::onApplyFGClicked()
{
    WidgetColorGradBase* grad = gradWidget();
    grad->locateForeColor();
    grad->onSelectorReleased();
}

void WidgetColorBase::applyColor(unsigned int colour)
{
    WidgetColorGradBase* grad = gradWidget();
    grad->selector.locateColor(colour);
    grad->repaint();
    grad->onSelectorReleased();
}

void WidgetColorBase::onShowPaletteClicked()
{
    // The dialog opens on its own; it reads the palette and the data folder of this editor's window.
    DialogPalette dialog(panelServices());
    // The dialog lives on the stack, so the pointer is good only while this method runs and is
    // cleared before it returns.
    paletteDialog = &dialog;
    // Read before exec(), because each click in the palette already moves the selector.
    const unsigned int before = gradWidget()->selector.pickedColor();
    unsigned int result = before;
    connect(&dialog, &DialogPalette::activeColorChanged, this, &WidgetColorBase::onChangePaletteColor);
    // Ok without a click keeps the colour: the dialog's colour is then no choice.
    if (dialog.exec() == QDialog::Accepted && dialog.hasActiveColor())
        result = dialog.activeColor;
    disconnect(&dialog, &DialogPalette::activeColorChanged, this, &WidgetColorBase::onChangePaletteColor);
    paletteDialog = nullptr;
    // Needed after Cancel too: starting from red, a click on blue has already applied blue, and
    // only applying red again takes it back.
    applyColor(result);
}

void WidgetColorBase::onChangePaletteColor()
{
    if (paletteDialog)
        applyColor(paletteDialog->activeColor);
}

WidgetColorBG::WidgetColorBG(QWidget* parent) : WidgetColorBase(parent)
{
    grad = new WidgetColorGradBG(this);
    grad->takeServicesFrom(*this);
    layOut(grad);
}

WidgetColorGradBase* WidgetColorBG::gradWidget() const
{
    return grad;
}

WidgetColorLayer::WidgetColorLayer(QWidget* parent) : WidgetColorBase(parent)
{
    grad = new WidgetColorGradLayer(this);
    // The selector finds the canvas, and with it the active layer, through these services.
    grad->takeServicesFrom(*this);
    layOut(grad);
}

WidgetColorGradBase* WidgetColorLayer::gradWidget() const
{
    return grad;
}
