/*
 * Puts two kinds of news about pending uploads before the user in message boxes. For a pair whose
 * upload failed it offers three ways on and has the uploader, which looks after the pair's files,
 * carry out the choice. For documents that lost their sidecar it shows one box per path in
 * recoveredFiles. Display texts are looked up by number through AppContext.
 */
#include "ui/versionupload/version_upload_failed.h"

#include <QMessageBox>
#include <QPushButton>

#include "app/app_context.h"
#include "ui/kesvmodel/cloud_box.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/versionupload/version_upload_manager.h"

namespace {

constexpr int uploadFailedTitleText = 3002;
constexpr int failedUploadKeptText = 3007;
constexpr int uploadAgainText = 3008;
constexpr int saveAsLocalFileText = 3009;
constexpr int laterText = 3010;
constexpr int recoveredUploadText = 3011;

} // namespace

FailedUploadChoice offerFailedUpload(DialogVersionCreateBackgroundManager& uploader, const QUuid& localUuid,
                                     QWidget* parent, const TChooseLocalFile& chooseTarget)
{
    const AppContext& context = AppContext::instance();
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(context.artworkInfoText(uploadFailedTitleText));
    const QString title = DialogVersionCreateBackgroundManager::failedUploadTitle(localUuid);
    box.setText(context.artworkInfoText(failedUploadKeptText).arg(title));
    QPushButton* again = box.addButton(context.artworkInfoText(uploadAgainText), QMessageBox::AcceptRole);
    QPushButton* save = box.addButton(context.artworkInfoText(saveAsLocalFileText), QMessageBox::ActionRole);
    QPushButton* later = box.addButton(context.artworkInfoText(laterText), QMessageBox::RejectRole);
    box.setDefaultButton(again);
    // Escape counts as a click on later, so neither branch below matches and the pair stays
    // untouched.
    box.setEscapeButton(later);
    runCloudBox(box);
    if (box.clickedButton() == again) {
        // UploadAgain reports the user's choice, not that the pair was queued: retryFailedUpload
        // may refuse while the artwork's upload runs.
        uploader.retryFailedUpload(localUuid);
        return FailedUploadChoice::UploadAgain;
    }
    if (box.clickedButton() == save) {
        // The title "Page 1" suggests "Page 1.kzp"; a pair without a title is suggested under its
        // uuid.
        const QString name = (title.isEmpty() ? compactUuidString(localUuid) : title) + QStringLiteral(".kzp");
        const QString target =
            chooseTarget ? chooseTarget(context.artworkInfoText(saveAsLocalFileText), name) : QString();
        if (!target.isEmpty() && uploader.saveFailedUploadAs(localUuid, target))
            return FailedUploadChoice::SavedAsLocalFile;
    }
    return FailedUploadChoice::Later;
}

void reportRecoveredUploads(const DialogVersionCreateBackgroundManager& uploader, QWidget* parent)
{
    const AppContext& context = AppContext::instance();
    for (const QString& path : uploader.recoveredFiles()) {
        QMessageBox box(parent);
        box.setIcon(QMessageBox::Information);
        box.setText(context.artworkInfoText(recoveredUploadText).arg(path));
        box.setStandardButtons(QMessageBox::Ok);
        runCloudBox(box);
    }
}
