#pragma once

#include "ui/panels/panel_canvas.h"
#include <QWidget>

class QAction;
class QToolBar;
class QToolButton;

// The layer dock's button row: each button runs the main window's layer command of the same name,
// the add-other button offers halftone, mask and stencil layers. Without a canvas every button is
// disabled; a document at its layer limit disables the add buttons.
class WidgetLayerBottom : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    explicit WidgetLayerBottom(QWidget* parent = nullptr);

    // Shows or hides the 8 bpp and 1 bpp add buttons together.
    void setBitDepthButtonsVisible(bool visible);

    QToolBar* toolBar = nullptr;
    QAction* addAction = nullptr;
    QAction* add8Action = nullptr;
    QAction* add1Action = nullptr;
    QToolButton* addOtherButton = nullptr;
    QAction* addHalftoneAction = nullptr;
    QAction* addMaskAction = nullptr;
    QAction* addStencilAction = nullptr;
    QAction* addFolderAction = nullptr;
    QAction* duplicateAction = nullptr;
    QAction* mergeAction = nullptr;
    QAction* removeAction = nullptr;

public slots:
    // Enables the buttons by what the current canvas's document allows.
    void updatePanel();
    // Icons and tips again for the pixel ratio.
    void onUiPixelRatioChanged();
    void onAdd();
    void onAdd8();
    void onAdd1();
    void onAddHalftone();
    void onAddMask();
    void onAddStencil();
    void onAddFolder();
    void onDuplicate();
    void onMerge();
    void onRemove();
};
