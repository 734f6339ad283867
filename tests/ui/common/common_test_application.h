#pragma once

#include <QApplication>

// The one application object of this test binary, made on first use and never destroyed: Qt's input
// devices must not outlive it into the exit handlers.
inline QApplication& commonTestApplication()
{
    static int argc = 1;
    static char name[] = "test_ui_common";
    static char* argv[] = {name, nullptr};
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    return *new QApplication(argc, argv);
}
