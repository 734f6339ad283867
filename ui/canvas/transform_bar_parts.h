#pragma once

class IHostCanvases;
class IHostDocks;
class IHostViews;
class QCheckBox;
class QComboBox;
class QString;
class QPushButton;
class QWidget;
class WidgetChild;
enum class TransformChoice;

// What a floating bar under the document area takes of the window: the current canvas it acts on, the views
// it refreshes, and the docks and kept choices beside it. A bar that calls none of one role may leave it null.
struct TFloatingBarHost {
    IHostCanvases* canvases = nullptr;
    IHostViews* views = nullptr;
    IHostDocks* docks = nullptr;
};

// What the free and mesh transform bars share: the interpolation entries (nearest, bilinear,
// bicubic), the apply and discard buttons, the style classes and the painted background.
void fillInterpolationBox(QComboBox* box);
// The box's interpolation picked (kept under choice) and shown on the floating transform at once.
void applyInterpolationChoice(const TFloatingBarHost& host, TransformChoice choice, int index);
// OK applies a changed transform and discards an unchanged one; Cancel discards without asking.
void connectTransformBarButtons(QPushButton* ok, QPushButton* cancel, QWidget* bar, IHostCanvases* canvases);
// The application style sheet gives these classes the bar's blue and the controls' gradient.
void setBarStyleClass(QWidget* widget, const char* styleClass);
inline constexpr const char* barClassBlue = "kesvBlue";
inline constexpr const char* barClassGradient = "gradient";
// The bars' buttons and check boxes in their style classes; they never take the keyboard focus, which
// stays with the canvas.
QPushButton* makeBarButton(const QString& text, QWidget* parent);
QCheckBox* makeBarCheckBox(const QString& text, QWidget* parent);
// Paints the widget's style primitive, so that style-sheet backgrounds apply to a plain widget.
void paintBarBackground(QWidget* bar);
// The current canvas while it has a transform floating; the bars act on nothing else.
WidgetChild* transformBarCanvas(IHostCanvases* canvases);
