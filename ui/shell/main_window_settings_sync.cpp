/*
 * Moves brushes, palettes and materials between the local data and the cloud, and restores the
 * stock sets. The menu handlers check the command and mostly just pick a folder, default/ for
 * stock or self/ for the user's own set; the restore and upload methods below do the work for each
 * kind. The two commands covering all kinds require a sign-in and ask one question up front, then
 * tell those methods to skip their own. A download of all first copies the local settings files
 * aside, because it replaces what they hold.
 */
#include "ui/shell/main_window.h"

#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QFile>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesvmodel/kesv_preferences.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/material/material_item_model.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_bottom.h"
#include "ui/panels/widget_material.h"
#include "ui/panels/widget_palette.h"
#include "ui/shell/brush_set_merge.h"
#include "ui/smalldialogs/dialog_restore_option.h"

namespace {

const QString defaultSet = QStringLiteral("default/");
const QString ownSet = QStringLiteral("self/");
// Joined directly between dataFolder_ and the time stamp, so the closing slash is needed, and
// dataFolder_ has to end in one as well.
const QString backupFolderName = QStringLiteral("syncDownloadBK/");
// The settings files a download of all overwrites, relative to the data folder.
const char* const backedUpFiles[] = {"Brush2.ini",
                                     "BrushGroup.ini",
                                     "Palette.ini",
                                     "material2/item/material.ini",
                                     "material2/tile/material.ini",
                                     "material2/tone/material.ini"};
// QFile::copy creates no folders, so any subfolder named in backedUpFiles has to be listed here
// too, or its files are not backed up.
const char* const backedUpFolders[] = {"material2/item/", "material2/tile/", "material2/tone/"};
// Each download of all keeps its own time-stamped backup; this many of the newest stay.
constexpr qsizetype keptBackups = 5;
// These text numbers also stand for the kind of settings: the question helpers take one and look
// up the kind's name with accountText.
constexpr int brushSettingsText = 5000;
constexpr int materialSettingsText = 6000;
constexpr int paletteSettingsText = 7000;

void showWarning(QWidget* parent, const QString& text)
{
    TCanvasBoxRequest box;
    box.parent = parent;
    box.icon = QMessageBox::Warning;
    box.text = text;
    showCanvasBox(box);
}

} // namespace

bool MainWindow::askSyncQuestion(int textId, const QString& informative)
{
    TCanvasBoxRequest box;
    box.parent = this;
    box.icon = QMessageBox::Warning;
    box.text = AppContext::instance().messageText(textId);
    box.informativeText = informative;
    box.buttons = QMessageBox::Yes | QMessageBox::No;
    box.defaultButton = QMessageBox::No;
    // Anything but No counts as consent, while No is the default button.
    return showCanvasBox(box) != QMessageBox::No;
}

bool MainWindow::askUploadQuestion(int kindText)
{
    const AppContext& context = AppContext::instance();
    return askSyncQuestion(9602, context.messageText(9603).arg(context.accountText(kindText)));
}

// An empty result means the user cancelled and the caller must stop. A silent call shows no dialog
// and gets FullSync, which replaces the local set.
std::optional<int> MainWindow::askRestoreOption(int kindText, bool silent)
{
    if (silent)
        return DialogRestoreOption::FullSync;
    DialogRestoreOption dialog(AppContext::instance().accountText(kindText), this);
    if (!runCommandDialog(dialog))
        return std::nullopt;
    return dialog.option();
}

QString MainWindow::backUpSyncedSettings()
{
    // A backup of its own for each download, named by its time so the names sort by age; the oldest
    // beyond the kept number go.
    const QString root = dataFolder_ + backupFolderName;
    // Fixed-width fields from year down to millisecond make name order the same as age order; a
    // backup made at 14:05:09.007 ends in -140509007.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString folder = root + stamp + QLatin1Char('/');
    // A second backup within the same millisecond gets the suffix -2, the next -3, so an existing
    // folder is not written into.
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = root + stamp + QLatin1Char('-') + QString::number(n) + QLatin1Char('/');
    for (const char* sub : backedUpFolders)
        QDir().mkpath(folder + QLatin1String(sub));
    // Files that do not exist are skipped, so a backup may hold fewer than the list names.
    for (const char* name : backedUpFiles)
        if (QFileInfo::exists(dataFolder_ + QLatin1String(name)))
            QFile::copy(dataFolder_ + QLatin1String(name), folder + QLatin1String(name));
    // Read after the new folder was made, so that one counts too: with six folders the first name,
    // the oldest, goes and five stay. Any other folder placed under this root would be counted and
    // removed in the same way.
    QStringList backups = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    while (backups.size() > keptBackups)
        QDir(root + backups.takeFirst()).removeRecursively();
    return folder;
}

