/*
 * Moves brush, palette and material settings between the panels and the cloud service. Menu
 * handlers pass the cloud guard and hand over to a restore or upload method per kind, which asks
 * its question unless told to be silent, runs the transfer and writes the result into the panel
 * and its settings files. The two commands for everything ask for sign-in and one confirmation,
 * then run the three kinds silently; the download also makes a backup before anything is
 * overwritten. Material restores meet in downloadMaterialSet, which needs the material panel to
 * exist. One brush upload dialog can run at a time, and its pointer and connection are shared by
 * the methods that start and end it.
 */
#include "ui/commandgroups/settings_sync_commands.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabBar>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/cloud/cloud_sync_dialogs.h"
#include "ui/cloud/material_preference.h"
#include "ui/commandgroups/brush_set_merge.h"
#include "ui/commandgroups/window_panels.h"
#include "ui/commands/cloud_sign_in.h"
#include "ui/commands/command_window.h"
#include "ui/commands/sync_window.h"
#include "ui/kesv/kesv_api_error.h"
#include "ui/kesv/kesv_resource_proxies.h"
#include "ui/kesvmodel/kesv_preferences.h"
#include "ui/material/material_item.h"
#include "ui/material/material_item_model.h"
#include "ui/material/material_item_view.h"
#include "ui/panels/widget_brush.h"
#include "ui/panels/widget_brush_bottom.h"
#include "ui/panels/widget_material.h"
#include "ui/panels/widget_palette.h"
#include "ui/smalldialogs/dialog_restore_option.h"

namespace {

// The folder names carry their trailing slash, since they are compared whole and, for the backup,
// joined to other names without a separator.
const QString defaultSet = QStringLiteral("default/");
const QString ownSet = QStringLiteral("self/");
const QString backupFolderName = QStringLiteral("syncDownloadBK/");
// The settings files a download of all overwrites, relative to the data folder.
const char* const backedUpFiles[] = {"Brush2.ini",
                                     "BrushGroup.ini",
                                     "Palette.ini",
                                     "material2/item/material.ini",
                                     "material2/tile/material.ini",
                                     "material2/tone/material.ini"};
// These must cover each subfolder named in backedUpFiles, because QFile::copy creates no folders:
// material2/item/material.ini can be copied only once material2/item/ exists in the backup.
const char* const backedUpFolders[] = {"material2/item/", "material2/tile/", "material2/tone/"};
// Each download of all keeps its own time-stamped backup; this many of the newest stay.
constexpr qsizetype keptBackups = 5;
// The three kind names are looked up with accountText and inserted into questions and dialog
// titles.
constexpr int brushSettingsText = 5000;
constexpr int materialSettingsText = 6000;
constexpr int paletteSettingsText = 7000;
// These ids belong to accountText and those of SyncMessageText to messageText; an id passed to the
// other lookup would ask for a different text.
enum class SyncAccountText { downloading = 3100, uploading = 3101, brushUploadRunning = 8331 };
enum class SyncMessageText {
    restoreTitle = 9600,
    restoreQuestion = 9601,
    saveTitle = 9602,
    saveQuestion = 9603,
    brushUploadFailed = 9709,
};

// Both partners' sets live in the one folder; the second is asked for by name.
const QString partnerMaterialSet = QStringLiteral("zuvo_redud/");

// The library categories a set of the folder fills.
std::vector<int> restoredCategories(const QString& folder, bool orlet)
{
    // The partner folder is the one case where orlet decides the category. For the stock or own
    // folder orlet gives an empty list, as does an unknown folder, and the caller's loop then
    // changes no category.
    if (folder == partnerMaterialSet)
        return {orlet ? MaterialItem::OrletItem : MaterialItem::ZuvoItem};
    if (orlet || (folder != defaultSet && folder != ownSet))
        return {};
    return {MaterialItem::Item, MaterialItem::Tile, MaterialItem::Tone};
}

const std::vector<TGroupCommand<SettingsSyncCommands>> syncFormCommands = {
    {ActionId::HelpRestoreBrush, "onHelpRestoreBrush", &SettingsSyncCommands::onHelpRestoreBrush},
    {ActionId::HelpRestorePalette, "onHelpRestorePalette", &SettingsSyncCommands::onHelpRestorePalette},
    {ActionId::HelpRestoreMaterial, "onHelpRestoreMaterial", &SettingsSyncCommands::onHelpRestoreMaterial},
    {ActionId::HelpSyncDownloadAll, "onHelpSyncDownloadAll", &SettingsSyncCommands::onHelpSyncDownloadAll},
    {ActionId::HelpSyncDownloadBrush, "onHelpSyncDownloadBrush", &SettingsSyncCommands::onHelpSyncDownloadBrush},
    {ActionId::HelpSyncDownloadPalette, "onHelpSyncDownloadPalette", &SettingsSyncCommands::onHelpSyncDownloadPalette},
    {ActionId::HelpSyncDownloadMaterial, "onHelpSyncDownloadMaterial",
     &SettingsSyncCommands::onHelpSyncDownloadMaterial},
    {ActionId::HelpSyncUploadAll, "onHelpSyncUploadAll", &SettingsSyncCommands::onHelpSyncUploadAll},
};

} // namespace

