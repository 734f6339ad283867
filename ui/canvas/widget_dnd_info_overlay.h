#pragma once

#include <QPointer>
#include <QWidget>

class WidgetFileDroppableBase;

// The hint over one drop target while a drag that it could take crosses the main window: a
// translucent grey box with a blue frame and the target's text in the middle. A child of the main
// window that lets every click and drop through; it follows its target's answer on a 200 ms tick
// and lays itself over the target whenever it paints.
class WidgetDnDInfoOverlay : public QWidget {
    Q_OBJECT

public:
    static constexpr int tickMsec = 200;

    WidgetDnDInfoOverlay(WidgetFileDroppableBase* target, QWidget* parent);

    WidgetFileDroppableBase* target() const { return target_; }
    // The id of the 200 ms tick, so that tests can deliver a tick without waiting for it.
    int tickTimerId() const { return tickId_; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<WidgetFileDroppableBase> target_;
    int tickId_ = 0;
};
