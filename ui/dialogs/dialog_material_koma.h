#pragma once

#include <optional>

#include "ui/dialogs/dialog_placement.h"

class QComboBox;
class QLabel;
class QSpinBox;

// Layer > Add Panel Material: the line width (1 to 100 pixels, with millimetres at the document's
// resolution beside it) and the border colour (black or the foreground colour) of the frames the
// command adds. It keeps a frame-position choice that is never shown: the command sets it by whether
// the comic guide has an inner frame and reads it back.
class DialogMaterialKoma : public DialogPlacedBase {
    Q_OBJECT

public:
    // Indexes of the position selector.
    enum Position { positionUnspecified = 0, positionInner = 1, positionOuter = 2 };

    explicit DialogMaterialKoma(QWidget* parent = nullptr);

    void setLineWidth(int width);
    // The box's text as a number.
    int lineWidth() const;
    bool usesForegroundColor() const;
    // With a guide the position is the inner frame, without one it is unspecified and fixed.
    void setPositionEnabled(bool enabled);
    // The resolution the millimetres are shown at; without one (no canvas) the label keeps its text.
    void setDocumentDpi(int dpi);
    QSize sizeHint() const override;
    static void resetMemory();

    QSpinBox* widthBox = nullptr;
    QLabel* millimetreLabel = nullptr;
    QComboBox* colorBox = nullptr;
    QLabel* positionLabel = nullptr;
    QComboBox* positionBox = nullptr;

public slots:
    void onSpin(int width);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::optional<int> dpi_;
};
