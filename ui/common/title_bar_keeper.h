#pragma once

#include <QObject>

class QWidget;

// Puts a window whose title bar lies off every screen's working area back on the screen that shows it,
// so that its title and close button can be reached: a window that fits moves wholly into that working
// area, a larger one as far as its title bar. Maximised, full-screen and frameless windows are left alone.
void keepTitleBarOnScreen(QWidget& window);

// Installed on the application, keeps every window's title bar on its screen: when it is shown, when it
// comes back from maximised or full screen, and when its frame moves above the top of the working area
// (a window manager that adds the frame after the first placement).
class TitleBarKeeper : public QObject {
public:
    explicit TitleBarKeeper(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
