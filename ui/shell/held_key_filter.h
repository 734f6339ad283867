#pragma once

#include <QObject>
#include <QPointer>

class MainWindow;

// Keeps the process-wide held-key table in step with the keyboard. Installed on the application, it
// sees every key press and release that is not an auto-repeat, once, as the window receives it. A
// release can go astray (a modal dialog that took the keyboard, a window that lost it), so Shift, Ctrl
// and Alt follow the modifiers every pointer and key event carries, or the keyboard's own state where
// an event carries none; a modal dialog that opens and an application that loses activation let go
// of every held key.
class HeldKeyFilter : public QObject {
    Q_OBJECT

public:
    explicit HeldKeyFilter(QObject* parent = nullptr);

    // The window whose canvases let go of their keys with the table.
    void setMainWindow(MainWindow* window) { window_ = window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void letGoOfEveryKey();

    QPointer<MainWindow> window_;
};
