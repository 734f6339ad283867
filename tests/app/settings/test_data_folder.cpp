/*
 * Checks how the data folder's paths are built from a base location and what createDataFolder does
 * with them on disk. The first two tests compare path strings, while the later two work in a
 * temporary directory that is removed when the test ends.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/settings/data_folder.h"

TEST(DataFolder, PathsEndInSlashExceptTheIccFolder)
{
    const TDataFolderPaths paths = dataFolderPaths(QStringLiteral("/home/u/.local/share"));
    const QString folder = QStringLiteral("/home/u/.local/share/Kestrova/CloudLamora/");
    EXPECT_EQ(paths.dataFolder, folder);
    // Pairs a pointer to each field with its expected name, so one loop checks them all. The last
    // entry has no slash at its end, so code joining a file name to it must add one.
    const std::pair<const QString*, const char*> files[] = {
        {&paths.initializeIniPath, "Initialize.ini"}, {&paths.configIniPath, "Config.ini"},
        {&paths.brushIniPath, "Brush2.ini"},          {&paths.brushGroupIniPath, "BrushGroup.ini"},
        {&paths.brushSizeIniPath, "BrushSize.ini"},   {&paths.languageIniPath, "Language.ini"},
        {&paths.paletteIniPath, "Palette.ini"},       {&paths.newHistoryIniPath, "NewHistory.ini"},
        {&paths.shortcutIniPath, "Shortcut.ini"},     {&paths.abortMarkerPath, "_Abort.dat"},
        {&paths.brushBitmapFolder, "brush_bitmap/"},  {&paths.brushScriptFolder, "brush_script/"},
        {&paths.iccProfileFolder, "icc_profile"},
    };
    for (const auto& [path, name] : files)
        EXPECT_EQ(*path, folder + QString::fromLatin1(name));
}

TEST(DataFolder, RelativeLocationIsMadeAbsolute)
{
    const TDataFolderPaths paths = dataFolderPaths(QStringLiteral("rel"));
    EXPECT_TRUE(QFileInfo(paths.dataFolder).isAbsolute());
    // The start of the path depends on the working directory, so just its end is compared.
    EXPECT_TRUE(paths.dataFolder.endsWith(QStringLiteral("/rel/Kestrova/CloudLamora/")));
}

TEST(DataFolder, FirstRunCreatesFoldersAndAnEmptyMarkerAndTruncatesAnOldOne)
{
    QTemporaryDir root;
    // Neither "deep" nor "er" exists yet, so missing parents must be created as well.
    const TDataFolderPaths paths = dataFolderPaths(root.path() + QStringLiteral("/deep/er"));
    createDataFolder(paths);
    for (const QString& folder :
         {paths.dataFolder, paths.brushBitmapFolder, paths.brushScriptFolder, paths.iccProfileFolder})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(paths.abortMarkerPath));
    EXPECT_EQ(QFileInfo(paths.abortMarkerPath).size(), 0);

    QFile old(paths.abortMarkerPath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("left over");
    // Closing writes the nine bytes out before the second call; text still buffered could
    // otherwise reach the file after it was emptied.
    old.close();
    // The second call also shows that folders which already exist are no obstacle.
    createDataFolder(paths);
    EXPECT_EQ(QFileInfo(paths.abortMarkerPath).size(), 0);
}

TEST(DataFolder, AFolderThatCannotBeMadeIsLeftMissingQuietly)
{
    QTemporaryDir root;
    // A file where the folder should be: nothing can be created below it.
    QFile blocker(root.path() + QStringLiteral("/Kestrova"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const TDataFolderPaths paths = dataFolderPaths(root.path());
    createDataFolder(paths);
    EXPECT_FALSE(QFileInfo(paths.dataFolder).isDir());
    EXPECT_FALSE(QFileInfo::exists(paths.abortMarkerPath));
}
