#pragma once

#include <QApplication>

// The one application object of a widget test binary, made on first use and kept to the end.
inline QApplication& uiTestApplication()
{
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