SettingsSyncCommands::~SettingsSyncCommands()
{
    // The connected lambda holds this, so a dialog that outlives the group must not be able to
    // call it.
    QObject::disconnect(brushUploadEnd_);
}

const std::vector<TGroupCommand<SettingsSyncCommands>>& SettingsSyncCommands::formCommands()
{
    return syncFormCommands;
}

bool SettingsSyncCommands::askSyncQuestion(int textId, const QString& informative)
{
    TCanvasBoxRequest box;
    box.parent = window_.commandParent();
    box.icon = QMessageBox::Warning;
    box.text = AppContext::instance().messageText(textId);
    box.informativeText = informative;
    box.buttons = QMessageBox::Yes | QMessageBox::No;
    box.defaultButton = QMessageBox::No;
    return showCanvasBox(box) != QMessageBox::No;
}

bool SettingsSyncCommands::askUploadQuestion(int kindText)
{
    const AppContext& context = AppContext::instance();
    return askSyncQuestion(int(SyncMessageText::saveTitle),
                           context.messageText(int(SyncMessageText::saveQuestion)).arg(context.accountText(kindText)));
}

// An empty result means the user cancelled and is kept apart from the option values, so callers
// must test it before reading it.
std::optional<int> SettingsSyncCommands::askRestoreOption(int kindText, bool silent)
{
    if (silent)
        return DialogRestoreOption::FullSync;
    DialogRestoreOption dialog(AppContext::instance().accountText(kindText), window_.commandParent());
    if (!window_.runCommandDialog(dialog))
        return std::nullopt;
    return dialog.option();
}

// Expects the data folder to end in a slash, as names are appended to it directly. The copies have
// to be made before a restore, since the restores save over these same files.
QString SettingsSyncCommands::backUpSyncedSettings()
{
    // A backup of its own for each download, named by its time so the names sort by age; the oldest
    // beyond the kept number go.
    const QString dataFolder = hostSettings_.dataFolder();
    const QString root = dataFolder + backupFolderName;
    // Every part of the stamp has a fixed width, down to the milliseconds, which is what makes
    // order by name the same as order by time.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"));
    QString folder = root + stamp + QLatin1Char('/');
    // A second backup within the same millisecond gets the suffix -2, the next -3, so an existing
    // folder is not reused.
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = root + stamp + QLatin1Char('-') + QString::number(n) + QLatin1Char('/');
    // mkpath also creates the missing parents, so this makes the root and the stamped folder too.
    for (const char* sub : backedUpFolders)
        QDir().mkpath(folder + QLatin1String(sub));
    // A settings file that does not exist yet is skipped; the backup then simply lacks it.
    for (const char* name : backedUpFiles)
        if (QFileInfo::exists(dataFolder + QLatin1String(name)))
            QFile::copy(dataFolder + QLatin1String(name), folder + QLatin1String(name));
    // Listed after the new folder was made, so the new one counts among the five kept. With six
    // folders the first in name order, the oldest, is removed.
    QStringList backups = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    while (backups.size() > keptBackups)
        QDir(root + backups.takeFirst()).removeRecursively();
    return folder;
}

