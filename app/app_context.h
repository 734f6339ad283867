#pragma once

#include <QLocale>
#include <QString>

#include <map>
#include <memory>
#include <string>

#include "app/shortcut_table.h"
#include "text/language_context.h"

class ICanvasHost;
class QObject;
class QTranslator;
class QWidget;
class WidgetBrush;
class WidgetBrushControl;
class WidgetBrushPreview;
class WidgetBrushSize;
class WidgetCentral;
class WidgetColor;
class WidgetLayer;
class WidgetNavi;
class WidgetPalette;
class WidgetReference;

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
    // The brush editing catalog (StrBrushEdit).
    QString brushEditText(int id) const;
    // The settings catalog (StrEnv).
    QString envSettingsText(int id) const;
    // The new-image catalog (StrNew).
    QString newImageText(int id) const;
    // The Gaussian blur dialog's catalog (StrGauss).
    QString gaussText(int id) const;
    // The hue, saturation and brightness dialog's catalog (StrHue).
    QString hueText(int id) const;
    // The merge-all-layers dialog's catalog (StrLayerMerge).
    QString layerMergeText(int id) const;
    // The layer property and halftone catalog (StrLayerProp).
    QString layerPropText(int id) const;
    // The levels and line extraction dialog's catalog (StrLevel).
    QString levelText(int id) const;
    // The mosaic dialog's catalog (StrMosaic).
    QString mosaicText(int id) const;
    // The image size dialog's catalog (StrReso).
    QString resoText(int id) const;
    // The save-option catalog (StrPng).
    QString saveOptionsText(int id) const;
    // The rasterize catalog (StrRaster).
    QString rasterizeText(int id) const;
    // The restore option catalog (StrRestoreOption).
    QString restoreOptionText(int id) const;
    // The text tool and saved dialog settings catalog (StrText).
    QString textToolText(int id) const;
    // The canvas size catalog (StrResize).
    QString resizeText(int id) const;
    // The selection border dialog's catalog (StrBorder).
    QString borderText(int id) const;
    // The rotation catalog (StrRotate).
    QString rotateText(int id) const;
    // The palette panel's catalog (StrPalette).
    QString paletteText(int id) const;
    // The palette colour dialog's catalog (StrPaletteAdd).
    QString paletteAddText(int id) const;
    // The print dialog's catalog (StrPrint).
    QString printText(int id) const;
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
    // The miscellaneous dialog texts (StrEL), by full id: base of the dialog's block plus local id.
    QString miscText(int id) const;
    // The material library and comic-frame material texts (StrMaterial).
    QString comicMaterialText(int id) const;
    // The simple filter dialogs' texts (StrFilterBase).
    QString filterText(int id) const;
    // The 3D perspective editor's texts (Str3D).
    QString text3D(int id) const;
    // The reference window's tool-bar hints (StrReferencePanel).
    QString referencePanelText(int id) const;
    // The shortcut editor's texts (StrShortcut).
    QString shortcutText(int id) const;
    // The timed backup's texts (StrAutoSave).
    QString autoSaveText(int id) const;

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

    // Small helpers of dialogs and panels.
    // Takes the context-help button off a dialog's title bar.
    static void removeHelpButton(QWidget* dialog);
    // The percent text of an 8-bit opacity: value x 100 / 255 rounded, then " %".
    static QString opacityPercentText(int value);
    // The pixel ratio of the widget, or of the main window for anything else (null included).
    double devicePixelRatio(QObject* object) const;

    // The main window (a MainWindow), set once it is built; null before.
    QWidget* mainWindow = nullptr;
    // What the main window's canvases, panels and dialogs need of it, set and cleared with mainWindow.
    ICanvasHost* canvasHost = nullptr;
    // The panels of the main window's docks and its central widget, set once with the main window; they
    // belong to the main window's widget tree.
    WidgetNavi* naviPanel = nullptr;
    WidgetLayer* layerPanel = nullptr;
    WidgetBrush* brushPanel = nullptr;
    WidgetBrushControl* brushControlPanel = nullptr;
    WidgetBrushPreview* brushPreviewPanel = nullptr;
    WidgetBrushSize* brushSizePanel = nullptr;
    WidgetColor* colorPanel = nullptr;
    WidgetPalette* palettePanel = nullptr;
    WidgetCentral* centralWidget = nullptr;
    WidgetReference* referencePanel = nullptr;
    // The keyboard bindings of the main window's commands.
    ShortcutTable shortcutTable;

private:
    void installQtTranslator();
    void installEngineTexts() const;

    std::map<QLocale::Language, LanguageKind> localeLanguageToKind_;
    std::unique_ptr<QTranslator> translator_;
};

// The best existing high-resolution variant of an image file: "<folder>/<name up to its first
// dot>@<i>x.<last suffix>" for i = 2, 3 ... up to ceil(ratio), as long as each exists; the path itself
// when none does or the ratio is 1 or less.
QString highDpiImagePath(const QString& path, double ratio);

// Gives a tool button or action its icon, and its tip and text when they are not empty; a tool button
// or tool bar container takes the icon size. A null target or container does nothing.
void setButtonIconText(QObject* target, QObject* container, const QString& iconPath, const QString& tip,
                       const QString& text, int iconSize);
