#pragma once

#include <QPointer>
#include <QWidget>

#include <cstdint>

#include "ui/canvas/transform_bar_parts.h"

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QToolButton;
class WidgetChild;
class WidgetGradEdit;
class WidgetSpinSlider;

// The gradation-map bar under the document area: it recolours the active layer by the brightness of
// its pixels through the gradient edited on its gradient bar. While it shows it is bound to the
// current canvas, previews the map there, holds off the canvas's input and refuses its close; it sets
// the layer's opacity and blend mode at once and keeps them as they were when it opened, which Cancel
// puts back. Apply writes the map into a 32-bit layer as one undo step.
class WidgetGradMap : public QWidget {
    Q_OBJECT

public:
    WidgetGradMap(const TFloatingBarHost& host, QWidget* parent);

    // Text of the colour button's style sheet showing the colour (0xAARRGGBB).
    static QString colorButtonStyle(uint32_t colour);
    void updateColorButton(uint32_t colour);

    // The bound canvas; null while the bar is hidden.
    QPointer<WidgetChild> canvas;
    WidgetGradEdit* gradEdit = nullptr;
    QToolButton* listButton = nullptr;
    QToolButton* flipButton = nullptr;
    QToolButton* saveButton = nullptr;
    QToolButton* saveNewButton = nullptr;
    QToolButton* applyButton = nullptr;
    QToolButton* cancelButton = nullptr;
    QToolButton* removeAnchorButton = nullptr;
    QToolButton* interpolateAllButton = nullptr;
    QToolButton* exportButton = nullptr;
    QToolButton* importButton = nullptr;
    QGroupBox* anchorGroup = nullptr;
    QGroupBox* layerGroup = nullptr;
    QComboBox* interpolationBox = nullptr;
    QToolButton* colorButton = nullptr;
    WidgetSpinSlider* hueSlider = nullptr;
    WidgetSpinSlider* opacitySlider = nullptr;
    QComboBox* blendBox = nullptr;
    QToolButton* blendPrevButton = nullptr;
    QToolButton* blendNextButton = nullptr;
    int32_t savedBlendMode = 1;
    uint8_t savedOpacity = 255;

public slots:
    // The preset list's choice: its current preset goes into the gradient bar.
    void gradMakerSelected(int row);
    // The preview of the map on the bound canvas.
    void UpdateChild();
    // The anchor group follows the gradient bar's active anchor.
    void UpdateControl();
    void onAnchorChanged();
    void onActiveAnchorChanged();
    void onButtonListClicked();
    void onButtonFlipClicked();
    void onButtonSaveClicked();
    void onButtonSaveNewClicked();
    // Maps a 32-bit layer as one undo step with the opacity and blend mode set here, and closes.
    void onButtonApplyClicked();
    // Puts the layer's blend mode and opacity back and closes the bar; also when the current canvas
    // changes.
    void onButtonCancelClicked();
    void onButtonRemoveAnchorClicked();
    void onButtonApplyInterpolateAllAnchorsClicked();
    void onButtonExportToClipboardClicked();
    void onButtonImportFromClipboardClicked();
    void onComboAnchorInterpolateChanged(int index);
    void onButtonAnchorColorClicked();
    void onHueChanged();
    void onAnchorColorChanged(const QColor& colour);
    void onLayerAlphaChanged();
    void onBlendChanged();
    void onBlendPrevClicked();
    void onBlendNextClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The bar: the layer group and gradient bar beside the anchor group, the buttons below.
    void buildForm();
    void createButtons();
    void createGroupControls();
    void layoutLayerGroup();
    void layoutAnchorGroup();
    QHBoxLayout* buildButtonRow();
    void connectControls();
    // Hides the bar and its preset list and forgets the canvas.
    void closeBar();
    void afterLayerAttributes();
    // The gradient bar's gradient into the list's file and the list redrawn.
    void saveList();

    TFloatingBarHost host_;
};