// Each refusal on the way, from the guard, the sign-in or the question, returns before the backup
// and leaves the local settings untouched.
void SettingsSyncCommands::onHelpSyncDownloadAll()
{
    if (!sync_.cloudCommandAllowed(ActionId::HelpSyncDownloadAll))
        return;
    if (!signIn_.signedInOrPrompted())
        return;
    const AppContext& context = AppContext::instance();
    // The three names go in through one arg call, so a placeholder-like text inside one name is
    // not replaced by the next.
    if (!askSyncQuestion(int(SyncMessageText::restoreTitle),
                         context.messageText(int(SyncMessageText::restoreQuestion))
                             .arg(context.accountText(brushSettingsText), context.accountText(materialSettingsText),
                                  context.accountText(paletteSettingsText))))
        return;
    // Must come before the restores, which replace the panels' lists and save them. The restores
    // run silently because the single question above already covered them.
    backUpSyncedSettings();
    restoreBrush(ownSet, true);
    restorePalette(ownSet, true);
    restoreMaterial(ownSet, true, DialogRestoreOption::FullSync);
}

void SettingsSyncCommands::onHelpSyncUploadAll()
{
    if (!sync_.cloudCommandAllowed(ActionId::HelpSyncUploadAll))
        return;
    if (!signIn_.signedInOrPrompted())
        return;
    const AppContext& context = AppContext::instance();
    // The message takes one argument here, so the names are joined with a closing and an opening
    // quote between them: A, B and C become A" "B" "C.
    const QString kinds = QStringList{context.accountText(brushSettingsText), context.accountText(materialSettingsText),
                                      context.accountText(paletteSettingsText)}
                              .join(QStringLiteral("\" \""));
    if (!askSyncQuestion(int(SyncMessageText::saveTitle),
                         context.messageText(int(SyncMessageText::saveQuestion)).arg(kinds)))
        return;
    // True stands for no question: the user has just confirmed the three uploads together.
    uploadBrushSet(true);
    uploadPalette(true);
    uploadMaterials(true);
}

void SettingsSyncCommands::onHelpRestoreBrush()
{
    if (sync_.cloudCommandAllowed(ActionId::HelpRestoreBrush))
        restoreBrush(defaultSet, false);
}

void SettingsSyncCommands::onHelpRestorePalette()
{
    if (sync_.cloudCommandAllowed(ActionId::HelpRestorePalette))
        restorePalette(defaultSet, false);
}

void SettingsSyncCommands::onHelpRestoreMaterial()
{
    // Unlike the brush and palette handlers, this goes through restoreStockMaterials, because the
    // one choice made for the stock set is also applied to the partner sets.
    if (sync_.cloudCommandAllowed(ActionId::HelpRestoreMaterial))
        restoreStockMaterials();
}

void SettingsSyncCommands::onHelpSyncDownloadBrush()
{
    if (sync_.cloudCommandAllowed(ActionId::HelpSyncDownloadBrush))
        restoreBrush(ownSet, false);
}

void SettingsSyncCommands::onHelpSyncDownloadPalette()
{
    if (sync_.cloudCommandAllowed(ActionId::HelpSyncDownloadPalette))
        restorePalette(ownSet, false);
}

void SettingsSyncCommands::onHelpSyncDownloadMaterial()
{
    if (sync_.cloudCommandAllowed(ActionId::HelpSyncDownloadMaterial))
        restoreMaterial(ownSet, false, DialogRestoreOption::FullSync);
}

void SettingsSyncCommands::onHelpSyncUploadBrush(bool noQuestion)
{
    if (sync_.cloudCommandAllowed(ActionId::HelpSyncUploadBrush))
        uploadBrushSet(noQuestion);
}

void SettingsSyncCommands::onHelpSyncUploadPalette(bool noQuestion)
{
    if (sync_.cloudCommandAllowed(ActionId::HelpSyncUploadPalette))
        uploadPalette(noQuestion);
}

void SettingsSyncCommands::onHelpSyncUploadMaterial(bool noQuestion)
{
    if (sync_.cloudCommandAllowed(ActionId::HelpSyncUploadMaterial))
        uploadMaterials(noQuestion);
}

