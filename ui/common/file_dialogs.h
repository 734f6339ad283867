#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The one way the program asks for files and folders. Whether the platform's dialog or Qt's own is shown
// is decided here, from the main window's "useNativeFileDialog" property (Qt's own without a main window).
// Each returns what was chosen, or nothing when the dialog is cancelled.
QString openFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// Every name typed into Qt's dialog comes back, also one its filter does not list beside one it does (Qt's
// own dialog keeps only the listed one); the caller takes or refuses each.
QStringList openFilesDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
// With Qt's dialog a folder is proposed with the name "Untitled" and the filter's first suffix, a name
// typed with a suffix that another of the filters names selects that filter as it is typed, and a name
// chosen without a suffix gets the chosen filter's (".kzp" for a filter that names none). The
// platform's dialog takes the location as it is and adds nothing.
QString saveFileDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
QString chooseFolderDialog(QWidget* parent, const QString& caption, const QString& folder);

// Stands in for the open or save dialog (tests, so that no dialog blocks them): caption, location, filter.
using TFileDialogHook =
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>;
// Replaces the stand-in; an empty function brings back the dialogs. Returns the previous one.
TFileDialogHook setSaveFileDialog(TFileDialogHook dialog);
TFileDialogHook setOpenFileDialog(TFileDialogHook dialog);
// The folder chooser's stand-in is called with an empty filter.
TFileDialogHook setChooseFolderDialog(TFileDialogHook dialog);
