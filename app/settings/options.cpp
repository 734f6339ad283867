#include "app/settings/options.h"

#include <QSettings>
#include <QUuid>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace {

namespace L = OptionLimits;

constexpr int optionHexDigits = 6;
constexpr int optionHexBase = 16;
constexpr uint32_t optionOpaque = 0xFF000000u;
constexpr uint32_t optionRgbMask = 0x00FFFFFFu;

struct TDockKey {
    OptionDock dock;
    const char* key;
};

constexpr TDockKey optionDockKeys[] = {
    {OptionDock::Color, "color/visible"},
    {OptionDock::Palette, "palette/visible"},
    {OptionDock::BrushPreview, "brushPreview/visible"},
    {OptionDock::BrushControl, "brushControl/visible"},
    {OptionDock::Brush, "brush/visible"},
    {OptionDock::Navi, "navi/visible"},
    {OptionDock::Layer, "layer/visible"},
    {OptionDock::Reference, "reference/visible"},
    {OptionDock::BrushSize, "brushSize/visible"},
};

QString optionKey(const char* key)
{
    return QString::fromLatin1(key);
}

bool readBool(const QSettings& config, const char* key, bool fallback)
{
    const QVariant value = config.value(optionKey(key));
    return value.isValid() ? value.toBool() : fallback;
}

