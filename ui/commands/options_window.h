#pragma once

#include <QStringList>

class QMainWindow;
class QSettings;
struct TDataFolderPaths;

// What the options file needs of the main window beyond ICommandWindow and its panels: the layout Qt keeps
// for it, the language file and the recent files that go with it, and the steps that carry the option
// bars' values on.
class IOptionsWindow {
public:
    virtual ~IOptionsWindow() = default;

    // The window whose geometry, dock layout and status bar the file keeps.
    virtual QMainWindow& layoutWindow() = 0;
    // Initialize.ini, Config.ini and Language.ini among the data folder's paths.
    virtual const TDataFolderPaths& dataPaths() const = 0;
    // Language.ini and the interface language kept in it.
    virtual QSettings& languageFile() const = 0;
    virtual const QString& storedLanguageName() const = 0;
    // The recent files, newest first.
    virtual QStringList& recentFileList() = 0;
    // The option bars' values into the paint state.
    virtual void applyToolOptions() = 0;
    // "Close Gaps" of the bucket and wand bars: the gap level is enabled with the box.
    virtual void onBucketLeakChanged(bool on) = 0;
    virtual void onWandLeakChanged(bool on) = 0;
};
