/*
 * Adapts the dialog classes to the function types of the two dialog tables. Apart from
 * makeBrushUp, each adapter builds its dialog on the stack, runs it through runCloudDialog so that
 * a replaced runner can answer it, and turns the outcome into the table's return type.
 * installCloudDialogs puts the adapters into the tables.
 */
#include "ui/cloud/cloud_artwork_dialogs.h"
#include "ui/cloud/cloud_dialog_runner.h"
#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/cloud/dialog_kesv_artwork_list.h"
#include "ui/cloud/dialog_kesv_image_detail.h"
#include "ui/cloud/dialog_kesv_image_open.h"
#include "ui/cloud/dialog_submit_local_file.h"
#include "ui/cloud/dialog_submit_local_file_progress.h"
#include "ui/cloud/dialog_sync_brush_down.h"
#include "ui/cloud/dialog_sync_brush_up.h"
#include "ui/cloud/dialog_sync_material_down.h"
#include "ui/cloud/dialog_sync_material_up.h"
#include "ui/cloud/material_preference.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/kesv/kesv_upload_proxies.h"
#include "ui/kesvmodel/kesv_image.h"
#include "ui/kesvmodel/kesv_resources.h"
#include "ui/kesvmodel/kesv_web_publish.h"

namespace {

TArtworkListChoice runArtworkList(QWidget* parent, int type, bool allowOpenAsReference)
{
    DialogKesvArtworkList dialog(parent);
    if (type > 0)
        dialog.setTypeFilterFixed(type);
    dialog.allowOpenAsReference = allowOpenAsReference;
    TArtworkListChoice choice;
    // A list closed without a choice returns the defaults: a null artwork, version -1 and an
    // unknown unread count.
    if (runCloudDialog(dialog) != QDialog::Accepted)
        return choice;
    choice.artwork = dialog.selectedArtwork();
    choice.version = dialog.selectedVersion();
    choice.asReference = dialog.openAsReferenceChosen();
    choice.unreadAnnotations = dialog.currentArtwork().annotation().requesterNumberOfUnreadAnnotations();
    return choice;
}

void runArtworkPostList(QWidget* parent)
{
    DialogKesvArtworkList dialog(parent);
    dialog.mode = DialogKesvArtworkList::PublishPost;
    runCloudDialog(dialog);
}

TCloudDocument runImageOpen(QWidget* parent, Kesv::ArtworkBase& artwork, int version)
{
    // The cast gives null for an artwork that is not an image, and the command then ends with an
    // empty path before a dialog appears. An empty temp is refused too, as the prefix below would
    // become the relative name "cloud-open".
    auto* image = dynamic_cast<Kesv::ImageBase*>(&artwork);
    const QString temp = tempFolderPath();
    if (!image || temp.isEmpty())
        return {};
    DialogKesvImageOpen dialog(image, version, temp + QStringLiteral("cloud-open"), parent);
    if (runCloudDialog(dialog) != QDialog::Accepted)
        return {};
    // The values follow the order of the fields in TCloudDocument, so the two have to change
    // together.
    return {dialog.localFilePath(), dialog.versionNumber(), dialog.hasNoVersion(), dialog.contentType()};
}

bool runImageDetail(QWidget* parent, Kesv::ImageBase& image)
{
    DialogKesvImageDetail dialog(&image, parent);
    runCloudDialog(dialog);
    // The dialog's result code is not used: a change made there counts however the dialog was
    // closed.
    return dialog.isUpdated();
}

// The category of the user's posts page that shows a posted illustration.
constexpr const char* illustrationPostsCategory = "20";

bool runSubmitLocalFile(QWidget* parent, const QString& path, QSize pixelSize)
{
    DialogSubmitLocalFile form(path, parent);
    if (runCloudDialog(form) != QDialog::Accepted)
        return false;
    DialogSubmitLocalFileProgress progress(path, form.title(), form.description(), form.ageRestriction(), pixelSize,
                                           parent);
    // Being accepted is not enough, since the page below needs the contents id of the posted
    // illustration.
    if (runCloudDialog(progress) != QDialog::Accepted || !progress.illustration())
        return false;
    Kesv::OpenWeb page(Kesv::OpenWeb::myPosts, QLatin1String(illustrationPostsCategory),
                       progress.illustration()->contentsId());
    openWebPage(page);
    return true;
}

bool runBrushDown(QWidget* parent, Kesv::BrushPreference& set)
{
    DialogSyncBrushDown dialog(&set, cloudDataFolder(), parent);
    return runCloudDialog(dialog) == QDialog::Accepted;
}

// The dialog comes back without a parent and not yet run, so the caller has to delete it.
QDialog* makeBrushUp(TBrushUploadSource source)
{
    // New brush materials belong to the signed-in account's own team.
    return new DialogSyncBrushUp(std::move(source), cloudDataFolder(), Kesv::authUser().primaryTeamId());
}

bool runMaterialDown(QWidget* parent, Kesv::MaterialPreference& set)
{
    DialogSyncMaterialDown dialog(set.targetModel(), &set, parent);
    return runCloudDialog(dialog) == QDialog::Accepted;
}

bool runMaterialUp(QWidget* parent, MaterialItemModel& library)
{
    DialogSyncMaterialUp dialog(&library, parent);
    return runCloudDialog(dialog) == QDialog::Accepted;
}

} // namespace

TCloudSyncDialogs& cloudSyncDialogs()
{
    static TCloudSyncDialogs dialogs;
    return dialogs;
}

// Assigning replaces what a member held before, so a caller's own dialogs have to be installed
// after this. versionList, bookPreview and artworkChanged are not set here and keep what they had.
void installCloudDialogs()
{
    TCloudArtworkDialogs& artwork = cloudArtworkDialogs();
    artwork.artworkList = runArtworkList;
    artwork.artworkPostList = runArtworkPostList;
    artwork.imageOpen = runImageOpen;
    artwork.imageDetail = runImageDetail;
    artwork.submitLocalFile = runSubmitLocalFile;
    cloudSyncDialogs().brushDown = runBrushDown;
    cloudSyncDialogs().brushUp = makeBrushUp;
    cloudSyncDialogs().materialDown = runMaterialDown;
    cloudSyncDialogs().materialUp = runMaterialUp;
}
