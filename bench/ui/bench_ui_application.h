#pragma once

// The one application object of the user-interface benchmarks: offscreen unless the environment
// names a platform, standard paths in test mode, and the canvas's question boxes answered No.
#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>

#include "ui/canvas/canvas_message_box.h"

inline QApplication& benchUiApplication()
{
    static int argc = 1;
    static char name[] = "redud_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QStandardPaths::setTestModeEnabled(true);
        setCanvasBox([](const TCanvasBoxRequest&) { return QMessageBox::No; });
        // Another benchmark (the text engines) may have made the application already.
        if (auto* made = qobject_cast<QApplication*>(QCoreApplication::instance()))
            return made;
        return new QApplication(argc, argv);
    }();
    return *app;
}
