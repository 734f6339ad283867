#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

class QSettings;

// The docks with a visibility key of their own, in the order of their keys.
enum class OptionDock { Color, Palette, BrushPreview, BrushControl, Brush, Navi, Layer, Reference, BrushSize };
inline constexpr int optionDockCount = 9;

// Everything Config.ini holds for the main window, its bars and docks and the engine: read once at
// start with every value brought into the range its user accepts, written once at close. A member
// without a value leaves its user's own default alone.
struct TOptions {
    // Window layout. An empty window state stands for a first run: the window opens maximised.
    QByteArray geometry;
    QByteArray windowState;
    std::array<bool, optionDockCount> dockVisible{true, false, true, true, true, true, true, false, true};
    std::optional<bool> statusBarVisible;
    bool keyboardSupportBarVisible = false;

    // Colours, 0xAARRGGBB with alpha 255.
    std::optional<int32_t> colorType;
    bool lockPalette = false;
    std::optional<uint32_t> foreColor;
    std::optional<uint32_t> backColor;

    // View: grid and guides.
    bool grid = false;
    bool gridPixel = true;
    bool guides = true;
    std::optional<int32_t> gridUnit;
    double gridCmX = 1.0;
    double gridCmY = 1.0;
    int32_t gridPixelX = 100;
    int32_t gridPixelY = 100;
    int32_t gridSub = 1;
    bool brushSize = true;
    int32_t onionFpsIndex = 4;

    // Tool-option bars.
    bool brushAA = true;
    int32_t brushCorrection = 0;
    bool eraserEdge = false;
    int32_t dotPixel = 1;
    bool shapeAspect = false;
    bool fillAA = true;
    bool selectAA = true;
    bool selectPenAA = true;
    bool bucketAA = true;
    int32_t bucketExtend = 0;
    bool wandAA = true;
    int32_t wandExtend = 0;
    bool lassoEraserAllLayers = false;
    int32_t divideX = 2;
    int32_t divideY = 6;
    int32_t divideUnitX = 1;
    int32_t divideUnitY = 1;
    bool textAA = true;
    int32_t frameWidth = 10;
    int32_t spoitTarget = 0;
    bool bucketLeak = false;
    int32_t bucketLeakLevel = 1;
    bool wandLeak = false;
    int32_t wandLeakLevel = 1;

    // Transform bars.
    int32_t transformFilter = 2;
    int32_t meshFilter = 2;
    int32_t transformAnchor = 0;

    // Environment.
    bool wheel = false;
    int32_t rotate = 30;
    int32_t jpeg = 95;
    int32_t webpQuality = 95;
    bool webpLossless = false;
    bool webpKeepAlphaChannel = true;
    int32_t zoomType = 1;
    int32_t zoomDir = 0;
    int32_t brushCoord = 0;
    bool enableNativePressure = true;
    bool triggerMouseOnTablet = false;
    bool ignoreTabletEvent = false;
    bool initAA = true;
    bool showNaviRot = false;
    bool fullPath = false;
    bool huion = false;
    bool rightSpoit = true;
    double brushPressureGamma = 1.0;
    bool useMonitorProfile = true;
    bool gesture = true;
    bool keyboardSupportButtonText = true;
    bool autoSave = true;
    int32_t autoSaveInterval = 15;
    bool quickSelect = true;
    int32_t textPreviewMag = 50;
    bool defaultLayerFolderBlend = false;
    // Written only: the menu mode (professional when true).
    bool pro = true;
    // Kept for the start-up tick, which reads it, and written back unchanged.
    bool kzp = false;

    // Up to eight recent documents, newest first.
    QStringList recentFiles;
    // The installation's identifier, braced; a new one when the file holds none.
    QString uuid;
};

// Limits that the readers and the writer share.
namespace OptionLimits {
inline constexpr double gridCmMin = 0.1;
inline constexpr double gridCmMax = 100.0;
inline constexpr int32_t gridPixelMin = 5;
inline constexpr int32_t gridPixelMax = 1000;
inline constexpr int32_t gridSubMin = 1;
inline constexpr int32_t gridSubMax = 10;
// The onion skin's ten playback rates.
inline constexpr int32_t onionFpsIndexMax = 9;
inline constexpr int32_t brushCorrectionMax = 40;
inline constexpr int32_t dotPixelMin = 1;
inline constexpr int32_t dotPixelMax = 3;
inline constexpr int32_t extendMin = -32;
inline constexpr int32_t extendMax = 32;
inline constexpr int32_t divideMin = 1;
inline constexpr int32_t divideMax = 100;
inline constexpr int32_t leakLevelMin = 1;
inline constexpr int32_t leakLevelMax = 5;
inline constexpr int32_t rotateMin = 1;
inline constexpr int32_t rotateMax = 90;
inline constexpr int32_t qualityMax = 100;
inline constexpr double gammaMin = 0.2;
inline constexpr double gammaMax = 4.0;
inline constexpr int32_t autoSaveIntervalMin = 1;
inline constexpr int32_t autoSaveIntervalMax = 120;
inline constexpr int32_t textPreviewMagMin = 50;
inline constexpr int32_t textPreviewMagMax = 100;
inline constexpr int32_t frameWidthMax = 1000;
inline constexpr int32_t recentFileCount = 8;
} // namespace OptionLimits

// Config.ini into the record. A missing key takes its default, a value of the wrong type converts as
// Qt converts it and is then brought into range; nothing out of range leaves the reader.
TOptions readOptions(const QSettings& config);

// The record into Config.ini. With minimised set the window's geometry, state and visibility keys
// keep what the file holds. Recent-file keys above the list's length are left alone.
void writeOptions(QSettings& config, const TOptions& options, bool minimised);

// The language name of Language.ini: "language/name", else the name of the older "language/index"
// (1 English ... 16 Malay), else "Auto".
QString readLanguageName(const QSettings& language);
// Stores the name, dropping the older index key.
void writeLanguageName(QSettings& language, const QString& name);

// "#rrggbb" as 0xFFRRGGBB; 0 for a text that is not such a colour.
uint32_t colorFromHexString(const QString& text);
// The red, green and blue of the colour as "#rrggbb".
QString colorToHexString(uint32_t color);
