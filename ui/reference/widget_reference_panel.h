#pragma once

#include <QWidget>

#include <array>

class QToolBar;
class WidgetReferenceMain;

// The reference view's bar: open, close, zoom in and out, fit, the eyedropper, turn left, clear the
// turn, turn right, flip, and the hand that pans (the eyedropper's opposite). Each action's index is
// its hint's id; the view says which are enabled. The buttons show icons only; their texts are the tips.
class WidgetReferencePanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int actionCount = 12;
    enum Action {
        openAction = 0,
        closeAction = 1,
        zoomInAction = 2,
        zoomOutAction = 3,
        fitAction = 4,
        spoitActionIndex = 5,
        leftAction = 6,
        norotAction = 7,
        rightAction = 8,
        flipAction = 9,
        cloudAction = 10,
        handAction = 11,
    };

    WidgetReferencePanel(WidgetReferenceMain* view, QWidget* parent = nullptr);

    // The actions enabled as the view says (0 to 9); the eyedropper and hand follow the view's mode.
    void updateActions();
    // Sets the entries' icons and tips again for the current screen.
    void onUiPixelRatioChanged();
    QAction* action(int index) const { return actions_[size_t(index)]; }
    // The bar that shows the actions.
    QToolBar* toolBar = nullptr;
    // The checkable eyedropper action; the view picks on a left click while it is checked.
    QAction* spoitAction = nullptr;
    // A random picture from the configured address; kept hidden, since no address is configured by default.
    QAction* randomAction = nullptr;

    // The view's operations behind the actions, each followed by updateActions.
    void onAdd();
    void onRemove();
    void onZoomIn();
    void onZoomOut();
    void onZoomInit();
    void onLeft();
    void onRight();
    void onNorot();
    void onFlip();
    void onAddRandom();
    void onOpenFromCloud();

private:
    void run(void (WidgetReferenceMain::*operation)());
    void setSpoit(bool on);

    WidgetReferenceMain* view_;
    std::array<QAction*, actionCount> actions_{};
};
