#pragma once

#include <QLocale>
#include <QString>

#include <map>
#include <memory>
#include <string>

#include "text/language_context.h"

class QTranslator;

// The application-wide context: the UI language and the one way into every text catalog. Created on first
// use; it lives until the process ends.
class AppContext : public LanguageContext {
public:
    AppContext();
    ~AppContext();

    static AppContext& instance();

    // The main window's catalog (StrMain).
    QString uiText(int id) const;
    // The engine's catalog, as the engine's text table holds it.
    std::u16string engineText(int id) const;
    // The account and cloud-service catalog (StrKesvNetwork).
    QString accountText(int id) const;
    // The team comic project catalog (StrKesvProject).
    QString comicProjectText(int id) const;
    // The general messages (StrKesvMisc).
    QString messageText(int id) const;
    // The File menu's texts (StrMenuFile).
    QString menuFileText(int id) const;
    // The Edit menu's texts (StrMenuEdit).
    QString menuEditText(int id) const;
    // The brush list's texts (StrBrushList).
    QString brushListText(int id) const;
    // The brush group name dialog's texts (StrBrushFolder).
    QString brushFolderText(int id) const;
    // The brush tool bar's texts (StrBrushBottom).
    QString brushBottomText(int id) const;
    // The layer list's texts (StrLayerList).
    QString layerListText(int id) const;
    // The layer button row's texts (StrLayerBottom).
    QString layerBottomText(int id) const;
    // The layer property bar's texts and the blend-mode names (StrLayerPanel).
    QString layerPanelText(int id) const;
    // The Layer and Filter menus' texts (StrMenuLayer).
    QString menuLayerText(int id) const;
    // The Select menu's texts (StrMenuSelect).
    QString menuSelectText(int id) const;
    // The Snap menu's texts (StrMenuSnap).
    QString menuSnapText(int id) const;
    // The Color menu's texts (StrMenuColor).
    QString menuColorText(int id) const;
    // The View menu's texts (StrMenuView).
    QString menuViewText(int id) const;
    // The Tool menu's texts (StrMenuTool).
    QString menuToolText(int id) const;
    // The Window menu's texts (StrMenuWindow).
    QString menuWindowText(int id) const;
    // Prefs and Settings sub-menu, brush-size and Help menu web-page texts (StrMenuHelp).
    QString menuHelpText(int id) const;
    // A document window's save and close texts (StrChild).
    QString saveCloseText(int id) const;
    // The navigator tool bar's texts (StrNaviPanel).
    QString naviPanelText(int id) const;
    // The transform bars' texts (StrTransform).
    QString transformText(int id) const;
    // The cloud gallery and stock material names (StrKesvArtwork).
    QString cloudGalleryText(int id) const;
    // The cloud image information, version and upload texts (StrKesvImage).
    QString artworkInfoText(int id) const;

    static int languageCount();
    // The display name of the first language table row of a kind; "Auto" when no row has it.
    static QString languageDisplayName(LanguageKind kind);
    // The locale of the current kind.
    QLocale locale() const;

    // Applies the stored language choice, once at start-up: "Auto" follows the system locale (default
    // QLocale), a display name of the language table selects its row, "English" and any other name turn
    // translated texts off. Whatever the choice, the engine's text table is built before it returns.
    void setLanguageFromName(const QString& name);
    // Sets the kind, installs Qt's own translations for it and builds the engine's text table.
    void applyLanguage(LanguageKind kind);

    // Developer export of every catalog in every language as "langs.csv" in the per-user data folder (or
    // the given folder), written beside the target and renamed over it. False when it cannot be written.
    bool exportMessageCsv();
    bool exportMessageCsv(const QString& folder);

private:
    void installQtTranslator();
    void installEngineTexts() const;

    std::map<QLocale::Language, LanguageKind> localeLanguageToKind_;
    std::unique_ptr<QTranslator> translator_;
};
