#pragma once

#include <QDockWidget>

#include "ui/shell/main_window.h"

// The main window's docks and their panels as a user finds them: by the dock's object name. Null while
// the dock has not been made (the material, gradation-map list and palette generator docks are made on
// first opening).
inline QDockWidget* dockOf(const MainWindow& window, const char* name)
{
    return window.findChild<QDockWidget*>(QLatin1String(name));
}

template <class Panel>
Panel* panelOf(const MainWindow& window, const char* dockName)
{
    QDockWidget* dock = dockOf(window, dockName);
    return dock ? dynamic_cast<Panel*>(dock->widget()) : nullptr;
}
