#pragma once

#include "ui/dialogs/dialog_placement.h"

class QCheckBox;
class QSpinBox;

// The width of a selection grow or shrink: a spin box of 1 to 100 pixels and "Round Corners". The
// command sets the title ("Expand" or "Contract"). Width and flag outlive the dialog while the program
// runs, stored as it hides whether it was accepted or not; one memory serves both commands.
class DialogExpand : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogExpand(QWidget* parent = nullptr);

    int width() const;
    bool roundCorners() const;

    // Back to the first opening's values (width 1, square corners, no position); for tests.
    static void resetMemory();

    QSpinBox* widthBox = nullptr;
    QCheckBox* roundBox = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