void MainWindow::onHelpSyncDownloadAll()
{
    if (!isCommandAllowed(ActionId::HelpSyncDownloadAll, &MainWindow::onFileMenu))
        return;
    if (!signedInOrPrompted())
        return;
    const AppContext& context = AppContext::instance();
    if (!askSyncQuestion(9600,
                         context.messageText(9601).arg(context.accountText(brushSettingsText),
                                                       context.accountText(materialSettingsText),
                                                       context.accountText(paletteSettingsText))))
        return;
    // Has to come before the restores, which run silently with FullSync and overwrite the live
    // settings.
    backUpSyncedSettings();
    restoreBrush(ownSet, true);
    restorePalette(ownSet, true);
    restoreMaterial(ownSet, true, DialogRestoreOption::FullSync);
}

void MainWindow::onHelpSyncUploadAll()
{
    if (!isCommandAllowed(ActionId::HelpSyncUploadAll, &MainWindow::onFileMenu))
        return;
    if (!signedInOrPrompted())
        return;
    const AppContext& context = AppContext::instance();
    // The separator closes one quotation and opens the next: A, B and C become A" "B" "C, without
    // the outermost quotes.
    const QString kinds = QStringList{context.accountText(brushSettingsText), context.accountText(materialSettingsText),
                                      context.accountText(paletteSettingsText)}
                              .join(QStringLiteral("\" \""));
    if (!askSyncQuestion(9602, context.messageText(9603).arg(kinds)))
        return;
    // The single question above covers all three kinds, so each upload is told not to ask again.
    uploadBrushSet(true);
    uploadPalette(true);
    uploadMaterials(true);
}

void MainWindow::onHelpRestoreBrush()
{
    if (isCommandAllowed(ActionId::HelpRestoreBrush, &MainWindow::onFileMenu))
        restoreBrush(defaultSet);
}

void MainWindow::onHelpRestorePalette()
{
    if (isCommandAllowed(ActionId::HelpRestorePalette, &MainWindow::onFileMenu))
        restorePalette(defaultSet);
}

void MainWindow::onHelpRestoreMaterial()
{
    // Stock materials have a method of their own, unlike brushes and palettes, which pass default/
    // to the shared restore.
    if (isCommandAllowed(ActionId::HelpRestoreMaterial, &MainWindow::onFileMenu))
        restoreStockMaterials();
}

void MainWindow::onHelpSyncDownloadBrush()
{
    if (isCommandAllowed(ActionId::HelpSyncDownloadBrush, &MainWindow::onFileMenu))
        restoreBrush(ownSet);
}

void MainWindow::onHelpSyncDownloadPalette()
{
    if (isCommandAllowed(ActionId::HelpSyncDownloadPalette, &MainWindow::onFileMenu))
        restorePalette(ownSet);
}

void MainWindow::onHelpSyncDownloadMaterial()
{
    if (isCommandAllowed(ActionId::HelpSyncDownloadMaterial, &MainWindow::onFileMenu))
        restoreMaterial(ownSet);
}

void MainWindow::onHelpSyncUploadBrush(bool noQuestion)
{
    if (isCommandAllowed(ActionId::HelpSyncUploadBrush, &MainWindow::onFileMenu))
        uploadBrushSet(noQuestion);
}

void MainWindow::onHelpSyncUploadPalette(bool noQuestion)
{
    if (isCommandAllowed(ActionId::HelpSyncUploadPalette, &MainWindow::onFileMenu))
        uploadPalette(noQuestion);
}

void MainWindow::onHelpSyncUploadMaterial(bool noQuestion)
{
    if (isCommandAllowed(ActionId::HelpSyncUploadMaterial, &MainWindow::onFileMenu))
        uploadMaterials(noQuestion);
}

// Downloads a set and merges it into copies of the current groups and brushes, which then replace
// the list in one go. A download that fails or is cancelled therefore leaves the list as it was,
// apart from the silent fallback at the end.
void MainWindow::restoreBrush(const QString& folder, bool silent)
{
    if (!brushPanel)
        return;
    const std::optional<int> option = askRestoreOption(brushSettingsText, silent);
    if (!option)
        return;
    WidgetBrushList& list = *brushPanel->list;
    Kesv::BrushPreference set;
    set.folder = folder;
    const TBrushDownloadDialog& download = cloudSyncDialogs().brushDown;
    // A silent restore is one the user did not ask for: without the service it tries nothing, and its
    // failure stays in the log.
    std::optional<KesvQuietErrorScope> quiet;
    if (silent)
        quiet.emplace();
    // The order matters: a missing download function is never called, and only a silent restore
    // checks first that the service is configured. One the user asked for goes ahead, so that its
    // failure can be shown.
    if (download && (!silent || isServiceConfigured()) && download(this, set)) {
        std::vector<tolv::BrushGroup> groups = list.view.groups();
        std::vector<tolv::TBrushInfo> brushes = list.brushes;
        mergeBrushSet(groups, brushes, std::move(set.groups()), std::move(set.brushes()),
                      *option == DialogRestoreOption::Append ? BrushSetMerge::append : BrushSetMerge::replace);
        // Groups and brushes are replaced together and both saved, since the merge works on the
        // two as a pair.
        list.replaceList(std::move(groups), std::move(brushes));
        saveBrushGroups();
        saveBrushes();
        brushPanel->bottom->updatePanel();
        list.update();
    }
    // A silent restore (the start-up one among them) never leaves the panel without brushes.
    if (silent && list.brushes.empty()) {
        // Covers a failed download as well as a set that arrived without brushes.
        list.appendDefaultBrushes();
        list.selectBrush(0);
        list.relayout();
        saveBrushes();
    }
}

