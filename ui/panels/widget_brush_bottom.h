#pragma once

#include "ui/panels/panel_canvas.h"
#include <QWidget>

class QAction;
class QToolBar;
class QToolButton;
class WidgetBrushList;

// The brush panel's button row: add a brush from the cloud, a new brush, a bitmap brush (from the
// canvas, from the canvas as a multi-image brush, from a file), a script brush and a group;
// duplicate and delete the active brush. Each command works on the brush list and ends by
// refreshing the buttons, the brush controls and the preview.
class WidgetBrushBottom : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    static constexpr int iconSize = 16;
    // Canvas pictures larger than this on a side ask before they become a brush.
    static constexpr int recommendedTipSide = 512;

    explicit WidgetBrushBottom(WidgetBrushList* list, QWidget* parent = nullptr);

    // Buttons, brush controls and preview again.
    void refresh();

    QToolBar* toolBar = nullptr;
    QAction* cloudAction = nullptr;
    QAction* addAction = nullptr;
    QToolButton* bitmapButton = nullptr;
    QAction* fromCanvasAction = nullptr;
    QAction* multiFromCanvasAction = nullptr;
    QAction* fromFileAction = nullptr;
    QAction* scriptAction = nullptr;
    QAction* folderAction = nullptr;
    QAction* duplicateAction = nullptr;
    QAction* removeAction = nullptr;

public slots:
    void onAdd();
    void onAddBitmap();
    void onAddScript();
    void onFolder();
    void onDuplicate();
    // Asks with the brush's name, then deletes it.
    void onRemove();
    // Duplicate and delete need a brush.
    void updatePanel();
    void onUiPixelRatioChanged();
    // The canvas (or its selection's content) as one tip picture.
    void onAddBitmapBrushFromCanvas();
    // Every raster layer with content as one tip of a brush, through a copy of the document.
    void onAddMultiBrushFromCanvas();
    void onCloud();

private:
    WidgetBrushList* list_;
};