// Merges into copies of the panel's groups and brushes and swaps them in only after a finished
// download, so a failed or cancelled one leaves the list alone.
void SettingsSyncCommands::restoreBrush(const QString& folder, bool silent)
{
    WidgetBrush* brushPanel = panels_.brushPanel;
    if (!brushPanel)
        return;
    // A cancelled choice ends the restore here; a silent call always gets full sync and goes on.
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
    // The order of the tests matters: an unset dialog function must not be called, and a silent
    // restore checks the service before trying. A restore the user asked for goes ahead without
    // that check.
    if (download && (!silent || isServiceConfigured()) && download(window_.commandParent(), set)) {
        std::vector<tolv::BrushGroup> groups = list.view.groups();
        std::vector<tolv::TBrushInfo> brushes = list.brushes;
        mergeBrushSet(groups, brushes, std::move(set.groups()), std::move(set.brushes()),
                      *option == DialogRestoreOption::Append ? BrushSetMerge::append : BrushSetMerge::replace);
        // The panel's list is replaced first and saved afterwards, because the save calls receive
        // no data and work from the state already in place.
        list.replaceList(std::move(groups), std::move(brushes));
        sync_.saveBrushGroups();
        hostSettings_.saveBrushes();
        brushPanel->bottom->updatePanel();
        list.update();
    }
    // A silent restore (the start-up one among them) never leaves the panel without brushes.
    if (silent && list.brushes.empty()) {
        list.appendDefaultBrushes();
        list.selectBrush(0);
        list.relayout();
        hostSettings_.saveBrushes();
    }
}

// With Append the fetched colours are added behind the existing ones; with full sync they become
// the whole list.
void SettingsSyncCommands::restorePalette(const QString& folder, bool silent)
{
    WidgetPalette* palettePanel = panels_.palettePanel;
    if (!palettePanel)
        return;
    const std::optional<int> option = askRestoreOption(paletteSettingsText, silent);
    if (!option)
        return;
    Kesv::PalettePreference palette;
    palette.folder = folder;
    KesvResourceFetchProxy fetch(&palette);
    // Anything but 1 counts as not fetched. The return comes before the list is cleared, so a
    // failed download does not cost the user the local palette.
    if (fetch.runProxyWithDialog(AppContext::instance().accountText(int(SyncAccountText::downloading))) != 1)
        return;
    WidgetPaletteList& list = *palettePanel->list;
    if (*option == DialogRestoreOption::FullSync)
        list.clear();
    for (const tolv::CMangaPalette& entry : palette.colors())
        list.addColor(entry.color, QString::fromStdU16String(entry.name));
    // The panel is brought in line with its list before the palettes are saved.
    palettePanel->syncPalette();
    hostSettings_.savePalettes();
}

// Runs the upload dialog modally and releases it before reporting. The failure warning also
// appears when no dialog could be made, since accepted is then still false.
void SettingsSyncCommands::uploadBrushSet(bool noQuestion)
{
    const AppContext& context = AppContext::instance();
    if (!noQuestion && !askUploadQuestion(brushSettingsText))
        return;
    // The pointer doubles as the running flag: while it is set, a second upload is refused with a
    // warning and the first goes on.
    if (brushUpload_) {
        showCanvasWarning(window_.commandParent(), context.accountText(int(SyncAccountText::brushUploadRunning)));
        return;
    }
    const TBrushUploadDialog& make = cloudSyncDialogs().brushUp;
    // brushUploadSource dereferences the brush panel, so the panel is tested before the call;
    // without a panel or a dialog maker the upload is null.
    setBrushUpload(make && panels_.brushPanel ? make(brushUploadSource()) : nullptr);
    bool accepted = false;
    if (brushUpload_) {
        // Connected only after setBrushUpload, which cuts whatever connection brushUploadEnd_
        // holds. A rejected dialog is thus released through the signal, and an accepted one by the
        // call below.
        brushUploadEnd_ = QObject::connect(brushUpload_, &QDialog::rejected, [this] { endBrushUpload(); });
        accepted = window_.runCommandDialog(*brushUpload_);
    }
    // Harmless after a rejection: the signal has already cleared the pointer, so the dialog is not
    // released twice.
    endBrushUpload();
    if (!accepted)
        showCanvasWarning(window_.commandParent(), context.messageText(int(SyncMessageText::brushUploadFailed)));
}

