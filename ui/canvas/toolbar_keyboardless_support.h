#pragma once

#include <QPointer>
#include <QToolBar>

#include <vector>

#include "engine/geometry/point2.h"
#include "ui/canvas/canvas_host.h"

class QAction;
class QKeyEvent;
class QMouseEvent;
class QToolButton;
class QWidget;
class WidgetChild;

// The roles of the canvases' host that the keyboard-substitute bar works through: the views it refreshes, the
// current canvas, its button-text setting, and the tool and brush it follows. All are null before the bar starts.
using TKeyboardlessHost = THostRoles<IHostViews, IHostCanvases, IHostSettings, IHostTools>;

// The keyboard-substitute bar for drawing with a pen and no keyboard at hand: while one of its
// buttons is checked, the system behaves as if the button's Shift or Ctrl were held. Each button
// marks its key in the table of on-screen held keys and, where the current canvas's tool follows
// key events, also posts a synthetic press to the main window, which hands it to the canvas like a
// real key. A real key on the canvas releases every button. Two buttons work the pointer
// themselves: a straight line with the current brush between a press and a release, and the
// reference point of script brushes that ask for one.
class ToolBarKeyboardlessSupport : public QToolBar {
    Q_OBJECT

public:
    // The text of the synthetic key events, which tells them from real keys.
    static const QString pressMarker;
    static const QString releaseMarker;

    // The pointer handling's state: pressed, dragged, idle.
    enum class DragState { pressed = 0, dragged = 1, idle = 2 };

    explicit ToolBarKeyboardlessSupport(QWidget* parent);
    ~ToolBarKeyboardlessSupport() override;

    // Connects the bar to the roles of the canvases' host (the main window's, which reports its tool and
    // brush changes), keeps the window its emulated keys go to, reads the current tool, brush and snap
    // mode and starts the 500 ms tick, which enables the bar while a canvas is open. The window may be null.
    void start(const TKeyboardlessHost& host, QWidget* keyTarget);
    // Each button's text beside its icon, or icons only.
    void setButtonTextVisible(bool visible);
    // The canvas's key handling shows every press and release that is not an auto-repeat here first.
    void onKeyPress(QKeyEvent* event);
    void onKeyRelease(QKeyEvent* event);
    // The canvas shows every mouse press, move and release here first. True while the straight
    // line or the reference point works the pointer: the canvas's tool then leaves the event alone,
    // since its own stroke would paint where the bar only measures.
    bool onCanvasMouseEvent(QMouseEvent* event);
    // The straight line or the reference point works the current canvas's pointer: neither the
    // pen's samples nor the mouse reach the canvas's tool.
    bool ownsPointer() const;
    // After the on-screen held keys were forgotten (the window's activation changed): the Shift or
    // Ctrl of the checked buttons is held again, posted again where the button posts it.
    void reapplyHeldKeys();

    QToolButton* resetButton = nullptr;
    QAction* straightLineAction = nullptr;
    QAction* setBaseAction = nullptr;
    QAction* keepEdgeAction = nullptr;
    QAction* gradVHAction = nullptr;
    QAction* snapPointMoveAction = nullptr;
    QAction* snapLockDegreeAction = nullptr;
    QAction* addSelectAction = nullptr;
    QAction* removeSelectAction = nullptr;
    QAction* vhParaMoveAction = nullptr;
    QAction* keepPolygonSideAction = nullptr;
    QAction* slantDivideAction = nullptr;
    QAction* handRotateAction = nullptr;
    int timerId = 0;
    // The buttons in bar order.
    std::vector<QAction*> allActions;
    // Let go after every mouse release on the canvas.
    std::vector<QAction*> oneShotActions;
    // Shown only by the snap guide's state.
    std::vector<QAction*> snapActions;
    bool canvasEnabled = false;
    int lastBrushIndex = -1;
    bool lastBrushPlainOpacity = false;
    int lastSnapMode = -1;
    DragState dragState = DragState::idle;
    // The straight line's start in document coordinates.
    tolv::TPoint2 startPoint;

public slots:
    void onResetClicked();
    void onStraightLineToggled();
    void onKeepEdgeToggled();
    void onSetBaseToggled();
    void onGradVHToggled();
    void onSnapPointMoveToggled();
    void onSnapLockDegreeToggled();
    void onAddSelectToggled();
    void onRemoveSelectToggled();
    void onVHParaMoveToggled();
    void onKeepPolygonSideToggled();
    void onSlantDivideToggled();
    void onHandRotateToggled();
    // The main window switched tools; previous is the tool index before the switch.
    void onToolChanged(int previous);
    // The brush list's choice or the brush's opacity changed.
    void onBrushChanged();
    // The snap guide changed: the snap buttons follow its mode and editing state.
    void onSnapButtonUpdated();
    // The icons for the screen's pixel ratio, with the texts and tips.
    void onUiPixelRatioChanged();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Posts a synthetic press (release) of the Qt key with its virtual key to the main window.
    void pressEmulatedKey(int qtKey, int virtualKey);
    void releaseEmulatedKey(int qtKey, int virtualKey);
    // A button that holds a key while checked: the synthetic press or release, and the held-key table.
    void holdEmulatedKey(int qtKey, int virtualKey, bool held);
    // Every button unchecked, so that each releases its key.
    void uncheckAll();
    // The buttons of the current tool shown, all unchecked.
    void updateForTool();
    void disableAll();
    void enableAll();
    // Disabled and unchecked without its handler running.
    static void disableAndUncheck(QAction* action);
    WidgetChild* currentCanvas() const;
    // The event's position in document coordinates.
    static tolv::TPoint2 documentPosition(const QMouseEvent* event, const WidgetChild& canvas);
    void handleStraightLine(QMouseEvent* event, WidgetChild& canvas);
    void handleSetBase(QMouseEvent* event, WidgetChild& canvas);

    TKeyboardlessHost host_;
    // The main window, which handles the emulated keys as it does typed ones.
    QPointer<QWidget> keyTarget_;
};
