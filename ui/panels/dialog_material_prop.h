#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_frame_width.h"
#include "ui/panels/panel_canvas.h"

class WidgetColorLayer;

// The properties of a frame material: its line width (1 to 100 pixels, with millimetres at the
// document's resolution beside it) and its border colour. It only asks; the command applies.
class DialogMaterialProp : public DialogFrameWidthBase, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit DialogMaterialProp(QWidget* parent = nullptr);

    // 0xAARRGGBB; the selector stands on it when the dialog shows.
    void setColor(uint32_t colour);
    // The picked colour, always opaque; the stored colour itself while the selector is untouched.
    uint32_t color() const;
    QSize sizeHint() const override;
    static void resetMemory();

    WidgetColorLayer* colorWidget = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void locateStoredColor();

    uint32_t colour_ = 0xff000000u;
    // What the selector showed right after standing on the stored colour.
    uint32_t locatedPick_ = 0;
};
