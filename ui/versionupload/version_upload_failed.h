#pragma once

#include <QString>
#include <QUuid>

#include <functional>

class DialogVersionCreateBackgroundManager;
class QWidget;

// What the user chose for a cloud save whose upload failed.
enum class FailedUploadChoice { UploadAgain, SavedAsLocalFile, Later };

// Asks the user what becomes of the failed upload's pair: upload it again, save it as a local file, or
// decide later (the pair stays). chooseTarget is given a caption and a file name to suggest and answers
// the local file's path, empty when the user cancels; a cancelled or failed save leaves the pair as it
// was and answers Later.
using TChooseLocalFile = std::function<QString(const QString& caption, const QString& suggestedName)>;
FailedUploadChoice offerFailedUpload(DialogVersionCreateBackgroundManager& uploader, const QUuid& localUuid,
                                     QWidget* parent, const TChooseLocalFile& chooseTarget);

// Tells the user where the documents that had lost their sidecar were kept.
void reportRecoveredUploads(const DialogVersionCreateBackgroundManager& uploader, QWidget* parent);
