#pragma once

class ICanvasHost;
class QComboBox;
class QHBoxLayout;
class QWidget;
class WidgetChild;

// What the free and mesh transform bars share: the interpolation entries (nearest, bilinear,
// bicubic) and the apply and discard buttons, which act on the current canvas's floating
// transform.
void fillInterpolationBox(QComboBox* box);
void addTransformBarButtons(QWidget* bar, QHBoxLayout* layout, ICanvasHost* host);
// The current canvas while it has a transform floating; the bars act on nothing else.
WidgetChild* transformBarCanvas(ICanvasHost* host);
