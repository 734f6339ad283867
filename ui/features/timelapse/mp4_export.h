#pragma once

#include <QString>

#include <functional>

class CreateMp4Settings;
class QWidget;

// Opens a folder in the desktop's file browser; tests replace it so that nothing opens.
using TFolderOpener = std::function<void(const QString& folder)>;
// Replaces the opener; an empty function brings back the desktop's. Returns the previous one.
TFolderOpener setFolderOpener(TFolderOpener opener);

// One export of a job whose frames are filled: asks for the length (DialogCreateMp4Settings), runs the
// job into outputPath while the progress dialog follows it, and opens the output folder afterwards when
// asked. True when the video was written; after a failure or Cancel an earlier file at outputPath is
// left as it was.
bool runMp4Export(QWidget* parent, CreateMp4Settings& job, const QString& outputPath);
