#pragma once

#include <QToolBar>

#include <vector>

class QAction;

// The navigator's tool bar: zoom in and out, fit, rotate left, clear rotation, rotate right,
// flip and actual pixels, each running the main window's command of the same meaning.
class WidgetNaviPanel : public QToolBar {
    Q_OBJECT

public:
    WidgetNaviPanel();

    // Icon size for the current pixel ratio.
    void updateIcons();
    // Enabled while a canvas is open; the flip button shows whether its view is mirrored.
    void syncWithCanvas();

    std::vector<QAction*> buttons;
    QAction* flipButton = nullptr;
};
