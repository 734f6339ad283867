#pragma once

#include "ui/dialogs/dialog_placement.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace tolv {
class CMangaView;
}

// File > Rasterize: the depth of the new one-layer canvas, whether 1- and 8-bit layers draw black
// or white, whether text layers are left out, and which frame of the comic guide bounds the
// result. It only asks; the command renders.
class DialogRaster : public DialogPlacedBase {
    Q_OBJECT

public:
    // Output box indexes.
    enum Output { outputColor = 0, outputGray = 1, outputMono = 2 };
    // Area box indexes.
    enum Area { areaFinishLine = 0, areaBleed = 1, areaTrimMarks = 2 };

    explicit DialogRaster(QWidget* parent = nullptr);

    // The area row is offered only while the view's document shows its comic guide and its active
    // selection has no pieces; a selection crops by itself.
    void setAreaEnabled(const tolv::CMangaView& view);
    QSize sizeHint() const override;
    static void resetMemory();

    QComboBox* outputBox = nullptr;
    QCheckBox* blackOrWhiteBox = nullptr;
    QCheckBox* excludeTextBox = nullptr;
    QLabel* areaLabel = nullptr;
    QComboBox* areaBox = nullptr;
};
