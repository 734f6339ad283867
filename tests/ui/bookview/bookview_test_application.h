#pragma once

#include <QApplication>

// The one application object of the book view tests, made on first use.
inline QApplication& bookViewTestApplication()
{
    static int argc = 1;
    static char name[] = "test_ui_bookview";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