// Silent only skips the option question here; the fetch goes through runProxyWithDialog either
// way.
void MainWindow::restorePalette(const QString& folder, bool silent)
{
    if (!palettePanel)
        return;
    const std::optional<int> option = askRestoreOption(paletteSettingsText, silent);
    if (!option)
        return;
    Kesv::PalettePreference palette;
    palette.folder = folder;
    KesvResourceFetchProxy fetch(&palette);
    // Any result but 1 returns before the list is cleared, so the current colours survive a failed
    // fetch.
    if (fetch.runProxyWithDialog(AppContext::instance().accountText(3100)) != 1)
        return;
    WidgetPaletteList& list = *palettePanel->list;
    // Append skips this and adds the fetched colours to those already there.
    if (*option == DialogRestoreOption::FullSync)
        list.clear();
    for (const tolv::CMangaPalette& entry : palette.colors())
        list.addColor(entry.color, QString::fromStdU16String(entry.name));
    palettePanel->syncPalette();
    savePalettes();
}

void MainWindow::uploadBrushSet(bool noQuestion)
{
    const AppContext& context = AppContext::instance();
    if (!noQuestion && !askUploadQuestion(brushSettingsText))
        return;
    // A non-null pointer marks an upload in progress, so a second request gets only a warning.
    if (syncBrushUp) {
        showWarning(this, context.accountText(8331));
        return;
    }
    const TBrushUploadDialog& make = cloudSyncDialogs().brushUp;
    // The panel is tested before brushUploadSource runs, because that method dereferences it.
    // Without a factory or a panel the pointer stays null and the warning at the end is shown.
    syncBrushUp = make && brushPanel ? make(brushUploadSource()) : nullptr;
    bool accepted = false;
    if (syncBrushUp) {
        // A failed or cancelled upload releases its dialog as it ends.
        connect(syncBrushUp, &QDialog::rejected, this, &MainWindow::TerminateDialogSyncBrushUp);
        accepted = runCommandDialog(*syncBrushUp);
    }
    // After a rejection the connected slot has already cleared the pointer and this call does
    // nothing; after an accepted upload it is what releases the dialog.
    TerminateDialogSyncBrushUp();
    if (!accepted)
        showWarning(this, context.messageText(9709));
}

TBrushUploadSource MainWindow::brushUploadSource()
{
    WidgetBrushList& list = *brushPanel->list;
    TBrushUploadSource source;
    source.brushes = list.brushes;
    source.groups = list.view.groups();
    // The modal upload leaves the list as it is, so the brush is still at its place.
    source.record = [this](size_t index, int64_t cloudId, const std::u16string& cloudUuid) {
        // Checked against the live list on each call: with 10 brushes, index 10 is ignored.
        if (!brushPanel || index >= brushPanel->list->brushes.size())
            return;
        tolv::TBrushInfo& brush = brushPanel->list->brushes[index];
        brush.cloudId = cloudId;
        brush.cloudUuid = cloudUuid;
        // Saved brush by brush, so an upload that stops halfway keeps the cloud ids already handed
        // out.
        saveBrushes();
    };
    return source;
}

void MainWindow::TerminateDialogSyncBrushUp()
{
    // The rejected signal arrives while the dialog's own code is still running, so deletion has to
    // wait for the event loop.
    if (syncBrushUp)
        syncBrushUp->deleteLater();
    syncBrushUp = nullptr;
}

void MainWindow::uploadPalette(bool noQuestion)
{
    if (!noQuestion && !askUploadQuestion(paletteSettingsText))
        return;
    // An empty palette is not sent: it would wipe the saved one.
    if (!palettePanel || palettePanel->list->count() == 0)
        return;
    Kesv::PalettePreference palette;
    // Uploads go to the user's own folder; default/ is used here only for restoring.
    palette.folder = ownSet;
    palette.setColors(paletteEntries());
    KesvResourcePutProxy put(&palette);
    put.runProxyWithDialog(AppContext::instance().accountText(3101));
}

void MainWindow::uploadMaterials(bool noQuestion)
{
    if (!noQuestion && !askUploadQuestion(materialSettingsText))
        return;
    // This call must leave materialPanel set, as it is dereferenced right after.
    if (!materialDock)
        showMaterialDock(false);
    // The library is read before it is described: a panel never shown holds nothing yet, and an empty
    // set would replace the user's.
    MaterialItemModel& library = *materialPanel->model();
    library.loadLibrary();
    // With no upload function set nothing is sent, though the library has been reloaded by then.
    if (const TMaterialUploadDialog& upload = cloudSyncDialogs().materialUp)
        upload(this, library);
}
