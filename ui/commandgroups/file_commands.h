#pragma once

#include <QStringList>

#include <functional>
#include <vector>

#include "ui/commands/command_group.h"

class ICommandWindow;

// The File menu's commands that make or feed a canvas from outside pictures and write it out: a new
// canvas from the clipboard's picture, pictures opened as layers of the current canvas, and the two
// exports. The first two run behind the guard with the File menu's state handler as their pre-step; the
// exports only read the canvas and are not guarded. They reach the window through ICommandWindow.
class FileCommands {
public:
    explicit FileCommands(ICommandWindow& window) : window_(window) {}
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    // The form's File actions of this group, each with its command.
    static const std::vector<TGroupCommand<FileCommands>>& formCommands();

    // A new canvas holding the clipboard's picture as its one layer; nothing without a picture.
    void onFileNewClip();
    // The chosen PNG, JPEG, BMP and GIF files as new layers of the current canvas, as one undo group;
    // the dialog starts in the folder of the last pictures taken.
    void onFileOpenAsLayer();
    void onFileExport();
    void onFileExportCMYK();

    // Answers the open-as-layer file dialog in place of the user (tests); unset, the dialog runs.
    std::function<QStringList(const QString& folder, const QString& filter)> layerFilesChooser;

private:
    QStringList chooseLayerFiles(const QString& folder);

    ICommandWindow& window_;
};
