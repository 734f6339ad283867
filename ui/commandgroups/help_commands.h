#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "ui/commands/action_id.h"

class ICommandWindow;
class IHostSettings;
class QAction;
class QUrl;
class WindowDocks;
class WindowPanels;
struct TDataFolderPaths;

// The Help menu's commands: the data folder shown, the built-in brushes back, the brush-script editor,
// the hidden messages, the About box, the product site's pages, and the interface language of the next
// start. They reach the window through ICommandWindow; the language name is the window's, which the
// options file and the home dialog read too.
class HelpCommands {
public:
    HelpCommands(ICommandWindow& window, IHostSettings& hostSettings, const TDataFolderPaths& paths,
                 QString& languageName, WindowPanels& panels, WindowDocks& docks,
                 const std::function<bool(const QUrl&)>& folderOpener)
        : window_(window), hostSettings_(hostSettings), paths_(paths), languageName_(languageName), panels_(panels),
          docks_(docks), folderOpener_(folderOpener)
    {
    }
    HelpCommands(const HelpCommands&) = delete;
    HelpCommands& operator=(const HelpCommands&) = delete;

    // The language menu's entries: "Auto", then one per language table row, the stored one checked.
    void buildLanguageMenu();
    const std::vector<QAction*>& languageActions() const { return languageActions_; }

    // The menu's state handler: the language menu only without open documents, its marks on the stored
    // language.
    void onHelpMenu();
    // A language entry: its text becomes the language of the next start.
    void onHelpLanguageChanged(QAction* sent);
    // A new language is stored, said to need a restart, and the window closes; the same name does nothing.
    void onLanguageChange(const QString& name);
    // The per-user data folder in the file browser (through the folder opener when one is set).
    void onHelpConfig();
    // After a question, the brush list becomes the built-in brushes.
    void onHelpRestoreBrushEL();
    // Shows the brush-script editor, made on first use as a top-level window that stays on top, or hides
    // it when it is visible.
    void onHelpBS();
    // The messages hidden for good, to let them appear again.
    void onActDialogDisplaySettingsTriggered();
    void onHelpAbout();
    // Pages of the product web site in the browser, in the interface's language where the site has it.
    void onActOpenContactPageTriggered();
    void onActOpenFAQPageTriggered();
    void onActOpenHowtoPageTriggered();
    void onActOpenSupportSiteTriggered();
    void onActOpenTutorialPageTriggered();
    void onTimelapseMovies();
    // The product site's address, the language part and the page.
    static QUrl productPageUrl(const char* page);

private:
    // A web page command: its guard, then the page in the browser.
    void openProductPage(ActionId action, const char* page);

    ICommandWindow& window_;
    IHostSettings& hostSettings_;
    const TDataFolderPaths& paths_;
    QString& languageName_;
    WindowPanels& panels_;
    WindowDocks& docks_;
    const std::function<bool(const QUrl&)>& folderOpener_;
    std::vector<QAction*> languageActions_;
};
