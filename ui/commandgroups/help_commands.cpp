/*
 * Serves the Help menu: the language choice, the data folder, the brush reset, the brush script
 * editor, two dialogs and the web pages. The current language name is the state the language code
 * shares: the menu marks are derived from it, and a different choice is stored, announced and
 * followed by closing the main window. The language entries must be built before their marks can
 * be refreshed, because the refresh walks the list that the building fills. The product pages go
 * through one guarded opener, while the timelapse page is opened directly.
 */
#include "ui/commandgroups/help_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QSettings>
#include <QUrl>

#include "app/app_context.h"
#include "app/service_endpoints.h"
#include "app/settings/data_folder.h"
#include "app/theme_model.h"
#include "engine/base/wait_cursor.h"
#include "text/language_table.h"
#include "ui/brush/dialog_bs.h"
#include "ui/brush/widget_brush_list.h"
#include "ui/canvas/canvas_host.h"
#include "ui/canvas/canvas_message_box.h"
#include "ui/commandgroups/window_docks.h"
#include "ui/commandgroups/window_panels.h"
#include "ui/commands/command_window.h"
#include "ui/kesv/cloud_helpers.h"
#include "ui/panels/widget_brush.h"
#include "ui/settings/dialog_about.h"
#include "ui/settings/dialog_not_display_messages.h"

namespace {

// These numbers belong to different lookups and cannot be swapped: the first is read with
// miscText, the second with uiText and the third with messageText.
constexpr int initializeBrushText = 0;     // "Are you sure you want to initialize the brush?"
constexpr int restartForLanguageText = 66; // "In order to update the language setting, the program wil..."
constexpr int helpSiteText = 99998;        // "https://redud.kestrova.example/en/"

// The product site's pages, below its address and the language part.
const char* const webContactPage = "feedback/";
const char* const webFaqPage = "pc/faq/";
const char* const webHowtoPage = "pc/use/";
const char* const webSupportSitePage = "";
const char* const webTutorialPage = "tutorial/pc/";
// The product site's page of timelapse movies, below its address.
const char* const helpTimelapsePage = "timelapse/";

} // namespace

// Each call appends a full set of entries to the menu and to languageActions_, so it is meant to
// run once per window. An entry's text is also the name that is compared and stored later, so the
// displayed names must stay distinct.
void HelpCommands::buildLanguageMenu()
{
    QMenu* menu = window_.menu(QStringLiteral("menu_HelpKesvLanguage"));
    const auto add = [this, menu](const QString& name) {
        auto* action = new QAction(name, window_.commandParent());
        // The object name is built from the displayed name, so the first entry becomes
        // action_HelpAuto.
        action->setObjectName(QStringLiteral("action_Help") + name);
        action->setCheckable(true);
        action->setChecked(name == languageName_);
        menu->addAction(action);
        languageActions_.push_back(action);
    };
    add(QStringLiteral("Auto"));
    menu->addSeparator();
    for (int i = 0; i < AppContext::languageCount(); ++i)
        add(QString::fromUtf8(languageTable[size_t(i)].displayName));
}

void HelpCommands::onHelpMenu()
{
    // A language change closes the window: not over open documents.
    window_.menu(QStringLiteral("menu_HelpKesvLanguage"))->setEnabled(window_.currentChild() == nullptr);
    // The entries reach the language command as their marks change: setting the marks is no choice.
    for (QAction* entry : languageActions_) {
        // The blocker lives for one turn of the loop, so each entry sends signals again as soon as
        // its mark is set.
        const QSignalBlocker quiet(entry);
        entry->setChecked(entry->text() == languageName_);
    }
    // This action is not one of the entries built for the menu, so its mark has to be kept in step
    // separately.
    QAction* hiddenAuto = window_.action(ActionId::HelpAuto);
    const QSignalBlocker quiet(hiddenAuto);
    hiddenAuto->setChecked(languageName_ == QStringLiteral("Auto"));
}

void HelpCommands::onHelpLanguageChanged(QAction* sent)
{
    if (!sent)
        return;
    // Toggling has already changed the mark of the chosen entry. The marks are set back to the
    // stored language first, so they keep showing the language in force until onLanguageChange
    // accepts the new one.
    onHelpMenu();
    if (sent->isEnabled())
        onLanguageChange(sent->text());
}

void HelpCommands::onLanguageChange(const QString& name)
{
    // Choosing the current language again must not write the setting or close the window.
    if (name == languageName_)
        return;
    languageName_ = name;
    QSettings language(paths_.dataFolder + QStringLiteral("Language.ini"), QSettings::IniFormat);
    language.setValue(QStringLiteral("language/name"), name);
    // Writes the setting to the file now, before the message box waits for the user and the window
    // is closed.
    language.sync();
    TCanvasBoxRequest request;
    request.parent = window_.commandParent();
    request.icon = QMessageBox::Information;
    request.text = AppContext::instance().uiText(restartForLanguageText);
    showCanvasBox(request);
    // Comes last, after the user has dismissed the notice, because the new language takes effect
    // with the next start.
    window_.commandParent()->close();
}

void HelpCommands::onHelpConfig()
{
    if (!window_.commandAllowed(ActionId::HelpConfig, [this] { onHelpMenu(); }))
        return;
    const tolv::CWaitCursorScope wait;
    const QUrl folder = QUrl::fromLocalFile(paths_.dataFolder);
    // An opener that has been set replaces the desktop's own handling of the folder; otherwise Qt
    // opens it in the system's file manager.
    if (folderOpener_)
        folderOpener_(folder);
    else
        QDesktopServices::openUrl(folder);
}

