/*
 * Gathers the tool option bars and their controls in one struct, so that other code can read a
 * control directly. The struct deletes nothing: the Qt parent owns the widgets, and a copy of the
 * struct points to the same ones.
 */
#pragma once

// Forward declarations are enough for pointers; code that calls a control must include its Qt
// header itself.
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolBar;
class QSliderAlpha;

// The option bars of the fill, selection, bucket, magic-wand, lasso-eraser, gradient, move, text and eyedropper tools
// and the empty bar, with the controls
// other code reads. The bars and controls are children of the main window.
struct OptionBars {
    // Every pointer starts null, so a control that has not been made can be told from one that
    // has.
    QToolBar* fillBar = nullptr;
    QComboBox* fillShape = nullptr;
    QCheckBox* fillSnapToGrid = nullptr;
    QCheckBox* fillAntiAlias = nullptr;
    QCheckBox* fillRoundCorners = nullptr;
    // Editable, so its text may be a typed value that matches no item; the index alone does not
    // tell the radius.
    QComboBox* fillCornerRadius = nullptr;
    QCheckBox* fillFromCentre = nullptr;
    QCheckBox* fillConstrain = nullptr;
    QSliderAlpha* fillOpacity = nullptr;
    // A label does not follow a slider by itself: its text has to be set when the slider's value
    // changes.
    QLabel* fillOpacityValue = nullptr;

    QToolBar* bucketBar = nullptr;
    QComboBox* bucketReference = nullptr;
    QSliderAlpha* bucketTolerance = nullptr;
    QLabel* bucketToleranceValue = nullptr;
    QCheckBox* bucketAntiAlias = nullptr;
    QSpinBox* bucketExpand = nullptr;

    QToolBar* wandBar = nullptr;
    QComboBox* wandReference = nullptr;
    QSliderAlpha* wandTolerance = nullptr;
    QLabel* wandToleranceValue = nullptr;
    QCheckBox* wandAntiAlias = nullptr;
    QSpinBox* wandExpand = nullptr;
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

    QToolBar* lassoEraserBar = nullptr;
    QCheckBox* lassoEraserAllLayers = nullptr;
    QToolBar* gradBar = nullptr;
    QComboBox* gradColours = nullptr;
    QComboBox* gradShape = nullptr;
    QCheckBox* gradSnapToGrid = nullptr;
    QToolBar* moveBar = nullptr;
    QCheckBox* movePicksLayer = nullptr;
    QToolBar* textBar = nullptr;
    QCheckBox* textAntiAlias = nullptr;
    QToolBar* spoitBar = nullptr;
    QComboBox* spoitReference = nullptr;

    // The name stands for the bar without tool options, not for a null pointer.
    QToolBar* nullBar = nullptr;
    QLabel* nullLabel = nullptr;
};
