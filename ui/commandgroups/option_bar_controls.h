#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QMainWindow;
class QSliderAlpha;
class QSpinBox;
class QToolBar;

// The controls the option bars are made of, each added to its bar as it is made. The check boxes,
// combo boxes and sliders never take the focus, so that shortcuts keep reaching the canvas.

// The main UI catalog's texts the option bars show, by their use.
enum class BarText {
    snapOff = 15,              // "Snap Off"
    snapParallel = 16,         // "Parallel Snap"
    snapGrid = 17,             // "Grid"
    snapRadial = 18,           // "Radial Snap"
    snapSetting = 19,          // "Snap Setting"
    antiAlias = 20,            // "Anti-aliasing"
    stabilization = 21,        // "Stabilization"
    roundCorners = 22,         // "Round Corners"
    opacity = 23,              // "Opacity"
    reference = 24,            // "Reference"
    referenceCanvas = 25,      // "Canvas"
    referenceLayer = 26,       // "Layer"
    expand = 27,               // "Expand"
    gradShape = 28,            // "Shape"
    gradColours = 29,          // "Type"
    gradLinear = 30,           // "Linear"
    gradCircular = 31,         // "Circular"
    gradForeBack = 32,         // "Foreground-Background"
    gradForeTransparent = 33,  // "Foreground-Transparent"
    areaRectangle = 34,        // "Rectangle"
    areaEllipse = 35,          // "Ellipse"
    areaPolygon = 36,          // "Polygon"
    noOption = 37,             // "No Option"
    snapVanishingPoint = 54,   // "Vanishing Point Snap"
    snapCircle = 57,           // "Circle Snap"
    snapCurve = 58,            // "Curve Snap"
    snap = 65,                 // "Snap"
    softEdge = 71,             // "Soft Edge"
    pickLayer = 73,            // "Select a layer at the clicked point"
    divideHorizontalGap = 82,  // "Kerning"
    divideVerticalGap = 83,    // "Leading"
    fromCentre = 85,           // "Select From Center"
    constrainProportions = 86, // "Constrain Proportions"
    snapEllipse = 100,         // "Curved line (ellipse)"
    shapeLine = 111,           // "Line"
    shapePolyline = 112,       // "Polyline"
    shapePolygon = 113,        // "Polygon"
    shapeRectangle = 114,      // "Rectangle"
    shapeEllipse = 115,        // "Ellipse"
    shapeCurve = 116,          // "Curve"
    snap3D = 120,              // "3D Perspective"
    deselect = 122,            // "Deselect"
    snapToGrid = 123,          // "Snap to grid"
    closeGaps = 161,           // "Close Gaps"
    tolerance = 162,           // "Tolerance"
    gradTransparentFore = 163, // "Transparent-Foreground"
    connectEnds = 175,         // "Connect beginning and end"
    allLayers = 232,           // "Penetrate all layers"
    edgeClamp = 280,           // "Clamp"
    edgeRepeat = 281,          // "Repeat"
    edgeMirror = 282,          // "Mirror"
    edgeTreatment = 283,       // "Edge Treatment"
};

// The main UI catalog's text of the id.
QString barText(BarText id);
// A label with the bars' margin of 4 pixels.
QLabel* barLabel(QToolBar* bar, const QString& text);
QCheckBox* barCheckBox(QToolBar* bar, BarText text, bool checked);
// A combo box of the items, the first current.
QComboBox* barCombo(QToolBar* bar, const QStringList& items);
// The rectangle, ellipse and polygon choice of the fill and select bars.
QComboBox* barShapeCombo(QToolBar* bar, const char* const icons[3]);
// The editable corner radius in percent: typed text is kept as it is, no input method, no completer.
QComboBox* barCornerRadius(QToolBar* bar);
QSliderAlpha* barSlider(QToolBar* bar, int minimum, int maximum, int value);
// A bar of the object name in the top area, hidden; it shares the top row with the file and undo bars
// while it fits there and has a row of its own when it does not.
QToolBar* barMake(QMainWindow& window, const char* name);
// The bucket and wand growth in pixels, -32 to 32.
QSpinBox* barExpand(QToolBar* bar);
