#pragma once

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "ui/commands/command_group.h"

class CreateMp4Settings;
class ICommandWindow;
class QPrinter;

// The File menu's commands that make or feed a canvas from outside pictures and write it out: a new
// canvas from the clipboard's picture, pictures opened as layers of the current canvas, the two
// exports, the flattened copy, the print and the animation's frames. New from the clipboard, open as
// layers, the flattened copy and the print run behind the guard with the File menu's state handler as
// their pre-step; the others only read the canvas and are not guarded. They reach the window through
// ICommandWindow.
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
    // The current document flattened into a new canvas of one layer; the source stays as it is.
    void onFileRasterize();
    void onFilePrint();
    // The frames of an animation as one MP4 video, or as numbered PNG files in a chosen folder.
    void onFileExportToAnimationFile();
    void onFileSerial();

    // Answers the open-as-layer file dialog in place of the user (tests); unset, the dialog runs.
    std::function<QStringList(const QString& folder, const QString& filter)> layerFilesChooser;
    // Runs the video's settings, encoding and progress for frames written to files in place of the
    // encoder (tests); unset, the encoder runs.
    std::function<bool(CreateMp4Settings& job, const QString& outputPath)> mp4Exporter;
    // The printer File > Print prints on: by default the system's default printer (else the first one
    // available); null when there is none. Tests give a PDF printer.
    std::function<std::unique_ptr<QPrinter>()> printerSource;

private:
    QStringList chooseLayerFiles(const QString& folder);
    bool exportMp4(CreateMp4Settings& job, const QString& outputPath);

    ICommandWindow& window_;
};
