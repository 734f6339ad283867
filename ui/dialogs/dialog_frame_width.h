#pragma once

#include <QString>

#include <cstdint>
#include <optional>

#include "ui/dialogs/dialog_placement.h"

class QLabel;
class QSpinBox;
class QVBoxLayout;

// A frame's line width in millimetres at the document's resolution, as the frame dialogs show it
// beside the pixel box: "0.42 mm" for 10 pixels at 600 dpi; no decimals when whole, at most two;
// "0 mm" at 0 dpi.
QString frameWidthMillimetres(int32_t pixels, int32_t dpi);

// The frame dialogs' line width: a pixel box with the width in millimetres under it, kept current as the
// box changes. On showing, the box takes the focus with its text selected, so that a width can be typed
// at once, replacing the last one.
class DialogFrameWidthBase : public DialogPlacedBase {
    Q_OBJECT

public:
    void setLineWidth(int width);
    virtual int lineWidth() const;
    // The resolution the millimetres are shown at; without one (no canvas) the label keeps its text.
    void setDocumentDpi(int dpi);

    QSpinBox* widthBox = nullptr;
    QLabel* millimetreLabel = nullptr;

public slots:
    void onSpin(int width);

protected:
    DialogFrameWidthBase(TDialogPlacement& placement, QWidget* parent);
    // The millimetre row, under the box the dialog has made, and the box wired to it.
    void addMillimetreRow(QVBoxLayout& layout);
    void showEvent(QShowEvent* event) override;

private:
    std::optional<int> dpi_;
};
