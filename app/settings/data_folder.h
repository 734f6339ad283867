#pragma once

#include <QString>

// The per-user data folder and the paths of its settings files. Every folder path but the ICC
// folder ends in "/"; the ICC folder is handed to code that appends its own separator.
struct TDataFolderPaths {
    QString dataFolder;
    QString initializeIniPath;
    QString configIniPath;
    QString brushIniPath;
    QString brushGroupIniPath;
    QString brushSizeIniPath;
    QString languageIniPath;
    QString paletteIniPath;
    QString newHistoryIniPath;
    QString shortcutIniPath;
    QString abortMarkerPath;
    QString brushBitmapFolder;
    QString brushScriptFolder;
    QString iccProfileFolder;
};

// The service word the folder is named after, below "Kestrova/".
inline constexpr const char* dataFolderServiceWord = "CloudLamora";

// The paths below a generic data location (its first standard entry), made absolute; nothing is
// created.
TDataFolderPaths dataFolderPaths(const QString& genericData);

// Creates the folder with its missing parents, the bitmap-brush, brush-script and ICC folders, and
// the empty start marker (an old one is truncated). A folder that cannot be made stays missing:
// the readers of the files inside then find nothing and keep their defaults.
void createDataFolder(const TDataFolderPaths& paths);
