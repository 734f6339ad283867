#pragma once

#include "ui/dialogs/dialog_placement.h"

class QLineEdit;
class WidgetLayerRotate;

namespace tolv {
class CMangaLayer;
}

// Layer > Rotate by degrees: the angle typed or dragged around a preview of the layer. Without a layer
// (no canvas) the dialog stays empty. It changes nothing; the command rotates the layer by angle().
class DialogLayerRotate : public DialogPlacedBase {
    Q_OBJECT

public:
    explicit DialogLayerRotate(const tolv::CMangaLayer* layer, QWidget* parent = nullptr);

    // Degrees, clockwise on screen; fractions kept.
    double angle() const;
    static void resetMemory();

    QLineEdit* angleField = nullptr;
    WidgetLayerRotate* preview = nullptr;

public slots:
    void onRotate();
    void showEvent(QShowEvent* event) override;
};