// The brushes and groups are copies taken now, while record writes to the live panel. The caller
// must make sure that the brush panel exists.
TBrushUploadSource SettingsSyncCommands::brushUploadSource()
{
    WidgetBrushList& list = *panels_.brushPanel->list;
    TBrushUploadSource source;
    source.brushes = list.brushes;
    source.groups = list.view.groups();
    // The modal upload leaves the list as it is, so the brush is still at its place.
    source.record = [this](size_t index, int64_t cloudId, const std::u16string& cloudUuid) {
        // The panel is looked up again at each call instead of being captured, and an index past
        // the end of the list is ignored.
        WidgetBrush* brushPanel = panels_.brushPanel;
        if (!brushPanel || index >= brushPanel->list->brushes.size())
            return;
        tolv::TBrushInfo& brush = brushPanel->list->brushes[index];
        brush.cloudId = cloudId;
        brush.cloudUuid = cloudUuid;
        // Saved brush by brush, so ids already recorded are kept if the upload stops halfway.
        hostSettings_.saveBrushes();
    };
    return source;
}

// Swaps the pointer without releasing the previous dialog; endBrushUpload does that first when it
// is wanted.
void SettingsSyncCommands::setBrushUpload(QDialog* upload)
{
    QObject::disconnect(brushUploadEnd_);
    brushUpload_ = upload;
}

void SettingsSyncCommands::endBrushUpload()
{
    // deleteLater and not delete, because this can run inside the dialog's own rejected signal,
    // while the dialog is still in use up the call stack.
    if (brushUpload_)
        brushUpload_->deleteLater();
    setBrushUpload(nullptr);
}

void SettingsSyncCommands::uploadPalette(bool noQuestion)
{
    if (!noQuestion && !askUploadQuestion(paletteSettingsText))
        return;
    // An empty palette is not sent: it would wipe the saved one.
    const WidgetPalette* palettePanel = panels_.palettePanel;
    // The count is tested before anything is built or sent; the method then ends without a
    // message.
    if (!palettePanel || palettePanel->list->count() == 0)
        return;
    Kesv::PalettePreference palette;
    // Uploads go to the user's own folder, the same one the sync downloads read from.
    palette.folder = ownSet;
    palette.setColors(panels_.paletteEntries());
    KesvResourcePutProxy put(&palette);
    put.runProxyWithDialog(AppContext::instance().accountText(int(SyncAccountText::uploading)));
}

void SettingsSyncCommands::uploadMaterials(bool noQuestion)
{
    if (!noQuestion && !askUploadQuestion(materialSettingsText))
        return;
    // Has to come first: the panel is dereferenced just below and may not have been built yet.
    buildMaterialPanel();
    // The library is read before it is described: a panel never shown holds nothing yet, and an empty
    // set would replace the user's.
    MaterialItemModel& library = *panels_.materialPanel->model();
    library.loadLibrary();
    if (const TMaterialUploadDialog& upload = cloudSyncDialogs().materialUp)
        upload(window_.commandParent(), library);
}

// A cancelled question gives back the option passed in, so the caller cannot tell a cancel from a
// choice of that same option. restoreStockMaterials therefore calls restoreMaterialSet itself.
int SettingsSyncCommands::restoreMaterial(const QString& folder, bool silent, int option)
{
    return restoreMaterialSet(folder, silent, option, false).value_or(option);
}

int SettingsSyncCommands::restoreMaterialOrlet(const QString& folder, bool silent, int option)
{
    return restoreMaterialSet(folder, silent, option, true).value_or(option);
}

void SettingsSyncCommands::restoreStockMaterials()
{
    // The option given here is only a placeholder, as a call that is not silent replaces it with
    // the user's choice.
    const std::optional<int> option = restoreMaterialSet(defaultSet, false, DialogRestoreOption::FullSync, false);
    if (!option)
        return;
    // Both partner sets come from the same folder and differ only in the orlet flag. They follow
    // the user's choice silently, even when the stock download itself did not finish.
    restoreMaterial(partnerMaterialSet, true, *option);
    restoreMaterialOrlet(partnerMaterialSet, true, *option);
}