void HelpCommands::onHelpRestoreBrushEL()
{
    TCanvasBoxRequest request;
    request.parent = window_.commandParent();
    request.icon = QMessageBox::Question;
    request.text = AppContext::instance().miscText(initializeBrushText);
    request.buttons = QMessageBox::Ok | QMessageBox::Cancel;
    // The question is asked before the panel is checked, so without a brush panel even OK changes
    // nothing.
    if (showCanvasBox(request) != QMessageBox::Ok || !panels_.brushPanel)
        return;
    const tolv::CWaitCursorScope wait;
    // The order matters: the list goes back to its defaults, then the active brush of the new list
    // is applied, and only then is the result saved.
    panels_.brushPanel->list->resetToDefaults();
    panels_.brushPanel->list->applyActiveBrush();
    hostSettings_.saveBrushes();
}

void HelpCommands::onHelpBS()
{
    DialogBS* editor = brushScriptEditor();
    if (!editor) {
        // A top-level window of its own that stays on top; it lives as long as the main window.
        editor = new DialogBS();
        editor->setWindowFlags(Qt::WindowStaysOnTopHint);
        // The brush is looked up at each request rather than stored, so the editor follows the
        // user's selection and gets null while there is no brush panel or list.
        editor->setCurrentBrushSource([this]() -> const tolv::TBrushInfo* {
            return panels_.brushPanel && panels_.brushPanel->list ? panels_.brushPanel->list->currentBrush() : nullptr;
        });
        editor->updateButtons();
        // The editor has no parent to delete it, so the main window's destruction does. The editor
        // is also the connection's context object, so if it is deleted earlier the connection goes
        // with it and nothing is deleted twice.
        QObject::connect(window_.commandParent(), &QObject::destroyed, editor, [editor] { delete editor; });
    }
    // The command is a toggle. A newly made editor is still hidden, so the first call shows it,
    // the next one hides it, and the same object is kept throughout. The menu mark is then read
    // back from the real visibility.
    editor->setVisible(!editor->isVisible());
    if (QAction* entry = window_.action(ActionId::HelpBS))
        entry->setChecked(editor->isVisible());
}

void HelpCommands::onActDialogDisplaySettingsTriggered()
{
    if (!window_.commandAllowed(ActionId::HelpDialogDisplaySettings, [this] { docks_.onWindowMenu(); }))
        return;
    // Without a parent, as a window of its own; every change is written as it is made.
    DialogNotDisplayMessages dialog(window_.settings());
    window_.runCommandDialog(dialog);
}

void HelpCommands::onHelpAbout()
{
    if (!window_.commandAllowed(ActionId::HelpAbout, [this] { onHelpMenu(); }))
        return;
    DialogAbout dialog(window_.commandParent());
    dialog.reloadTheme = [] {
        // The application object owns the models; the commands need not know its class.
        if (auto* model =
                QCoreApplication::instance()->findChild<kbp_model::AppModel*>(QString(), Qt::FindDirectChildrenOnly))
            model->themeModel()->loadStylesheet();
    };
    window_.runCommandDialog(dialog);
}

// Joins the configured address, the language part and the page. A missing slash after the address
// is added, so a base B with the language code L and the FAQ page gives B/L/pc/faq/ whether or not
// B ended in a slash. An empty code leaves out its part together with its slash. Page paths
// therefore start without a slash of their own.
QUrl HelpCommands::productPageUrl(const char* page)
{
    QString address = endpointUrl(QStringLiteral("endpoints/redudSiteUrl"));
    if (!address.isEmpty() && !address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    const QString language = webLinkLanguageCode(AppContext::instance().language());
    if (!language.isEmpty())
        address += language + QLatin1Char('/');
    return QUrl(address + QLatin1String(page));
}

void HelpCommands::openProductPage(ActionId action, const char* page)
{
    // The pre-step here is the Window menu's state handler, not the Help menu's, so the actions of
    // these pages get their state from the docks.
    if (!window_.commandAllowed(action, [this] { docks_.onWindowMenu(); }))
        return;
    // Whether a browser started is not told: the user sees it or not.
    openExternalUrl(productPageUrl(page));
}

void HelpCommands::onActOpenContactPageTriggered()
{
    openProductPage(ActionId::HelpOpenContactPage, webContactPage);
}

void HelpCommands::onActOpenFAQPageTriggered()
{
    openProductPage(ActionId::HelpOpenFAQPage, webFaqPage);
}

void HelpCommands::onActOpenHowtoPageTriggered()
{
    openProductPage(ActionId::HelpOpenHowtoPage, webHowtoPage);
}

void HelpCommands::onActOpenSupportSiteTriggered()
{
    openProductPage(ActionId::HelpOpenSupportSite, webSupportSitePage);
}

void HelpCommands::onActOpenTutorialPageTriggered()
{
    openProductPage(ActionId::HelpOpenTutorialPage, webTutorialPage);
}

void HelpCommands::onTimelapseMovies()
{
    // The address comes from the message texts and not from the configured endpoint. No slash or
    // language part is added here, so the text must end in a slash itself.
    openExternalUrl(QUrl(AppContext::instance().messageText(helpSiteText) + QLatin1String(helpTimelapsePage)));
}
