#pragma once

#include <QWidget>

#include "ui/panels/panel_canvas.h"
#include <vector>

class QAction;
class QToolBar;

// The navigator's view commands: actual pixels, zoom in, fit, zoom out, rotate left, clear
// rotation, rotate right and flip. It keeps no view state: each command runs on the current canvas,
// and updatePanel brings the actions in line with its view.
class WidgetNaviPanel : public QWidget, public PanelServicesHolder {
    Q_OBJECT

public:
    WidgetNaviPanel();

    // Enabled while a canvas is open; clear rotation only while its view is turned or mirrored,
    // and flip shows whether it is mirrored.
    void updatePanel();
    // Icons, tips and icon size again.
    void onUiPixelRatioChanged();

    QToolBar* toolBar = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    QAction* fitAction = nullptr;
    QAction* actualPixelsAction = nullptr;
    QAction* rotateLeftAction = nullptr;
    QAction* clearRotationAction = nullptr;
    QAction* rotateRightAction = nullptr;
    QAction* flipAction = nullptr;

private:
    void onZoomIn();
    void onZoomOut();
    void onZoomInit();
    void onActulaPixels();
    void onLeft();
    void onNorot();
    void onRight();
    void onFlip();

    struct TNaviAction {
        QAction* action;
        const char* icon;
        int textId;
    };
    std::vector<TNaviAction> actions_;
};
