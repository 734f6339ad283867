#pragma once

#include "ui/widgets/workaround_color_dialog.h"

class WidgetChild;

// The document's background colour: while the dialog is open the canvas shows the colour being chosen;
// the caller puts the old colour back afterwards and records the change it keeps. Without a canvas (a
// canvas still to be made) it only picks.
class DialogBgColor : public workaroundColorDialog {
    Q_OBJECT

public:
    DialogBgColor(WidgetChild* canvas, const QColor& initial);

    // The colour chosen so far.
    QColor pickedColour() const { return currentColor(); }

private:
    void preview(const QColor& colour);

    WidgetChild* canvas_;
};
