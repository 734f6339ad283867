#include "ui/commandgroups/dock_visibility.h"

#include <QDockWidget>
#include <QEvent>

DockVisibility::DockVisibility(QDockWidget* watched) : QObject(watched), dock(watched)
{
    dock->installEventFilter(this);
}

bool DockVisibility::eventFilter(QObject* watched, QEvent* event)
{
    // Events the window system sends (the main window minimised or restored) are no choice of the user's.
    if (watched == dock && !closing && !event->spontaneous()) {
        if (event->type() == QEvent::Show)
            hidden = false;
        else if (event->type() == QEvent::Hide)
            hidden = true;
    }
    return false;
}
