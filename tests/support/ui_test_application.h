#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The one application object of a widget test binary, made on first use and kept to the end. The
// process's data, configuration and runtime folders point into a private temporary folder first, so
// that tests running side by side never share settings, autosave copies or sockets, and never touch
// the user's own.
inline QApplication& uiTestApplication()
{
    static int argc = 1;
    static char name[] = "test_ui";
    static char* argv[] = {name, nullptr};
    // Removed with its content as the process ends.
    static QTemporaryDir home;
    static const bool pointed = [] {
        const QByteArray root = home.path().toLocal8Bit();
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_CACHE_HOME", root + "/cache");
        qputenv("XDG_RUNTIME_DIR", root + "/runtime");
        QDir().mkpath(home.path() + QStringLiteral("/runtime"));
        QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return true;
    }();
    (void)pointed;
    // A case of the binary that made its own application first keeps it: a second one would orphan it.
    static QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance())
        ? qobject_cast<QApplication*>(QCoreApplication::instance())
        : new QApplication(argc, argv);
    return *app;
}
