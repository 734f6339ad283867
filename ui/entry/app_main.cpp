/*
 * Runs the program from start to exit code. The display check and the Qt attributes come before
 * the application object, and the command line is parsed before the instance is claimed, because a
 * start that fails to claim needs the file list to hand over. Only the claiming process goes on to
 * load the theme, install the dialogs and run the main window.
 */
#include "ui/entry/app_main.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>
#include <syslog.h>

#include "app/theme_model.h"
#include "ui/applink/app_link_dispatcher.h"
#include "ui/canvas/dialog_kesv_sync_file_save_as_cloud.h"
#include "ui/canvasfiles/image_save_options.h"
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/dialogs/dialog_export.h"
#include "ui/dialogs/dialog_save_options.h"
#include "ui/dialogs/dialog_zuvo_materials_confirmation.h"
#include "ui/entry/single_instance.h"
#include "ui/entry/tablet_application.h"
#include "ui/panels/dialog_bg_color.h"
#include "ui/project/dialog_kesv_image_version_list.h"
#include "ui/shell/main_window.h"
#include "ui/smalldialogs/size_dialogs.h"

namespace {

bool appHasDisplay()
{
    // Looks only at whether a variable is set, not whether a server answers:
    // QT_QPA_PLATFORM=offscreen passes without any display.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void appLogDoubleLaunch()
{
    openlog("KestrovaRedudPro.exe", LOG_PID, LOG_USER);
    syslog(LOG_INFO, "Double launch");
    closelog();
}

} // namespace

int appMain(int argc, char** argv)
{
    // Turns off the periodic polling of Qt's network bearer code; set first, so that it is in
    // place before any Qt object exists.
    qputenv("QT_BEARER_POLL_TIMEOUT", QByteArray::number(-1));
    const QString title = QStringLiteral("Kestrova Redud") + QStringLiteral(" (64bit)");
    if (!appHasDisplay()) {
        std::fputs("kestrova-redud: no display; start it under a display server, or headless with "
                   "xvfb-run scripts/run\n",
                   stderr);
        return 1;
    }
    // Every pen sample must reach the stroke: tablet events are never merged.
    QCoreApplication::setAttribute(Qt::AA_CompressTabletEvents, false);
    // Other frequent events, such as mouse moves, may still be merged.
    QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true);
    TabletApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("theme-dir"), QStringLiteral("theme directory"),
                                        QStringLiteral("themeDir"), QString()));
    // These declarations serve the help text only; positionalArguments() also returns an eleventh
    // file.
    for (int i = 0; i < 10; ++i)
        parser.addPositionalArgument(QStringLiteral("file%1").arg(i), QString(), QString());
    // Ends the process with an error message on an unknown option.
    parser.process(app);
    const QStringList files = parser.positionalArguments();

    appLinkScheme() = QStringLiteral("kestrovapaint");
    // The title is also the key of the instance: two programs with different titles do not find
    // each other.
    SingleInstance instance(title);
    if (!instance.claim()) {
        QStringList rejected;
        instance.handOff(files, appLinkScheme(), &rejected);
        for (const QString& path : rejected)
            QTextStream(stderr) << "kestrova-redud: path too long to hand over: " << path << '\n';
        appLogDoubleLaunch();
        return 0;
    }
    kbp_model::ThemeModel* theme = app.appModel()->themeModel();
    if (const QString themeDir = parser.value(QStringLiteral("theme-dir")); !themeDir.isEmpty())
        theme->setThemeDir(themeDir);
    // Comes after the theme directory is set, so that a directory from the command line applies to
    // the first load.
    theme->loadStylesheet();
    setImageSaveOptionsAsker(askSaveOptionsWithDialogs);
    installExportDialog();
    installSizeDialogs();
    installBackgroundColourDialog();
    installPartnerTermsDialog();
    installCloudDialogs();
    installProjectDialogs();
    installCloudSaveWaitDialog();
    int result = 0;
    {
        MainWindow window;
        window.setFileArguments(files);
        instance.onPaths = [&window](const QStringList& paths) { window.receivePaths(paths); };
        window.setProductTitle(title);
        app.setMainWindow(&window);
        window.show();
        result = app.exec();
        // The window dies at the end of this block while app and instance live on, so both must
        // let go of it first.
        app.setMainWindow(nullptr);
        instance.onPaths = nullptr;
    }
    return result;
}
