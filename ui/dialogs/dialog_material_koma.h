#pragma once

#include "ui/dialogs/dialog_frame_width.h"

class QComboBox;
class QLabel;

// Layer > Add Panel Material: the line width (1 to 100 pixels, with millimetres at the document's
// resolution beside it) and the border colour (black or the foreground colour) of the frames the
// command adds. It keeps a frame-position choice that is never shown: the command sets it by whether
// the comic guide has an inner frame and reads it back.
class DialogMaterialKoma : public DialogFrameWidthBase {
    Q_OBJECT

public:
    // Indexes of the position selector.
    enum Position { positionUnspecified = 0, positionInner = 1, positionOuter = 2 };

    explicit DialogMaterialKoma(QWidget* parent = nullptr);

    // The box's text as a number.
    int lineWidth() const override;
    bool usesForegroundColor() const;
    // With a guide the position is the inner frame, without one it is unspecified and fixed.
    void setPositionEnabled(bool enabled);
    QSize sizeHint() const override;
    static void resetMemory();

    QComboBox* colorBox = nullptr;
    QLabel* positionLabel = nullptr;
    QComboBox* positionBox = nullptr;
};
