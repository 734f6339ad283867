#pragma once

#include <QToolBar>

#include <vector>

class ICanvasHost;
class QAction;
class QKeyEvent;
class QMouseEvent;
class QToolButton;

// The keyboard-substitute bar for drawing with a pen and no keyboard at hand: while one of its
// buttons is checked, the system behaves as if the button's Shift or Ctrl were held. Each button
// marks its key in the table of on-screen held keys and, where the current canvas's tool follows
// key events, also posts a synthetic press to the main window, which hands it to the canvas like a
// real key. A real key on the canvas releases every button.
class ToolBarKeyboardlessSupport : public QToolBar {
    Q_OBJECT

public:
    // The text of the synthetic key events, which tells them from real keys.
    static const QString pressMarker;
    static const QString releaseMarker;

    explicit ToolBarKeyboardlessSupport(QWidget* parent);
    ~ToolBarKeyboardlessSupport() override;

    // Connects the bar to the main window of the application context (the holder of the canvases)
    // and starts its 500 ms tick, which enables the bar while a canvas is open.
    void start();
    // Each button's text beside its icon, or icons only.
    void setButtonTextVisible(bool visible);
    // The canvas's key handling shows every press and release that is not an auto-repeat here first.
    void onKeyPress(QKeyEvent* event);
    void onKeyRelease(QKeyEvent* event);
    // The canvas shows every mouse press, move and release here first; the bar never takes it.
    void onCanvasMouseEvent(QMouseEvent* event);

    QToolButton* resetButton = nullptr;
    QAction* gradVHAction = nullptr;
    QAction* snapLockDegreeAction = nullptr;
    QAction* addSelectAction = nullptr;
    QAction* removeSelectAction = nullptr;
    QAction* vhParaMoveAction = nullptr;
    QAction* slantDivideAction = nullptr;
    QAction* handRotateAction = nullptr;
    // The buttons in bar order.
    std::vector<QAction*> allActions;
    // Let go after every mouse release on the canvas.
    std::vector<QAction*> oneShotActions;
    int lastSnapMode = -1;
    int timerId = 0;
    bool canvasEnabled = false;

    // After the on-screen held keys were forgotten (the window's activation changed): the Shift or
    // Ctrl of every checked button is held again.
    void reassertModifiers();
    void onResetClicked();
    void onGradVHToggled();
    void onSnapLockDegreeToggled();
    void onAddSelectToggled();
    void onRemoveSelectToggled();
    void onVHParaMoveToggled();
    void onSlantDivideToggled();
    void onHandRotateToggled();

public slots:
    // The main window switched tools; previous is the tool index before the switch.
    void onToolChanged(int previous);
    // The snap guide changed: the snap buttons follow its mode and editing state.
    void onSnapButtonUpdated();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // Posts a synthetic press (release) of the Qt key with its virtual key to the main window.
    void pressEmulatedKey(int qtKey, int virtualKey);
    void releaseEmulatedKey(int qtKey, int virtualKey);
    // Every button unchecked, so that each releases its key.
    void uncheckAll();
    // The buttons of the current tool shown, all unchecked.
    void updateForTool();
    void enableAll(bool enabled);

    ICanvasHost* host_ = nullptr;
};
