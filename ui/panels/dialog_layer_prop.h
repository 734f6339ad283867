#pragma once

#include <QDialog>

#include <cstdint>

#include "ui/dialogs/dialog_position.h"
#include "ui/panels/panel_canvas.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class WidgetColorLayer;
class WidgetHalftone;
class WidgetChild;
class WidgetTrackbarSimple;
class WidgetTrackbarStep;

namespace tolv {
class CImage32;
struct TLayerAttributes;
} // namespace tolv

// The canvas's 8-bit layer drawn into the picture as the canvas shows it, over the transparency
// checkerboard of the layer properties preview; false, leaving the picture as it was, for another
// kind or index.
bool drawLayer8Preview(WidgetChild& canvas, int32_t layerIndex, tolv::CImage32& picture);

// The properties of one pixel or folder layer: name and draft flag, and by kind its colour (1-bit
// and 8-bit layers that are no masks), its halftone (8-bit) or its watercolour edge (32-bit). The
// edge and the halftone are previewed on the current canvas's active layer while the dialog is
// open, and an 8-bit layer's preview picture follows them and the colour as the canvas does; the
// opener takes every preview back and records the result as one undo entry.
class DialogLayerProp : public DialogPlacedByKind<QDialog>, public PanelServicesHolder {
    Q_OBJECT

public:
    DialogLayerProp(const tolv::CImage32& thumbnail, int32_t kind, bool masking, QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The edge or halftone rows show the layer's settings.
    void setFromLayer(const tolv::TLayerAttributes& attributes);
    // The colour row's selector is placed on the active layer's colour.
    void syncColorToLayer();
    // The picked colour, always opaque; opaque black without a colour row.
    uint32_t layerColor() const;
    int edgeEffect() const;
    int edgeWidth() const;
    // The layer's own strength (0..255) while the user left it alone; else the shown percent x 2.55,
    // cut toward zero.
    int edgeAlpha() const;
    void updateEdgeWidthRow(const tolv::TLayerAttributes& attributes);
    void updateEdgeAlphaRow(const tolv::TLayerAttributes& attributes);

    QLineEdit* nameEdit = nullptr;
    QCheckBox* draftBox = nullptr;
    WidgetColorLayer* colorWidget = nullptr;
    WidgetHalftone* halftone = nullptr;
    QComboBox* effectBox = nullptr;
    QLabel* widthLabel = nullptr;
    WidgetTrackbarStep* widthBar = nullptr;
    QLabel* widthValueLabel = nullptr;
    QLabel* strengthLabel = nullptr;
    WidgetTrackbarSimple* strengthBar = nullptr;
    QLineEdit* strengthEdit = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The rows by kind, each made caption first so that the focus chain keeps the rows' order.
    void addNameRow(QVBoxLayout& layout);
    void addColourRow(QVBoxLayout& layout);
    void addHalftoneRow(QVBoxLayout& layout);
    void addEdgeRows(QVBoxLayout& layout);
    void addEffectRow(QVBoxLayout& layout);
    void addWidthRow(QVBoxLayout& layout);
    void addStrengthRow(QVBoxLayout& layout);
    void addDraftRow(QVBoxLayout& layout);

    void onComboEffect();
    void onEffectWcAlphaChanged();
    void onHalftoneChanged();
    // An 8-bit layer's picture drawn again from the active layer as the canvas now shows it.
    void redrawLayer8Preview();
    void onWidthMoved();
    void onWidthReleased();
    void showWidth(int px);
    void setStrengthShown(int percent);

    int32_t kind_;
    QLabel* preview_ = nullptr;
    // The strength as the layer held it when the dialog was filled, and whether the user moved it.
    int32_t loadedAlpha_ = 0;
    bool alphaTouched_ = false;
};
