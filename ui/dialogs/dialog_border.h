#pragma once

#include "ui/dialogs/dialog_placement.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

// "Draw Selection Border": where the band lies (0 Inside, 1 Outside, 2 On Boundary), its width of 1 to
// 100 pixels and whether rounded corners keep its thickness. The dialog opens with the values of its
// last accepted use (first On Boundary, 2, rounded); the command stores them after OK, so a cancel
// leaves them as they were.
class DialogBorder : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogBorder(QWidget* parent = nullptr);

    int position() const;
    int width() const;
    bool roundCorners() const;
    // Keeps the dialog's values for its next opening.
    void storeValues() const;

    // Back to the first opening's values and no stored position; for tests.
    static void resetMemory();

    QComboBox* positionBox = nullptr;
    QSpinBox* widthBox = nullptr;
    QCheckBox* roundBox = nullptr;
};
