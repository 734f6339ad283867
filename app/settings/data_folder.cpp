#include "app/settings/data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TDataFolderPaths dataFolderPaths(const QString& genericData)
{
    TDataFolderPaths paths;
    const QString base = genericData + QStringLiteral("/Kestrova/") + QString::fromLatin1(dataFolderServiceWord);
    paths.dataFolder = QFileInfo(base).absoluteFilePath() + QLatin1Char('/');
    const QString& folder = paths.dataFolder;
    paths.initializeIniPath = folder + QStringLiteral("Initialize.ini");
    paths.configIniPath = folder + QStringLiteral("Config.ini");
    paths.brushIniPath = folder + QStringLiteral("Brush2.ini");
    paths.brushGroupIniPath = folder + QStringLiteral("BrushGroup.ini");
    paths.brushSizeIniPath = folder + QStringLiteral("BrushSize.ini");
    paths.languageIniPath = folder + QStringLiteral("Language.ini");
    paths.paletteIniPath = folder + QStringLiteral("Palette.ini");
    paths.newHistoryIniPath = folder + QStringLiteral("NewHistory.ini");
    paths.shortcutIniPath = folder + QStringLiteral("Shortcut.ini");
    paths.abortMarkerPath = folder + QStringLiteral("_Abort.dat");
    paths.brushBitmapFolder = folder + QStringLiteral("brush_bitmap/");
    paths.brushScriptFolder = folder + QStringLiteral("brush_script/");
    paths.iccProfileFolder = folder + QStringLiteral("icc_profile");
    return paths;
}

void createDataFolder(const TDataFolderPaths& paths)
{
    for (const QString* folder :
         {&paths.dataFolder, &paths.brushBitmapFolder, &paths.brushScriptFolder, &paths.iccProfileFolder})
        QDir().mkpath(*folder);
    QFile marker(paths.abortMarkerPath);
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.close();
}
