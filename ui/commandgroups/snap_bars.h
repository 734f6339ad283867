#pragma once

#include <array>

class QAction;
class QToolBar;

// What the snap commands read of the tool option bars: the snap actions the brush, dot and
// selection-pen bars share, and those three bars, whose showing lets the snap mode change. The bars and
// actions are children of the main window.
struct SnapBars {
    // The shared snap actions in bar order: off, parallel, grid, vanishing point, radial, circle, curve,
    // ellipse, 3D, then the settings action.
    static constexpr int snapActionCount = 10;
    static constexpr int snapSettingsAction = 9;
    std::array<QAction*, snapActionCount> snapActions{};

    QToolBar* brushBar = nullptr;
    QToolBar* dotBar = nullptr;
    QToolBar* selectPenBar = nullptr;
};