// A number as Qt reads it, but through 64 bits and saturated: Qt's own conversion to int keeps the
// low 32 bits, so "4294967326" would read as 30. Empty when the value is no number.
std::optional<int32_t> optionInt(const QVariant& value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int32_t(
        std::clamp<qlonglong>(number, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A text that is not a number gives 0, as Qt converts it.
int32_t readInt(const QSettings& config, const char* key, int32_t fallback)
{
    const QVariant value = config.value(optionKey(key));
    return value.isValid() ? optionInt(value).value_or(0) : fallback;
}

int32_t readIntIn(const QSettings& config, const char* key, int32_t fallback, int32_t low, int32_t high)
{
    return std::clamp(readInt(config, key, fallback), low, high);
}

// A value that does not convert gives the fallback instead of 0.
int32_t readIntOr(const QSettings& config, const char* key, int32_t fallback)
{
    const QVariant value = config.value(optionKey(key));
    return value.isValid() ? optionInt(value).value_or(fallback) : fallback;
}

// A text that is no number gives 0; "nan" and "inf", which Qt reads as numbers, give the fallback.
double readDoubleIn(const QSettings& config, const char* key, double fallback, double low, double high)
{
    const QVariant value = config.value(optionKey(key));
    if (!value.isValid())
        return fallback;
    const double number = value.toDouble();
    return std::isfinite(number) ? std::clamp(number, low, high) : fallback;
}

std::optional<uint32_t> readColor(const QSettings& config, const char* key)
{
    const QVariant value = config.value(optionKey(key));
    if (!value.isValid())
        return std::nullopt;
    return colorFromHexString(value.toString()) | optionOpaque;
}

} // namespace

uint32_t colorFromHexString(const QString& text)
{
    if (text.size() != optionHexDigits + 1 || text[0] != QLatin1Char('#'))
        return 0;
    for (int i = 1; i <= optionHexDigits; ++i)
        if (!isxdigit(text[i].unicode()) || text[i].unicode() > 0x7F)
            return 0;
    bool ok = false;
    const uint32_t rgb = text.mid(1).toUInt(&ok, optionHexBase);
    return ok ? (rgb | optionOpaque) : 0;
}

QString colorToHexString(uint32_t color)
{
    return QLatin1Char('#')
        + QString::number(color & optionRgbMask, optionHexBase).rightJustified(optionHexDigits, QLatin1Char('0'));
}

TOptions readOptions(const QSettings& config)
{
    TOptions o;
    o.windowState = config.value(QStringLiteral("main/windowState")).toByteArray();
    o.geometry = config.value(QStringLiteral("main/geometry")).toByteArray();
    for (const TDockKey& entry : optionDockKeys) {
        bool& visible = o.dockVisible[size_t(entry.dock)];
        visible = readBool(config, entry.key, visible);
    }
    if (const QVariant status = config.value(QStringLiteral("statusBar/visible")); status.isValid())
        o.statusBarVisible = status.toBool();
    o.keyboardSupportBarVisible = readBool(config, "keyboardSupportBar/visible", false);

    if (const QVariant type = config.value(QStringLiteral("color/type")); type.isValid())
        o.colorType = optionInt(type).value_or(0);
    o.lockPalette = readBool(config, "color/lockPalette", false);
    o.foreColor = readColor(config, "color/foreColor");
    o.backColor = readColor(config, "color/bgColor");

    o.grid = readBool(config, "view/grid", false);
    o.gridPixel = readBool(config, "view/gridPixel", true);
    o.guides = readBool(config, "view/guides", true);
    if (const QVariant unit = config.value(QStringLiteral("view/gridUnit")); unit.isValid()) {
        const int32_t value = optionInt(unit).value_or(0);
        if (value == 0 || value == 1)
            o.gridUnit = value;
    }
    o.gridCmX = readDoubleIn(config, "view/gridCmX", 1.0, L::gridCmMin, L::gridCmMax);
    o.gridCmY = readDoubleIn(config, "view/gridCmY", 1.0, L::gridCmMin, L::gridCmMax);
    o.gridPixelX = readIntIn(config, "view/gridPixelX", 100, L::gridPixelMin, L::gridPixelMax);
    o.gridPixelY = readIntIn(config, "view/gridPixelY", 100, L::gridPixelMin, L::gridPixelMax);
    o.gridSub = readIntIn(config, "view/gridSub", 1, L::gridSubMin, L::gridSubMax);
    o.brushSize = readBool(config, "view/brushSize", true);
    o.onionFpsIndex = readIntIn(config, "view/onionFpsIndex", 4, 0, L::onionFpsIndexMax);

    o.brushAA = readBool(config, "tool/brushAA", true);
    o.brushCorrection = std::clamp(readIntOr(config, "tool/brushCorrection", 0), 0, L::brushCorrectionMax);
    o.eraserEdge = readBool(config, "tool/eraserEdge", false);
    o.dotPixel = readIntIn(config, "tool/dotPixel", L::dotPixelMin, L::dotPixelMin, L::dotPixelMax);
    o.shapeAspect = readBool(config, "tool/shapeAspect", false);
    o.fillAA = readBool(config, "tool/fillAA", true);
    o.selectAA = readBool(config, "tool/selectAA", true);
    o.selectPenAA = readBool(config, "tool/selectPenAA", true);
    o.bucketAA = readBool(config, "tool/bucketAA", true);
    o.bucketExtend = readIntIn(config, "tool/bucketExtend", 0, L::extendMin, L::extendMax);
    o.wandAA = readBool(config, "tool/wandAA", true);
    o.wandExtend = readIntIn(config, "tool/wandExtend", 0, L::extendMin, L::extendMax);
    o.lassoEraserAllLayers = readBool(config, "tool/lassoEraserAllLayers", false);
    o.divideX = readIntIn(config, "tool/divideX", 2, L::divideMin, L::divideMax);
    o.divideY = readIntIn(config, "tool/divideY", 6, L::divideMin, L::divideMax);
    o.divideUnitX = readIntIn(config, "tool/divideUnitX", 1, 0, 1);
    o.divideUnitY = readIntIn(config, "tool/divideUnitY", 1, 0, 1);
    o.textAA = readBool(config, "tool/textAA", true);
    o.frameWidth = readIntIn(config, "tool/frameWidth", 10, 0, L::frameWidthMax);
    o.spoitTarget = readIntIn(config, "tool/spoitTarget", 0, 0, 1);

    // A stored 0 is no choice the transform bars offer.
    const auto filter = [&config](const char* key) {
        const int32_t value = readInt(config, key, 2);
        return value == 0 ? 2 : value;
    };
    o.transformFilter = filter("etc/transformFilter");
    o.meshFilter = filter("etc/meshFilter");
    o.transformAnchor = readInt(config, "etc/transformAnchor", 0);

    o.wheel = readBool(config, "env/wheel", false);
    o.rotate = readIntIn(config, "env/rotate", 30, L::rotateMin, L::rotateMax);
    o.jpeg = readIntIn(config, "env/jpeg", 95, 0, L::qualityMax);
    o.webpQuality = readIntIn(config, "env/webpQuality", 95, 0, L::qualityMax);
    o.webpLossless = readBool(config, "env/webpLossless", false);
    o.webpKeepAlphaChannel = readBool(config, "env/webpKeepAlphaChannel", true);
    o.zoomType = readIntIn(config, "env/zoomType", 1, 0, 1);
    o.zoomDir = readIntIn(config, "env/zoomDir", 0, 0, 1);
    o.brushCoord = readIntIn(config, "env/brushCoord", 0, 0, 1);
    o.enableNativePressure = readBool(config, "env/enableNativePressure", true);
    o.triggerMouseOnTablet = readBool(config, "env/triggerMouseOnTablet", false);
    o.ignoreTabletEvent = readBool(config, "env/IgnoreTabletEvent", false);
    o.initAA = readBool(config, "env/initAA", true);
    o.showNaviRot = readBool(config, "env/showNaviRot", false);
    o.fullPath = readBool(config, "env/fullPath", false);
    o.huion = readBool(config, "env/huion", false);
    o.rightSpoit = readBool(config, "env/rightSpoit", true);
    o.brushPressureGamma = readDoubleIn(config, "env/brushPressureGamma", 1.0, L::gammaMin, L::gammaMax);
    o.useMonitorProfile = readBool(config, "env/useMonitorProfile", true);
    o.gesture = readBool(config, "env/gesture", true);
    o.keyboardSupportButtonText = readBool(config, "env/keyboardSupportButtonText", true);
    o.autoSave = readBool(config, "env/autoSave", true);
    // Zero or less would save at every tick, and minutes beyond the dialog's range overflow the timer.
    o.autoSaveInterval =
        std::clamp(readIntOr(config, "env/autoSaveInterval", 15), L::autoSaveIntervalMin, L::autoSaveIntervalMax);
    o.quickSelect = readBool(config, "env/quickSelect", true);
    o.textPreviewMag = readIntIn(config, "env/textPreviewMag", 50, L::textPreviewMagMin, L::textPreviewMagMax);
    o.defaultLayerFolderBlend = readBool(config, "env/defaultLayerFolderBlend", false);
    o.kzp = readBool(config, "env/kzp", false);

    for (int i = 0; i < L::recentFileCount; ++i)
        if (const QVariant file = config.value(QStringLiteral("mru/file%1").arg(i)); file.isValid())
            o.recentFiles << file.toString();

    o.bucketLeak = readBool(config, "tool/BucketLeakChk", false);
    o.bucketLeakLevel = readIntIn(config, "tool/BucketLeakLevel", 1, L::leakLevelMin, L::leakLevelMax);
    o.wandLeak = readBool(config, "tool/WandLeakChk", false);
    o.wandLeakLevel = readIntIn(config, "tool/WandLeakLevel", 1, L::leakLevelMin, L::leakLevelMax);

    o.uuid = config.value(QStringLiteral("uuid")).toString();
    if (o.uuid.isEmpty())
        o.uuid = QUuid::createUuid().toString(QUuid::WithBraces);
    return o;
}

void writeOptions(QSettings& config, const TOptions& o, bool minimised)
{
    const auto set = [&config](const char* key, const QVariant& value) { config.setValue(optionKey(key), value); };
    if (!minimised) {
        set("main/windowState", o.windowState);
        set("main/geometry", o.geometry);
        for (const TDockKey& entry : optionDockKeys)
            set(entry.key, o.dockVisible[size_t(entry.dock)]);
        if (o.statusBarVisible)
            set("statusBar/visible", *o.statusBarVisible);
        set("keyboardSupportBar/visible", o.keyboardSupportBarVisible);
    }
    if (o.colorType)
        set("color/type", *o.colorType);
    set("color/lockPalette", o.lockPalette);
    if (o.foreColor)
        set("color/foreColor", colorToHexString(*o.foreColor));
    if (o.backColor)
        set("color/bgColor", colorToHexString(*o.backColor));

    set("view/grid", o.grid);
    set("view/gridPixel", o.gridPixel);
    set("view/guides", o.guides);
    set("view/gridUnit", o.gridUnit.value_or(1) == 1 ? 1 : 0);
    set("view/gridCmX", o.gridCmX);
    set("view/gridCmY", o.gridCmY);
    set("view/gridPixelX", o.gridPixelX);
    set("view/gridPixelY", o.gridPixelY);
    set("view/gridSub", o.gridSub);
    set("view/brushSize", o.brushSize);
    set("view/onionFpsIndex", o.onionFpsIndex);

    set("tool/brushAA", o.brushAA);
    set("tool/brushCorrection", std::clamp(o.brushCorrection, 0, L::brushCorrectionMax));
    set("tool/eraserEdge", o.eraserEdge);
    set("tool/dotPixel", o.dotPixel);
    set("tool/shapeAspect", o.shapeAspect);
    set("tool/fillAA", o.fillAA);
    set("tool/selectAA", o.selectAA);
    set("tool/selectPenAA", o.selectPenAA);
    set("tool/bucketAA", o.bucketAA);
    set("tool/bucketExtend", o.bucketExtend);
    set("tool/wandAA", o.wandAA);
    set("tool/wandExtend", o.wandExtend);
    set("tool/lassoEraserAllLayers", o.lassoEraserAllLayers);
    set("tool/divideX", o.divideX);
    set("tool/divideY", o.divideY);
    set("tool/divideUnitX", o.divideUnitX);
    set("tool/divideUnitY", o.divideUnitY);
    set("tool/textAA", o.textAA);
    set("tool/frameWidth", o.frameWidth);
    set("tool/spoitTarget", o.spoitTarget);

    set("etc/transformFilter", o.transformFilter);
    set("etc/meshFilter", o.meshFilter);
    set("etc/transformAnchor", o.transformAnchor);

    set("env/wheel", o.wheel);
    set("env/rotate", o.rotate);
    set("env/jpeg", o.jpeg);
    set("env/webpQuality", o.webpQuality);
    set("env/webpLossless", o.webpLossless);
    set("env/webpKeepAlphaChannel", o.webpKeepAlphaChannel);
    set("env/zoomType", o.zoomType);
    set("env/zoomDir", o.zoomDir);
    set("env/brushCoord", o.brushCoord);
    set("env/enableNativePressure", o.enableNativePressure);
    set("env/triggerMouseOnTablet", o.triggerMouseOnTablet);
    set("env/IgnoreTabletEvent", o.ignoreTabletEvent);
    set("env/initAA", o.initAA);
    set("env/showNaviRot", o.showNaviRot);
    set("env/fullPath", o.fullPath);
    set("env/huion", o.huion);
    set("env/rightSpoit", o.rightSpoit);
    set("env/brushPressureGamma", o.brushPressureGamma);
    set("env/useMonitorProfile", o.useMonitorProfile);
    set("env/gesture", o.gesture);
    set("env/keyboardSupportButtonText", o.keyboardSupportButtonText);
    set("env/autoSave", o.autoSave);
    set("env/autoSaveInterval", std::clamp(o.autoSaveInterval, L::autoSaveIntervalMin, L::autoSaveIntervalMax));
    set("env/quickSelect", o.quickSelect);
    set("env/textPreviewMag", o.textPreviewMag);
    set("env/defaultLayerFolderBlend", o.defaultLayerFolderBlend);
    set("env/pro", o.pro);
    set("env/kzp", o.kzp);

    // The list only grows: keys beyond it keep older entries, as the reader skips nothing it finds.
    const int count = std::min(int(o.recentFiles.size()), int(L::recentFileCount));
    for (int i = 0; i < count; ++i)
        config.setValue(QStringLiteral("mru/file%1").arg(i), o.recentFiles[i]);

    set("tool/BucketLeakChk", o.bucketLeak);
    set("tool/BucketLeakLevel", o.bucketLeakLevel);
    set("tool/WandLeakChk", o.wandLeak);
    set("tool/WandLeakLevel", o.wandLeakLevel);
    set("uuid", o.uuid);
}

QString readLanguageName(const QSettings& language)
{
    static constexpr std::array<const char*, 16> byIndex = {"English",
                                                            "Japanese",
                                                            "Chinese (Simplified)",
                                                            "Chinese (Traditional)",
                                                            "Korean",
                                                            "Portugues",
                                                            "Spanish",
                                                            "German",
                                                            "French",
                                                            "Russian",
                                                            "Italian",
                                                            "Thai",
                                                            "Vietnamese",
                                                            "Polish",
                                                            "Indonesian",
                                                            "Malay"};
    const QVariant name = language.value(QStringLiteral("language/name"));
    if (name.isValid() && !name.isNull())
        return name.toString();
    const QVariant index = language.value(QStringLiteral("language/index"));
    const int i = index.isValid() ? optionInt(index).value_or(0) : 0;
    if (i >= 1 && i <= int(byIndex.size()))
        return QString::fromLatin1(byIndex[size_t(i - 1)]);
    return QStringLiteral("Auto");
}

void writeLanguageName(QSettings& language, const QString& name)
{
    language.remove(QStringLiteral("language/index"));
    language.setValue(QStringLiteral("language/name"), name);
}
