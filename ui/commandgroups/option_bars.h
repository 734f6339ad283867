#pragma once

#include <array>

#include "ui/commandgroups/snap_bars.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolBar;
class QSliderAlpha;
class QWidget;
class WidgetTrackbarStep;

// The option bars of the tools and the empty bar, with the controls other code reads. The bars and
// controls are children of the main window; the snap actions and the bars that show them are the
// snap commands' part.
struct OptionBars : SnapBars {
    QCheckBox* brushAntiAlias = nullptr;
    QComboBox* brushStabilization = nullptr;
    QCheckBox* brushSoftEdge = nullptr;

    // The shape actions in creation order, whose position plus one is the engine's shape kind: line,
    // polyline, polygon, rectangle, ellipse, curve.
    QToolBar* shapeBrushBar = nullptr;
    QActionGroup* shapeGroup = nullptr;
    std::array<QAction*, 6> shapeActions{};
    QCheckBox* shapeAntiAlias = nullptr;
    QComboBox* shapeStabilization = nullptr;
    QCheckBox* shapeConnectEnds = nullptr;
    QCheckBox* shapeConstrain = nullptr;

    QComboBox* dotSize = nullptr;

    QToolBar* fillBar = nullptr;
    QComboBox* fillShape = nullptr;
    QCheckBox* fillSnapToGrid = nullptr;
    QCheckBox* fillAntiAlias = nullptr;
    QCheckBox* fillRoundCorners = nullptr;
    QComboBox* fillCornerRadius = nullptr;
    QCheckBox* fillFromCentre = nullptr;
    QCheckBox* fillConstrain = nullptr;
    QSliderAlpha* fillOpacity = nullptr;
    QLabel* fillOpacityValue = nullptr;

    QToolBar* bucketBar = nullptr;
    QComboBox* bucketReference = nullptr;
    QSliderAlpha* bucketTolerance = nullptr;
    QLabel* bucketToleranceValue = nullptr;
    QCheckBox* bucketAntiAlias = nullptr;
    QSpinBox* bucketExpand = nullptr;
    // "Close Gaps" and its level, side by side in one container.
    QWidget* bucketCloseGaps = nullptr;
    QCheckBox* bucketLeak = nullptr;
    WidgetTrackbarStep* bucketGapLevel = nullptr;

    QToolBar* wandBar = nullptr;
    QComboBox* wandReference = nullptr;
    QSliderAlpha* wandTolerance = nullptr;
    QLabel* wandToleranceValue = nullptr;
    QCheckBox* wandAntiAlias = nullptr;
    QSpinBox* wandExpand = nullptr;
    QWidget* wandCloseGaps = nullptr;
    QCheckBox* wandLeak = nullptr;
    WidgetTrackbarStep* wandGapLevel = nullptr;
    QPushButton* wandDeselect = nullptr;

    QToolBar* selectBar = nullptr;
    QComboBox* selectShape = nullptr;
    QCheckBox* selectSnapToGrid = nullptr;
    QCheckBox* selectAntiAlias = nullptr;
    QCheckBox* selectRoundCorners = nullptr;
    QComboBox* selectCornerRadius = nullptr;
    QCheckBox* selectFromCentre = nullptr;
    QCheckBox* selectConstrain = nullptr;
    QPushButton* selectDeselect = nullptr;

    // The panel divide gaps and their units (0 pixel, 1 mm).
    QToolBar* divideBar = nullptr;
    QSpinBox* divideHorizontal = nullptr;
    QComboBox* divideHorizontalUnit = nullptr;
    QSpinBox* divideVertical = nullptr;
    QComboBox* divideVerticalUnit = nullptr;

    QCheckBox* selectPenAntiAlias = nullptr;
    QPushButton* selectPenDeselect = nullptr;

    QToolBar* lassoEraserBar = nullptr;
    QCheckBox* lassoEraserAllLayers = nullptr;
    QToolBar* gradBar = nullptr;
    QComboBox* gradColours = nullptr;
    QComboBox* gradShape = nullptr;
    QCheckBox* gradSnapToGrid = nullptr;
    // The edge treatment ("Clamp", "Repeat", "Mirror") and its label sit on no bar: the gradient
    // always clamps, and the kept combo is where its index comes from.
    QComboBox* gradEdge = nullptr;
    QLabel* gradEdgeLabel = nullptr;
    QToolBar* moveBar = nullptr;
    QCheckBox* movePicksLayer = nullptr;
    QToolBar* textBar = nullptr;
    QCheckBox* textAntiAlias = nullptr;
    QToolBar* spoitBar = nullptr;
    QComboBox* spoitReference = nullptr;

    QToolBar* nullBar = nullptr;
    QLabel* nullLabel = nullptr;
};