// Returns the option in force and not whether the download succeeded; only a cancelled question
// gives an empty result.
std::optional<int> SettingsSyncCommands::restoreMaterialSet(const QString& folder, bool silent, int option, bool orlet)
{
    buildMaterialPanel();
    if (!silent) {
        const std::optional<int> chosen = askRestoreOption(materialSettingsText, false);
        if (!chosen)
            return std::nullopt;
        option = *chosen;
    }
    // The library is read before anything is merged into it or replaced: a panel never shown holds
    // nothing yet.
    panels_.materialPanel->model()->loadLibrary();
    // The download's result is dropped on purpose of the return type: an unfinished download
    // changes nothing and still reports the option.
    downloadMaterialSet(folder, option, orlet);
    return option;
}

// The material panel must exist: restoreMaterialSet builds it beforehand, and the first-load
// restorer tests for it.
bool SettingsSyncCommands::downloadMaterialSet(const QString& folder, int option, bool orlet)
{
    WidgetMaterial* materialPanel = panels_.materialPanel;
    MaterialItemModel& library = *materialPanel->model();
    Kesv::MaterialPreference set(&library);
    set.folder = folder;
    set.partner = orlet || folder == partnerMaterialSet;
    set.orlet = orlet;
    // Remembered before the categories are touched, because removing and inserting rows below
    // could move the shown tab.
    const int shownCategory = materialPanel->tabBar()->currentIndex();
    const TMaterialDownloadDialog& download = cloudSyncDialogs().materialDown;
    if (!download || !download(window_.commandParent(), set))
        return false;
    {
        // Keeps the panel from emitting its own signals while categories are half replaced; the
        // block ends before the view is refreshed.
        const QSignalBlocker quiet(materialPanel);
        for (int category : restoredCategories(folder, orlet)) {
            if (option == DialogRestoreOption::FullSync) {
                // The category number is also its row, so the fresh empty category must go back to
                // the same place. Append skips this and adds to the items already there.
                library.removeRow(category);
                library.insertRow(category, MaterialItem::createCategory(MaterialItem::Category(category)));
            }
            set.applyCategory(category);
            // Each category is written as soon as it is filled, so only those the set covers are
            // saved.
            library.saveCategory(category);
        }
    }
    materialPanel->tabBar()->setCurrentIndex(shownCategory);
    // Called directly because QTabBar emits currentChanged only when the index differs; with the
    // same tab shown as before, the view would otherwise keep its old content.
    materialPanel->on_mTabBar_currentChanged(shownCategory);
    materialPanel->view()->viewport()->update();
    return true;
}

void SettingsSyncCommands::installFirstMaterialRestore()
{
    // The library's first load fills it with the stock set and both partner sets, asking nothing. The
    // model outlives no window it asks, and a library of another window is none of this one's.
    MaterialItemModel::setDefaultSetRestorer(
        [this, window = QPointer<QWidget>(window_.commandParent())](MaterialItemModel& library) {
            // The window is tested first, so that nothing of this group is reached through the
            // captured this once the window is gone. A false result tells the library that no
            // stock set arrived.
            if (!window || !panels_.materialPanel || panels_.materialPanel->model() != &library)
                return false;
            // The user asked for none of this: without the service nothing is tried, and a failure stays
            // in the log.
            if (!isServiceConfigured())
                return false;
            const KesvQuietErrorScope quiet;
            // Uses downloadMaterialSet directly, since restoreMaterialSet would call loadLibrary
            // again from within the load. Only the stock set decides the result; a partner set
            // that fails does not turn it false.
            const bool arrived = downloadMaterialSet(defaultSet, DialogRestoreOption::FullSync, false);
            downloadMaterialSet(partnerMaterialSet, DialogRestoreOption::FullSync, false);
            downloadMaterialSet(partnerMaterialSet, DialogRestoreOption::FullSync, true);
            return arrived;
        });
}

void SettingsSyncCommands::buildMaterialPanel()
{
    // The dock's presence stands for the panel's, so repeated calls build nothing more. The false
    // keeps the dock hidden, as the commands need only its model.
    if (!panels_.materialDock)
        sync_.showMaterialDock(false);
}
