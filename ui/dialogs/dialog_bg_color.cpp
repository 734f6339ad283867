#include "ui/dialogs/dialog_bg_color.h"

#include "engine/document/manga_document.h"
#include "ui/canvas/widget_child.h"

DialogBgColor::DialogBgColor(WidgetChild* canvas, const QColor& initial)
    : workaroundColorDialog(initial, canvas)
    , canvas_(canvas)
{
    connect(this, &workaroundColorDialog::currentColorChanged, this, &DialogBgColor::preview);
}

void DialogBgColor::preview(const QColor& colour)
{
    // A new canvas's swatch asks without a canvas to show the colour on.
    if (!canvas_)
        return;
    tolv::TBackgroundColour& background = canvas_->canvas.document->background;
    background.r = uint8_t(colour.red());
    background.g = uint8_t(colour.green());
    background.b = uint8_t(colour.blue());
    canvas_->rebuildView();
}
