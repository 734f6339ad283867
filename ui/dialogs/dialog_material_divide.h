#pragma once

#include <utility>

#include "ui/dialogs/dialog_placement.h"

class QSpinBox;

// Layer > Divide Frame: how many rows and columns the current frame is cut into, each 1 to 20,
// both 2 at first. It only asks; the command divides.
class DialogMaterialDivide : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogMaterialDivide(QWidget* parent = nullptr);

    // (rows, columns).
    std::pair<int, int> counts() const;
    QSize sizeHint() const override;
    // Forgets the remembered position, as at program start; for tests.
    static void resetMemory();

    QSpinBox* rowsBox = nullptr;
    QSpinBox* columnsBox = nullptr;
};
