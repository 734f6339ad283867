#pragma once

#include <QString>

class MainWindow;
class QCheckBox;
class QComboBox;
class QLabel;
class QSliderAlpha;
class QSpinBox;
class QToolBar;

// The controls the option bars are made of, each added to its bar as it is made. The check boxes,
// combo boxes and sliders never take the focus, so that shortcuts keep reaching the canvas.

// The main UI catalog's text of the id.
QString barText(int id);
// A label with the bars' margin of 4 pixels.
QLabel* barLabel(QToolBar* bar, const QString& text);
QCheckBox* barCheckBox(QToolBar* bar, int textId, bool checked);
// A combo box of the items, the first current.
QComboBox* barCombo(QToolBar* bar, const QStringList& items);
// The rectangle, ellipse and polygon choice of the fill and select bars.
QComboBox* barShapeCombo(QToolBar* bar, const char* const icons[3]);
// The editable corner radius in percent: typed text is kept as it is, no input method, no completer.
QComboBox* barCornerRadius(QToolBar* bar);
QSliderAlpha* barSlider(QToolBar* bar, int minimum, int maximum, int value);
// A bar of the object name in the top area, hidden.
QToolBar* barMake(MainWindow* window, const char* name);
// The bucket and wand growth in pixels, -32 to 32.
QSpinBox* barExpand(QToolBar* bar);
