#include "ui/common/widget_front.h"

#include <QWidget>

void bringWidgetToFront(QWidget* widget)
{
    if (!widget)
        return;
    widget->show();
    widget->setWindowState((widget->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    widget->raise();
    widget->activateWindow();
}
