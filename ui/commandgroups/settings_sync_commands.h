#pragma once

#include <QMetaObject>
#include <QString>

#include <optional>
#include <vector>

#include "ui/commands/command_group.h"

class ICommandWindow;
class IHostSettings;
class ICloudSignIn;
class ISyncWindow;
class WindowPanels;
class QDialog;
struct TBrushUploadSource;

// The Help menu's settings with the cloud: the service's default brushes, palette or materials restored,
// the user's own downloaded (each asking how to merge) or all of them at once (asking once, after a
// backup), and each or all uploaded as the user's own. They reach the window through ICommandWindow,
// ISyncWindow and ICloudSignIn, and read and fill the brush, palette and material panels.
class SettingsSyncCommands {
public:
    SettingsSyncCommands(ICommandWindow& window, IHostSettings& hostSettings, ISyncWindow& sync, ICloudSignIn& signIn,
                         WindowPanels& panels)
        : window_(window), hostSettings_(hostSettings), sync_(sync), signIn_(signIn), panels_(panels)
    {
    }
    ~SettingsSyncCommands();
    SettingsSyncCommands(const SettingsSyncCommands&) = delete;
    SettingsSyncCommands& operator=(const SettingsSyncCommands&) = delete;

    // The form's actions of this group that take no question switch, each with its command.
    static const std::vector<TGroupCommand<SettingsSyncCommands>>& formCommands();

    void onHelpRestoreBrush();
    void onHelpRestorePalette();
    void onHelpRestoreMaterial();
    void onHelpSyncDownloadAll();
    void onHelpSyncDownloadBrush();
    void onHelpSyncDownloadPalette();
    void onHelpSyncDownloadMaterial();
    void onHelpSyncUploadAll();
    // The single uploads ask first unless told not to.
    void onHelpSyncUploadBrush(bool noQuestion);
    void onHelpSyncUploadPalette(bool noQuestion);
    void onHelpSyncUploadMaterial(bool noQuestion);

    // The set of the folder ("default/" or "self/") replaces or joins the local one; silent asks nothing
    // and replaces. A silent brush restore leaves the built-in brushes in an empty list.
    void restoreBrush(const QString& folder, bool silent);
    void restorePalette(const QString& folder, bool silent);
    // The material set of the folder ("default/", "self/", or "zuvo_redud/" for the first partner's)
    // replaces or joins the library's categories it fills; returns the merge option in force at the end:
    // the given one, or the user's choice.
    int restoreMaterial(const QString& folder, bool silent, int option);
    // The second partner's set, from "zuvo_redud/" only, into its own category.
    int restoreMaterialOrlet(const QString& folder, bool silent, int option);
    // Makes the library's first load restore the stock and partner sets through this window.
    void installFirstMaterialRestore();

    // The backup a download of all makes first: the settings files it overwrites, copied into a folder
    // of their own under "syncDownloadBK/"; the newest few stay. Returns the folder.
    QString backUpSyncedSettings();

    // The one brush upload that runs, or null; the close sequence asks before it stops it. Setting one
    // makes it the running upload without starting it.
    QDialog* brushUpload() const { return brushUpload_; }
    void setBrushUpload(QDialog* upload);
    // Releases the running brush upload's dialog, if any.
    void endBrushUpload();

private:
    // The material dock and its panel built, hidden, when the dock was never opened.
    void buildMaterialPanel();
    // A sync question: the warning box of the general message and the text, Yes and No with No the
    // default; false on No.
    bool askSyncQuestion(int textId, const QString& informative);
    bool askUploadQuestion(int kindText);
    // The restore option: full sync when silent, else the user's choice; nothing when cancelled.
    std::optional<int> askRestoreOption(int kindText, bool silent);
    // The stock set, asking how, then both partner sets the same way; a cancel restores none.
    void restoreStockMaterials();
    // The restore behind the material restores: nothing when the question was cancelled.
    std::optional<int> restoreMaterialSet(const QString& folder, bool silent, int option, bool orlet);
    // Downloads the set and copies the categories it fills into the library as the option says; false
    // when the download did not finish, which changes nothing.
    bool downloadMaterialSet(const QString& folder, int option, bool orlet);
    void uploadBrushSet(bool noQuestion);
    // The brush panel's list for an upload, which records new cloud ids on the panel's brushes.
    TBrushUploadSource brushUploadSource();
    void uploadPalette(bool noQuestion);
    void uploadMaterials(bool noQuestion);

    ICommandWindow& window_;
    // The data folder and the panels' lists written to it.
    IHostSettings& hostSettings_;
    ISyncWindow& sync_;
    ICloudSignIn& signIn_;
    WindowPanels& panels_;
    QDialog* brushUpload_ = nullptr;
    // A failed or cancelled upload releases its dialog as it ends; the group going first cuts the tie.
    QMetaObject::Connection brushUploadEnd_;
};
