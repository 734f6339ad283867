#pragma once

#include <QGuiApplication>

namespace texttest {

// The fixture fonts, chosen before fontconfig or Qt first look at the installed fonts.
inline bool useFixtureFonts()
{
    static const bool set = qputenv("FONTCONFIG_FILE", TEXT_TEST_FONTS_CONF);
    return set;
}

// Qt's fonts and painters need the GUI application.
inline QGuiApplication& application()
{
    useFixtureFonts();
    static int argc = 1;
    static char name[] = "test_engine_text";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

} // namespace texttest
