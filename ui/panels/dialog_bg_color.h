#pragma once

#include <cstdint>
#include <optional>

#include "ui/dialogs/dialog_placement.h"
#include "ui/panels/panel_canvas.h"

class WidgetColorBG;

// The document's background colour, picked in the background colour editor. The dialog only holds the
// pick: the document keeps its colour while it is open, and whoever runs it reads the pick after OK.
class DialogBgColor : public DialogPlacedBase, public PanelServicesHolder {
    Q_OBJECT

public:
    // The editor is made with its own parent (the canvas, for the command) before the dialog lays it out.
    explicit DialogBgColor(QWidget* selectorParent = nullptr, QWidget* parent = nullptr);

    // The colour (0xAARRGGBB) the editor shows when the dialog opens.
    void set(int colour);
    // The colour picked in the editor, opaque; until something else is picked, the colour it was given
    // (the editor's grid may not hold that colour exactly).
    uint32_t pickedColour() const;

    QSize sizeHint() const override { return QSize(100, 1); }

    // Forgets the stored position; for tests.
    static void resetMemory();

    WidgetColorBG* colorBG = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int colour_ = -1;
    // What the editor answered right after it was placed on the given colour.
    std::optional<uint32_t> placedPick_;
};

// Makes the dialog the question the new-illustration page's background swatch asks; its editor shows
// colours as the services' current canvas does. The main window installs it again with its services
// while it lives.
void installBackgroundColourDialog(const TPanelServices* services = nullptr);
