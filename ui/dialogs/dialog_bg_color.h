#pragma once

#include <QColorDialog>

class WidgetChild;

// The document's background colour: while the dialog is open the canvas shows the colour being chosen;
// the caller puts the old colour back afterwards and records the change it keeps.
class DialogBgColor : public QColorDialog {
    Q_OBJECT

public:
    DialogBgColor(WidgetChild* canvas, const QColor& initial);

    // The colour chosen so far.
    QColor pickedColour() const { return currentColor(); }

private:
    void preview(const QColor& colour);

    WidgetChild* canvas_;
};
